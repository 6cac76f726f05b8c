# Lists a test executable's tests and writes the groups CTest runs them in
# (astrarch_test_groups, cmake/Astrarch.cmake): each test suite in one
# process, a suite of more than GROUP tests in as few processes of at most
# GROUP tests as hold it, shared out evenly in the order the tests are
# defined.
#
#   cmake -DEXE=binary -DOUT=file.cmake -DGROUP=8 [-DFILTER=filter] -P gtest_groups.cmake
#
# FILTER (GoogleTest's) lets in only some of the executable's tests.
#
# OUT sets `astrarch_groups` to a list of NAME|FILTER: NAME is the suite, or
# SUITE.I-of-N for its Ith share (from 0); FILTER is GoogleTest's filter of
# the group's tests.
include(${CMAKE_CURRENT_LIST_DIR}/gtest_listing.cmake)
gtest_listing(gtest_groups listing EXE OUT GROUP)

set(groups "")
# flush(): the groups of the suite read so far.
macro(flush)
  list(LENGTH tests count)
  if(count GREATER 0)
    if(count LESS_EQUAL GROUP)
      list(APPEND groups "${suite}|${suite}.*")
    else()
      math(EXPR shares "(${count} + ${GROUP} - 1) / ${GROUP}")
      math(EXPR last "${shares} - 1")
      foreach(share RANGE ${last})
        math(EXPR first "${share} * ${count} / ${shares}")
        math(EXPR size "(${share} + 1) * ${count} / ${shares} - ${first}")
        list(SUBLIST tests ${first} ${size} part)
        list(TRANSFORM part PREPEND "${suite}.")
        list(JOIN part ":" filter)
        list(APPEND groups "${suite}.${share}-of-${shares}|${filter}")
      endforeach()
    endif()
  endif()
  set(tests "")
endmacro()

set(suite "")
set(tests "")
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)")
    # A test of the suite; a disabled one is not run.
    set(test "${CMAKE_MATCH_1}")
    if(NOT test MATCHES "^DISABLED_" AND NOT suite MATCHES "^DISABLED_")
      list(APPEND tests "${test}")
    endif()
  elseif(line MATCHES "^([^ ]+)\\.( .*)?$")
    flush()
    set(suite "${CMAKE_MATCH_1}")
  endif()
endforeach()
flush()
if(NOT groups)
  message(FATAL_ERROR "gtest_groups: ${EXE} lists no tests")
endif()

list(JOIN groups "]==] [==[" quoted)
file(WRITE ${OUT}.new "set(astrarch_groups [==[${quoted}]==])\n")
file(RENAME ${OUT}.new ${OUT})
