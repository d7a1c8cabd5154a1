# Cross-compiling KORVAN for 64-bit Windows with Debian's mingw-w64 (the
# posix-threads flavour, which std::thread and the rest of the C++ library
# need): `make windows`.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KORVAN_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVAN_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVAN_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVAN_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KORVAN_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the C and C++ runtimes and the thread library are
# linked in, so that only the DLLs every Windows has are loaded.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
