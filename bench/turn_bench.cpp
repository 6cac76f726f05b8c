// Turns of a whole game: a huge galaxy with eight computer empires played
// for 1000 turns by the headless runner, without the council (which would
// end the game by an election long before the late turns). Each turn's processor time is taken
// whole and in two parts, the computer players' planning (from the planning
// tables through the research choices) and the rest; the counters give the
// median and the worst of each over the early (2-300), middle (450-500) and
// late (900-1000) turns, the first turn (its tables set up) apart, and the
// resident size after the last turn.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/model/turn/next_turn.h"
#include "tools/sim/runner.h"

namespace {

// The thread's own processor time: on a busy machine the wall clock
// measures the other programs too.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec));
  }
};

constexpr int kTurns = 1000;

struct s_band {
  const char* name;
  int first;
  int last;
};
constexpr s_band kBands[] = {{"early", 2, 300}, {"middle", 450, 500}, {"late", 900, kTurns}};

// The planning runs from the first of these phases to the start of the second.
constexpr char kPlanningStart[] = "Compute_AI_Data";
constexpr char kPlanningEnd[] = "Make_Scrap_Ships_Dead";

Clock::time_point planning_start;
double planning_ms = 0;

void Observe_Phase(const char* phase) {
  const std::string name = phase;
  if (name == kPlanningStart) {
    planning_start = Clock::now();
  } else if (name == kPlanningEnd) {
    planning_ms += std::chrono::duration<double, std::milli>(Clock::now() - planning_start).count();
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Worst(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Resident set size in MB, from /proc.
double Resident_MB() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return read == 2 ? static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0) : 0;
}

void BM_HugeGalaxyEightEmpiresGame(benchmark::State& state) {
  sim::Options options;
  options.seed = static_cast<std::uint32_t>(state.range(0));
  options.size = 3;
  options.players = 8;
  options.turns = kTurns;
  options.council = false;
  options.data_dir = ASTRARCH_BENCH_DATA;
  for (auto _ : state) {
    sim::Session session;
    std::string error;
    if (!session.Open(options, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    turn_phase_observer = Observe_Phase;
    std::vector<double> total(kTurns + 1), planning(kTurns + 1);
    for (int t = 1; t <= kTurns; ++t) {
      planning_ms = 0;
      const auto start = Clock::now();
      sim::Play_Turn(options.council);
      total[t] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      planning[t] = planning_ms;
      // A game won early would go on with one empire and measure nothing.
      if (t < kTurns && Game_End_Now(false) != Game_End::NONE) {
        turn_phase_observer = nullptr;
        const std::string ended = "the game ended at turn " + std::to_string(t) +
                                  ": choose a seed whose game lasts " + std::to_string(kTurns) +
                                  " turns";
        state.SkipWithError(ended.c_str());
        return;
      }
    }
    turn_phase_observer = nullptr;
    state.counters["first_turn_ms"] = total[1];
    for (const s_band& b : kBands) {
      std::vector<double> all, plan, rest;
      for (int t = b.first; t <= b.last; ++t) {
        all.push_back(total[t]);
        plan.push_back(planning[t]);
        rest.push_back(total[t] - planning[t]);
      }
      const std::string n = b.name;
      state.counters[n + "_median_ms"] = Median(all);
      state.counters[n + "_worst_ms"] = Worst(all);
      state.counters[n + "_planning_median_ms"] = Median(plan);
      state.counters[n + "_planning_worst_ms"] = Worst(plan);
      state.counters[n + "_rest_median_ms"] = Median(rest);
      state.counters[n + "_rest_worst_ms"] = Worst(rest);
    }
    state.counters["resident_mb"] = Resident_MB();
    std::printf("seed %u digest %s\n", options.seed, sim::Game_Digest().c_str());
  }
}

BENCHMARK(BM_HugeGalaxyEightEmpiresGame)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
