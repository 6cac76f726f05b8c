// The trace of the events and raids.
#include "tools/sim/event_trace.h"

#include <cstdio>
#include <cstring>

#include "game/diplomacy/events/events.h"
#include "game/model/gamedata.h"

namespace sim {
namespace {

// Indexed by event slot, both by Event_Kind_Name and by the lines of Changes.
constexpr const char* kKindNames[NUM_EVENT_KINDS] = {"derelict technology",
                                                     "climate improvement",
                                                     "comet",
                                                     "research loss",
                                                     "diplomatic incident",
                                                     "diplomatic goodwill",
                                                     "windfall",
                                                     "earthquake",
                                                     "ship lost",
                                                     "hyperspace flux",
                                                     "industrial accident",
                                                     "mineral depletion",
                                                     "mineral deposit",
                                                     "never chosen",
                                                     "pirates",
                                                     "treasury loss",
                                                     "plague",
                                                     "population boom",
                                                     "scientific breakthrough",
                                                     "amoeba",
                                                     "crystal",
                                                     "dragon",
                                                     "eel",
                                                     "hydra",
                                                     "exploding star",
                                                     "space anomaly",
                                                     "hyperspace beast",
                                                     "silent",
                                                     "fleet arrival",
                                                     "news: eliminated",
                                                     "news: dominance",
                                                     "news: status",
                                                     "news: special star",
                                                     "news: attackers defeated",
                                                     "news: surrender",
                                                     "news: assimilation"};

// How many counts Sum adds from each of the attackers' arrays.
constexpr int kSizes = 9;

// Adds the first kSizes counts: counts beginning {2, 0, 1} with the rest zero give 3.
int Sum(const std::int16_t* counts) {
  int n = 0;
  for (int s = 0; s < kSizes; ++s) n += counts[s];
  return n;
}

}  // namespace

// Negative kinds and kinds at or past NUM_EVENT_KINDS give "?".
const char* Event_Kind_Name(int kind) {
  return kind >= 0 && kind < NUM_EVENT_KINDS ? kKindNames[kind] : "?";
}

// Copies every slot as bytes, so the first Changes reports only what changed after construction.
Event_Trace::Event_Trace() {
  std::memcpy(slots_, event_data, sizeof slots_);
  attackers_ = zirodozs;
}

std::vector<std::string> Event_Trace::Changes() {
  std::vector<std::string> lines;
  char line[200];
  for (int k = 0; k < NUM_EVENT_KINDS; ++k) {
    const s_event e = event_data[k];
    // Compared byte for byte: a change in any field prints the whole slot, not only the field that
    // changed.
    if (std::memcmp(&e, &slots_[k], sizeof e) == 0) continue;
    std::snprintf(line, sizeof line,
                  "%d event %d %s: state %d player %d place %d value %d start %d counter %d",
                  stardate, k, kKindNames[k], e.state, e.player == EVENT_NO_PLAYER ? -1 : e.player,
                  e.place, e.value, e.start_value, e.counter);
    lines.push_back(line);
  }
  // Refreshed after the loop, so each call compares with the previous call's slots.
  std::memcpy(slots_, event_data, sizeof slots_);
  const s_zirodozs z = zirodozs;
  // Only a new last_attack counts as a raid; e.g. deployed counts summing to 4 and offensive
  // counts to 10 print "4 raiders out of 10".
  if (z.last_attack != attackers_.last_attack) {
    std::snprintf(line, sizeof line, "%d raid: %d raiders out of %d", stardate,
                  Sum(z.deployed_ships), Sum(z.offensive_ships));
    lines.push_back(line);
  }
  // Stored on each call, raid or not, so a change in other fields never prints later.
  attackers_ = z;
  return lines;
}

}  // namespace sim
