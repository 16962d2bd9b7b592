# Test of the floor check: a scratch source tree whose model folder includes
# a widget header, a window's header and the main window's folder fails with
# each file and the rule named; the same tree without them passes.
#   cmake -DCHECK=<CheckFloors.cmake> -DSETTINGS=<the build's floor settings> -DWORK=<scratch folder>
#         -P FloorCheckTest.cmake
include("${SETTINGS}")   # the Qt window modules' include folders of this build
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/src/model")
file(WRITE "${WORK}/src/model/Clean.cpp" "#include \"model/Clean.h\"\n#include <QString>\n#include <QImage>\n")
file(WRITE "${WORK}/src/model/Clean.h" "#pragma once\n#include \"base/Conversions.h\"\n")

function(run_check files out_rc out_text)
  file(WRITE "${WORK}/settings.cmake"
    "set(ROOT \"${WORK}/src\")\nset(FLOOR_FILES \"${files}\")\nset(WIDGET_DIRS \"${WIDGET_DIRS}\")\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSETTINGS=${WORK}/settings.cmake -P "${CHECK}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_text} "${o}${e}" PARENT_SCOPE)
endfunction()

run_check("model/Clean.cpp;model/Clean.h" rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a clean floor was refused:\n${text}")
endif()

file(WRITE "${WORK}/src/model/Bad.cpp"
  "#include \"model/Clean.h\"\n#include <QWidget>\n#  include <QtWebEngineWidgets/QWebEngineView>\n"
  "#include \"dialogs/frmHeaderFooter.h\"\n#include \"app/ProjectOpening.h\"\n")
run_check("model/Clean.cpp;model/Clean.h;model/Bad.cpp" rc text)
if(rc EQUAL 0)
  message(FATAL_ERROR "a floor file including <QWidget> passed the check")
endif()
foreach(expected
    "src/model/Bad.cpp includes <QWidget>, a Qt window header"
    "src/model/Bad.cpp includes <QtWebEngineWidgets/QWebEngineView>, a Qt window header"
    "src/model/Bad.cpp includes <dialogs/frmHeaderFooter.h>, a window's header"
    "src/model/Bad.cpp includes <app/ProjectOpening.h>, a header of the main window's folder"
    "The lower floors")
  string(FIND "${text}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check's message lacks \"${expected}\":\n${text}")
  endif()
endforeach()
string(FIND "${text}" "Clean" at)
if(NOT at LESS 0)
  message(FATAL_ERROR "the check named a clean file:\n${text}")
endif()
