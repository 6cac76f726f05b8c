// A colony's defenders: the orbital station's mounts as loaded, and the
// deployment, where the defenders of a colony with a station stand beside
// it in the columns next to their first, each place clear of the planet's
// block and of the station's 4 x 4 block.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/combat/tactical/tactical.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "tests/game/combat/tactical/tactical_fixture.h"
#include "tests/support/galaxy.h"

namespace {

using namespace tactical_test;

constexpr int kDefenders = 40;

class Deployment : public TacticalTest {
 protected:
  int station = -1;
  int colony_ = -1;
  // Player 1 attacks player 0's colony with a star base, which 40 small
  // warships defend; the defenders are this machine's, so they deploy on
  // the left.
  void SetUp() override {
    TacticalTest::SetUp();
    PLAYER_NUM = 0;
    const int st = fixture::Add_Star(100, 100);
    colony_ = fixture::Add_Colony(0, fixture::Add_Planet(st), 4);
    colony[colony_].building[BUILDING_STAR_BASE] = 1;
    Prepare_Tactical_Battle(1, 0, colony_);
    Load_Colony_Defense(colony_);
    Load_Combat_Ship(Warship(1, st, 1, kLaser, 1), Next_Combat_Slot());
    for (int i = 0; i < kDefenders; ++i) {
      Load_Combat_Ship(Warship(0, st, 1, kLaser, 1), Next_Combat_Slot());
    }
    Deploy_Ships();
    for (int s = 1; s < combat_total_ship_count; ++s) {
      if (combat_data[s].drive_type == 0) station = s;
    }
  }
};

// The station's point-defence beams are the owner's best for the space
// they take, as the colony's own are, not merely the hardest hitting.
TEST_F(Deployment, AStationsPointDefenceIsTheBestForItsSpace) {
  for (const int app : {120, 100, 104, 70, 187, 167, 33, 58, 121, 119}) fixture::Learn(0, app);
  const int best = Best_Point_Defense_Weapon_By_Size(0);
  ASSERT_NE(best, Best_Point_Defense_Weapon(0));
  Prepare_Tactical_Battle(1, 0, colony_);
  Load_Colony_Defense(colony_);
  ASSERT_EQ(combat_total_ship_count, 2);
  int mounts = 0;
  for (const s_combat_mount& m : combat_data[1].mounts) {
    if (m.weapon <= 0 || (m.mods & MOD_POINT_DEFENSE_BIT) == 0) continue;
    ++mounts;
    EXPECT_EQ(m.weapon, best);
  }
  EXPECT_GT(mounts, 0);
}

// The planet at column 25 - 15 and row 34, the station 11 columns right of
// it and a row down: its block (21..24, 35..38) keeps the defenders out of
// rows 33..38 of the columns it reaches, and no further.
TEST_F(Deployment, TheStationBlocksOnlyTheRowsItsBlockTouches) {
  ASSERT_GT(station, 0);
  ASSERT_EQ(+combat_data[PLANET_SLOT].grid_x, 10);
  ASSERT_EQ(+combat_data[PLANET_SLOT].grid_y, 34);
  ASSERT_EQ(+combat_data[station].grid_x, 21);
  ASSERT_EQ(+combat_data[station].grid_y, 35);
  const struct {
    int x, y;
    bool free;
  } cases[] = {
      {22, 32, true},  {22, 33, false}, {22, 38, false}, {22, 39, true},
      {22, 50, true},  {19, 39, true},  {19, 33, false}, {25, 35, true},
      {24, 35, false}, {12, 35, false},  // the last on the planet's block
  };
  for (const auto& k : cases) {
    EXPECT_EQ(Ship_Can_Deploy_At(k.x, k.y, station), k.free) << k.x << "," << k.y;
  }
  // Without a station only the planet's block counts.
  EXPECT_TRUE(Ship_Can_Deploy_At(22, 35, 0));
}

// Forty defenders fill columns 25, 22 and 19 (the last two around the
// station), every one on a place the rule lets it take.
TEST_F(Deployment, DefendersBesideAStationStandInTheNextColumns) {
  std::set<int> columns;
  int placed = 0;
  for (int s = 1; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.owner != 0 || c.drive_type == 0) continue;
    ++placed;
    columns.insert(c.grid_x);
    EXPECT_TRUE(Ship_Can_Deploy_At(c.grid_x, c.grid_y, station)) << c.grid_x << "," << c.grid_y;
    EXPECT_EQ(+c.facing, 0);
  }
  EXPECT_EQ(placed, kDefenders);
  EXPECT_EQ(columns, (std::set<int>{19, 22, 25}));
}

}  // namespace
