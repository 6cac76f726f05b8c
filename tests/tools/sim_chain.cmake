# Games of the headless runner played one after the other in one process of
# their own, so that several such chains play at once (sim_at_once in
# sim_runs.cmake): FIRST and, when given, THEN (each a string of
# astrarch-sim arguments); the digest output of the last is written to OUT,
# a failure's output to OUT.failed.
#   cmake -DSIM=astrarch-sim -DDATA=dir -DOUT=file -DFIRST="..." [-DTHEN="..."] -P sim_chain.cmake
foreach(var SIM DATA OUT FIRST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(REMOVE ${OUT} ${OUT}.failed)
set(runs FIRST)
if(DEFINED THEN)
  list(APPEND runs THEN)
endif()
foreach(run IN LISTS runs)
  separate_arguments(args UNIX_COMMAND "${${run}}")
  execute_process(COMMAND ${SIM} --data ${DATA} --digest ${args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(WRITE ${OUT}.failed "astrarch-sim ${${run}} failed (${rc}):\n${text}${err}")
    return()
  endif()
endforeach()
string(STRIP "${text}" text)
file(WRITE ${OUT} "${text}")
