// Filling the combatant records from the game records: fleet warships,
// fixed designs, the colony with its defences and its orbital station.
#include <algorithm>
#include <cstring>

#include "game/combat/strategic/strategic.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/rules/clamp.h"
#include "game/model/ship.h"
#include "game/model/ships/special_ids.h"
#include "game/model/ships/structure.h"
#include "game/model/star.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"
#include "game/services/empire.h"

namespace {

constexpr int kArcsAll = 15;
// Designs may record arcs of 16 or more; Fill_From_Design turns any such value into kArcsAll.
constexpr int kDesignArcsAll = 16;
// Mounts of this weapon row get their ammunition multiplied by their weapon count in
// Fill_From_Design.
constexpr int kRocketRow = 33;
// Knowing this application triples a station's armor hits when it is granted in
// Load_Combat_Satelite.
constexpr int kTripleArmorApp = 82;
constexpr int kAttackSpecialApp = 26;
constexpr int kStationSpaceApp = 89;
constexpr int kPlayerLargestHull = 5;
constexpr int kPlanetSizeClass = 5;
constexpr int kStellarConverterRow = 38;
// Space budgets for colony bases: each is divided by one weapon's space to get a mount count, so
// 225 with weapons of space 15 gives 15 beams.
constexpr int kBeamBaseBeamSpace = 225;
constexpr int kBeamBasePointDefenseSpace = 75;
constexpr int kMissileBaseSpace = 300;
constexpr int kFighterBeamBomber = 29, kFighterBomber = 30, kFighterInterceptor = 31;
constexpr int kFighterBeamBomberApp = 83, kFighterBomberApp = 31;
constexpr std::uint16_t kModHeavy = MOD_HEAVY_BIT;
constexpr std::uint16_t kModPointDefense = MOD_POINT_DEFENSE_BIT;
constexpr std::uint16_t kModAutoFire = MOD_AUTO_FIRE_BIT;
constexpr std::uint16_t kModArmorPiercing = MOD_ARMOR_PIERCING_BIT;
constexpr std::uint16_t kModShieldPiercing = MOD_SHIELD_PIERCING_BIT;
constexpr std::uint16_t kModContinuous = MOD_NO_RANGE_DAMAGE_BIT;
constexpr std::uint16_t kModFast = MOD_FAST_BIT;
constexpr std::uint16_t kModHeavyMissile = MOD_HEAVY_MISSILE_BIT;
constexpr std::uint16_t kModEcm = MOD_ECM_BIT;

// Out-of-range armor rows are clamped to the first or last row; the result is a percentage added
// on top of base armor hits.
int Armor_Percent(int armor_row) {
  return armor[std::clamp(armor_row, 0, NUM_ARMORS - 1)].hit_bonus;
}

// A modification the owner's miniaturization of the weapon allows.
bool Mod_Allowed(int owner, int weapon, int mod_row) {
  // Bad weapon or owner rows are rejected before they index the tables; the modification is
  // allowed when the owner's miniaturization level for the weapon's application reaches the
  // modification's minimum level.
  if (weapon <= 0 || weapon >= NUM_WEAPONS || owner < 0 || owner >= MAX_PLAYERS) return false;
  return Miniaturization_Level(owner, weapons[weapon].application) >=
         weapon_modifications[mod_row].min_level;
}

// Fills mount k for every arc with the fire switch on and no extra volley; the count is clamped to
// 0..255 to fit its byte, and shots_left starts equal to it.
void Set_Mount(s_combat_ship& c, int k, int weapon, int count, std::uint16_t mods, int ammo) {
  c.mounts[k].weapon = static_cast<std::int16_t>(weapon);
  c.mounts[k].count = static_cast<std::uint8_t>(std::clamp(count, 0, 255));
  c.mounts[k].arcs = kArcsAll;
  c.mounts[k].mods = mods;
  c.mounts[k].ammo = static_cast<std::int16_t>(ammo);
  c.mounts[k].fire_switch = FIRE_ON;
  c.mounts[k].shots_left = c.mounts[k].count;
  c.mounts[k].extra_volley = VOLLEY_NONE;
}

// Space taken by one weapon; it is never below 1, so callers can divide a space budget by it, and
// an empty row counts as 1.
int Space_Of(int owner, int weapon, int arcs, int rack, std::uint16_t mods) {
  if (weapon <= 0) return 1;
  return std::max(1, Weapon_Space(owner, weapon, 1, arcs, rack, mods));
}

void Fill_From_Design(s_combat_ship& c, const s_ship_design& d, int owner) {
  // Zeroing first leaves every field not set here at 0, including damaged specials, structure and
  // armor, which callers fill in afterwards.
  std::memset(&c, 0, sizeof c);
  std::memcpy(c.name, d.name, strnlen(d.name, SHIP_DESIGN_NAME_LEN - 1));
  c.owner = static_cast<std::uint8_t>(owner);
  c.graphics_set = d.graphics_set;
  c.game_ship = -1;
  c.shield_type = d.shield;
  c.computer_type = d.computer;
  c.armor_type = d.armor;
  // Owners from OWNER_ZIRODOZ up take their best warp drive rather than the design's.
  c.drive_type =
      owner >= OWNER_ZIRODOZ ? static_cast<std::uint8_t>(Best_Warp_Drive(owner)) : d.drive;
  c.design_speed = d.combat_speed;
  c.status = COMBATANT_IN_BATTLE;
  c.size_class = d.hull;
  std::memcpy(c.special_bits, d.specials, sizeof c.special_bits);
  for (int k = 0; k < NUM_WEAPON_SLOTS; ++k) {
    const s_weapon_slot& w = d.weapon[k];
    // Empty or out-of-range slots are skipped and keep the zeroed mount.
    if (w.weapon <= 0 || w.weapon >= NUM_WEAPONS) continue;
    c.mounts[k].weapon = w.weapon;
    c.mounts[k].count = w.working;
    c.mounts[k].arcs = w.arcs >= kDesignArcsAll ? kArcsAll : w.arcs;
    c.mounts[k].mods = w.modifications;
    c.mounts[k].ammo = w.ammunition;
    c.mounts[k].fire_switch = FIRE_ON;
    c.mounts[k].shots_left = c.mounts[k].count;
    // Torpedoes carry no ammunition count; beams and bombs take the weapon's shots, with -1
    // standing for unlimited shots; other categories keep the design's ammunition.
    switch (Weapon_Category_Of(c.mounts[k].weapon)) {
      case WEAPON_TORPEDO:
        c.mounts[k].ammo = 0;
        break;
      case WEAPON_BEAM:
      case WEAPON_BOMB:
        c.mounts[k].ammo = weapons[c.mounts[k].weapon].shots == UNLIMITED_SHOTS
                               ? -1
                               : weapons[c.mounts[k].weapon].shots;
        break;
      default:
        break;
    }
    // Ammunition is held per mount here: 5 rounds on a mount of 4 weapons gives 20.
    if (c.mounts[k].weapon == kRocketRow)
      c.mounts[k].ammo = static_cast<std::int16_t>(c.mounts[k].ammo * c.mounts[k].count);
  }
  std::memset(c.special_switches, 1, sizeof c.special_switches);
  c.officer = -1;
  c.marines = NO_MARINES;
  // Only warships of owners 0 to OWNER_ZIRODOZ carry marines, taken from the hull and doubled by
  // the double-marines special; the clamp keeps the byte at 254 or below. Other ships keep
  // NO_MARINES.
  if (d.ship_type == SHIP_TYPE_WARSHIP && owner >= 0 && owner <= OWNER_ZIRODOZ) {
    int marines = Clamped_Hull(d.hull).combat_byte;
    if (Special_Bit(d.specials, SHIP_SPECIAL_DOUBLE_MARINES)) marines *= 2;
    c.marines = static_cast<std::uint8_t>(std::clamp(marines, 0, 254));
  }
  c.picture = d.picture;
  c.retreat_state = RETREAT_NONE;
}

// Completes a record after its specials, damage and internal space are set, since the shield
// maximum depends on which specials are undamaged; every shield facing starts at full strength.
void Finish_Loading(int slot) {
  s_combat_ship& c = combat_data[slot];
  c.shield_max = Calc_Combat_Shield_Max(slot);
  for (int f = 0; f < NUM_SHIELD_FACINGS; ++f) c.shield_facings[f] = c.shield_max;
  // Monsters from OWNER_GUARDIAN to OWNER_HYDRA with no drive get a fixed one: 2 for amoebas and
  // hydras, 6 for dragons and eels, 4 for the rest.
  if (c.owner >= OWNER_GUARDIAN && c.owner <= OWNER_HYDRA && c.drive_type == 0) {
    c.drive_type = (c.owner == OWNER_AMOEBA || c.owner == OWNER_HYDRA) ? 2
                   : (c.owner == OWNER_DRAGON || c.owner == OWNER_EEL) ? 6
                                                                       : 4;
  }
  Init_Special_Devices(slot);
}

}  // namespace

