# The diplomacy play-throughs: a game made by the headless runner, given by
# TOOL (diplomacy_save_tool) what the play needs, played by SCRIPT without a
# window (MODE headless) or in SDL's dummy one (MODE window). Passes when the
# script ran to its end, every page it names was dumped and the records it
# printed after each answer show what the answer did.
#   PLAY diplomacy: the races screen's audience with the first empire's
#     ambassador: a trade treaty proposed, a tribute demanded, money and a
#     star system given (the human's colony that the tool placed near that
#     empire, picked on the star-system picker), a technology exchanged and
#     war declared.
#   PLAY talks: a game of five empires after its first turn in which each
#     computer empire has a message for the human: a pact proposal accepted,
#     a demand refused (the treaties end), an exchange taken, a war declared.
#   PLAY news: a game of four empires with random events and the attackers
#     at a turn that reports two events, the attackers having struck on the
#     turn before: the raid's clip and the news studio; a second run
#     (news_room.script) with an attackers' ship on its way to the human
#     shows the attackers' room before the studio (the attackers' record
#     printed in the room and after it); a third (news_quiet.script) with the
#     event reports off and without the raid tells the news in the main
#     screen's small box.
#   PLAY council: a game of computers saved by the runner before a council
#     that elects empire 4, made the human's: the human votes, is elected and
#     accepts (the ceremony, the victory clip and the end of the game); a
#     second run (council_defied.script beside SCRIPT) defies the ruling: the
#     others surrender to the losing nominee, who stays at war with the human.
#   cmake -DGAME=astrarch -DSIM=astrarch-sim -DTOOL=diplomacy_save_tool
#         -DDATA=dir -DWORK=dir -DSCRIPT=file -DPLAY=diplomacy
#         -DMODE=headless|window -P playthrough.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../support/playthrough_steps.cmake)
playthrough_require("diplomacy playthrough" GAME SIM TOOL DATA WORK SCRIPT PLAY MODE)

playthrough_work_dir(${WORK} ${DATA})

if(PLAY STREQUAL "diplomacy")
  playthrough_run(${SIM} --seed 3 --turns 0 --size 0 --players 3 --tech 2 --human --events 0
                  --attackers 0 --data ${DATA} --save ${WORK}/SAVE10.GAM)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM name 0 Aurelio)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM colony 0 1)
  set(scripts ${SCRIPT})
elseif(PLAY STREQUAL "talks")
  playthrough_run(${SIM} --seed 3 --turns 1 --size 0 --players 5 --tech 2 --human --events 0
                  --attackers 0 --data ${DATA} --save ${WORK}/SAVE10.GAM)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM name 0 Aurelio)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM message 1 97)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM message 2 28 money 50 trade 1)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM message 3 101 exchange 100000)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM message 4 57)
  set(scripts ${SCRIPT})
elseif(PLAY STREQUAL "news")
  playthrough_run(${SIM} --seed 5 --turns 155 --size 1 --players 4 --tech 1 --human --events 1
                  --attackers 1 --data ${DATA} --save ${WORK}/SAVE10.GAM)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM name 0 Aurelio)
  file(COPY_FILE ${WORK}/SAVE10.GAM ${WORK}/fixture-news_quiet.GAM)
  file(COPY_FILE ${WORK}/SAVE10.GAM ${WORK}/fixture-news_room.GAM)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM raid)
  playthrough_run(${TOOL} ${WORK}/fixture-news_room.GAM raid room)
  get_filename_component(dir ${SCRIPT} DIRECTORY)
  # The quiet run comes last: it switches the event reports off.
  set(scripts ${SCRIPT} ${dir}/news_room.script ${dir}/news_quiet.script)
elseif(PLAY STREQUAL "council")
  playthrough_run(${SIM} --seed 31 --turns 250 --size 0 --players 6 --data ${DATA}
                  --save ${WORK}/SAVE10.GAM)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM human 4)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM name 4 Aurelio)
  playthrough_run(${TOOL} ${WORK}/SAVE10.GAM council 250)
  get_filename_component(dir ${SCRIPT} DIRECTORY)
  set(scripts ${SCRIPT} ${dir}/council_defied.script)
