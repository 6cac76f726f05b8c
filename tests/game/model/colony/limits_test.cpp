// Population limits of races on planets and in colonies, and the colony
// queries.
#include "game/model/colony/limits.h"

#include "game/model/colony/building_ids.h"
#include "game/model/colony/queries.h"
#include "game/model/leader.h"
#include "game/model/research/application_ids.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

using colony_test::ColonyRulesTest;
using colony_test::Set_Units;

// Each case is planet size, climate and the tolerant flag with the limit expected. The figures
// give a base per size of 5, 10, 15, 20 and 25 for sizes 0 to 4. The climate takes a percentage of
// that base, rounded to the nearest whole with halves going up. The tolerant flag raises the
// percentage on poor climates but never lifts it past the whole base.
TEST(PopulationLimitTable, SizeAndClimate) {
  struct Case {
    int size, climate;
    bool tolerant;
    int expected;
  } cases[] = {
      {4, 9, false, 25},  // the whole base
      {4, 9, true, 25},   // never above 100 per cent
      {4, 0, false, 6},   // 25 per cent of 25, rounded
      {4, 0, true, 13},   // 50 per cent (12.5 rounds up)
      {0, 6, false, 2},   // 40 per cent of 5
      {2, 7, false, 9},   // 60 per cent of 15
      {3, 8, false, 16},  // 80 per cent of 20
      {1, 5, true, 5},    // 50 per cent of 10
  };
  // The size, climate and flag are streamed after a failure so the failing row can be told apart.
  for (const Case& c : cases) {
    EXPECT_EQ(Size_And_Climate_Max_Population(c.size, c.climate, c.tolerant), c.expected)
        << c.size << " " << c.climate << " " << c.tolerant;
  }
  // Size 3 gives 2 x 3 + 2 = 8. This is the same rule as the + 2 x 2 + 2 = 6 that a size-2
  // subterranean race gets below.
  EXPECT_EQ(Size_Subterranean_Pop_Bonus(3), 8);
}

// The suite adds nothing to the shared colony setup; it only groups the limit tests.
class LimitTest : public ColonyRulesTest {};

TEST_F(LimitTest, RaceTraitsChangeTheLimit) {
  // Plain race, size 2 climate 6: 40 per cent of 15.
  EXPECT_EQ(Size_And_Climate_Race_Pop_Limit(2, 6, 0), 6);
  player[0].race_specials[RACE_TRAIT_AQUATIC] = 1;  // climate 6 counts as 8
  // The aquatic shift applies to player 0's race but not to androids. Climate 6 counts as 8 and 5
  // counts as 9.
  EXPECT_EQ(Player_Effective_Climate(0, 6), 8);
  EXPECT_EQ(Player_Effective_Climate(0, 5), 9);
  EXPECT_EQ(Player_Effective_Climate(RACE_CODE_ANDROID, 6), 6);
  // The effective climate 8 takes 80 per cent of 15, up from 6.
  EXPECT_EQ(Size_And_Climate_Race_Pop_Limit(2, 6, 0), 12);
  player[0].race_specials[RACE_TRAIT_SUBTERRANEAN] = 1;  // + 2 x 2 + 2
  // 12 + 6 for a size-2 planet.
  EXPECT_EQ(Size_And_Climate_Race_Pop_Limit(2, 6, 0), 18);
  // Androids tolerate pollution: 65 per cent of 15.
  EXPECT_EQ(Size_And_Climate_Race_Pop_Limit(2, 6, RACE_CODE_ANDROID), 10);
  player[1].race_specials[RACE_TRAIT_POLLUTION_TOLERANT] = 1;
  // The trait on player 1 gives the same 10 as androids, 65 per cent of 15 rounded. Player 0's
  // aquatic and subterranean traits do not reach race 1.
  EXPECT_EQ(Size_And_Climate_Race_Pop_Limit(2, 6, 1), 10);
}

