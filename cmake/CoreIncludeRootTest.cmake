# Shows that the document core's include root keeps the windows out: a file
# compiled with the core's include folders includes a core header, but not a
# window folder's header nor a Qt Widgets or WebEngine header.
#
#   cmake -DCXX=<compiler> -DINCLUDES=<core include folders> -DSOURCES=<src folder>
#         -DWORK=<scratch folder> -P CoreIncludeRootTest.cmake
cmake_minimum_required(VERSION 3.21)
set(ROOT "the document core")
include("${CMAKE_CURRENT_LIST_DIR}/IncludeRootCompile.cmake")

# The core's own headers, as the core includes them.
compile(core_header "#include \"model/ItemObj.h\"\n#include \"projectfile/ProjectFile.h\"\n#include <QImage>" TRUE "")
# Headers of window folders are not found, though they exist above the core
# (g++ says "No such file", clang "file not found").
foreach(h app/frmMain.h dialogs/frmHeaderFooter.h grids/FlexGrid.h editor/EditCommands.h)
  if(NOT EXISTS "${SOURCES}/${h}")
    message(FATAL_ERROR "${SOURCES}/${h} is gone: name another window header here")
  endif()
  string(MAKE_C_IDENTIFIER "${h}" id)
  compile(${id} "#include \"${h}\"" FALSE "No such file|file not found")
endforeach()
# Qt's window and browser modules stop at the guard, whichever way they are named.
compile(qwidget "#include <QtWidgets/QWidget>" FALSE "includes no widget or browser header")
compile(qwebview "#include <QtWebEngineWidgets/QWebEngineView>" FALSE "includes no widget or browser header")
compile(qwebpage "#include <QtWebEngineCore/QWebEnginePage>" FALSE "includes no widget or browser header")
