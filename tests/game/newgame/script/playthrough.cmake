# The play-through: the program driven by a script, with no window (MODE
# headless) or in a window (MODE window, SDL's dummy video driver). START save
# (playthrough.script) begins from a new game made by the headless runner
# (empire 0 a human, an advanced start so that it has a fleet) as the
# automatic save; START menu (playthrough_menu.script) begins at the main menu
# and makes the game through the new-game screens; START colony
# (playthrough_colony.script) begins like START save and first prints the
# digests before and after a visit of the colony screen; START empire
# (playthrough_empire.script) begins from the automatic save of a new game at
# the middle technology level (a colony ship at home), prints the digest once
# the ship is sent from the planet summary and leaves slot 1 with the colony
# it founded. Passes when the
# script ran to its end, the home fleet moved (START save), the visit changed
# the game (START colony), slot 1 holds a saved game, every page the script
# names was dumped, and the digest of the game is the same before the save,
# after it and after loading slot 1; the seeded menu play-through, headless,
# is played twice and prints the same digests.
#   cmake -DGAME=astrarch -DSIM=astrarch-sim -DDATA=dir -DWORK=dir -DSCRIPT=file
#         -DMODE=headless|window [-DSTART=save|menu|colony] -P playthrough.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../support/playthrough_steps.cmake)
playthrough_require("playthrough" GAME SIM DATA WORK SCRIPT MODE)

if(NOT DEFINED START)
  set(START save)
endif()
if(NOT DEFINED MENU_SEED)
  set(MENU_SEED 3)
endif()

# "q" continues the automatic save; it comes first of the game's arguments.
# A new game made at the menu is seeded from the clock unless the command
# line gives the seed: the same game every run, so that what its turns bring
# (offers, discoveries) is what the script answers.
set(start_args /skipintro /seed=${MENU_SEED})
if(START STREQUAL "save" OR START STREQUAL "colony" OR START STREQUAL "empire")
  set(start_args q /skipintro)
elseif(START STREQUAL "info")
  set(start_args /skipintro)
endif()

# Plays the script in a fresh directory DIR; its output into out.
function(play dir)
  playthrough_work_dir(${dir} ${DATA})
  # Each script was written for its game: the colony visit needs a head of the
  # home queue that can be bought and a colony at another star.
  set(sim_seed 2)
  set(sim_tech 2)
  if(START STREQUAL "colony" OR START STREQUAL "info" OR START STREQUAL "empire")
    set(sim_seed 1)
  endif()
  # The empire play-through's home star holds a colony ship and free planets.
  if(START STREQUAL "empire")
    set(sim_tech 1)
  endif()
  if(DEFINED SIM_SEED)
    set(sim_seed ${SIM_SEED})
  endif()
  if(START STREQUAL "save" OR START STREQUAL "colony" OR START STREQUAL "info" OR
     START STREQUAL "empire")
    playthrough_new_game(${SIM} ${DATA} ${dir}/SAVE10.GAM --seed ${sim_seed} --turns 0 --size 0
                         --players 3 --tech ${sim_tech} --human --events 0 --attackers 0)
  endif()
  playthrough_play("the script" ${GAME} ${MODE} ${dir} printed --script ${SCRIPT} --dump-dir
                   ${dir}/dumps ${start_args})
  set(out "${printed}" PARENT_SCOPE)
endfunction()

play(${WORK})

# The printed lines that match the pattern, as many as expected, into the
# variables named.
macro(expect_lines pattern)
  playthrough_expect_lines("${out}" "${pattern}" ${ARGN})
endmacro()

if(START STREQUAL "info")
  include(${CMAKE_CURRENT_LIST_DIR}/playthrough_info.cmake)
  return()
endif()

# The digest hashes the game: the same before the save, after it and after
# loading it; a visit of the colony screen changes it.
if(START STREQUAL "colony")
  expect_lines("digest [0-9a-f]+" untouched visited before saved played_on loaded)
  if(untouched STREQUAL visited)
    message(FATAL_ERROR "the colony screen's visit changed nothing: ${visited}")
  endif()
elseif(START STREQUAL "empire")
  expect_lines("digest [0-9a-f]+" sent before saved played_on loaded)
  if(sent STREQUAL before)
    message(FATAL_ERROR "the turn and the summaries' visit changed nothing: ${before}")
  endif()
else()
  expect_lines("digest [0-9a-f]+" before saved played_on loaded)
endif()
if(saved STREQUAL played_on)
  message(FATAL_ERROR "the turn after the save changed nothing: ${saved}")
endif()
playthrough_check_saved("${before}" "${saved}" "${loaded}" ${WORK}/SAVE1.GAM)
# A seeded script plays the same game on every run: a second run in another
# directory prints the same digests.
if(START STREQUAL "menu" AND MODE STREQUAL "headless")
  set(first_run "${before} ${saved} ${played_on} ${loaded}")
  play(${WORK}-again)
  expect_lines("digest [0-9a-f]+" before saved played_on loaded)
  if(NOT first_run STREQUAL "${before} ${saved} ${played_on} ${loaded}")
    message(FATAL_ERROR "two runs of the seeded script differ:\n${first_run}\n"
                        "${before} ${saved} ${played_on} ${loaded}")
  endif()
endif()
if(START STREQUAL "save")
  expect_lines("where fleet 0 [0-9]+ [0-9]+" at_home arrived)
  if(at_home STREQUAL arrived)
    message(FATAL_ERROR "the fleet did not move: ${at_home}")
  endif()
endif()

# The colony the ship sent from the planet summary founded is in slot 1:
# the human empire holds two colonies.
if(START STREQUAL "empire")
  execute_process(COMMAND ${SIM} --load ${WORK}/SAVE1.GAM --turns 0 --data ${DATA}
                  RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE err)
  if(NOT result EQUAL 0 OR NOT shown MATCHES "\\| 0: col 2 ")
    message(FATAL_ERROR "slot 1 does not hold the new colony (${result}):\n${shown}${err}")
  endif()
endif()
playthrough_check_dumps(${SCRIPT} ${WORK}/dumps)
