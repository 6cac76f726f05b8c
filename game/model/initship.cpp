// Best components by owner, the first designs of a new player, the civilian
// designs, and the fixed designs of the attackers, the hero ship and the
// space monsters.
#include "game/model/initship.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/model/access/names.h"
#include "game/model/colony/costs.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/ships/design_updates.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/ai.h"
#include "game/services/combat.h"
#include "game/services/empire.h"

namespace {

// The shield the attackers' ships are rated with: the strongest there is.
constexpr int kZirodozShield = 5;

// Weapon slot: weapon x count, arcs, modification bits, ammunition.
struct Slot {
  // Row of the weapons table that the mount fires.
  int weapon;
  int count;
  int arcs;
  // mods and ammo default to 0, so a slot given as three values, such as {4, 2, 1}, has no
  // modification bits and no ammunition.
  int mods = 0;
  int ammo = 0;
};

// Fills weapon[0], weapon[1] and on in list order. working starts equal to count, so every mount
// is in order when the design is loaded. Slots past the list keep whatever the caller's earlier
// memset left.
void Put_Slots(s_ship_design* d, std::initializer_list<Slot> slots) {
  int i = 0;
  for (const Slot& s : slots) {
    s_weapon_slot& w = d->weapon[i++];
    w.weapon = static_cast<std::int16_t>(s.weapon);
    w.count = static_cast<std::uint8_t>(s.count);
    w.working = static_cast<std::uint8_t>(s.count);
    w.arcs = static_cast<std::uint8_t>(s.arcs);
    w.modifications = static_cast<std::uint16_t>(s.mods);
    w.ammunition = static_cast<std::uint8_t>(s.ammo);
  }
}

// Each listed special bit is set and none is cleared, so bits set earlier stay and a duplicate
// number has no further effect.
void Put_Specials(s_ship_design* d, std::initializer_list<int> list) {
  for (int n : list) Set_Special_Bit(d->specials, n, true);
}

// snprintf cuts the text to the name field and ends it with a terminator; a null name gives an
// empty name.
void Put_Name(s_ship_design* d, const char* name) {
  std::snprintf(d->name, sizeof d->name, "%s", name != nullptr ? name : "");
}

// Best row of a table whose application the player knows, scanning up.
template <typename Row, std::size_t N>
int Highest_Known(int p, const Row (&table)[N], int first, int last, int none) {
  // The last known row in first..last wins, so later rows rank as better. With none known the
  // result is `none`. Example: drives 1..6 with rows 1, 2 and 4 known gives 4.
  int best = none;
  for (int r = first; r <= last; ++r) {
    if (Player_Has_Tech(table[r].application, p)) best = r;
  }
  return best;
}

// The weapon of rows 0..39 that passes the test with the largest maximum
// damage (strictly larger replaces), from a starting row.
template <typename Test>
int Best_Weapon_By_Damage(int p, int start, Test test) {
  // The starting row is the baseline even when the player does not know it and it fails the test.
  // Only strictly larger damage replaces it, so on equal damage the earlier row stays.
  int best = start;
  for (int r = 0; r < 40; ++r) {
    const s_weapon& w = weapons[r];
    if (!test(w) || !Player_Has_Tech(w.application, p)) continue;
    if (w.max_damage > weapons[best].max_damage) best = r;
  }
  return best;
}

// The special of rows 0..38 with one of two effects and the largest amount.
int Best_Special_By_Effect(int p, int effect1, int effect2) {
  // Row 0 is the baseline. A result of 0 means no matching known special had more than row 0's
  // amount; on equal amounts the earlier row stays.
  int best = 0;
  for (int r = 0; r <= 38; ++r) {
    const s_special& s = specials[r];
    if (s.effect != effect1 && s.effect != effect2) continue;
    if (!Player_Has_Tech(s.application, p)) continue;
    if (s.amount > specials[best].amount) best = r;
  }
  return best;
}

bool Allows_Point_Defense(int p, const s_weapon& w) {
  // All three must hold: a beam weapon, the point-defence bit among the weapon's allowed mods, and
  // the player's miniaturization of it reaching the modification's minimum level.
  return w.category == WEAPON_BEAM && (w.mods & (1u << WEAPON_MOD_POINT_DEFENSE)) != 0 &&
         Miniaturization_Level(p, w.application) >=
             weapon_modifications[WEAPON_MOD_POINT_DEFENSE].min_level;
}

void Civilian_Design(int p, s_ship_design* d, int type, int picture, bool colony_module) {
  // The record is cleared first, so every field not set below is 0 (no weapons, no shield, no
  // computer).
  std::memset(d, 0, sizeof *d);
  Put_Name(d, ship_type_names[type][Current_Language()]);
  d->ship_type = static_cast<std::uint8_t>(type);
  const int drive = Best_Warp_Drive(p);
  d->drive = static_cast<std::uint8_t>(drive);
  int armour = Best_Armor(p);
  // Armour one step under the best, with row 1 as the floor: a best of 4 gives 3, a best of 1
  // stays 1.
  if (armour > 1) --armour;
  d->armor = static_cast<std::uint8_t>(armour);
  d->ftl_speed = drives[drive].ftl_speed;
  d->combat_speed = drives[drive].combat_speed[0];
  // The cost is the per-player cost of the ship type, not one derived from the parts above.
  d->cost = static_cast<std::int16_t>(Ship_Type_Cost_For_Player(type, p));
  d->picture = static_cast<std::uint8_t>(picture);
  // Special 11 is set only for the colony and outpost types; a transport has none.
  if (colony_module) Set_Special_Bit(d->specials, 11, true);
}

// The parts common to the five designs of the attackers from beyond.
void Zirodoz_Common(s_ship_design* d, const char* name, int size) {
  // Hull and picture are both the size 0..4. Drive, computer and armour are the fixed rows 5, 5
  // and 6 whatever the game's state, and the combat speed is drive 5's entry for that size.
  std::memset(d, 0, sizeof *d);
  Put_Name(d, name);
  d->hull = static_cast<std::uint8_t>(size);
  d->picture = static_cast<std::uint8_t>(size);
  d->drive = 5;
  d->ftl_speed = 1;
  d->computer = 5;
  d->armor = 6;
  d->graphics_set = OWNER_ZIRODOZ;
  d->cost = 500;
  d->combat_speed = drives[5].combat_speed[size];
  Put_Specials(d, {7, 24});
  // Sizes 3 and 4 carry two specials more than the smaller sizes.
  if (size >= 3) Put_Specials(d, {33, 26});
  // The special each size adds at each difficulty 0..4 (0 none).
  static const int kDifficultySpecial[5][5] = {
      {0, 0, 0, 9, 9}, {0, 0, 0, 9, 21}, {0, 0, 9, 21, 38}, {0, 9, 21, 38, 38}, {9, 21, 38, 38, 38},
  };
  const int difficulty = settings.difficulty < 5 ? settings.difficulty : 4;
  // Difficulty past 4 uses column 4. Example: size 2 at difficulty 3 adds special 21; size 0 at
  // difficulty 2 reads 0 and adds none.
  const int special = kDifficultySpecial[size][difficulty];
  if (special != 0) Set_Special_Bit(d->specials, special, true);
}

// The parts common to the monster designs.
void Monster_Common(s_ship_design* d, int owner, bool roaming, int hull, int picture, int computer,
                    int armour, int speed_bonus) {
  // The name is race_names[owner + 5] and the graphics set is the owner itself.
  std::memset(d, 0, sizeof *d);
  Put_Name(d, race_names[owner + 5]);
  d->graphics_set = static_cast<std::uint8_t>(owner);
  d->hull = static_cast<std::uint8_t>(hull);
  d->picture = static_cast<std::uint8_t>(picture);
  d->computer = static_cast<std::uint8_t>(computer);
  d->armor = static_cast<std::uint8_t>(armour);
  const int drive = Best_Warp_Drive(owner);
  // Only a roaming monster gets a drive and an ftl_speed of 1. A stationary one keeps the drive 0
  // and ftl_speed 0 left by the memset.
  if (roaming) {
    d->drive = static_cast<std::uint8_t>(drive);
    d->ftl_speed = 1;
  }
  // Both kinds take their combat speed from the owner's fixed best drive for the hull, plus the
  // bonus. Example: a roaming dragon reads drives[6].combat_speed[4] + 4.
  d->combat_speed = static_cast<std::uint8_t>(drives[drive].combat_speed[hull] + speed_bonus);
}

// Builds the design on the stack with the given loader. It then hands the combat loader the hull's
// armour hits and structure, each raised by armour row 6's hit bonus percent and truncated:
// structure 200 with a bonus of 50 gives 300.
void Load_Zirodoz_Combat(int combat_index, void (*load)(s_ship_design*)) {
  s_ship_design d;
  load(&d);
  const int bonus = armor[6].hit_bonus;
  const s_hull& h = hull_data[d.hull];
  Load_Combat_Ship_Design(combat_index, &d, h.armor_hits * (100 + bonus) / 100,
                          h.structure * (100 + bonus) / 100);
}

}  // namespace

