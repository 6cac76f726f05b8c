// Every event's turn: its effect, its wearing down, its news and its end;
// the damage events deal as bombs would.
#include <algorithm>
#include <cstdint>

#include "engine/special/random.h"
#include "game/diplomacy/events/events.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/leaders/posts.h"
#include "game/model/research/research.h"
#include "game/model/ships/ship_events.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"

namespace {

// Marks the bomb record as having no attacking empire.
constexpr std::uint8_t kNoAttacker = 255;
// The climate every planet of an exploded star is left with.
constexpr int kClimateScorched = 1;
// Events that wear off with age: a chance in 20 a turn after the fourth
// turn, at the latest after the twentieth.
constexpr int kYoungAge = 4;
// Example: an event aged 5 ends with a chance of 1 in 20 each turn; one older than 20 ends for
// certain.
constexpr int kOldAge = 20;
constexpr std::uint32_t kEndOdds = 20;
// An update of a running event's news: a chance in this many a turn.
constexpr std::uint32_t kNewsOdds = 20;

// A planet index below both the planet count and the array size.
bool Valid_Planet(int p) {
  return p >= 0 && p < planet_count && p < MAX_PLANETS;
}
int Colony_Planet_Star(int c) {
  const int p = colony[c].planet;
  return Valid_Planet(p) ? planet[p].star : -1;
}
// The colony on the planet, -1 none.
int Planet_Colony(int p) {
  const int c = planet[p].colony;
  return Owned_Colony(c) ? c : -1;
}

// An ending slot is reported and becomes over at the next Event_Twiddle.
void Ends(s_event& e) {
  e.state = EVENT_ENDING;
}
// Over without a report: what the event was bound to is gone.
void Vanishes(s_event& e) {
  e.state = EVENT_OVER;
  e.player = EVENT_NO_PLAYER;
}

// The rule of the events that wear off with age; the age grows.
bool Ends_By_Age(s_event& e) {
  // The age is tested before it grows, and Random is drawn only once the age is past kYoungAge,
  // because the test stops at the first false term.
  const bool ends = (e.counter > kYoungAge && Random(kEndOdds) == 1) || e.counter > kOldAge;
  ++e.counter;
  return ends;
}

// The planet's climate changes, and with it what a farmer grows there.
void Set_Climate(s_planet& p, int climate) {
  // The yield moves by the table's difference between the new and old climate, so any yield a
  // planet had beyond its climate stays; the old climate is clamped to the table's range and the
  // result to a byte.
  const int old = std::clamp<int>(p.climate, 0, 9);
  const int food = p.food_per_farmer + food_per_farmer_table[climate] - food_per_farmer_table[old];
  p.food_per_farmer = static_cast<std::uint8_t>(std::clamp(food, 0, 255));
  p.climate = static_cast<std::uint8_t>(climate);
}

// Counts the building entries that are set, whatever the building.
int Buildings_Present(const s_colony& c) {
  int n = 0;
  for (const std::uint8_t b : c.building) n += b != 0;
  return n;
}

// A single bomb from no empire; callers add the hit counts before Damage_Of applies them.
s_bomb_results Bomb_Record(int colony_index) {
  s_bomb_results r{};
  r.attacker = kNoAttacker;
  r.colony = static_cast<std::uint8_t>(colony_index);
  r.bombs_dropped = 1;
  return r;
}

// The population killed as the bomb rules report it, and the buildings destroyed counted by their
// set entries.
s_event_damage Damage_Of(s_bomb_results& r) {
  Apply_Bomb_Hits(&r);
  s_event_damage d;
  d.population = r.pops_killed;
  for (const std::uint8_t b : r.building_destroyed) d.buildings += b != 0;
  return d;
}

// Bomb hits of (first + second) tenths of the colony's buildings and units,
// at least 1.
s_event_damage Bomb_Colony(int colony_index, std::uint32_t first, std::uint32_t second) {
  if (!Owned_Colony(colony_index)) return {};
  // Random(n) runs from 1 to n, so a and b each add at least one tenth. Example with 3 and 3: 10
  // buildings and 20 population with draws of 2 and 3 give 5 * 30 / 10 = 15 hits.
  const int a = static_cast<int>(Random(first));
  const int b = static_cast<int>(Random(second));
  const s_colony& c = colony[colony_index];
  s_bomb_results r = Bomb_Record(colony_index);
  r.bomb_hits =
      static_cast<std::int16_t>(std::max((a + b) * (Buildings_Present(c) + c.population) / 10, 1));
  return Damage_Of(r);
}

// value is what is left of the comet, worn down each turn by the hull points of every ship at its
// star; counter is the turns left before impact.
void Comet(s_event& e, bool announced) {
  if (announced) return;
  const int c = e.place;
  if (!Owned_Colony(c)) return Vanishes(e);
  e.value = static_cast<std::int16_t>(e.value - Ship_Size_Points_At_Star(Colony_Planet_Star(c)));
  bool ended = false;
  // The comet strikes only if it still has value when the counter reaches 0; then the colony is
  // bombed and the slot ends.
  if (e.value > 0) {
    --e.counter;
    if (e.counter <= 0) {
      Allocate_Comet_Hit(c);
      Ends(e);
      ended = true;
    }
  } else {
    Ends(e);  // worn down by the ships at its star
    ended = true;
  }
  // The chance of news is drawn first, also in the turn the comet ends.
  if (Random(kNewsOdds) == 1 && e.value != e.start_value && !ended) e.state = EVENT_UPDATE;
}

// value is the pirates' strength and start_value its start, taken as at least 1 here so the share
// below never divides by zero.
void Pirates(s_event& e, bool announced) {
  if (announced) return;
  const int s = e.place;
  if (!Valid_Star(s)) return Vanishes(e);
  const int start = std::max<int>(e.start_value, 1);
  // Random(100) runs from 1 to 100, so each empire with a colony at the star loses a freighter
  // with a chance in percent of value over start: always at full strength, half the time at half
  // strength.
  if (static_cast<int>(Random(100)) <= e.value * 100 / start) {
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      if (Player_Bit(star[s].has_colony, p) && player[p].freighters > 0) --player[p].freighters;
    }
  }
  // Only ships at the star wear them down: a star nobody guards keeps them.
  e.value = static_cast<std::int16_t>(std::max(e.value - Ship_Size_Points_At_Star(s), -32767));
  if (e.value <= 0) Ends(e);
}

