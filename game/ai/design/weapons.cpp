// The weapon steps of the automatic designer: fighters, missiles, bombs and
// the three groups of beams, each chosen against the first empire still in
// the game at the game's difficulty, and the placing of weapons in mounts.
#include <algorithm>
#include <bit>
#include <vector>

#include "engine/special/random.h"
#include "game/ai/design/design.h"
#include "game/ai/production/terms.h"
#include "game/ai/ratings/ratings.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"

namespace {

// Known_Weapons scans weapon rows 1 to this one only, so later rows never reach a design.
constexpr int kLastDesignWeapon = 39;
constexpr int kMaxModLevel = 5;
// Most of one weapon a single mount holds, per kind; Place_In_Mounts splits a larger count over
// more mounts.
constexpr int kFighterMountCap = 20;
constexpr int kMissileMountCap = 20;
constexpr int kBombMountCap = 99;
constexpr int kBeamMountCap = 99;
// Ammunition byte written to every bomb mount, though bombs are costed with no rack.
constexpr int kBombRackByte = 10;
// Rack size missiles are weighed with, and the most a rack is cut to when the hull holds too few
// missiles.
constexpr int kMissileRackCut = 5;
// The fighters by preference, each with the application it needs.
constexpr int kHeavyFighter = 29;
constexpr int kMediumFighter = 30;
constexpr int kLightFighter = 31;
// Missiles a hull should carry at least, by hull size.
constexpr int kMinMissiles[NUM_HULL_SIZES] = {1, 2, 3, 5, 7, 10};
// Difficulty from which the designer weighs its weapons.
constexpr int kWeighingDifficulty = 2;
// The target a human's designs are made against: the weakest shield, and the
// defence of a medium hull on the second drive.
constexpr int kHumanTargetShield = 1;
constexpr int kHumanTargetDrive = 2;
constexpr int kTargetHull = 2;
constexpr int kHumanTargetDefenceBonus = 20;
constexpr int kDefencePerCombatSpeed = 5;
// Competition categories the choices read.
constexpr int kCategoryMissileSpeed = 28;
constexpr int kCategoryPlanetShield = 33;
constexpr int kCategoryGroundDefence = 10;
constexpr int kCategoryShipSpeed = 18;
// Property bits of the weapon word.
constexpr std::uint16_t kFlagNoShieldLoss = 1u << 8;
// Bombs with this property bit are left out of the bomb step.
constexpr std::uint16_t kFlagSpecialBomb = 1u << 7;
// Modification bits.
constexpr std::uint16_t Bit(int n) {
  return static_cast<std::uint16_t>(1u << n);
}
constexpr std::uint16_t kHeavyMod = Bit(MOD_DOUBLE);
constexpr std::uint16_t kPointDefenceMod = Bit(WEAPON_MOD_POINT_DEFENSE);
// Masks that clear the named marks, so a group's heavy or point-defence mark comes only from the
// group that owns it.
constexpr std::uint16_t kWithoutHeavyMod = 0x7FFD;
constexpr std::uint16_t kWithoutBothMods = 0x7FF9;
constexpr std::uint16_t kWithoutPointDefenceMod = 0x7FFB;
// Modification rows 3 to 8 raise the chance of wider arcs, 20 points per bit set.
constexpr std::uint16_t kArcCountedMods = 0x01F8;  // rows 3..8

int Game_Difficulty() {
  return settings.difficulty;
}

// The empire's miniaturization level in the weapon's application, capped at 5; modification rows
// are reached against it.
int Mod_Level(int p, int weapon) {
  return std::min<int>(Miniaturization_Level(p, weapons[weapon].application), kMaxModLevel);
}

// The known weapons of the categories, by rising field level (equal levels
// keep the row order).
std::vector<int> Known_Weapons(int p, std::initializer_list<int> categories,
                               std::uint16_t excluded_flags = 0) {
  // Keeps weapons whose category is listed, none of whose property bits are excluded, and whose
  // application the empire knows. The stable sort puts the lowest field level first, so back() is
  // the most advanced.
  std::vector<int> rows;
  for (int w = 1; w <= kLastDesignWeapon; ++w) {
    if (std::find(categories.begin(), categories.end(), weapons[w].category) == categories.end()) {
      continue;
    }
    if ((Weapon_Flag_Word(w) & excluded_flags) != 0 || !ai_terms::Knows(p, weapons[w].application))
      continue;
    rows.push_back(w);
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](int a, int b) { return Weapon_Field_Level(a) < Weapon_Field_Level(b); });
  return rows;
}

