// Tactical battles the computer fights on both sides: 10, 40 and 99
// warships a side at a colony with beam and missile bases and a star base,
// from deployment to the write-back. Google Benchmark reports the time of a
// whole battle (the galaxy is built again before each, untimed).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/special/random.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/player.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "platform/fs.h"
#include "tests/support/galaxy.h"
#include "tests/support/headless_env.h"

namespace {

constexpr int kLaser = 1;
constexpr int kMissile = 14;
constexpr std::int32_t kScreenBlock = 1200000;

// Adds a warship with one weapon slot. Slot 0 is cleared first and then gets count copies of the
// weapon, all working, plus 5 rounds of ammunition only when the weapon is the missile. Returns
// the new ship's index.
int Warship(int owner, int star_index, int hull, int weapon, int count) {
  const int s = fixture::Add_Ship(owner, star_index, hull, SHIP_TYPE_WARSHIP);
  s_ship_design& d = ship[s].design;
  d.computer = 1;
  d.armor = 1;
  d.shield = 1;
  d.combat_speed = 8;
  d.weapon[0] = {};
  d.weapon[0].weapon = static_cast<std::int16_t>(weapon);
  d.weapon[0].count = d.weapon[0].working = static_cast<std::uint8_t>(count);
  d.weapon[0].arcs = 15;
  d.weapon[0].ammunition = weapon == kMissile ? 5 : 0;
  return s;
}

// Star and colony stay -1 until Build sets them. The two lists hold ship indexes, passed to
// Tactical_Combat as raw int16 arrays.
struct Battle {
  int star = -1, colony_index = -1;
  std::vector<std::int16_t> attackers, defenders;
};

Battle Build(int per_side) {
  fixture::New_Galaxy(2);
  for (int p = 0; p < 2; ++p) player[p].objective = 2;
  fixture::Meet(0, 1);
  // Both directions are set, so each side sees the other at war.
  player[0].treaty[1] = player[1].treaty[0] = TREATY_WAR_FIRST;
  Battle b;
  b.star = fixture::Add_Star(100, 100);
  // Player 1 owns the colony, so it defends alongside its fleet.
  b.colony_index = fixture::Add_Colony(1, fixture::Add_Planet(b.star), 8);
  colony[b.colony_index].building[BUILDING_BEAM_BASE] = 1;
  colony[b.colony_index].building[BUILDING_MISSILE_BASE] = 1;
  colony[b.colony_index].building[BUILDING_STAR_BASE] = 1;
  for (int i = 0; i < per_side; ++i) {
    // Hulls cycle 0 to 3. Every third ship carries missiles: with 10 a side, ships 0, 3, 6 and 9
    // get missiles and the other six get lasers.
    const int hull = i % 4;
    const int weapon = i % 3 == 0 ? kMissile : kLaser;
    b.attackers.push_back(static_cast<std::int16_t>(Warship(0, b.star, hull, weapon, 6)));
    b.defenders.push_back(static_cast<std::int16_t>(Warship(1, b.star, hull, weapon, 6)));
  }
  // Seeding after the galaxy is built makes every timed battle start from the same random state,
  // whatever the building consumed.
  Set_Random_Seed(4242);
  return b;
}

// The data space, screen block, settings, tech and strings are set up once per run, outside the
// timed loop. Each iteration only rebuilds the galaxy.
void BM_ComputerBattle(benchmark::State& state) {
  testenv::Start_Headless();
  Allocate_Data_Space();
  screen_seg = Allocate_Space(kScreenBlock);
  Set_Default_Game_Settings();
  plat::fs::set_game_dir(ASTRARCH_BENCH_DATA);
  Init_Tech();
  Load_Lumo_Strings();
  settings.strategic_combat = 0;
  const int per_side = static_cast<int>(state.range(0));
  int turns = 0;
  for (auto _ : state) {
    // Building is paused out of the timing, so only Tactical_Combat is measured.
    state.PauseTiming();
    Battle b = Build(per_side);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Tactical_Combat(b.attackers.data(), per_side, b.defenders.data(),
                                             per_side, b.star, b.colony_index, 0));
    // combat_turn is read after each battle. The counter reports the value from the last
    // iteration.
    turns = combat_turn;
  }
  state.counters["combat_turns"] = turns;
  testenv::Stop_Headless();
}

// Each argument is a separate run of that many ships per side, reported in milliseconds.
BENCHMARK(BM_ComputerBattle)->Arg(10)->Arg(40)->Arg(99)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
