# Configures KORVAN afresh with a PATH that holds every program of this one
# but the hidden tool, and expects success with the note of the part left out.
# Run as: cmake -DSOURCE_DIR=... -DSCRATCH=... -DHIDE=program -DNOTE=text -P

file(REMOVE_RECURSE ${SCRATCH})
set(path ${SCRATCH}/path)
file(MAKE_DIRECTORY ${path})
string(REPLACE ":" ";" folders "$ENV{PATH}")
foreach(folder ${folders})
  file(GLOB programs ${folder}/*)
  foreach(program ${programs})
    get_filename_component(name ${program} NAME)
    if(NOT name STREQUAL HIDE AND NOT EXISTS ${path}/${name})
      file(CREATE_LINK ${program} ${path}/${name} SYMBOLIC)
    endif()
  endforeach()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${path}
                        ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH}/build
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The configure without ${HIDE} failed:\n${out}")
endif()
string(REGEX MATCHALL "-- ${NOTE}[^\n]*\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "The configure without ${HIDE} did not say once \"${NOTE}\":\n${out}")
endif()
