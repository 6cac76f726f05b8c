# The game's layers, checked over the sources as they stand:
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCOMPILER=... -DINCLUDES=...
#         [-DPLANT=file -DPLANT_TARGET=game_x -DPLANT_FOLDER=game/x]
#         -P layer_check.cmake
#
# INCLUDES is the file the build writes with each layer target's include
# directories, taken from the targets themselves (ASTRARCH_LAYER_TARGETS and
# ASTRARCH_LAYER_INCLUDES_<target>). The check fails, naming every fault, when
#  - a source includes a path holding "..", or an absolute path: it may
#    climb out of the folders its layer sees, or not stand in them at all;
#  - a source includes a header named by a macro, which the check cannot
#    read;
#  - a file of the model includes the main screen's services
#    (game/services/mainscreen/), the shell's or the UI kit (game/ui/);
#  - a layer target finds a header of a layer it may not use: each game
#    subsystem another subsystem's folder, the UI kit any service or
#    subsystem, the model the UI kit, the screens' services or any
#    subsystem, the engine the game, the platform the engine.
# PLANT checks one file alone, as if it stood in PLANT_FOLDER and were
# compiled by PLANT_TARGET (the tests plant each kind of violation; the run
# without PLANT checks the tree): the same scan and the same compile with
# the target's include directories. Its "@SOURCE_DIR@" stands for the
# tree's path.
cmake_minimum_required(VERSION 3.20)
foreach(var SOURCE_DIR WORK_DIR COMPILER INCLUDES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "layer check: ${var} is not given")
  endif()
endforeach()
include(${INCLUDES})

set(faults)
macro(fault text)
  list(APPEND faults "${text}")
endmacro()

# The "#include" lines of a file that hold "..", name an absolute path or
# no path at all, and those of a model file that name a screen's or the UI
# kit's header.
set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*)[\">]")
function(scan_file path folder out)
  set(found)
  file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "${include_line}")
      string(STRIP "${line}" line)
      list(APPEND found "${path}: \"${line}\" names no header in quotes or brackets")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    if(header MATCHES "\\.\\.")
      list(APPEND found "${path}: \"${header}\" holds \"..\"")
    endif()
    if(IS_ABSOLUTE "${header}")
      list(APPEND found "${path}: \"${header}\" is an absolute path")
    endif()
    if(folder MATCHES "^game/model(/|$)"
       AND header MATCHES "^game/(ui/|services/mainscreen/|services/shell/)")
      list(APPEND found "${path}: the model includes the screens' \"${header}\"")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(scanned)
set(tops platform engine game tools tests fuzz bench cmake)
if(DEFINED PLANT)
  set(tops)
