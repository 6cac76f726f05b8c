#include "game/model/newgame/new_game.h"

#include <gtest/gtest.h>

#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/turn/next_turn.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class NewGameRulesTest : public GalaxyTest {};

// What a saved game does not hold is rebuilt from the records, so that a
// loaded game goes on as the one that was saved.
TEST_F(NewGameRulesTest, UnsavedStateIsRebuiltFromTheRecords) {
  cur_map_x = 30;
  current_screen = SCREEN_MAIN;
  Set_Defaults();
  EXPECT_EQ(cur_map_x, 0);
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  EXPECT_EQ(all_ai_game, 0);  // player 0 is human
  EXPECT_EQ(council_winner, -1);
  player[0].objective = 3;  // handed to the computer
  Set_Defaults();
  EXPECT_EQ(all_ai_game, 1);
  game_type = GAME_HOTSEAT;  // only a single-player game is an all-computer game
  Set_Defaults();
  EXPECT_EQ(all_ai_game, 0);
  player[1].council_elected = 1;
  Set_Defaults();
  EXPECT_EQ(council_winner, 1);
}

TEST_F(NewGameRulesTest, MonstersAndTheGuardianBecomeShips) {
  const int lair = Add_Star(60, 60);
  Add_Planet(lair);
  const int vorun = Add_Star(200, 100);
  star[lair].special = STAR_SPECIAL_MONSTER;
  star[vorun].special = STAR_SPECIAL_VORUN;
  Make_System_Monsters_Into_Ships();
  int monsters = 0, guardians = 0;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    if (ship[i].status == SHIP_FREE) continue;
    if (ship[i].owner >= 10 && ship[i].owner <= 14 && ship[i].location == lair) ++monsters;
    if (ship[i].owner == 9 && ship[i].location == vorun) ++guardians;
  }
  EXPECT_EQ(monsters, 1);
  EXPECT_EQ(guardians, 1);
  EXPECT_EQ(star[lair].twinkle, 0);
}

}  // namespace
