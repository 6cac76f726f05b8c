# The story clips played by the program under a script, without a window
# (MODE headless) or in SDL's dummy one (MODE window), with their sound: the
# introductory clip of the opening comes in, its pages are dumped, and they
# show a clip that moves. Passes when the script ran to its end, no clip was
# refused and the two pages differ.
#   cmake -DGAME=astrarch -DDATA=dir -DWORK=dir -DSCRIPT=file -DMODE=headless|window
#         -P story_clips.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../support/playthrough_steps.cmake)
playthrough_require("story clips" GAME DATA WORK SCRIPT MODE)

playthrough_work_dir(${WORK} ${DATA})
playthrough_play("the script" ${GAME} ${MODE} ${WORK} out --script ${SCRIPT} --dump-dir
                 ${WORK}/dumps)
set(err "${out_err}")
if(err MATCHES "astrarch: clip")
  message(FATAL_ERROR "a clip was refused or damaged:\n${err}")
endif()
playthrough_check_dumps(${SCRIPT} ${WORK}/dumps)
foreach(page intro-clip intro-clip-later)
  file(SHA256 ${WORK}/dumps/${page}.png hash_${page})
endforeach()
if(hash_intro-clip STREQUAL hash_intro-clip-later)
  message(FATAL_ERROR "the clip did not move: two pages a second apart are the same")
endif()
