# A scripted run of the program, headless: from a new game made by the
# headless runner (START save: empire 0 a human, an advanced start, battles
# on the grid, loaded as the automatic save) or from the main menu (START
# menu). Passes when the script ran to its end (every screen it waits for
# came in time), every page it names was dumped, and every page dumped as
# NAME-before differs from the one dumped as NAME-after (the script's input
# between them was taken). A script that prints digests passes only when
# they are all the same: it looks and leaves the game as it was.
#   cmake -DGAME=astrarch -DSIM=astrarch-sim -DDATA=dir -DWORK=dir -DSCRIPT=file
#         -DSTART=save|menu -P scripted_run.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../support/playthrough_steps.cmake)
playthrough_require("scripted run" GAME SIM DATA WORK SCRIPT START)

playthrough_work_dir(${WORK} ${DATA})
if(START STREQUAL "save")
  playthrough_new_game(${SIM} ${DATA} ${WORK}/SAVE10.GAM --seed 1 --turns 0 --size 0 --players 3
                       --tech 2 --human --tactical --events 0 --attackers 0)
  set(start_args q /skipintro)
else()
  set(start_args /skipintro /seed=3)
endif()
playthrough_play("the script" ${GAME} headless ${WORK} printed --script ${SCRIPT} --dump-dir
                 ${WORK}/dumps ${start_args})
playthrough_check_dumps(${SCRIPT} ${WORK}/dumps)
string(REGEX MATCHALL "digest [0-9a-f]+" digests "${printed}")
list(REMOVE_DUPLICATES digests)
list(LENGTH digests kinds)
if(kinds GREATER 1)
  message(FATAL_ERROR "the game changed under the script's input: ${digests}")
endif()
file(GLOB befores ${WORK}/dumps/*-before.png)
foreach(before IN LISTS befores)
  string(REGEX REPLACE "-before\\.png$" "-after.png" after "${before}")
  if(NOT EXISTS ${after})
    message(FATAL_ERROR "${before} has no page after it")
  endif()
  file(SHA256 ${before} before_hash)
  file(SHA256 ${after} after_hash)
  if(before_hash STREQUAL after_hash)
    message(FATAL_ERROR "${after} shows the page unchanged: the input before it was not taken")
  endif()
endforeach()
