# The Windows build, cross-compiled with cmake/mingw-w64.cmake (`make
# windows`): the program and its unit tests, which the Linux build runs under
# wine (tests/windows). Sound is waveOut's, which every Windows has; mingw has
# no sanitizers, and the benchmarks and the fuzzers measure the Linux build.
# GoogleTest comes as the sources Debian ships, built with the cross compiler.

add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)

set(KORVAN_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(KORVAN_BUILDS_TESTS OFF)
set(KORVAN_TESTS_OFF_REASON "The tests are off: no GoogleTest sources in \
${KORVAN_GOOGLETEST_SOURCES} (install googletest)")
if(KORVAN_TESTS AND EXISTS ${KORVAN_GOOGLETEST_SOURCES}/CMakeLists.txt)
  enable_language(C)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${KORVAN_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(KORVAN_BUILDS_TESTS ON)
else()
  message(STATUS "${KORVAN_TESTS_OFF_REASON}")
endif()
