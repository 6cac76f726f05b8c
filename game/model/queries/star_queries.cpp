// Star, owner and knowledge queries.
#include "game/model/queries/star_queries.h"

#include <cstring>

#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"

namespace {

// Star_Is_Vorun matches a star by this name, comparing at most STAR_NAME_LEN characters.
constexpr char kSpecialStarName[] = "Vorun";

// The planet of a slot, -1 when empty or out of range.
int Slot_Planet(int s, int slot) {
  // Every slot lookup below goes through here, so a bad star index, a slot outside 0..NUM_ORBITS-1
  // or a planet index outside the table all read as an empty slot.
  if (!Star_In_Table(s) || slot < 0 || slot >= NUM_ORBITS) return -1;
  const int p = star[s].planet[slot];
  return (p >= 0 && p < MAX_PLANETS) ? p : -1;
}

// The colony on a planet, -1 none.
int Planet_Colony(int p) {
  // A colony index outside the table reads as no colony, so callers only test for a negative
  // result.
  if (p < 0 || p >= MAX_PLANETS) return -1;
  const int c = planet[p].colony;
  return (c >= 0 && c < MAX_COLONIES) ? c : -1;
}

int Slot_Colony(int s, int slot) {
  // A -1 from the slot lookup fails Planet_Colony's range check and comes back as -1.
  return Planet_Colony(Slot_Planet(s, slot));
}

}  // namespace

bool Empty_System(int star_index) {
  return N_Satellites(star_index) == 0;
}

int N_Satellites(int star_index) {
  int n = 0;
  // Counts filled slots whatever the planet type.
  for (int o = 0; o < NUM_ORBITS; ++o) n += Slot_Planet(star_index, o) >= 0;
  return n;
}

int N_Planets_In_System(int star_index) {
  int n = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = Slot_Planet(star_index, o);
    // Only planets of type PLANET_TYPE_PLANET count; other types in filled slots add nothing.
    n += p >= 0 && planet[p].type == PLANET_TYPE_PLANET;
  }
  return n;
}

bool No_Planets_In_System(int star_index) {
  return N_Planets_In_System(star_index) == 0;
}

int N_Food_Planets_In_System(int star_index) {
  int n = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = Slot_Planet(star_index, o);
    // A planet counts when its food per farmer is above zero.
    n += p >= 0 && planet[p].food_per_farmer > 0;
  }
  return n;
}

bool Habitable_Spectral_Class(int star_index) {
  // Relies on every habitable class ordering before SPECTRAL_BLACK_HOLE; a star outside the table
  // is not habitable.
  return Star_In_Table(star_index) && star[star_index].spectral_class < SPECTRAL_BLACK_HOLE;
}

bool Is_Colony_Star(int star_index) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    // Outposts count too: any colony linked from a planet ends the scan.
    if (Slot_Colony(star_index, o) >= 0) return true;
  }
  return false;
}

bool Has_Colony(int star_index) {
  return Is_Colony_Star(star_index);
}

bool Star_Is_Outpost_Star(int star_index) {
  bool outpost = false;
  // Two outposts give true, an outpost beside a full colony gives false at the colony, and a star
  // without colonies gives false because outpost is never set.
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int c = Slot_Colony(star_index, o);
    if (c < 0) continue;
    if (colony[c].outpost == 0) return false;
    outpost = true;
  }
  return outpost;
}

std::int16_t Player_Home_Star(int player_index) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return -1;
  const int home = player[player_index].home_planet;
  // The home planet's own star field gives the answer; a home index outside the planet table gives
  // -1.
  return (home >= 0 && home < MAX_PLANETS) ? planet[home].star : -1;
}

std::int16_t Players_Home_Star(int star_index) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = Slot_Planet(star_index, o);
    if (p < 0) continue;
    std::int16_t found = -1;
    // On a duplicate home planet the highest player index wins; slots are tried in orbit order and
    // the first slot holding a home returns.
    for (int e = 0; e < NUM_PLAYERS && e < MAX_PLAYERS; ++e) {
      if (player[e].home_planet == p) found = static_cast<std::int16_t>(e);
    }
    if (found >= 0) return found;
  }
  return -1;
}

bool Is_Home_Star(int star_index) {
  return Players_Home_Star(star_index) != -1;
}

bool Star_Is_Vorun(int star_index) {
  return Star_In_Table(star_index) &&
         std::strncmp(star[star_index].name, kSpecialStarName, STAR_NAME_LEN) == 0;
}

std::int16_t Planet_Index(int star_index, int slot) {
  return static_cast<std::int16_t>(Slot_Planet(star_index, slot));
}

std::int16_t Planet_Type(int star_index, int slot) {
  const int p = Slot_Planet(star_index, slot);
  // Empty or invalid slots give 0.
  return p >= 0 ? planet[p].type : 0;
}

std::int16_t Planet_Number(int planet_index) {
  // A planet outside the table gives 0.
  if (planet_index < 0 || planet_index >= MAX_PLANETS) return 0;
  const int s = planet[planet_index].star;
  std::int16_t n = 0;
  // Counts filled slots before the planet's own slot: slots [empty, p5, empty, p9] give 1 for p9.
  // A planet missing from its star's slots gives the number of filled slots.
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = Slot_Planet(s, o);
    if (p == planet_index) return n;
    if (p >= 0) ++n;
  }
  return n;
}

bool Planet_Has_Outpost(int planet_index) {
  const int c = Planet_Colony(planet_index);
  return c >= 0 && colony[c].outpost != 0;
}

std::int16_t Star_Id_From_Colony_Id(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return -1;
  const int p = colony[colony_index].planet;
  if (p < 0 || p >= MAX_PLANETS) return -1;
  return planet[p].star;
}