bool Does_Combat_Ship_Have_Special(int slot, int n) {
  const s_combat_ship& c = combat_data[slot];
  // A special counts only when the ship has it and it is not marked damaged.
  return Special_Bit(c.special_bits, n) && !Special_Bit(c.damaged_specials, n);
}

// The maximum grows with size class and shield strength: class 2 with strength 3 gives 3 * 5 * 3 =
// 45, raised to 67 by better shields; classes above 4 use class + 2, so class 5 multiplies by 7.
std::int16_t Calc_Combat_Shield_Max(int slot) {
  const s_combat_ship& c = combat_data[slot];
  if (c.shield_type == 0 || c.shield_type >= NUM_SHIELDS) return 0;
  const int factor = c.size_class <= 4 ? c.size_class + 1 : c.size_class + 2;
  std::int32_t v = factor * 5 * shields[c.shield_type].strength;
  if (in_nebula_flag != 0 && !Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_NEBULA_SHIELDS))
    return 0;
  if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_BETTER_SHIELDS)) v = v * 3 / 2;
  return Clamp16(v);
}

// Resets the per-battle device links and counters, sets the cloak from the specials, and readies
// the extra volley on mounts that qualify; it reads special bits, so it must run after they are
// set.
void Init_Special_Devices(int slot) {
  s_combat_ship& c = combat_data[slot];
  c.stasis_holder = NO_SLOT;
  c.black_hole_holder = NO_SLOT;
  c.black_hole_turns = 0;
  c.absorbed_energy = 0;
  c.turn_flags = 0;
  c.web_damage = 0;
  c.tractor_target = NO_SLOT;
  c.cloak_countdown = 0;
  // A plain cloak takes priority when both cloaks are present; only the deep cloak starts a
  // countdown.
  if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_CLOAK)) {
    c.cloak_state = CLOAK_ON;
  } else if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_DEEP_CLOAK)) {
    c.cloak_state = CLOAK_DEEP;
    c.cloak_countdown = CLOAK_DEEP_COUNTDOWN;
  } else {
    c.cloak_state = CLOAK_NONE;
  }
  const bool beams = Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_EXTRA_BEAM_VOLLEY);
  const bool racks = Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_EXTRA_MISSILE_VOLLEY);
  for (int k = 0; k < 8; ++k) {
    const int cat = Weapon_Category_Of(c.mounts[k].weapon);
    // Only beam mounts with the extra beam volley special and missile mounts with the extra
    // missile volley special are readied.
    if ((beams && cat == WEAPON_BEAM) || (racks && cat == WEAPON_MISSILE)) {
      c.mounts[k].extra_volley = VOLLEY_READY;
    }
  }
}

