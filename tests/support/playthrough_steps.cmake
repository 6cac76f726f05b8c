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

# Fails unless every page SCRIPT dumps is in DIR/dumps.
function(playthrough_check_dumps script dir)
  file(STRINGS ${script} dump_steps REGEX "^dump ")
  foreach(step IN LISTS dump_steps)
    string(REGEX REPLACE "^dump ([^ #]+).*" "\\1" page "${step}")
    if(NOT EXISTS ${dir}/dumps/${page}.png)
      message(FATAL_ERROR "the page ${page} was not dumped")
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

# Runs the fixture tool TOOL's "prepare" on the saved game SAVE; what it
# printed into the variable named OUT.
function(playthrough_prepare tool save out)
  execute_process(COMMAND ${tool} ${save} prepare
                  RESULT_VARIABLE result OUTPUT_VARIABLE prepared ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the saved game could not be prepared (${result}):\n${prepared}${err}")
  endif()
  message(STATUS "${prepared}")
  set(${out} "${prepared}" PARENT_SCOPE)
endfunction()