TEST_F(LimitTest, ColonyLimitCountsApplicationAndBuilding) {
  Planet(2, 9, 1, 2, 3);  // 15
  // With nothing learnt or built, the limit is the planet's own 15.
  EXPECT_EQ(Colony_Race_Pop_Limit(home, 0), 15);
  fixture::Learn(0, APP_MORE_POPULATION);
  // The application adds 5.
  EXPECT_EQ(Colony_Race_Pop_Limit(home, 0), 20);
  colony[home].building[BUILDING_MORE_POPULATION] = 1;
  // The building adds 2 more on top of the application.
  EXPECT_EQ(Colony_Race_Pop_Limit(home, 0), 22);
  // Race 1 gets the same 22, because the application is looked up for the colony's owner.
  EXPECT_EQ(Colony_Race_Pop_Limit(home, 1), 22);  // the owner's knowledge counts for all
}

TEST_F(LimitTest, PlanetMaximumForEmpires) {
  Planet(2, 9, 1, 2, 3);
  // Without units: the empire's own limit.
  EXPECT_EQ(Planet_Max_Population_For_Player(home_planet, 1), 15);
  // With units: the largest limit of the races present.
  player[1].race_specials[RACE_TRAIT_SUBTERRANEAN] = 1;  // 15 + 6
  Set_Units(home, {{0, JOB_FARMER}, {1, JOB_WORKER}});
  // Empire 0 asks but gets 21, the subterranean race 1's limit, because a race-1 unit lives here.
  EXPECT_EQ(Planet_Max_Population_For_Player(home_planet, 0), 21);
  // A free planet: the empire's limit there, + 5 with application 3.
  const int other = fixture::Add_Planet(home_star, PLANET_TYPE_PLANET, 4);
  planet[other].size = 4;
  planet[other].climate = 9;
  // A size-4, climate-9 planet with no colony gives empire 0's own limit of 25.
  EXPECT_EQ(Planet_Max_Population_For_Player(other, 0), 25);
  fixture::Learn(0, APP_MORE_POPULATION);
  EXPECT_EQ(Planet_Max_Population_For_Player(other, 0), 30);
  // An outpost counts as a free planet.
  fixture::Add_Outpost(0, other);
  // Placing an outpost leaves the figure at 30.
  EXPECT_EQ(Planet_Max_Population_For_Player(other, 0), 30);
}

