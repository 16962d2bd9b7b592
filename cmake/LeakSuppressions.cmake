# The leak checker reads one suppression file: the per-library files
# sanitize/lsan-*.supp are joined into <build folder>/lsan.supp at configure
# time (and again when one of them changes).
function(orv_join_leak_suppressions source_root out)
  file(GLOB parts "${source_root}/sanitize/lsan-*.supp")
  list(SORT parts)
  set(text "")
  foreach(part ${parts})
    file(READ "${part}" body)
    string(APPEND text "${body}")
  endforeach()
  file(CONFIGURE OUTPUT "${out}" CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${parts})
endfunction()
