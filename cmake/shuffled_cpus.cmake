# Lists a test executable's tests and writes how many "cpus" (scripts/
# ctest-cpus) each of its SHARDS shuffled processes (cmake/shuffled_run.sh)
# takes: the most that a test it runs takes, by the suites of SPAWNING
# (SUITE=CPUS...; other tests take none), at most MOST. A process runs the
# tests GoogleTest's sharding gives it: the Ith test listed, disabled ones
# left out, goes to share I modulo SHARDS, whatever the order they then run in.
# The suites of LEAVE are not run by the shares (cmake/shuffled_run.sh's
# filter) and are not counted.
#
#   cmake -DEXE=binary -DOUT=file.cmake -DSHARDS=16 -DSPAWNING="A=2;B=1" -DLEAVE="C"
#         -DMOST=2 -P shuffled_cpus.cmake
#
# OUT sets `astrarch_shard_cpus` to a list of one count a share.
cmake_policy(SET CMP0057 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/gtest_listing.cmake)
gtest_listing(shuffled_cpus listing EXE OUT SHARDS SPAWNING MOST)

foreach(entry IN LISTS SPAWNING)
  if(NOT entry MATCHES "^([A-Za-z0-9_]+)=([0-9]+)$")
    message(FATAL_ERROR "shuffled_cpus: ${entry} is not SUITE=CPUS")
  endif()
  set(cpus_of_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()

math(EXPR last "${SHARDS} - 1")
foreach(shard RANGE ${last})
  set(shard_${shard} 0)
endforeach()
set(suite "")
set(index 0)
set(suites_found "")
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)")
    set(test "${CMAKE_MATCH_1}")
    # A parameterised suite is listed as PREFIX/SUITE.
    string(REGEX REPLACE "^.*/" "" plain "${suite}")
    list(APPEND suites_found ${plain})
    if(test MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_" OR plain IN_LIST LEAVE)
      continue()
    endif()
    math(EXPR shard "${index} % ${SHARDS}")
    math(EXPR index "${index} + 1")
    if(DEFINED cpus_of_${plain})
      if(cpus_of_${plain} GREATER shard_${shard})
        set(shard_${shard} ${cpus_of_${plain}})
      endif()
    endif()
  elseif(line MATCHES "^([^ ]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
  endif()
endforeach()
# A suite named that no longer exists would leave its processes' needs unsaid,
# or a suite's new name would bring its games back into the shares.
foreach(entry IN LISTS SPAWNING LEAVE)
  string(REGEX REPLACE "=.*" "" name "${entry}")
  if(NOT name IN_LIST suites_found)
    message(FATAL_ERROR "shuffled_cpus: ${EXE} has no tests of the suite ${name}")
  endif()
endforeach()

set(counts "")
foreach(shard RANGE ${last})
  if(shard_${shard} GREATER MOST)
    set(shard_${shard} ${MOST})
  endif()
  list(APPEND counts ${shard_${shard}})
endforeach()
file(WRITE ${OUT}.new "set(astrarch_shard_cpus ${counts})\n")
file(RENAME ${OUT}.new ${OUT})
