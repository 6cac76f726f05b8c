#!/usr/bin/env bash
# One share of a test executable's tests, as CTest runs it (the tests
# labelled "shuffled", cmake/Astrarch.cmake): all its tests in one process in
# a shuffled order, or the Ith of N shares of them (GoogleTest's sharding, by
# the order the tests are defined in). Each test runs among others, so a
# module whose reset forgets a global, or a test that leaves state behind for
# the next, shows here.
#
#   shuffled_run.sh BINARY LOG SHARD SHARDS [FILTER]
#
# FILTER (GoogleTest's, all tests unless given) leaves out the suites whose
# tests only start programs and compare what those wrote (cmake/Astrarch.cmake,
# SHUFFLED_LEAVE): the shares are GoogleTest's sharding of what it lets in.
#
# The seed is ASTRARCH_SHUFFLE_SEED (a fixed one by default) and is printed,
# so that a failing order can be run again. The whole output is kept in LOG;
# a failing run prints what failed and where, a process that died its last
# lines.
set -uo pipefail
binary=$1 log=$2 shard=$3 shards=$4 filter=${5:-*}
seed=${ASTRARCH_SHUFFLE_SEED:-5501}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:handle_sigill=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
share=""
[ "$shards" -le 1 ] || share=", share $shard of 0..$((shards - 1))"
echo "$(basename "$binary") shuffled with seed $seed$share (again: ASTRARCH_SHUFFLE_SEED=$seed" \
  "ctest -L shuffled); the whole output in $log"
mkdir -p "$(dirname "$log")"
status=0
GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard "$binary" --gtest_shuffle \
  --gtest_random_seed="$seed" --gtest_filter="$filter" >"$log" 2>&1 </dev/null || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAILED (exit $status):"
  grep -E -A8 ': Failure$|^\[  FAILED  \] [^0-9]' "$log" | head -n 60 | sed 's/^/    /'
  grep -q '^\[==========\] .* ran\.' "$log" || tail -n 30 "$log" | sed 's/^/    /'
fi
grep -E '^\[  (PASSED|FAILED) +\] [0-9]' "$log"
exit "$status"
