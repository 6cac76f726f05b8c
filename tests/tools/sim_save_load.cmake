# A game saved and loaded at several turns goes on as the unbroken game: the
# game is played straight and, at the same time, for each turn of SAVES
# played to that turn, saved, loaded and played on to the end; every run
# ends with the straight run's digest (and its game-over line, when the game
# ended).
#   cmake -DSIM=astrarch-sim -DDATA=dir -DWORK=dir -DNAME=name -DTURNS=220
#         -DSAVES="60 150 200" -DARGS="--seed 1 --war ..." -P sim_save_load.cmake
foreach(var SIM DATA WORK NAME TURNS SAVES ARGS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})
separate_arguments(saves UNIX_COMMAND "${SAVES}")
# LOAD_ARGS: runner switches a loaded game keeps (the saved game holds the
# rules).

include(${CMAKE_CURRENT_LIST_DIR}/sim_runs.cmake)

# The unbroken game (twice with TWICE) and, for each turn of SAVES, the game
# played to that turn, saved, loaded and played on: all at once.
set(chains straight "${ARGS} --turns ${TURNS}" -)
if(TWICE)
  list(APPEND chains again "${ARGS} --turns ${TURNS}" -)
endif()
foreach(saved IN LISTS saves)
  set(file ${WORK}/${NAME}-${saved}.gam)
  math(EXPR rest "${TURNS} - ${saved}")
  list(APPEND chains saved_${saved} "${ARGS} --turns ${saved} --save ${file}"
       "--load ${file} --turns ${rest} ${LOAD_ARGS}")
endforeach()
sim_at_once(${NAME} ${chains})
set(straight "${${NAME}_straight}")
if(TWICE AND NOT "${straight}" STREQUAL "${${NAME}_again}")
  message(FATAL_ERROR "${NAME} played twice:\n${straight}\n${${NAME}_again}")
endif()
foreach(saved IN LISTS saves)
  set(reloaded "${${NAME}_saved_${saved}}")
  if(NOT "${straight}" STREQUAL "${reloaded}")
    message(FATAL_ERROR "${NAME} saved at turn ${saved} and loaded:\n${reloaded}\n"
                        "the unbroken game:\n${straight}")
  endif()
endforeach()
message(STATUS "${straight}")