bool Allows(int weapon, std::uint16_t mod_bit) {
  return (weapons[weapon].mods & mod_bit) != 0;
}

// A weapon's value for its room against the shield, with its properties.
std::int64_t Beam_Value(int p, int w, int shield, bool heavy) {
  // Damage, raised by half when heavy, less the shield unless the weapon ignores shield loss,
  // times 10 per unit of forward-mounted room; property bits then multiply it. For example, damage
  // 12, shield 4 and room 8 give (12-4)*10/8 = 10, and 15 with bit 5 set. Damage at or below the
  // shield scores 0 or less.
  const std::uint16_t flags = Weapon_Flag_Word(w);
  const std::int64_t damage = weapons[w].max_damage;
  std::int64_t x = heavy ? 3 * damage / 2 : damage;
  if ((flags & kFlagNoShieldLoss) == 0) x -= shield;
  const int room = Weapon_Space(p, w, 1, ARC_FORWARD, 1, heavy ? kHeavyMod : 0);
  std::int64_t v = room > 0 ? x * 10 / room : 0;
  if ((flags & Bit(5)) != 0) v = v * 3 / 2;
  if ((flags & Bit(2)) != 0) v = v * 5 / 4;
  if ((flags & Bit(10)) != 0) v = v * 5 / 4;
  if ((flags & Bit(9)) != 0) v *= 2;
  // Bit 4 doubles only the plain group's value, and only for an empire whose second theme is 1.
  if (!heavy && (flags & Bit(4)) != 0 && player[p].second_theme == 1) v *= 2;
  return v;
}

}  // namespace

// Fills slots from *mounts on, at most cap a slot, until n is placed or the slots run out. *mounts
// is left past the last filled slot, and the number placed is returned. For example, n 45 with cap
// 20 gives slots of 20, 20 and 5. count and working are bytes, so cap must stay within 255.
int Place_In_Mounts(s_ship_design* d, std::int16_t* mounts, int weapon, int n, int cap, int arcs,
                    std::uint16_t modifications, int rack) {
  int placed = 0;
  while (n > 0 && *mounts >= 0 && *mounts < NUM_WEAPON_SLOTS) {
    const int k = std::min(n, cap);
    s_weapon_slot& slot = d->weapon[*mounts];
    slot.weapon = static_cast<std::int16_t>(weapon);
    slot.count = static_cast<std::uint8_t>(k);
    slot.working = static_cast<std::uint8_t>(k);
    slot.arcs = static_cast<std::uint8_t>(arcs);
    slot.modifications = modifications;
    slot.ammunition = static_cast<std::uint8_t>(rack);
    ++*mounts;
    n -= k;
    placed += k;
  }
  return placed;
}

int Add_Fighters_To_Design(int p, s_ship_design* d, std::int16_t* mounts, int budget) {
  // Heavy fighters are taken when known and at least one fits the budget, then medium. Otherwise
  // light fighters are tried, and nothing is added if they are unknown or too big. The room used
  // is the room of one times the number placed.
  auto fits = [&](int row) {
    const int one = Weapon_Space(p, row, 1, ARC_ALL_ROUND, 1, 0);
    return ai_terms::Knows(p, weapons[row].application) && one > 0 && budget / one > 0;
  };
  int row = kLightFighter;
  if (fits(kHeavyFighter)) {
    row = kHeavyFighter;
  } else if (fits(kMediumFighter)) {
    row = kMediumFighter;
  }
  // Only fighters the empire knows are fitted.
  if (!ai_terms::Knows(p, weapons[row].application)) return 0;
  const int one = Weapon_Space(p, row, 1, ARC_ALL_ROUND, 1, 0);
  const int n = one > 0 ? budget / one : 0;
  // A full design or an empty budget adds nothing and uses no room.
  if (n <= 0 || *mounts >= NUM_WEAPON_SLOTS) return 0;
  return one * Place_In_Mounts(d, mounts, row, n, kFighterMountCap, ARC_ALL_ROUND, 0, 1);
}

