# Runs one fuzz target for two seconds, starting from the seed corpus (new
# inputs go to a folder beside the target, never into the sources); passes
# when the target was not built (its configure step found no libFuzzer).
if(NOT EXISTS ${FUZZER})
  message(STATUS "${FUZZER} not built: skipped")
  return()
endif()
file(MAKE_DIRECTORY ${FUZZER}_corpus)
execute_process(COMMAND ${FUZZER} -max_total_time=2 ${FUZZER}_corpus ${CORPUS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result})")
endif()
