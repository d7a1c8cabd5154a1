# What this machine offers the native build. The program itself needs only
# the compiler, CMake, pkg-config and ncursesw; every other part is built
# where its tools are found and left out with one line where they are not.
# Every decision is made again at each configure.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_QUIET ON)

find_package(PkgConfig REQUIRED)
pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET ncursesw)

# A package added to or taken from pkg-config's folders makes the next `make`
# configure again: installing libsdl2-dev or GoogleTest later turns sound or
# the tests on without a clean build. (Both packages put a .pc file there.)
execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --variable pc_path pkg-config
                OUTPUT_VARIABLE pc_path OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE ":" ";" pc_folders "$ENV{PKG_CONFIG_PATH}:${pc_path}")
foreach(folder ${pc_folders})
  if(IS_DIRECTORY ${folder})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder})
  endif()
endforeach()

# The speaker is heard through SDL2 when the machine has it; without it the
# tunes keep their timing and stay silent. pkg-config's answer is kept in the
# cache, so it is asked afresh.
set(KORVAN_BUILDS_SOUND OFF)
if(KORVAN_SOUND)
  unset(__pkg_config_checked_SDL2 CACHE)
  pkg_check_modules(SDL2 QUIET sdl2)
  set(KORVAN_BUILDS_SOUND ${SDL2_FOUND})
  if(NOT SDL2_FOUND)
    message(STATUS "KORVAN sound: off, silent tunes (SDL2 not found; libsdl2-dev)")
  endif()
endif()

set(KORVAN_BUILDS_TESTS OFF)
set(KORVAN_TESTS_OFF_REASON "The tests are off: KORVAN_TESTS=OFF")
if(KORVAN_TESTS)
  find_package(GTest QUIET)
  if(TARGET GTest::gtest AND TARGET GTest::gmock)
    set(KORVAN_BUILDS_TESTS ON)
  else()
    set(KORVAN_TESTS_OFF_REASON "The tests are off: GoogleTest and GoogleMock were not found \
(install libgtest-dev and libgmock-dev, then run `make test` again)")
    message(NOTICE "${KORVAN_TESTS_OFF_REASON}.\n`make run` builds and starts KORVAN.")
  endif()
endif()

# The sanitized tree (build-san) builds every unit with AddressSanitizer and
# UBSan; under clang with libFuzzer (libclang-rt-dev) its units also carry the
# fuzzers' coverage, and the fuzzers are built there.
set(KORVAN_BUILDS_FUZZERS OFF)
if(KORVAN_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=address,undefined)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=address,undefined)
  check_cxx_source_compiles("int main() { return 0; }" KORVAN_COMPILER_SANITIZES)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer,address,undefined)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer,address,undefined)
  check_cxx_source_compiles(
      "#include <cstddef>\n#include <cstdint>\nextern \"C\" int \
LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
      KORVAN_COMPILER_FUZZES)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(KORVAN_COMPILER_SANITIZES)
    add_compile_options(${sanitizers})
    add_link_options(${sanitizers})
  else()
    message(STATUS "KORVAN sanitizers: off (${CMAKE_CXX_COMPILER_ID} does not link them)")
  endif()
  if(KORVAN_COMPILER_SANITIZES AND KORVAN_COMPILER_FUZZES AND KORVAN_BUILDS_TESTS)
    set(KORVAN_BUILDS_FUZZERS ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
  else()
    message(STATUS "KORVAN fuzzers: off (they need clang with libFuzzer: clang, libclang-rt-dev)")
  endif()
endif()

# By default, where the platform allows it, the program carries the C++
# runtime, libgcc and ncursesw: a start then maps one file and the C library
# instead of finding and binding five shared libraries, which was most of what
# a /COMPILE run cost. The C library stays shared, so that SDL2 can still be
# opened at run time; ncursesw still reads the terminfo database of the system.
set(KORVAN_BUILDS_STATIC OFF)
set(KORVAN_CURSES PkgConfig::NCURSESW)
if(KORVAN_STATIC AND NOT KORVAN_SANITIZE AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
  check_cxx_source_compiles(
      "#include <string>\nint main(int argc, char**) { return std::string(argc, 'x').size() > 9; }"
      KORVAN_COMPILER_LINKS_RUNTIME_STATICALLY)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  # The static archives of what `pkg-config --static ncursesw` names, in its
  # order; libraries of the C library itself (libdl) stay as they are.
  set(curses_archives)
  set(missing_archive)
  foreach(name ${NCURSESW_STATIC_LIBRARIES})
    find_library(archive NAMES lib${name}.a HINTS ${NCURSESW_STATIC_LIBRARY_DIRS} NO_CACHE)
    if(name IN_LIST CMAKE_DL_LIBS)
      list(APPEND curses_archives ${name})
    elseif(archive)
      list(APPEND curses_archives ${archive})
    else()
      set(missing_archive lib${name}.a)
    endif()
    unset(archive)
  endforeach()
  if(NOT KORVAN_COMPILER_LINKS_RUNTIME_STATICALLY)
    message(STATUS "KORVAN static program: off (the compiler does not link libstdc++ statically)")
  elseif(missing_archive)
    message(STATUS "KORVAN static program: off (${missing_archive} not found; libncurses-dev)")
  else()
    set(KORVAN_BUILDS_STATIC ON)
    add_library(korvan_curses_static INTERFACE IMPORTED)
    set_target_properties(korvan_curses_static PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${NCURSESW_STATIC_INCLUDE_DIRS}"
        INTERFACE_COMPILE_OPTIONS "${NCURSESW_STATIC_CFLAGS_OTHER}"
        INTERFACE_LINK_LIBRARIES "${curses_archives}")
    # The terminal layer links ncursesw as the program that links it asks:
    # the archives for a program whose KORVAN_STATIC_CURSES is set, the
    # shared library for all others (the packaged program, the tests).
    set(KORVAN_CURSES
        $<IF:$<BOOL:$<TARGET_PROPERTY:KORVAN_STATIC_CURSES>>,korvan_curses_static,PkgConfig::NCURSESW>)
    # Each shared library costs every start, and the program needs nothing of
    # the maths library that the compiler always names: --as-needed leaves it
    # out, once the C library, named first, binds frexp and ldexp, which both
    # of them define.
    set(KORVAN_STATIC_LINK_OPTIONS -static-libstdc++ -static-libgcc -Wl,--as-needed -Wl,-lc)
  endif()
endif()

# Where Debian's dpkg-buildflags is (dpkg-dev, which build-essential brings),
# the product tree takes its hardening: stack protector, fortified string
# functions, relro and immediate binding, as every packaged program of the
# system has. The optimisation and debugging flags stay the build type's.
find_program(KORVAN_DPKG_BUILDFLAGS dpkg-buildflags)
if(KORVAN_SANITIZE)
  # The sanitizers check more than the hardening would.
elseif(NOT KORVAN_DPKG_BUILDFLAGS)
  message(STATUS "KORVAN hardening flags: off (dpkg-buildflags not found; dpkg-dev)")
else()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${KORVAN_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*)$")
    set(hardening_flags_${kind} ${flags})
  endforeach()
  # Fortified functions need the optimiser: without it the C library warns.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(${hardening_flags_CPPFLAGS})
  endif()
  add_compile_options(${hardening_flags_CXXFLAGS})
  add_link_options(${hardening_flags_LDFLAGS})
endif()
