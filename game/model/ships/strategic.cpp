// Designs of a strategic-combat game: every hull size armed from the best
// components, with the hull's fixed mounts.
#include <algorithm>
#include <cstring>

#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/ships/design_updates.h"
#include "game/model/ships/range.h"
#include "game/model/ships/special_ids.h"
#include "game/model/tech_rows.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"

namespace {

// Every mount made below gets this arc value; it never varies by hull or weapon.
constexpr std::uint8_t kAllArcs = 16;
// Ammunition for beam, missile and special mounts; bomb mounts get kBombAmmunition instead.
constexpr std::uint8_t kAmmunition = 5;
constexpr std::uint8_t kBombAmmunition = 10;
// The hull and design slot whose picture is always LARGEST_HULL_PICTURE rather than one from its
// hull's picture range.
constexpr int kLargestSlot = 5;

// Hull cost times one and a half, truncated (cost 7 gives 10), then cut by the government type and
// clamped into int16; the components add nothing to a strategic design's cost.
std::int16_t Strategic_Hull_Cost(int p, int hull) {
  std::int32_t cost = std::int32_t{Hull_Row(hull).cost} * 3 / 2;
  Cost_Reduction_For_Govt_Type(p, &cost);
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(cost, INT16_MIN, INT16_MAX));
}

}  // namespace

// With APP_LARGER_HULLS the hull's beam count rises by half, truncated (5 becomes 7); a player
// index outside 0..MAX_PLAYERS-1 gets the plain count without a tech lookup.
std::int16_t Strat_Beam_Weapon_Count(int p, int hull) {
  const int count = Hull_Row(hull).beam_count;
  if (p >= 0 && p < MAX_PLAYERS && Player_Has_Tech(APP_LARGER_HULLS, p)) {
    return static_cast<std::int16_t>(count * 3 / 2);
  }
  return static_cast<std::int16_t>(count);
}

std::int16_t Strat_Missile_Weapon_Count(int hull) {
  return Hull_Row(hull).missile_count;
}

std::int16_t Strat_Special_Weapon_Count(int hull) {
  return Hull_Row(hull).special_count;
}

std::int16_t Strat_Bomb_Weapon_Count(int hull) {
  return Hull_Row(hull).bomb_count;
}

// Fills weapon slots from 0 in the fixed order beam, missile, special, bomb, skipping a kind with
// no weapon or no count; with no missiles the special lands in slot 1 and the bomb in slot 2.
// Slots after the last one filled are not touched, and specials are only set here, never cleared.
void Update_Strategic_Design_Weapons_Specials(s_ship_design* d, int p, int hull) {
  int slot = 0;
  // Takes the next free slot, and once NUM_WEAPON_SLOTS are used any further mount is dropped;
  // counts are clamped to 0..99 and each mount starts with all of them working.
  auto mount = [&](int weapon, int count, std::uint8_t ammunition) {
    if (slot >= NUM_WEAPON_SLOTS) return;
    s_weapon_slot& w = d->weapon[slot++];
    w.weapon = static_cast<std::int16_t>(weapon);
    w.count = static_cast<std::uint8_t>(std::clamp(count, 0, 99));
    w.working = w.count;
    w.arcs = kAllArcs;
    w.modifications = 0;
    w.ammunition = ammunition;
  };
  const int beam = Best_Beam_Weapon(p);
  const int beams = Strat_Beam_Weapon_Count(p, hull);
  if (beam >= 1 && beams >= 1) mount(beam, beams, kAmmunition);
  const int missile = Best_Missile_Weapon(p);
  const int missiles = Strat_Missile_Weapon_Count(hull);
  if (missile > 0 && missiles > 0) mount(missile, missiles, kAmmunition);
  const int special = Best_Strat_Special_Weapon(p, hull);
  const int special_count = Strat_Special_Weapon_Count(hull);
  if (special > 0 && special_count > 0) mount(special, special_count, kAmmunition);
  const int bomb = Best_Bomb_Weapon(p);
  const int bombs = Strat_Bomb_Weapon_Count(hull);
  if (bomb > 0 && bombs > 0) mount(bomb, bombs, kBombAmmunition);

  // A zero entry means the player has none of that special and is skipped; the nebula shields come
  // only with APP_SHIELD_SPECIAL.
  const int added[] = {Best_Beam_To_Hit_Special(p),
                       Best_Beam_Damage_Special(p),
                       Best_Missile_Damage_Special(p),
                       p >= 0 && p < MAX_PLAYERS && Player_Has_Tech(APP_SHIELD_SPECIAL, p)
                           ? SHIP_SPECIAL_NEBULA_SHIELDS
                           : 0,
                       Best_Beam_Defense_Special(p),
                       Best_Missile_Defense_Special(p)};
  for (int s : added) {
    if (s != 0) Set_Special_Bit(d->specials, s, true);
  }
}

