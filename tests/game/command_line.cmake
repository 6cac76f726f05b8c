# The program's own options, as a newcomer meets them: --help prints the
# options and ends without touching the directory; a wrong option, scale or
# link option ends with code 2, saying what the option takes; started where no data is (or with --data naming such a
# directory) the program says where it looked and how to name a data
# directory, before it writes anything there; a script that is no regular
# file of steps ends the start with code 2 and the reason.
#   cmake -DGAME=astrarch -DWORK=dir -P command_line.cmake
foreach(var GAME WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "command_line: ${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty ${WORK}/elsewhere)

# Runs the game in DIR with the arguments; code, standard output and error
# into code, out, err.
function(run dir)
  execute_process(COMMAND ${GAME} ${ARGN} WORKING_DIRECTORY ${dir} TIMEOUT 60
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  set(code "${result}" PARENT_SCOPE)
  set(out "${output}" PARENT_SCOPE)
  set(err "${error}" PARENT_SCOPE)
endfunction()

function(expect what wanted_code pattern)
  if(NOT code EQUAL wanted_code)
    message(FATAL_ERROR "${what}: exit code ${code}, not ${wanted_code}:\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: \"${pattern}\" not printed:\n${out}${err}")
  endif()
endfunction()

function(expect_untouched dir)
  file(GLOB written ${dir}/*)
  if(written)
    message(FATAL_ERROR "files written into ${dir}: ${written}")
  endif()
endfunction()

run(${WORK}/empty --help)
expect("--help" 0 "--scale N.*--fullscreen.*Alt\\+Enter.*--data DIR.*--headless.*/skipintro")
expect_untouched(${WORK}/empty)

foreach(args "--scale;0" "--scale;x2" "--scale" "--frobnicate" "--script-patience;0"
             "--script-patience;101" "--script-patience;2x" "--script-patience")
  run(${WORK}/empty ${args} --headless)
  expect("${args}" 2 "astrarch: .*--help")
endforeach()

# The link's options: a bad value names the option and what it takes; good
# values are taken (the program goes on to look for its data).
foreach(case "--net-ports;70000;--net-ports takes a first port and a count"
             "--net-ports;65530;--net-ports takes .*not \"65530\""
             "--net-ports;30000:0;--net-ports takes .*1\\.\\.64 of them"
             "--net-ports;30000:8:1;--net-ports takes"
             "--serial-port;65529;--serial-port takes COM1's port, 1\\.\\.65528"
             "--serial-port;30000:2;--serial-port takes"
             "--net-address;localhost;--net-address takes a dotted address"
             "--serial-port;COM1;--serial-port takes COM1's port")
  list(GET case 0 option)
  list(GET case 1 value)
  list(GET case 2 pattern)
  run(${WORK}/empty --headless ${option} "${value}")
  expect("${option} ${value}" 2 "astrarch: ${pattern}.*--help")
endforeach()
run(${WORK}/empty --headless --net-ports)
expect("--net-ports alone" 2 "astrarch: --net-ports needs a first port and a count")
run(${WORK}/empty --headless --net-ports 30000:4 --serial-port 30100 --net-address 127.0.0.1)
expect("good link options" 1 "no fonts.lbx in ${WORK}/empty")
expect_untouched(${WORK}/empty)

run(${WORK}/empty --headless)
expect("no data" 1 "no fonts.lbx in ${WORK}/empty \\(the directory the game started in\\).*--data DIR")
expect_untouched(${WORK}/empty)

run(${WORK}/elsewhere --headless --data ${WORK}/empty)
expect("--data without data" 1 "no fonts.lbx in ${WORK}/empty ")
expect_untouched(${WORK}/empty)

# A script that is no regular file, or a line longer than any step, ends
# the start with the reason.
file(WRITE ${WORK}/elsewhere/long.script "wait 1\n")
string(REPEAT "x" 5000 long_text)
file(APPEND ${WORK}/elsewhere/long.script "text ${long_text}\n")
foreach(case "${WORK}/elsewhere|the script .*/elsewhere is a folder"
             "/dev/zero|the script /dev/zero is not a regular file"
             "${WORK}/elsewhere/long.script|line 2: longer than any step can be")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 script)
  list(GET parts 1 pattern)
  run(${WORK}/empty --headless --script ${script})
  expect("--script ${script}" 2 "astrarch: .*${pattern}")
endforeach()
expect_untouched(${WORK}/empty)

run(${WORK}/elsewhere --headless --data ${WORK}/missing)
expect("--data of no directory" 2 "--data .*/missing is not a directory")
