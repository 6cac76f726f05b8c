// The difference coding of the game image the turn host sends after each
// turn: a huge galaxy with eight computer empires played for 100 turns,
// then each of the next 20 turns' images coded against the one before it
// (and decoded again on the receiver's side). Google Benchmark reports the
// time per coding; the counters give the image's size and the median and
// largest coding (goal: a full image coded well under 50 ms on one core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/multiplayer/diffcode.h"
#include "game/multiplayer/image.h"
#include "tools/sim/runner.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWarmUpTurns = 100;
constexpr int kCodedTurns = 20;

bool Keep(const Bytes& image) {
  const auto length = static_cast<std::int32_t>(image.size());
  const bool kept =
      Open_Modem_File("wb", length) && Write_Modem_File(&secret_modem_file, image.data(), length);
  return Close_Modem_File(&secret_modem_file) && kept;
}

void BM_CodeTurnImage(benchmark::State& state) {
  sim::Options options;
  options.seed = 1;
  options.size = 3;
  options.players = 8;
  options.council = false;
  options.data_dir = ASTRARCH_BENCH_DATA;
  sim::Session session;
  std::string error;
  if (!session.Open(options, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int t = 0; t < kWarmUpTurns; ++t) sim::Play_Turn(false);
  // The images of consecutive turns.
  std::vector<Bytes> images(kCodedTurns + 1);
  for (int t = 0; t <= kCodedTurns; ++t) {
    Build_Net_Game_Image(&images[static_cast<std::size_t>(t)]);
    sim::Play_Turn(false);
  }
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

BENCHMARK_MAIN();