// Hands out slots in order from 1 up, never 0: with a count of 3 it returns 3 and leaves the count
// at 4. Returns -1 once MAX_COMBAT_SLOTS are in use.
int Next_Combat_Slot() {
  if (combat_total_ship_count < 1) combat_total_ship_count = 1;
  if (combat_total_ship_count >= MAX_COMBAT_SLOTS) return -1;
  return combat_total_ship_count++;
}

// Builds a combatant from a fleet ship: the design first, which zeroes the record, then the ship's
// own damage, crew and officer, then internal space, and Finish_Loading last.
void Load_Combat_Ship(int ship_index, int slot) {
  const s_ship& s = ship[ship_index];
  s_combat_ship& c = combat_data[slot];
  Fill_From_Design(c, s.design, s.owner);
  c.game_ship = static_cast<std::int16_t>(ship_index);
  std::memcpy(c.damaged_specials, s.damaged_specials, sizeof c.damaged_specials);
  c.crew_level = s.crew_level;
  // The officer comes along only when the leader's eta is 0.
  if (s.officer >= 0 && s.officer < NUM_LEADERS && leaders[s.officer].eta == 0) {
    c.officer = s.officer;
  }
  // Fill_From_Design doubled the marines from the design's specials; a damaged double-marines
  // special halves them back.
  if (c.marines != NO_MARINES && Special_Bit(c.damaged_specials, SHIP_SPECIAL_DOUBLE_MARINES) &&
      Special_Bit(c.special_bits, SHIP_SPECIAL_DOUBLE_MARINES)) {
    c.marines = static_cast<std::uint8_t>(c.marines / 2);
  }
  c.structure = Get_Ship_Structure(ship_index);
  c.armor_left =
      static_cast<std::int16_t>(std::max(0, Get_Ship_Armor_Hits(ship_index) - s.armor_damage));
  // Structure damage is capped at structure - 1, so a ship with 40 structure and 55 stored damage
  // loads with 39 damage and one point left.
  c.structure_damage = static_cast<std::int16_t>(
      std::clamp<int>(s.structure_damage, 0, std::max(0, c.structure - 1)));
  if (s.design.hull == kPlayerLargestHull && s.owner >= 0 && s.owner < MAX_PLAYERS) {
    c.picture = LARGEST_HULL_PICTURE;
  }
  // Internal space sets the system hit maximums that the next lines scale.
  Init_Internal_Space(slot);
  // Shield and drive damage are percentages: 25% damage on a maximum of 20 leaves 75 * 20 / 100 =
  // 15 hits. Computer damage is subtracted as points instead.
  c.system_hits[SYS_SHIELD] = static_cast<std::int16_t>(
      (100 - std::min<int>(s.shield_damage, 100)) * c.system_hits_max[SYS_SHIELD] / 100);
  c.system_hits[SYS_DRIVE] = static_cast<std::int16_t>((100 - std::min<int>(s.drive_damage, 100)) *
                                                       c.system_hits_max[SYS_DRIVE] / 100);
  c.system_hits[SYS_COMPUTER] =
      static_cast<std::int16_t>(std::max(0, c.system_hits_max[SYS_COMPUTER] - s.computer_damage));
  Finish_Loading(slot);
}