void Plague(s_event& e, bool announced) {
  if (announced) return;
  const int c = e.place;
  if (!Owned_Colony(c)) return Vanishes(e);
  // A colony without research still overcomes it, if slowly.
  const int cure = std::max(Colony_Research_Points(c), 1);
  e.value = static_cast<std::int16_t>(std::max(e.value - cure, -32767));
  // Recomputed every turn while the plague is still active at the colony.
  Colony_Calculation(c);
  const bool ended = e.value <= 0;
  if (ended) Ends(e);
  // News can come only after the fourth turn and never in the turn the plague is cured; the
  // counter plays no part in its end.
  if (e.counter > kYoungAge && Random(kNewsOdds) == 1 && !ended) e.state = EVENT_UPDATE;
  ++e.counter;
}

// value is what the colonies at the star must research to avert the blast; each turn it falls by
// the research of every colony there, while counter counts the turns left.
void Exploding_Star(s_event& e, bool announced) {
  if (announced) return;
  const int s = e.place;
  if (!Valid_Star(s)) return Vanishes(e);
  for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) {
    const int p = star[s].planet[orbit];
    if (!Valid_Planet(p)) continue;
    const int c = Planet_Colony(p);
    if (c < 0) continue;
    e.value = static_cast<std::int16_t>(e.value - Colony_Research_Points(c));
    Colony_Calculation(c);
  }
  bool ended = false;
  if (e.value > 0) {
    --e.counter;
    // When the counter runs out before the value is worked off, every colony at the star is
    // destroyed with no victor.
    if (e.counter <= 0) {
      for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) {
        const int p = star[s].planet[orbit];
        if (!Valid_Planet(p)) continue;
        // The blast scorches the climate; the yield a farmer would find
        // there is left as it was.
        planet[p].climate = kClimateScorched;
        const int c = Planet_Colony(p);
        if (c >= 0) Destroy_Colony(c, -1);
      }
      Ends(e);
      ended = true;
    }
  } else {
    Ends(e);  // averted
    ended = true;
  }
  if (Random(kNewsOdds) == 1 && !ended) e.state = EVENT_UPDATE;
}

