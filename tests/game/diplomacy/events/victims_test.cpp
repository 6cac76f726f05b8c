// Who the events strike and where: victims, lucky empires, the attackers'
// victim, the pickers and the measures.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/special/random.h"
#include "game/diplomacy/events/events.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/events/events_fixture.h"

namespace {

using namespace events_test;

class EventVictimsTest : public EventsTest {
 protected:
  // How often each empire is drawn over many seeds.
  template <typename Draw>
  static std::map<int, int> Counts(Draw draw) {
    std::map<int, int> counts;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
      Set_Random_Seed(seed);
      ++counts[draw()];
    }
    return counts;
  }
};

TEST_F(EventVictimsTest, BadEventsSpareTheLeastPopulousTheLuckyAndTheStruck) {
  auto counts = Counts([] { return Get_Event_Victim(false); });
  EXPECT_EQ(counts.count(0), 0u);   // the least populous
  EXPECT_GT(counts[3], counts[2]);  // the more populous the likelier
  EXPECT_GT(counts[2], counts[1]);
  // A lucky empire drawn means no event at all.
  player[3].race_specials[RACE_TRAIT_LUCKY] = 1;
  counts = Counts([] { return Get_Event_Victim(false); });
  EXPECT_EQ(counts.count(3), 0u);
  EXPECT_GT(counts[-1], 0);
  player[3].race_specials[RACE_TRAIT_LUCKY] = 0;
  // An empire with a bad event running is left out; a good one does not count.
  fixture::Run_Event(EVENT_PLAGUE, far_colony[3][0], 3);
  fixture::Run_Event(EVENT_WINDFALL, 100, 2);
  counts = Counts([] { return Get_Event_Victim(false); });
  EXPECT_EQ(counts.count(3), 0u);
  EXPECT_GT(counts[2], 0);
  // Eliminated empires are no candidates; one candidate is always chosen.
  player[1].eliminated = 1;
  player[2].eliminated = 1;
  counts = Counts([] { return Get_Event_Victim(false); });
  EXPECT_EQ(counts, (std::map<int, int>{{0, 400}}));
  player[0].eliminated = 1;
  EXPECT_EQ(Get_Event_Victim(false), -1);
}

TEST_F(EventVictimsTest, GoodEventsSpareTheMostPopulous) {
  auto counts = Counts([] { return Get_Event_Victim(true); });
  EXPECT_EQ(counts.count(3), 0u);
  EXPECT_GT(counts[0], counts[1]);
  EXPECT_GT(counts[1], counts[2]);
  // Lucky or struck, good news comes anyway.
  player[0].race_specials[RACE_TRAIT_LUCKY] = 1;
  fixture::Run_Event(EVENT_PLAGUE, far_colony[0][0], 0);
  counts = Counts([] { return Get_Event_Victim(true); });
  EXPECT_GT(counts[0], 0);
  // Equal populations: the weights are all 0 and the first is drawn.
  for (int p = 0; p < kEmpires; ++p) player[p].total_population = 50;
  counts = Counts([] { return Get_Event_Victim(true); });
  EXPECT_EQ(counts, (std::map<int, int>{{1, 400}}));
  // Far apart populations weigh the most, not the least.
  player[1].total_population = 1000;
  player[2].total_population = 900;
  player[3].total_population = 2000;
  counts = Counts([] { return Get_Event_Victim(false); });
  EXPECT_GT(counts[3], counts[1]);
}

TEST_F(EventVictimsTest, TheAttackersPreferThePopulousAndSpareTheEasyHuman) {
  auto counts = Counts(Get_Zirodoz_Victim);
  EXPECT_EQ(counts.count(0), 0u);
  EXPECT_GT(counts[3], counts[1]);
  // Player 0 is the human: at the easiest level a crowded human weighs a
  // tenth, at the hardest three times.
  player[0].total_population = 60;
  settings.difficulty = 0;
  counts = Counts(Get_Zirodoz_Victim);
  EXPECT_EQ(counts[0], 0);
  settings.difficulty = 4;
  counts = Counts(Get_Zirodoz_Victim);
  EXPECT_GT(counts[0], counts[3]);
  // A lucky empire weighs a third.
  player[0].race_specials[RACE_TRAIT_LUCKY] = 1;
  const auto lucky = Counts(Get_Zirodoz_Victim);
  EXPECT_LT(lucky.at(0), counts[0]);
  for (int p = 0; p < kEmpires; ++p) player[p].eliminated = 1;
  EXPECT_EQ(Get_Zirodoz_Victim(), -1);
}

