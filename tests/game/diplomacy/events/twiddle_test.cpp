// Every event's turn: what it does, how it wears down, its news and its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/special/random.h"
#include "game/diplomacy/events/events.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/research/application_ids.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/events/events_fixture.h"

namespace {

using namespace events_test;

class EventTwiddleTest : public EventsTest {
 protected:
  // The slot as the choice leaves it, then its set-up's fields.
  static s_event& Choose(int kind, int player_index, int place, int value = -1,
                         int start_value = -1, int counter = -1) {
    s_event& e = event_data[kind];
    e.state = EVENT_CHOSEN;
    e.player = player_index < 0 ? EVENT_NO_PLAYER : static_cast<std::uint8_t>(player_index);
    e.place = static_cast<std::int16_t>(place);
    e.value = static_cast<std::int16_t>(value);
    e.start_value = static_cast<std::int16_t>(start_value);
    e.counter = static_cast<std::int8_t>(counter);
    return e;
  }
  static int Units(int c) { return colony[c].population; }
};

TEST_F(EventTwiddleTest, EventsOfOneTurnTakeEffectAndEnd) {
  const int c = far_colony[1][0];
  const int p = colony[c].planet;
  colony[c].queue[0] = BUILDING_TERRAFORMING;
  const int food = planet[p].food_per_farmer;
  Choose(EVENT_CLIMATE_IMPROVEMENT, 1, p);
  Choose(EVENT_WINDFALL, 2, 500);
  Choose(EVENT_TREASURY_LOSS, 3, far_star[3], 321);
  Choose(EVENT_MINERAL_DEPOSIT, 0, colony[far_colony[0][1]].planet);  // 4 stays 4
  Choose(EVENT_MINERAL_DEPLETION, 0, colony[far_colony[0][0]].planet);
  Choose(EVENT_DERELICT, 0, 40, 41);
  Choose(EVENT_DIPLOMATIC_INCIDENT, 0, 2);
  player[2].relation[0] = player[0].relation[2] = 0;
  Event_Twiddle();
  for (const int k : {0, 1, 4, 6, 11, 12, 15}) {
    EXPECT_EQ(event_data[k].state, EVENT_ENDING) << k;
  }
  EXPECT_EQ(planet[p].climate, 8);
  EXPECT_EQ(planet[p].food_per_farmer, food + food_per_farmer_table[8] - food_per_farmer_table[3]);
  EXPECT_NE(+colony[c].queue[0], BUILDING_TERRAFORMING);
  EXPECT_EQ(+player[2].treasury, 1500);
  EXPECT_EQ(+player[3].treasury, 1000 - 321);
  EXPECT_EQ(planet[colony[far_colony[0][1]].planet].minerals, 4);
  EXPECT_EQ(planet[colony[far_colony[0][0]].planet].minerals, 1);
  EXPECT_EQ(player[0].tech_app[APP_COLONY_BASE], 3);
  EXPECT_EQ(player[0].tech_app[APP_COLONY_SHIP], 3);
  EXPECT_LT(player[2].relation[0], 0);
  Event_Twiddle();
  for (const int k : {0, 1, 4, 6, 11, 12, 15}) EXPECT_EQ(event_data[k].state, EVENT_OVER) << k;
  // A treasury loss takes no more than there is.
  Choose(EVENT_TREASURY_LOSS, 3, far_star[3], 5000);
  Event_Twiddle();
  EXPECT_EQ(+player[3].treasury, 0);
}

TEST_F(EventTwiddleTest, ResearchIsLostOrGainedWithinItsBounds) {
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    Set_Random_Seed(seed);
    player[1].research_points = seed == 30 ? 60 : 500;
    Choose(EVENT_RESEARCH_LOSS, 1, -1);
    Event_Twiddle();
    const int lost = event_data[EVENT_RESEARCH_LOSS].place;
    EXPECT_GE(lost, seed == 30 ? 51 : 51);
    EXPECT_LE(lost, seed == 30 ? 60 : 100);
    EXPECT_EQ(+player[1].research_points, (seed == 30 ? 60 : 500) - lost);
    EXPECT_EQ(+event_data[EVENT_RESEARCH_LOSS].value, 3);  // the field being researched
  }
  Choose(EVENT_BREAKTHROUGH, 2, -1);
  Event_Twiddle();
  EXPECT_EQ(+event_data[EVENT_BREAKTHROUGH].place, 3);
  EXPECT_EQ(player[2].tech_field[3], 3);
  EXPECT_EQ(+player[2].research_points, 0);
  EXPECT_EQ(player[2].research_field, 0);
}

