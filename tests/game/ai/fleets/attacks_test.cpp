// Fleet orders: attacks toward enemy colonies, the choice among them, the
// flight from strong defences, the sneak attack and the queries of
// diplomacy.
#include <gtest/gtest.h>

#include <vector>

#include "engine/special/random.h"
#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/ai/ratings/ratings.h"
#include "game/diplomacy/events/events.h"
#include "game/model/colony/building_ids.h"
#include "game/model/map/geometry.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ships/route.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "tests/game/ai/planning_fixture.h"

namespace {

using aitest::Warship;

// Player 0 human; 1 and 2 computer players at war. 1's home A with its
// fleet, 2's small colony B two parsecs off, 2's home C far away; all three
// explored.
class AttackTest : public aitest::PlanningTest {
 protected:
  void SetUp() override {
    PlanningTest::SetUp();
    fixture::New_Galaxy(3);
    a = fixture::Add_Star(100, 100);
    b = fixture::Add_Star(160, 100);
    c = fixture::Add_Star(460, 360);
    home = fixture::Add_Colony(1, fixture::Add_Planet(a), 6);
    target = fixture::Add_Colony(2, fixture::Add_Planet(b), 1);
    fixture::Add_Colony(2, fixture::Add_Planet(c), 6);
    for (int p = 1; p <= 2; ++p) player[p].best_drive_speed = 2;
    // Every star seen already: idle warships do not go exploring.
    for (int s : {a, b, c}) star[s].explored = 0xFF;
    War(1, 2);
    settings.difficulty = 2;
    aitest::Calculate_Colonies();
  }
  static void War(int x, int y) {
    player[x].treaty[y] = player[y].treaty[x] = TREATY_WAR_COMPUTERS;
  }
  void Fleet(int owner, int star_index, int n) {
    for (int k = 0; k < n; ++k) fleet.push_back(Warship(owner, star_index, 4, 40));
  }
  // Points the orders' working state at player p as Move_AI does.
  void Decide_As(int p) {
    i_ai = p;
    p_ai = &player[p];
    flee_stars = flee;
  }
  void TearDown() override {
    flee_stars = nullptr;
    PlanningTest::TearDown();
  }
  int a = 0, b = 0, c = 0;
  int home = 0, target = 0;
  std::vector<int> fleet;
  std::uint8_t flee[MAX_STARS][AI_TURNS] = {};
};

TEST_F(AttackTest, WarFleetAttacksTheEnemyColonyInReach) {
  Fleet(1, a, 3);
  Compute_AI_Data();
  Move_All_AI();
  for (int i : fleet) {
    EXPECT_EQ(+ship[i].location, LOCATION_ORDERED + b) << i;
    EXPECT_EQ(ship[i].status, SHIP_ORDERED);
    EXPECT_TRUE(ship[i].mission == AI_MISSION_ASSAULT || ship[i].mission == AI_MISSION_OVERWHELM ||
                ship[i].mission == AI_MISSION_RAID)
        << +ship[i].mission;
  }
  EXPECT_EQ(i_all_combat_ships[1][a], -1);  // committed for the rest of the turn
  EXPECT_EQ(Number_Of_Attacks_Underway(1, 2), 1);
  EXPECT_EQ(Number_Of_Attacks_Underway(2, 1), 0);
  // The working tables are forgotten after the orders.
  EXPECT_EQ(flee_stars, nullptr);
  EXPECT_EQ(nonplayer_here, nullptr);
}

TEST_F(AttackTest, NoAttackWithoutWarOrDuringAPauseOrAgreement) {
  Fleet(1, a, 3);
  struct Case {
    const char* what;
    void (*set)();
  };
  const Case cases[] = {
      {"peace", [] { player[1].treaty[2] = player[2].treaty[1] = TREATY_PEACE; }},
      {"pause", [] { player[1].attack_pause[2] = 1; }},
      {"trade", [] { player[1].trade_treaty[2] = 1; }},
      {"research", [] { player[1].research_treaty[2] = 1; }},
  };
  for (const Case& k : cases) {
    War(1, 2);
    player[1].attack_pause[2] = player[1].trade_treaty[2] = player[1].research_treaty[2] = 0;
    k.set();
    Compute_AI_Data();
    Move_All_AI();
    for (int i : fleet) EXPECT_EQ(+ship[i].location, a) << k.what;
    Deallocate_AI_Data();
  }
}

TEST_F(AttackTest, HumansAndPlayersCaughtInTheFluxGiveNoOrders) {
  War(0, 2);
  Fleet(0, a, 3);
  Compute_AI_Data();
  Move_All_AI();
  for (int i : fleet) EXPECT_EQ(+ship[i].location, a);
  Deallocate_AI_Data();
  fleet.clear();
  Fleet(1, a, 3);
  fixture::Run_Event(EVENT_HYPERSPACE_FLUX, -1);
  Compute_AI_Data();
  Move_All_AI();
  for (int i : fleet) EXPECT_EQ(+ship[i].location, a);
  // A race whose drives the flux does not stop moves on.
  Deallocate_AI_Data();
  player[1].race_specials[RACE_TRAIT_FASTER_DRIVES] = 1;
  Compute_AI_Data();
  Move_All_AI();
  for (int i : fleet) EXPECT_EQ(+ship[i].location, LOCATION_ORDERED + b);
}

TEST_F(AttackTest, OverwhelmingAssaultOnlyWithoutAQuery) {
  Fleet(1, a, 3);
  Compute_AI_Data();
  Decide_As(1);
  std::int16_t ships[MAX_SHIPS + 1];
  ASSERT_EQ(Gather_Player_Ships_At_Star(1, a, ships), 3);
  std::uint8_t kind = 0;
  std::uint8_t seen = 0;
  const std::uint32_t far = Compute_Attack_Worthiness(target, ships, 2, &kind, &seen, nullptr, 0);
  EXPECT_GT(far, 0u);
  EXPECT_EQ(kind, AI_MISSION_OVERWHELM);
  EXPECT_EQ(seen, 0);
  // One turn away: a sixth more.
  const std::uint32_t near = Compute_Attack_Worthiness(target, ships, 1, &kind, &seen, nullptr, 0);
  EXPECT_EQ(near, far + far / 6);
  // Rated for diplomacy it stays an assault, and passes a threshold below
  // its ratio only.
  s_attack_query query{2, 100, -1, 0, 0};
  EXPECT_GT(Compute_Attack_Worthiness(target, ships, 2, &kind, &seen, &query, 0), 0u);
  EXPECT_EQ(kind, AI_MISSION_ASSAULT);
  EXPECT_EQ(query.planet, +colony[target].planet);
  EXPECT_GT(query.worth, 0);
  EXPECT_GT(query.ratio, 100);
  s_attack_query strict{2, INT16_MAX, -1, 0, 0};
  EXPECT_EQ(Compute_Attack_Worthiness(target, ships, 2, &kind, &seen, &strict, 0), 0u);
  EXPECT_EQ(strict.planet, -1);
}

TEST_F(AttackTest, OwnPeopleAreSparedInTheFirstPasses) {
  Fleet(1, a, 3);
  colony[target].pop_unit[0] = Make_Pop_Unit(1, 0, JOB_WORKER);
  Compute_AI_Data();
  Decide_As(1);
  std::int16_t ships[MAX_SHIPS + 1];
  Gather_Player_Ships_At_Star(1, a, ships);
  std::uint8_t kind = 0;
  std::uint8_t seen = 0;
  EXPECT_EQ(Compute_Attack_Worthiness(target, ships, 2, &kind, &seen, nullptr, 2), 0u);
  EXPECT_GT(Compute_Attack_Worthiness(target, ships, 2, &kind, &seen, nullptr, 0), 0u);
  player[1].personality = 1;  // ruthless
  EXPECT_GT(Compute_Attack_Worthiness(target, ships, 2, &kind, &seen, nullptr, 2), 0u);
}

TEST_F(AttackTest, StrongDefenceMakesTheFleetKeepAway) {
  fleet.push_back(Warship(1, a, 0, 1));
  Fleet(2, b, 4);
  Compute_AI_Data();
  Decide_As(1);
  std::int16_t ships[MAX_SHIPS + 1];
  Gather_Player_Ships_At_Star(1, a, ships);
  std::uint8_t kind = 0;
  std::uint8_t seen = 0;
  EXPECT_EQ(Compute_Attack_Worthiness(target, ships, 3, &kind, &seen, nullptr, 0), 0u);
  EXPECT_EQ(seen, 1);
  for (int t = 0; t < AI_TURNS; ++t) EXPECT_EQ(flee[b][t], t >= 3 ? 1 : 0) << t;
  flee_stars = nullptr;
  Move_All_AI();
  EXPECT_EQ(+ship[fleet[0]].location, a);
}

TEST_F(AttackTest, RaidOnAStarBlockadedBySomebodyElseIsWorthNothing) {
  for (int k = 0; k < 3; ++k) fleet.push_back(Warship(1, a, 1, 4));
  // Ground defences no bombing beats: a raid.
  colony[target].building[BUILDING_STELLAR_CONVERTER] = 1;
  colony[target].building[BUILDING_MISSILE_BASE] = 1;
  colony[target].building[BUILDING_BEAM_BASE] = 1;
  Compute_AI_Data();
  Decide_As(1);
  std::int16_t ships[MAX_SHIPS + 1];
  Gather_Player_Ships_At_Star(1, a, ships);
  std::uint8_t kind = 0;
  std::uint8_t seen = 0;
  const std::uint32_t open = Compute_Attack_Worthiness(target, ships, 2, &kind, &seen, nullptr, 0);
  EXPECT_EQ(kind, AI_MISSION_RAID);
  EXPECT_GT(open, 0u);
  star[b].blockaded = With_Player_Bit(0, 2, true);
  star[b].blockaders[2] = 1u << 1;  // by the raider alone
  EXPECT_EQ(Compute_Attack_Worthiness(target, ships, 2, &kind, &seen, nullptr, 0), open);
  star[b].blockaders[2] = (1u << 1) | (1u << 0);
  EXPECT_EQ(Compute_Attack_Worthiness(target, ships, 2, &kind, &seen, nullptr, 0), 0u);
}

TEST_F(AttackTest, InterceptingShipsStayUnlessAtTheStagingPoint) {
  const int guard = Warship(1, a);
  ship[guard].mission = AI_MISSION_INTERCEPT;
  Fleet(1, a, 2);
  Compute_AI_Data();
  Decide_As(1);
  player[1].ai_staging = static_cast<std::uint8_t>(c);
  std::int16_t ships[MAX_SHIPS + 1];
  EXPECT_EQ(Gather_Player_Ships_At_Star(1, a, ships), 2);
  EXPECT_EQ(ships[2], -1);
  for (int k = 0; k < 2; ++k) EXPECT_NE(ships[k], guard);
  player[1].ai_staging = static_cast<std::uint8_t>(a);
  EXPECT_EQ(Gather_Player_Ships_At_Star(1, a, ships), 3);
  EXPECT_EQ(Gather_Player_Ships_At_Star(1, b, ships), 0);
}

TEST_F(AttackTest, RouteByAColonyStarAroundABlackHoleLeavesTheShipsWhereTheyWere) {
  const int m = fixture::Add_Star(130, 160);
  fixture::Add_Outpost(1, fixture::Add_Planet(m));
  Set_Black_Hole_Path_Bit(star[a], b);
  Fleet(1, a, 2);
  Compute_AI_Data();
  Decide_As(1);
  std::int16_t ships[MAX_SHIPS + 1];
  Gather_Player_Ships_At_Star(1, a, ships);
  std::int16_t first = 0;
  std::int16_t turns = 0;
  Move_Ships_With_Possible_Intermediate(ships, b, &first, &turns);
  EXPECT_EQ(first, m);
  EXPECT_EQ(turns,
            Player_N_Turns_From_Star_To_Star(1, a, m) + Player_N_Turns_From_Star_To_Star(1, m, b));
  for (int i : fleet) {
    EXPECT_EQ(+ship[i].location, a);
    EXPECT_EQ(+ship[i].x, +star[a].x);
    EXPECT_EQ(+ship[i].y, +star[a].y);
    EXPECT_EQ(ship[i].status, SHIP_AT_STAR);
  }
  // Straight there when nothing blocks the way.
  Move_Ships_With_Possible_Intermediate(ships, c, &first, &turns);
  EXPECT_EQ(first, -1);  // out of range, and no stop brings it in
  EXPECT_EQ(turns, 32767);
  Move_Ships_With_Possible_Intermediate(ships, m, &first, &turns);
  EXPECT_EQ(first, m);
}

TEST_F(AttackTest, PreparedSneakAttackLeavesTheStagingPointAndDeclaresWarOnArrival) {
  player[1].treaty[2] = player[2].treaty[1] = TREATY_NONE;
  fixture::Meet(1, 2);
  Fleet(1, a, 3);
  player[1].sneak_attack_target = colony[target].planet;
  player[1].sneak_victim = 2;
  Compute_AI_Data();
  player[1].ai_staging = static_cast<std::uint8_t>(a);
  Move_All_AI();
  for (int i : fleet) {
    EXPECT_EQ(+ship[i].location, LOCATION_ORDERED + b);
    EXPECT_EQ(ship[i].mission, AI_MISSION_OVERWHELM);
  }
  EXPECT_FALSE(Treaty_Is_War(player[1].treaty[2]));
  // Within a turn of the target, the war begins.
  Deallocate_AI_Data();
  for (int i : fleet) {
    ship[i].status = SHIP_IN_TRANSIT;
    ship[i].location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + b);
    ship[i].turns_to_arrival = 1;
  }
  Compute_AI_Data();
  Move_All_AI();
  EXPECT_TRUE(Treaty_Is_War(player[1].treaty[2]));
  EXPECT_EQ(+player[1].sneak_attack_target, +colony[target].planet);
  // At war with somebody, the plan is dropped.
  Deallocate_AI_Data();
  Compute_AI_Data();
  Move_All_AI();
  EXPECT_EQ(+player[1].sneak_attack_target, -1);
}

