// Whole new games on the stand-in data set, made through the headless
// runner's session: complete, saved, reproducible, and with the humans'
// races and banners left to them.
#include "game/model/newgame/new_game.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/turn/next_turn.h"
#include "platform/fs.h"
#include "tests/tools/sim/session_test.h"
#include "tools/sim/invariants.h"
#include "tools/sim/runner.h"

namespace {

class NewGameTest : public simtest::Session_Test<> {
 protected:
  void Open(std::uint32_t seed, int size, int players, int tech) {
    sim::Options o;
    o.seed = seed;
    o.size = size;
    o.players = players;
    o.tech = tech;
    Open_Game(o);
  }
  // Each broken invariant is added as a failure without stopping, so one test reports every
  // invariant that fails at once.
  void Expect_Invariants() {
    for (const sim::Broken_Invariant& b : sim::Check_Invariants()) {
      ADD_FAILURE() << b.name << ": " << b.detail;
    }
  }
};

TEST_F(NewGameTest, ANewGameIsCompleteAndSavedBeforeItsFirstTurn) {
  // Seed 9, medium galaxy, six empires, tech level 1.
  Open(9, 1, 6, 1);
  EXPECT_EQ(stardate, FIRST_STARDATE);
  EXPECT_EQ(NUM_PLAYERS, 6);
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  EXPECT_EQ(all_ai_game, 1);  // no human in it
  EXPECT_EQ(council_winner, -1);
  // The game's file must already be on disk right after it is made, before any turn is played.
  EXPECT_TRUE(plat::fs::exists("SAVE10.GAM"));
  std::set<int> races, banners;
  for (int p = 0; p < NUM_PLAYERS; ++p) {
    const s_player& pl = player[p];
    races.insert(pl.race);
    banners.insert(pl.banner);
    EXPECT_LT(pl.personality, 6) << p;
    EXPECT_LT(pl.objective, 6) << p;
    // The unary plus promotes the small integer field, so gtest prints a number rather than a
    // character when this fails.
    EXPECT_EQ(+pl.treasury, 50) << p;
    EXPECT_EQ(pl.offered_leader, -1) << p;
    EXPECT_EQ(+pl.surrender_to, -1) << p;
    EXPECT_NE(pl.emperor_name[0], '\0') << p;
    ASSERT_GE(+pl.home_planet, 0) << p;
    const int c = planet[pl.home_planet].colony;
    ASSERT_GE(c, 0) << p;
    EXPECT_EQ(colony[c].owner, p);
    EXPECT_GT(colony[c].population, 0) << p;
  }
  // Six distinct values over six empires means no two empires share a race or a banner.
  EXPECT_EQ(races.size(), 6u);
  EXPECT_EQ(banners.size(), 6u);
  for (int s = 0; s < NUM_STARS; ++s) {
    for (const std::int8_t e : star[s].surrendered_to) EXPECT_EQ(e, -1);
  }
  Expect_Invariants();
}

TEST_F(NewGameTest, ANewGameKeepsNoTurnMessageOfTheGameBefore) {
  Open(9, 1, 6, 1);
  bool any = false;
  // Up to twelve turns are played until some empire holds a message; the assertion makes sure the
  // clearing checked below has something to clear.
  for (int t = 0; t < 12 && !any; ++t) {
    sim::Play_Turn();
    for (int p = 0; p < NUM_PLAYERS; ++p) any = any || n_msgs[p] != 0;
  }
  ASSERT_TRUE(any);
  Make_New_Game(nullptr);
  // All MAX_PLAYERS slots are checked, not only the six in play.
  for (int p = 0; p < MAX_PLAYERS; ++p) EXPECT_EQ(n_msgs[p], 0) << p;
  for (const s_msg& m : msgs) EXPECT_EQ(m.type, 0);
  EXPECT_EQ(displayed_msgs, 0);
}

TEST_F(NewGameTest, TheNewGamesSaveLoadsIntoTheSameFirstTurn) {
  Open(21, 2, 5, 2);
  // Loading the automatic save after one turn must restore this digest, and replaying that turn
  // must reach the same first-turn digest.
  const std::string made = sim::Game_Digest();

  sim::Play_Turn();
  const std::string first_turn = sim::Game_Digest();
  ASSERT_EQ(Load_Game(AUTOSAVE_SLOT), 1);
  EXPECT_EQ(sim::Game_Digest(), made);
  sim::Play_Turn();
  EXPECT_EQ(sim::Game_Digest(), first_turn);
  Expect_Invariants();
}

TEST_F(NewGameTest, ComputerEmpiresLeaveTheHumansRaceAndBannerEvenBelowIt) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    Open(seed, 2, 6, 0);
    // A human at the highest index chose race 4 and banner 2 on the race
    // screens; the computer empires are made again around it.
    for (int p = 0; p < MAX_PLAYERS; ++p) player[p].objective = 0;
    player[5].objective = OBJECTIVE_HUMAN;
    player[5].race = 4;
    player[5].banner = 2;
    Init_New_Game(settings.difficulty, settings.galaxy_size, settings.galaxy_age, 6,
                  settings.strategic_combat, settings.tech_level);
    EXPECT_EQ(all_ai_game, 0);
    EXPECT_EQ(player[5].race, 4);
    EXPECT_EQ(player[5].objective, OBJECTIVE_HUMAN);
    for (int p = 0; p < 5; ++p) {
      EXPECT_NE(player[p].race, 4) << p;
      EXPECT_NE(player[p].banner, 2) << p;
    }
    // Closing and calling SetUp resets every module, so each seed starts from nothing.
    session_.Close();
    SetUp();
  }
}

}  // namespace
