// A combatant's systems: their hit points, where damage past the shields
// lands, what a hit does to each system, and repair during the battle.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/initship.h"
#include "game/model/rules/choice.h"
#include "game/model/rules/clamp.h"
#include "game/model/ship.h"
#include "game/model/ships/special_ids.h"
#include "game/model/ships/structure.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"

namespace {

// The weapon row whose lost copies let go of the black holes their combatant holds, the way
// STASIS_ROW lets go of stasis holds in the mount case of Apply_Internal_Damage.
constexpr int kBlackHoleRow = 37;
// The special whose loss, while in_nebula_flag is set, empties every shield facing and shield_max.
constexpr int kNebulaShieldSpecial = 13;
// The highest percent chance that a hit past the armour of a combatant owned at or above
// OWNER_FIRST_MONSTER lands on its systems and not its structure.
constexpr int kMonsterInternalCap = 25;
// These specials still take a system slot and a special_in_slot entry, but they get 0 hit points,
// so the weighted pick in Select_Internal never lands on them.
constexpr int kSlotlessSpecials[] = {4, 11, 14, 24, 27};
// One weight each for the drive and the computer, eight for mounts, eight for specials and one for
// the shield: 1+1+8+8+1.
constexpr int kNumWeights = 19;

bool Slotless(int special) {
  return std::find(std::begin(kSlotlessSpecials), std::end(kSlotlessSpecials), special) !=
         std::end(kSlotlessSpecials);
}

// The special each system slot of a combatant belongs to (-1 none), dealt
// out when its systems are set up. A slot struck to nothing marks this one
// damaged: specials damaged before the battle hold no slot, so counting
// them in would mark the wrong special.
std::int8_t special_in_slot[MAX_COMBAT_SLOTS][8];
const Initial_Values initial_special_slots{special_in_slot};

// Over a copy of the hits (the records are packed).
int Total_Of(const std::int16_t (&hits)[NUM_SYSTEM_HITS]) {
  // Drive hits count half, by integer division, so 7 drive hits add 3. Only SYS_MOUNT_TOTAL is
  // summed, because it already covers every copy of a mount, and adding SYS_MOUNT_UNIT would count
  // one copy twice.
  int total = hits[SYS_DRIVE] / 2 + hits[SYS_COMPUTER] + hits[SYS_SHIELD];
  for (int k = 0; k < 8; ++k) total += hits[SYS_MOUNT_TOTAL + k] + hits[SYS_SPECIAL + k];
  return total;
}

// field points into a packed record, so the hits are copied to an aligned local array before any
// int16 is read.
int Total_Of_Record(const std::uint8_t* field) {
  std::int16_t hits[NUM_SYSTEM_HITS];
  std::memcpy(hits, field, sizeof hits);
  return Total_Of(hits);
}

// Run after shield hits drop, so that no facing holds more than Calc_Combat_Shield_Max now allows
// for the combatant.
void Cap_Facings(s_combat_ship& c, int slot) {
  const int cap = Calc_Combat_Shield_Max(slot);
  for (int f = 0; f < NUM_SHIELD_FACINGS; ++f) {
    c.shield_facings[f] = static_cast<std::int16_t>(std::min<int>(c.shield_facings[f], cap));
  }
}

void Zero_Shields(s_combat_ship& c) {
  for (int f = 0; f < NUM_SHIELD_FACINGS; ++f) c.shield_facings[f] = 0;
  c.shield_max = 0;
}

}  // namespace

