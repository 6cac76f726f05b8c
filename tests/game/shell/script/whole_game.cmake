# A whole game played through the screens, without a window (MODE headless)
# or in SDL's dummy one (MODE window). SCRIPT (whole_game.script) begins at
# the main menu: a small galaxy of two empires with battles on the grid,
# the player's first decisions (a colony ship sent, a design saved, a
# warship queued, the first research), a turn in which the colony is
# founded, the game saved into slot 1 and loaded again. TOOL
# (whole_game_tool) then makes that game's late part: the two empires have
# met, and the human's fleet with troop transports stands at the
# computer's home, its only colony. whole_game_victory.script beside SCRIPT
# goes on from it: a trade treaty signed with the computer's ambassador,
# the game saved and loaded, war declared, the battle on the grid (the
# first ship moved by the player), the invasion and the conquest that ends
# the computer's empire: the victory clip, the final score and the hall of
# fame, back at the main menu. Passes when both scripts ran to their end,
# every page they name was dumped, the digests before each save, after it
# and after loading agree, slot 1 holds the opening's decisions, the ship
# moved and the treaty and the war show in the records printed.
#   cmake -DGAME=astrarch -DTOOL=whole_game_tool -DDATA=dir -DWORK=dir
#         -DSCRIPT=file -DMODE=headless|window -P whole_game.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../support/playthrough_steps.cmake)
playthrough_require("whole game" GAME TOOL DATA WORK SCRIPT MODE)

playthrough_work_dir(${WORK} ${DATA})
file(MAKE_DIRECTORY ${WORK}/dumps/opening ${WORK}/dumps/victory)

# The opening, from the main menu; seeded, so that the galaxy is the same on
# every run.
playthrough_play("the opening" ${GAME} ${MODE} ${WORK} out --script ${SCRIPT} --dump-dir
                 ${WORK}/dumps/opening /skipintro /seed=3)
playthrough_check_dumps(${SCRIPT} ${WORK}/dumps/opening)
playthrough_expect_lines("${out}" "digest [0-9a-f]+" before saved loaded)
playthrough_check_saved("${before}" "${saved}" "${loaded}" ${WORK}/SAVE1.GAM)
# The design screen plays its piece (8), the background music comes back
# once it is left, and the scientists have theirs (117).
playthrough_expect_music("${out}" "8 events.* start 8" "[1-3] events stop 8 start [1-3]"
                         "[0-9]+ events.* start 117( stop 117 start [1-3])?")
playthrough_show(${TOOL} opening ${WORK}/SAVE1.GAM show)
function(expect text pattern why)
  playthrough_expect_shown("${text}" "${pattern}" "${why}")
endfunction()
expect("${opening}" "colonies 2\n" "the colony ship founded no colony")
expect("${opening}" "empire 1 eliminated 0 colonies 1\n" "the computer does not hold its home")
expect("${opening}" "research [1-9][0-9]*\n" "no research was chosen")
expect("${opening}" "queue -[1-5][0-9][0-9]\n" "the home colony builds no ship")

# The late part, from slot 1 made ready by the tool as the automatic save
# that the first argument "q" continues.
file(COPY_FILE ${WORK}/SAVE1.GAM ${WORK}/SAVE10.GAM)
playthrough_prepare(${TOOL} ${WORK}/SAVE10.GAM prepared)
string(REGEX MATCH "enemy planet ([0-9]+)" match "${prepared}")
set(ENEMY_PLANET ${CMAKE_MATCH_1})
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
configure_file(${script_dir}/whole_game_victory.script ${WORK}/whole_game_victory.script @ONLY)
playthrough_play("the victory" ${GAME} ${MODE} ${WORK} out --script
                 ${WORK}/whole_game_victory.script --dump-dir ${WORK}/dumps/victory q /skipintro)
playthrough_check_dumps(${WORK}/whole_game_victory.script ${WORK}/dumps/victory)
playthrough_expect_lines("${out}" "digest [0-9a-f]+" before saved loaded)
playthrough_check_saved("${before}" "${saved}" "${loaded}" ${WORK}/SAVE1.GAM)
# The music of each screen: the ambassador's piece (101..116), the
# background once the talk is over, the battle's piece and the background
# after it, the ground battle's piece, and none while the victory clip plays.
playthrough_expect_music("${out}" "(10[1-9]|11[0-6]) events.* start (10[1-9]|11[0-6])"
                         "[1-3] events.* stop (10[1-9]|11[0-6]) start [1-3]"
                         "[4-6] events.* start [4-6]" "[1-3] events stop [4-6] start [1-3]"
                         "10 events.* start 10" "none events.* stop [0-9]+")
# The first ship moved on the grid, away from where it began.
playthrough_expect_lines("${out}" "where combatant 2 [0-9]+ [0-9]+" at_start moved)
if(moved STREQUAL at_start)
  message(FATAL_ERROR "the first ship did not move on the grid: ${moved}")
endif()
# The records of the human toward the computer: at peace, the trade treaty
# signed, war declared; as the game ended, the computer's empire is out and
# the human's is not.
playthrough_expect_lines("${out}" "treaties 0 1 [^\n]*" met signed at_war ended)
expect("${met}" "treaty 0 trade 0 " "the empires do not begin at peace without a treaty")
expect("${signed}" "treaty 0 trade 1 " "the trade treaty was not signed")
expect("${at_war}" "treaty [4-9] trade 0 " "the war was not declared")
expect("${ended}" " out 0 1$" "the game ended without the computer's empire out")
