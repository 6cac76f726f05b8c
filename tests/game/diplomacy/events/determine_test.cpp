// The choice of the turn's event, a golden timeline of one seed, and the
// properties of the events over many seeds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/special/random.h"
#include "game/diplomacy/events/events.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/events/events_fixture.h"

namespace {

using namespace events_test;

// Checks Determine_Event by seeing which random kind's slot has left EVENT_FREE after a call.
class DetermineEventTest : public EventsTest {
 protected:
  // The kind claimed by one choice (-1 none).
  static int Claimed() {
    // Scans in kind order and returns the first slot that is not EVENT_FREE, so -1 means every
    // random kind is still free.
    for (int k = 0; k < NUM_RANDOM_EVENT_KINDS; ++k) {
      if (event_data[k].state != EVENT_FREE) return k;
    }
    return -1;
  }
  // The kinds claimed at the turn over many seeds, each from free slots.
  std::set<int> Kinds_At(int turn, std::uint32_t seeds = 300) {
    std::set<int> kinds;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
      // Init_Events frees the slots for each seed, so a kind claimed under an earlier seed is not
      // counted again.
      Init_Events();
      stardate = FIRST_STARDATE + turn;
      // The date is set first because Force_Event_Chance places the last event relative to
      // stardate.
      Force_Event_Chance();
      Set_Random_Seed(seed);
      Determine_Event();
      // -1 goes into the set when nothing came, so a result of {-1} means no seed brought an
      // event.
      kinds.insert(Claimed());
    }
    return kinds;
  }
};

TEST_F(DetermineEventTest, NoEventInTheFirstFiftyTurnsNorTheFiveAfterAnEvent) {
  EXPECT_EQ(Kinds_At(49), (std::set<int>{-1}));
  const std::set<int> later = Kinds_At(50);
  EXPECT_GT(later.size(), 5u);
  // After an event only the sixth turn may bring another.
  int sixth = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Init_Events();
    Set_Random_Seed(seed);
    // Unlike Force_Event_Chance, this starts the delay count at 0. stardate keeps the turn-50
    // value left by Kinds_At and is not advanced. The test expects five empty calls and then an
    // event on the sixth call for more than 20 of the 40 seeds.
    last_event_year = stardate - 2000;
    event_delay_count = 0;
    for (int t = 0; t < 5; ++t) {
      Determine_Event();
      EXPECT_EQ(Claimed(), -1) << seed;
    }
    Determine_Event();
    sixth += Claimed() != -1;
  }
  EXPECT_GT(sixth, 20);
  // The chance grows with the turns since the last event.
  int early = 0, late = 0;
  // One seed per iteration drives both draws in turn: the last event 20 days back, then 200 back.
  // An event is counted when last_event_year has become stardate.
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    Set_Random_Seed(seed);
    Init_Events();
    last_event_year = stardate - 20;
    event_delay_count = 5;
    Determine_Event();
    early += last_event_year == stardate;
    Init_Events();
    last_event_year = stardate - 200;
    event_delay_count = 5;
    Determine_Event();
    late += last_event_year == stardate;
  }
  EXPECT_LT(early, late);
  EXPECT_LT(early, 40);
}

// The dates of a damaged save, at the ends of 32 bits: the turns since the
// last event never wrap round (an event may come or not, as the odds say).
TEST_F(DetermineEventTest, DatesAtTheEndsOfTheirRangeDoNotWrap) {
  // In the first two cases and the third, the date minus the last-event date does not fit in 32
  // bits. The first and third put the last event in the past, so an event may come. The second and
  // fourth put it in the future, so none may.
  const struct {
    std::int32_t date, last;
    bool may_come;
  } cases[] = {
      {INT32_MAX, INT32_MIN + 5, true},
      {INT32_MIN + 5, INT32_MAX, false},
      {FIRST_STARDATE + 100, INT32_MIN, true},
      {FIRST_STARDATE + 100, INT32_MAX - 5, false},
  };
  for (const auto& c : cases) {
    int came = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      Init_Events();
      Set_Random_Seed(seed);
      stardate = c.date;
      last_event_year = c.last;
      event_delay_count = 5;
      Determine_Event();
      came += last_event_year == stardate;
    }
    // Only whether any seed brought an event is compared, not how many did.
    EXPECT_EQ(came > 0, c.may_come) << c.date << " " << c.last;
  }
}

