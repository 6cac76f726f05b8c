# Two programs on this machine play one game of two humans, each driven by
# its own script, headless: the host's script makes the game, the joiner's
# joins it. Each program runs in a work directory of its own beside the
# stand-in archives, on a range of ports that nothing held a moment before:
# the network link's UDP ports FIRST..FIRST+7 for both, the serial ports
# (the modem's line) from FIRST+8 for the host and from FIRST+16 for the
# joiner (with SHARED_SERIAL both from FIRST+8: the ends of one cable). The scripts are read with @HOST_SERIAL_PORT@, @JOIN_SERIAL_PORT@
# and @NET_PORTS@ replaced, so that a modem dials the other's port. The
# joiner starts a second after the host (FIRST host, by default) or the
# host after the joiner (FIRST join); both are killed once SECONDS have
# passed. Passes when both scripts ran to their end, every page each names
# was dumped, and each "net-digest NAME" step of the two scripts (the same
# names in both) wrote the same star date and digests on both machines.
#   cmake -DGAME=astrarch -DPORTS=free_ports_tool -DDATA=dir -DWORK=dir
#         -DHOST_SCRIPT=file -DJOIN_SCRIPT=file [-DSECONDS=N] [-DSEED=N]
#         [-DFIRST=host|join] [-DSHARED_SERIAL=ON]
#         -P playthrough_net.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../support/playthrough_steps.cmake)
playthrough_require("playthrough_net" GAME PORTS DATA WORK HOST_SCRIPT JOIN_SCRIPT)
if(NOT DEFINED SECONDS)
  set(SECONDS 240)
endif()
if(NOT DEFINED SEED)
  set(SEED 3)
endif()

execute_process(COMMAND ${PORTS} 24 RESULT_VARIABLE result OUTPUT_VARIABLE first
                ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0 OR NOT first MATCHES "^[0-9]+$")
  message(FATAL_ERROR "no free ports (${result}): ${first}${err}")
endif()
set(NET_PORTS ${first}:8)
math(EXPR HOST_SERIAL_PORT "${first} + 8")
math(EXPR JOIN_SERIAL_PORT "${first} + 16")
# The two ends of a null-modem cable open the same port.
if(SHARED_SERIAL)
  set(JOIN_SERIAL_PORT ${HOST_SERIAL_PORT})
endif()
message(STATUS "ports: network ${NET_PORTS}, serial ${HOST_SERIAL_PORT} (host), "
               "${JOIN_SERIAL_PORT} (joiner)")

file(REMOVE_RECURSE ${WORK})
set(roles host join)
set(host_serial ${HOST_SERIAL_PORT})
set(join_serial ${JOIN_SERIAL_PORT})
set(host_source ${HOST_SCRIPT})
set(join_source ${JOIN_SCRIPT})
# The host starts first unless the joiner must (a modem answers before the
# other dials).
if(NOT DEFINED FIRST)
  set(FIRST host)
endif()
set(host_delay 0)
set(join_delay 0)
if(FIRST STREQUAL "host")
  set(join_delay 1)
else()
  set(host_delay 1)
endif()
set(host_title host)
set(join_title joiner)
set(commands)
foreach(role IN LISTS roles)
  set(dir ${WORK}/${role})
  playthrough_work_dir(${dir} ${DATA})
  configure_file(${${role}_source} ${dir}/${role}.script @ONLY)
  # The shell changes to the work directory, waits its turn and becomes the
  # program under a time limit; the pipe that execute_process lays between
  # the two carries nothing.
  # (Lines, not semicolons, part the shell's commands: a semicolon would
  # part the list.)
  list(APPEND commands COMMAND sh -c [[
dir=$1 delay=$2 limit=$3
shift 3
cd "$dir" || exit 97
sleep "$delay"
exec timeout -k 5 "$limit" "$@" <"/dev/null" >"$dir/out.txt" 2>"$dir/err.txt"
]]
       sh ${dir} ${${role}_delay} ${SECONDS} ${GAME} --headless --check-text
       --text-check-known ${PLAYTHROUGH_TEXT_CHECK_KNOWN} --script ${dir}/${role}.script
       --dump-dir ${dir}/dumps --net-ports ${NET_PORTS} --serial-port ${${role}_serial}
       /skipintro /seed=${SEED})
endforeach()
math(EXPR limit "${SECONDS} + 30")
execute_process(${commands} TIMEOUT ${limit} RESULTS_VARIABLE results)

set(failed FALSE)
foreach(role IN LISTS roles)
  list(POP_FRONT results code)
  file(READ ${WORK}/${role}/out.txt ${role}_out)
  file(READ ${WORK}/${role}/err.txt ${role}_err)
  message(STATUS "${${role}_title}:\n${${role}_out}")
  if(NOT code STREQUAL "0")
    if(code STREQUAL "124" OR code STREQUAL "137")
      set(code "killed after ${SECONDS} seconds")
    endif()
    message(SEND_ERROR "the ${${role}_title}'s script failed (${code}):\n${${role}_out}${${role}_err}")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the play-through failed")
endif()

# The digests each script asks for, by name: both scripts name the same.
set(names)
foreach(role IN LISTS roles)
  file(STRINGS ${WORK}/${role}/${role}.script steps REGEX "^net-digest ")
  set(${role}_names)
  foreach(step IN LISTS steps)
    string(REGEX REPLACE "^net-digest ([^ #]+).*" "\\1" name "${step}")
    list(APPEND ${role}_names ${name})
  endforeach()
  playthrough_check_dumps(${WORK}/${role}/${role}.script ${WORK}/${role}/dumps)
endforeach()
if(NOT host_names)
  message(FATAL_ERROR "the host's script takes no network digest")
endif()
if(NOT host_names STREQUAL join_names)
  message(FATAL_ERROR "the scripts take different digests: ${host_names} and ${join_names}")
endif()
foreach(name IN LISTS host_names)
  foreach(role IN LISTS roles)
    if(NOT EXISTS ${WORK}/${role}/dumps/${name}.digest)
      message(FATAL_ERROR "the ${${role}_title} wrote no digest ${name}")
    endif()
    file(READ ${WORK}/${role}/dumps/${name}.digest ${role}_digest)
  endforeach()
  if(NOT host_digest MATCHES "^star date [0-9]+ image [0-9a-f]+( game [0-9a-f]+)?\n$")
    message(FATAL_ERROR "digest ${name}: \"${host_digest}\"")
  endif()
  if(NOT host_digest STREQUAL join_digest)
    message(FATAL_ERROR "the machines' games differ at ${name}: ${host_digest} and ${join_digest}")
  endif()
  string(STRIP "${host_digest}" line)
  message(STATUS "${name}: ${line} on both machines")
endforeach()
