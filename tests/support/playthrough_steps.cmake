# Steps the play-through drivers (cmake -P scripts) share.

# Fails unless every variable named after LABEL is set.
function(playthrough_require label)
  foreach(var IN LISTS ARGN)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${label}: ${var} is not set")
    endif()
  endforeach()
endfunction()

# A fresh work directory DIR with its dumps folder and the stand-in archives
# of DATA linked into it.
function(playthrough_work_dir dir data)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/dumps)
  file(GLOB archives ${data}/*)
  foreach(f IN LISTS archives)
    get_filename_component(name ${f} NAME)
    file(CREATE_LINK ${f} ${dir}/${name} SYMBOLIC)
  endforeach()
endfunction()

# Fails unless SCRIPT dumps pages and every one is in the folder DUMPS.
function(playthrough_check_dumps script dumps)
  file(STRINGS ${script} dump_steps REGEX "^dump ")
  if(NOT dump_steps)
    message(FATAL_ERROR "${script} names no page to dump")
  endif()
  foreach(step IN LISTS dump_steps)
    string(REGEX REPLACE "^dump ([^ #]+).*" "\\1" page "${step}")
    if(NOT EXISTS ${dumps}/${page}.png)
      message(FATAL_ERROR "the page ${page} of ${script} was not dumped")
    endif()
  endforeach()
endfunction()

# The printed lines of TEXT that match PATTERN, as many as names follow, into
# the variables named; fails on any other count.
function(playthrough_expect_lines text pattern)
  string(REGEX MATCHALL "${pattern}" lines "${text}")
  list(LENGTH lines n)
  list(LENGTH ARGN wanted)
  if(NOT n EQUAL wanted)
    message(FATAL_ERROR "${wanted} lines \"${pattern}\" expected, ${n} printed:\n${text}")
  endif()
  foreach(name IN LISTS ARGN)
    list(POP_FRONT lines line)
    set(${name} "${line}" PARENT_SCOPE)
  endforeach()
endfunction()

# The music lines of TEXT ("music playing P events ...", printed by the
# script's "music" steps), as many as the patterns that follow, each line
# matching its pattern after "music playing ".
function(playthrough_expect_music text)
  set(names "")
  set(n 0)
  foreach(pattern IN LISTS ARGN)
    list(APPEND names music_${n})
    math(EXPR n "${n} + 1")
  endforeach()
  playthrough_expect_lines("${text}" "music playing [^\n]*" ${names})
  set(n 0)
  foreach(pattern IN LISTS ARGN)
    if(NOT music_${n} MATCHES "^music playing ${pattern}$")
      message(FATAL_ERROR "the music \"${pattern}\" expected: ${music_${n}}")
    endif()
    math(EXPR n "${n} + 1")
  endforeach()
endfunction()

# Runs the command that follows; fails with what it printed when it fails,
# else shows what it printed (a fixture tool's lines, the runner's digest).
function(playthrough_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}${err}")
  endif()
  if(NOT out STREQUAL "")
    message(STATUS "${out}")
  endif()
endfunction()

# Runs the fixture tool TOOL's "prepare" on the saved game SAVE; what it
# printed into the variable named OUT.
function(playthrough_prepare tool save out)
  playthrough_show(${tool} prepared ${save} prepare)
  set(${out} "${prepared}" PARENT_SCOPE)
endfunction()

# A new game made by the headless runner SIM on the archives of DATA with the
# runner's arguments that follow, saved as SAVE.
function(playthrough_new_game sim data save)
  execute_process(COMMAND ${sim} ${ARGN} --data ${data} --save ${save}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the new game could not be made (${result}):\n${out}${err}")
  endif()
endfunction()

# How many times longer than on an eight-processor machine the play-throughs'
# bounds wait (the environment's ASTRARCH_TEST_PATIENCE, which scripts/test
# sets from the processors it may use; 1 unless set).
function(playthrough_patience out)
  set(patience 1)
  if("$ENV{ASTRARCH_TEST_PATIENCE}" MATCHES "^[1-9][0-9]?$")
    set(patience $ENV{ASTRARCH_TEST_PATIENCE})
  endif()
  set(${out} ${patience} PARENT_SCOPE)
endfunction()

# Runs GAME with the arguments that follow in DIR, without a window (MODE
# headless) or in SDL's dummy one (MODE window), for four minutes at the
# most (times the patience above, as are the script's waits); what it printed into the variables named OUT and OUT_err. WHAT names
# the run in the failure. Every text the run shows is checked: it reads at a
# contrast of 3:1 and stays inside its frame (the program names each
# violation and ends with exit code 5).
function(playthrough_play what game mode dir out)
  playthrough_patience(patience)
  math(EXPR limit "240 * ${patience}")
  set(args --check-text --script-patience ${patience} ${ARGN})
  if(mode STREQUAL "headless")
    list(PREPEND args --headless)
  else()
    set(ENV{SDL_VIDEODRIVER} dummy)
    set(ENV{SDL_AUDIODRIVER} dummy)
  endif()
  execute_process(COMMAND ${game} ${args} WORKING_DIRECTORY ${dir} TIMEOUT ${limit}
                  RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE err)
  message(STATUS "${printed}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${printed}${err}")
  endif()
  set(${out} "${printed}" PARENT_SCOPE)
  set(${out}_err "${err}" PARENT_SCOPE)
endfunction()

# The game's digests before the save (BEFORE), after it (SAVED) and after
# loading it (LOADED) agree, and FILE holds a whole saved game.
function(playthrough_check_saved before saved loaded file)
  if(NOT before STREQUAL saved)
    message(FATAL_ERROR "saving changed the game: ${before} then ${saved}")
  endif()
  if(NOT saved STREQUAL loaded)
    message(FATAL_ERROR "the loaded game differs from the saved one: ${saved} then ${loaded}")
  endif()
  file(SIZE ${file} save_size)
  if(NOT save_size EQUAL 208000)
    message(FATAL_ERROR "${file} holds ${save_size} bytes")
  endif()
endfunction()

# What the fixture tool TOOL shows of a saved game (its arguments follow),
# into the variable named OUT.
function(playthrough_show tool out)
  execute_process(COMMAND ${tool} ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the saved game could not be read (${result}):\n${shown}${err}")
  endif()
  message(STATUS "${shown}")
  set(${out} "${shown}" PARENT_SCOPE)
endfunction()

# Fails with WHY unless TEXT matches PATTERN.
function(playthrough_expect_shown text pattern why)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${why}:\n${text}")
  endif()
endfunction()
