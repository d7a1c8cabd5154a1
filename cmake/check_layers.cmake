# Fails when a file of a layer includes a project header from a folder that
# its library does not link. Run as: cmake -DSOURCE_DIR=... -DLAYER_MAP=...
# -DOTHER_PLATFORM=posix|win32 -P
# The map comes from the targets' links (korvan_write_layer_map); tests sit
# beside the code but link the testing library, so *_test.cc are not held.
# The units of the other platform are held by that platform's build.

cmake_minimum_required(VERSION 3.20)

file(STRINGS ${LAYER_MAP} entries)
# An entry names a folder, or one file ("app/web_main.cc") that answers to
# links of its own; such a file is left out of its folder's entry.
set(own_files "")
foreach(entry ${entries})
  string(REGEX MATCH "^[^=]*\\.[a-z]+=" file_entry "${entry}")
  if(file_entry)
    string(REGEX REPLACE "=$" "" file "${file_entry}")
    list(APPEND own_files ${SOURCE_DIR}/${file})
  endif()
endforeach()
set(violations "")
foreach(entry ${entries})
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed_text)
  string(REPLACE "," ";" allowed "${allowed_text}")
  if(folder MATCHES "\\.[a-z]+$")
    set(files ${SOURCE_DIR}/${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  else()
    file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cc)
    list(FILTER files EXCLUDE REGEX "_test\\.cc$")
    list(FILTER files EXCLUDE REGEX "_${OTHER_PLATFORM}\\.cc$")
    if(own_files)
      list(REMOVE_ITEM files ${own_files})
    endif()
  endif()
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
