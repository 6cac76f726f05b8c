// Turns of a whole game: a huge galaxy with eight computer empires played
// for 300 turns by the headless runner; reports the median and the worst
// time of a turn (goal: a median under 5 ms on one core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tools/sim/runner.h"

namespace {

constexpr int kTurns = 300;

void BM_HugeGalaxyEightEmpiresTurn(benchmark::State& state) {
  sim::Options options;
  options.seed = 1;
  options.size = 3;
  options.players = 8;
  options.turns = kTurns;
  options.data_dir = ASTRARCH_BENCH_DATA;
  sim::Session session;
  std::string error;
  if (!session.Open(options, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> turn_ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sim::Play_Turn();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    turn_ms.push_back(took.count() * 1000.0);
  }
  std::sort(turn_ms.begin(), turn_ms.end());
  if (turn_ms.empty()) return;
  state.counters["median_ms"] = turn_ms[turn_ms.size() / 2];
  state.counters["worst_ms"] = turn_ms.back();
}

BENCHMARK(BM_HugeGalaxyEightEmpiresTurn)
    ->Iterations(kTurns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
