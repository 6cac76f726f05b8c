# A game saved and loaded at several turns goes on as the unbroken game: the
# game is played straight, then for each turn of SAVES played to that turn,
# saved, loaded and played on to the end; every run ends with the straight
# run's digest (and its game-over line, when the game ended).
#   cmake -DSIM=astrarch-sim -DDATA=dir -DWORK=dir -DNAME=name -DTURNS=220
#         -DSAVES="60 150 200" -DARGS="--seed 1 --war ..." -P sim_save_load.cmake
foreach(var SIM DATA WORK NAME TURNS SAVES ARGS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})
separate_arguments(args UNIX_COMMAND "${ARGS}")
separate_arguments(saves UNIX_COMMAND "${SAVES}")
# Runner switches a loaded game keeps (the saved game holds the rules).
separate_arguments(load_args UNIX_COMMAND "${LOAD_ARGS}")

function(sim out)
  execute_process(COMMAND ${SIM} --data ${DATA} --digest ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "astrarch-sim ${ARGN} failed (${rc}):\n${text}${err}")
  endif()
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

sim(straight ${args} --turns ${TURNS})
if(TWICE)
  sim(again ${args} --turns ${TURNS})
  if(NOT "${straight}" STREQUAL "${again}")
    message(FATAL_ERROR "${NAME} played twice:\n${straight}\n${again}")
  endif()
endif()
foreach(saved IN LISTS saves)
  set(file ${WORK}/${NAME}-${saved}.gam)
  sim(first_part ${args} --turns ${saved} --save ${file})
  math(EXPR rest "${TURNS} - ${saved}")
  sim(reloaded --load ${file} --turns ${rest} ${load_args})
  if(NOT "${straight}" STREQUAL "${reloaded}")
    message(FATAL_ERROR "${NAME} saved at turn ${saved} and loaded:\n${reloaded}\n"
                        "the unbroken game:\n${straight}")
  endif()
endforeach()
message(STATUS "${straight}")
