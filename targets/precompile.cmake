# Precompiles the system unit in the program directory, so that a normal
# compilation loads SYSTEM.ZYK and links SYSTEM.o instead of compiling it.
#   cmake -DZYK=<zyk> -DSOURCE=<rtl/SYSTEM.PAS> -DBIN=<program directory> -P precompile.cmake
# The copy keeps the source's time stamp; the unit file must end up strictly
# newer than the source, or every compilation would compile it again.
file(COPY ${SOURCE} DESTINATION ${BIN})
get_filename_component(name ${SOURCE} NAME)
execute_process(COMMAND ${ZYK} -Cs WORKING_DIRECTORY ${BIN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${BIN}/SYSTEM.ZYK)
  message(FATAL_ERROR "zyk -Cs failed:\n${out}")
endif()
execute_process(COMMAND nasm -f elf32 -o SYSTEM.o SYSTEM.ASM WORKING_DIRECTORY ${BIN} RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nasm SYSTEM.ASM failed:\n${out}")
endif()
file(TIMESTAMP ${BIN}/${name} source_time "%s" UTC)
file(TIMESTAMP ${BIN}/SYSTEM.ZYK unit_time "%s" UTC)
if(NOT unit_time GREATER source_time)
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
  file(TOUCH ${BIN}/SYSTEM.ZYK ${BIN}/SYSTEM.o)
endif()