TEST_F(AttackTest, DiplomacySeesOpportunitiesAndThreatsOnlyWithThePlanningData) {
  Fleet(1, a, 3);
  std::int16_t planet_found = 0;
  std::int16_t worth = 0;
  std::int16_t ratio = 0;
  Find_Opportunity_Attack(1, 2, 100, &planet_found, &worth, &ratio);
  EXPECT_EQ(planet_found, -1);
  Compute_AI_Data();
  player[1].ai_staging = static_cast<std::uint8_t>(a);
  Find_Opportunity_Attack(1, 2, 100, &planet_found, &worth, &ratio);
  EXPECT_EQ(planet_found, +colony[target].planet);
  EXPECT_GT(worth, 0);
  EXPECT_GT(ratio, 100);
  EXPECT_EQ(flee_stars, nullptr);  // its own flee table is gone again
  Find_Opportunity_Attack(1, 2, INT16_MAX, &planet_found, &worth, &ratio);
  EXPECT_EQ(planet_found, -1);
  std::int16_t at = -1;
  Player_Threatens_Player(1, 2, &at, &ratio, &planet_found);
  EXPECT_EQ(at, a);
  EXPECT_EQ(planet_found, +colony[target].planet);
  // A star holding less than two fifths of the fleet is passed over.
  Deallocate_AI_Data();
  const int d = fixture::Add_Star(100, 160);
  Fleet(1, d, 6);
  Compute_AI_Data();
  Player_Threatens_Player(1, 2, &at, &ratio, &planet_found);
  EXPECT_EQ(at, d);
  Player_Threatens_Player(2, 1, &at, &ratio, &planet_found);
  EXPECT_EQ(planet_found, -1);
  // The easier levels see no opportunities.
  settings.difficulty = 1;
  Find_Opportunity_Attack(1, 2, 100, &planet_found, &worth, &ratio);
  EXPECT_EQ(planet_found, -1);
}

