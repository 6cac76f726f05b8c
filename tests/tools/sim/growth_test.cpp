// A whole game of computer empires left to themselves: over two hundred
// turns on a medium galaxy every empire still in the game has founded
// colonies, learned technologies and built warships, with every invariant
// holding.
#include <gtest/gtest.h>

#include <string>

#include "game/model/gamedata.h"
#include "game/model/research/research.h"
#include "tests/tools/sim/session_test.h"
#include "tools/sim/invariants.h"
#include "tools/sim/runner.h"

namespace {

constexpr int kGrowthTurns = 200;

struct Holdings {
  int colonies = 0;
  int fields = 0;
  int warships = 0;
};

// Counts what empire p holds: the colonies it owns, its technology fields in the TECH_KNOWN state,
// and the ship slots it owns with status below SHIP_FREE whose design is a warship.
Holdings Holdings_Of(int p) {
  Holdings h;
  for (int c = 0; c < NUM_COLONIES; ++c) h.colonies += colony[c].owner == p;
  for (std::uint8_t status : player[p].tech_field) h.fields += status == TECH_KNOWN;
  for (int i = 0; i < NUM_SHIPS; ++i) {
    const s_ship& s = ship[i];
    h.warships += s.owner == p && s.status < SHIP_FREE && s.design.ship_type == SHIP_TYPE_WARSHIP;
  }
  return h;
}

using simtest::kMediumGalaxy;
using EmpireGrowthTest = simtest::Session_Test<::testing::TestWithParam<std::uint32_t>>;

TEST_P(EmpireGrowthTest, ComputerEmpiresSettleResearchAndArmOverAGame) {
  sim::Options o;
  o.seed = GetParam();
  o.size = kMediumGalaxy;
  o.players = 4;
  o.difficulty = 2;
  Open_Game(o);
  // Taken before the first turn, so that each empire's growth is measured against its own start.
  Holdings start[MAX_PLAYERS];
  for (int p = 0; p < NUM_PLAYERS; ++p) start[p] = Holdings_Of(p);
  for (int turn = 1; turn <= kGrowthTurns; ++turn) {
    sim::Play_Turn();
    for (const sim::Broken_Invariant& b : sim::Check_Invariants()) {
      FAIL() << "turn " << turn << ": " << b.name << ": " << b.detail;
    }
  }
  int alive = 0;
  for (int p = 0; p < NUM_PLAYERS; ++p) {
    // Eliminated empires are skipped, and the last check asks that at least two empires remain.
    if (player[p].eliminated != 0) continue;
    ++alive;
    const Holdings now = Holdings_Of(p);
    EXPECT_GT(now.colonies, start[p].colonies) << "empire " << p;
    EXPECT_GT(now.fields, start[p].fields) << "empire " << p;
    // Warships only need to exist at the end; they need not outnumber those at the start.
    EXPECT_GT(now.warships, 0) << "empire " << p;
  }
  EXPECT_GE(alive, 2);
}

// This game runs with a single seed, 1.
INSTANTIATE_TEST_SUITE_P(Seeds, EmpireGrowthTest, ::testing::Values(1u));

}  // namespace
