// The monsters with a drive in a whole game. The stars' guardians have no
// drive, and a roaming amoeba, crystal, dragon or hydra that an event brings
// rarely outlives the withdrawals after the battles of its arrival turn, so
// the void eel is the monster that is seen moving: it rests at its star,
// breeds after thirty turns, and one of the two eels then moves on toward a
// colonised star, ordered by the monsters' step that follows the computer
// players' orders in every turn.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "tests/tools/sim/session_test.h"
#include "tools/sim/invariants.h"
#include "tools/sim/runner.h"

namespace {

// A small galaxy of two empires without the attackers from beyond, in which
// an eel comes with an event and, having bred, moves on before turn 190.
constexpr std::uint32_t kMonsterSeed = 130;
constexpr int kMonsterEmpires = 2;
constexpr int kMonsterTurns = 190;

using simtest::kSmallGalaxy;
using MonsterGameTest = simtest::Session_Test<>;

TEST_F(MonsterGameTest, AnEelThatRestedAtAStarMovesOnLater) {
  sim::Options o;
  o.seed = kMonsterSeed;
  o.size = kSmallGalaxy;
  o.players = kMonsterEmpires;
  o.attackers = false;
  Open_Game(o);
  bool resting[MAX_SHIPS] = {};
  int moved = 0;
  for (int turn = 1; turn <= kMonsterTurns && moved == 0; ++turn) {
    sim::Play_Turn();
    for (const sim::Broken_Invariant& b : sim::Check_Invariants()) {
      FAIL() << "turn " << turn << ": " << b.name << ": " << b.detail;
    }
    for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
      const s_ship& s = ship[i];
      if (s.owner != OWNER_EEL || s.design.ftl_speed == 0 || s.status >= SHIP_FREE) {
        resting[i] = false;
      } else if (s.status == SHIP_AT_STAR) {
        resting[i] = true;
      } else if (resting[i]) {
        moved = turn;
      }
    }
  }
  // A change of the rules on purpose may move the eel's coming: find a game
  // where an eel event comes early ("astrarch-sim --size 0 --players 2
  // --attackers 0 --trace-events --turns 200 --seed N" prints "eel" lines)
  // and check that the eel moves on about thirty turns after it arrived.
  EXPECT_GT(moved, 0) << "no eel moved on within " << kMonsterTurns << " turns";
}

}  // namespace
