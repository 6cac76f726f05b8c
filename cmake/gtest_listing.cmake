# The listing of a test executable's tests, read at build time
# (shuffled_cpus.cmake).
#
# gtest_listing(SCRIPT OUT VAR...): fails the script SCRIPT when one of the
# variables VAR is not given; else sets OUT to what EXE --gtest_list_tests
# printed, failing the script when the executable does.
function(gtest_listing script out)
  foreach(var IN LISTS ARGN)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${script}: ${var} not given")
    endif()
  endforeach()
  execute_process(COMMAND ${EXE} --gtest_list_tests TIMEOUT 60 OUTPUT_VARIABLE listing
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}: ${EXE} --gtest_list_tests failed (${status}):\n${errors}")
  endif()
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()
