# Shared by the scripts that read a test executable's list of tests at build
# time (gtest_groups.cmake, shuffled_cpus.cmake).
#
# gtest_listing(SCRIPT OUT VAR...): fails the script SCRIPT when one of the
# variables VAR is not given; else sets OUT to what EXE --gtest_list_tests
# printed (of the tests GoogleTest's filter FILTER lets in, when given),
# failing the script when the executable does.
function(gtest_listing script out)
  foreach(var IN LISTS ARGN)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${script}: ${var} not given")
    endif()
  endforeach()
  set(filter "*")
  if(DEFINED FILTER AND NOT FILTER STREQUAL "")
    set(filter "${FILTER}")
  endif()
  execute_process(COMMAND ${EXE} --gtest_list_tests "--gtest_filter=${filter}" TIMEOUT 60
                  OUTPUT_VARIABLE listing
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}: ${EXE} --gtest_list_tests failed (${status}):\n${errors}")
  endif()
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()