TEST_F(LimitTest, RoomForAnotherUnit) {
  // Race 0 and race 1 are limited separately here, 6 and 12.
  Planet(2, 6, 1, 2, 2);  // plain races 6, subterranean race 1: 6 + 6 = 12
  player[1].race_specials[RACE_TRAIT_SUBTERRANEAN] = 1;
  Set_Units(home, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
  // Five units of race 0 are under its limit of 6, so one more fits.
  EXPECT_TRUE(Room_For_Another_Dude(home, 0));
  Set_Units(home, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
  // Six race-0 units fill race 0's limit.
  EXPECT_FALSE(Room_For_Another_Dude(home, 0));
  // The race with limit 12 still fits while races up to 12 hold fewer than 12.
  EXPECT_TRUE(Room_For_Another_Dude(home, 1));
  Set_Units(
      home,
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});
  // 6 + 5 = 11 units are held by races whose limit is at most 12, so race 1 still fits.
  EXPECT_TRUE(Room_For_Another_Dude(home, 1));
  Set_Units(home, {{0, 0},
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {1, 0}});
  // 6 + 6 = 12 reaches race 1's limit.
  EXPECT_FALSE(Room_For_Another_Dude(home, 1));
  // Never beyond 42 units.
  Planet(4, 9, 1, 2, 2);
  fixture::Learn(0, APP_MORE_POPULATION);
  colony[home].building[BUILDING_MORE_POPULATION] = 1;
  player[0].race_specials[RACE_TRAIT_SUBTERRANEAN] = 1;  // 25 + 5 + 2 + 10 = 42
  colony_test::Set_Same_Units(home, 0, JOB_WORKER, 41);
  // 41 units leave room for the forty-second.
  EXPECT_TRUE(Room_For_Another_Dude(home, 0));
  colony_test::Set_Same_Units(home, 0, JOB_WORKER, 42);
  // At 42 no race gets room, whatever its own limit.
  EXPECT_FALSE(Room_For_Another_Dude(home, 0));
}

TEST_F(LimitTest, EmpireSums) {
  Planet(2, 9, 1, 2, 3);
  const int p2 = fixture::Add_Planet(home_star, PLANET_TYPE_PLANET, 0);
  const int c2 = fixture::Add_Colony(0, p2, 3);
  colony[c2].effective_climate = 6;  // 6
  fixture::Add_Outpost(0, fixture::Add_Planet(home_star, PLANET_TYPE_PLANET, 1));
  Set_Units(home, {{0, 0}, {0, 1}});
  // The outpost's planet adds nothing. The sum is the home colony's 15 plus 6 for the second
  // colony.
  EXPECT_EQ(Get_Player_Max_Population(0), 15 + 6);
  EXPECT_EQ(Get_System_Population(home_star, 0), 5);
  // Empire 1 has no units at this star, so its count is 0.
  EXPECT_EQ(Get_System_Population(home_star, 1), 0);
}

TEST_F(LimitTest, Queries) {
  // Player 1 owns no colony, which gives -1.
  EXPECT_EQ(First_Colony_Of_Player(1), -1);
  EXPECT_EQ(First_Colony_Of_Player(0), home);
  EXPECT_EQ(Colony_Planetary_Shield(home), 0);
  colony[home].building[BUILDING_PLANETARY_SHIELD_1] = 1;
  EXPECT_EQ(Colony_Planetary_Shield(home), 1);
  colony[home].building[BUILDING_PLANETARY_SHIELD_3] = 1;
  // With shields 1 and 3 both built, the higher level counts.
  EXPECT_EQ(Colony_Planetary_Shield(home), 3);
  EXPECT_FALSE(Monster_At_Star(home_star));
  fixture::Add_Ship(0, home_star);
  // A ship of empire 0 does not count as a monster.
  EXPECT_FALSE(Monster_At_Star(home_star));
  fixture::Add_Ship(10, home_star);
  EXPECT_TRUE(Monster_At_Star(home_star));
  EXPECT_EQ(Best_Leader_Diplomat_Bonus(0), 0);
  fixture::Hire_Leader(3, 0, LEADER_COLONY_LEADER);
  fixture::Give_Leader_Skill(3, SKILL_DIPLOMAT);
  // One diplomat skill on a colony leader gives 10.
  EXPECT_EQ(Best_Leader_Diplomat_Bonus(0), 10);
  fixture::Give_Leader_Skill(3, SKILL_DIPLOMAT + 1);
  // The next skill after it raises the bonus to 15.
  EXPECT_EQ(Best_Leader_Diplomat_Bonus(0), 15);
}

TEST_F(LimitTest, PotentialColony) {
  Planet(3, 4, 0, 3, 1);  // low gravity, climate 4
  s_potential_colony info{};
  player[0].race_specials[RACE_TRAIT_GROWTH] = 50;
  player[0].race_specials[RACE_TRAIT_FARMING] = 2;
  player[0].race_specials[RACE_TRAIT_INDUSTRY] = -1;
  player[0].race_specials[RACE_TRAIT_AQUATIC] = 1;  // climate 4 counts as 8: + 2 x (2 - 1)
  fixture::Learn(0, APP_INTELLIGENCE);
  // The info struct is filled from the player's race, what it has learnt and the planet, without a
  // colony.
  Compute_Potential_Colony_Info(&player[0], home_planet, &info);
  EXPECT_EQ(info.growth, 50);
  EXPECT_EQ(info.upkeep_percent, 0);
  EXPECT_EQ(info.gravity_penalty, -25);
  EXPECT_EQ(info.food_per_farmer, 2 + 2 + 2);
  EXPECT_EQ(info.industry_per_worker, 5 - 1);
  // The learnt application adds 1 to the 3 a scientist.
  EXPECT_EQ(info.research_per_scientist, 3 + 1);
  planet[home_planet].gravity = 2;
  planet[home_planet].climate = 0;
  planet[home_planet].food_per_farmer = 0;
  Compute_Potential_Colony_Info(&player[0], home_planet, &info);
  // After the planet's gravity, climate and farming are changed, the gravity penalty doubles to
  // -50. The upkeep percentage rises to 50 and no food is made a farmer.
  EXPECT_EQ(info.gravity_penalty, -50);
  EXPECT_EQ(info.upkeep_percent, 50);
  EXPECT_EQ(info.food_per_farmer, 0);
}

}  // namespace
