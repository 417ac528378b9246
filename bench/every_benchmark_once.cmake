# Runs every benchmark of BENCH that FILTER (a --benchmark_filter) names once and fails
# when one ends in an error (SkipWithError: "ERROR OCCURRED" in the console), is skipped,
# or does not run at all (the run ended before it). The runs go as JSON to a folder of this
# run's own named OUT.XXXXXX (two ctest runs of one build tree side by side must not read each
# other's), removed at the end.
#
#   cmake -DBENCH=<ovix_bench> -DFILTER=<regex> -DOUT=<path prefix> -P every_benchmark_once.cmake
foreach(var BENCH FILTER OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "every_benchmark_once: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND ${BENCH} --benchmark_list_tests --benchmark_filter=${FILTER}
                RESULT_VARIABLE rc OUTPUT_VARIABLE listed ERROR_VARIABLE listErrors)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The benchmarks could not be listed (${rc}):\n${listErrors}")
endif()
string(STRIP "${listed}" listed)
string(REPLACE "\n" ";" listed "${listed}")
list(LENGTH listed listedCount)

execute_process(COMMAND mktemp -d "${OUT}.XXXXXX" RESULT_VARIABLE rc OUTPUT_VARIABLE runFolder
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "every_benchmark_once: no folder could be made beside ${OUT}")
endif()
set(runsFile "${runFolder}/runs.json")
# One iteration each: the first run of a benchmark already lasts longer than this.
execute_process(COMMAND ${BENCH} --benchmark_filter=${FILTER} --benchmark_min_time=0.000000001 --benchmark_out=${runsFile}
                        --benchmark_out_format=json
                RESULT_VARIABLE rc OUTPUT_VARIABLE console ERROR_VARIABLE errors)
if(NOT rc EQUAL 0)
  file(REMOVE_RECURSE "${runFolder}")
  message(FATAL_ERROR "The benchmarks ended with ${rc}:\n${console}\n${errors}")
endif()

file(READ "${runsFile}" json)
file(REMOVE_RECURSE "${runFolder}")
string(JSON runs LENGTH "${json}" benchmarks)
set(failed)
set(ran 0)
if(runs GREATER 0)
  math(EXPR last "${runs} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${json}" benchmarks ${i} name)
    math(EXPR ran "${ran} + 1")
    # "error_occurred" for an error; later versions of the library also give "skipped"
    # for a benchmark skipped with a message.
    foreach(flag error_occurred skipped)
      string(JSON set ERROR_VARIABLE missing GET "${json}" benchmarks ${i} ${flag})
      if(NOT missing AND set)
        set(why "")
        foreach(message error_message skip_message)
          string(JSON text ERROR_VARIABLE noText GET "${json}" benchmarks ${i} ${message})
          if(NOT noText)
            set(why "${text}")
          endif()
        endforeach()
        list(APPEND failed "${name}: ${why}")
      endif()
    endforeach()
  endforeach()
endif()

if(failed)
  list(JOIN failed "\n  " failedText)
  message(FATAL_ERROR "Benchmarks that measured nothing:\n  ${failedText}")
endif()
if(listedCount EQUAL 0)
  message(FATAL_ERROR "No benchmark matches ${FILTER}")
endif()
if(NOT ran EQUAL listedCount)
  message(FATAL_ERROR "${listedCount} benchmarks are registered but ${ran} ran")
endif()
message(STATUS "${ran} benchmarks ran once, none in error")