void Monster(int k, s_event& e, bool announced) {
  // The slot's offset from the first monster slot gives the monster's owner, the first slot being
  // the amoeba.
  const int owner = OWNER_AMOEBA + k - EVENT_FIRST_MONSTER;
  if (announced) {
    // No free ship record for the monster: it never comes.
    if (!Valid_Star(e.place) || Build_Nonplayer_Ship(owner, e.place, 1) < 0) {
      e.state = EVENT_FREE;
      e.player = EVENT_NO_PLAYER;
    }
    return;
  }
  // Its end comes from the battles: destroyed by an empire (value), or gone
  // without a victor (counter).
  if (e.counter > kYoungAge || e.value != -1) Ends(e);
}

// Takes effect in one step: the planet gets the improved climate, and its colony, if any, is
// recomputed and loses terraforming from its build queue.
void Improve_Climate(s_event& e) {
  if (!Valid_Planet(e.place)) return Vanishes(e);
  s_planet& p = planet[e.place];
  Set_Climate(p, EVENT_IMPROVED_CLIMATE);
  const int c = Planet_Colony(e.place);
  if (c >= 0) {
    Colony_Calculation(c);
    Delete_Prod_From_Colony_Queue(c, BUILDING_TERRAFORMING);
  }
  Ends(e);
}

// Example: a deposit on a planet with minerals 3 raises it to 4, not 5; a depletion at 0 stays at
// 0.
void Change_Minerals(s_event& e, int change) {
  if (!Valid_Planet(e.place)) return Vanishes(e);
  s_planet& p = planet[e.place];
  p.minerals =
      static_cast<std::uint8_t>(std::clamp(p.minerals + change, 0, EVENT_RICHEST_MINERALS));
  const int c = Planet_Colony(e.place);
  if (c >= 0) Colony_Calculation(c);
  Ends(e);
}

// The ship must still be in use and still belong to the slot's empire; otherwise the event
// vanishes without news.
void Ship_Lost(s_event& e) {
  const int i = e.place;
  const int owner = Event_Player(EVENT_SHIP_LOST);
  if (i < 0 || i >= MAX_SHIPS || ship[i].status == SHIP_FREE || ship[i].owner != owner) {
    return Vanishes(e);
  }
  const int officer = ship[i].officer;
  if (officer >= 0) {
    // The officer is kept in value before both the officer and the ship are killed.
    e.value = static_cast<std::int16_t>(officer);
    Kill_Officer(officer);
  }
  Kill_Ship(i);
  Ends(e);
}

