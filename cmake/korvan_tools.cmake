# korvan_find_tools(PART RESULT VARIABLE PROGRAM PACKAGE ...): finds each
# PROGRAM on the PATH into its cache VARIABLE. RESULT is true when all are
# found; otherwise the configure says in one line that PART is off, which
# programs are missing and the packages that bring them.
function(korvan_find_tools part result)
  set(missing_programs)
  set(missing_packages)
  set(triples ${ARGN})
  while(triples)
    list(POP_FRONT triples variable program package)
    # Only the PATH: the configure tests hide a tool by leaving it off the PATH.
    find_program(${variable} ${program} NO_CMAKE_SYSTEM_PATH)
    if(NOT ${variable})
      list(APPEND missing_programs ${program})
      list(APPEND missing_packages ${package})
    endif()
  endwhile()
  if(NOT missing_programs)
    set(${result} TRUE PARENT_SCOPE)
    return()
  endif()
  list(REMOVE_DUPLICATES missing_packages)
  list(JOIN missing_programs ", " programs)
  list(JOIN missing_packages " " packages)
  message(STATUS "KORVAN ${part}: off (${programs} not found, apt-get install ${packages})")
  set(${result} FALSE PARENT_SCOPE)
endfunction()