endif()
foreach(top IN LISTS tops)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${top}/*.cpp ${SOURCE_DIR}/${top}/*.h)
  list(APPEND scanned ${found})
endforeach()
foreach(file IN LISTS scanned)
  get_filename_component(folder ${file} DIRECTORY)
  scan_file(${SOURCE_DIR}/${file} ${folder} found)
  foreach(f IN LISTS found)
    fault("${f}")
  endforeach()
endforeach()
list(LENGTH scanned scanned_count)
if(scanned_count EQUAL 0 AND NOT DEFINED PLANT)
  message(FATAL_ERROR "layer check: no sources under ${SOURCE_DIR}")
endif()

# Preprocesses a file with a target's own include directories; the
# compiler's complaint, empty when every header was found.
file(MAKE_DIRECTORY ${WORK_DIR})
function(preprocess target file out)
  set(flags)
  foreach(dir IN LISTS ASTRARCH_LAYER_INCLUDES_${target})
    list(APPEND flags -I${dir})
  endforeach()
  execute_process(COMMAND ${COMPILER} -x c++ -std=c++20 -E ${flags} ${file} -o /dev/null
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  if(result EQUAL 0)
    set(${out} "" PARENT_SCOPE)
  else()
    string(STRIP "${error}" error)
    if(error STREQUAL "")
      set(error "exit ${result}")
    endif()
    set(${out} "${error}" PARENT_SCOPE)
  endif()
endfunction()

# A header of the folder (the first by name), as its users name it.
function(first_header folder out)
  file(GLOB_RECURSE headers LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h)
  list(SORT headers)
  list(GET headers 0 header)
  set(${out} ${header} PARENT_SCOPE)
endfunction()

# Which folders each layer sees: a header of each folder it uses is found
# with the target's include directories, one of each folder it may not use
# is not.
set(subsystems)
foreach(target IN LISTS ASTRARCH_LAYER_TARGETS)
  if(target MATCHES "^game_(.+)$" AND NOT target MATCHES "^game_(model|ui)$")
    list(APPEND subsystems ${CMAKE_MATCH_1})
  endif()
endforeach()
set(all_subsystem_folders)
foreach(sub IN LISTS subsystems)
  list(APPEND all_subsystem_folders game/${sub})
endforeach()
set(probes 0)
set(probed ${ASTRARCH_LAYER_TARGETS})
if(DEFINED PLANT)
  set(probed)
endif()
foreach(target IN LISTS probed)
  if(NOT DEFINED ASTRARCH_LAYER_INCLUDES_${target})
    message(FATAL_ERROR "layer check: no include directories for ${target}")
  endif()
  # The folders the target must find (its own first), and those it must not.
  if(target MATCHES "^platform")
    set(allowed platform)
    set(forbidden engine game/model)
  elseif(target MATCHES "^engine_")
    set(allowed engine platform)
    set(forbidden game/model game/ui)
  elseif(target STREQUAL "game_model")
    set(allowed game/model game/services engine platform)
    set(forbidden game/ui game/services/mainscreen game/services/shell ${all_subsystem_folders})
  elseif(target STREQUAL "game_ui")
    set(allowed game/ui game/model engine platform)
    set(forbidden game/services game/services/mainscreen ${all_subsystem_folders})
  elseif(target MATCHES "^game_(.+)$")
    set(allowed game/${CMAKE_MATCH_1} game/services game/services/mainscreen game/ui game/model
                engine platform)
    set(forbidden ${all_subsystem_folders})
    list(REMOVE_ITEM forbidden game/${CMAKE_MATCH_1})
  else()
    message(FATAL_ERROR "layer check: unknown layer target ${target}")
  endif()
  foreach(folder IN LISTS allowed forbidden)
    first_header(${folder} header)
    string(MAKE_C_IDENTIFIER "${target}_${folder}" probe_name)
    set(probe ${WORK_DIR}/${probe_name}.cpp)
    file(WRITE ${probe} "#include \"${header}\"\n")
    preprocess(${target} ${probe} error)
    math(EXPR probes "${probes} + 1")
    if(folder IN_LIST allowed)
      if(NOT error STREQUAL "")
        fault("${target} does not find \"${header}\" of ${folder}: ${error}")
      endif()
    elseif(error STREQUAL "")
      fault("${target} finds \"${header}\" of ${folder}, which its layer may not use")
    elseif(NOT error MATCHES "No such file|not found")
      fault("${target}: the probe of ${folder} fails otherwise: ${error}")
    endif()
  endforeach()
endforeach()

# The planted file: scanned, and preprocessed as its target compiles it.
if(DEFINED PLANT)
  get_filename_component(plant_name ${PLANT} NAME)
  set(planted ${WORK_DIR}/${plant_name})
  configure_file(${PLANT} ${planted} @ONLY)
  scan_file(${planted} ${PLANT_FOLDER} found)
  foreach(f IN LISTS found)
    fault("${f}")
  endforeach()
  preprocess(${PLANT_TARGET} ${planted} error)
  if(NOT error STREQUAL "")
    fault("${plant_name} does not compile in ${PLANT_TARGET}: ${error}")
  endif()
endif()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layer violations:\n  ${text}")
endif()
message(STATUS "Layers hold: ${scanned_count} sources scanned, ${probes} include probes")