else()
  message(FATAL_ERROR "diplomacy playthrough: no play ${PLAY}")
endif()

# Each script plays the fixture as it was made (a turn may save over it), or
# its own (fixture-NAME.GAM), and dumps its pages into a folder of its own;
# the printed lines of all runs are checked together. The quiet news run
# switches the event reports off in the settings that the first run wrote.
file(RENAME ${WORK}/SAVE10.GAM ${WORK}/fixture.GAM)
set(out "")
foreach(script IN LISTS scripts)
  get_filename_component(name ${script} NAME_WE)
  file(MAKE_DIRECTORY ${WORK}/dumps/${name})
  if(EXISTS ${WORK}/fixture-${name}.GAM)
    file(COPY_FILE ${WORK}/fixture-${name}.GAM ${WORK}/SAVE10.GAM)
  else()
    file(COPY_FILE ${WORK}/fixture.GAM ${WORK}/SAVE10.GAM)
  endif()
  if(name STREQUAL "news_quiet")
    playthrough_run(${TOOL} ${WORK}/QOV.SET event-reports 0)
  endif()
  playthrough_play("the script ${name}" ${GAME} ${MODE} ${WORK} run_out --script ${script}
                   --dump-dir ${WORK}/dumps/${name} q /skipintro)
  string(APPEND out "${run_out}")
  playthrough_check_dumps(${script} ${WORK}/dumps/${name})
endforeach()

# The records printed by the script's "treaties" steps, in order, each a
# list: other empire, treaty, trade, research, tribute paid, tribute
# received, treasury, other treasury, known, other known, out, other out.
string(REGEX MATCHALL "treaties [0-9] [0-9] [^\n]*" records "${out}")
set(n 0)
foreach(line IN LISTS records)
  string(REGEX REPLACE "^treaties [0-9] " "" line "${line}")
  string(REGEX REPLACE " [a-z]+ " ";" line "${line}")
  string(REPLACE " " ";" fields "${line}")
  list(LENGTH fields length)
  if(NOT length EQUAL 12)
    message(FATAL_ERROR "a record of 12 fields expected: ${line}")
  endif()
  set(record_${n} ${fields})
  math(EXPR n "${n} + 1")
endforeach()
# The field named of record I.
function(field i name out)
  set(names other treaty trade research pays receives treasury other_treasury known other_known
            out other_out)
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

# The music of the screens: the ambassador's piece (101..116) and the
# background once the talk is over; none while the raid's clip plays, the
# news studio's piece (118); the council chamber's (119).
if(PLAY STREQUAL "diplomacy")
  playthrough_expect_music("${out}" "(10[1-9]|11[0-6]) events.* start (10[1-9]|11[0-6])"
                           "[1-3] events.* stop (10[1-9]|11[0-6]) start [1-3]")
elseif(PLAY STREQUAL "news")
  playthrough_expect_music("${out}" "none events.* stop [0-9]+" "118 events.* start 118")
elseif(PLAY STREQUAL "council")
  playthrough_expect_music("${out}" "119 events.* start 119")
else()
  playthrough_expect_music("${out}")
endif()

if(PLAY STREQUAL "diplomacy")
  if(NOT n EQUAL 8)
    message(FATAL_ERROR "8 records expected, ${n} printed:\n${out}")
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
  # The star system given on the picker: of the human's stars the one near
  # the first empire is marked to pass to it (at the next turn).
  string(REGEX MATCHALL "systems 0 1 held [0-9]+ given [0-9]+" systems "${out}")
  string(REGEX REPLACE "systems 0 1 held ([0-9]+) given ([0-9]+)" "\\1;\\2" systems
         "${systems}")
  list(LENGTH systems count)
  if(count EQUAL 4)
    list(GET systems 0 held_before)
    list(GET systems 1 given_before)
    list(GET systems 2 held_after)
    list(GET systems 3 given_after)
  endif()
  if(NOT count EQUAL 4 OR NOT given_before EQUAL 0 OR NOT given_after EQUAL 1 OR
     NOT held_after EQUAL held_before OR held_before LESS 2)
    message(FATAL_ERROR "the star system was not given: ${systems}:\n${out}")
  endif()
  field(4 known known_before)
  field(4 other_known other_known_before)
  math(EXPR known_after "${known_before} + 1")
  math(EXPR other_known_after "${other_known_before} + 1")
  expect(5 known EQUAL ${known_after} "the human got no technology in the exchange")
  expect(5 other_known EQUAL ${other_known_after} "the ambassador got no technology in the exchange")
  expect(6 treaty GREATER_EQUAL 4 "the war was not declared")
  expect(6 trade EQUAL 0 "the war left the trade treaty")
  expect(6 receives EQUAL 0 "the war left the tribute")
  expect(7 treaty GREATER_EQUAL 4 "the war did not last after the talk")
