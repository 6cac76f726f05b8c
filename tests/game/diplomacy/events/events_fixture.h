// A small galaxy for the random events: four empires in contact, each with a
// home colony (the capital) and two more colonies at a second star, research
// at every colony, ships at home and on the way, freighters, money and
// research points; star date 35300.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/diplomacy/events/events.h"
#include "tests/support/galaxy.h"

namespace events_test {

constexpr int kEmpires = 4;

class EventsTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override;
  // The galaxy made again, as at the start of the test.
  void Build_Galaxy();

  // The home star and home colony of each empire, its second star and the
  // two colonies there.
  int home_star[kEmpires] = {};
  int home_colony[kEmpires] = {};
  int far_star[kEmpires] = {};
  int far_colony[kEmpires][2] = {};
  int home_ship[kEmpires] = {};
  int moving_ship[kEmpires] = {};
};

// The next turn's event is certain to be drawn (the chance of an event grows
// with the turns since the last).
void Force_Event_Chance();
// One turn of the events: the choice, then every event's turn; the star
// date moves on.
void Event_Turn();
// The slot as a line: kind, state, player, place, value, start, counter.
std::string Slot_Line(int kind);

}  // namespace events_test
