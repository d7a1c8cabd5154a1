# Fails when a file of a layer includes a project header from a folder that
# its library does not link. Run as: cmake -DSOURCE_DIR=... -DLAYER_MAP=...
# -DOTHER_PLATFORM=posix|win32 -P
# The map comes from the targets' links (korvan_write_layer_map); tests sit
# beside the code but link the testing library, so *_test.cc are not held.
# The units of the other platform are held by that platform's build.

cmake_minimum_required(VERSION 3.20)

file(STRINGS ${LAYER_MAP} entries)
set(violations "")
foreach(entry ${entries})
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed_text)
  string(REPLACE "," ";" allowed "${allowed_text}")
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cc)
  list(FILTER files EXCLUDE REGEX "_test\\.cc$")
  list(FILTER files EXCLUDE REGEX "_${OTHER_PLATFORM}\\.cc$")
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]*)/.*$" "\\1" used "${line}")
      if(NOT used IN_LIST allowed)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(APPEND violations "  ${shown}: ${line} (${folder} may include: ${allowed_text})\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "Includes across layers that the links do not allow:\n${violations}")
endif()
list(LENGTH entries checked)
message(STATUS "Layer check: the includes of ${checked} layers follow their links")
