# Shows that the document core and the add-ins load without the windows: the
# shared objects named in FILES need neither Qt Widgets, nor Qt WebEngine, nor
# the windows' libraries, while WINDOWS (the windows' library) does, which shows
# that the check sees such a need where there is one.
#
#   cmake -DREADELF=<readelf> -DFILES=<shared objects> -DWINDOWS=<shared object>
#         -P CoreLinkTest.cmake
cmake_minimum_required(VERSION 3.21)
set(window_libraries "libQt6Widgets|libQt6WebEngine|liborvanta_ui|liborvanta_app")

function(needed_of file out)
  execute_process(COMMAND "${READELF}" -d --wide "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${file}: readelf failed: ${err}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" lines "${text}")
  set(names)
  foreach(l ${lines})
    string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" n "${l}")
    list(APPEND names "${n}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

needed_of("${WINDOWS}" names)
if(NOT names MATCHES "${window_libraries}")
  message(FATAL_ERROR "${WINDOWS} needs no window library (${names}): the check would see nothing")
endif()

list(LENGTH FILES count)
if(count EQUAL 0)
  message(FATAL_ERROR "no shared objects to check")
endif()
foreach(f ${FILES})
  needed_of("${f}" names)
  foreach(n ${names})
    if(n MATCHES "${window_libraries}")
      message(FATAL_ERROR "${f} needs ${n}")
    endif()
  endforeach()
  message(STATUS "${f}: ${names}")
endforeach()
