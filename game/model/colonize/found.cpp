// Founding colonies and outposts.
#include <algorithm>

#include "game/model/colonize/colonize.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"

namespace {

// The lowest free slot held for the empire this turn, -1 none.
int Reserved_Slot(int empire) {
  // Every slot is scanned, not only those below NUM_COLONIES, because Allocate_New_Colony_Slots
  // also reserves slots past it.
  for (int c = 0; c < MAX_COLONIES; ++c) {
    if (colony[c].reserved_for == empire) return c;
  }
  return -1;
}

// A farmer where the planet feeds farmers and the race eats, else a worker.
int First_Job(int planet_index, int empire) {
  const s_player& e = player[empire];
  // A race with either food trait never starts with a farmer, nor does a planet giving no food per
  // farmer.
  const bool eats =
      e.race_specials[RACE_TRAIT_HALF_FOOD] == 0 && e.race_specials[RACE_TRAIT_NO_FOOD] == 0;
  return planet[planet_index].food_per_farmer > 0 && eats ? JOB_FARMER : JOB_WORKER;
}

}  // namespace

int Make_New_Colony_Or_Outpost(int planet_index, int empire, int outpost) {
  if (planet_index < 0 || planet_index >= std::min<int>(planet_count, MAX_PLANETS)) return -1;
  if (empire < 0 || empire >= MAX_PLAYERS) return -1;
  s_planet& pl = planet[planet_index];
  if (pl.star >= MAX_STARS) return -1;
  const int existing = pl.colony;
  int slot = -1;
  bool reused = false;
  // A free planet takes the empire's reserved slot; on an occupied planet only the empire's own
  // outpost can become a colony, keeping its slot. An outpost request on any occupied planet
  // returns -1.
  if (existing == -1) {
    slot = Reserved_Slot(empire);
  } else if (outpost == 0 && existing >= 0 && existing < MAX_COLONIES &&
             colony[existing].owner == empire && colony[existing].outpost != 0) {
    slot = existing;  // the empire's outpost becomes a colony
    reused = true;
  }
  if (slot < 0) return -1;
  // A slot past the count widens it: slot 40 with NUM_COLONIES 38 makes it 41.
  if (slot >= NUM_COLONIES) NUM_COLONIES = static_cast<std::int16_t>(slot + 1);

  Init_Colony(slot, planet_index, empire);
  s_colony& c = colony[slot];
  // Clearing the reservation stops Reserved_Slot from returning this slot again.
  c.reserved_for = COLONY_SLOT_NOT_RESERVED;
  if (outpost != 0) {
    c.outpost = 1;
    c.population = 0;
    c.effective_climate = pl.climate;
  } else {
    c.population = 1;
    c.pop_unit[0] = Make_Pop_Unit(empire, empire, First_Job(planet_index, empire));
    // Natives join as three farmers of race code 9, giving four units, and the special is cleared
    // on both planet and star.
    if (pl.special == PLANET_SPECIAL_NATIVES) {
      for (int u = 1; u <= 3; ++u)
        c.pop_unit[u] = Make_Pop_Unit(RACE_CODE_NATIVE, empire, JOB_FARMER);
      c.population = 4;
      pl.special = 0;
      star[pl.star].special = 0;
    }
    if (reused) c.building[BUILDING_BARRACKS] = 1;  // a former outpost keeps barracks
    Colony_Calculation(slot);
    c.last_completion = NEW_COLONY_NOTICE;
  }
  c.queue[0] = -1;
  Compute_Star_Colony_Stuff(pl.star);
  return slot;
}

int Make_New_Colony(int planet_index, int empire) {
  return Make_New_Colony_Or_Outpost(planet_index, empire, 0);
}

int Make_New_Outpost(int planet_index, int empire) {
  return Make_New_Colony_Or_Outpost(planet_index, empire, 1);
}
