# `cmake --install` under a fresh prefix puts the program and its manual page
# where GNUInstallDirs says, and the installed program runs.
# Run as: cmake -DBUILD_DIR=... -DSCRATCH=... -DBIN_DIR=... -DMAN_DIR=... -P

include(${CMAKE_CURRENT_LIST_DIR}/installed_program.cmake)

file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${SCRATCH}/usr
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()
if(NOT EXISTS ${SCRATCH}/usr/${MAN_DIR}/man1/korvan.1.gz)
  message(FATAL_ERROR "No manual page in ${SCRATCH}/usr/${MAN_DIR}/man1:\n${out}")
endif()
korvan_expect_compile_runs(${SCRATCH}/usr/${BIN_DIR}/korvan ${SCRATCH}/work)
