// Whole games in which the computer empires are at war: their fleets set
// out to attack each other's colonies and fight, with every invariant
// checked after each turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/init/reset.h"
#include "game/ai/fleets/missions.h"
#include "game/diplomacy/services.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/standin_data.h"
#include "tools/sim/invariants.h"
#include "tools/sim/runner.h"

namespace {

constexpr int kTurns = 80;

// Each test starts from a reset platform and reset module state, so nothing from an earlier game
// in the process carries into the session it opens.
class AiFleetsGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::uninstall();
    plat::reset_all();
    Reset_All_Modules();
  }
  void TearDown() override { session_.Close(); }
  sim::Session session_;
};

// Counts the live ship slots owned by an empire (owner 0 to MAX_PLAYERS - 1) whose design is a
// warship; ships with other owner codes are left out.
int Empire_Warships() {
  int n = 0;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const s_ship& s = ship[i];
    n += s.owner >= 0 && s.owner < MAX_PLAYERS && s.status != SHIP_FREE &&
         s.design.ship_type == SHIP_TYPE_WARSHIP;
  }
  return n;
}

bool Attack_Mission(int m) {
  return m == AI_MISSION_ASSAULT || m == AI_MISSION_RAID || m == AI_MISSION_OVERWHELM;
}

TEST_F(AiFleetsGameTest, EmpiresAtWarSendTheirFleetsAgainstEachOther) {
  sim::Options o;
  o.seed = 7;
  o.size = 0;
  o.players = 4;
  o.tech = 2;
  o.data_dir = test::Standin_Data();
  std::string error;
  ASSERT_TRUE(session_.Open(o, &error)) << error;
  // Every pair of empires is set at war and in contact before the first turn, so the computer
  // players have enemies to plan attacks against.
  for (int a = 0; a < NUM_PLAYERS; ++a) {
    for (int b = 0; b < NUM_PLAYERS; ++b) {
      if (a == b) continue;
      player[a].treaty[b] = TREATY_WAR_COMPUTERS;
      player[a].contact[b] = 1;
    }
  }
  // Ships sent on an attack (counted each turn they fly), warships lost.
  int sent = 0;
  int lost = 0;
  for (int turn = 1; turn <= kTurns; ++turn) {
    const int before = Empire_Warships();
    sim::Play_Turn();
    for (int i = 0; i < MAX_SHIPS; ++i) {
      const s_ship& s = ship[i];
      if (s.owner >= 0 && s.owner < MAX_PLAYERS && s.status != SHIP_FREE &&
          Attack_Mission(s.mission)) {
        ++sent;
      }
    }
    // Only the net drop counts: a turn in which builds outnumber losses adds 0 rather than a
    // negative amount.
    lost += std::max(before - Empire_Warships(), 0);
    // FAIL ends the test at the first broken invariant and names its turn.
    for (const sim::Broken_Invariant& b : sim::Check_Invariants()) {
      FAIL() << "turn " << turn << ": " << b.name << ": " << b.detail;
    }
  }
  EXPECT_GT(sent, 0);
  EXPECT_GT(lost, 0);
}

}  // namespace