TEST_F(DetermineEventTest, TheEasiestLevelBringsOnlyGoodEvents) {
  // At difficulty 0, every kind claimed at turn 300 over 400 seeds must be marked good in
  // event_good_array.
  settings.difficulty = 0;
  for (const int k : Kinds_At(300, 400)) {
    if (k >= 0) {
      EXPECT_EQ(event_good_array[k], 1) << k;
    }
  }
}

TEST_F(DetermineEventTest, CatastrophesAndMonstersComeInTheirTime) {
  settings.difficulty = 3;
  // Up to turn 99 none of the listed kinds comes. By turn 199 kinds 19 and 22 appear while the
  // others still do not. By turn 300 the exploding star and 21 have joined.
  const std::set<int> early = Kinds_At(99, 600);
  for (const int k : {EVENT_COMET, EVENT_EXPLODING_STAR, 19, 20, 21, 22, 23, EVENT_NEVER_CHOSEN}) {
    EXPECT_EQ(early.count(k), 0u) << k;
  }
  const std::set<int> mid = Kinds_At(199, 600);
  EXPECT_EQ(mid.count(19), 1u);  // the amoeba from turn 100
  EXPECT_EQ(mid.count(22), 1u);  // the eel from turn 150
  for (const int k : {EVENT_COMET, EVENT_EXPLODING_STAR, 20, 21, 23})
    EXPECT_EQ(mid.count(k), 0u) << k;
  const std::set<int> late = Kinds_At(300, 800);
  EXPECT_EQ(late.count(EVENT_EXPLODING_STAR), 1u);
  EXPECT_EQ(late.count(21), 1u);
  EXPECT_EQ(late.count(EVENT_COMET), 0u);  // comets only in a hyperspace flux
  EXPECT_EQ(late.count(EVENT_NEVER_CHOSEN), 0u);
}

TEST_F(DetermineEventTest, ALuckyEmpireForcesAGoodEventOnItselfEvenWithEventsOff) {
  // Drawing is switched off, yet player 1's luck still brings a good event aimed at player 1.
  // lucky_event must read 0 after every call, whether or not an event came.
  settings.random_events = 0;
  player[1].race_specials[RACE_TRAIT_LUCKY] = 1;
  int events = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    Init_Events();
    Set_Random_Seed(seed);
    player[1].lucky_event = 20000;  // a certain draw
    Determine_Event();
    const int k = Claimed();
    EXPECT_EQ(player[1].lucky_event, 0);
    if (k < 0) continue;
    ++events;
    EXPECT_EQ(event_good_array[k], 1) << k;
    EXPECT_EQ(Event_Player(k), 1) << k;
  }
  EXPECT_GT(events, 40);
  // Not before turn 50; and without luck nothing comes with events off.
  stardate = FIRST_STARDATE + 49;
  Init_Events();
  player[1].lucky_event = 20000;
  Determine_Event();
  EXPECT_EQ(Claimed(), -1);
  player[1].race_specials[RACE_TRAIT_LUCKY] = 0;
  // With luck removed and events off, no seed out of 300 at turn 300 gives an event.
  EXPECT_EQ(Kinds_At(300), (std::set<int>{-1}));
}

