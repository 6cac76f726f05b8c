# Two programs on this machine play one game of two humans, each driven by
# its own script, headless: the host's script makes the game, the joiner's
# joins it. Each program runs in a work directory of its own beside the
# stand-in archives. The first program (the host, or the joiner with FIRST
# join: a modem answers before the other dials) opens its link on ports the
# system chooses and says where it listens; the second starts on that line,
# with the network link's ports from there (with SHARED_SERIAL its serial
# line too: the other end of the cable). The second's script is read
# with @NET_PORTS@, @HOST_SERIAL_PORT@ and @JOIN_SERIAL_PORT@ replaced by
# that port, so that a modem dials it. Both are killed once SECONDS have
# passed. Passes when both scripts ran to their end, every page each names
# was dumped, and each "net-digest NAME" step of the two scripts (the same
# names in both) wrote the same star date and digests on both machines.
#   cmake -DGAME=astrarch -DLISTENING=listening_port_tool -DDATA=dir -DWORK=dir
#         -DHOST_SCRIPT=file -DJOIN_SCRIPT=file [-DSECONDS=N] [-DSEED=N]
#         [-DFIRST=host|join|none] [-DSHARED_SERIAL=ON] -P playthrough_net.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../support/playthrough_steps.cmake)
playthrough_require("playthrough_net" GAME LISTENING DATA WORK HOST_SCRIPT JOIN_SCRIPT)
if(NOT DEFINED SECONDS)
  set(SECONDS 240)
endif()
# A slower machine's bounds are drawn out (playthrough_patience).
playthrough_patience(patience)
math(EXPR SECONDS "${SECONDS} * ${patience}")
if(NOT DEFINED SEED)
  set(SEED 3)
endif()
if(NOT SHARED_SERIAL)
  set(SHARED_SERIAL OFF)
endif()

file(REMOVE_RECURSE ${WORK})
set(roles host join)
set(host_source ${HOST_SCRIPT})
set(join_source ${JOIN_SCRIPT})
# The host starts first unless the joiner must (a modem answers before the
# other dials).
if(NOT DEFINED FIRST)
  set(FIRST host)
endif()
if(FIRST STREQUAL "host")
  set(second join)
elseif(FIRST STREQUAL "join")
  set(second host)
else()
  # none: the two meet nowhere (they only walk the menus) and start at once.
  set(second none)
endif()
set(host_title host)
set(join_title joiner)
# The ports in the scripts: the first program's, known once it listens.
set(NET_PORTS @FIRST_PORT@:8)
set(HOST_SERIAL_PORT @FIRST_PORT@)
set(JOIN_SERIAL_PORT @FIRST_PORT@)
set(commands)
foreach(role IN LISTS roles)
  set(dir ${WORK}/${role})
  playthrough_work_dir(${dir} ${DATA})
  configure_file(${${role}_source} ${dir}/${role}.script.in @ONLY)
  file(READ ${dir}/${role}.script.in text)
  if(NOT role STREQUAL second AND text MATCHES "@FIRST_PORT@")
    message(FATAL_ERROR "the first program's script names a port it cannot know")
  endif()
  # The shell changes to the work directory; the second waits (two minutes
  # at most) until the first says where it listens and takes that port;
  # each becomes the program under a time limit. The pipe that
  # execute_process lays between the two carries nothing.
  # (Lines, not semicolons, part the shell's commands: a semicolon would
  # part the list.)
  set(first_out -)
  if(role STREQUAL second)
    foreach(other IN LISTS roles)
      if(NOT other STREQUAL second)
        set(first_out ${WORK}/${other}/out.txt)
      endif()
    endforeach()
  endif()
  list(APPEND commands COMMAND sh -c [[
dir=$1 limit=$2 first_out=$3 listening=$4 script=$5 shared=$6 game=$7
shift 7
cd "$dir" || exit 97
port=0 serial=0
if [ "$first_out" != - ]
then
  port=$("$listening" "$first_out" 120) || exit 96
  [ "$shared" = OFF ] || serial=$port
fi
sed "s/@FIRST_PORT@/$port/g" "$script.in" >"$script" || exit 95
exec timeout -k 5 "$limit" "$game" --script "$script" --net-ports "$port:8" \
  --serial-port "$serial" "$@" <"/dev/null" >"$dir/out.txt" 2>"$dir/err.txt"
]]
       sh ${dir} ${SECONDS} ${first_out} ${LISTENING} ${dir}/${role}.script ${SHARED_SERIAL}
       ${GAME} --headless --check-text --script-patience ${patience}
       --dump-dir ${dir}/dumps /skipintro /seed=${SEED})
endforeach()
math(EXPR limit "${SECONDS} + 150")
execute_process(${commands} TIMEOUT ${limit} RESULTS_VARIABLE results)

set(failed FALSE)
foreach(role IN LISTS roles)
  list(POP_FRONT results code)
  set(${role}_out "")
  set(${role}_err "")
  if(EXISTS ${WORK}/${role}/out.txt)
    file(READ ${WORK}/${role}/out.txt ${role}_out)
    file(READ ${WORK}/${role}/err.txt ${role}_err)
  endif()
  message(STATUS "${${role}_title}:\n${${role}_out}")
  if(NOT code STREQUAL "0")
    if(code STREQUAL "124" OR code STREQUAL "137")
      set(code "killed after ${SECONDS} seconds")
    elseif(code STREQUAL "96")
      set(code "the other program said nowhere that it listens")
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
