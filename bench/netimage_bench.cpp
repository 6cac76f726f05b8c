// The difference coding of the game image the turn host sends after each
// turn: a huge galaxy with eight computer empires played for 100 turns,
// then each of the next 20 turns' images coded against the one before it
// (and decoded again on the receiver's side). Google Benchmark reports the
// time per coding; the counters give the image's size and the median and
// largest coding (goal: a full image coded well under 50 ms on one core).
// The game is played once, before any timing, however often the library
// runs the benchmark.
//
//   bench_netimage [--warm-up TURNS] [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/multiplayer/diffcode.h"
#include "game/multiplayer/image.h"
#include "tools/sim/runner.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

int warm_up_turns = 100;
constexpr int kCodedTurns = 20;

bool Keep(const Bytes& image) {
  const auto length = static_cast<std::int32_t>(image.size());
  const bool kept =
      Open_Modem_File("wb", length) && Write_Modem_File(&secret_modem_file, image.data(), length);
  return Close_Modem_File(&secret_modem_file) && kept;
}

// The images of consecutive turns, made once for every run of the
// benchmark: a second session in one process would set the game's tables up
// over the first's. The session stays open (its directory holds the coder's
// file).
struct Turn_Images {
  sim::Session session;
  std::string error;
  std::vector<Bytes> images;
};

const Turn_Images& Images() {
  static Turn_Images t;
  static const bool made = [] {
    sim::Options options;
    options.seed = 1;
    options.size = 3;
    options.players = 8;
    options.council = false;
    options.data_dir = ASTRARCH_BENCH_DATA;
    if (!t.session.Open(options, &t.error)) return false;
    for (int turn = 0; turn < warm_up_turns; ++turn) sim::Play_Turn(false);
    t.images.resize(kCodedTurns + 1);
    for (Bytes& image : t.images) {
      Build_Net_Game_Image(&image);
      sim::Play_Turn(false);
    }
    return true;
  }();
  (void)made;
  return t;
}

void BM_CodeTurnImage(benchmark::State& state) {
  const Turn_Images& made = Images();
  if (made.images.empty()) {
    state.SkipWithError(made.error.c_str());
    return;
  }
  const std::vector<Bytes>& images = made.images;
  const std::size_t image_size = images[0].size();
  Bytes codes(image_size * 2), back(image_size);
  std::vector<double> coded_sizes;
  int turn = 0;
  for (auto _ : state) {
    const Bytes& previous = images[static_cast<std::size_t>(turn)];
    const Bytes& image = images[static_cast<std::size_t>(turn + 1)];
    state.PauseTiming();
    if (!Keep(previous) || !Open_Modem_File("rb", 0)) {
      state.SkipWithError("the previous image could not be kept");
      return;
    }
    state.ResumeTiming();
    const std::int32_t n = Make_Difference_Buffer(
        &secret_modem_file, image.data(), static_cast<std::int32_t>(image.size()), codes.data(),
        static_cast<std::int32_t>(codes.size()));
    const std::int32_t made = Decode_Difference_Buffer(
        &secret_modem_file, back.data(), static_cast<std::int32_t>(back.size()), codes.data(), n);
    benchmark::DoNotOptimize(made);
    state.PauseTiming();
    Close_Modem_File(&secret_modem_file);
    if (n < 0 || made != static_cast<std::int32_t>(image.size()) || back != image) {
      state.SkipWithError("the coding did not give the image back");
      return;
    }
    coded_sizes.push_back(n);
    turn = (turn + 1) % kCodedTurns;
    state.ResumeTiming();
  }
  std::sort(coded_sizes.begin(), coded_sizes.end());
  state.counters["image_bytes"] = static_cast<double>(image_size);
  if (!coded_sizes.empty()) {
    state.counters["coded_median_bytes"] = coded_sizes[coded_sizes.size() / 2];
    state.counters["coded_largest_bytes"] = coded_sizes.back();
  }
}

BENCHMARK(BM_CodeTurnImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Each option takes its value: the loop moves two arguments at a time.
  for (int i = 1; i < argc; i += 2) {
    char* end = nullptr;
    const long turns = std::strcmp(argv[i], "--warm-up") == 0 && i + 1 < argc
                           ? std::strtol(argv[i + 1], &end, 10)
                           : -1;
    if (end == nullptr || *end != '\0' || turns < 0 || turns > 1000) {
      std::fprintf(stderr, "usage: bench_netimage [--warm-up 0..1000] [benchmark options]\n");
      return 2;
    }
    warm_up_turns = static_cast<int>(turns);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
