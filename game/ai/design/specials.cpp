// How the ship designer fits its extra systems and unusual weapons: the ones
// it tries for each purpose, in order; whether one may join a design; and the
// one an empire's ships are built around.
#include <algorithm>
#include <iterator>

#include "game/ai/design/design.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"

namespace {

// S and W build list entries: S marks a specials row and W a weapons row, told apart by
// Add_Specials_To_Design through is_weapon.
constexpr s_design_special_entry S(int row) {
  return {static_cast<std::int16_t>(row), 0};
}
constexpr s_design_special_entry W(int row) {
  return {static_cast<std::int16_t>(row), 1};
}

// The theme lists are read only by Add_Theme_Special_To_Design. They are tried front to back, so
// earlier rows get the room first.
constexpr s_design_special_entry bio_weapon_spcl[] = {S(22), S(33), S(2), W(26), W(25)};
constexpr s_design_special_entry capture_spcl[] = {S(35), W(39), W(28), S(36), S(37)};
constexpr s_design_special_entry cloaking_spcl[] = {S(23), S(6), S(31)};
constexpr s_design_special_entry beam_defense_spcl[] = {S(17), S(8), S(2), S(18)};
constexpr s_design_special_entry missile_defense_spcl[] = {S(38), S(21), W(13), S(9),
                                                           W(36), S(8),  S(19), W(33)};
constexpr s_design_special_entry armor_spcl[] = {S(3), S(14), S(27)};
constexpr s_design_special_entry shield_spcl[] = {S(13), S(20), S(30)};

// An undrawn second theme is handled as theme 3, the missile defence list.
constexpr int kUnsetThemeReadsAs = 3;
constexpr int kLimitedWeapon = 33;  // one mount, at most 10 a hull size
constexpr int kLimitedWeaponPerHull = 10;
// A weapon from a specials list goes up to 99 to a mount; a larger count spills into further
// mounts in blocks of 99.
constexpr int kSpecialMountCap = 99;
constexpr int kStealthSpecial = 31;  // pointless for a race whose ships are hidden anyway

// Specials that need a shield to work with.
bool Needs_Shield(int special) {
  // The same three rows as shield_spcl; Special_Legal_For_Design refuses them for a design with no
  // shield.
  return special == 13 || special == 20 || special == 30;
}

// Matches the weapon row in any slot, whatever that slot's count.
bool Design_Carries_Weapon(const s_ship_design* d, int weapon) {
  return std::any_of(std::begin(d->weapon), std::end(d->weapon),
                     [weapon](const s_weapon_slot& s) { return s.weapon == weapon; });
}

// The room one special takes in the hull, miniaturized for the empire.
int Special_Room(int p, int special, int hull) {
  // The space table's entry for the hull's column goes through Space_Given_M_Level with the
  // empire's level in the special's application and that application's miniaturization category.
  const int application = specials[special].application;
  return Space_Given_M_Level(specials[special].space[Component_Column(hull)],
                             Tech_Level(p, application), Miniaturization_Category(application));
}

// Counts are taken from the array type, so the n_ constants follow the lists when rows are added
// or removed.
template <std::size_t N>
constexpr int Count(const s_design_special_entry (&)[N]) {
  return static_cast<int>(N);
}

}  // namespace

// Exported lists read by the specials steps; each is walked in order, so the order is the
// preference.
const s_design_special_entry beam_offense_spcl[] = {S(34), S(1), S(15), S(25), S(32), S(16), S(5)};
const s_design_special_entry missile_offense_spcl[] = {S(34), S(12)};
const s_design_special_entry special_weapons_spcl[] = {W(38), W(37), S(10), W(35), W(34)};
const s_design_special_entry special_device_spcl[] = {S(24), W(13), W(36), W(32), S(23), S(6),
                                                      S(31), S(26), S(22), S(33), S(37), S(28)};
const s_design_special_entry defense_specials_t_spcl[] = {
    S(29), S(8), S(19), S(13), S(38), S(21), S(14), S(17), S(9), S(27),
    S(18), S(2), S(30), S(20), W(33), S(26), W(13), W(36), S(3)};
const int n_beam_offense_spcl = Count(beam_offense_spcl);
const int n_missile_offense_spcl = Count(missile_offense_spcl);
const int n_special_weapons_spcl = Count(special_weapons_spcl);
const int n_special_device_spcl = Count(special_device_spcl);
const int n_defense_specials_spcl = Count(defense_specials_t_spcl);

// True when the empire has the application of any entry of the device list, weapon or special;
// Get_Ship_Class reads this to allow the devices class.
bool Special_Devices_Available(int p) {
  for (const s_design_special_entry& e : special_device_spcl) {
    const int a = e.is_weapon != 0 ? weapons[e.item].application : specials[e.item].application;
    if (Player_Has_Tech(a, p)) return true;
  }
  return false;
}