TEST_F(EventVictimsTest, LuckComesWithTime) {
  player[2].race_specials[RACE_TRAIT_LUCKY] = 1;
  for (int t = 0; t < 30; ++t) Update_Lucky_Players_Events();
  EXPECT_EQ(+player[2].lucky_event, 30);
  EXPECT_EQ(+player[1].lucky_event, 0);
  // The chance is counter / divisor in 1000: divisor 6 with events alone,
  // 8 with the attackers too, 10 with neither, 12 with the attackers alone.
  const struct {
    int events, attackers, divisor;
  } options[] = {{1, 0, 6}, {1, 1, 8}, {0, 0, 10}, {0, 1, 12}};
  for (const auto& o : options) {
    settings.random_events = static_cast<std::uint8_t>(o.events);
    settings.zirodozs = static_cast<std::uint8_t>(o.attackers);
    int lucky = 0;
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
      Set_Random_Seed(seed);
      player[2].lucky_event = 600;
      if (Determine_Lucky_Players_Events() == 2) {
        ++lucky;
        EXPECT_EQ(+player[2].lucky_event, 0);
      }
    }
    const int expected = 2000 * (600 / o.divisor) / 1000;
    EXPECT_NEAR(lucky, expected, expected / 4 + 5) << o.divisor;
  }
  player[2].eliminated = 1;
  player[2].lucky_event = 30000;
  EXPECT_EQ(Determine_Lucky_Players_Events(), -1);
}

TEST_F(EventVictimsTest, PickersChooseEveryCandidateAndNothingFromNothing) {
  std::set<int> seen;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    Set_Random_Seed(seed);
    seen.insert(Pick_Random_Colony_No_Capitol(2));
  }
  EXPECT_EQ(seen, (std::set<int>{far_colony[2][0], far_colony[2][1]}));
  seen.clear();
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    Set_Random_Seed(seed);
    seen.insert(Pick_Random_Colony_No_Outpost(2));
    seen.insert(Pick_Random_Ship(2));
    seen.insert(Pick_Random_Player_In_Contact(2));
  }
  EXPECT_EQ(seen, (std::set<int>{home_colony[2], far_colony[2][0], far_colony[2][1], home_ship[2],
                                 moving_ship[2], 0, 1, 3}));
  // A chance for each colony: the star with two colonies twice as likely.
  std::map<int, int> stars;
  for (std::uint32_t seed = 1; seed <= 600; ++seed) {
    Set_Random_Seed(seed);
    ++stars[Pick_Random_Star(1)];
  }
  EXPECT_NEAR(stars[far_star[1]], 400, 60);
  EXPECT_NEAR(stars[home_star[1]], 200, 60);
  // An empire without colonies, ships or contacts: -1, and no draw.
  for (int c = 0; c < NUM_COLONIES; ++c) {
    if (colony[c].owner == 3) colony[c].owner = 2;
  }
  for (int i = 0; i < MAX_SHIPS; ++i) {
    if (ship[i].owner == 3) ship[i].status = SHIP_FREE;
  }
  star[home_star[3]].owner = star[far_star[3]].owner = 2;
  for (int p = 0; p < kEmpires; ++p) player[3].contact[p] = 0;
  const std::uint32_t seed = Get_Random_Seed();
  EXPECT_EQ(Pick_Random_Colony_No_Capitol(3), -1);
  EXPECT_EQ(Pick_Random_Colony_No_Outpost(3), -1);
  EXPECT_EQ(Pick_Random_Ship(3), -1);
  EXPECT_EQ(Pick_Random_Star(3), -1);
  EXPECT_EQ(Pick_Random_Player_In_Contact(3), -1);
  EXPECT_EQ(Pick_Random_Officer(3), -1);
  EXPECT_EQ(Get_Event_Climate_Change_Colony(3), -1);
  EXPECT_EQ(Get_Event_Industrial_Accident_Colony(3), -1);
  EXPECT_EQ(Get_Event_Mineral_Depletion_Colony(3), -1);
  EXPECT_EQ(Get_Event_Mineral_Deposit_Colony(3), -1);
  EXPECT_EQ(Get_Random_Seed(), seed);
}