// Rows are ship types and columns languages; each text is at most 15 characters plus its
// terminator. Update_Ship_Names_To_New_Language renames only types 1..4.
const char ship_type_names[5][6][16] = {
    {"combat ships", "not used", "not used", "not used", "not used", "not used"},
    {"Colony Ship", "Kolonieschiff", "Colonial", "Nave Colonia", "Nave colonia", "Colony Ship"},
    {"Transport", "Transporter", "Transport", "Transporte", "Nave truppa", "Transport"},
    {"tanks", "not used", "not used", "not used", "not used", "not used"},
    {"Outpost Ship", "Au|enposten", "Avante-poste", "Puesto Avanzado", "Nave avamposto",
     "Outpost Ship"},
};

int Best_Warp_Drive(int owner) {
  // A player gets the highest known drive row 1..6, or 0 with none known. The other owners get a
  // fixed row each, and any owner past 14 gets 0.
  if (Is_Player(owner)) return Highest_Known(owner, drives, 1, 6, 0);
  switch (owner) {
    case 8:
      return 6;
    case 9:
      return 4;
    case 10:
      return 2;
    case 11:
      return 4;
    case 12:
      return 6;
    case 13:
      return 6;
    case 14:
      return 2;
    default:
      return 0;
  }
}

int Best_Ship_Shield(int owner) {
  // Players scan shields 1..5. The attackers get row 5, the guardian row 3, and every other
  // non-player row 0.
  if (Is_Player(owner)) return Highest_Known(owner, shields, 1, 5, 0);
  if (owner == OWNER_ZIRODOZ) return kZirodozShield;
  if (owner == OWNER_GUARDIAN) return 3;
  return 0;
}

