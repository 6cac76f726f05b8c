// The ship officers' combat bonuses by skill grade and level.
#include <gtest/gtest.h>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/services/combat.h"
#include "platform/platform.h"

namespace {

class OfficerBonusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::reset_all();
    Reset_All_Modules();
    Allocate_Data_Space();
    NUM_PLAYERS = 2;
    // Leader 4 becomes an assigned ship officer of empire 0 with no experience. The bonus
    // functions read these fields.
    leaders[4].owner = 0;
    leaders[4].status = LEADER_STATUS_ASSIGNED;
    leaders[4].kind = LEADER_SHIP_OFFICER;
    leaders[4].experience = 0;
  }
};

TEST_F(OfficerBonusTest, BasicAndAdvancedGrades) {
  // Expectations scale with level + 1, so the test holds for whatever level zero experience gives.
  const int level = Owned_Officer_Level(4);
  struct Case {
    int (*bonus)(int);
    int skill;  // pair number in the officer mask
    int basic, advanced;
  } cases[] = {
      {Engineer_Bonus, 0, 2 * (level + 1), 3 * (level + 1)},
      {Fighter_Pilot_Bonus, 1, 5 * (level + 1), 15 * (level + 1) / 2},
      {Galactic_Lore_Bonus, 2, 5 * (level + 1), 15 * (level + 1) / 2},
      {Helmsman_Bonus, 3, 5 * (level + 1), 15 * (level + 1) / 2},
      {Leader_Ordnance_Bonus, 5, 5 * (level + 1), 15 * (level + 1) / 2},
      {Security_Bonus, 6, 2 * (level + 1), 3 * (level + 1)},
      {Weaponry_Bonus, 7, 5 * (level + 1), 15 * (level + 1) / 2},
  };
  for (const Case& c : cases) {
    leaders[4].special_skills = 0;
    EXPECT_EQ(c.bonus(4), 0) << c.skill;
    // Skill k occupies bits 2k and 2k+1: 1 is basic grade, 2 advanced, and 3 reads as basic. Pair
    // 4 is not tested.
    leaders[4].special_skills = 1u << (2 * c.skill);
    EXPECT_EQ(c.bonus(4), c.basic) << c.skill;
    leaders[4].special_skills = 2u << (2 * c.skill);
    EXPECT_EQ(c.bonus(4), c.advanced) << c.skill;
    leaders[4].special_skills = 3u << (2 * c.skill);  // the basic grade is tested first
    EXPECT_EQ(c.bonus(4), c.basic) << c.skill;
  }
  // Indices below 0 or at NUM_LEADERS give no bonus.
  EXPECT_EQ(Engineer_Bonus(-1), 0);
  EXPECT_EQ(Engineer_Bonus(NUM_LEADERS), 0);
}

TEST_F(OfficerBonusTest, BarracksLimitsFollowTheUnitsAndTrait30) {
  Init_Colonies_Array();
  planet[0].star = 0;
  Init_Colony(0, 0, 1);
  struct Case {
    int units;
    bool trait;
    int infantry, tanks;
  } cases[] = {
      {0, false, 1, 1}, {1, false, 1, 1}, {9, false, 4, 2},
      {9, true, 9, 4},  {3, true, 3, 1},  {42, false, 21, 10},
  };
  // The table fits infantry equal to half the population, or the whole of it with trait 30, never
  // below 1, and tanks equal to half that infantry, never below 1. For example, 42 pops give 21
  // infantry and 10 tanks, and 9 pops with the trait give 9 and 4.
  for (const Case& c : cases) {
    colony[0].population = static_cast<std::uint8_t>(c.units);
    player[1].race_specials[30] = c.trait ? 1 : 0;
    EXPECT_EQ(Colony_Infantry_Barracks_Limit(0), c.infantry) << c.units << " " << c.trait;
    EXPECT_EQ(Colony_Tank_Barracks_Limit(0), c.tanks) << c.units << " " << c.trait;
  }
}

}  // namespace
