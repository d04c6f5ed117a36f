# Precompiles a unit of the run-time library in the program directory, so
# that a normal compilation loads NAME.ZYK and links NAME.o instead of
# compiling it: the system unit with zyk -Cs, any other unit (Crt) with zyk.
#   cmake -DZYK=<zyk> -DSOURCE=<rtl/NAME.PAS> -DBIN=<program directory> [-DSYSTEM=ON] -P precompile.cmake
# The copy keeps the source's time stamp; the unit file must end up strictly
# newer than the source, or every compilation would compile it again.
# A unit that does not compile is reported but does not stop the build:
# every compilation then compiles it from source (and reports the same
# error), and no stale unit or object file is left to be loaded.
file(COPY ${SOURCE} DESTINATION ${BIN})
get_filename_component(name ${SOURCE} NAME)
get_filename_component(base ${SOURCE} NAME_WE)
set(outputs ${BIN}/${base}.ZYK ${BIN}/${base}.o)
# The run-time units are built at the highest optimisation level: every
# program links them, at whatever level it is compiled itself.
if(SYSTEM)
  set(command ${ZYK} -Cs -Ox)
else()
  set(command ${ZYK} -Ox ${name})
endif()

function(give_up what text)
  file(REMOVE ${outputs})
  message(WARNING "The unit ${base} is not precompiled: ${what} failed\n${text}")
endfunction()

file(REMOVE ${outputs})
execute_process(COMMAND ${command} WORKING_DIRECTORY ${BIN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${BIN}/${base}.ZYK)
  give_up("${command}" "${out}")
  return()
endif()
# A target that writes its own objects has made ${base}.o already.
if(NOT EXISTS ${BIN}/${base}.o)
  execute_process(COMMAND nasm -f elf32 -o ${base}.o ${base}.ASM WORKING_DIRECTORY ${BIN} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    give_up("nasm ${base}.ASM" "${out}")
    return()
  endif()
endif()
file(TIMESTAMP ${BIN}/${name} source_time "%s" UTC)
file(TIMESTAMP ${BIN}/${base}.ZYK unit_time "%s" UTC)
if(NOT unit_time GREATER source_time)
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
  file(TOUCH ${outputs})
endif()