int Best_Computer(int owner) {
  if (Is_Player(owner)) return Highest_Known(owner, computers, 1, 5, 0);
  // Every non-player owner gets computer 5.
  return 5;
}

int Best_Armor(int owner) {
  // Players scan rows 2..6 with 1 as the fallback, so a player never gets less than row 1.
  // Monsters get 0, which Load_Hydra_Ship_Design relies on for its stationary design.
  if (Is_Player(owner)) return Highest_Known(owner, armor, 2, 6, 1);
  if (owner == OWNER_ZIRODOZ || owner == OWNER_GUARDIAN) return 6;
  if (owner >= OWNER_AMOEBA && owner <= OWNER_HYDRA) return 0;
  return 1;
}

int Best_Beam_Weapon(int owner) {
  if (Is_Player(owner)) {
    // Row 3 is the baseline for players. The fixed non-player rows include 42 and 43, past the
    // 0..39 that players scan.
    return Best_Weapon_By_Damage(owner, 3,
                                 [](const s_weapon& w) { return w.category == WEAPON_BEAM; });
  }
  switch (owner) {
    case 8:
      return 11;
    case 9:
      return 4;
    case 10:
      return 1;
    case 11:
      return 42;
    case 12:
      return 9;
    case 13:
      return 1;
    case 14:
      return 43;
    default:
      return 3;
  }
}

int Best_Point_Defense_Weapon(int owner) {
  // Every non-player owner gets row 4.
  if (!Is_Player(owner)) return 4;
  return Best_Weapon_By_Damage(
      owner, 3, [owner](const s_weapon& w) { return Allows_Point_Defense(owner, w); });
}

