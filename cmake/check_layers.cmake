# Fails when a file of a layer includes a project header from a folder whose
# library its own does not link. Run as:
#   cmake -DSOURCE_DIR=... -DLINKS=layer_links.txt -DOTHER_PLATFORM=posix|win32 -P
# LINKS, generated from the targets, holds a line "folder=link,link,..." for each
# layer, and "folder/file.cc=links" for a file that answers to links of its
# own (it is then left out of its folder). Tests sit beside the code but link
# the testing library, so *_test.cc are not held; the units of the other
# platform are held by that platform's build.

cmake_minimum_required(VERSION 3.20)

file(STRINGS ${LINKS} entries)
set(own_files)
foreach(entry ${entries})
  if(entry MATCHES "^([^=]*\\.[a-z]+)=")
    list(APPEND own_files ${SOURCE_DIR}/${CMAKE_MATCH_1})
  endif()
endforeach()
set(violations)
foreach(entry ${entries})
  string(REGEX MATCH "^([^=]*)=(.*)$" ignored "${entry}")
  set(folder ${CMAKE_MATCH_1})
  # A folder may include its own headers and those of the layers it links.
  string(REGEX MATCHALL "(^|,)korvan_[a-z0-9_]+" linked "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "(^|,)korvan_" "" allowed "${linked}")
  if(folder MATCHES "\\.[a-z]+$")
    file(GLOB files ${SOURCE_DIR}/${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  else()
    file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cc)
    list(FILTER files EXCLUDE REGEX "(_test|_${OTHER_PLATFORM})\\.cc$")
    if(own_files)
      list(REMOVE_ITEM files ${own_files})
    endif()
  endif()
  list(APPEND allowed ${folder})
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]*)/.*$" "\\1" used "${line}")
      if(NOT used IN_LIST allowed)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        list(JOIN allowed ", " allowed_text)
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
