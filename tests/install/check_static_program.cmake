# The shared libraries the program needs when it starts, as the loader would
# find them: the C library, and none of those the program carries, opens only
# when it sounds, or does not use (the maths library).
# Run as: cmake -DPROGRAM=... -P

file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${PROGRAM}
     RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
if(unresolved)
  message(FATAL_ERROR "${PROGRAM} needs libraries the loader cannot find: ${unresolved}")
endif()
if(NOT resolved MATCHES "/libc\\.so")
  message(FATAL_ERROR "${PROGRAM} does not load the C library, or is not a program: ${resolved}")
endif()
foreach(carried ncurses tinfo stdc++ gcc_s SDL2)
  string(REPLACE "+" "\\+" pattern ${carried})
  if(resolved MATCHES "/lib${pattern}[^/]*\\.so")
    message(FATAL_ERROR "${PROGRAM} loads lib${carried} at its start: ${resolved}")
  endif()
endforeach()
if(resolved MATCHES "/libm\\.so")
  message(FATAL_ERROR "${PROGRAM} loads the maths library at its start: ${resolved}")
endif()