int Point_Defense_Damage_Per_Space(int owner, int weapon) {
  // Space of one mount with only the point-defence bit set. A result of 0 or less counts as 1 to
  // keep the division defined.
  int space = Weapon_Space(owner, weapon, 1, 1, 0, 1 << WEAPON_MOD_POINT_DEFENSE);
  if (space <= 0) space = 1;
  const int damage = weapons[weapon].max_damage;
  // Damage per 100 space plus the damage itself. Example: damage 10 in 20 space gives 50 + 10 =
  // 60. Of two weapons with the same ratio, the one with more damage therefore ranks higher.
  return damage * 100 / space + damage;
}

int Best_Point_Defense_Weapon_By_Size(int owner) {
  if (!Is_Player(owner)) return 4;
  int best = 3;
  // Row 3 is rated first even when the player does not know it or it does not allow point defence.
  int best_value = Point_Defense_Damage_Per_Space(owner, best);
  for (int r = 0; r < 40; ++r) {
    const s_weapon& w = weapons[r];
    if (!Allows_Point_Defense(owner, w) || !Player_Has_Tech(w.application, owner)) continue;
    const int value = Point_Defense_Damage_Per_Space(owner, r);
    // Unlike Best_Weapon_By_Damage, an equal value replaces, so on ties the later row wins.
    if (value >= best_value) {
      best = r;
      best_value = value;
    }
  }
  return best;
}

namespace {
// Both missile lookups share this answer, so a non-player owner gets the same row from each.
int Missile_Owner_Answer(int owner) {
  switch (owner) {
    case 9:
      return 20;
    case 12:
      return 40;
    case 8:
    case 10:
    case 11:
    case 13:
    case 14:
      return 17;
    default:
      return 14;
  }
}
}  // namespace

int Best_Missile_Weapon(int owner) {
  if (!Is_Player(owner)) return Missile_Owner_Answer(owner);
  // This lookup counts torpedoes; Best_Missile_Weapon_NT below leaves them out. Both start from
  // row 14.
  return Best_Weapon_By_Damage(owner, 14, [](const s_weapon& w) {
    return w.category == WEAPON_MISSILE || w.category == WEAPON_TORPEDO;
  });
}

int Best_Missile_Weapon_NT(int owner) {
  if (!Is_Player(owner)) return Missile_Owner_Answer(owner);
  return Best_Weapon_By_Damage(owner, 14,
                               [](const s_weapon& w) { return w.category == WEAPON_MISSILE; });
}

int Best_Bomb_Weapon(int owner) {
  // Non-players get row 24; players start from row 21.
  if (!Is_Player(owner)) return 24;
  return Best_Weapon_By_Damage(owner, 21,
                               [](const s_weapon& w) { return w.category == WEAPON_BOMB; });
}

int Best_Strat_Special_Weapon(int owner, int hull) {
  if (!Is_Player(owner)) {
    // The attackers get 37, amoebas 45, eels 44, and every other non-player owner 0.
    switch (owner) {
      case 8:
        return 37;
      case 10:
        return 45;
      case 13:
        return 44;
      default:
        return 0;
    }
  }
  int best = 0;
  for (int r = 0; r < 40; ++r) {
    const s_weapon& w = weapons[r];
    if (w.category != WEAPON_FIGHTER && w.category != WEAPON_SPECIAL) continue;
    // Row 37 needs hull 4 or 5 and row 38 only hull 5. The rows are ranked by damage2_max, not
    // max_damage.
    if (r == 37 && hull < 4) continue;
    if (r == 38 && hull != 5) continue;
    if (!Player_Has_Tech(w.application, owner)) continue;
    if (w.damage2_max > weapons[best].damage2_max) best = r;
  }
  return best;
}

int Best_Beam_To_Hit_Special(int owner) {
  if (!Is_Player(owner)) return 0;
  return Best_Special_By_Effect(owner, EFFECT_BEAM_TO_HIT, EFFECT_BEAM_TO_HIT);
}

