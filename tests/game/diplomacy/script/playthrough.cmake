# The diplomacy play-throughs: a game made by the headless runner, given by
# TOOL (diplomacy_save_tool) what the play needs, played by SCRIPT without a
# window (MODE headless) or in SDL's dummy one (MODE window). Passes when the
# script ran to its end, every page it names was dumped and the records it
# printed after each answer show what the answer did.
#   PLAY diplomacy: the races screen's audience with the first empire's
#     ambassador: a trade treaty proposed, a tribute demanded, money given, a
#     technology exchanged and war declared.
#   cmake -DGAME=astrarch -DSIM=astrarch-sim -DTOOL=diplomacy_save_tool
#         -DDATA=dir -DWORK=dir -DSCRIPT=file -DPLAY=diplomacy
#         -DMODE=headless|window -P playthrough.cmake
foreach(var GAME SIM TOOL DATA WORK SCRIPT PLAY MODE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "diplomacy playthrough: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/dumps)
file(GLOB archives ${DATA}/*)
foreach(f IN LISTS archives)
  get_filename_component(name ${f} NAME)
  file(CREATE_LINK ${f} ${WORK}/${name} SYMBOLIC)
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}${err}")
  endif()
endfunction()

if(PLAY STREQUAL "diplomacy")
  run(${SIM} --seed 3 --turns 0 --size 0 --players 3 --tech 2 --human --events 0 --attackers 0
      --data ${DATA} --save ${WORK}/SAVE10.GAM)
  run(${TOOL} ${WORK}/SAVE10.GAM name 0 Aurelio)
else()
  message(FATAL_ERROR "diplomacy playthrough: no play ${PLAY}")
endif()

set(game_args --script ${SCRIPT} --dump-dir ${WORK}/dumps q /skipintro)
if(MODE STREQUAL "headless")
  list(PREPEND game_args --headless)
else()
  set(ENV{SDL_VIDEODRIVER} dummy)
  set(ENV{SDL_AUDIODRIVER} dummy)
endif()
execute_process(COMMAND ${GAME} ${game_args} WORKING_DIRECTORY ${WORK} TIMEOUT 240
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the script failed (${result}):\n${out}${err}")
endif()

file(STRINGS ${SCRIPT} dump_steps REGEX "^dump ")
foreach(step IN LISTS dump_steps)
  string(REGEX REPLACE "^dump ([^ #]+).*" "\\1" page "${step}")
  if(NOT EXISTS ${WORK}/dumps/${page}.png)
    message(FATAL_ERROR "the page ${page} was not dumped")
  endif()
endforeach()

# The records printed by the script's "treaties" steps, in order, each a
# list: treaty trade research tribute-paid tribute-received treasury
# other-treasury known other-known.
string(REGEX MATCHALL
       "treaties [0-9] [0-9] treaty -?[0-9]+ trade -?[0-9]+ research -?[0-9]+ tribute -?[0-9]+ -?[0-9]+ treasury -?[0-9]+ -?[0-9]+ known [0-9]+ [0-9]+"
       records "${out}")
set(n 0)
foreach(line IN LISTS records)
  string(REGEX REPLACE
         "treaties [0-9] [0-9] treaty (-?[0-9]+) trade (-?[0-9]+) research (-?[0-9]+) tribute (-?[0-9]+) (-?[0-9]+) treasury (-?[0-9]+) (-?[0-9]+) known ([0-9]+) ([0-9]+)"
         "\\1;\\2;\\3;\\4;\\5;\\6;\\7;\\8;\\9" fields "${line}")
  set(record_${n} ${fields})
  math(EXPR n "${n} + 1")
endforeach()
# The field named of record I.
function(field i name out)
  set(names treaty trade research pays receives treasury other_treasury known other_known)
  list(FIND names ${name} at)
  list(GET record_${i} ${at} value)
  set(${out} ${value} PARENT_SCOPE)
endfunction()
function(expect i name op value why)
  field(${i} ${name} got)
  if(NOT got ${op} value)
    message(FATAL_ERROR "${why}: ${name} is ${got} in record ${i}:\n${out}")
  endif()
endfunction()

if(PLAY STREQUAL "diplomacy")
  if(NOT n EQUAL 7)
    message(FATAL_ERROR "7 records expected, ${n} printed:\n${out}")
  endif()
  expect(0 treaty EQUAL 0 "the empires begin without a treaty")
  expect(0 trade EQUAL 0 "the empires begin without a trade treaty")
  expect(1 trade EQUAL 1 "the trade treaty was not signed")
  expect(2 receives EQUAL 1 "the demanded tribute is not paid")
  field(2 treasury before)
  field(2 other_treasury other_before)
  field(3 treasury after)
  field(3 other_treasury other_after)
  math(EXPR given "${before} - ${after}")
  math(EXPR received "${other_after} - ${other_before}")
  if(given LESS_EQUAL 0 OR NOT given EQUAL received)
    message(FATAL_ERROR "the gift of money: ${given} BC given, ${received} BC received:\n${out}")
  endif()
  field(3 known known_before)
  field(3 other_known other_known_before)
  math(EXPR known_after "${known_before} + 1")
  math(EXPR other_known_after "${other_known_before} + 1")
  expect(4 known EQUAL ${known_after} "the human got no technology in the exchange")
  expect(4 other_known EQUAL ${other_known_after} "the ambassador got no technology in the exchange")
  expect(5 treaty GREATER_EQUAL 4 "the war was not declared")
  expect(5 trade EQUAL 0 "the war left the trade treaty")
  expect(5 receives EQUAL 0 "the war left the tribute")
  expect(6 treaty GREATER_EQUAL 4 "the war did not last after the talk")
endif()