elseif(PLAY STREQUAL "talks")
  # After each answer, then the four empires once more on the main screen.
  if(NOT n EQUAL 8)
    message(FATAL_ERROR "8 records expected, ${n} printed:\n${out}")
  endif()
  foreach(i 0 4)
    expect(${i} other EQUAL 1 "the records of empire 1 expected")
    expect(${i} treaty EQUAL 1 "the pact was not signed")
  endforeach()
  foreach(i 1 5)
    expect(${i} other EQUAL 2 "the records of empire 2 expected")
    expect(${i} trade EQUAL 0 "the refused demand left the trade treaty")
    expect(${i} treaty LESS 4 "the refused demand brought war")
  endforeach()
  foreach(i 2 6)
    expect(${i} other EQUAL 3 "the records of empire 3 expected")
    expect(${i} known EQUAL 39 "the human got no technology in the exchange")
    expect(${i} other_known EQUAL 39 "the ambassador got no technology in the exchange")
  endforeach()
  foreach(i 3 7)
    expect(${i} other EQUAL 4 "the records of empire 4 expected")
    expect(${i} treaty GREATER_EQUAL 4 "empire 4 is not at war with the human")
  endforeach()
elseif(PLAY STREQUAL "news")
  # The attackers' record in their room (the raid of the turn before, not
  # yet seen) and after it (seen by the human, player 0).
  string(REGEX MATCHALL "attackers last [0-9]+ seen [0-9]+ stardate [0-9]+" raids "${out}")
  list(LENGTH raids count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "2 records of the attackers expected, ${count} printed:\n${out}")
  endif()
  foreach(i 0 1)
    list(GET raids ${i} raid)
    string(REGEX REPLACE "attackers last ([0-9]+) seen ([0-9]+) stardate ([0-9]+)" "\\1;\\2;\\3"
           raid "${raid}")
    list(GET raid 0 last)
    list(GET raid 1 seen_${i})
    list(GET raid 2 date)
    math(EXPR before "${date} - 1")
    if(NOT last EQUAL before)
      message(FATAL_ERROR "the attackers did not strike on the turn before: ${raid}")
    endif()
  endforeach()
  math(EXPR seen_in_room "${seen_0} % 2")
  math(EXPR seen_after "${seen_1} % 2")
  if(NOT seen_in_room EQUAL 0 OR NOT seen_after EQUAL 1)
    message(FATAL_ERROR "the raid's report is seen only after the room: ${seen_0}, ${seen_1}")
  endif()
elseif(PLAY STREQUAL "council")
  # The accepted ruling: two records (toward empire 1) before the game ends.
  # The defied one: two, then the human toward the losing nominee, empire 0,
  # already at war with him, and toward empires 1 and 2.
  if(NOT n EQUAL 7)
    message(FATAL_ERROR "7 records expected, ${n} printed:\n${out}")
  endif()
  foreach(i 0 1 2 3)
    expect(${i} treaty LESS 4 "the human is at war before the ruling")
  endforeach()
  expect(4 other EQUAL 0 "the records after the defiance begin with empire 0")
  expect(4 treaty GREATER_EQUAL 4 "the losing nominee is not at war with the defiant human")
  expect(4 other_out EQUAL 0 "the losing nominee is out")
  expect(4 out EQUAL 0 "the defiant human is out")
  foreach(i 5 6)
    expect(${i} other_out EQUAL 1 "an empire did not surrender to the losing nominee")
  endforeach()
endif()