// Counts bits 1 through LAST_DESIGN_SPECIAL; bit 0 is not counted.
int Design_Special_Count(const s_ship_design* d) {
  int n = 0;
  for (int s = 1; s <= LAST_DESIGN_SPECIAL; ++s) n += Special_Bit(d->specials, s) ? 1 : 0;
  return n;
}

// A special is refused when it is out of range, when a special already set lists it as exclusive,
// or when it needs a shield and the design has none. The check runs only from the side of the
// specials already set: their exclusive lists are read, the new special's list is not.
bool Special_Legal_For_Design(const s_ship_design* d, int special) {
  if (special <= 0 || special >= NUM_SPECIALS) return false;
  for (int s = 0; s <= LAST_DESIGN_SPECIAL; ++s) {
    if (!Special_Bit(d->specials, s)) continue;
    for (std::int16_t excluded : specials[s].exclusive) {
      if (excluded == special) return false;
    }
  }
  return !(d->shield == 0 && Needs_Shield(special));
}

// One pass over the list with a running budget, a copy of the caller's. A weapon entry fills as
// many all-round mounts as budget/one allows. A special entry is set when its room is below what
// is left. For example, with budget 30, a special of room 12 leaves 18, and a following special of
// room 20 is skipped. The room used is returned for the caller to subtract.
int Add_Specials_To_Design(const s_design_special_entry* list, int n, int p, s_ship_design* d,
                           int budget, std::int16_t* mounts) {
  int used = 0;
  const int hull = d->hull;
  for (int k = 0; k < n; ++k) {
    const int item = list[k].item;
    if (list[k].is_weapon != 0) {
      if (*mounts >= NUM_WEAPON_SLOTS || !Player_Has_Tech(weapons[item].application, p)) continue;
      // The limited weapon goes on once per design, across every list that names it.
      if (item == kLimitedWeapon && Design_Carries_Weapon(d, kLimitedWeapon)) continue;
      const int one = Weapon_Space(p, item, 1, ARC_ALL_ROUND, 1, 0);
      // Whole weapons only: budget 25 and room 7 each give 3.
      int count = one > 0 ? budget / one : 0;
      // The cap grows with the hull size index: hull 2 allows at most 20.
      if (item == kLimitedWeapon) count = std::min(count, kLimitedWeaponPerHull * hull);
      if (count <= 0) continue;
      const int placed =
          Place_In_Mounts(d, mounts, item, count, kSpecialMountCap, ARC_ALL_ROUND, 0, 1);
      // Only what was placed is charged; when mounts run out, fewer than count go on.
      used += placed * one;
      budget -= placed * one;
      continue;
    }
    if (!Player_Has_Tech(specials[item].application, p) || !Special_Legal_For_Design(d, item)) {
      continue;
    }
    if (item == kStealthSpecial && player[p].race_specials[RACE_TRAIT_STEALTHY] != 0) continue;
    // The design rules fit at most eight specials to a design.
    if (Design_Special_Count(d) >= MAX_AUTO_DESIGN_SPECIALS) continue;
    const int room = Special_Room(p, item, hull);
    // A special that needs the whole budget or more is skipped, so what is left stays above zero.
    if (room >= budget) continue;
    Set_Special_Bit(d->specials, item, true);
    used += room;
    budget -= room;
  }
  return used;
}

// The second theme picks the list, not the design theme; themes outside 0 to 6 add nothing and use
// no room.
int Add_Theme_Special_To_Design(int p, s_ship_design* d, int budget, std::int16_t* mounts) {
  int theme = player[p].second_theme;
  if (theme == SHIP_THEME_UNSET) theme = kUnsetThemeReadsAs;
  switch (theme) {
    case 0:
      return Add_Specials_To_Design(beam_defense_spcl, Count(beam_defense_spcl), p, d, budget,
                                    mounts);
    case 1:
      return Add_Specials_To_Design(capture_spcl, Count(capture_spcl), p, d, budget, mounts);
    case 2:
      return Add_Specials_To_Design(bio_weapon_spcl, Count(bio_weapon_spcl), p, d, budget, mounts);
    case 3:
      return Add_Specials_To_Design(missile_defense_spcl, Count(missile_defense_spcl), p, d, budget,
                                    mounts);
    case 4:
      return Add_Specials_To_Design(cloaking_spcl, Count(cloaking_spcl), p, d, budget, mounts);
    case 5:
      return Add_Specials_To_Design(armor_spcl, Count(armor_spcl), p, d, budget, mounts);
    case 6:
      return Add_Specials_To_Design(shield_spcl, Count(shield_spcl), p, d, budget, mounts);
    default:
      return 0;
  }
}
