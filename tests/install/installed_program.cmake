# Shared by the install checks: a program that was installed somewhere turns a
# settings file into the programming sheet from there.

function(korvan_expect_compile_runs program work_dir)
  if(NOT EXISTS ${program})
    message(FATAL_ERROR "${program} was not installed")
  endif()
  file(REMOVE_RECURSE ${work_dir})
  file(MAKE_DIRECTORY ${work_dir})
  file(WRITE ${work_dir}/KORVAN.INI "[KORVAN]\r\nCHAN=\" 1\" FREQ=\"146.5200\" TAG=\"Fire\"\r\n")
  execute_process(COMMAND ${program} /COMPILE WORKING_DIRECTORY ${work_dir}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(expected "Compiling KORVSET.TXT from KORVAN.INI...\nDone.\n\n")
  if(NOT status EQUAL 0 OR NOT out STREQUAL expected OR NOT err STREQUAL "")
    message(FATAL_ERROR "${program} /COMPILE ended with ${status}, printed:\n${out}${err}")
  endif()
  file(READ ${work_dir}/KORVSET.TXT sheet)
  string(FIND "${sheet}" "Channel  1: 146.5200 [Fire]" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The sheet written by ${program} lacks channel 1:\n${sheet}")
  endif()
endfunction()