void Determine_Missile_Weapon_Modifications(int p, std::int16_t* weapon,
                                            std::uint16_t* modifications, int hull, int budget,
                                            int* rack_size) {
  *weapon = 0;
  *modifications = 0;
  // Candidates are the known missiles and torpedoes by rising level. One whose damage is below the
  // rival's best shield plus 4 stays in the list as a dropped entry with row 0. Each kept
  // candidate gets the modification rows its level reaches, masked by what the weapon permits.
  const std::vector<int> rows = Known_Weapons(p, {WEAPON_MISSILE, WEAPON_TORPEDO});
  if (rows.empty()) return;
  const int shield = Get_Best_Ship_Shield_Value(Competition_Player());
  const int t28 = Get_Competition_Player_Tech_Values(kCategoryMissileSpeed);
  struct Candidate {
    int weapon;  // 0 once dropped
    std::uint16_t bits;
  };
  std::vector<Candidate> c;
  for (int w : rows) {
    if (weapons[w].max_damage < shield + 4) {
      c.push_back({0, 0});
      continue;
    }
    const int lvl = Mod_Level(p, w);
    std::uint16_t bits = 0;
    if (lvl >= 1) {
      bits |= Bit(5) | Bit(11) | Bit(12) | Bit(14);
      // Bit 10 is offered only when player 0 has a missile speed technology.
      if (t28 > 0) bits |= Bit(10);
    }
    if (lvl >= 2) {
      bits |= Bit(8) | Bit(9);
      if (ai_terms::Knows(p, APP_MISSILE_MODIFICATION)) bits |= Bit(MOD_MISSILES_ONLY);
    }
    c.push_back({w, static_cast<std::uint16_t>(bits & weapons[w].mods)});
  }
  // Below the weighing difficulty the most advanced candidate is taken with no modifications, or
  // nothing when that one was dropped.
  if (Game_Difficulty() < kWeighingDifficulty) {
    *weapon = static_cast<std::int16_t>(c.back().weapon);
    return;
  }
  // A single candidate is taken as it is, with its bits untrimmed. With more, each kept candidate
  // scores damage less shield, times 10, per unit of room with racks of 5, and the first highest
  // positive score wins. For example, damage 14, shield 6 and room 4 score 20. Index 0 is taken
  // when none scores above 0.
  std::size_t best = 0;
  if (c.size() > 1) {
    std::int64_t best_value = 0;
    for (std::size_t k = 0; k < c.size(); ++k) {
      const int w = c[k].weapon;
      if (w == 0) continue;
      const int room = Weapon_Space(p, w, 1, ARC_FORWARD, kMissileRackCut, 0);
      const std::int64_t v =
          room > 0 ? (std::int64_t{weapons[w].max_damage} - shield) * 10 / room : 0;
      if (v > best_value) {
        best_value = v;
        best = k;
      }
    }
    c[best].bits &= kWithoutBothMods;
  }
  *weapon = static_cast<std::int16_t>(c[best].weapon);
  if (*weapon == 0) return;
  std::uint16_t bits = c[best].bits;
  // Cut the racks, then the costliest modifications, until the hull holds
  // its least number of missiles.
  const int least = kMinMissiles[std::clamp(hull, 0, NUM_HULL_SIZES - 1)];
  auto count = [&] {
    const int one = Weapon_Space(p, *weapon, 1, ARC_FORWARD, *rack_size, bits);
    return one > 0 ? budget / one : 0;
  };
  // Each cut is tried only if the one before still leaves too few. When all fail, the cut setup
  // stays and the hull may hold fewer than least. The cut rack size is handed back through
  // *rack_size.
  if (count() < least) {
    *rack_size = std::min(*rack_size, kMissileRackCut);
    if (count() < least) {
      bits = static_cast<std::uint16_t>(bits & ~Bit(11));
      if (count() < least) bits = static_cast<std::uint16_t>(bits & ~Bit(12));
    }
  }
  *modifications = bits;
}

