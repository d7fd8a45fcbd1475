cmake_minimum_required(VERSION 3.25)
# Shows that the include check catches what it must: for each floor, a small
# tree with one include that runs up a floor or across to another subsystem
# has to fail the check with both files named, and the same tree without
# that include has to pass.
# Usage: cmake -DREGELN=<Einbindungsregeln.cmake> -DARBEIT=<empty folder> -P Einbindungsprobe.cmake

set(fehler)

# The tree every probe starts from: one header per floor, each including
# the one below, which is allowed.
function(grundbaum wurzel)
  file(REMOVE_RECURSE "${wurzel}")
  file(WRITE "${wurzel}/platform/Basis.h" "#pragma once\n")
  file(WRITE "${wurzel}/core/Kern.h" "#pragma once\n#include \"platform/Basis.h\"\n")
  file(WRITE "${wurzel}/output/Ausgabe.h" "#pragma once\n#include \"core/Kern.h\"\n")
  file(WRITE "${wurzel}/shotcapture/Geraet.h" "#pragma once\n#include \"output/Ausgabe.h\"\n")
  file(WRITE "${wurzel}/members/Mitglied.h" "#pragma once\n#include \"shotcapture/Geraet.h\"\n")
  file(WRITE "${wurzel}/finance/Konto.h" "#pragma once\n#include \"output/Ausgabe.h\"\n")
  file(WRITE "${wurzel}/mainwindow/Haupt.h" "#pragma once\n#include \"members/Mitglied.h\"\n#include \"finance/Konto.h\"\n")
  file(WRITE "${wurzel}/app/main.cpp" "#include \"mainwindow/Haupt.h\"\n")
endfunction()

function(pruefen wurzel ergebnis ausgabe)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DQUELLE=${wurzel} -P "${REGELN}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${ergebnis} "${rc}" PARENT_SCOPE)
  set(${ausgabe} "${out}${err}" PARENT_SCOPE)
endfunction()

set(wurzel "${ARBEIT}/baum")
grundbaum("${wurzel}")
pruefen("${wurzel}" rc text)
if(NOT rc EQUAL 0)
  list(APPEND fehler "a tree whose includes all point down fails:\n${text}")
endif()

# "file that includes|the header it must not include"
set(verbotene
  "platform/Basis.cpp|core/Kern.h"
  "core/Kern.cpp|output/Ausgabe.h"
  "output/Ausgabe.cpp|shotcapture/Geraet.h"
  "shotcapture/Geraet.cpp|members/Mitglied.h"
  "members/Mitglied.cpp|finance/Konto.h"
  "finance/Konto.cpp|mainwindow/Haupt.h"
  "mainwindow/Haupt.cpp|app/main.cpp"
  "lists/Liste.cpp|members/Mitglied.h"
  "neu/Etwas.cpp|core/Kern.h")
foreach(fall IN LISTS verbotene)
  string(REPLACE "|" ";" teile "${fall}")
  list(GET teile 0 datei)
  list(GET teile 1 ziel)
  grundbaum("${wurzel}")
  file(WRITE "${wurzel}/${datei}" "#include \"${ziel}\"\n")
  pruefen("${wurzel}" rc text)
  if(rc EQUAL 0)
    list(APPEND fehler "${datei} including ${ziel} passes the check")
  elseif(NOT text MATCHES "${datei}" OR (NOT datei MATCHES "^neu/" AND NOT text MATCHES "${ziel}"))
    list(APPEND fehler "${datei} including ${ziel} fails without naming both:\n${text}")
  endif()
endforeach()

file(REMOVE_RECURSE "${wurzel}")
if(fehler)
  list(JOIN fehler "\n" text)
  message(FATAL_ERROR "The include check misses:\n${text}")
endif()
message(STATUS "The include check catches every planted include")