// Loads a fixed design for OWNER_ZIRODOZ into the given slot with the supplied armor and structure
// clamped to 16 bits; out-of-range slots are ignored.
void Load_Combat_Ship_Design(int combat_index, const s_ship_design* design, int armor_hits,
                             int structure) {
  if (combat_index < 0 || combat_index >= MAX_COMBAT_SLOTS) return;
  s_combat_ship& c = combat_data[combat_index];
  Fill_From_Design(c, *design, OWNER_ZIRODOZ);
  // Overrides the graphics set the design supplied.
  c.graphics_set = OWNER_ZIRODOZ;
  c.structure = Clamp16(structure);
  c.armor_left = Clamp16(armor_hits);
  c.crew_level = 3;
  Init_Internal_Space(combat_index);
  Finish_Loading(combat_index);
}

// False for bad or unowned colonies; true when the colony has any of the seven listed defence
// buildings.
bool Colony_Has_Defenses(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES || colony[colony_index].owner < 0) {
    return false;
  }
  const s_colony& col = colony[colony_index];
  for (int b : {BUILDING_STAR_BASE, BUILDING_FIGHTER_GARRISON, BUILDING_BATTLESTATION,
                BUILDING_STAR_FORTRESS, BUILDING_MISSILE_BASE, BUILDING_BEAM_BASE,
                BUILDING_STELLAR_CONVERTER}) {
    if (colony_rules::Has_Building(col, b)) return true;
  }
  return false;
}

