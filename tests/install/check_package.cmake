# cpack makes the Debian package of the build: lintian finds nothing to say
# of it, its dependencies are those dpkg-shlibdeps reads from the binary (the
# C library and the shared ncursesw), its change log names its version, and
# unpacked into a scratch folder the program in it runs.
# Run as: cmake -DBUILD_DIR=... -DCPACK=... -DDPKG_DEB=... -DLINTIAN=...|NOTFOUND
#   -DVERSION=... -DSCRATCH=... -P

include(${CMAKE_CURRENT_LIST_DIR}/installed_program.cmake)

file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB packages ${SCRATCH}/*.deb)
list(LENGTH packages count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB ended with ${status} and made ${count} packages:\n${out}")
endif()

if(LINTIAN)
  # Every tag, down to the pedantic and experimental ones; -v and -i add the
  # notes ("N:") that say what each is. Not the spelling of the program's
  # bytes: its machine code reads as a misspelt word by chance ("wTH"), a
  # different one or none in each build, which no override can follow.
  execute_process(COMMAND ${LINTIAN} -EviIL +pedantic --suppress-tags spelling-error-in-binary
                          ${packages}
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE complained)
  string(REGEX MATCHALL "(^|\n)[EWIPX]: [^\n]*" tags "${said}")
  # Run as root (as in CI), lintian first says that it would rather not be.
  string(REPLACE "running with root privileges is not recommended!\n" "" complained
         "${complained}")
  if(NOT status EQUAL 0 OR tags OR NOT complained STREQUAL "")
    message(FATAL_ERROR "lintian ended with ${status} on the package:\n${said}${complained}")
  endif()
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${packages} Depends OUTPUT_VARIABLE depends)
foreach(library libc6 libncursesw6)
  if(NOT depends MATCHES "(^|, )${library} ")
    message(FATAL_ERROR "The package does not depend on ${library}: ${depends}")
  endif()
endforeach()

set(root ${SCRATCH}/root)
execute_process(COMMAND ${DPKG_DEB} -x ${packages} ${root} RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${root}/usr/share/man/man1/korvan.1.gz)
  message(FATAL_ERROR "The package unpacks without its manual page")
endif()
execute_process(COMMAND gzip -dc ${root}/usr/share/doc/korvan/changelog.gz OUTPUT_VARIABLE log)
string(REGEX MATCH "^[^\n]*" top "${log}")
if(NOT top MATCHES "^korvan \\(${VERSION}\\) ")
  message(FATAL_ERROR "The change log's latest entry is not of ${VERSION}: ${top}")
endif()
korvan_expect_compile_runs(${root}/usr/bin/korvan ${SCRATCH}/work)
