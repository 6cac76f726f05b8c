// A whole game pinned down: six computer empires with an advanced start on a
// medium galaxy, played from a fixed seed to turn 50, must reach exactly the
// game records recorded here (the digest of the game). Any change of a
// game rule, a draw of the random numbers or the stand-in data changes the
// digest; when such a change is intended, refresh the value (see kGoldenRefresh).
#include <gtest/gtest.h>

#include <string>

#include "game/model/gamedata.h"
#include "tests/tools/sim/session_test.h"
#include "tools/sim/runner.h"

namespace {

constexpr std::uint32_t kGoldenSeed = 7;
constexpr int kGoldenTurns = 50;
constexpr int kGoldenEmpires = 6;
constexpr int kAdvancedStart = 2;

// The digest of the game at turn 50.
constexpr char kGoldenDigest[] = "1e8e0dc365e4182d";

constexpr char kGoldenRefresh[] =
    "The game at turn 50 differs from the recorded one. If a rule, a random draw or the "
    "stand-in data changed on purpose, record the new digest: run\n"
    "  build/test/tools/sim/astrarch-sim --seed 7 --size 1 --players 6 --tech 2 --turns 50 "
    "--digest\n"
    "and put the printed digest into kGoldenDigest in tests/tools/sim/golden_game_test.cpp. "
    "Otherwise the change altered the game by mistake.";

using simtest::kMediumGalaxy;
using GoldenGameTest = simtest::Session_Test<>;

TEST_F(GoldenGameTest, TurnFiftyOfAFixedSeedMatchesTheRecordedGame) {
  sim::Options o;
  o.seed = kGoldenSeed;
  o.size = kMediumGalaxy;
  o.players = kGoldenEmpires;
  o.tech = kAdvancedStart;
  Open_Game(o);
  for (int t = 0; t < kGoldenTurns; ++t) sim::Play_Turn();
  ASSERT_EQ(stardate, FIRST_STARDATE + kGoldenTurns);
  EXPECT_EQ(sim::Game_Digest(), kGoldenDigest) << kGoldenRefresh;
}

}  // namespace
