# qz_pack_resource_file(OUTPUT <file> SOURCE_DIR <dir> STAGE <dir> FILES <relative paths...>
#                       [GENERATED <files under STAGE...>])
# Packs a resource file at build time: FILES (relative to SOURCE_DIR) are copied into STAGE, the
# GENERATED files already lie there; every staged file is packed under its path relative to STAGE.
# The file is packed again whenever one of them, or the list, changes. Work files lie beside STAGE.
set(QZ_PACK_RESOURCE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/pack_resource_file.cmake")

function(qz_pack_resource_file)
  cmake_parse_arguments(ARG "" "OUTPUT;SOURCE_DIR;STAGE" "FILES;GENERATED" ${ARGN})
  set(list_file "${ARG_STAGE}.files")
  set(content "")
  set(depends "")
  foreach(rel IN LISTS ARG_FILES)
    string(APPEND content "S ${rel}\n")
    list(APPEND depends "${ARG_SOURCE_DIR}/${rel}")
  endforeach()
  foreach(generated IN LISTS ARG_GENERATED)
    file(RELATIVE_PATH rel "${ARG_STAGE}" "${generated}")
    if(rel MATCHES "^\\.\\./" OR IS_ABSOLUTE "${rel}")
      message(FATAL_ERROR "Generated resource ${generated} must lie under ${ARG_STAGE}")
    endif()
    string(APPEND content "G ${rel}\n")
    list(APPEND depends "${generated}")
  endforeach()
  # Rewritten only when the list changes, so that configuring alone never re-packs.
  file(WRITE "${list_file}.new" "${content}")
  configure_file("${list_file}.new" "${list_file}" COPYONLY)

  add_custom_command(
    OUTPUT "${ARG_OUTPUT}"
    COMMAND "${CMAKE_COMMAND}" "-DLIST=${list_file}" "-DSOURCE_DIR=${ARG_SOURCE_DIR}"
            "-DSTAGE=${ARG_STAGE}" "-DOUTPUT=${ARG_OUTPUT}" "-DRCC=$<TARGET_FILE:Qt5::rcc>"
            -P "${QZ_PACK_RESOURCE_SCRIPT}"
    DEPENDS ${depends} "${list_file}" "${QZ_PACK_RESOURCE_SCRIPT}"
    COMMENT "Packing ${ARG_OUTPUT}"
    VERBATIM)
endfunction()
