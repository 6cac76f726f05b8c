# Odd files given to the runner are handled as a careful user would want:
# a save onto a link is written through to the file the link leads to (the
# link stays), a load of a folder says it is one, a data folder without the
# game's data is named in the message, an archive that cannot be used is
# told on the standard error, and the game folder a killed run left behind
# is cleared by the next run.
#   cmake -DSIM=astrarch-sim -DDATA=dir -DWORK=dir -P sim_odd_files.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/playthrough_steps.cmake)
playthrough_require("odd files" SIM DATA WORK)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tmp)
set(run ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp ${SIM})
set(game --data ${DATA} --seed 3 --size 0 --players 3)

# A save onto a link: the file it leads to takes the save.
file(WRITE ${WORK}/target.gam "old")
file(CREATE_LINK target.gam ${WORK}/link.gam SYMBOLIC)
execute_process(COMMAND ${run} ${game} --turns 1 --save ${WORK}/link.gam
                RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the save onto a link failed (${rc}):\n${text}${err}")
endif()
if(NOT IS_SYMLINK ${WORK}/link.gam)
  message(FATAL_ERROR "the save replaced the link")
endif()
file(SIZE ${WORK}/target.gam size)
if(size LESS 1000)
  message(FATAL_ERROR "the file the link leads to did not take the save (${size} bytes)")
endif()
execute_process(COMMAND ${run} --data ${DATA} --load ${WORK}/link.gam --turns 0
                RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the save through the link does not load (${rc}):\n${text}${err}")
endif()

# A load of a folder.
file(MAKE_DIRECTORY ${WORK}/folder.gam)
execute_process(COMMAND ${run} --data ${DATA} --load ${WORK}/folder.gam --turns 0
                RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "folder.gam: a folder stands under that name")
  message(FATAL_ERROR "the load of a folder did not say so (${rc}):\n${text}${err}")
endif()

# A data folder without the game's data.
file(MAKE_DIRECTORY ${WORK}/nodata)
execute_process(COMMAND ${run} --data ${WORK}/nodata --turns 0
                RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "data was not found: .* in ${WORK}/nodata")
  message(FATAL_ERROR "the missing data did not name --data (${rc}):\n${text}${err}")
endif()

# A data folder whose font archive is no archive.
file(MAKE_DIRECTORY ${WORK}/baddata)
file(GLOB files ${DATA}/*)
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  string(TOLOWER ${name} lower)
  if(lower STREQUAL "fonts.lbx")
    file(WRITE ${WORK}/baddata/${name} "not an archive, only a few words of text")
  else()
    file(CREATE_LINK ${f} ${WORK}/baddata/${name} SYMBOLIC)
  endif()
endforeach()
execute_process(COMMAND ${run} --data ${WORK}/baddata --turns 0
                RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "[Ff][Oo][Nn][Tt][Ss]\\.[Ll][Bb][Xx]" OR text MATCHES "LBX")
  message(FATAL_ERROR "the bad archive was not told on the standard error (${rc}):\n"
                      "out: ${text}\nerr: ${err}")
endif()

# A killed run's game folder (old, held by nobody) is cleared; a young one,
# which a run that just started may be about to hold, and other names stay.
file(MAKE_DIRECTORY ${WORK}/tmp/astrarch-sim-K1ll3d)
file(CREATE_LINK ${DATA} ${WORK}/tmp/astrarch-sim-K1ll3d/data SYMBOLIC)
execute_process(COMMAND touch -h -d @1000000000 ${WORK}/tmp/astrarch-sim-K1ll3d/data
                                                ${WORK}/tmp/astrarch-sim-K1ll3d)
file(MAKE_DIRECTORY ${WORK}/tmp/astrarch-sim-Young1)
file(MAKE_DIRECTORY ${WORK}/tmp/astrarch-sim-notmine)
execute_process(COMMAND touch -d @1000000000 ${WORK}/tmp/astrarch-sim-notmine)
execute_process(COMMAND ${run} ${game} --turns 0
                RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${text}${err}")
endif()
if(EXISTS ${WORK}/tmp/astrarch-sim-K1ll3d)
  message(FATAL_ERROR "the killed run's folder is still there")
endif()
if(NOT IS_DIRECTORY ${WORK}/tmp/astrarch-sim-Young1 OR
   NOT IS_DIRECTORY ${WORK}/tmp/astrarch-sim-notmine OR NOT IS_DIRECTORY ${DATA})
  message(FATAL_ERROR "a folder that is no killed run's was cleared")
endif()
file(GLOB left ${WORK}/tmp/*)
list(LENGTH left count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "the run left its own folder behind: ${left}")
endif()
