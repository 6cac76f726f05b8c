// The random events and the attackers' raids as a game goes: a line for
// every change of an event slot and for every raid, from one turn to the
// next.
#pragma once
#include <string>
#include <vector>

#include "game/model/events.h"

namespace sim {

class Event_Trace {
 public:
  // Starts from the live game's slots and the attackers' record.
  Event_Trace();
  // What changed since the last call (or the start), oldest slot first;
  // each line begins with the star date.
  std::vector<std::string> Changes();

 private:
  s_event slots_[NUM_EVENT_KINDS];
  s_zirodozs attackers_;
};

// The event kind's name ("pirates", "news: surrender", ...).
const char* Event_Kind_Name(int kind);

}  // namespace sim
