# Configures and builds another tree of this source inside the build folder:
# the Windows program under mingw-w64, the page under Emscripten, for the
# tests that run what it builds. Nothing is written into the source, so a
# read-only checkout is tested as well. Run as:
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... "-DCONFIGURE=emcmake;cmake" \
#         "-DOPTIONS=-DCMAKE_BUILD_TYPE=Release" -P build_tree.cmake

cmake_minimum_required(VERSION 3.22)

# Run under make (make test), the make of the tree would take the jobs and
# flags of the make above it.
unset(ENV{MAKEFLAGS})
unset(ENV{MAKELEVEL})
if(NOT EXISTS ${BINARY_DIR}/CMakeCache.txt)
  execute_process(COMMAND ${CONFIGURE} -S ${SOURCE_DIR} -B ${BINARY_DIR} ${OPTIONS}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE ${BINARY_DIR}/CMakeCache.txt)
    message(FATAL_ERROR "The configure of ${BINARY_DIR} failed")
  endif()
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  set(cores $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} -j ${cores}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The build of ${BINARY_DIR} failed")
endif()