TEST_F(EventVictimsTest, ColoniesChosenForWhatTheEventCanChange) {
  // Empire 1's far colonies: climates 3 and 4, minerals 2 and 4; the
  // capital's planet climate 6, minerals 2.
  EXPECT_EQ(Get_Event_Mineral_Depletion_Colony(1), far_colony[1][1]);
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Set_Random_Seed(seed);
    EXPECT_NE(Get_Event_Mineral_Deposit_Colony(1), far_colony[1][1]);
  }
  planet[colony[far_colony[1][1]].planet].minerals = 3;
  EXPECT_EQ(Get_Event_Mineral_Depletion_Colony(1), -1);  // no fallback
  // Every climate improved but the capital's: the fallback finds it.
  planet[colony[far_colony[1][0]].planet].climate = 8;
  planet[colony[far_colony[1][1]].planet].climate = 9;
  EXPECT_EQ(Get_Event_Climate_Change_Colony(1), home_colony[1]);
  // Industrial accidents never strike the capital or a barren planet.
  planet[colony[far_colony[1][0]].planet].climate = 1;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Set_Random_Seed(seed);
    EXPECT_EQ(Get_Event_Industrial_Accident_Colony(1), far_colony[1][1]);
  }
  // The completely random star holds a colony besides a capital.
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    Set_Random_Seed(seed);
    const int s = Pick_Completely_Random_Star();
    EXPECT_TRUE(s == far_star[0] || s == far_star[1] || s == far_star[2] || s == far_star[3]) << s;
  }
}

TEST_F(EventVictimsTest, MeasuresOfShipsResearchAndPirates) {
  fixture::Add_Ship(2, far_star[1], 3);
  fixture::Add_Ship(1, far_star[1], 0);
  EXPECT_EQ(Ship_Size_Points_At_Star(far_star[1]), 4 + 1);
  EXPECT_EQ(Ship_Size_Points_At_Star(home_star[1]), 2);
  EXPECT_EQ(Event_Get_Fleet_Strength(1), 2 + 1 + 1);  // the moving ship counts
  EXPECT_EQ(Colony_Research_Points(far_colony[1][1]), colony[far_colony[1][1]].research);
  EXPECT_EQ(Colony_Research_Points(-1), 0);
  // Command points used by the empires at the star (12 each), by difficulty.
  fixture::Add_Colony(2, fixture::Add_Planet(far_star[1]), 1);
  const int by_difficulty[] = {0, 9, 14, 24, 19};  // 24 / 5 is below 5
  for (int d = 0; d <= 4; ++d) {
    settings.difficulty = static_cast<std::uint8_t>(d);
    EXPECT_EQ(Event_Pirate_Activity_Strength(far_star[1]), by_difficulty[d]) << d;
  }
}

// Of two colonies at the same distance from a ship the one scanned first,
// the last in index order, is the nearest.
TEST_F(EventVictimsTest, TheNearestColonyOnATieIsTheLastOne) {
  fixture::New_Galaxy(2);
  const int west = fixture::Add_Star(100, 100);
  const int east = fixture::Add_Star(300, 100);
  const int first = fixture::Add_Colony(1, fixture::Add_Planet(west));
  const int last = fixture::Add_Colony(1, fixture::Add_Planet(east));
  const int s = fixture::Add_Ship(1, west);
  ship[s].x = 200;
  ship[s].y = 100;
  EXPECT_EQ(Find_Nearest_Player_Colony_to_Ship(1, s), last);
  ship[s].x = 199;
  EXPECT_EQ(Find_Nearest_Player_Colony_to_Ship(1, s), first);
}

}  // namespace
