# Shows that the document core's include root keeps the windows out: a file
# compiled with the core's include folders includes a core header, but not a
# window folder's header nor a Qt Widgets or WebEngine header.
#
#   cmake -DCXX=<compiler> -DINCLUDES=<core include folders> -DSOURCES=<src folder>
#         -DWORK=<scratch folder> -P CoreIncludeRootTest.cmake
cmake_minimum_required(VERSION 3.21)
file(MAKE_DIRECTORY "${WORK}")
set(flags -std=c++20 -fsyntax-only -fPIC -Wfatal-errors)
foreach(d ${INCLUDES})
  list(APPEND flags "-I${d}")
endforeach()

function(compile name text expect_ok expect_text)
  file(WRITE "${WORK}/${name}.cpp" "${text}\nint main() { return 0; }\n")
  execute_process(COMMAND "${CXX}" ${flags} "${WORK}/${name}.cpp"
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: a core header did not compile with the core's include folders:\n${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "${name}: compiled with the core's include folders, which must keep it out")
  elseif(NOT expect_ok AND NOT err MATCHES "${expect_text}")
    message(FATAL_ERROR "${name}: failed, but not for the expected reason (${expect_text}):\n${err}")
  endif()
endfunction()

# The core's own headers, as the core includes them.
compile(core_header "#include \"model/ItemObj.h\"\n#include \"projectfile/ProjectFile.h\"\n#include <QImage>" TRUE "")
# Headers of window folders are not found, though they exist above the core.
foreach(h app/frmMain.h dialogs/frmHeaderFooter.h grids/FlexGrid.h editor/EditCommands.h)
  if(NOT EXISTS "${SOURCES}/${h}")
    message(FATAL_ERROR "${SOURCES}/${h} is gone: name another window header here")
  endif()
  string(MAKE_C_IDENTIFIER "${h}" id)
  compile(${id} "#include \"${h}\"" FALSE "No such file")
endforeach()
# Qt's window and browser modules stop at the guard, whichever way they are named.
compile(qwidget "#include <QtWidgets/QWidget>" FALSE "includes no widget or browser header")
compile(qwebview "#include <QtWebEngineWidgets/QWebEngineView>" FALSE "includes no widget or browser header")
compile(qwebpage "#include <QtWebEngineCore/QWebEnginePage>" FALSE "includes no widget or browser header")
