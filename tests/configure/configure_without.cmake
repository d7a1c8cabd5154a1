# Configures KORVAN afresh with a PATH that holds every program of this one
# but the hidden tool, and expects success with the note of the part left out.
# Run as: cmake -DSOURCE_DIR=... -DSCRATCH=... -DHIDE=program -DNOTE=text -P

file(REMOVE_RECURSE ${SCRATCH})
set(path ${SCRATCH}/path)
file(MAKE_DIRECTORY ${path})
# In the shell: program names such as "[" do not survive a CMake list. The
# first folder that holds a name gives its link; ln says nothing of the rest.
execute_process(COMMAND sh -c [[
  IFS=:
  for folder in $PATH; do ln -s "$folder"/* "$0" 2>/dev/null; done
  rm -f "$0/$1"
]] ${path} ${HIDE})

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
