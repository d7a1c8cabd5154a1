# How the program is linked. By default, where the platform allows it, the
# C++ runtime, libgcc and ncursesw go into the program itself: a start then
# maps one file and the C library instead of finding and binding five shared
# libraries, which was most of what a /COMPILE run cost. The C library stays
# shared, so that SDL2 can still be opened at run time; ncursesw still reads
# the terminfo database of the system.

option(KORVAN_STATIC
       "Link the C++ runtime and ncursesw into the program (where their static libraries are found)"
       ON)

# Whether the compiler links a C++ program with its runtime built in.
function(korvan_check_static_runtime out)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles(
      "#include <string>\nint main(int argc, char**) { return std::string(argc, 'x').size() > 9; }"
      KORVAN_COMPILER_LINKS_RUNTIME_STATICALLY)
  set(${out} ${KORVAN_COMPILER_LINKS_RUNTIME_STATICALLY} PARENT_SCOPE)
endfunction()

# The static archives of what `pkg-config --static ncursesw` names, in its
# order; libraries of the C library itself (libdl) stay as they are. Sets
# `out` to the list, or to the name of the first archive not found.
function(korvan_find_curses_archives out missing)
  set(archives)
  foreach(name ${NCURSESW_STATIC_LIBRARIES})
    if(name IN_LIST CMAKE_DL_LIBS)
      list(APPEND archives ${name})
      continue()
    endif()
    find_library(archive NAMES lib${name}.a HINTS ${NCURSESW_STATIC_LIBRARY_DIRS} NO_CACHE)
    if(NOT archive)
      set(${missing} lib${name}.a PARENT_SCOPE)
      return()
    endif()
    list(APPEND archives ${archive})
    unset(archive)
  endforeach()
  set(${out} ${archives} PARENT_SCOPE)
endfunction()

# Sets KORVAN_BUILDS_STATIC; KORVAN_CURSES, what the terminal layer links for
# ncursesw; and KORVAN_PROGRAM_LINK_OPTIONS, the program's own link options.
macro(korvan_choose_linking)
  set(KORVAN_BUILDS_STATIC OFF)
  set(KORVAN_CURSES PkgConfig::NCURSESW)
  set(KORVAN_PROGRAM_LINK_OPTIONS)
  set(static_note "off (KORVAN_STATIC=OFF)")
  if(KORVAN_STATIC)
    set(static_note "off: only on Linux")
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
      korvan_check_static_runtime(runtime_links)
      korvan_find_curses_archives(curses_archives missing_archive)
      if(NOT runtime_links)
        set(static_note "off: the compiler does not link libstdc++ statically")
      elseif(missing_archive)
        set(static_note "off: ${missing_archive} not found (libncurses-dev ships it)")
      else()
        set(KORVAN_BUILDS_STATIC ON)
        set(static_note "on: the C++ runtime and ncursesw are in the program")
      endif()
    endif()
  endif()
  if(KORVAN_BUILDS_STATIC)
    add_library(korvan_curses_static INTERFACE IMPORTED)
    set_target_properties(korvan_curses_static PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${NCURSESW_STATIC_INCLUDE_DIRS}"
        INTERFACE_COMPILE_OPTIONS "${NCURSESW_STATIC_CFLAGS_OTHER}"
        INTERFACE_LINK_LIBRARIES "${curses_archives}")
    set(KORVAN_CURSES korvan_curses_static)
    # Each shared library costs every start, and the program needs nothing of
    # the maths library that the compiler always names: --as-needed leaves it
    # out, once the C library, named first, binds frexp and ldexp, which both
    # of them define.
    set(KORVAN_PROGRAM_LINK_OPTIONS -static-libstdc++ -static-libgcc -Wl,--as-needed -Wl,-lc)
  endif()
  message(STATUS "KORVAN static program: ${static_note}")
endmacro()
