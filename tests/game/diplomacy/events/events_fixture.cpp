/*
 * Builds the four-empire galaxy the event tests share and drives and prints the events. SetUp
 * provides the design archives and then calls Build_Galaxy, which a test may call again to start
 * over. Build_Galaxy places each empire's colonies, ships, money and contacts, runs the colony
 * figures, sets the date and finally calls Init_Events. Force_Event_Chance must follow any change
 * of date, since it places the last event relative to stardate. Event_Turn chooses, runs each
 * event's turn and advances the date, and Slot_Line prints a slot for golden comparisons.
 */
#include "tests/game/diplomacy/events/events_fixture.h"

#include <cstdio>

#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"

namespace events_test {

using namespace fixture;

namespace {

// A colony whose units work the jobs given, farmers first.
int Working_Colony(int owner, int planet_index, int farmers, int workers, int scientists) {
  // The colony is sized by the total, and the loops fill pop_unit from index 0 in job order. For
  // example, 3, 3, 3 puts farmers at 0–2, workers at 3–5 and scientists at 6–8.
  const int c = Add_Colony(owner, planet_index, farmers + workers + scientists);
  int u = 0;
  for (int n = 0; n < farmers; ++n)
    colony[c].pop_unit[u++] = Make_Pop_Unit(owner, owner, JOB_FARMER);
  for (int n = 0; n < workers; ++n)
    colony[c].pop_unit[u++] = Make_Pop_Unit(owner, owner, JOB_WORKER);
  for (int n = 0; n < scientists; ++n) {
    colony[c].pop_unit[u++] = Make_Pop_Unit(owner, owner, JOB_SCIENTIST);
  }
  return c;
}

}  // namespace

void EventsTest::SetUp() {
  GalaxyTest::SetUp();
  Provide_Design_Archives();  // technology found redesigns the ships
  Build_Galaxy();
}

void EventsTest::Build_Galaxy() {
  New_Galaxy(kEmpires);
  settings.difficulty = 2;
  settings.random_events = 1;
  settings.zirodozs = 0;
  for (int p = 0; p < kEmpires; ++p) {
    home_star[p] = Add_Star(60 + 120 * p, 60);
    far_star[p] = Add_Star(60 + 120 * p, 180);
    star[home_star[p]].owner = static_cast<std::int8_t>(p);
    star[far_star[p]].owner = static_cast<std::int8_t>(p);
    const int home_planet = Add_Planet(home_star[p]);
    home_colony[p] = Working_Colony(p, home_planet, 3, 3, 3);
    colony[home_colony[p]].building[BUILDING_CAPITAL] = 1;
    player[p].home_planet = static_cast<std::int16_t>(home_planet);
    for (int k = 0; k < 2; ++k) {
      far_colony[p][k] = Working_Colony(p, Add_Planet(far_star[p]), 1, 1, 2 + k);
      // The two far colonies differ so events that pick a planet have a choice: k 0 has climate 3,
      // minerals 2 and 2 scientists; k 1 has climate 4, minerals 4 and 3 scientists.
      planet[colony[far_colony[p][k]].planet].climate = static_cast<std::uint8_t>(3 + k);
      planet[colony[far_colony[p][k]].planet].minerals = static_cast<std::uint8_t>(2 + 2 * k);
    }
    home_ship[p] = Add_Ship(p, home_star[p], 1);
    moving_ship[p] = Add_Moving_Ship(p, 60 + 120 * p, 120, far_star[p], 1);
    ship[moving_ship[p]].turns_to_arrival = 3;
    player[p].treasury = 1000;
    player[p].freighters = 6;
    player[p].research_points = 500;
    player[p].research_field = 3;
  }
  for (int a = 0; a < kEmpires; ++a) {
    for (int b = a + 1; b < kEmpires; ++b) Meet(a, b);
  }
  // Runs after every colony and its units are in place.
  for (int c = 0; c < NUM_COLONIES; ++c) Colony_Calculation(c);
  // The empires' populations differ: 0 the least populous, 3 the most.
  for (int p = 0; p < kEmpires; ++p) {
    player[p].total_population = static_cast<std::int16_t>(10 + 10 * p);
    player[p].command_points_used = 12;
  }
  stardate = FIRST_STARDATE + 300;
  Init_Events();
}

void Force_Event_Chance() {
  last_event_year = stardate - 2000;
  event_delay_count = 5;
}

void Event_Turn() {
  Determine_Event();
  Event_Twiddle();
  ++stardate;
}

std::string Slot_Line(int kind) {
  const s_event& e = event_data[kind];
  char line[120];
  // No player prints as -1 so the lines compare stably with golden strings. snprintf cuts the line
  // at 120 bytes rather than overrunning.
  std::snprintf(line, sizeof line, "%d: state %d player %d place %d value %d start %d counter %d",
                kind, e.state, e.player == EVENT_NO_PLAYER ? -1 : e.player, e.place, e.value,
                e.start_value, e.counter);
  return line;
}

}  // namespace events_test