// The threat test asks what a star holds now as a share of the whole fleet:
// outside a nebula no star holds more than the whole, so a tenth of a star's
// strength never reaches a quarter of a real fleet's, even where the whole
// fleet stands.
TEST_F(AttackTest, AStarHoldsAShareOfTheWholeFleetAndNoMore) {
  Fleet(1, a, 4);
  const int d = fixture::Add_Star(100, 160);
  Fleet(1, d, 2);
  aitest::Warship_Coming(1, 120, 120, b, 2);
  Compute_AI_Data();
  const std::uint32_t whole = ai_player_info[1].strength_vs[2];
  ASSERT_GE(whole, 4u);
  for (int n = 0; n < Ai_Stars(); ++n) {
    const std::uint32_t here = possible_ship_strengths[n][1][2][0];
    EXPECT_LE(here, whole) << n;
    EXPECT_LT(here / 10, whole / 4) << n;
  }
  // Two thirds of the fleet at A is a threat; a third at D, tried first,
  // is not.
  EXPECT_GE(possible_ship_strengths[a][1][2][0] * 5, whole * 3);
  EXPECT_LT(possible_ship_strengths[d][1][2][0] * 5, whole * 2);
  std::int16_t at = -1;
  std::int16_t ratio = 0;
  std::int16_t planet_found = -1;
  Player_Threatens_Player(1, 2, &at, &ratio, &planet_found);
  EXPECT_EQ(at, a);
  EXPECT_EQ(planet_found, +colony[target].planet);
}

