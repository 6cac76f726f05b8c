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
playthrough_new_game(${SIM} ${DATA} ${WORK}/SAVE10.GAM --seed 3 --turns 0 --size 0 --players 3
                     --tech 2 --human --events 0 --attackers 0)
playthrough_prepare(${TOOL} ${WORK}/SAVE10.GAM prepared)
string(REGEX MATCH "nearest ([0-9]+)" match "${prepared}")
set(nearest ${CMAKE_MATCH_1})
string(REGEX MATCH "research ([0-9]+)" match "${prepared}")
set(first_field ${CMAKE_MATCH_1})

playthrough_play("the script" ${GAME} ${MODE} ${WORK} out --script ${SCRIPT} --dump-dir
                 ${WORK}/dumps q /skipintro)
playthrough_expect_lines("${out}" "digest [0-9a-f]+" untouched visited before saved played_on loaded)
if(untouched STREQUAL visited)
  message(FATAL_ERROR "the visit of the fleet and leaders screens changed nothing: ${visited}")
endif()
if(saved STREQUAL played_on)
  message(FATAL_ERROR "the turn after the save changed nothing: ${saved}")
endif()
playthrough_check_saved("${before}" "${saved}" "${loaded}" ${WORK}/SAVE1.GAM)
playthrough_check_dumps(${SCRIPT} ${WORK}/dumps)

# What slot 1 holds.
playthrough_show(${TOOL} shown ${WORK}/SAVE1.GAM show)
function(expect pattern why)
  playthrough_expect_shown("${shown}" "${pattern}" "${why}")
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
