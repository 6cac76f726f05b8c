// Whole games with the random events and the attackers from beyond: events
// come as often as they may, raids are sent, and every invariant holds after
// every turn; the attackers' purchases last through a save, not into a new
// game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/attackers/attackers.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/new_game.h"
#include "game/model/savegame.h"
#include "game/model/settings.h"
#include "game/services/ai.h"
#include "tests/tools/sim/session_test.h"
#include "tools/sim/event_trace.h"
#include "tools/sim/invariants.h"
#include "tools/sim/runner.h"

namespace {

class EventsGameTest : public simtest::Session_Test<> {
 protected:
  void Open(std::uint32_t seed, int tech, int difficulty) {
    sim::Options o;
    o.seed = seed;
    o.size = 1;
    o.players = 4;
    o.tech = tech;
    o.difficulty = difficulty;
    Open_Game(o);
  }
};

TEST_F(EventsGameTest, EventsAndRaidsInAWholeGameWithEveryInvariantHolding) {
  Open(21, 2, 4);
  sim::Event_Trace trace;
  int events = 0, raids = 0;
  for (int turn = 0; turn < 160; ++turn) {
    // The next event as soon as one may come.
    last_event_year = stardate - 2000;
    event_delay_count = 5;
    sim::Play_Turn();
    for (const sim::Broken_Invariant& b : sim::Check_Invariants()) {
      ADD_FAILURE() << "turn " << turn << ": " << b.name << ": " << b.detail;
    }
    if (HasFailure()) break;
    for (const std::string& line : trace.Changes()) {
      events += line.find(": state 6 ") != std::string::npos ||
                line.find(": state 5 ") != std::string::npos;
      raids += line.find(" raid: ") != std::string::npos;
    }
  }
  EXPECT_GE(events, 10);
  EXPECT_GE(raids, 1);
}

// A loaded game goes on with the cheaper ships and closed sizes of the saved
// one; the next new game starts afresh.
TEST_F(EventsGameTest, TheAttackersPurchasesLastThroughASaveButNotIntoANewGame) {
  Open(3, 2, 4);
  // What a long game's purchases leave.
  zirodoz_purchases = {0x05, 1};
  Zirodoz_Defaults();
  const std::vector<std::int16_t> costs(zirodoz_ship_cost, zirodoz_ship_cost + ZIRODOZ_SIZES);
  const std::vector<std::int16_t> raiders(n_max_zirodoz_off_ships,
                                          n_max_zirodoz_off_ships + ZIRODOZ_SIZES);
  ASSERT_EQ(Save_Game(4), 1);
  zirodoz_purchases = {};
  Zirodoz_Defaults();
  ASSERT_EQ(Load_Game(4), 1);
  EXPECT_EQ(std::vector<std::int16_t>(zirodoz_ship_cost, zirodoz_ship_cost + ZIRODOZ_SIZES), costs);
  EXPECT_EQ(
      std::vector<std::int16_t>(n_max_zirodoz_off_ships, n_max_zirodoz_off_ships + ZIRODOZ_SIZES),
      raiders);
  EXPECT_EQ(offensive_titan_ship_built, 1);
  // A second new game in the same run of the program.
  Init_New_Game(settings.difficulty, settings.galaxy_size, settings.galaxy_age,
                settings.num_players, settings.strategic_combat, settings.tech_level);
  EXPECT_EQ(n_max_zirodoz_off_ships[0], 4);
  EXPECT_EQ(n_max_zirodoz_off_ships[2], 3);
  EXPECT_EQ(zirodoz_ship_cost[4], 75);
  EXPECT_EQ(offensive_titan_ship_built, 0);
}

}  // namespace