// Builds the maximum hits from the hull, the drive, the mounts and the specials, then starts the
// current hits equal to them, so a fresh combatant is undamaged. Drive hits exist only when
// drive_type is nonzero, and a reinforced hull triples them: 10 hull drive hits become 30.
void Init_Internal_Space(int slot) {
  s_combat_ship& c = combat_data[slot];
  std::int16_t mx[NUM_SYSTEM_HITS] = {};
  const s_hull& h = Clamped_Hull(c.size_class);
  if (c.drive_type != 0) {
    int drive = h.drive_hits;
    if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_REINFORCED_HULL)) drive *= 3;
    mx[SYS_DRIVE] = Clamp16(drive);
  }
  mx[SYS_COMPUTER] = h.computer_hits;
  for (int k = 0; k < 8; ++k) {
    const s_combat_mount m = c.mounts[k];
    // An empty or out-of-range weapon row leaves both of the mount's entries at 0, so Weapons_Left
    // reports 0 for it and the weighted pick skips it.
    if (m.weapon <= 0 || m.weapon >= NUM_WEAPONS) continue;
    // One copy's hits are its space over ten, at least 1. Space 45 gives 4 hits per copy, and 3
    // copies total 12.
    const int unit = std::max(
        1,
        One_Weapon_Space_Without_M_Level(m.weapon, m.arcs, std::max<int>(m.ammo, 0), m.mods) / 10);
    mx[SYS_MOUNT_UNIT + k] = Clamp16(unit);
    mx[SYS_MOUNT_TOTAL + k] = Clamp16(unit * m.count);
  }
  int filled = 0;
  // Cleared first, so that slots past the specials carried read -1 from Special_In_Slot.
  std::fill(special_in_slot[slot], special_in_slot[slot] + 8, std::int8_t{-1});
  // Specials take slots in rising number order, and only the first eight carried get one. The
  // table built here lets Apply_Internal_Damage map a destroyed slot back to its special.
  for (int n = 0; n < NUM_SPECIALS - 1 && filled < 8; ++n) {
    if (!Does_Combat_Ship_Have_Special(slot, n)) continue;
    special_in_slot[slot][filled] = static_cast<std::int8_t>(n);
    // The clamp keeps the space table index in range. Space 25 gives 2 hits, and space 5 still
    // gives 1.
    const int hull = std::clamp<int>(c.size_class, 0, NUM_HULL_SIZES - 1);
    mx[SYS_SPECIAL + filled] = Slotless(n)
                                   ? std::int16_t{0}
                                   : Clamp16(std::max(1, std::abs(specials[n].space[hull]) / 10));
    ++filled;
  }
  if (c.shield_type != 0) mx[SYS_SHIELD] = h.shield_hits;
  std::memcpy(c.system_hits_max, mx, sizeof mx);
  std::memcpy(c.system_hits, mx, sizeof mx);
}

void Clear_Internal_Space(int slot) {
  s_combat_ship& c = combat_data[slot];
  std::memcpy(c.system_hits, c.system_hits_max, sizeof c.system_hits);
}

// offsetof and a byte pointer reach the packed field without forming a reference to the member
// itself.
int Total_Internal_Space(int slot) {
  return Total_Of_Record(reinterpret_cast<const std::uint8_t*>(&combat_data[slot]) +
                         offsetof(s_combat_ship, system_hits));
}

int Max_Total_Internal_Space(int slot) {
  return Total_Of_Record(reinterpret_cast<const std::uint8_t*>(&combat_data[slot]) +
                         offsetof(s_combat_ship, system_hits_max));
}

// The copies still working are total over unit, rounded up. Unit 4 and total 9 give 3; a mount
// with no hits left gives 0.
int Weapons_Left(int slot, int mount) {
  const s_combat_ship& c = combat_data[slot];
  const int unit = c.system_hits[SYS_MOUNT_UNIT + mount];
  const int total = c.system_hits[SYS_MOUNT_TOTAL + mount];
  if (unit <= 0 || total <= 0) return 0;
  return (total + unit - 1) / unit;
}