// Runs one turn of kind k; announced is true in the turn the slot is announced, when the lasting
// kinds only wait while the one-step kinds take effect at once.
void Step(int k, s_event& e, bool announced) {
  const int p = Event_Player(k);
  // Null when the slot has no empire or an out-of-range one.
  s_player* victim = p >= 0 && p < MAX_PLAYERS ? &player[p] : nullptr;
  switch (k) {
    case EVENT_DERELICT:
      if (victim == nullptr) return Vanishes(e);
      Player_Gets_Tech_App(p, e.place);
      // A second technology is given only where value is set.
      if (e.value != 0) Player_Gets_Tech_App(p, e.value);
      return Ends(e);
    case EVENT_CLIMATE_IMPROVEMENT:
      return Improve_Climate(e);
    case EVENT_COMET:
      return Comet(e, announced);
    case EVENT_RESEARCH_LOSS: {
      if (victim == nullptr) return Vanishes(e);
      const std::int32_t held = victim->research_points;
      // Random(50) + 50 runs from 51 to 100 points, but never more than the empire holds: with 70
      // held, a draw of 90 takes 70. The loss and the field are kept in place and value.
      const std::int32_t loss =
          std::min<std::int32_t>(static_cast<std::int32_t>(Random(50)) + 50, std::max(held, 0));
      e.place = static_cast<std::int16_t>(loss);
      e.value = victim->research_field;
      victim->research_points -= loss;
      return Ends(e);
    }
    case EVENT_DIPLOMATIC_INCIDENT:
    case EVENT_DIPLOMATIC_GOODWILL:
      if (victim == nullptr || e.place < 0 || e.place >= MAX_PLAYERS) return Vanishes(e);
      // The empire's relations with the empire in place fall by 100 for an incident and rise by
      // 100 for goodwill.
      Change_Relations(k == EVENT_DIPLOMATIC_INCIDENT ? -100 : 100, p, e.place, REASON_GENERAL, 0,
                       0);
      return Ends(e);
    case EVENT_WINDFALL:
      if (victim == nullptr) return Vanishes(e);
      // Summed in 64 bits and capped at INT32_MAX.
      victim->treasury = static_cast<std::int32_t>(
          std::min<std::int64_t>(static_cast<std::int64_t>(victim->treasury) + e.place, INT32_MAX));
      return Ends(e);
    case EVENT_EARTHQUAKE: {
      if (!Owned_Colony(e.place)) return Vanishes(e);
      // Ended before the hit is dealt; population and buildings lost are kept in value and
      // start_value, and a quake that destroyed nothing frees the slot instead.
      Ends(e);
      const s_event_damage d = Allocate_Earthquake_Hit(e.place);
      e.value = static_cast<std::int16_t>(d.population);
      e.start_value = static_cast<std::int16_t>(d.buildings);
      if (d.population < 1 && d.buildings < 1) {
        e.state = EVENT_FREE;
        e.player = EVENT_NO_PLAYER;
      }
      Colony_Calculation(e.place);
      return;
    }
    case EVENT_SHIP_LOST:
      return Ship_Lost(e);
    case EVENT_HYPERSPACE_FLUX:
      // Runs until Ends_By_Age ends it; the announced turn does not age it.
      if (!announced && Ends_By_Age(e)) Ends(e);
      return;
    case EVENT_INDUSTRIAL_ACCIDENT: {
      if (!Valid_Planet(e.place)) return Vanishes(e);
      const int c = Planet_Colony(e.place);
      // The accident hits only if the planet still has a colony; the event ends either way.
      if (c >= 0) {
        Allocate_Industrial_Accident_Hit(c);
        Colony_Calculation(c);
      }
      return Ends(e);
    }
    case EVENT_MINERAL_DEPLETION:
      return Change_Minerals(e, -1);
    case EVENT_MINERAL_DEPOSIT:
      return Change_Minerals(e, 2);
    case EVENT_PIRATES:
      return Pirates(e, announced);
    case EVENT_TREASURY_LOSS:
      if (victim == nullptr) return Vanishes(e);
      // The treasury never falls below zero.
      victim->treasury = std::max<std::int32_t>(victim->treasury - e.value, 0);
      return Ends(e);
    case EVENT_PLAGUE:
      return Plague(e, announced);
    case EVENT_POPULATION_BOOM:
      if (announced) return;
      if (!Owned_Colony(e.place)) return Vanishes(e);
      Colony_Calculation(e.place);
      if (Ends_By_Age(e)) Ends(e);
      return;
    case EVENT_BREAKTHROUGH:
      if (victim == nullptr) return Vanishes(e);
      // The field is kept in place before it is cleared, and the empire's research points are
      // reset.
      e.place = victim->research_field;
      Give_Player_Field(p, victim->research_field, true);
      victim->research_points = 0;
      victim->research_field = 0;
      return Ends(e);
    case EVENT_EXPLODING_STAR:
      return Exploding_Star(e, announced);
    case EVENT_SPACE_ANOMALY:
    case EVENT_SILENT:
      if (announced) return;
      // The anomaly recomputes every colony at its star each turn; the silent kind only ages.
      if (k == EVENT_SPACE_ANOMALY && Valid_Star(e.place)) {
        for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) {
          const int pl = star[e.place].planet[orbit];
          if (Valid_Planet(pl) && Planet_Colony(pl) >= 0) Colony_Calculation(Planet_Colony(pl));
        }
      }
      if (Ends_By_Age(e)) Ends(e);
      return;
    case EVENT_HYPERSPACE_BEAST:
      if (announced) return;
      // Unless age ends it first, the beast strikes its empire and then moves to a new victim
      // drawn as for a bad event; with none found the slot has no empire but stays running.
      if (Ends_By_Age(e)) return Ends(e);
      Do_Hyperspace_Beast(p);
      {
        const int next = Get_Event_Victim(false);
        e.player = next < 0 ? EVENT_NO_PLAYER : static_cast<std::uint8_t>(next);
      }
      return;
    case EVENT_NEVER_CHOSEN:
      return;
    default:
      if (k >= EVENT_FIRST_MONSTER && k <= EVENT_LAST_MONSTER) return Monster(k, e, announced);
      return Ends(e);  // the fleet's arrival and the news
  }
}

}  // namespace