int Type_Of_Space_Station(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return -1;
  const s_colony& col = colony[colony_index];
  // Checked in this order, so a star base wins over the others; the number is passed to
  // Load_Combat_Satelite as a hull type, which accepts only HULL_FIRST_STATION to
  // HULL_FIRST_STATION + 2.
  if (colony_rules::Has_Building(col, BUILDING_STAR_BASE)) return 6;
  if (colony_rules::Has_Building(col, BUILDING_BATTLESTATION)) return 7;
  if (colony_rules::Has_Building(col, BUILDING_STAR_FORTRESS)) return 8;
  return -1;
}

// Fills PLANET_SLOT from the colony: planetary shield, best computer and armor, and up to eight
// mounts built from its defence buildings in a fixed order, so buildings later in the order lose
// out when mounts run short.
void Load_Tactical_Colony(int colony_index, int with_picture) {
  s_combat_ship& c = combat_data[PLANET_SLOT];
  std::memset(&c, 0, sizeof c);
  const s_colony& col = colony[colony_index];
  const int owner = col.owner;
  if (col.planet >= 0)
    std::strncpy(c.name, Get_Planet_Name_No_Prime(col.planet), sizeof c.name - 1);
  c.game_ship = -1;
  c.officer = -1;
  c.owner = static_cast<std::uint8_t>(owner);
  c.graphics_set = c.owner;
  int strength = 0;
  // Shield buildings are tested as level 1, then 3, then 2, and the first found sets both type and
  // strength.
  if (colony_rules::Has_Building(col, BUILDING_PLANETARY_SHIELD_1)) {
    c.shield_type = BUILDING_PLANETARY_SHIELD_1;
    strength = planetary_shields[1].bonus;
  } else if (colony_rules::Has_Building(col, BUILDING_PLANETARY_SHIELD_3)) {
    c.shield_type = BUILDING_PLANETARY_SHIELD_3;
    strength = planetary_shields[3].bonus;
  } else if (colony_rules::Has_Building(col, BUILDING_PLANETARY_SHIELD_2)) {
    c.shield_type = BUILDING_PLANETARY_SHIELD_2;
    strength = planetary_shields[2].bonus;
  }
  c.shield_max = static_cast<std::int16_t>(strength);
  for (int f = 0; f < NUM_SHIELD_FACINGS; ++f) c.shield_facings[f] = c.shield_max;
  // Only facing 0 gets the owner's best ship shield added on top of the planetary shield.
  const int best_shield = Best_Ship_Shield(owner);
  if (best_shield > 0 && best_shield < NUM_SHIELDS) {
    c.shield_facings[0] =
        static_cast<std::int16_t>(c.shield_facings[0] + shields[best_shield].strength);
  }
  c.computer_type = static_cast<std::uint8_t>(Best_Computer(owner));
  c.armor_type = static_cast<std::uint8_t>(Best_Armor(owner));
  c.size_class = kPlanetSizeClass;
  c.status = COMBATANT_IN_BATTLE;
  int k = 0;
  // The next free mount, -1 when all eight are filled.
  auto mount = [&k]() { return k < 8 ? k++ : -1; };
  if (colony_rules::Has_Building(col, BUILDING_BEAM_BASE)) {
    const int beam = Best_Beam_Weapon(owner);
    if (beam > 0 && beam < NUM_WEAPONS) {
      // A beam base starts heavy and gains the other modifications as miniaturization allows, all
      // then masked by what the weapon supports.
      std::uint16_t mods = kModHeavy;
      if (Mod_Allowed(owner, beam, 3)) mods |= kModArmorPiercing;
      if (Mod_Allowed(owner, beam, 4)) mods |= kModAutoFire;
      if (Mod_Allowed(owner, beam, 6)) mods |= kModShieldPiercing;
      if (Mod_Allowed(owner, beam, 5)) mods |= kModContinuous;
      mods &= weapons[beam].mods;
      if (const int m = mount(); m >= 0) {
        // The count is the 225 space budget over one weapon's space.
        Set_Mount(c, m, beam, kBeamBaseBeamSpace / Space_Of(owner, beam, 1, 1, mods), mods, -1);
      }
    }
    const int pd = Best_Point_Defense_Weapon_By_Size(owner);
    if (pd > 0 && pd < NUM_WEAPONS) {
      std::uint16_t mods = kModPointDefense;
      if (Mod_Allowed(owner, pd, 4)) mods |= kModAutoFire;
      if (Mod_Allowed(owner, pd, 6)) mods |= kModShieldPiercing;
      mods &= weapons[pd].mods;
      if (const int m = mount(); m >= 0) {
        Set_Mount(c, m, pd, kBeamBasePointDefenseSpace / Space_Of(owner, pd, 1, 1, mods), mods, -1);
      }
    }
  }
  if (colony_rules::Has_Building(col, BUILDING_STELLAR_CONVERTER)) {
    if (const int m = mount(); m >= 0) Set_Mount(c, m, kStellarConverterRow, 1, 0, -1);
  }
  // A garrison fills two mounts: 2 beam bombers if that application is known, else 3 bombers, else
  // 5 interceptors, each with ammo 1.
  if (colony_rules::Has_Building(col, BUILDING_FIGHTER_GARRISON)) {
    int row = kFighterInterceptor, count = 5;
    if (colony_rules::Knows(owner, kFighterBeamBomberApp)) {
      row = kFighterBeamBomber;
      count = 2;
    } else if (colony_rules::Knows(owner, kFighterBomberApp)) {
      row = kFighterBomber;
      count = 3;
    }
    for (int i = 0; i < 2; ++i) {
      if (const int m = mount(); m >= 0) Set_Mount(c, m, row, count, 0, 1);
    }
  }
  if (colony_rules::Has_Building(col, BUILDING_MISSILE_BASE)) {
    const int rack = Best_Missile_Weapon_NT(owner);
    if (rack > 0 && rack < NUM_WEAPONS) {
      std::uint16_t mods = 0;
      if (Mod_Allowed(owner, rack, 12)) mods |= kModFast;
      if (Mod_Allowed(owner, rack, 11)) mods |= kModHeavyMissile;
      // Space is measured before ECM is added, so ECM costs nothing; missiles get 125 rounds and
      // other racks none.
      const int n = kMissileBaseSpace / Space_Of(owner, rack, 16, 5, mods);
      mods |= kModEcm;
      const int ammo = Weapon_Category_Of(rack) == WEAPON_MISSILE ? 125 : 0;
      // More than 10 racks are split over two mounts of n / 2, so 15 becomes 7 and 7.
      if (n > 10) {
        for (int i = 0; i < 2; ++i) {
          if (const int m = mount(); m >= 0) Set_Mount(c, m, rack, n / 2, mods, ammo);
        }
      } else if (const int m = mount(); m >= 0) {
        Set_Mount(c, m, rack, n, mods, ammo);
      }
    }
  }
  // The attack special is set only if at least one mount was filled.
  if (k > 0 && colony_rules::Knows(owner, kAttackSpecialApp))
    Set_Special_Bit(c.special_bits, SHIP_SPECIAL_ATTACK, true);
  c.crew_level = 1;
  c.marines = 0;
  Init_Internal_Space(PLANET_SLOT);
  // The planet gets no shield system hits, set after Init_Internal_Space so they are not
  // overwritten; device links are set here directly rather than through Init_Special_Devices.
  c.system_hits_max[SYS_SHIELD] = 0;
  c.system_hits[SYS_SHIELD] = 0;
  std::memset(c.special_switches, 1, sizeof c.special_switches);
  c.stasis_holder = NO_SLOT;
  c.black_hole_holder = NO_SLOT;
  c.tractor_target = NO_SLOT;
  if (with_picture != 0) Load_Combat_Colony_Picture(colony_index);
}

