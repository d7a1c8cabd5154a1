# What this machine offers the optional parts of the build. The program
# itself needs only the compiler, CMake, pkg-config and ncursesw; each option
# below asks for a part, which is built where its tools are found and left out
# with a note where they are not. Every decision is made again at each
# configure.

option(KORVAN_TESTS "Build the tests (needs GoogleTest and GoogleMock)" ON)
option(KORVAN_SANITIZE "Build the tests with AddressSanitizer and UBSan" ON)
option(KORVAN_FUZZ "Build and run the settings-file fuzzer (needs clang with libFuzzer)" ON)
option(KORVAN_SOUND "Sound through SDL2 (needs libsdl2-dev at build time)" ON)

set(KORVAN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=all)

# A package added to or taken from pkg-config's folders makes the next `make`
# configure again: installing libsdl2-dev or GoogleTest later turns sound or
# the tests on without a clean build. (Both packages put a .pc file there.)
function(korvan_watch_package_folders)
  execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --variable pc_path pkg-config
                  OUTPUT_VARIABLE default_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE ":" ";" folders "$ENV{PKG_CONFIG_PATH}:${default_path}")
  foreach(folder ${folders})
    if(IS_DIRECTORY ${folder})
      set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder})
    endif()
  endforeach()
endfunction()

# The speaker is heard through SDL2 when the machine has it; without it the
# tunes keep their timing and stay silent. pkg-config's answer is kept in the
# cache, so it is asked afresh.
function(korvan_find_sound)
  unset(__pkg_config_checked_SDL2 CACHE)
  pkg_check_modules(SDL2 QUIET sdl2)
  set(SDL2_FOUND ${SDL2_FOUND} PARENT_SCOPE)
  set(SDL2_INCLUDE_DIRS ${SDL2_INCLUDE_DIRS} PARENT_SCOPE)
endfunction()

# Whether the compiler builds and links a program with the sanitizers.
function(korvan_check_sanitizers out)
  include(CheckCXXSourceCompiles)
  list(JOIN KORVAN_SANITIZER_FLAGS " " CMAKE_REQUIRED_FLAGS)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${KORVAN_SANITIZER_FLAGS})
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("int main() { return 0; }" KORVAN_COMPILER_SANITIZES)
  if(KORVAN_COMPILER_SANITIZES)
    set(${out} ON PARENT_SCOPE)
  endif()
endfunction()

# Whether clang++ links a libFuzzer target: clang alone is not enough, the
# fuzzer's runtime comes in a package of its own (libclang-rt-dev).
function(korvan_check_fuzzer out)
  find_program(KORVAN_CLANGXX clang++)
  set(${out} OFF PARENT_SCOPE)
  if(NOT KORVAN_CLANGXX)
    return()
  endif()
  set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/fuzzer_probe)
  file(WRITE ${probe}.cc
       "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(COMMAND ${KORVAN_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe}.cc
                          -o ${probe}
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(NOT failed)
    set(${out} ON PARENT_SCOPE)
  endif()
endfunction()

# Sets KORVAN_BUILDS_SOUND, KORVAN_BUILDS_TESTS, KORVAN_BUILDS_SANITIZED,
# KORVAN_BUILDS_BENCHMARKS and KORVAN_BUILDS_FUZZER, and says what is left
# out and why.
macro(korvan_choose_parts)
  korvan_watch_package_folders()
  set(KORVAN_BUILDS_SOUND OFF)
  set(sound_note "off (KORVAN_SOUND=OFF)")
  if(KORVAN_SOUND)
    korvan_find_sound()
    set(KORVAN_BUILDS_SOUND ${SDL2_FOUND})
    set(sound_note "off: SDL2 not found (install libsdl2-dev for it)")
  endif()
  if(KORVAN_BUILDS_SOUND)
    set(sound_note "on, through SDL2")
  endif()

  set(KORVAN_BUILDS_TESTS OFF)
  set(KORVAN_BUILDS_SANITIZED OFF)
  set(KORVAN_BUILDS_BENCHMARKS OFF)
  set(KORVAN_BUILDS_FUZZER OFF)
  set(KORVAN_TESTS_OFF_REASON "The tests are off: KORVAN_TESTS=OFF")
  if(KORVAN_TESTS)
    find_package(GTest QUIET)
    find_package(benchmark QUIET)
    if(TARGET GTest::gtest AND TARGET GTest::gmock)
      set(KORVAN_BUILDS_TESTS ON)
    else()
      set(KORVAN_TESTS_OFF_REASON "The tests are off: GoogleTest and GoogleMock were not found \
(install libgtest-dev and libgmock-dev, then run `make test` again)")
    endif()
  endif()
  if(KORVAN_BUILDS_TESTS)
    if(KORVAN_SANITIZE)
      korvan_check_sanitizers(KORVAN_BUILDS_SANITIZED)
    endif()
    if(benchmark_FOUND)
      set(KORVAN_BUILDS_BENCHMARKS ON)
    endif()
    if(KORVAN_FUZZ)
      korvan_check_fuzzer(KORVAN_BUILDS_FUZZER)
    endif()
  endif()

  message(STATUS "KORVAN ${PROJECT_VERSION}: sound ${sound_note}")
  if(KORVAN_BUILDS_TESTS)
    message(STATUS "KORVAN tests: on; with the sanitizers: ${KORVAN_BUILDS_SANITIZED}; "
                   "benchmarks (libbenchmark-dev): ${KORVAN_BUILDS_BENCHMARKS}; "
                   "fuzzer (clang, libclang-rt-dev): ${KORVAN_BUILDS_FUZZER}")
  else()
    message(NOTICE "${KORVAN_TESTS_OFF_REASON}.\n`make run` builds and starts KORVAN.")
  endif()
endmacro()
