// Turns of a whole game: by default a huge galaxy with eight computer
// empires played for 1000 turns by the headless runner, without the council
// (which would end the game by an election long before the late turns).
// Each turn's processor time is taken whole and in two parts, the computer
// players' planning (from the planning tables through the research choices)
// and the rest; the counters give the median and the worst of each over the
// early (2-300), middle (450-500) and late (900-1000) turns, the first turn
// (its tables set up) apart, and the resident size after the last turn.
//
//   bench_turns [--seed N] [--size 0..3] [--players 2..8] [--turns T]
//               [benchmark options]
//
// A game that ends before its last turn measures nothing: the run says so
// and another seed (or galaxy) is needed. With fewer turns the bands end at
// the last turn; a band with no turn in it is left out.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The game measured: seed, galaxy size, empires and turns.
struct s_game {
  std::uint32_t seed = 3;
  int size = 3;
  int players = 8;
  int turns = 1000;
};
s_game game;

struct s_band {
  const char* name;
  int first;
  int last;
};
constexpr s_band kBands[] = {{"early", 2, 300}, {"middle", 450, 500}, {"late", 900, 1000}};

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

void BM_Game(benchmark::State& state) {
  sim::Options options;
  options.seed = game.seed;
  options.size = game.size;
  options.players = game.players;
  options.turns = game.turns;
  const int turns = game.turns;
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
    std::vector<double> total(static_cast<std::size_t>(turns) + 1);
    std::vector<double> planning(total.size());
    for (int t = 1; t <= turns; ++t) {
      planning_ms = 0;
      const auto start = Clock::now();
      sim::Play_Turn(options.council);
      total[t] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      planning[t] = planning_ms;
      // A game won early would go on with one empire and measure nothing.
      if (t < turns && Game_End_Now(false) != Game_End::NONE) {
        turn_phase_observer = nullptr;
        const std::string ended = "the game ended at turn " + std::to_string(t) +
                                  ": choose a seed or galaxy whose game lasts " +
                                  std::to_string(turns) + " turns";
        state.SkipWithError(ended.c_str());
        return;
      }
    }
    turn_phase_observer = nullptr;
    state.counters["first_turn_ms"] = total[1];
    for (const s_band& b : kBands) {
      if (b.first > turns) continue;
      std::vector<double> all, plan, rest;
      for (int t = b.first; t <= std::min(b.last, turns); ++t) {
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

// The value of option name at argv[i] (moving i past it), false when the
// argument is not that option.
bool Option(int argc, char** argv, int* i, const char* name, long low, long high, long* value) {
  if (std::strcmp(argv[*i], name) != 0) return false;
  char* end = nullptr;
  const long v = *i + 1 < argc ? std::strtol(argv[*i + 1], &end, 10) : 0;
  if (end == nullptr || end == argv[*i + 1] || *end != '\0' || v < low || v > high) {
    std::fprintf(stderr, "bench_turns: %s takes a number %ld..%ld\n", name, low, high);
    std::exit(2);
  }
  *value = v;
  ++*i;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    long v = 0;
    if (Option(argc, argv, &i, "--seed", 0, 0x7FFFFFFF, &v)) {
      game.seed = static_cast<std::uint32_t>(v);
    } else if (Option(argc, argv, &i, "--size", 0, 3, &v)) {
      game.size = static_cast<int>(v);
    } else if (Option(argc, argv, &i, "--players", 2, 8, &v)) {
      game.players = static_cast<int>(v);
    } else if (Option(argc, argv, &i, "--turns", 1, 5000, &v)) {
      game.turns = static_cast<int>(v);
    } else {
      std::fprintf(stderr,
                   "usage: bench_turns [--seed N] [--size 0..3] [--players 2..8] [--turns T] "
                   "[benchmark options]\n");
      return 2;
    }
  }
  const std::string name =
      "BM_Game/seed:" + std::to_string(game.seed) + "/size:" + std::to_string(game.size) +
      "/players:" + std::to_string(game.players) + "/turns:" + std::to_string(game.turns);
  benchmark::RegisterBenchmark(name.c_str(), BM_Game)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