TEST_F(EventTwiddleTest, ALostShipTakesItsOfficerWithIt) {
  const int s = home_ship[2];
  fixture::Hire_Leader(5, 2, LEADER_SHIP_OFFICER);
  fixture::Post_Officer(5, s);
  Choose(EVENT_SHIP_LOST, 2, s);
  Event_Twiddle();
  EXPECT_EQ(ship[s].status, SHIP_FREE);
  EXPECT_EQ(leaders[5].status, LEADER_STATUS_DEAD);
  EXPECT_EQ(+event_data[EVENT_SHIP_LOST].value, 5);
  EXPECT_EQ(event_data[EVENT_SHIP_LOST].state, EVENT_ENDING);
  // A ship that is no longer there: nothing is lost, nothing reported.
  Choose(EVENT_SHIP_LOST, 2, s);
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_SHIP_LOST].state, EVENT_OVER);
  EXPECT_EQ(event_data[EVENT_SHIP_LOST].player, EVENT_NO_PLAYER);
}

TEST_F(EventTwiddleTest, ACometStrikesUnlessTheShipsAtItsStarWearItDown) {
  const int c = far_colony[2][1];
  const int units = Units(c);
  Choose(EVENT_COMET, 2, c, 120, 120, 2);
  Event_Twiddle();  // announced: nothing yet
  EXPECT_EQ(event_data[EVENT_COMET].state, EVENT_ANNOUNCED);
  EXPECT_EQ(+event_data[EVENT_COMET].value, 120);
  EXPECT_TRUE(Event_Check_Comet(c));
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_COMET].counter, 1);
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_COMET].state, EVENT_ENDING);
  EXPECT_GT(+event_data[EVENT_COMET].value, 0);  // it struck
  int buildings = 0;
  for (const std::uint8_t b : colony[c].building) buildings += b != 0;
  EXPECT_LT(Units(c) + buildings, units + 1);
  // Destroyed by a fleet: no hit.
  Init_Events();
  const int c2 = far_colony[3][0];
  const int units2 = Units(c2);
  for (int n = 0; n < 4; ++n) fixture::Add_Ship(3, far_star[3], 4);  // 5 points each
  Choose(EVENT_COMET, 3, c2, 30, 30, 5);
  Event_Twiddle();
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_COMET].state, EVENT_RUNNING);
  EXPECT_EQ(+event_data[EVENT_COMET].value, 10);
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_COMET].state, EVENT_ENDING);
  EXPECT_LE(+event_data[EVENT_COMET].value, 0);
  EXPECT_EQ(Units(c2), units2);
}

// A running comet, plague or exploding star draws its chance of news in the
// order its conditions come: the comet and the star before anything else,
// the plague once it is past its fourth turn -- also in the turn it ends,
// so the turns after draw alike whichever way it ended.
TEST_F(EventTwiddleTest, TheChanceOfNewsIsDrawnAlsoInTheTurnTheEventEnds) {
  const int c = far_colony[3][0];
  const int s = far_star[3];
  for (int n = 0; n < 4; ++n) fixture::Add_Ship(3, s, 4);  // 20 points a turn
  const int research = colony[c].research;
  ASSERT_GT(research, 0);
  struct Case {
    const char* what;
    int kind, place, value, counter;
    int draws;  // news chances drawn in the ending turn
  };
  const Case cases[] = {
      {"comet worn down", EVENT_COMET, c, 20, 5, 1},
      {"star saved", EVENT_EXPLODING_STAR, s, research, 9, 1},
      {"young plague cured", EVENT_PLAGUE, c, research, 2, 0},
      {"old plague cured", EVENT_PLAGUE, c, research, 6, 1},
  };
  for (const Case& k : cases) {
    Init_Events();
    Choose(k.kind, k.kind == EVENT_EXPLODING_STAR ? -1 : 3, k.place, k.value, k.value, k.counter);
    event_data[k.kind].state = EVENT_RUNNING;
    Set_Random_Seed(4242);
    for (int d = 0; d < k.draws; ++d) Random(20);
    const std::uint32_t expected = Get_Random_Seed();
    Set_Random_Seed(4242);
    Event_Twiddle();
    EXPECT_EQ(event_data[k.kind].state, EVENT_ENDING) << k.what;
    EXPECT_EQ(Get_Random_Seed(), expected) << k.what;
  }
}

