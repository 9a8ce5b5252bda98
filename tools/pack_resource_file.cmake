# Script mode (see PackResourceFile.cmake): cmake -DLIST= -DSOURCE_DIR= -DSTAGE= -DOUTPUT= -DRCC= -P
# Stages the listed files, writes the collection file and packs it in the resource-file layout
# version 1 (zlib compression), replacing OUTPUT only when packing succeeded.
foreach(var LIST SOURCE_DIR STAGE OUTPUT RCC)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "pack_resource_file: ${var} is not set")
  endif()
endforeach()

function(xml_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(STRINGS "${LIST}" entries)
set(qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
foreach(entry IN LISTS entries)
  string(SUBSTRING "${entry}" 0 1 kind)
  string(SUBSTRING "${entry}" 2 -1 rel)
  if(kind STREQUAL "S")
    configure_file("${SOURCE_DIR}/${rel}" "${STAGE}/${rel}" COPYONLY)
  elseif(NOT EXISTS "${STAGE}/${rel}")
    message(FATAL_ERROR "pack_resource_file: generated file ${STAGE}/${rel} is missing")
  endif()
  xml_escape(alias "${rel}")
  xml_escape(path "${STAGE}/${rel}")
  string(APPEND qrc "  <file alias=\"${alias}\">${path}</file>\n")
endforeach()
string(APPEND qrc "</qresource>\n</RCC>\n")

set(qrc_file "${STAGE}.qrc")
file(WRITE "${qrc_file}" "${qrc}")
execute_process(
  COMMAND "${RCC}" --binary --format-version 1 --compress-algo zlib -o "${STAGE}.qzres.tmp" "${qrc_file}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${STAGE}.qzres.tmp")
  message(FATAL_ERROR "pack_resource_file: rcc failed (${result})")
endif()
file(RENAME "${STAGE}.qzres.tmp" "${OUTPUT}")
