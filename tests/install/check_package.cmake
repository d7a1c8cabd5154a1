# cpack makes the Debian package of the build; its dependencies are those
# dpkg-shlibdeps reads from the binary (the C library, and ncursesw unless
# the program carries it with the C++ runtime), and unpacked into a scratch
# folder the program in it runs.
# Run as: cmake -DBUILD_DIR=... -DCPACK=... -DDPKG_DEB=... -DSCRATCH=... -DSTATIC=ON|OFF -P

include(${CMAKE_CURRENT_LIST_DIR}/installed_program.cmake)

file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB packages ${SCRATCH}/*.deb)
list(LENGTH packages count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB ended with ${status} and made ${count} packages:\n${out}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${packages} Depends OUTPUT_VARIABLE depends)
set(needed libc6)
set(carried)
if(STATIC)
  list(APPEND carried libncursesw6 libtinfo6 libstdc++6 libgcc-s1)
else()
  list(APPEND needed libncursesw6)
endif()
foreach(library ${needed})
  if(NOT depends MATCHES "(^|, )${library} ")
    message(FATAL_ERROR "The package does not depend on ${library}: ${depends}")
  endif()
endforeach()
foreach(library ${carried})
  string(REPLACE "+" "\\+" pattern ${library})
  if(depends MATCHES "(^|, )${pattern}( |,|$)")
    message(FATAL_ERROR "The package depends on ${library}, which the program carries: ${depends}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} -x ${packages} ${SCRATCH}/root RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${SCRATCH}/root/usr/share/man/man1/korvan.1)
  message(FATAL_ERROR "The package unpacks without its manual page")
endif()
korvan_expect_compile_runs(${SCRATCH}/root/usr/bin/korvan ${SCRATCH}/work)