// Choosing runs in a fixed order. drive_only forces the drive. Remaining armour takes the hit
// unless skip_armour or all_internal is set. Otherwise a Random(100) roll is checked against the
// internal hits' share of internal hits plus undamaged structure.
void Select_Internal(int slot, int* kind, int* index, int triple, int all_internal, int skip_armour,
                     int drive_only) {
  const s_combat_ship& c = combat_data[slot];
  const int roll = static_cast<int>(Random(100));
  *kind = INTERNAL_NONE;
  *index = 0;
  if (drive_only != 0) {
    *kind = INTERNAL_DRIVE;
    return;
  }
  if (skip_armour == 0 && all_internal == 0 && c.armor_left > 0) {
    *kind = INTERNAL_ARMOR;
    return;
  }
  int chance = 100;
  if (all_internal == 0) {
    const int total = Total_Internal_Space(slot);
    const int denominator = total + c.structure - c.structure_damage;
    // Total 30 with structure 100 and structure_damage 30 gives a denominator of 100 and a chance
    // of 30.
    chance = denominator > 0 ? total * 100 / denominator : 0;
  }
  // The cap applies even under all_internal, so monsters take most hits on structure.
  if (c.owner >= OWNER_FIRST_MONSTER) chance = std::min(chance, kMonsterInternalCap);
  if (chance < roll) {
    *kind = INTERNAL_STRUCTURE;
    return;
  }
  std::uint16_t w[kNumWeights];
  std::int16_t hits[NUM_SYSTEM_HITS];
  std::memcpy(hits, c.system_hits, sizeof hits);
  // triple raises only the mount and shield weights.
  const int factor = triple != 0 ? 3 : 1;
  // Negative hit counts become weight 0.
  auto weight = [](int v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 65535)); };
  w[0] = weight(hits[SYS_DRIVE]);
  w[1] = weight(hits[SYS_COMPUTER]);
  for (int k = 0; k < 8; ++k) {
    w[2 + k] = weight(hits[SYS_MOUNT_TOTAL + k] * factor);
    w[10 + k] = weight(hits[SYS_SPECIAL + k]);
  }
  w[18] = weight(hits[SYS_SHIELD] * factor);
  const int choice = Get_Weighted_Choice_Short(w, kNumWeights);
  // A negative choice sends the hit to structure.
  if (choice < 0) {
    *kind = INTERNAL_STRUCTURE;
  } else if (choice == 0) {
    *kind = INTERNAL_DRIVE;
  } else if (choice == 1) {
    *kind = INTERNAL_COMPUTER;
  } else if (choice < 10) {
    *kind = INTERNAL_MOUNT;
    *index = choice - 2;
  } else if (choice < 18) {
    *kind = INTERNAL_SPECIAL;
    *index = choice - 10;
  } else {
    *kind = INTERNAL_SHIELD;
  }
}