// The slot is clamped to a hull index, so any slot past the last hull gets the largest hull; the
// picture set here is later replaced by Update_Player_Strategic_Ship_Designs.
void Auto_Strategic_Design_Ship(int p, int slot, s_ship_design* d) {
  const int hull = std::clamp(slot, 0, NUM_HULL_SIZES - 1);
  const char* name = Hull_Row(hull).name;
  std::memset(d->name, 0, sizeof d->name);
  // The name was zeroed and at most its size less one is copied, so it stays terminated when the
  // hull's name is longer.
  if (name != nullptr) std::strncpy(d->name, name, sizeof d->name - 1);
  d->hull = static_cast<std::uint8_t>(hull);
  d->drive = static_cast<std::uint8_t>(Best_Warp_Drive(p));
  d->shield = static_cast<std::uint8_t>(Best_Ship_Shield(p));
  d->computer = static_cast<std::uint8_t>(Best_Computer(p));
  d->armor = static_cast<std::uint8_t>(Best_Armor(p));
  // The cost of the hull being designed (the slot's old design is cleared
  // by now, so its hull would always be the smallest).
  d->cost = Strategic_Hull_Cost(p, hull);
  Update_Strategic_Design_Weapons_Specials(d, p, hull);
  d->picture = static_cast<std::uint8_t>(hull == kLargestSlot ? LARGEST_HULL_PICTURE
                                                              : hull * PICTURES_PER_HULL);
  d->graphics_set = static_cast<std::uint8_t>(p);
  d->ftl_speed = static_cast<std::uint8_t>(std::clamp<int>(Get_FTL_Speed(p, d->drive), 0, 255));
  // The low 16 bits of stardate, read back as signed.
  d->date = static_cast<std::int16_t>(static_cast<std::uint16_t>(stardate));
}

// Each slot is cleared and rebuilt, so its old picture must be read before the memset for the
// stepping below.
void Update_Player_Strategic_Ship_Designs(int p) {
  for (int slot = 0; slot < NUM_DESIGN_SLOTS; ++slot) {
    s_ship_design& d = player[p].design[slot];
    const int old_picture = d.picture;
    std::memset(&d, 0, sizeof d);
    Auto_Strategic_Design_Ship(p, slot, &d);
    if (slot == kLargestSlot) {
      d.picture = LARGEST_HULL_PICTURE;
    } else {
      // Successive updates step through the hull's pictures.
      const int first = slot * PICTURES_PER_HULL;
      // With P as PICTURES_PER_HULL, slot 2 owns pictures 2P to 3P-1: the picture after the last
      // one, or an old picture outside that range, restarts at 2P.
      int next = old_picture + 1;
      if (next < first || next > first + PICTURES_PER_HULL - 1) next = first;
      d.picture = static_cast<std::uint8_t>(next);
    }
  }
}

void Update_Strategic_Ship_Designs() {
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) Update_Player_Strategic_Ship_Designs(p);
}

// Refits a built ship with its owner's best drive, shield, computer, armour and weapons, keeping
// its hull, name and picture; it does nothing outside strategic combat or when the owner is not in
// 0..MAX_PLAYERS-1.
void Update_Strategic_Ship(int ship_index) {
  s_ship& s = ship[ship_index];
  if (settings.strategic_combat == 0 || s.owner < 0 || s.owner >= MAX_PLAYERS) return;
  const int p = s.owner;
  s.design.drive = static_cast<std::uint8_t>(Best_Warp_Drive(p));
  s.design.ftl_speed =
      static_cast<std::uint8_t>(std::clamp<int>(Get_FTL_Speed(p, s.design.drive), 0, 255));
  s.design.shield = static_cast<std::uint8_t>(Best_Ship_Shield(p));
  s.design.computer = static_cast<std::uint8_t>(Best_Computer(p));
  s.design.armor = static_cast<std::uint8_t>(Best_Armor(p));
  Update_Strategic_Design_Weapons_Specials(&s.design, p, s.design.hull);
}

// Same formula as Strategic_Hull_Cost but returned in 32 bits without the int16 clamp; only the
// hull enters it.
std::int32_t Cost_Of_Strategic_Design(int p, const s_ship_design* d) {
  std::int32_t cost = std::int32_t{Hull_Row(d->hull).cost} * 3 / 2;
  Cost_Reduction_For_Govt_Type(p, &cost);
  return cost;
}
