# sim_at_once(PREFIX NAME FIRST [THEN] [NAME FIRST [THEN]]...): plays the
# chains of headless games at once, each in a process of its own (its
# games one after the other: FIRST, then THEN when it is not "-"), and sets
# PREFIX_NAME to the digest output of each chain's last game; fails with the
# output of a game that failed. Needs SIM, DATA and WORK.
#   sim_at_once(run straight "--seed 1 --turns 100" -
#                   reloaded "--seed 1 --turns 40 --save f.gam" "--load f.gam --turns 60")
function(sim_at_once prefix)
  set(commands)
  set(names)
  set(rest ${ARGN})
  while(rest)
    list(POP_FRONT rest name first then)
    list(APPEND names ${name})
    set(then_arg)
    if(NOT then STREQUAL "-")
      set(then_arg "-DTHEN=${then}")
    endif()
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -DSIM=${SIM} -DDATA=${DATA}
         -DOUT=${WORK}/${prefix}-${name}.digest "-DFIRST=${first}" ${then_arg}
         -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sim_chain.cmake)
  endwhile()
  # execute_process runs its commands at once (a pipeline whose pipes carry
  # nothing: each chain writes its own file).
  execute_process(${commands} RESULTS_VARIABLE results)
  foreach(name IN LISTS names)
    set(out ${WORK}/${prefix}-${name}.digest)
    if(EXISTS ${out}.failed)
      file(READ ${out}.failed failure)
      message(FATAL_ERROR "${failure}")
    endif()
    if(NOT EXISTS ${out})
      message(FATAL_ERROR "${name}: no digest (${results})")
    endif()
    file(READ ${out} text)
    set(${prefix}_${name} "${text}" PARENT_SCOPE)
  endforeach()
endfunction()
