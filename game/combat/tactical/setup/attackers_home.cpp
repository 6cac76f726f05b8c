// The attackers' home: their defensive fleet, their planet and the
// fortress that guards it.
#include <algorithm>
#include <cstring>

#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/events.h"
#include "game/model/initship.h"
#include "game/model/rules/clamp.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"

namespace {

// Row of hull_data whose structure, armour hits, space and combat byte the fortress takes.
constexpr int kFortressRow = 8;
constexpr int kFortressArmor = 6;
constexpr int kFortressComputer = 5;
constexpr int kFortressSize = 4;
constexpr int kFortressPicture = 5;
constexpr int kFortressCrew = 3;
constexpr int kFortressOfficer = 66;
constexpr int kFortressSpecials[] = {5, 7, 24, 26, 14, 27, 29, 32};
constexpr int kAttackersPlanetSize = 5;
constexpr int kSizes = 5;
constexpr int kBeamRow = 11;
constexpr int kSmallBeamRow = 4;

// Mount indexes 8 and above are ignored. The count is clamped to 0..99, shots_left starts equal to
// it, and ammo is set to -1.
void Set(s_combat_ship& c, int k, int weapon, int count, std::uint16_t mods) {
  if (k >= 8) return;
  c.mounts[k].weapon = static_cast<std::int16_t>(weapon);
  c.mounts[k].count = static_cast<std::uint8_t>(std::clamp(count, 0, 99));
  c.mounts[k].arcs = ALL_ARCS;
  c.mounts[k].mods = mods;
  c.mounts[k].ammo = -1;
  c.mounts[k].fire_switch = FIRE_ON;
  c.mounts[k].shots_left = c.mounts[k].count;
  c.mounts[k].extra_volley = VOLLEY_NONE;
}

}  // namespace

void Load_Zirodoz_Planet() {
  s_combat_ship& c = combat_data[PLANET_SLOT];
  // The slot is zeroed first, so any field not set below is 0.
  std::memset(&c, 0, sizeof c);
  std::strncpy(c.name, "Zirodia", sizeof c.name - 1);
  c.game_ship = -1;
  c.officer = -1;
  c.size_class = kAttackersPlanetSize;
  c.status = COMBATANT_IN_BATTLE;
  c.owner = OWNER_ZIRODOZ;
  c.graphics_set = OWNER_ZIRODOZ;
  c.computer_type = kFortressComputer;
  c.armor_type = kFortressArmor;
  c.stasis_holder = NO_SLOT;
  c.black_hole_holder = NO_SLOT;
  c.tractor_target = NO_SLOT;
  // Every special switch starts at 1.
  std::memset(c.special_switches, 1, sizeof c.special_switches);
  Init_Internal_Space(PLANET_SLOT);
  Load_Attackers_Home_Picture();
}

void Load_Zirodoz_Star_Fortress() {
  const int slot = Next_Combat_Slot();
  // With no free slot the fortress is not loaded.
  if (slot < 0) return;
  s_combat_ship& c = combat_data[slot];
  std::memset(&c, 0, sizeof c);
  const s_hull& h = hull_data[kFortressRow];
  const int pct = armor[kFortressArmor].hit_bonus;
  c.computer_type = kFortressComputer;
  c.armor_type = kFortressArmor;
  if (h.name != nullptr) std::strncpy(c.name, h.name, sizeof c.name - 1);
  // Each value is the hull figure raised by the armour's hit_bonus percent, then tripled:
  // structure 200 with bonus 50 gives 3 × (200 + 100) = 900. The 64-bit product is clamped to 16
  // bits.
  c.structure = Clamp16(3 * (h.structure + std::int64_t{h.structure} * pct / 100));
  c.armor_left = Clamp16(3 * (h.armor_hits + std::int64_t{h.armor_hits} * pct / 100));
  // A quarter is added to the hull space and the sum halved: space 400 gives 250.
  const int budget = h.space * 5 / 4 / 2;
  c.size_class = kFortressSize;
  c.picture = kFortressPicture;
  c.game_ship = -1;
  c.status = COMBATANT_IN_BATTLE;
  c.owner = OWNER_ZIRODOZ;
  c.graphics_set = OWNER_ZIRODOZ;
  for (int n : kFortressSpecials) Set_Special_Bit(c.special_bits, n, true);
  auto space = [](int weapon, std::uint16_t mods) {
    // At least 1, so the divisions below cannot divide by zero.
    return std::max(1, Weapon_Space(OWNER_ZIRODOZ, weapon, 1, 1, 0, mods));
  };
  int k = 0;
  // The heavy beam takes half the budget; each of the two small-beam kinds below takes a quarter.
  Set(c, k++, kBeamRow, std::min(99, budget / 2 / space(kBeamRow, MOD_HEAVY_BIT)), MOD_HEAVY_BIT);
  for (std::uint16_t mods : {std::uint16_t{0}, MOD_POINT_DEFENSE_BIT}) {
    // Up to 198 small beams per kind, split into mounts of at most 99.
    int total = std::min(198, budget / 4 / space(kSmallBeamRow, mods));
    while (total > 0 && k < 8) {
      const int n = std::min(total, 99);
      Set(c, k++, kSmallBeamRow, n, mods);
      total -= n;
    }
  }
  // The last heavy small-beam mount takes k without advancing it; if k has reached 8, Set drops
  // it.
  Set(c, k, kSmallBeamRow, std::min(99, budget / 2 / space(kSmallBeamRow, MOD_HEAVY_BIT)),
      MOD_HEAVY_BIT);
  std::memset(c.special_switches, 1, sizeof c.special_switches);
  c.crew_level = kFortressCrew;
  c.officer = kFortressOfficer;
  // Marines come from the hull's combat byte, clamped to 0..254.
  c.marines = static_cast<std::uint8_t>(std::clamp<int>(h.combat_byte, 0, 254));
  Init_Internal_Space(slot);
  // The shield is zeroed after the internal space is laid out and before the special devices are
  // set up.
  c.shield_max = 0;
  Init_Special_Devices(slot);
}

void Load_Combat_Zirodoz_Ship(int slot, int size) {
  using Loader = void (*)(int);
  constexpr Loader kLoaders[kSizes] = {
      Load_Small_Zirodoz_Combat_Ship, Load_Medium_Zirodoz_Combat_Ship,
      Load_Large_Zirodoz_Combat_Ship, Load_Huge_Zirodoz_Combat_Ship,
      Load_Titan_Zirodoz_Combat_Ship};
  // A size outside 0..4 loads nothing.
  if (size >= 0 && size < kSizes) kLoaders[size](slot);
}

void Load_Zirodoz_Defense_Fleet() {
  // The stored count for the largest size is raised to at least one, so the home fleet always has
  // one of those ships.
  if (zirodozs.defensive_ships[kSizes - 1] < 1) zirodozs.defensive_ships[kSizes - 1] = 1;
  // The fortress keeps its slot however large the home fleet is.
  for (int size = 0; size < kSizes; ++size) {
    // Loading stops one slot short of MAX_COMBAT_SLOTS, which leaves the last slot free for the
    // fortress.
    for (int i = 0;
         i < zirodozs.defensive_ships[size] && combat_total_ship_count < MAX_COMBAT_SLOTS - 1;
         ++i) {
      Load_Combat_Zirodoz_Ship(Next_Combat_Slot(), size);
    }
  }
  Load_Zirodoz_Star_Fortress();
}