// Bomb hits of 2 to 6 tenths of the colony's buildings plus population.
s_event_damage Allocate_Comet_Hit(int colony_index) {
  return Bomb_Colony(colony_index, 3, 3);
}

// Bomb hits of 2 to 5 tenths of the colony's buildings plus population.
s_event_damage Allocate_Earthquake_Hit(int colony_index) {
  return Bomb_Colony(colony_index, 3, 2);
}

// One ordinary hit plus biological hits of 2 to 6 tenths of the population: with 15 population and
// draws of 1 and 3, 4 * 15 / 10 = 6.
s_event_damage Allocate_Industrial_Accident_Hit(int colony_index) {
  if (!Owned_Colony(colony_index)) return {};
  const int a = static_cast<int>(Random(3));
  const int b = static_cast<int>(Random(3));
  s_bomb_results r = Bomb_Record(colony_index);
  r.bomb_hits = 1;
  r.bio_used = 1;
  r.bio_hits = static_cast<std::int16_t>((a + b) * colony[colony_index].population / 10);
  return Damage_Of(r);
}

// Each slot first moves on one state and then takes its step, in kind order.
void Event_Twiddle() {
  s_event& amoeba = event_data[EVENT_FIRST_MONSTER];
  // The amoeba's update is closed before the loop, so that slot becomes over instead of running
  // again.
  if (amoeba.state == EVENT_UPDATE) amoeba.state = EVENT_OVER;
  for (int k = 0; k < NUM_EVENT_KINDS; ++k) {
    s_event& e = event_data[k];
    // A slot that was ending is now over and takes no step; one that was updated or announced
    // becomes running and steps in this same pass.
    if (e.state == EVENT_ENDING) {
      e.state = EVENT_OVER;
    } else if (e.state == EVENT_UPDATE || e.state == EVENT_ANNOUNCED) {
      e.state = EVENT_RUNNING;
    }
    // A newly chosen slot is announced and takes its announced step; a running one takes its
    // ordinary step.
    if (e.state == EVENT_CHOSEN) {
      e.state = EVENT_ANNOUNCED;
      Step(k, e, true);
    } else if (e.state == EVENT_RUNNING) {
      Step(k, e, false);
    }
  }
}
