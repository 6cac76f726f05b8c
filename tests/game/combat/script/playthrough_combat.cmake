# The combat play-through: a new game made by the headless runner (empire 0
# a human, an advanced start, every empire at war, battles computed), given
# by TOOL the human's fleet with troop transports at the computer's home
# star, the computer's fleet with transports on its way to the human's home
# and a colony ship at a free planet, played by SCRIPT
# (playthrough_combat.script) without a window (MODE headless) or in SDL's
# dummy one (MODE window). Passes when the script ran to its end, every page
# it names was dumped, the turns changed the game, the digest is the same
# after them, after the save and after loading slot 1, and slot 1 holds what
# they did: each side took the other's home by invasion, and the colony ship
# settled a planet of its star, which took the name typed.
#   cmake -DGAME=astrarch -DSIM=astrarch-sim -DTOOL=combat_save_tool -DDATA=dir
#         -DWORK=dir -DSCRIPT=file -DMODE=headless|window -P playthrough_combat.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../support/playthrough_steps.cmake)
playthrough_require("playthrough_combat" GAME SIM TOOL DATA WORK SCRIPT MODE)

playthrough_work_dir(${WORK} ${DATA})
playthrough_new_game(${SIM} ${DATA} ${WORK}/SAVE10.GAM --seed 3 --turns 0 --size 0 --players 2
                     --tech 2 --human --war --events 0 --attackers 0)
playthrough_prepare(${TOOL} ${WORK}/SAVE10.GAM prepared)
string(REGEX MATCH "colony star ([0-9]+)" match "${prepared}")
set(colony_star ${CMAKE_MATCH_1})
string(REGEX MATCH "home planet ([0-9]+)" match "${prepared}")
set(home_planet ${CMAKE_MATCH_1})
string(REGEX MATCH "enemy planet ([0-9]+)" match "${prepared}")
set(ENEMY_PLANET ${CMAKE_MATCH_1})
string(REGEX MATCH "colony planet ([0-9]+)" match "${prepared}")
set(COLONY_PLANET ${CMAKE_MATCH_1})
set(COLONY_STAR ${colony_star})
configure_file(${SCRIPT} ${WORK}/playthrough_combat.script @ONLY)
set(SCRIPT ${WORK}/playthrough_combat.script)

playthrough_play("the script" ${GAME} ${MODE} ${WORK} out --script ${SCRIPT} --dump-dir
                 ${WORK}/dumps q /skipintro)
playthrough_expect_lines("${out}" "digest [0-9a-f]+" untouched before saved loaded)
if(untouched STREQUAL before)
  message(FATAL_ERROR "the turn of battles changed nothing: ${before}")
endif()
playthrough_check_saved("${before}" "${saved}" "${loaded}" ${WORK}/SAVE1.GAM)
playthrough_check_dumps(${SCRIPT} ${WORK}/dumps)

# What slot 1 holds.
playthrough_show(${TOOL} shown ${WORK}/SAVE1.GAM show ${colony_star} ${home_planet} ${ENEMY_PLANET})
function(expect pattern why)
  playthrough_expect_shown("${shown}" "${pattern}" "${why}")
endfunction()
expect("colony ships 0\n" "the colony ship did not settle")
expect("colonies at ${colony_star} 1\n" "no colony of the human's at the colony ship's star")
expect("star name ${colony_star} Landfall\n" "the settled star did not take its new name")
# The computer took the human's home and the human the computer's.
expect("owner of home 1\n" "the computer's invasion did not take the human's home")
expect("owner of enemy 0\n" "the human's invasion did not take the computer's home")
