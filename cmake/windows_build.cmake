# The Windows build: the platform-independent layers with the Windows
# console, sound and file system, and their tests, which run under wine.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)

# The units that belong to the Unix terminal or the POSIX file system.
set(KORVAN_UNIX_ONLY "/(terminal_backend|terminal_signals|terminal_style|key_decoder|narrow_glyphs|kept_screen|real_file_system|audio_output|batch_mode_test|fault_flows_test|key_burst|bad_keys_test)(_test)?\\.cc$")

set(KORVAN_WINDOWS_SOURCES)
set(KORVAN_WINDOWS_TEST_SOURCES)
foreach(dir engine console channels panel wincon)
  file(GLOB units CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cc)
  foreach(unit ${units})
    if(unit MATCHES "${KORVAN_UNIX_ONLY}" OR unit MATCHES "/main\\.cc$")
      continue()
    elseif(unit MATCHES "_test\\.cc$")
      list(APPEND KORVAN_WINDOWS_TEST_SOURCES ${unit})
    else()
      list(APPEND KORVAN_WINDOWS_SOURCES ${unit})
    endif()
  endforeach()
endforeach()
list(APPEND KORVAN_WINDOWS_SOURCES ${CMAKE_SOURCE_DIR}/console/audio_output.cc)
file(GLOB KORVAN_SHARED_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cc
     ${CMAKE_SOURCE_DIR}/tests/support/*.cc)
list(FILTER KORVAN_SHARED_TEST_SOURCES EXCLUDE REGEX "${KORVAN_UNIX_ONLY}")

add_library(korvan_core STATIC ${KORVAN_WINDOWS_SOURCES})
target_include_directories(korvan_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(korvan_core PUBLIC winmm)

add_executable(korvan panel/main.cc)
target_link_libraries(korvan PRIVATE korvan_core)
target_link_options(korvan PRIVATE -s)
set_target_properties(korvan PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# GoogleTest from the sources Debian ships, built with the cross compiler.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_executable(korvan_tests ${KORVAN_WINDOWS_TEST_SOURCES} ${KORVAN_SHARED_TEST_SOURCES})
target_link_libraries(korvan_tests PRIVATE korvan_core gmock gtest_main)
set_target_properties(korvan_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