TEST_F(DetermineEventTest, TheDominanceWarningRisesLevelByLevelToItsLast) {
  // Eight stars, two to each empire: half is 4.
  auto warn = [] {
    event_data[EVENT_NEWS_DOMINANCE].state = EVENT_OVER;
    Event_Check_Planet_Warning();
    return event_data[EVENT_NEWS_DOMINANCE].state == EVENT_ANNOUNCED;
  };
  EXPECT_TRUE(warn());  // 2 stars of 1 asked
  EXPECT_EQ(Slot_Line(EVENT_NEWS_DOMINANCE),
            "30: state 6 player 0 place 2 value 0 start -1 counter 0");
  EXPECT_TRUE(warn());   // 2 of 2
  EXPECT_FALSE(warn());  // 2 of 3
  // A star shared by two empires counts for neither; outposts count for none.
  for (int k = 0; k < 3; ++k) {
    const int s = fixture::Add_Star(500, 300 + 40 * k);
    fixture::Add_Colony(3, fixture::Add_Planet(s), 1);
  }
  fixture::Add_Colony(2, fixture::Add_Planet(far_star[3]), 1);
  const int outpost_star = fixture::Add_Star(540, 300);
  fixture::Add_Outpost(3, fixture::Add_Planet(outpost_star));
  EXPECT_EQ(NUM_STARS / 2, 6);
  // 3 × 6 / 4 is 18 / 4, which is 4 in integer division, and empire 3 holds exactly 4.
  EXPECT_TRUE(warn());  // 4 of 3 x 6 / 4
  EXPECT_EQ(Slot_Line(EVENT_NEWS_DOMINANCE),
            "30: state 6 player 3 place 4 value 2 start -1 counter 0");
  // At the last level: the whole half, or close to it while no council sits.
  COUNCIL_FLAG = 1;
  EXPECT_FALSE(warn());
  COUNCIL_FLAG = 0;
  EXPECT_TRUE(warn());  // 4 >= 6 - 2
  EXPECT_EQ(+event_data[EVENT_NEWS_DOMINANCE].value, 3);
  // Six more stars make 18 in all (half 9) and give empire 3 ten, yet no warning follows once
  // value is 3, the last level.
  for (int k = 0; k < 6; ++k) {
    const int s = fixture::Add_Star(580, 300 + 40 * k);
    fixture::Add_Colony(3, fixture::Add_Planet(s), 1);
  }
  EXPECT_FALSE(warn());
}

TEST_F(DetermineEventTest, TheGalacticStatusComesNowAndThen) {
  int shown = 0;
  std::set<int> rankings;
  // Across 800 seeds about 20 announcements are expected (8 to 32 pass), and value takes each of 0
  // through 3 among them.
  for (std::uint32_t seed = 1; seed <= 800; ++seed) {
    Set_Random_Seed(seed);
    event_data[EVENT_NEWS_STATUS].state = EVENT_OVER;
    Event_Check_General_Status();
    if (event_data[EVENT_NEWS_STATUS].state != EVENT_ANNOUNCED) continue;
    ++shown;
    rankings.insert(event_data[EVENT_NEWS_STATUS].value);
  }
  EXPECT_NEAR(shown, 20, 12);
  EXPECT_EQ(rankings, (std::set<int>{0, 1, 2, 3}));
  // While a council sits, no seed out of 200 brings the status.
  COUNCIL_FLAG = 1;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    Set_Random_Seed(seed);
    event_data[EVENT_NEWS_STATUS].state = EVENT_OVER;
    Event_Check_General_Status();
    EXPECT_EQ(event_data[EVENT_NEWS_STATUS].state, EVENT_OVER);
  }
}

