# A save written over an older one and cut short (here by a file-size limit,
# as a full disk would) fails with a message and leaves the older save whole
# and loadable, with no temporary file beside it. A name that is a folder or
# a pipe, or an empty name, is refused before the game is played, and what
# stands under the name stays.
#   cmake -DSIM=astrarch-sim -DDATA=dir -DWORK=dir -P sim_save_cut.cmake
foreach(var SIM DATA WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(save ${WORK}/old.gam)
set(game --data ${DATA} --seed 3 --size 0 --players 3)
execute_process(COMMAND ${SIM} ${game} --turns 2 --save ${save} --digest
                RESULT_VARIABLE rc OUTPUT_VARIABLE first ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first save failed (${rc}):\n${first}${err}")
endif()
file(SHA256 ${save} before)
# The limit (in blocks of 512 or 1024 bytes) is far below a save's 208,000
# bytes; the signal the limit raises is ignored, so the write fails instead.
execute_process(COMMAND sh -c "trap '' XFSZ; ulimit -f 60; exec \"$0\" \"$@\"" ${SIM} ${game}
                        --turns 4 --save ${save}
                RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "astrarch-sim: cannot save: .*old.gam: ")
  message(FATAL_ERROR "the cut save did not fail as a failed save (${rc}):\n${err}")
endif()
file(SHA256 ${save} after)
if(NOT before STREQUAL after)
  file(SIZE ${save} size)
  message(FATAL_ERROR "the cut save changed the older save (now ${size} bytes)")
endif()
file(GLOB left ${WORK}/*)
if(NOT left STREQUAL "${save}")
  message(FATAL_ERROR "files beside the save: ${left}")
endif()
execute_process(COMMAND ${SIM} --data ${DATA} --load ${save} --turns 0 --digest
                RESULT_VARIABLE rc OUTPUT_VARIABLE loaded ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT loaded STREQUAL first)
  message(FATAL_ERROR "the older save does not load as saved (${rc}):\n${loaded}${err}\n${first}")
endif()

file(MAKE_DIRECTORY ${WORK}/folder.gam)
execute_process(COMMAND mkfifo ${WORK}/pipe.gam RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "no pipe could be made")
endif()
foreach(case "folder.gam|a folder stands under that name" "pipe.gam|not a regular file")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 pattern)
  execute_process(COMMAND ${SIM} ${game} --turns 1 --save ${WORK}/${name}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "astrarch-sim: cannot save: .*${name}: ${pattern}" OR text)
    message(FATAL_ERROR "a save over ${name} was not refused at once (${rc}):\n${text}${err}")
  endif()
endforeach()
if(NOT IS_DIRECTORY ${WORK}/folder.gam)
  message(FATAL_ERROR "the folder under the save's name is gone")
endif()
execute_process(COMMAND test -p ${WORK}/pipe.gam RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the pipe under the save's name was replaced")
endif()
execute_process(COMMAND ${SIM} ${game} --turns 1 --save ""
                RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--save needs a file name")
  message(FATAL_ERROR "an empty --save was not refused (${rc}):\n${text}${err}")
endif()
