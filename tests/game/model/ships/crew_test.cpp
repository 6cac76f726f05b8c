// Crew experience from training, academies and instructors, and crew levels.
#include "game/model/ships/crew.h"

#include <gtest/gtest.h>

#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "tests/support/galaxy.h"

namespace {

// Two stars a hundred apart on one row. Only the academy test puts colonies at home; away has
// none, so ships parked there get just the base training point.
class CrewTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    home = fixture::Add_Star(100, 100);
    away = fixture::Add_Star(200, 100);
  }
  int home = -1;
  int away = -1;
};

// The cases trace the thresholds: 50 gives level 1, 150 level 2, 500 level 3 and 1000 level 4. The
// warlord trait adds one level, so 49 becomes 1 and 1000 becomes 5, and 30000 reaches no level
// past those.
TEST_F(CrewTest, LevelFollowsTheExperience) {
  const int s = fixture::Add_Ship(1, away);
  struct Case {
    int experience;
    bool warlord;
    int level;
  } cases[] = {{0, false, 0},     {49, false, 0},  {50, false, 1},  {149, false, 1},
               {150, false, 2},   {500, false, 3}, {999, false, 3}, {1000, false, 4},
               {30000, false, 4}, {49, true, 1},   {999, true, 4},  {1000, true, 5},
               {30000, true, 5}};
  // Each case overwrites the experience and the trait on the same ship before recomputing, so no
  // case depends on the one before.
  for (const Case& c : cases) {
    ship[s].crew_experience = static_cast<std::int16_t>(c.experience);
    player[1].race_specials[RACE_TRAIT_WARLORD] = c.warlord ? 1 : 0;
    Calc_Ship_Level(s);
    EXPECT_EQ(ship[s].crew_level, c.level) << c.experience << " " << c.warlord;
  }
}

TEST_F(CrewTest, TrainingStopsAtFiveHundredButKeepsBattleExperience) {
  const int s = fixture::Add_Ship(1, away);
  ship[s].crew_experience = 498;
  // At one point a turn, five turns from 498 would reach 503, but the cap holds it at 500.
  for (int turn = 0; turn < 5; ++turn) Do_All_Ships_XP_Check();
  EXPECT_EQ(+ship[s].crew_experience, 500);
  EXPECT_EQ(ship[s].crew_level, 3);
  // Setting the trait between checks shows that the turn's check also recomputes the level. 500 is
  // level 3 without the trait and 4 with it.
  player[1].race_specials[RACE_TRAIT_WARLORD] = 1;
  Do_All_Ships_XP_Check();
  EXPECT_EQ(ship[s].crew_level, 4);
  // Experience won in battle is never trained away.
  ship[s].crew_experience = 800;
  Do_All_Ships_XP_Check();
  EXPECT_EQ(+ship[s].crew_experience, 800);
}

TEST_F(CrewTest, AcademiesAtTheStarAddBeforeTheCap) {
  // Each of three own colonies at home has the academy. One turn then gives 1 base point plus 1
  // per academy, 4 in all.
  for (int orbit = 0; orbit < 3; ++orbit) {
    const int c = fixture::Add_Colony(1, fixture::Add_Planet(home));
    colony[c].building[BUILDING_MILITARY_ACADEMY] = 1;
  }
  // Another empire's academy and one without the building add nothing.
  colony[fixture::Add_Colony(0, fixture::Add_Planet(home))].building[BUILDING_MILITARY_ACADEMY] = 1;
  fixture::Add_Colony(1, fixture::Add_Planet(home));
  const int s = fixture::Add_Ship(1, home);
  Do_All_Ships_XP_Check();
  EXPECT_EQ(+ship[s].crew_experience, 4);
  // 497 + 4 would be 501, so the cap is applied after the academies add.
  ship[s].crew_experience = 497;
  Do_All_Ships_XP_Check();
  EXPECT_EQ(+ship[s].crew_experience, 500);
  // Not at rest at the star: no academy.
  const int moving = fixture::Add_Moving_Ship(1, 150, 100, home, 1);
  Do_All_Ships_XP_Check();
  EXPECT_EQ(+ship[moving].crew_experience, 1);
}

// Ships owned by 8 and 12, a slot marked free and a scrapped ship of empire 1 all keep zero
// experience after a turn.
TEST_F(CrewTest, OnlyEmpireShipsTrain) {
  const int attacker = fixture::Add_Ship(8, away);
  const int monster = fixture::Add_Ship(12, away);
  const int free_slot = fixture::Add_Ship(1, away);
  ship[free_slot].status = SHIP_FREE;
  const int scrapped = fixture::Add_Ship(1, away);
  ship[scrapped].status = SHIP_SCRAPPED;
  Do_All_Ships_XP_Check();
  for (int s : {attacker, monster, free_slot}) EXPECT_EQ(+ship[s].crew_experience, 0) << s;
  EXPECT_EQ(+ship[scrapped].crew_experience, 0);
}

// Leader 5 has the most experience but a nonzero eta, so it is passed over. Of the arrived
// instructors, leader 4's bonus is the larger and becomes empire 1's bonus, while empire 0 has
// none and gets 0.
TEST_F(CrewTest, BestArrivedInstructorTrainsEveryShipOfItsEmpire) {
  fixture::Hire_Leader(3, 1, LEADER_COLONY_LEADER);
  fixture::Give_Leader_Skill(3, SKILL_INSTRUCTOR);
  fixture::Hire_Leader(4, 1, LEADER_COLONY_LEADER);
  fixture::Give_Leader_Skill(4, SKILL_INSTRUCTOR + 1);
  leaders[4].experience = 1000;
  fixture::Hire_Leader(5, 1, LEADER_COLONY_LEADER);
  fixture::Give_Leader_Skill(5, SKILL_INSTRUCTOR + 1);
  leaders[5].experience = 30000;
  leaders[5].eta = 2;  // still on the way
  std::int16_t bonus[MAX_PLAYERS] = {};
  Best_Instructor_Bonus(bonus);
  const std::int16_t best = Officer_Skill_Bonus(1, 4, SKILL_INSTRUCTOR + 1);
  EXPECT_GT(best, Officer_Skill_Bonus(1, 3, SKILL_INSTRUCTOR));
  EXPECT_EQ(bonus[1], best);
  EXPECT_EQ(bonus[0], 0);
  // Empire 1's ship gains the base point plus the bonus; empire 0's ship at the same star gains
  // only the base point.
  const int s = fixture::Add_Ship(1, away);
  const int other = fixture::Add_Ship(0, away);
  Do_All_Ships_XP_Check();
  EXPECT_EQ(+ship[s].crew_experience, 1 + best);
  EXPECT_EQ(+ship[other].crew_experience, 1);
}

TEST_F(CrewTest, LeaderExperienceIsNeverLowered) {
  fixture::Hire_Leader(7, 1, LEADER_SHIP_OFFICER);
  // Without the trait 1500 is level 4; the next threshold (1000) is below.
  leaders[7].experience = 1500;
  Increase_Officer_Level_By_One(7);
  EXPECT_EQ(+leaders[7].experience, 1500);
  // From 100, which is level 1, a level up lifts experience to the next threshold, 150. A negative
  // grant afterwards is ignored and a positive one adds.
  leaders[7].experience = 100;
  Increase_Officer_Level_By_One(7);
  EXPECT_EQ(+leaders[7].experience, 150);
  Give_Officer_XP(1, 7, -40);
  EXPECT_EQ(+leaders[7].experience, 150);
  Give_Officer_XP(1, 7, 40);
  EXPECT_EQ(+leaders[7].experience, 190);
}

}  // namespace