TEST_F(EventTwiddleTest, PiratesTakeAFreighterOfEachEmpireAtTheirStarUntilDrivenOff) {
  const int s = far_star[1];
  fixture::Add_Colony(3, fixture::Add_Planet(s), 1);
  player[3].freighters = 0;
  Choose(EVENT_PIRATES, 1, s, 20, 20);
  Event_Twiddle();  // announced
  EXPECT_EQ(+player[1].freighters, 6);
  const int guard = fixture::Add_Ship(1, s, 1);  // 2 points a turn
  int turns = 0;
  while (event_data[EVENT_PIRATES].state != EVENT_ENDING && turns < 20) {
    const int before = player[1].freighters;
    Event_Twiddle();
    ++turns;
    EXPECT_GE(+player[1].freighters, before - 1);
    EXPECT_EQ(+player[3].freighters, 0);
  }
  EXPECT_EQ(turns, 10);
  EXPECT_LT(+player[1].freighters, 6);  // at full strength they strike for certain
  (void)guard;
  // Where no ship comes they stay at full strength, a freighter a turn,
  // until the last is taken; they are still there.
  Init_Events();
  const int lone = far_star[0];
  player[0].freighters = 5;
  Choose(EVENT_PIRATES, 0, lone, 20, 20);
  Event_Twiddle();  // announced
  for (int turn = 1; turn <= 30; ++turn) {
    Event_Twiddle();
    EXPECT_EQ(+event_data[EVENT_PIRATES].state, EVENT_RUNNING) << turn;
    EXPECT_EQ(+event_data[EVENT_PIRATES].value, 20) << turn;
    EXPECT_EQ(+player[0].freighters, std::max(5 - turn, 0)) << turn;
  }
}

TEST_F(EventTwiddleTest, APlagueIsCuredByResearch) {
  const int c = far_colony[1][1];
  const int research = colony[c].research;
  ASSERT_GT(research, 0);
  Choose(EVENT_PLAGUE, 1, c, 3 * research, 3 * research, -1);
  Event_Twiddle();
  int turns = 0;
  while (event_data[EVENT_PLAGUE].state != EVENT_ENDING && turns < 50) {
    EXPECT_TRUE(Event_Check_Plague(c));
    Event_Twiddle();
    ++turns;
  }
  EXPECT_LE(turns, 3 + 1);
  EXPECT_LE(+event_data[EVENT_PLAGUE].value, 0);
}

TEST_F(EventTwiddleTest, AgingEventsEndByTheirTwentySecondTurn) {
  const int kinds[] = {EVENT_HYPERSPACE_FLUX, EVENT_POPULATION_BOOM, EVENT_SPACE_ANOMALY};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Set_Random_Seed(seed);
    Init_Events();
    Choose(EVENT_HYPERSPACE_FLUX, -1, -1, -1, -1, 0);
    Choose(EVENT_POPULATION_BOOM, 1, far_colony[1][0], -1, -1, 0);
    Choose(EVENT_SPACE_ANOMALY, 2, far_star[2], -1, -1, 0);
    int ended[3] = {-1, -1, -1};
    for (int turn = 0; turn < 40; ++turn) {
      Event_Twiddle();
      for (int i = 0; i < 3; ++i) {
        if (ended[i] < 0 && event_data[kinds[i]].state == EVENT_ENDING) ended[i] = turn;
      }
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(ended[i], 6) << kinds[i];  // nothing ends it in its first five running turns
      EXPECT_LE(ended[i], 22) << kinds[i];
    }
  }
}

TEST_F(EventTwiddleTest, AStarExplodesUnlessResearchAvertsIt) {
  const int s = far_star[2];
  const int a = far_colony[2][0], b = far_colony[2][1];
  const int pa = colony[a].planet;
  const int research = colony[a].research + colony[b].research;
  ASSERT_GT(research, 0);
  planet[pa].climate = 6;
  planet[pa].food_per_farmer = 4;
  Choose(EVENT_EXPLODING_STAR, -1, s, 100 * research, 100 * research, 2);
  Event_Twiddle();
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_EXPLODING_STAR].counter, 1);
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_EXPLODING_STAR].state, EVENT_ENDING);
  EXPECT_EQ(colony[a].owner, -1);
  EXPECT_EQ(colony[b].owner, -1);
  EXPECT_EQ(planet[pa].climate, 1);
  EXPECT_EQ(+planet[pa].food_per_farmer, 4);  // scorched, not stripped of its yield
  EXPECT_EQ(+planet[pa].colony, -1);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
  // Enough research in time and it is averted.
  Init_Events();
  const int c = far_colony[3][0];
  Choose(EVENT_EXPLODING_STAR, -1, far_star[3], colony[c].research, colony[c].research, 10);
  Event_Twiddle();
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_EXPLODING_STAR].state, EVENT_ENDING);
  EXPECT_EQ(colony[c].owner, 3);
}