TEST_F(AttackTest, WhoMayAttackWhom) {
  EXPECT_TRUE(AI_May_Attack_Player(1, 2));
  EXPECT_FALSE(AI_May_Attack_Player(1, 1));
  EXPECT_FALSE(AI_May_Attack_Player(1, 0));
  EXPECT_TRUE(Player_Is_Hostile_To_Player(1, 2));
  // Not at war: hostile unless of a peaceful personality.
  for (int personality = 0; personality < 6; ++personality) {
    player[1].personality = static_cast<std::uint8_t>(personality);
    EXPECT_EQ(Player_Is_Hostile_To_Player(1, 0), personality != 4 && personality != 5)
        << personality;
  }
  EXPECT_EQ(N_Enemy_Stars_Reachable(1, 2, a), 1);  // b, not the far home
  Set_Black_Hole_Path_Bit(star[b], a);
  EXPECT_EQ(N_Enemy_Stars_Reachable(1, 2, a), 0);
}

TEST_F(AttackTest, EnemyStrengthArrivesTurnByTurn) {
  const int here = Warship(2, a);
  const int soon = aitest::Warship_Coming(2, 300, 300, a, 2);
  const int late = aitest::Warship_Coming(0, 300, 300, a, 12);
  Warship(1, a);  // the deciding player's own
  Compute_AI_Data();
  Decide_As(1);
  std::uint32_t per_turn[AI_TURNS];
  std::uint32_t by_turn[AI_TURNS];
  Get_Enemy_Strength_On_Turn(a, per_turn, by_turn);
  EXPECT_EQ(per_turn[0], ship_strengths[here][1]);
  EXPECT_EQ(per_turn[2], ship_strengths[soon][1]);
  EXPECT_EQ(per_turn[1], 0u);
  EXPECT_EQ(by_turn[9], per_turn[0] + per_turn[2]);
  EXPECT_GT(ship_strengths[late][1], 0);
}