int Best_Beam_Damage_Special(int owner) {
  if (!Is_Player(owner)) return 0;
  return Best_Special_By_Effect(owner, EFFECT_BEAM_DAMAGE, EFFECT_BEAM_MISSILE_DAMAGE);
}

int Best_Beam_Defense_Special(int owner) {
  if (!Is_Player(owner)) return 0;
  return Best_Special_By_Effect(owner, EFFECT_BEAM_DEFENSE, EFFECT_BEAM_MISSILE_DEFENSE);
}

int Best_Missile_Defense_Special(int owner) {
  if (!Is_Player(owner)) return 0;
  return Best_Special_By_Effect(owner, EFFECT_MISSILE_DEFENSE, EFFECT_BEAM_MISSILE_DEFENSE);
}

int Best_Missile_Damage_Special(int owner) {
  if (!Is_Player(owner)) return 0;
  const int best = Best_Special_By_Effect(owner, EFFECT_MISSILE_DAMAGE, EFFECT_BEAM_MISSILE_DAMAGE);
  // Row 34 is never returned here; it reads as no special.
  return best == 34 ? 0 : best;
}

int Best_Shield_Special(int owner) {
  if (!Is_Player(owner)) return 0;
  // Special row 13, with no scan of the specials table.
  return Player_Has_Tech(APP_SHIELD_SPECIAL, owner) ? 13 : 0;
}

int Best_Ship_Fuel(int owner) {
  if (!Is_Player(owner)) return 5;
  int best = 0;
  // Row 0 is the baseline and a strictly longer range replaces it; non-players always get row 5.
  for (int r = 0; r < NUM_FUELS; ++r) {
    if (Player_Has_Tech(fuel[r].application, owner) && fuel[r].range > fuel[best].range) best = r;
  }
  return best;
}

void Init_Ship_Designs(int p) {
  s_player& pl = player[p];
  // With k0 = 1 (a human, tech level not 2), slots 1..4 are designed as types 0..3 rather than
  // 1..4.
  const int k0 = (pl.objective == OBJECTIVE_HUMAN && settings.tech_level != 2) ? 1 : 0;
  // In strategic combat every slot is cleared and designed by the strategic designer, and none of
  // the steps after the return run.
  if (settings.strategic_combat == 1) {
    for (int s = 0; s < NUM_DESIGN_SLOTS; ++s) {
      std::memset(&pl.design[s], 0, sizeof pl.design[s]);
      Auto_Strategic_Design_Ship(p, s, &pl.design[s]);
    }
    return;
  }
  // Slot 0 is designed with cur_combat_x at -1000, and cur_combat_x is set back to 0 before the
  // other slots.
  cur_combat_x = -1000;
  Auto_Design_Ship(p, &pl.design[0], 0);
  cur_combat_x = 0;
  for (int s = 1; s <= 4; ++s) Auto_Design_Ship(p, &pl.design[s], s - k0);
  s_ship_design& last = pl.design[5];
  // A human's slot 5 is left empty. A computer player's slot 5 is designed as type 5 and named
  // from its race, hull and picture modulo 8.
  if (pl.objective == OBJECTIVE_HUMAN) {
    std::memset(&last, 0, sizeof last);
  } else {
    Auto_Design_Ship(p, &last, 5);
    Get_Ship_Design_Name(pl.race, last.hull, last.picture % 8, last.name);
  }
}

void Load_Colony_Ship_Design(int p, s_ship_design* d) {
  // Colony and outpost ships differ only in type and picture; both carry special 11.
  Civilian_Design(p, d, SHIP_TYPE_COLONY, COLONY_SHIP_PICTURE, true);
}

void Load_Outpost_Ship_Design(int p, s_ship_design* d) {
  Civilian_Design(p, d, SHIP_TYPE_OUTPOST, OUTPOST_SHIP_PICTURE, true);
}

void Load_Transport_Ship_Design(int p, s_ship_design* d) {
  Civilian_Design(p, d, SHIP_TYPE_TRANSPORT, TRANSPORT_PICTURE, false);
}

void Load_Small_Zirodoz_Design(s_ship_design* d) {
  Zirodoz_Common(d, "Raider", 0);
  // Slot fields are weapon, count, arcs, mods, ammo: {24, 1, 15} is one mount of weapon 24 with
  // arcs 15 and no mods or ammunition.
  Put_Slots(d, {{4, 2, 1}, {24, 1, 15}});
}