TEST_F(EventTwiddleTest, AnEarthquakeThatHitsNothingIsForgotten) {
  // One unit and no building: the hit only eats into its growth.
  const int c = far_colony[1][0];
  colony[c].population = 1;
  for (std::uint8_t& b : colony[c].building) b = 0;
  colony[c].growth_store[1] = 1000;
  colony[c].infantry = colony[c].tanks = 0;
  colony[c].production_stored = 0;
  Choose(EVENT_EARTHQUAKE, 1, c);
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_EARTHQUAKE].state, EVENT_FREE);
  EXPECT_EQ(Units(c), 1);
  // A larger colony loses units or buildings.
  const int home = home_colony[1];
  const int units = Units(home);
  Choose(EVENT_EARTHQUAKE, 1, home);
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_EARTHQUAKE].state, EVENT_ENDING);
  EXPECT_GE(+event_data[EVENT_EARTHQUAKE].value + event_data[EVENT_EARTHQUAKE].start_value, 1);
  EXPECT_EQ(Units(home), units - event_data[EVENT_EARTHQUAKE].value);
}

TEST_F(EventTwiddleTest, AMonsterComesRoamsAndGoes) {
  const int eel = EVENT_FIRST_MONSTER + OWNER_EEL - OWNER_AMOEBA;
  ship[NUM_SHIPS].owner = OWNER_ZIRODOZ;  // a record for a non-player ship
  Choose(eel, -1, far_star[0]);
  Event_Twiddle();
  EXPECT_EQ(event_data[eel].state, EVENT_ANNOUNCED);
  int monster = -1;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    if (ship[i].owner == OWNER_EEL && ship[i].status != SHIP_FREE) monster = i;
  }
  ASSERT_GE(monster, 0);
  EXPECT_EQ(+ship[monster].location, LOCATION_IN_TRANSIT + far_star[0]);
  for (int t = 0; t < 10; ++t) Event_Twiddle();
  EXPECT_EQ(event_data[eel].state, EVENT_RUNNING);
  // Its end is told by the battles: gone without a victor, or destroyed by
  // an empire. Until then the event runs, whatever became of its ship.
  const s_event roaming = event_data[eel];
  struct Case {
    const char* name;
    int victor;
  };
  for (const Case c : {Case{"gone", -1}, Case{"destroyed by empire 1", 1}}) {
    event_data[eel] = roaming;
    ship[monster].status = SHIP_FREE;
    for (int t = 0; t < 30; ++t) Event_Twiddle();
    EXPECT_EQ(event_data[eel].state, EVENT_RUNNING) << c.name;
    Event_Monster_Update(OWNER_EEL, -1, c.victor);
    Event_Twiddle();
    EXPECT_EQ(event_data[eel].state, EVENT_ENDING) << c.name;
    EXPECT_EQ(+event_data[eel].value, c.victor) << c.name;
  }
  // No ship record for a monster: it never comes.
  Init_Events();
  for (int i = 0; i < MAX_SHIPS; ++i) {
    if (ship[i].status == SHIP_FREE) ship[i].owner = 0;
  }
  Choose(eel, -1, far_star[0]);
  Event_Twiddle();
  EXPECT_EQ(event_data[eel].state, EVENT_FREE);
}

TEST_F(EventTwiddleTest, TheHyperspaceBeastEatsAShipAndMovesOn) {
  Choose(EVENT_HYPERSPACE_BEAST, 1, -1, -1, -1, 0);
  Event_Twiddle();
  Event_Twiddle();
  EXPECT_EQ(ship[moving_ship[1]].status, SHIP_EATEN);
  const int next = Event_Player(EVENT_HYPERSPACE_BEAST);
  EXPECT_NE(next, 1);  // the struck empire has a bad event running
  EXPECT_NE(next, 0);  // the least populous is spared
}

TEST_F(EventTwiddleTest, AnEventWhoseColonyIsGoneEndsSilently) {
  const int c = far_colony[2][0];
  Choose(EVENT_PLAGUE, 2, c, 50, 50, -1);
  Event_Twiddle();
  colony[c].owner = -1;  // gone without its events
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_PLAGUE].state, EVENT_OVER);
  EXPECT_EQ(event_data[EVENT_PLAGUE].player, EVENT_NO_PLAYER);
  Choose(EVENT_EARTHQUAKE, 2, c);
  Event_Twiddle();
  EXPECT_EQ(event_data[EVENT_EARTHQUAKE].state, EVENT_OVER);
}

}  // namespace