int Add_Missile_Weapon_To_Design(int p, s_ship_design* d, std::int16_t* mounts, int budget,
                                 int rack_size) {
  std::int16_t w = 0;
  std::uint16_t bits = 0;
  // The chosen missile goes into all-round mounts with its modifications and the rack size as cut;
  // nothing is added when no missile qualifies or none fits.
  Determine_Missile_Weapon_Modifications(p, &w, &bits, d->hull, budget, &rack_size);
  if (w == 0) return 0;
  const int one = Weapon_Space(p, w, 1, ARC_FORWARD, rack_size, bits);
  const int n = one > 0 ? budget / one : 0;
  if (n <= 0 || *mounts >= NUM_WEAPON_SLOTS) return 0;
  return one * Place_In_Mounts(d, mounts, w, n, kMissileMountCap, ARC_ALL_ROUND, bits, rack_size);
}

int Determine_Bomb_Weapon(int p) {
  // Takes the first known bomb, by rising level, whose field level plus miniaturization reaches a
  // threshold from player 0's planet shield and ground defence. For example, planet shield 4 and
  // ground defence 3 give (8+2)/3+3 = 6. When none reaches it, the most advanced is taken.
  const std::vector<int> rows = Known_Weapons(p, {WEAPON_BOMB}, kFlagSpecialBomb);
  if (rows.empty()) return 0;
  const int threshold = (2 * Get_Competition_Player_Tech_Values(kCategoryPlanetShield) + 2) / 3 +
                        Get_Competition_Player_Tech_Values(kCategoryGroundDefence);
  for (int w : rows) {
    if (Weapon_Field_Level(w) + Mod_Level(p, w) >= threshold) return w;
  }
  return rows.back();
}

int Add_Bomb_Weapon_To_Design(int p, s_ship_design* d, std::int16_t* mounts, int budget) {
  const int b = Determine_Bomb_Weapon(p);
  if (b == 0) return 0;
  const int one = Weapon_Space(p, b, 1, ARC_FORWARD, 0, 0);
  const int n = one > 0 ? budget / one : 0;
  if (n <= 0 || *mounts >= NUM_WEAPON_SLOTS) return 0;
  return one * Place_In_Mounts(d, mounts, b, n, kBombMountCap, ARC_ALL_ROUND, 0, kBombRackByte);
}