// One seed's events, each change of state with the slot's fields, in a
// galaxy where an event comes as soon as it may.
// Empires with nothing but their capitals: no other colony, no ship, no
// freighter, nobody met. The events that would strike one of those find
// nothing and do nothing; the others still come.
TEST_F(DetermineEventTest, EventsThatFindNothingToStrikeDoNothing) {
  // Each of these kinds needs a target that the capitals-only galaxy lacks. Each must stay
  // EVENT_FREE and have no player through every turn of every seed.
  const int never[] = {EVENT_COMET,        EVENT_EARTHQUAKE,          EVENT_PLAGUE,
                       EVENT_SHIP_LOST,    EVENT_HYPERSPACE_BEAST,    EVENT_SILENT,
                       EVENT_PIRATES,      EVENT_DIPLOMATIC_INCIDENT, EVENT_DIPLOMATIC_GOODWILL,
                       EVENT_FLEET_ARRIVAL};
  std::set<int> came;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    // The galaxy is rebuilt for each seed without the fixture's far colonies, ships or contacts,
    // and Init_Events frees all slots, so seeds share no state.
    fixture::New_Galaxy(kEmpires);
    settings.difficulty = 3;
    settings.random_events = 1;
    for (int p = 0; p < kEmpires; ++p) {
      const int s = fixture::Add_Star(60 + 120 * p, 60);
      star[s].owner = static_cast<std::int8_t>(p);
      const int planet_index = fixture::Add_Planet(s);
      const int c = fixture::Add_Colony(p, planet_index, 4);
      colony[c].building[BUILDING_CAPITAL] = 1;
      player[p].home_planet = static_cast<std::int16_t>(planet_index);
      player[p].treasury = 1000;
      player[p].research_points = 500;
      player[p].total_population = static_cast<std::int16_t>(10 + 10 * p);
    }
    for (int c = 0; c < NUM_COLONIES; ++c) Colony_Calculation(c);
    stardate = FIRST_STARDATE + 300;
    Init_Events();
    Set_Random_Seed(seed);
    for (int turn = 0; turn < 12; ++turn) {
      Force_Event_Chance();
      Event_Turn();
      for (const int k : never) {
        EXPECT_EQ(event_data[k].state, EVENT_FREE) << "seed " << seed << " " << Slot_Line(k);
        EXPECT_EQ(event_data[k].player, EVENT_NO_PLAYER) << "seed " << seed;
      }
      // Stops at the first failure so that one bad seed does not repeat the same messages for
      // every later turn and seed.
      if (HasFailure()) return;
    }
    for (int k = 0; k < NUM_RANDOM_EVENT_KINDS; ++k) {
      if (event_data[k].state != EVENT_FREE) came.insert(k);
    }
    // No event added a colony: there are still only the four capitals.
    EXPECT_EQ(NUM_COLONIES, kEmpires);
  }
  // The kinds that need no such target still come: more than five distinct kinds left EVENT_FREE
  // over the 60 seeds.
  EXPECT_GT(came.size(), 5u);
}

