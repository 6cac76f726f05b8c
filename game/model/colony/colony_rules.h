// Small helpers shared by the colony rules: the colony's owner, planet and
// star, its government, race traits and the unit count kept within the array.
#pragma once
#include <cstdint>

#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/rules/clamp.h"
#include "game/model/settings.h"
#include "game/services/empire.h"

namespace colony_rules {

// Units in use, never more than the array holds.
inline int Units(const s_colony& c) {
  return c.population <= MAX_POPULATION_UNITS ? c.population : MAX_POPULATION_UNITS;
}
inline bool Valid_Colony(int colony_index) {
  return colony_index >= 0 && colony_index < MAX_COLONIES;
}
// A colony slot in use whose planet exists.
inline bool Owned_Colony(int colony_index) {
  if (!Valid_Colony(colony_index)) return false;
  const s_colony& c = colony[colony_index];
  return Is_Player(c.owner) && c.planet >= 0 && c.planet < MAX_PLANETS;
}
inline s_planet& Planet_Of(const s_colony& c) {
  return planet[c.planet];
}
inline int Star_Of(const s_colony& c) {
  return planet[c.planet].star;
}
// Byte 0 of the race specials; 0 for an owner that is no empire.
inline int Government(int empire) {
  return Is_Player(empire) ? player[empire].race_specials[RACE_SPECIAL_GOVERNMENT] : 0;
}
inline bool Unification(int empire) {
  return Government(empire) / 2 == GOVERNMENT_CHOICE_UNIFICATION;
}
// The trait value of an empire race; 0 for androids, natives and others.
inline int Trait(int race, int trait) {
  return Is_Player(race) ? player[race].race_specials[trait] : 0;
}
inline bool Has_Trait(int race, int trait) {
  return Trait(race, trait) != 0;
}
inline bool Knows(int empire, int application) {
  return Player_Has_Tech(application, empire);
}
inline bool Has_Building(const s_colony& c, int building) {
  return building > 0 && building < NUM_BUILDING_FLAGS && c.building[building] != 0;
}
inline bool Computer_Owner(int empire) {
  return Is_Player(empire) && player[empire].objective != OBJECTIVE_HUMAN;
}
inline int Difficulty() {
  return settings.difficulty < 5 ? settings.difficulty : 4;
}
inline std::uint8_t Byte(std::int64_t v) {
  return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
// A table entry by an index clamped into the table.
template <typename T, int N>
inline T Entry(const T (&table)[N], int index) {
  if (index < 0) index = 0;
  if (index >= N) index = N - 1;
  return table[index];
}

}  // namespace colony_rules