void Determine_Beam_Weapon_Modifications(int p, int hull, s_beam_group groups[NUM_BEAM_GROUPS]) {
  // Groups start empty and forward. h is the shooter's computer bonus plus its race attack, less
  // the target's defence. It decides which modification rows each beam gets for group 0 (point
  // defence), 1 (plain) and 2 (heavy).
  for (int g = 0; g < NUM_BEAM_GROUPS; ++g) groups[g] = {0, 0, ARC_FORWARD};
  const std::vector<int> rows = Known_Weapons(p, {WEAPON_BEAM});
  if (rows.empty()) return;

  const s_player& pl = player[p];
  const int attack =
      computers[Best_Computer(p)].attack_bonus + pl.race_specials[RACE_TRAIT_SHIP_ATTACK];
  int shield = kHumanTargetShield;
  int defence = drives[kHumanTargetDrive].combat_speed[kTargetHull] + kHumanTargetDefenceBonus;
  // An empire with the human objective designs against the fixed weak target; any other designs
  // against the first empire still in play.
  if (pl.objective != OBJECTIVE_HUMAN) {
    const int rival = Competition_Player();
    shield = Get_Best_Ship_Shield_Value(rival);
    defence = kDefencePerCombatSpeed * drives[Best_Warp_Drive(rival)].combat_speed[kTargetHull] +
              player[rival].race_specials[RACE_TRAIT_SHIP_DEFENSE];
  }
  const int h = attack - defence;

  // Each candidate's modifications for the three groups.
  std::vector<std::uint16_t> bits0, bits1, bits2;
  for (int w : rows) {
    const int lvl = Mod_Level(p, w);
    auto reaches = [&](int row) { return lvl >= weapon_modifications[row].min_level; };
    const std::uint16_t allowed = weapons[w].mods;
    // e is h raised by 25 when row 4 goes to the plain and heavy groups at h below 50, and the
    // later tests read e. For example, h 10 gives e 35, so row 7 reaches group 0 as well.
    int e = h;
    std::uint16_t b0 = 0, b1 = 0, b2 = 0;
    if (reaches(4)) {
      b0 |= Bit(4);
      if (h < 50) {
        e = h + 25;
        b1 |= Bit(4);
        b2 |= Bit(4);
      }
    }
    if (e > 0 && reaches(5)) {
      b1 |= Bit(5);
      b2 |= Bit(5);
    }
    if (e >= 0 && reaches(7)) {
      b1 |= Bit(7);
      b2 |= Bit(7);
      if (e > 30) b0 |= Bit(7);
    }
    // Group 0 keeps bits only for a beam allowing point defence, with that bit added; group 2
    // likewise with the heavy bit. Bits a beam does not allow are dropped from all three groups.
    b0 = (allowed & kPointDefenceMod) != 0 ? (b0 | kPointDefenceMod) & allowed : 0;
    for (int row : {3, 6, 8}) {
      if (!reaches(row)) continue;
      b1 |= Bit(row);
      b2 |= Bit(row);
    }
    b1 &= allowed;
    b2 = (allowed & kHeavyMod) != 0 ? (b2 | kHeavyMod) & allowed : 0;
    bits0.push_back(b0);
    bits1.push_back(b1);
    bits2.push_back(b2);
  }

  const std::size_t n = rows.size();
  auto last_allowing = [&](std::uint16_t mod) -> int {
    for (std::size_t k = n; k-- > 0;) {
      if (Allows(rows[k], mod)) return static_cast<int>(k);
    }
    return -1;
  };
  // Below the weighing difficulty, groups 0 and 2 take the most advanced beam allowing their mark,
  // with only that mark. Group 1 takes the most advanced beam, unmodified.
  if (Game_Difficulty() < kWeighingDifficulty) {
    const int k0 = last_allowing(kPointDefenceMod);
    if (k0 >= 0) groups[0] = {static_cast<std::int16_t>(rows[k0]), kPointDefenceMod, ARC_FORWARD};
    groups[1] = {static_cast<std::int16_t>(rows.back()), 0, ARC_FORWARD};
    const int k2 = last_allowing(kHeavyMod);
    if (k2 >= 0) groups[2] = {static_cast<std::int16_t>(rows[k2]), kHeavyMod, ARC_FORWARD};
  } else if (n == 1) {
    const int w = rows[0];
    if (Allows(w, kPointDefenceMod)) {
      groups[0] = {static_cast<std::int16_t>(w),
                   static_cast<std::uint16_t>(bits0[0] & kWithoutHeavyMod), ARC_FORWARD};
    }
    groups[1] = {static_cast<std::int16_t>(w),
                 static_cast<std::uint16_t>(bits1[0] & kWithoutBothMods), ARC_FORWARD};
    if (Allows(w, kHeavyMod)) {
      groups[2] = {static_cast<std::int16_t>(w),
                   static_cast<std::uint16_t>(bits2[0] & kWithoutPointDefenceMod), ARC_FORWARD};
    }
  } else {
    // Group 0 takes the point-defence choice only when that weapon is among the known beams;
    // otherwise it stays empty.
    const int pd = Best_Point_Defense_Weapon_By_Size(p);
    for (std::size_t k = 0; k < n; ++k) {
      if (rows[k] != pd) continue;
      groups[0] = {static_cast<std::int16_t>(pd),
                   static_cast<std::uint16_t>(bits0[k] & kWithoutHeavyMod), ARC_FORWARD};
      break;
    }
    // The plain group keeps index 0 when no beam scores above 0.
    std::size_t best1 = 0;
    std::int64_t value1 = 0;
    // The heavy group takes only beams that can be made heavy; the first of
    // them when none is worth anything.
    int best2 = -1;
    std::int64_t value2 = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const std::int64_t v1 = Beam_Value(p, rows[k], shield, false);
      if (v1 > value1) {
        value1 = v1;
        best1 = k;
      }
      if (!Allows(rows[k], kHeavyMod)) continue;
      if (best2 < 0) best2 = static_cast<int>(k);
      const std::int64_t v2 = Beam_Value(p, rows[k], shield, true);
      if (v2 > value2) {
        value2 = v2;
        best2 = static_cast<int>(k);
      }
    }
    groups[1] = {static_cast<std::int16_t>(rows[best1]),
                 static_cast<std::uint16_t>(bits1[best1] & kWithoutBothMods), ARC_FORWARD};
    if (best2 >= 0) {
      groups[2] = {static_cast<std::int16_t>(rows[best2]),
                   static_cast<std::uint16_t>(bits2[best2] & kWithoutPointDefenceMod), ARC_FORWARD};
    }
  }

  // Wider arcs for more modified groups and for slow rivals on big hulls.
  const int u = (20 - Get_Competition_Player_Tech_Values(kCategoryShipSpeed)) * hull;
  // u grows with the hull and with how far player 0's ship speed level is below 20; for example,
  // level 12 on hull 3 gives 24. Each arc roll passes when its draw is below the threshold, so
  // group 0 with u 24 and one counted bit passes its first roll on a draw under 44.
  const int k0 = std::popcount(static_cast<unsigned>(groups[0].modifications & kArcCountedMods));
  const int k1 = std::popcount(static_cast<unsigned>(groups[1].modifications & kArcCountedMods));
  const int k2 = std::popcount(static_cast<unsigned>(groups[2].modifications & kArcCountedMods));
  // Group 0 may become all round or forward wide; groups 1 and 2 only forward wide, with half and
  // a quarter of u.
  if (static_cast<int>(Random(100)) < u + 20 * k0) {
    groups[0].arcs =
        static_cast<int>(Random(100)) < 20 * k0 + u / 2 ? ARC_ALL_ROUND : ARC_FORWARD_WIDE;
  }
  if (static_cast<int>(Random(100)) < u / 2 + 20 * k1) groups[1].arcs = ARC_FORWARD_WIDE;
  if (static_cast<int>(Random(100)) < u / 4 + 20 * k2) groups[2].arcs = ARC_FORWARD_WIDE;
}

int Add_Beam_Weapon_To_Design(int p, s_ship_design* d, std::int16_t* mounts, int budget,
                              const s_beam_group& group, int group_index) {
  // The group's mark is set again, point defence for group 0 and heavy for group 2, whatever bits
  // the group carries. Each beam is costed with the group's arcs, and no rack is written.
  const int w = group.weapon;
  if (w <= 0) return 0;
  std::uint16_t bits = group.modifications;
  if (group_index == 0) bits |= kPointDefenceMod;
  if (group_index == 2) bits |= kHeavyMod;
  const int one = Weapon_Space(p, w, 1, group.arcs, 0, bits);
  const int n = one > 0 ? budget / one : 0;
  if (n <= 0 || *mounts >= NUM_WEAPON_SLOTS) return 0;
  return one * Place_In_Mounts(d, mounts, w, n, kBeamMountCap, group.arcs, bits, 0);
}
