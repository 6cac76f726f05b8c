# The catalogue of pages: each shard opens, headless and with every text
# checked (3:1 contrast, inside its frame), the screens, boxes and popups
# that the other play-throughs do not reach, in each of their states, from
# a fixture saved game made by the headless runner and given by TOOL
# (catalogue_tool) what its pages need. Passes when the shard's script ran
# to its end (every screen it waits for came), every page it names was
# dumped and no text failed the check.
#   SHARD map: the main screen's boxes and windows, the game menu with its
#     pages and confirmations, the research panel with its area list and
#     an application's description, before and after a choice, and again
#     after the colony, colonies' and planets' screens and a turn's reports.
#   SHARD explore: a turn whose explorers reach a star with gold, one in a
#     nebula, a monster's, one with ancient artifacts, a plain one and one
#     with a marooned leader: each discovery popup with its special panel,
#     the leader's notice, the first contacts and the turn's summary; then
#     a monster's star seen before, shown on the map.
#   SHARD combat: a game at war, battles on the grid: a monster attacks the
#     human's warships (the defender's message, the battle, its report);
#     the attack prompt where an enemy fleet arrives, a planet where nobody
#     lives clicked, the battle with the weapons of the longest names.
#   SHARD messages: every turn message a player can be sent, each type and
#     colony notice kind in each of its forms, on the Info screen's turn
#     summary page by page.
#   SHARD levels: the turn's reports tell of two leaders who gained a
#     level: a colony leader at his star, a ship officer without a post.
#   SHARD races: the races screen with an ally under trade and research
#     treaties, an enemy at war taking tribute, a neighbour under a pact
#     paying it, an empire not met, spies on missions and agents at home;
#     the race reports of the first three.
#   SHARD ending: the human's empire gone at the first turn's end: the
#     defeat's clip, the final score, the hall of fame, the main menu, and
#     Continue there, back in the game as it stood before its last turn.
#   cmake -DGAME=astrarch -DSIM=astrarch-sim -DTOOL=catalogue_tool -DDATA=dir
#         -DWORK=dir -DSHARD=name -P catalogue.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/playthrough_steps.cmake)
playthrough_require("catalogue" GAME SIM TOOL DATA WORK SHARD)

playthrough_work_dir(${WORK} ${DATA})

# A new game of the runner's with the arguments that follow the tool's
# command FIXTURE, the human's emperor named, as the automatic save the game
# goes on from; then the tool's FIXTURE made in it ("-": none, "combat":
# left to the caller, who reads what it prints).
function(new_game fixture)
  playthrough_run(${SIM} ${ARGN} --events 0 --attackers 0 --human --data ${DATA}
                  --save ${WORK}/SAVE10.GAM)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM name Aurelio)
  if(NOT fixture STREQUAL "-" AND NOT fixture STREQUAL "combat")
    playthrough_run(${TOOL} ${WORK}/SAVE10.GAM ${fixture})
  endif()
endfunction()

set(start_args q /skipintro)
set(galaxy --seed 1 --turns 0 --tech 2)
if(SHARD STREQUAL "map")
  new_game(- ${galaxy} --size 0 --players 3)
elseif(SHARD STREQUAL "explore")
  new_game(explore ${galaxy} --size 1 --players 3)
elseif(SHARD STREQUAL "combat")
  # The galaxy of this seed holds a monster near the human.
  new_game(combat --seed 3 --turns 0 --size 1 --players 3 --tech 2 --war --tactical)
  execute_process(COMMAND ${TOOL} ${WORK}/SAVE10.GAM combat RESULT_VARIABLE result
                  OUTPUT_VARIABLE prepared ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the combat fixture could not be made (${result}):\n${prepared}${err}")
  endif()
  playthrough_expect_lines("${prepared}" "battle planet [0-9]+" planet_line)
  string(REGEX REPLACE "battle planet " "" BATTLE_PLANET "${planet_line}")
elseif(SHARD STREQUAL "messages")
  new_game(messages ${galaxy} --size 0 --players 2)
elseif(SHARD STREQUAL "levels")
  new_game(levelup ${galaxy} --size 0 --players 3)
elseif(SHARD STREQUAL "races")
  new_game(races ${galaxy} --size 1 --players 5)
elseif(SHARD STREQUAL "ending")
  new_game(lose --seed 1 --turns 0 --tech 0 --size 0 --players 3)
else()
  message(FATAL_ERROR "catalogue: no shard ${SHARD}")
endif()

# A script names the fixture's objects by @NAME@.
set(script ${WORK}/${SHARD}.script)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${SHARD}.script ${script} @ONLY)
playthrough_play("the catalogue's ${SHARD} pages" ${GAME} headless ${WORK} printed --script
                 ${script} --dump-dir ${WORK}/dumps ${start_args})
playthrough_check_dumps(${script} ${WORK}/dumps)
