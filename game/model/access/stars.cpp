// Relocation targets and colony auto-select.
#include "game/model/access/stars.h"

#include "game/model/gamedata.h"
#include "game/model/indices.h"

namespace {

// The colony on the planet of an orbit, -1 none.
int Orbit_Colony(int star_index, int orbit) {
  // Keeps per-player relocation targets and a remembered colony orbit in the star records. The
  // relocation functions walk the first Capped_Star_Count() stars. Each remembered-orbit lookup
  // goes through Orbit_Colony, which rejects a stored -1 or any out-of-range orbit.
  // Last_Colony_Selected and Set_All_Colony_Auto_Select_Flags both re-check that the remembered
  // orbit still holds one of the player's colonies and otherwise fall back to the first orbit
  // holding a non-outpost colony.
  if (orbit < 0 || orbit >= NUM_ORBITS) return -1;
  const int p = star[star_index].planet[orbit];
  if (p < 0 || p >= MAX_PLANETS) return -1;
  const int c = planet[p].colony;
  return (c >= 0 && c < MAX_COLONIES) ? c : -1;
}

// The first orbit holding a colony (not an outpost) of the player, -1 none.
int First_Own_Colony_Orbit(int star_index, int player_index) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int c = Orbit_Colony(star_index, o);
    if (c >= 0 && colony[c].owner == player_index && colony[c].outpost == 0) return o;
  }
  return -1;
}

}  // namespace

std::int16_t Relocation(int star_index, int player_index) {
  return star[star_index].relocation[player_index];
}

bool Star_Has_Relocation(int star_index, int player_index) {
  return Relocation(star_index, player_index) != -1;
}

void Set_Relocation(int star_index, int player_index, int target) {
  star[star_index].relocation[player_index] = static_cast<std::int16_t>(target);
}

void Clear_Star_Relocation(int star_index, int player_index) {
  Set_Relocation(star_index, player_index, -1);
}

void Clear_All_Star_Relocations(int player_index) {
  for (int s = 0; s < Capped_Star_Count(); ++s) Clear_Star_Relocation(s, player_index);
}

void Set_All_Star_Relocations(int target, int player_index) {
  for (int s = 0; s < Capped_Star_Count(); ++s) {
    // Stars without a target (-1) are left without one.
    if (Star_Has_Relocation(s, player_index)) Set_Relocation(s, player_index, target);
  }
}

int N_Star_Relocations(int player_index) {
  int n = 0;
  // Each star with a target adds 1.
  for (int s = 0; s < Capped_Star_Count(); ++s) n += Star_Has_Relocation(s, player_index);
  return n;
}

std::int16_t Last_Colony_Selected(int star_index, int player_index) {
  const int c = Orbit_Colony(star_index, star[star_index].selected_orbit[player_index]);
  // Only the owner is checked here, not whether the colony is an outpost.
  if (c >= 0 && colony[c].owner == player_index) return static_cast<std::int16_t>(c);
  std::int16_t planet_index;
  // The fallback also rewrites the remembered orbit; its planet output is discarded.
  return Set_Colony_Auto_Select_For_Star(star_index, player_index, &planet_index);
}

std::int16_t Set_Colony_Auto_Select_For_Star(int star_index, int player_index,
                                             std::int16_t* out_planet) {
  const int o = First_Own_Colony_Orbit(star_index, player_index);
  // When nothing is found, the remembered orbit is left as it was.
  if (o < 0) {
    *out_planet = -1;
    return -1;
  }
  star[star_index].selected_orbit[player_index] = static_cast<std::int8_t>(o);
  *out_planet = star[star_index].planet[o];
  return static_cast<std::int16_t>(Orbit_Colony(star_index, o));
}

void Set_Last_Colony_Selected(int colony_index, int player_index) {
  const s_colony& c = colony[colony_index];
  // Outposts and colonies without a valid planet leave the memory unchanged.
  if (c.outpost != 0 || c.planet < 0 || c.planet >= MAX_PLANETS) return;
  const s_planet& p = planet[c.planet];
  star[p.star].selected_orbit[player_index] = static_cast<std::int8_t>(p.orbit);
}

void Set_All_Colony_Auto_Select_Flags() {
  // The local human's index is checked before it indexes selected_orbit.
  if (PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS) return;
  for (int s = 0; s < Capped_Star_Count(); ++s) {
    std::int8_t& remembered = star[s].selected_orbit[PLAYER_NUM];
    const int c = Orbit_Colony(s, remembered);
    if (c >= 0 && colony[c].owner == PLAYER_NUM) continue;
    // With none found, -1 is stored, which Orbit_Colony rejects on the next lookup.
    remembered = static_cast<std::int8_t>(First_Own_Colony_Orbit(s, PLAYER_NUM));
  }
}