TEST_F(DetermineEventTest, GoldenTimeline) {
  settings.difficulty = 3;
  // The fixed seed and difficulty 3 make the 80-turn run repeatable. Any change to the random
  // draws or to the events' rules shifts the golden lines below.
  Set_Random_Seed(20240611);
  std::vector<std::string> timeline;
  std::vector<int> last(NUM_EVENT_KINDS);
  // last starts from the fixture's states, so turn 0 logs only what changed during it. The loop
  // covers every slot, not only the random kinds that Claimed scans.
  for (int k = 0; k < NUM_EVENT_KINDS; ++k) last[k] = event_data[k].state;
  for (int turn = 0; turn < 80; ++turn) {
    ship[NUM_SHIPS].owner = OWNER_ZIRODOZ;  // a record for a monster
    Force_Event_Chance();
    Event_Turn();
    for (int k = 0; k < NUM_EVENT_KINDS; ++k) {
      // Only a change of state adds a line, which then shows all the slot's fields. A change in
      // other fields alone is not logged.
      if (event_data[k].state != last[k])
        timeline.push_back(std::to_string(turn) + " " + Slot_Line(k));
      last[k] = event_data[k].state;
    }
  }
  const std::vector<std::string> golden = {
      "0 11: state 5 player 3 place 11 value -1 start -1 counter -1",
      "0 30: state 5 player 0 place 2 value 0 start -1 counter 0",
      "1 11: state 3 player 3 place 11 value -1 start -1 counter -1",
      "1 22: state 6 player -1 place 4 value -1 start -1 counter -1",
      "2 17: state 6 player 0 place 2 value -1 start -1 counter 0",
      "2 22: state 2 player -1 place 4 value -1 start -1 counter -1",
      "2 30: state 3 player 0 place 2 value 1 start -1 counter 0",
      "3 9: state 6 player -1 place -1 value -1 start -1 counter 0",
      "3 17: state 2 player 0 place 2 value -1 start -1 counter 1",
      "4 9: state 2 player -1 place -1 value -1 start -1 counter 1",
      "4 28: state 5 player 1 place 1 value 3 start -1 counter -1",
      "5 10: state 5 player 2 place 7 value -1 start -1 counter -1",
      "5 28: state 3 player 1 place 1 value 3 start -1 counter -1",
      "6 6: state 5 player 3 place 1600 value -1 start -1 counter -1",
      "6 10: state 3 player 2 place 7 value -1 start -1 counter -1",
      "7 6: state 3 player 3 place 1600 value -1 start -1 counter -1",
      "7 15: state 5 player 1 place 3 value 430 start -1 counter -1",
      "8 15: state 3 player 1 place 3 value 430 start -1 counter -1",
      "8 16: state 6 player 3 place 10 value 8 start 8 counter -1",
      "9 16: state 2 player 3 place 10 value 7 start 8 counter 0",
      "10 20: state 6 player -1 place 2 value -1 start -1 counter -1",
      "11 4: state 5 player 1 place 3 value -1 start -1 counter -1",
      "11 20: state 2 player -1 place 2 value -1 start -1 counter -1",
      "12 4: state 3 player 1 place 3 value -1 start -1 counter -1",
      "12 27: state 3 player 0 place 1 value -1 start -1 counter 0",
      "13 16: state 5 player 3 place 10 value -1 start 8 counter 4",
      "13 19: state 6 player -1 place 3 value -1 start -1 counter -1",
      "14 16: state 3 player 3 place 10 value -1 start 8 counter 4",
      "14 19: state 2 player -1 place 3 value -1 start -1 counter -1",
      "15 7: state 5 player 1 place 5 value 1 start 0 counter -1",
      "16 7: state 3 player 1 place 5 value 1 start 0 counter -1",
      "18 26: state 6 player 1 place -1 value -1 start -1 counter 0",
      "19 5: state 5 player 2 place 0 value -1 start -1 counter -1",
      "19 26: state 2 player 0 place -1 value -1 start -1 counter 1",
      "19 31: state 5 player -1 place -1 value 3 start -1 counter 0",
      "20 5: state 3 player 2 place 0 value -1 start -1 counter -1",
      "20 31: state 3 player -1 place -1 value 3 start -1 counter 0",
      "21 3: state 5 player 0 place 93 value 3 start -1 counter -1",
      "22 3: state 3 player 0 place 93 value 3 start -1 counter -1",
      "22 12: state 5 player 2 place 7 value -1 start -1 counter -1",
      "23 8: state 5 player 3 place 6 value -1 start -1 counter -1",
      "23 12: state 3 player 2 place 7 value -1 start -1 counter -1",
      "24 8: state 3 player 3 place 6 value -1 start -1 counter -1",
      "24 17: state 5 player 0 place 2 value -1 start -1 counter 22",
      "24 23: state 6 player -1 place 1 value -1 start -1 counter -1",
      "25 9: state 5 player -1 place -1 value -1 start -1 counter 22",
      "25 17: state 3 player 0 place 2 value -1 start -1 counter 22",
      "25 23: state 2 player -1 place 1 value -1 start -1 counter -1",
      "26 9: state 3 player -1 place -1 value -1 start -1 counter 22",
      "26 18: state 5 player 1 place 3 value -1 start -1 counter -1",
      "26 26: state 5 player 0 place -1 value -1 start -1 counter 8",
      "27 18: state 3 player 1 place 3 value -1 start -1 counter -1",
      "27 26: state 3 player 0 place -1 value -1 start -1 counter 8",
      "28 0: state 5 player 2 place 100 value 0 start -1 counter -1",
      "29 0: state 3 player 2 place 100 value 0 start -1 counter -1",
      "29 1: state 5 player 2 place 8 value -1 start -1 counter -1",
      "30 1: state 3 player 2 place 8 value -1 start -1 counter -1",
      "32 25: state 6 player 3 place 7 value -1 start -1 counter 0",
      "33 21: state 6 player -1 place 3 value -1 start -1 counter -1",
      "33 25: state 2 player 3 place 7 value -1 start -1 counter 1",
      "34 21: state 2 player -1 place 3 value -1 start -1 counter -1",
      "40 25: state 5 player 3 place 7 value -1 start -1 counter 8",
      "41 25: state 3 player 3 place 7 value -1 start -1 counter 8",
      "48 24: state 6 player -1 place 7 value 0 start 0 counter 12",
      "49 24: state 5 player -1 place 7 value 0 start 0 counter 12",
      "50 24: state 3 player -1 place 7 value 0 start 0 counter 12",
  };
  EXPECT_EQ(timeline, golden);
}

}  // namespace
