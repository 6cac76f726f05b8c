# Whole games played by the headless runner, all at once: the same seed gives
# the same digest, a game saved and loaded part-way gives the digest of the
# straight run, and another seed another digest.
# GAME is one game: "seed size players technology turns turn-saved".
#   cmake -DSIM=astrarch-sim -DDATA=dir -DWORK=dir -DGAME="3 1 4 0 100 37" -P sim_determinism.cmake
foreach(var SIM DATA WORK GAME)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/sim_runs.cmake)

function(expect_equal a b what)
  if(NOT "${a}" STREQUAL "${b}")
    message(FATAL_ERROR "${what}: ${a} and ${b} differ")
  endif()
endfunction()

separate_arguments(g UNIX_COMMAND "${GAME}")
list(GET g 0 seed)
list(GET g 1 size)
list(GET g 2 players)
list(GET g 3 tech)
list(GET g 4 turns)
list(GET g 5 saved)
set(args "--size ${size} --players ${players} --tech ${tech}")
set(file ${WORK}/sim-${seed}.gam)
math(EXPR rest "${turns} - ${saved}")
math(EXPR other "${seed} + 100")
# The four games at once: the seed twice, the seed saved part-way and
# loaded, another seed.
sim_at_once(game_${seed}
  straight "--seed ${seed} --turns ${turns} ${args}" -
  again "--seed ${seed} --turns ${turns} ${args}" -
  reloaded "--seed ${seed} --turns ${saved} ${args} --save ${file}" "--load ${file} --turns ${rest}"
  different "--seed ${other} --turns ${turns} ${args}" -)
set(straight "${game_${seed}_straight}")
expect_equal("${straight}" "${game_${seed}_again}" "seed ${seed} played twice")
expect_equal("${straight}" "${game_${seed}_reloaded}"
             "seed ${seed} saved at turn ${saved} and loaded")
if("${straight}" STREQUAL "${game_${seed}_different}")
  message(FATAL_ERROR "seeds ${seed} and ${other} gave the same game: ${straight}")
endif()
