cmake_minimum_required(VERSION 3.25)
# Checks the include direction of the source tree, run as a test. The
# folders are floors, from the ground up:
#   platform/ ← core/ ← output/ ← shotcapture/ ← the subsystems ← mainwindow/ ← app/
# A file includes its own folder and the floors below it, nothing else:
# no floor reaches up, and no subsystem reaches across to another (a
# subsystem that must open another's window calls a hook that the main
# window fills). A folder that is not in the list below fails too, so a
# new folder is given its floor before it holds code.
# Usage: cmake -DQUELLE=<source dir> -P Einbindungsregeln.cmake

set(STOCKWERKE
  "platform:0" "core:1" "output:2" "shotcapture:3"
  "members:4" "training:4" "competitions:4" "finance:4" "lists:4" "biathlon:4"
  "events:4" "office:4" "stock:4" "exchange:4"
  "mainwindow:5" "app:6")

set(verstoesse)

function(stockwerk_von ordner ergebnis)
  set(wert "")
  foreach(eintrag IN LISTS STOCKWERKE)
    string(REPLACE ":" ";" teile "${eintrag}")
    list(GET teile 0 name)
    list(GET teile 1 hoehe)
    if(name STREQUAL ordner)
      set(wert "${hoehe}")
    endif()
  endforeach()
  set(${ergebnis} "${wert}" PARENT_SCOPE)
endfunction()

# The quoted includes of a file as paths from the source root.
function(einbindungen datei ergebnis)
  file(STRINGS "${QUELLE}/${datei}" zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(liste)
  get_filename_component(ordner "${datei}" DIRECTORY)
  foreach(zeile IN LISTS zeilen)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" ziel "${zeile}")
    if(NOT ziel MATCHES "/" AND EXISTS "${QUELLE}/${ordner}/${ziel}")
      set(ziel "${ordner}/${ziel}")
    endif()
    list(APPEND liste "${ziel}")
  endforeach()
  set(${ergebnis} "${liste}" PARENT_SCOPE)
endfunction()

function(ordner_von pfad ergebnis)
  string(REGEX REPLACE "/.*" "" erster "${pfad}")
  set(${ergebnis} "${erster}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE dateien RELATIVE "${QUELLE}" "${QUELLE}/*.h" "${QUELLE}/*.cpp")
list(FILTER dateien EXCLUDE REGEX "^(build[^/]*|tests|bench|scripts)/|/build/")

foreach(datei IN LISTS dateien)
  ordner_von("${datei}" von)
  stockwerk_von("${von}" hoehe_von)
  if(hoehe_von STREQUAL "")
    list(APPEND verstoesse "${datei}: the folder ${von}/ has no floor in Einbindungsregeln.cmake")
    continue()
  endif()
  einbindungen("${datei}" ziele)
  foreach(ziel IN LISTS ziele)
    if(NOT EXISTS "${QUELLE}/${ziel}")
      continue() # a generated or system header in quotes
    endif()
    ordner_von("${ziel}" nach)
    if(nach STREQUAL von)
      continue()
    endif()
    stockwerk_von("${nach}" hoehe_nach)
    if(hoehe_nach STREQUAL "")
      list(APPEND verstoesse "${datei} includes ${ziel}: the folder ${nach}/ has no floor")
    elseif(hoehe_nach EQUAL hoehe_von)
      list(APPEND verstoesse "${datei} includes ${ziel}: ${von}/ and ${nach}/ are subsystems side by side")
    elseif(hoehe_nach GREATER hoehe_von)
      list(APPEND verstoesse "${datei} includes ${ziel}: ${von}/ lies below ${nach}/")
    endif()
  endforeach()
endforeach()

if(verstoesse)
  list(JOIN verstoesse "\n" text)
  message(FATAL_ERROR "Include direction broken:\n${text}")
endif()
list(LENGTH dateien anzahl)
message(STATUS "Include direction kept in ${anzahl} files")
