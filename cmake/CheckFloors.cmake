# The lower floors of the program (the base floor, the records, the project
# file readers and writers, the menu text builder and the PNG reader) know no
# window: they include no Qt Widgets or WebEngine header, no window's header
# (frm*.h) and nothing of the main window's folder.  Run as a build step over
# those files' own include lines; fails naming the file and the rule.
#
#   cmake -DSETTINGS=<file> [-DSTAMP=<file>] -P CheckFloors.cmake
# where the settings file sets ROOT (the src folder), FLOOR_FILES (relative to
# ROOT) and WIDGET_DIRS (the Qt include folders of the window modules).
cmake_minimum_required(VERSION 3.21)
include("${SETTINGS}")

set(widget_headers)
foreach(dir ${WIDGET_DIRS})
  file(GLOB names RELATIVE "${dir}" "${dir}/*")
  list(APPEND widget_headers ${names})
endforeach()

set(faults)
foreach(rel ${FLOOR_FILES})
  file(STRINGS "${ROOT}/${rel}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(inc "${CMAKE_MATCH_1}")
    get_filename_component(base "${inc}" NAME)
    set(why "")
    if(inc MATCHES "^Qt(Widgets|WebEngine[A-Za-z]*|OpenGLWidgets|PrintSupport)/")
      set(why "a Qt window header")
    elseif(NOT inc MATCHES "/" AND base IN_LIST widget_headers)
      set(why "a Qt window header")
    elseif(base MATCHES "^frm.*\\.h$")
      set(why "a window's header")
    elseif(inc MATCHES "^app/")
      set(why "a header of the main window's folder")
    endif()
    if(why)
      list(APPEND faults "src/${rel} includes <${inc}>, ${why}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR
    "The lower floors (src/base, src/model, the project file readers and writers, "
    "the menu text builder, the PNG reader) include no widget or browser header "
    "and no window; a window that they need is reached through an interface its "
    "caller supplies:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
