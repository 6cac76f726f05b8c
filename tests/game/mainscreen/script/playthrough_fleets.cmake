# The fleets play-through: a new game made by the headless runner (empire 0
# a human, an advanced start so that it has a fleet), given by TOOL a
# captured ship, two ship officers and research about to complete, played
# by SCRIPT (playthrough_fleets.script) without a window (MODE headless) or
# in SDL's dummy one (MODE window). Passes when the script ran to its end,
# every page it names was dumped, the visit changed the game, the digest is
# the same before the save, after it and after loading slot 1, and slot 1
# holds what the visit did: the captured ship scrapped, two warships gone
# from home, the relocation target, an officer posted and another hired, and
# research on another field.
#   cmake -DGAME=astrarch -DSIM=astrarch-sim -DTOOL=fleets_save_tool -DDATA=dir
#         -DWORK=dir -DSCRIPT=file -DMODE=headless|window -P playthrough_fleets.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../support/playthrough_steps.cmake)
playthrough_require("playthrough_fleets" GAME SIM TOOL DATA WORK SCRIPT MODE)

playthrough_work_dir(${WORK} ${DATA})
execute_process(
  COMMAND ${SIM} --seed 3 --turns 0 --size 0 --players 3 --tech 2 --human --events 0
          --attackers 0 --data ${DATA} --save ${WORK}/SAVE10.GAM
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the new game could not be made (${result}):\n${out}${err}")
endif()
playthrough_prepare(${TOOL} ${WORK}/SAVE10.GAM prepared)
string(REGEX MATCH "nearest ([0-9]+)" match "${prepared}")
set(nearest ${CMAKE_MATCH_1})
string(REGEX MATCH "research ([0-9]+)" match "${prepared}")
set(first_field ${CMAKE_MATCH_1})

set(game_args --script ${SCRIPT} --dump-dir ${WORK}/dumps q /skipintro)
if(MODE STREQUAL "headless")
  list(PREPEND game_args --headless)
else()
  set(ENV{SDL_VIDEODRIVER} dummy)
  set(ENV{SDL_AUDIODRIVER} dummy)
endif()
execute_process(COMMAND ${GAME} ${game_args} WORKING_DIRECTORY ${WORK} TIMEOUT 240
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the script failed (${result}):\n${out}${err}")
endif()

playthrough_expect_lines("${out}" "digest [0-9a-f]+" untouched visited before saved played_on loaded)
if(untouched STREQUAL visited)
  message(FATAL_ERROR "the visit of the fleet and leaders screens changed nothing: ${visited}")
endif()
if(NOT before STREQUAL saved)
  message(FATAL_ERROR "saving changed the game: ${before} then ${saved}")
endif()
if(saved STREQUAL played_on)
  message(FATAL_ERROR "the turn after the save changed nothing: ${saved}")
endif()
if(NOT saved STREQUAL loaded)
  message(FATAL_ERROR "the loaded game differs from the saved one: ${saved} then ${loaded}")
endif()

file(SIZE ${WORK}/SAVE1.GAM save_size)
if(NOT save_size EQUAL 208000)
  message(FATAL_ERROR "slot 1 holds ${save_size} bytes")
endif()
playthrough_check_dumps(${SCRIPT} ${WORK})

# What slot 1 holds.
execute_process(COMMAND ${TOOL} ${WORK}/SAVE1.GAM show
                RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "slot 1 could not be read (${result}):\n${shown}${err}")
endif()
message(STATUS "${shown}")
function(expect pattern why)
  if(NOT shown MATCHES "${pattern}")
    message(FATAL_ERROR "${why}:\n${shown}")
  endif()
endfunction()
expect("captured -1\n" "the captured ship was not scrapped")
expect("ships at home 1\n" "two warships did not leave home")
expect("relocation [0-9]+ ${nearest}\n" "the home star has no relocation to the nearest star")
# The officer in the pool was posted, an offered one hired into the pool.
expect("officer [0-9]+ status 1 ship [0-9]+\n" "no officer was posted")
expect("officer [0-9]+ status 0 ship -1\n" "no offered officer was hired")
string(REGEX MATCH "research ([0-9]+)" match "${shown}")
if(CMAKE_MATCH_1 EQUAL 0 OR CMAKE_MATCH_1 EQUAL first_field)
  message(FATAL_ERROR "no new research was chosen after field ${first_field}:\n${shown}")
endif()