void Load_Medium_Zirodoz_Design(s_ship_design* d) {
  Zirodoz_Common(d, "Marauder", 1);
  Put_Slots(d, {{4, 3, 1}, {4, 1, 1, 2}, {24, 1, 15, 0, 10}});
}

void Load_Large_Zirodoz_Design(s_ship_design* d) {
  Zirodoz_Common(d, "Intruder", 2);
  Put_Slots(d, {{4, 4, 1}, {4, 2, 1, 2}, {24, 5, 15, 0, 10}, {13, 2, 15}, {31, 3, 15}});
}

void Load_Huge_Zirodoz_Design(s_ship_design* d) {
  Zirodoz_Common(d, "Interdictor", 3);
  Put_Slots(d,
            {{4, 10, 1}, {4, 4, 1, 2}, {24, 15, 1, 0, 10}, {13, 2, 15}, {4, 10, 1, 4}, {11, 4, 1}});
}

void Load_Titan_Zirodoz_Design(s_ship_design* d) {
  Zirodoz_Common(d, "Harbinger", 4);
  Put_Slots(d, {{4, 20, 1},
                {4, 5, 1, 2},
                {24, 30, 1, 0, 10},
                {13, 3, 15},
                {4, 20, 1, 4},
                {11, 5, 1, 2},
                {37, 1, 15},
                {37, 12, 15}});
}

void Load_Zirodoz_Ship_Design(int size, s_ship_design* d) {
  // A size outside 0..4 leaves the design as the caller gave it.
  switch (size) {
    case 0:
      Load_Small_Zirodoz_Design(d);
      break;
    case 1:
      Load_Medium_Zirodoz_Design(d);
      break;
    case 2:
      Load_Large_Zirodoz_Design(d);
      break;
    case 3:
      Load_Huge_Zirodoz_Design(d);
      break;
    case 4:
      Load_Titan_Zirodoz_Design(d);
      break;
    default:
      break;
  }
}

void Load_Small_Zirodoz_Combat_Ship(int i) {
  // Each combat loader pairs one size's design loader with Load_Zirodoz_Combat, so the design and
  // its combat stats come from one place.
  Load_Zirodoz_Combat(i, Load_Small_Zirodoz_Design);
}
void Load_Medium_Zirodoz_Combat_Ship(int i) {
  Load_Zirodoz_Combat(i, Load_Medium_Zirodoz_Design);
}
void Load_Large_Zirodoz_Combat_Ship(int i) {
  Load_Zirodoz_Combat(i, Load_Large_Zirodoz_Design);
}
void Load_Huge_Zirodoz_Combat_Ship(int i) {
  Load_Zirodoz_Combat(i, Load_Huge_Zirodoz_Design);
}
void Load_Titan_Zirodoz_Combat_Ship(int i) {
  Load_Zirodoz_Combat(i, Load_Titan_Zirodoz_Design);
}

void Load_Divevi_Ship_Design(s_ship_design* d) {
  // Built without Zirodoz_Common, so it gets no difficulty special. Its ftl_speed is 8 rather than
  // 1, and its combat speed is drive 6's hull 3 entry plus 2.
  std::memset(d, 0, sizeof *d);
  Put_Name(d, "Avenger");
  d->hull = 3;
  d->drive = 6;
  d->ftl_speed = 8;
  d->computer = 5;
  d->armor = 6;
  Put_Specials(d, {7, 24, 33});
  d->picture = 44;
  d->graphics_set = OWNER_ZIRODOZ;
  d->cost = 500;
  d->combat_speed = static_cast<std::uint8_t>(drives[6].combat_speed[3] + 2);
  Put_Slots(
      d, {{4, 4, 1, 2}, {11, 2, 1, 2}, {4, 10, 1}, {13, 2, 15}, {4, 10, 1, 4}, {24, 15, 1, 0, 10}});
}

