// The planet summary's lists in a huge galaxy: 71 explored stars of four
// planets each (every other star also holding a colony of another empire)
// and 10, 100 or 300 idle colony ships (with an outpost ship for every four)
// spread over them. Each send and each filter click builds the ship list and
// the distances from every idle ship to every listed star again; a filter
// click also builds the planet list. Google Benchmark reports the time of
// one click's work.
#include <benchmark/benchmark.h>

#include "engine/allocate/allocate.h"
#include "game/empire/planets/planet_summary.h"
#include "game/model/gamedata.h"
#include "game/model/player.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/startup.h"
#include "game/model/techinit.h"
#include "platform/fs.h"
#include "tests/support/galaxy.h"
#include "tests/support/headless_env.h"

namespace {

constexpr int kStars = 71;
constexpr int kColumns = 9;
constexpr int kSpacing = 60;
constexpr std::int32_t kScreenBlock = 1200000;

// The galaxy of the given number of idle colony ships; the list built once.
void Build(int colony_ships) {
  fixture::New_Galaxy(8);
  int stars[kStars];
  for (int k = 0; k < kStars; ++k) {
    stars[k] = fixture::Add_Star(40 + kSpacing * (k % kColumns), 40 + kSpacing * (k / kColumns));
    star[stars[k]].explored = 0xFF;
    for (int o = 0; o < 4; ++o) {
      const int p = fixture::Add_Planet(stars[k], 3, o);
      planet[p].climate = static_cast<std::uint8_t>((k + o) % 10);
      planet[p].gravity = static_cast<std::uint8_t>(o % 3);
      planet[p].food_per_farmer = static_cast<std::uint8_t>(o % 3);
      if (o == 0 && k % 2 == 1) fixture::Add_Colony(1 + k % 7, p);
    }
  }
  const int home = fixture::Add_Colony(0, star[stars[kStars / 2]].planet[0], 8);
  player[0].home_planet = colony[home].planet;
  player[0].fuel_range = 40;
  player[0].best_drive_speed = 3;
  for (int i = 0; i < colony_ships; ++i) {
    fixture::Add_Ship(0, stars[(i * 7) % kStars], 1, SHIP_TYPE_COLONY);
    if (i % 4 == 0) fixture::Add_Ship(0, stars[(i * 11) % kStars], 1, SHIP_TYPE_OUTPOST);
  }
  PLAYER_NUM = 0;
  for (auto& f : planet_filter) f = 0;
  sort_choice = SORT_BY_CLIMATE;
  n_planets_in_summary = 0;
  Build_Planet_Explored();
  Filter_Explored_Planets();
}

void Start() {
  testenv::Start_Headless();
  Allocate_Data_Space();
  screen_seg = Allocate_Space(kScreenBlock);
  Set_Default_Game_Settings();
  plat::fs::set_game_dir(ASTRARCH_BENCH_DATA);
  Init_Tech();
}

// After a ship is sent or called back: the ship list, the buttons and the
// distances of the kind chosen.
void After_Order() {
  Build_Ship_Summary();
  Determine_Button_Status();
  if (send_choice != SEND_NONE) Reset_Ship_To_Star_Distances();
}

void BM_SendClick(benchmark::State& state) {
  Start();
  Build(static_cast<int>(state.range(0)));
  After_Order();
  for (auto _ : state) {
    After_Order();
    benchmark::DoNotOptimize(planet_summary[0].colony_distance);
  }
  state.counters["planets"] = n_planets_in_summary;
  state.counters["ships"] = n_ships_in_summary;
  testenv::Stop_Headless();
}

// The hostile filter switched on and off in turn: the planet list (of
// another length each time, so replaced and sorted), then the ship list.
void BM_FilterClick(benchmark::State& state) {
  Start();
  Build(static_cast<int>(state.range(0)));
  After_Order();
  for (auto _ : state) {
    planet_filter[FILTER_HOSTILE] = planet_filter[FILTER_HOSTILE] != 0 ? 0 : 1;
    Filter_Explored_Planets();
    After_Order();
    benchmark::DoNotOptimize(planet_summary[0].colony_distance);
  }
  state.counters["ships"] = n_ships_in_summary;
  testenv::Stop_Headless();
}

BENCHMARK(BM_SendClick)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterClick)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