// Applies *damage to the system picked and writes back the part it did not take, for the caller to
// place again. Structure and drive take everything. Armour, shield, computer and specials pass on
// any excess. A mount passes on whatever exceeds its weakest copy.
void Apply_Internal_Damage(int slot, int* damage, int kind, int index, int crew_loss) {
  s_combat_ship& c = combat_data[slot];
  const int given = *damage;
  int left = given;
  // structure_damage never goes past structure.
  auto add_structure = [&c](int d) {
    c.structure_damage =
        static_cast<std::int16_t>(std::min<int>(c.structure, c.structure_damage + d));
  };
  switch (kind) {
    case INTERNAL_ARMOR:
      if (c.armor_left >= left) {
        c.armor_left = static_cast<std::int16_t>(c.armor_left - left);
        left = 0;
      } else {
        left -= c.armor_left;
        c.armor_left = 0;
      }
      break;
    case INTERNAL_STRUCTURE:
      add_structure(left);
      left = 0;
      break;
    case INTERNAL_SHIELD: {
      const int hits = c.system_hits[SYS_SHIELD] - left;
      // A shield hit down to exactly 0 zeroes the shields and passes nothing on.
      if (hits > 0) {
        c.system_hits[SYS_SHIELD] = static_cast<std::int16_t>(hits);
        Cap_Facings(c, slot);
        left = 0;
      } else {
        left = -hits;
        c.system_hits[SYS_SHIELD] = 0;
        Zero_Shields(c);
      }
      break;
    }
    case INTERNAL_MOUNT: {
      // An out-of-range index or an empty mount takes nothing and leaves *damage unchanged.
      if (index < 0 || index >= 8) break;
      const int unit = c.system_hits[SYS_MOUNT_UNIT + index];
      int total = c.system_hits[SYS_MOUNT_TOTAL + index];
      if (unit <= 0 || total <= 0) break;
      // Damage lands on one copy only, the one with the fewest hits left. With unit 4 and total 9,
      // partial is 1; damage 3 leaves total 8, passes 2 on and drops count to 2.
      const int partial = total % unit == 0 ? unit : total % unit;
      if (left > partial) {
        total -= partial;
        left -= partial;
      } else {
        total -= left;
        left = 0;
      }
      c.system_hits[SYS_MOUNT_TOTAL + index] = static_cast<std::int16_t>(total);
      const int before = c.mounts[index].count;
      const int count = (total + unit - 1) / unit;
      c.mounts[index].count = static_cast<std::uint8_t>(count);
      // When copies are lost, the holds of that row that this combatant has on other combatants
      // are cut back. The first count holds found in slot order are kept and the rest are
      // released.
      if (count != before) {
        const int row = c.mounts[index].weapon;
        int kept = 0;
        for (int s = 0; s < combat_total_ship_count; ++s) {
          s_combat_ship& o = combat_data[s];
          if (row == STASIS_ROW && o.stasis_holder == slot) {
            if (kept++ >= count) Remove_Stasis_Beam(s);
          } else if (row == kBlackHoleRow && o.black_hole_holder == slot) {
            if (kept++ >= count) {
              o.black_hole_turns = 0;
              o.black_hole_holder = NO_SLOT;
            }
          }
        }
      }
      break;
    }
    case INTERNAL_DRIVE: {
      // Damage past the drive's hits goes into structure and is never passed back. Speed is
      // recalculated either way.
      const int hits = c.system_hits[SYS_DRIVE] - left;
      if (hits < 0) {
        c.system_hits[SYS_DRIVE] = 0;
        add_structure(-hits);
      } else {
        c.system_hits[SYS_DRIVE] = static_cast<std::int16_t>(hits);
      }
      left = 0;
      c.current_speed = Calc_Current_Speed(slot);
      break;
    }
    case INTERNAL_COMPUTER: {
      const int hits = c.system_hits[SYS_COMPUTER] - left;
      if (hits < 0) {
        left = -hits;
        c.system_hits[SYS_COMPUTER] = 0;
      } else {
        c.system_hits[SYS_COMPUTER] = static_cast<std::int16_t>(hits);
        left = 0;
      }
      break;
    }
    case INTERNAL_SPECIAL: {
      if (index < 0 || index >= 8) break;
      const int hits = c.system_hits[SYS_SPECIAL + index] - left;
      if (hits > 0) {
        c.system_hits[SYS_SPECIAL + index] = static_cast<std::int16_t>(hits);
        left = 0;
        break;
      }
      // A slot hit down to exactly 0 is gone too: it is never hit again.
      left = -hits;
      c.system_hits[SYS_SPECIAL + index] = 0;
      const int n = Special_In_Slot(slot, index);
      if (n >= 0) {
        Set_Special_Bit(c.damaged_specials, n, true);
        if (n == kNebulaShieldSpecial && in_nebula_flag != 0) Zero_Shields(c);
      }
      break;
    }
    default:
      left = 0;
      break;
  }
  // For each point absorbed, given minus left, one marine may be lost on a roll of Random(100) at
  // or below 1. Combatants marked NO_MARINES are skipped.
  if (crew_loss != 0 && c.marines != NO_MARINES) {
    for (int used = given - left; used > 0; --used) {
      if (Random(100) <= 1 && c.marines > 0) --c.marines;
    }
  }
  *damage = left;
}

int Special_In_Slot(int slot, int index) {
  // An out-of-range slot or index reads -1, the same as an empty slot.
  if (slot < 0 || slot >= MAX_COMBAT_SLOTS || index < 0 || index >= 8) return -1;
  return special_in_slot[slot][index];
}

// index addresses system_hits directly, so any SYS_ entry can be healed, never past its maximum.
void Heal_System(int slot, int index, int amount) {
  s_combat_ship& c = combat_data[slot];
  if (index < 0 || index >= NUM_SYSTEM_HITS) return;
  c.system_hits[index] = static_cast<std::int16_t>(
      std::min<int>(c.system_hits_max[index], c.system_hits[index] + amount));
}