void Load_Guardian_Ship_Design(s_ship_design* d) {
  // Not roaming, so drive and ftl_speed stay 0. The shield must be set after Monster_Common, whose
  // memset would clear it.
  Monster_Common(d, OWNER_GUARDIAN, false, 4, 7, 5, 6, 0);
  d->shield = 3;
  Put_Specials(d, {3, 13, 1, 5, 25, 19, 21, 18});
  Put_Slots(
      d, {{11, 2, 15, 2}, {4, 10, 15, 4}, {20, 1, 15, 0x4500}, {20, 1, 15, 0x4500}, {13, 2, 15}});
}

void Load_Amoeba_Ship_Design(s_ship_design* d, int roaming) {
  // The two forms differ in hull, picture and slots; both get special 39.
  if (roaming != 0) {
    Monster_Common(d, OWNER_AMOEBA, true, 3, 8, 2, 0, 0);
    Put_Slots(d, {{45, 2, 15}, {23, 5, 15, 0, 10}});
  } else {
    Monster_Common(d, OWNER_AMOEBA, false, 2, 20, 2, 0, 0);
    // roaming is 0 in this branch, so the value passed as mods is 0.
    Put_Slots(d, {{45, 1, 15, roaming}});
  }
  Put_Specials(d, {39});
}

void Load_Crystal_Ship_Design(s_ship_design* d, int roaming) {
  if (roaming != 0) {
    Monster_Common(d, OWNER_CRYSTAL, true, 4, 9, 5, 0, 0);
    Put_Slots(d, {{42, 1, 15, 2}, {26, 5, 15, 0, 10}});
  } else {
    Monster_Common(d, OWNER_CRYSTAL, false, 2, 21, 5, 0, 0);
    Put_Slots(d, {{42, 1, 15, roaming}, {25, 5, 15, roaming, 10}});
  }
}

void Load_Dragon_Ship_Design(s_ship_design* d, int roaming) {
  if (roaming != 0) {
    // The dragon's combat speed bonus is 4 in both forms; the eel's below is 8.
    Monster_Common(d, OWNER_DRAGON, true, 4, 10, 5, 0, 4);
    Put_Slots(d, {{41, 20, 15, 4}, {40, 1, 15, 0x4000}});
  } else {
    Monster_Common(d, OWNER_DRAGON, false, 2, 22, 5, 0, 4);
    Put_Slots(d, {{41, 8, 15, 4}, {40, 1, 15, roaming}});
  }
}

void Load_Eel_Ship_Design(s_ship_design* d, int roaming) {
  if (roaming != 0) {
    Monster_Common(d, OWNER_EEL, true, 3, 11, 4, 0, 8);
    Put_Slots(d, {{44, 2, 15}});
  } else {
    Monster_Common(d, OWNER_EEL, false, 2, 23, 4, 0, 8);
    Put_Slots(d, {{44, 1, 15}});
  }
  Put_Specials(d, {19});
}

void Load_Hydra_Ship_Design(s_ship_design* d, int roaming) {
  if (roaming != 0) {
    Monster_Common(d, OWNER_HYDRA, true, 4, 12, 2, 0, 0);
    Put_Slots(d, {{43, 5, 15, 2}});
  } else {
    // Best_Armor gives 0 for every monster, so this matches the literal 0 of the other monsters.
    Monster_Common(d, OWNER_HYDRA, false, 2, 24, 2, Best_Armor(OWNER_HYDRA), 0);
    Put_Slots(d, {{43, 3, 15, roaming}});
  }
  Put_Specials(d, {10});
}

void Load_Doom_Star_Ship_Design(int p, s_ship_design* d) {
  // Designed as type 5 by the automatic designer. Its name is then replaced by hull 5's table
  // name.
  Auto_Design_Ship(p, d, 5);
  Put_Name(d, hull_data[5].name);
}

void Update_Ship_Names_To_New_Language() {
  const int language = Current_Language();
  // Scans every slot of the ship table, not only the ships in play. Only types 1..4 are renamed;
  // type 0 and types 5 and up keep their names.
  for (int i = 0; i < MAX_SHIPS; ++i) {
    s_ship_design& d = ship[i].design;
    if (d.ship_type == 0 || d.ship_type >= 5) continue;
    Put_Name(&d, ship_type_names[d.ship_type][language]);
  }
}
