# Precompiles the system unit in the program directory, so that a normal
# compilation loads SYSTEM.ZYK and links SYSTEM.o instead of compiling it.
#   cmake -DZYK=<zyk> -DSOURCE=<rtl/SYSTEM.PAS> -DBIN=<program directory> -P precompile.cmake
# The copy keeps the source's time stamp; the unit file must end up strictly
# newer than the source, or every compilation would compile it again.
# A system unit that does not compile is reported but does not stop the
# build: every compilation then compiles it from source (and reports the
# same error), and no stale unit or object file is left to be loaded.
file(COPY ${SOURCE} DESTINATION ${BIN})
get_filename_component(name ${SOURCE} NAME)
set(outputs ${BIN}/SYSTEM.ZYK ${BIN}/SYSTEM.o)

function(give_up what text)
  file(REMOVE ${outputs})
  message(WARNING "The system unit is not precompiled: ${what} failed\n${text}")
endfunction()

file(REMOVE ${outputs})
execute_process(COMMAND ${ZYK} -Cs WORKING_DIRECTORY ${BIN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${BIN}/SYSTEM.ZYK)
  give_up("zyk -Cs" "${out}")
  return()
endif()
execute_process(COMMAND nasm -f elf32 -o SYSTEM.o SYSTEM.ASM WORKING_DIRECTORY ${BIN} RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  give_up("nasm SYSTEM.ASM" "${out}")
  return()
endif()
file(TIMESTAMP ${BIN}/${name} source_time "%s" UTC)
file(TIMESTAMP ${BIN}/SYSTEM.ZYK unit_time "%s" UTC)
if(NOT unit_time GREATER source_time)
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
  file(TOUCH ${outputs})
endif()
