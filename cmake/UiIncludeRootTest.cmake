# Shows that the windows' library keeps the main window's folder out: a file
# compiled with the windows' include folders includes a window header, but
# no header of app/ (each stops at the generated guard that stands first).
#
#   cmake -DCXX=<compiler> -DINCLUDES=<windows' include folders> -DSOURCES=<src folder>
#         -DWORK=<scratch folder> -P UiIncludeRootTest.cmake
cmake_minimum_required(VERSION 3.21)
set(ROOT "the windows' library")
include("${CMAKE_CURRENT_LIST_DIR}/IncludeRootCompile.cmake")
set(guard "includes nothing of app/")

# A header of the windows compiles; every header of app/ stops at its guard.
compile(window_header "#include \"toolkit/HelpTopics.h\"\n#include \"dialogs/frmAnchor.h\"" TRUE "")
file(GLOB headers RELATIVE "${SOURCES}" "${SOURCES}/app/*.h")
if(NOT "app/frmMain.h" IN_LIST headers)
  message(FATAL_ERROR "${SOURCES}/app/frmMain.h is gone: the check would see nothing")
endif()
foreach(h ${headers})
  string(MAKE_C_IDENTIFIER "${h}" id)
  compile(${id} "#include \"${h}\"" FALSE "${guard}")
endforeach()
