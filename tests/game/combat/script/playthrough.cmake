# A battle play-through: a new game made by the headless runner (empires 0,
# a human, and 1 at war, an advanced start so that both have fleets, in a
# game of tactical battles), whose human fleet TOOL (battle_save_tool) sends
# to empire 1's home colony with a star base and defences, played by SCRIPT
# without a window (MODE headless) or in SDL's dummy one (MODE window).
# Passes when the script ran to its end, every page it names was dumped, a
# combat piece played during the battle and a background piece after it, it
# wrote its battle's log, and when that log, read by replay.script from
# the same saved game, fights the battle again unshown to the same commands
# and digest.
#   cmake -DGAME=astrarch -DSIM=astrarch-sim -DTOOL=battle_save_tool -DDATA=dir
#         -DWORK=dir -DSCRIPT=file -DMODE=headless|window -P playthrough.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../support/playthrough_steps.cmake)
playthrough_require("battle playthrough" GAME SIM TOOL DATA WORK SCRIPT MODE)

playthrough_work_dir(${WORK} ${DATA})
playthrough_new_game(${SIM} ${DATA} ${WORK}/SAVE10.GAM --seed 3 --turns 0 --size 0 --players 2
                     --tech 2 --human --events 0 --attackers 0 --war --tactical)
playthrough_prepare(${TOOL} ${WORK}/SAVE10.GAM prepared)
# The game goes on from SAVE10.GAM, which its turn saves over: the replay
# starts from a copy.
file(COPY_FILE ${WORK}/SAVE10.GAM ${WORK}/prepared.gam)

playthrough_play("the script" ${GAME} ${MODE} ${WORK} out --script ${SCRIPT} --dump-dir
                 ${WORK}/dumps q /skipintro)
playthrough_check_dumps(${SCRIPT} ${WORK}/dumps)
# The battle plays one of the combat pieces; once it is over that fades and
# a background piece plays.
playthrough_expect_music("${out}" "[4-6] events.* start [4-6]" "[1-3] events stop [4-6] start [1-3]")
string(REGEX MATCH "battle-log battle (commands [0-9]+ digest [0-9a-f]+)" match "${out}")
if(NOT match)
  message(FATAL_ERROR "the script printed no battle log:\n${out}")
endif()
set(fought "${CMAKE_MATCH_1}")
if(fought MATCHES "^commands 0 ")
  message(FATAL_ERROR "no battle was fought: ${fought}")
endif()

# The same battle from its log alone, unshown.
file(COPY_FILE ${WORK}/prepared.gam ${WORK}/SAVE10.GAM)
file(COPY_FILE ${WORK}/dumps/battle.log ${WORK}/dumps/replay.log)
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
playthrough_play("the replay" ${GAME} ${MODE} ${WORK} out --script ${script_dir}/replay.script
                 --dump-dir ${WORK}/dumps q /skipintro)
string(REGEX MATCH "battle-log replayed (commands [0-9]+ digest [0-9a-f]+)" match "${out}")
if(NOT CMAKE_MATCH_1 STREQUAL fought)
  message(FATAL_ERROR "the battle fought on the screen (${fought}) and its replay "
                      "(${CMAKE_MATCH_1}) differ")
endif()