// Adds an orbital station for the defending player in the next free slot, built from the station
// hull, the owner's best parts and the specials the owner knows.
void Load_Combat_Satelite(int type) {
  const int slot = Next_Combat_Slot();
  if (slot < 0 || type < HULL_FIRST_STATION || type > HULL_FIRST_STATION + 2) return;
  const int owner = combat_defender_player;
  s_combat_ship& c = combat_data[slot];
  std::memset(&c, 0, sizeof c);
  const s_hull& h = Clamped_Hull(type);
  c.computer_type = static_cast<std::uint8_t>(Best_Computer(owner));
  c.armor_type = static_cast<std::uint8_t>(Best_Armor(owner));
  if (h.name != nullptr) std::strncpy(c.name, h.name, sizeof c.name - 1);
  const int pct = Armor_Percent(c.armor_type);
  std::int32_t structure = h.structure;
  // Armor gets the armor row's percent on top: 100 hits at 50% gives 150.
  std::int32_t armor_hits = h.armor_hits + h.armor_hits * pct / 100;
  int space = h.space;
  // With that application space grows by a quarter, 400 becoming 500, and is split in half for
  // beams and missiles, any odd unit going to missiles.
  if (colony_rules::Knows(owner, kStationSpaceApp)) space = space * 5 / 4;
  const int beam_half = space / 2;
  const int missile_half = space - beam_half;
  c.size_class = static_cast<std::uint8_t>(STATION_SIZE_FIRST + type - HULL_FIRST_STATION);
  c.picture = static_cast<std::int16_t>(STATION_PICTURE_FIRST + type - HULL_FIRST_STATION);
  c.game_ship = -1;
  c.owner = static_cast<std::uint8_t>(owner);
  c.graphics_set = c.owner;
  c.status = COMBATANT_IN_BATTLE;
  c.shield_type = static_cast<std::uint8_t>(Best_Ship_Shield(owner));
  struct Grant {
    int app, special;
  };
  // Specials are granted in table order up to eight; only the first known of the three defence-row
  // specials is taken.
  constexpr Grant kGrants[] = {{82, 14},  {56, 27}, {161, 30}, {81, 13},  {112, 20}, {199, 38},
                               {111, 21}, {57, 9},  {196, 37}, {159, 29}, {26, 5},   {85, 15},
                               {175, 32}, {1, 1},   {151, 25}, {190, 35}};
  int granted = 0;
  bool missile_defense_given = false;
  for (const Grant& g : kGrants) {
    if (granted >= 8) break;
    const bool defense_row = g.special == 38 || g.special == 21 || g.special == 9;
    if (defense_row && missile_defense_given) continue;
    if (!colony_rules::Knows(owner, g.app)) continue;
    Set_Special_Bit(c.special_bits, g.special, true);
    ++granted;
    if (defense_row) missile_defense_given = true;
    // Tripling comes after the armor percent, so 150 hits become 450.
    if (g.app == kTripleArmorApp) armor_hits *= 3;
  }
  // Structure takes the same armor percent, then triples with a reinforced hull.
  structure += structure * pct / 100;
  if (Special_Bit(c.special_bits, SHIP_SPECIAL_REINFORCED_HULL)) structure *= 3;
  c.structure = Clamp16(structure);
  c.armor_left = Clamp16(armor_hits);
  int k = 0;
  auto add = [&c, &k](int weapon, int count, std::uint16_t mods, int ammo) {
    if (k < 8) Set_Mount(c, k++, weapon, count, mods, ammo);
  };
  // Splits total into mounts of at most part weapons while mounts remain: 150 with part 99 gives
  // 99 and 51.
  auto add_split = [&](int weapon, int total, int part, std::uint16_t mods, int ammo) {
    while (total > 0 && k < 8) {
      const int n = std::min(total, part);
      add(weapon, n, mods, ammo);
      total -= n;
    }
  };
  const int beam = Best_Beam_Weapon(owner);
  if (beam > 0 && beam < NUM_WEAPONS) {
    // Half of the beam half goes to heavy beams, up to 99 in one mount; a quarter to plain beams
    // and a quarter to point defence, up to 198 each over two mounts.
    add(beam, std::clamp(beam_half / 2 / Space_Of(owner, beam, 15, 0, kModHeavy), 1, 99), kModHeavy,
        -1);
    add_split(beam, std::clamp(beam_half / 4 / Space_Of(owner, beam, 15, 0, 0), 1, 198), 99, 0, -1);
  }
  const int pd = Best_Point_Defense_Weapon_By_Size(owner);
  if (pd > 0 && pd < NUM_WEAPONS) {
    add_split(pd, std::clamp(beam_half / 4 / Space_Of(owner, pd, 15, 0, kModPointDefense), 1, 198),
              99, kModPointDefense, -1);
  }
  const int rack = Best_Missile_Weapon_NT(owner);
  if (rack > 0 && rack < NUM_WEAPONS) {
    std::uint16_t mods = kModEcm;
    if (Mod_Allowed(owner, rack, 12)) mods |= kModFast;
    if (Mod_Allowed(owner, rack, 11)) mods |= kModHeavyMissile;
    const int ammo = Weapon_Category_Of(rack) == WEAPON_MISSILE ? 20 : 0;
    // Missile count is missile space over rack space measured without modifications, 1 to 90 racks
    // in mounts of 30, with 20 rounds each for missiles.
    add_split(rack, std::clamp(missile_half / Space_Of(owner, rack, 15, 20, 0), 1, 90), 30, mods,
              ammo);
  }
  std::memset(c.special_switches, 1, sizeof c.special_switches);
  c.crew_level = 1;
  c.officer = -1;
  c.retreat_state = RETREAT_NONE;
  c.marines = static_cast<std::uint8_t>(std::clamp<int>(h.combat_byte, 0, 254));
  Init_Internal_Space(slot);
  // The shield maximum and Init_Special_Devices come after the granted specials, which both read.
  c.shield_max = c.shield_type > 0 ? Calc_Combat_Shield_Max(slot) : 0;
  for (int f = 0; f < NUM_SHIELD_FACINGS; ++f) c.shield_facings[f] = c.shield_max;
  Init_Special_Devices(slot);
}

// A bad or unowned colony leaves PLANET_SLOT as a gone placeholder for OWNER_ZIRODOZ; otherwise
// the colony loads with its picture and then its station, if it has one.
void Load_Colony_Defense(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES || colony[colony_index].owner < 0) {
    s_combat_ship& c = combat_data[PLANET_SLOT];
    std::memset(&c, 0, sizeof c);
    c.owner = OWNER_ZIRODOZ;
    c.graphics_set = OWNER_ZIRODOZ;
    c.game_ship = -1;
    c.officer = -1;
    c.status = COMBATANT_GONE;
    c.stasis_holder = NO_SLOT;
    c.black_hole_holder = NO_SLOT;
    c.tractor_target = NO_SLOT;
    return;
  }
  Load_Tactical_Colony(colony_index, 1);
  const int type = Type_Of_Space_Station(colony_index);
  if (type >= 0) Load_Combat_Satelite(type);
}