int N_Colony_Owners(int star_index) {
  // Must hold MAX_PLAYERS entries, since Colony_Owners clears all of them.
  std::int16_t counts[MAX_PLAYERS];
  std::int16_t owners;
  Colony_Owners(star_index, counts, &owners, false);
  return owners;
}

void Colony_Owners(int star_index, std::int16_t* counts, std::int16_t* out_owners,
                   bool only_known) {
  // The whole table is cleared here, so callers pass it uninitialised.
  for (int p = 0; p < MAX_PLAYERS; ++p) counts[p] = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int c = Slot_Colony(star_index, o);
    if (c < 0) continue;
    const int owner = colony[c].owner;
    if (!Is_Player(owner)) continue;
    // The local human's colonies always count; another owner counts only when its index is below
    // NUM_PLAYERS and the human's contact entry for it is nonzero.
    if (only_known && owner != PLAYER_NUM) {
      const bool met =
          owner < NUM_PLAYERS && Is_Player(PLAYER_NUM) && player[PLAYER_NUM].contact[owner] != 0;
      if (!met) continue;
    }
    ++counts[owner];
  }
  std::int16_t owners = 0;
  // Counts players with at least one colony, not colonies: three colonies of one player give 1.
  for (int p = 0; p < MAX_PLAYERS; ++p) owners += counts[p] > 0;
  *out_owners = owners;
}

std::int16_t Star_Owner(int star_index, int player_index) {
  const bool omniscient = Player_Is_Omniscient(player_index);
  std::int16_t counts[MAX_PLAYERS];
  std::int16_t owners;
  // A non-omniscient asker sees only owners the local human has met.
  Colony_Owners(star_index, counts, &owners, !omniscient);
  // The local human's colonies win outright, whichever player asked and however many colonies
  // others hold.
  if (Is_Player(PLAYER_NUM) && counts[PLAYER_NUM] > 0) return PLAYER_NUM;
  std::int16_t best = -1;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    // Strict comparison keeps the lower index on a tie: two colonies each for players 1 and 3 give
    // 1.
    if (counts[p] > 0 && (best < 0 || counts[p] > counts[best]))
      best = static_cast<std::int16_t>(p);
  }
  return best;
}

bool Enemy_Has_Colony_At_Star(int star_index) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int c = Slot_Colony(star_index, o);
    // Any colony not owned by the local human counts, met or not.
    if (c >= 0 && colony[c].owner != PLAYER_NUM) return true;
  }
  return false;
}

bool Player_Has_Colony(int player_index, int star_index) {
  // Reads the star's has_colony bits rather than scanning the slots.
  return Star_In_Table(star_index) && Player_Bit(star[star_index].has_colony, player_index);
}

bool Player_Has_Outpost(int player_index, int star_index) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int c = Slot_Colony(star_index, o);
    if (c >= 0 && colony[c].outpost != 0 && colony[c].owner == player_index) return true;
  }
  return false;
}

bool Contact_With_Player(int player_index, int other) {
  // Both bounds are checked before indexing the contact table.
  if (!Is_Player(player_index) || other < 0 || other >= NUM_PLAYERS || other >= MAX_PLAYERS) {
    return false;
  }
  return player[player_index].contact[other] != 0;
}

bool Contact_With_One_Colony(int star_index) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int c = Slot_Colony(star_index, o);
    // An owner index out of range gives no contact through Contact_With_Player.
    if (c >= 0 && Contact_With_Player(PLAYER_NUM, colony[c].owner)) return true;
  }
  return false;
}

int Get_N_Remaining_Humans() {
  int n = 0;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    // Only players with the human objective that are not marked eliminated count.
    n += player[p].objective == OBJECTIVE_HUMAN && player[p].eliminated == 0;
  }
  return n;
}

bool Player_Has_Stargate(int player_index, int star_index) {
  return Star_In_Table(star_index) && Player_Bit(star[star_index].stargate, player_index);
}

bool Player_Has_Jumpgate(int player_index, int star_index) {
  return Star_In_Table(star_index) && Player_Bit(star[star_index].jumpgate, player_index);
}

bool Player_Has_Artemis_Net(const s_player* empire, const s_star* system) {
  // The player index comes from the pointer's offset in the player table, so empire must point
  // into that table.
  return Player_Bit(system->artemis_net, static_cast<int>(empire - player));
}

bool Player_Has_Dimensional_Portal(const s_player* empire, const s_star* system) {
  return Player_Bit(system->dimensional_portal, static_cast<int>(empire - player));
}

bool Star_Has_Artemis_Net(const s_star* system) {
  // Any player's bit makes the star count.
  return system->artemis_net != 0;
}

bool Star_Has_Dimensional_Portal(const s_star* system) {
  return system->dimensional_portal != 0;
}

bool Player_Has_Visited(int player_index, int star_index) {
  return Star_In_Table(star_index) && Player_Bit(star[star_index].explored, player_index);
}

bool Player_Sighted_Monster(int player_index, int star_index) {
  // Needs both a monster special at the star and the player's explored bit.
  return Star_In_Table(star_index) && star[star_index].special == STAR_SPECIAL_MONSTER &&
         Player_Has_Visited(player_index, star_index);
}

bool Player_Is_Omniscient(int player_index) {
  if (!Is_Player(player_index)) return false;
  return One_Leader_With_Galactic_Lore(player_index) ||
         player[player_index].race_specials[RACE_TRAIT_OMNISCIENT] != 0;
}

void Set_All_Visited_Flags() {
  // Only the local human's bit is set; other players' explored bits are kept.
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    star[s].explored = With_Player_Bit(star[s].explored, PLAYER_NUM, true);
  }
}