void Repair_Combat_Ship(int slot, int percent) {
  s_combat_ship& c = combat_data[slot];
  // The planet only has its structure_damage cut by percent of itself, at least 1 point. Its
  // armour and systems are not repaired.
  if (slot == PLANET_SLOT) {
    if (c.structure_damage > 0) {
      c.structure_damage = static_cast<std::int16_t>(
          c.structure_damage - std::max(1, percent * c.structure_damage / 100));
      c.structure_damage = static_cast<std::int16_t>(std::max<int>(c.structure_damage, 0));
    } else if (c.structure > 0) {
      c.structure =
          static_cast<std::int16_t>(c.structure - std::max(1, percent * c.structure / 100));
    }
    return;
  }
  // Maximum armour comes from the game ship when there is one. Otherwise it comes from the hull
  // row, where stations use HULL_FIRST_STATION plus size_class minus 2, clamped to 0..2; the
  // armour bonus percent is added and heavy armour triples the result. Base 20 with bonus 50 gives
  // 30.
  int armor_max = 0;
  if (c.game_ship >= 0 && c.game_ship < MAX_SHIPS) {
    armor_max = Get_Ship_Armor_Hits(c.game_ship);
  } else {
    const int row =
        c.drive_type == 0 ? HULL_FIRST_STATION + std::clamp(c.size_class - 2, 0, 2) : c.size_class;
    const int base = Clamped_Hull(row).armor_hits;
    armor_max =
        base + armor[std::clamp<int>(c.armor_type, 0, NUM_ARMORS - 1)].hit_bonus * base / 100;
    if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_HEAVY_ARMOR)) armor_max *= 3;
  }
  // 10 percent of structure 100 plus armour 30 repairs 13 points. They remove structure damage
  // first, and any surplus restores armour up to its maximum.
  const int amount = std::max(1, percent * (c.structure + armor_max) / 100);
  int structure_damage = c.structure_damage - amount;
  if (structure_damage < 0) {
    c.armor_left = static_cast<std::int16_t>(std::min(armor_max, c.armor_left - structure_damage));
    structure_damage = 0;
  }
  c.structure_damage = static_cast<std::int16_t>(structure_damage);
  // The systems share a pool of half the percent of their maximum total: 10 percent of 60 gives 3.
  // It is spent in the order drive, computer, mounts, shield, specials, so later systems get only
  // what is left.
  int pool = std::max(1, percent * Max_Total_Internal_Space(slot) / 200);
  auto heal = [&](int index) {
    const int missing = c.system_hits_max[index] - c.system_hits[index];
    if (missing <= 0 || pool <= 0) return;
    const int give = std::min(missing, pool);
    c.system_hits[index] = static_cast<std::int16_t>(c.system_hits[index] + give);
    pool -= give;
  };
  heal(SYS_DRIVE);
  heal(SYS_COMPUTER);
  for (int k = 0; k < 8; ++k) heal(SYS_MOUNT_TOTAL + k);
  heal(SYS_SHIELD);
  for (int k = 0; k < 8; ++k) heal(SYS_SPECIAL + k);
}

// Everything is copied into static buffers first, so that order may name slots already
// overwritten. Each special_in_slot row moves with its record. Every order entry must be a valid
// slot, and n can be at most MAX_COMBAT_SLOTS.
void Permute_Combat_Slots(const std::int16_t* order, int n) {
  static s_combat_ship records[MAX_COMBAT_SLOTS];
  static std::int8_t slots[MAX_COMBAT_SLOTS][8];
  for (int i = 0; i < n; ++i) {
    records[i] = combat_data[order[i]];
    std::copy(special_in_slot[order[i]], special_in_slot[order[i]] + 8, slots[i]);
  }
  for (int i = 0; i < n; ++i) {
    combat_data[i] = records[i];
    std::copy(slots[i], slots[i] + 8, special_in_slot[i]);
  }
}