TEST_F(AttackTest, RoughStrengthIsRatedAgainstWhoeverReachesTheStar) {
  const int own = Warship(1, a);
  Compute_AI_Data();
  Decide_As(1);
  // Only player 2 reaches A (the human has no colony).
  const int vs_2 = ship_strengths[own][2];
  ASSERT_GT(vs_2, 0);
  EXPECT_EQ(Ship_Rough_Strength_At_Star(own, a), vs_2);
  // A monster standing there is fought first.
  std::uint8_t monsters[MAX_STARS] = {};
  monsters[a] = 12;
  nonplayer_here = monsters;
  EXPECT_EQ(Ship_Rough_Strength_At_Star(own, a),
            std::min<int>(Ship_Strength_Vs_Ships(own, 12), vs_2));
  nonplayer_here = nullptr;
  // Out of everybody's reach: rated against the neighbours.
  const int far = fixture::Add_Star(480, 20);
  EXPECT_EQ(Ship_Rough_Strength_At_Star(own, far), vs_2);
  EXPECT_EQ(Ship_Min_Strength_Versus_Players_At_Star(own, (1u << 2) | (1u << 0), a),
            std::min(ship_strengths[own][2], ship_strengths[own][0]));
}

TEST_F(AttackTest, OnlyTargetsWorthTwoThirdsOfTheBestAreDrawn) {
  // A rich colony and a poor one, both two parsecs off.
  const int rich_star = fixture::Add_Star(100, 40);
  const int rich_planet = fixture::Add_Planet(rich_star);
  planet[rich_planet].size = 4;
  planet[rich_planet].minerals = 4;
  fixture::Add_Colony(2, rich_planet, 8);
  planet[colony[target].planet].size = 0;
  planet[colony[target].planet].minerals = 0;
  aitest::Calculate_Colonies();
  Fleet(1, a, 3);
  int to_rich = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    for (int i : fleet) {
      ship[i].status = SHIP_AT_STAR;
      ship[i].location = static_cast<std::int16_t>(a);
    }
    Set_Random_Seed(seed);
    Compute_AI_Data();
    Move_All_AI();
    to_rich += ship[fleet[0]].location == LOCATION_ORDERED + rich_star ? 1 : 0;
    Deallocate_AI_Data();
  }
  EXPECT_EQ(to_rich, 12);
}

}  // namespace
