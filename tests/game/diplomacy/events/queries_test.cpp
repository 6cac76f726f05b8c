// What other rules ask of the running events, the events a destroyed colony
// takes with it, the news other rules raise and the report of the news.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/diplomacy/events/events.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/service_log.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/events/events_fixture.h"

namespace {

using namespace events_test;
using fixture::Run_Event;

class EventQueriesTest : public EventsTest {};

// Each state is forced onto a freshly run plague and a freshly run exploding star. The table shows
// that only RUNNING, UPDATE and ANNOUNCED count as active, and that UPDATE is active without being
// researching.
TEST_F(EventQueriesTest, QueriesHoldWhileTheEventIsActive) {
  const int c = far_colony[1][0];
  const int other = far_colony[1][1];  // at the same star
  const struct {
    std::uint8_t state;
    bool active, researching;
  } states[] = {{EVENT_FREE, false, false},   {EVENT_CHOSEN, false, false},
                {EVENT_RUNNING, true, true},  {EVENT_OVER, false, false},
                {EVENT_UPDATE, true, false},  {EVENT_ENDING, false, false},
                {EVENT_ANNOUNCED, true, true}};
  for (const auto& s : states) {
    Init_Events();
    Run_Event(EVENT_PLAGUE, c, 1);
    // The state is set after Run_Event, so every other field of the slot stays as Run_Event left
    // it and only the state decides the queries.
    event_data[EVENT_PLAGUE].state = s.state;
    EXPECT_EQ(Event_Check_Plague(c), s.active) << +s.state;
    // The plague is tied to its own colony: another colony at the same star never reports it,
    // whatever the state.
    EXPECT_FALSE(Event_Check_Plague(other));
    EXPECT_EQ(Event_Check_Colony_Researching(c), s.researching) << +s.state;
    EXPECT_EQ(Colony_Has_Event(c), s.active ? EVENT_PLAGUE : -1) << +s.state;
    // The star about to explode sets every colony of its star researching.
    Init_Events();
    // The exploding star is placed at a star index rather than a colony, and no player is passed.
    Run_Event(EVENT_EXPLODING_STAR, far_star[1]);
    event_data[EVENT_EXPLODING_STAR].state = s.state;
    EXPECT_EQ(Event_Check_Colony_Researching(other), s.researching) << +s.state;
    // The home colony lies at another star, so the exploding star never marks it as researching.
    EXPECT_FALSE(Event_Check_Colony_Researching(home_colony[1]));
  }
  Init_Events();
  EXPECT_FALSE(Event_Check_Hyperspace_Flux());
  EXPECT_FALSE(Event_Check_Warp_Beast());
  // Flux and beast take place -1, because their queries ask about the whole galaxy and not about a
  // place.
  Run_Event(EVENT_HYPERSPACE_FLUX, -1);
  Run_Event(EVENT_HYPERSPACE_BEAST, -1, 2);
  EXPECT_TRUE(Event_Check_Hyperspace_Flux());
  EXPECT_TRUE(Event_Check_Warp_Beast());
  Run_Event(EVENT_COMET, c, 1);
  Run_Event(EVENT_POPULATION_BOOM, other, 1);
  EXPECT_TRUE(Event_Check_Comet(c));
  EXPECT_FALSE(Event_Check_Comet(other));
  EXPECT_TRUE(Event_Check_Population_Boom(other));
  EXPECT_FALSE(Event_Check_Population_Boom(c));
  // A free colony record has no event, whatever a slot names.
  EXPECT_FALSE(Event_Check_Comet(-1));
  EXPECT_FALSE(Event_Check_Comet(MAX_COLONIES));
}

// The expectations below give the colony query this order: comet before plague, plague before
// anomaly, anomaly before pirates. For the star query, a colony's population boom comes before
// pirates, and pirates before the exploding star.
TEST_F(EventQueriesTest, ColonyAndStarEventsInTheirOrder) {
  const int c = far_colony[2][0];
  const int s = far_star[2];
  Run_Event(EVENT_EXPLODING_STAR, s);
  Run_Event(EVENT_PIRATES, s, 2);
  Run_Event(EVENT_SPACE_ANOMALY, s, 2);
  Run_Event(EVENT_POPULATION_BOOM, far_colony[2][1], 2);
  EXPECT_EQ(Colony_Has_Event(c), EVENT_SPACE_ANOMALY);
  EXPECT_EQ(Star_Has_Event(s), EVENT_POPULATION_BOOM);  // a colony's event at the star first
  Run_Event(EVENT_COMET, c, 2);
  EXPECT_EQ(Colony_Has_Event(c), EVENT_COMET);
  Run_Event(EVENT_PLAGUE, c, 2);
  EXPECT_EQ(Colony_Has_Event(c), EVENT_COMET);
  // Marking a slot EVENT_OVER directly, without a twiddle, is enough to drop it from both queries.
  event_data[EVENT_COMET].state = EVENT_OVER;
  EXPECT_EQ(Colony_Has_Event(c), EVENT_PLAGUE);
  event_data[EVENT_PLAGUE].state = EVENT_OVER;
  event_data[EVENT_POPULATION_BOOM].state = EVENT_OVER;
  event_data[EVENT_SPACE_ANOMALY].state = EVENT_OVER;
  EXPECT_EQ(Colony_Has_Event(c), EVENT_PIRATES);
  EXPECT_EQ(Star_Has_Event(s), EVENT_PIRATES);
  event_data[EVENT_PIRATES].state = EVENT_OVER;
  EXPECT_EQ(Star_Has_Event(s), EVENT_EXPLODING_STAR);
  // Stars and colonies with no event report -1.
  EXPECT_EQ(Star_Has_Event(home_star[2]), -1);
  EXPECT_EQ(Colony_Has_Event(home_colony[2]), -1);
  // The anomaly holds its star only.
  Run_Event(EVENT_SPACE_ANOMALY, s, 2);
  EXPECT_TRUE(Event_Check_Space_Anomaly(c));
  EXPECT_TRUE(Event_Check_Space_Anomaly_At_Star(s));
  EXPECT_FALSE(Event_Check_Space_Anomaly(home_colony[2]));
  EXPECT_FALSE(Event_Check_Space_Anomaly_At_Star(home_star[2]));
}

// The pirates run for empire 1, yet empire 3's colony at the same star is enough to trouble it
// too. Empires 0 and 2 have nothing there, and -1 is no empire.
TEST_F(EventQueriesTest, PiratesTroubleEveryEmpireWithAColonyAtTheirStar) {
  const int s = far_star[1];
  fixture::Add_Colony(3, fixture::Add_Planet(s), 1);
  Run_Event(EVENT_PIRATES, s, 1);
  EXPECT_TRUE(Event_Check_Pirate_Activity(1));
  EXPECT_TRUE(Event_Check_Pirate_Activity(3));
  EXPECT_FALSE(Event_Check_Pirate_Activity(0));
  EXPECT_FALSE(Event_Check_Pirate_Activity(2));
  EXPECT_FALSE(Event_Check_Pirate_Activity(-1));
}

// The killed slots end as EVENT_OVER with the player cleared, not EVENT_ENDING, so a following
// twiddle has no news to tell.
TEST_F(EventQueriesTest, ADestroyedColonyEndsItsEventsSilently) {
  const int c = far_colony[0][0];
  const int s = far_star[0];
  Run_Event(EVENT_PLAGUE, c, 0);
  Run_Event(EVENT_COMET, far_colony[0][1], 0);  // another colony's comet stays
  Run_Event(EVENT_SPACE_ANOMALY, s, 0);
  Kill_All_Events_At_Colony(c);
  EXPECT_EQ(event_data[EVENT_PLAGUE].state, EVENT_OVER);
  EXPECT_EQ(event_data[EVENT_PLAGUE].player, EVENT_NO_PLAYER);
  EXPECT_EQ(event_data[EVENT_COMET].state, EVENT_RUNNING);
  EXPECT_EQ(event_data[EVENT_SPACE_ANOMALY].state, EVENT_OVER);  // one empire at the star
  // With a second empire at the star the star's events go on.
  const int guest = fixture::Add_Colony(2, fixture::Add_Planet(s), 1);
  Run_Event(EVENT_PIRATES, s, 0);
  Kill_All_Events_At_Colony(far_colony[0][1]);
  EXPECT_EQ(event_data[EVENT_COMET].state, EVENT_OVER);
  EXPECT_EQ(event_data[EVENT_PIRATES].state, EVENT_RUNNING);
  // Events not yet running are left alone.
  Run_Event(EVENT_POPULATION_BOOM, guest, 2);
  // Only slots in EVENT_CHOSEN state are tested as left alone here.
  event_data[EVENT_POPULATION_BOOM].state = EVENT_CHOSEN;
  Kill_All_Events_At_Colony(guest);
  EXPECT_EQ(event_data[EVENT_POPULATION_BOOM].state, EVENT_CHOSEN);
}

// The eel's slot is found by offsetting from the first monster slot by the distance between the
// two owner codes.
TEST_F(EventQueriesTest, MonsterNewsFromTheBattles) {
  const int amoeba = EVENT_FIRST_MONSTER;
  const int eel = EVENT_FIRST_MONSTER + OWNER_EEL - OWNER_AMOEBA;
  Run_Event(eel, far_star[1]);
  // The value starts at -1, so a change to it after an update can only come from the update's
  // victor.
  event_data[eel].value = -1;
  const int monster = fixture::Add_Ship(OWNER_EEL, far_star[1]);
  ship[monster].design.ftl_speed = 1;  // a roaming one
  // The eel attacked a planet: the news names the planet.
  Event_Monster_Update(OWNER_EEL, 7, 1);
  // An attack on a planet stores the planet in place and the player in player, leaving value at
  // -1. The next twiddle puts the slot back to running.
  EXPECT_EQ(Slot_Line(eel), "22: state 4 player 1 place 7 value -1 start -1 counter 0");
  Event_Twiddle();
  EXPECT_EQ(event_data[eel].state, EVENT_RUNNING);
  // Beaten by empire 2.
  Event_Monster_Update(OWNER_EEL, -1, 2);
  // A victor sets both player and value to that empire, and the twiddle then moves the slot to
  // ending.
  EXPECT_EQ(Slot_Line(eel), "22: state 4 player 2 place 7 value 2 start -1 counter 0");
  Event_Twiddle();
  EXPECT_EQ(event_data[eel].state, EVENT_ENDING);
  // Gone without a victor; the amoeba's update ends its slot at once.
  Run_Event(amoeba, far_star[2]);
  event_data[amoeba].value = -1;
  // With neither planet nor victor, player becomes -1 and counter 20, and the next twiddle sends
  // the slot straight to EVENT_OVER.
  Event_Monster_Update(OWNER_AMOEBA, -1, -1);
  EXPECT_EQ(Slot_Line(amoeba), "19: state 4 player -1 place " + std::to_string(far_star[2]) +
                                   " value -1 start -1 counter 20");
  Event_Twiddle();
  EXPECT_EQ(event_data[amoeba].state, EVENT_OVER);
  // Other owners are no monsters of the events.
  const std::vector<s_event> before(event_data, event_data + NUM_EVENT_KINDS);
  Event_Monster_Update(OWNER_GUARDIAN, -1, 1);
  Event_Monster_Update(OWNER_ZIRODOZ, 3, 1);
  EXPECT_EQ(std::memcmp(before.data(), event_data, sizeof event_data), 0);
}

// Each raising call puts its news slot into EVENT_CHOSEN. The twiddle turns each raised slot to
// EVENT_ENDING, and only then does Check_For_Event_Message report anything.
TEST_F(EventQueriesTest, NewsIsRaisedReportedAndRaisedAgain) {
  EXPECT_FALSE(Check_For_Event_Message(0));
  Event_Race_Eliminated(2);
  Event_Surrender(1, 3);
  Event_Vorun_Discovered(0);
  Event_Defeat_Zirodozs(3);
  Event_Rebel_Assimilation(1, 9);
  // The second argument of the raising call is kept in place.
  EXPECT_EQ(+event_data[EVENT_NEWS_SURRENDER].place, 3);
  EXPECT_EQ(+event_data[EVENT_NEWS_ASSIMILATION].place, 9);
  EXPECT_FALSE(Check_For_Event_Message(0));  // chosen, not yet announced
  Event_Twiddle();
  for (int k = EVENT_NEWS_ELIMINATED; k < NUM_EVENT_KINDS; ++k) {
    const bool raised = k != EVENT_NEWS_DOMINANCE && k != EVENT_NEWS_STATUS;
    EXPECT_EQ(event_data[k].state, raised ? EVENT_ENDING : EVENT_FREE) << k;
  }
  ASSERT_TRUE(Check_For_Event_Message(0));
  Start_Service_Log();
  // The service log records one Setup_Next_Event call per raised news slot, with the slot's kind
  // in ascending order.
  Check_For_Event(0);
  std::vector<int> reported;
  for (const s_service_call& call : Service_Calls("Setup_Next_Event")) {
    reported.push_back(call.args[0]);
  }
  EXPECT_EQ(reported, (std::vector<int>{29, 32, 33, 34, 35}));
  // After the twiddle that follows the report, the slot is EVENT_OVER and can be raised again,
  // this time with the new player.
  Event_Twiddle();
  EXPECT_FALSE(Check_For_Event_Message(0));
  EXPECT_EQ(event_data[EVENT_NEWS_ELIMINATED].state, EVENT_OVER);
  Event_Race_Eliminated(1);
  EXPECT_EQ(event_data[EVENT_NEWS_ELIMINATED].state, EVENT_CHOSEN);
  EXPECT_EQ(event_data[EVENT_NEWS_ELIMINATED].player, 1);
}

// Reset_Events does nothing at stardate offset 301, because that is not a multiple of 20. At 320,
// which is 16 × 20, it still does nothing while any slot is free. Once no slot is free, every slot
// returns to its default line, the last event year becomes the stardate, and the delay count is
// cleared.
TEST_F(EventQueriesTest, SlotsAreClearedOnlyWhenNoneIsFreeOnATwentiethTurn) {
  for (s_event& e : event_data) e.state = EVENT_OVER;
  stardate = FIRST_STARDATE + 301;
  Reset_Events();
  EXPECT_EQ(event_data[0].state, EVENT_OVER);
  stardate = FIRST_STARDATE + 320;
  event_data[EVENT_NEVER_CHOSEN].state = EVENT_FREE;  // as in every game
  Reset_Events();
  EXPECT_EQ(event_data[0].state, EVENT_OVER);
  event_data[EVENT_NEVER_CHOSEN].state = EVENT_OVER;
  // A nonzero delay count shows that the reset clears it to 0.
  event_delay_count = 3;
  Reset_Events();
  for (int k = 0; k < NUM_EVENT_KINDS; ++k) {
    EXPECT_EQ(Slot_Line(k),
              std::to_string(k) + ": state 0 player -1 place -1 value -1 start -1 counter 0");
  }
  EXPECT_EQ(last_event_year, stardate);
  EXPECT_EQ(event_delay_count, 0);
}

}  // namespace
