# The manual page formats through man without a warning from man or groff, and
# has the sections a reader looks for.
# Run as: cmake -DPAGE=... -DVERSION=... -DMAN=path/of/man -P

execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
                        ${MAN} --warnings=w -l ${PAGE}
                RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man -l ${PAGE} ended with ${status}:\n${warnings}")
endif()

set(missing "")
foreach(heading NAME SYNOPSIS DESCRIPTION SWITCHES KEYS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES)
  string(FIND "${text}" "\n${heading}\n" at)
  if(at EQUAL -1)
    string(APPEND missing "  the section ${heading}\n")
  endif()
endforeach()
foreach(word /COMPILE /EXPORT /IMPORT /LOG KORVAN.INI KORVSET.TXT KORVSET.HTML KORVAN.CSV
             KORVAN.BAK KORVAN.LOG 101GUIDE.LST "KORVAN ${VERSION}" --plain --up
             "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14")
  string(FIND "${text}" "${word}" at)
  if(at EQUAL -1)
    string(APPEND missing "  ${word}\n")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "The manual page lacks:\n${missing}")
endif()
