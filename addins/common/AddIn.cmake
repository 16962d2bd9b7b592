# One of our add-ins: a Qt plug-in that links the program's document core
# (so it builds its menus with the program's own text builder, from the
# project the compile lends it), with its browser library files as
# resources, placed at its fixed place below the program folder and
# installed there.
#   orv_add_addin(<target> <folder below AddIns> <file name without .so>
#                 <resource prefix> SOURCES <files> LIBRARIES <browser files>)
function(orv_add_addin target folder name prefix)
  cmake_parse_arguments(A "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${target} MODULE ${A_SOURCES}
    "${CMAKE_SOURCE_DIR}/addins/common/AddInBody.h" "${CMAKE_SOURCE_DIR}/addins/common/AddInBody.cpp"
    "${CMAKE_SOURCE_DIR}/addins/common/AddInParts.h")
  target_link_libraries(${target} PRIVATE orvanta_document)
  # Everything it calls is in the core or Qt Core: the linker checks it (but
  # under the sanitizers, see ORV_NO_UNDEFINED).
  target_link_options(${target} PRIVATE ${ORV_NO_UNDEFINED})
  # Each file by its own name, wherever it lies in the source tree.
  foreach(f ${A_LIBRARIES})
    get_filename_component(alias "${f}" NAME)
    set_source_files_properties("${f}" PROPERTIES QT_RESOURCE_ALIAS "${alias}")
  endforeach()
  qt_add_resources(${target} "${target}_library" PREFIX "/orvaddins/${prefix}" FILES ${A_LIBRARIES})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME "${name}"
    LIBRARY_OUTPUT_DIRECTORY "${ORV_PROGRAM_DIR}/AddIns/${folder}"
    BUILD_RPATH "$ORIGIN/../.." INSTALL_RPATH "$ORIGIN/../..")
  add_dependencies(orv_addins ${target})
  set_property(GLOBAL APPEND PROPERTY ORV_ADDIN_TARGETS ${target})
  install(TARGETS ${target} LIBRARY DESTINATION "AddIns/${folder}")
endfunction()
