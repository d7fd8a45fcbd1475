cmake_minimum_required(VERSION 3.25)
# Checks the include direction of the source tree, run as a test:
#   platform/   includes nothing of the program's own code;
#   core/       includes only platform/ (and itself);
#   a module    includes core/, platform/, its own folder and the shared
#               services of mainwindow/, never the main window itself
#               (A_Startmodul.h or a header that reaches it), and another
#               module's window only where it opens that window (listed in
#               GEOEFFNETE_FENSTER below).
# Usage: cmake -DQUELLE=<source dir> -P Einbindungsregeln.cmake

set(MODULE members shotcapture training competitions finance lists biathlon events
    office stock exchange)

# "module:header" pairs: a module that opens another module's window.
set(GEOEFFNETE_FENSTER
  "members:training/ergebnislisten/T_Ergebnisse.h"
  "members:finance/buchungslisten/F_Buchungenlisten.h"
  "members:shotcapture/scheibe/P_ESchusseingabe.h"
  "competitions:shotcapture/scheibe/P_ESchusseingabe.h")

set(verstoesse)
macro(verstoss datei text)
  list(APPEND verstoesse "${datei}: ${text}")
endmacro()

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
list(FILTER dateien EXCLUDE REGEX "^(build|tests|bench|app)/|/build/")

# The headers of mainwindow/ that reach the main window.
set(hauptfenster "mainwindow/A_Startmodul.h")
set(geaendert TRUE)
while(geaendert)
  set(geaendert FALSE)
  foreach(datei IN LISTS dateien)
    if(NOT datei MATCHES "^mainwindow/.*\\.h$")
      continue()
    endif()
    list(FIND hauptfenster "${datei}" schon)
    if(NOT schon EQUAL -1)
      continue()
    endif()
    einbindungen("${datei}" ziele)
    foreach(ziel IN LISTS ziele)
      list(FIND hauptfenster "${ziel}" treffer)
      if(NOT treffer EQUAL -1)
        list(APPEND hauptfenster "${datei}")
        set(geaendert TRUE)
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

foreach(datei IN LISTS dateien)
  ordner_von("${datei}" von)
  einbindungen("${datei}" ziele)
  foreach(ziel IN LISTS ziele)
    ordner_von("${ziel}" nach)
    if(NOT EXISTS "${QUELLE}/${ziel}")
      continue() # a generated or system header in quotes
    endif()
    if(von STREQUAL "platform")
      if(NOT nach STREQUAL "platform")
        verstoss("${datei}" "platform/ includes ${ziel}")
      endif()
    elseif(von STREQUAL "core")
      if(NOT nach MATCHES "^(core|platform)$")
        verstoss("${datei}" "core/ includes ${ziel}")
      endif()
    elseif(von IN_LIST MODULE)
      list(FIND hauptfenster "${ziel}" treffer)
      get_filename_component(name "${ziel}" NAME)
      if(NOT treffer EQUAL -1)
        verstoss("${datei}" "a module includes the main window through ${ziel}")
      elseif(nach IN_LIST MODULE AND NOT nach STREQUAL von AND name MATCHES "^[A-Z][A-Z]?_")
        if(NOT "${von}:${ziel}" IN_LIST GEOEFFNETE_FENSTER)
          verstoss("${datei}" "includes the window ${ziel} of another module")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(verstoesse)
  list(JOIN verstoesse "\n" text)
  message(FATAL_ERROR "Include direction broken:\n${text}")
endif()
list(LENGTH dateien anzahl)
message(STATUS "Include direction kept in ${anzahl} files")
