// Fixture galaxies for tactical battles: warships of a few components, a
// simple commander that closes in and fires, and the checks every command
// must leave true.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/special/random.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/techdata.h"
#include "tests/game/combat/combat_fixture.h"

namespace tactical_test {

constexpr int kLaser = 1;  // beam 6..6, no range damage penalty
constexpr int kBomb = 21;  // bomb 3..12
constexpr int kMissile = 14;
constexpr int kShieldRow = 1;  // the first shield (Warship's shield)

class TacticalTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    settings.strategic_combat = 0;
    settings.option_toggle_13 = 0;
    // The player shows the squares the acting ship may move to.
    settings.combat_options[COMBAT_OPTION_LEGAL_BOXES] = 1;
    Set_Random_Seed(12345);
  }
  void TearDown() override {
    tactical_commander = nullptr;
    tactical_command_observer = nullptr;
    tactical_script.clear();
    tactical_script_next = 0;
    CombatTest::TearDown();
  }
  // Combatant slot stands on square (x, y) facing the direction given.
  void Place(int slot, int x, int y, int facing) {
    combat_data[slot].grid_x = static_cast<std::uint8_t>(x);
    combat_data[slot].grid_y = static_cast<std::uint8_t>(y);
    combat_data[slot].facing = static_cast<std::uint8_t>(facing);
  }
};

// A warship of the owner at the star: the hull, one mount of count weapons
// of the row (all arcs), a drive, computer and armour of row 1, the combat
// speed, and an optional shield row.
inline int Warship(int owner, int star_index, int hull, int weapon, int count, int speed = 6,
                   int shield = 0) {
  const int s = fixture::Add_Ship(owner, star_index, hull, SHIP_TYPE_WARSHIP);
  s_ship_design& d = ship[s].design;
  d.computer = 1;
  d.armor = 1;
  d.shield = static_cast<std::uint8_t>(shield);
  d.combat_speed = static_cast<std::uint8_t>(speed);
  d.weapon[0].weapon = static_cast<std::int16_t>(weapon);
  d.weapon[0].count = static_cast<std::uint8_t>(count);
  d.weapon[0].working = static_cast<std::uint8_t>(count);
  d.weapon[0].arcs = 15;
  d.weapon[0].ammunition = weapon == kMissile ? 5 : 0;
  return s;
}

// Two warships of one laser mount loaded into slots 1 and 2, the second an
// enemy, far apart.
class DuelTest : public TacticalTest {
 protected:
  int a = 1, b = 2;
  void SetUp() override {
    TacticalTest::SetUp();
    const int st = fixture::Add_Star(100, 100);
    const int s1 = Warship(0, st, 1, kLaser, 2);
    const int s2 = Warship(1, st, 1, kLaser, 2);
    Prepare_Tactical_Battle(0, 1, -1);
    Load_Colony_Defense(-1);
    Load_Combat_Ship(s1, Next_Combat_Slot());
    Load_Combat_Ship(s2, Next_Combat_Slot());
    Place(a, 10, 10, 0);
    Place(b, 40, 40, 8);
  }
};

// The nearest enemy of a combatant in the battle, -1 none.
inline int Nearest_Enemy(int slot) {
  int best = -1, best_range = 0;
  for (int s = 0; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.status != COMBATANT_IN_BATTLE || c.owner == combat_data[slot].owner || c.captured != 0 ||
        c.cloak_state == CLOAK_DEEP || Ship_Is_In_Stasis(s)) {
      continue;
    }
    if (s == PLANET_SLOT && Does_Combat_Planet_Have_Defenses() == 0 &&
        combat_data[slot].owner != combat_attacker_player) {
      continue;
    }
    const int r = Range_To_Ship(slot, s);
    if (best < 0 || r < best_range) {
      best = s;
      best_range = r;
    }
  }
  return best;
}

// Fires at the nearest enemy, closes in as far as it may, fires again, and
// is done: one step of that list a command.
inline bool Fight_Commander(int slot, s_tactical_action* a) {
  static int key_slot = -1, key_turn = -1, key_player = -1, step = 0;
  if (slot != key_slot || combat_turn != key_turn || tactical_phase_player != key_player) {
    key_slot = slot;
    key_turn = combat_turn;
    key_player = tactical_phase_player;
    step = 0;
  }
  *a = {};
  const int enemy = Nearest_Enemy(slot);
  const s_combat_ship& c = combat_data[slot];
  while (step < 3) {
    const int s = step++;
    if ((s == 0 || s == 2) && enemy >= 0) {
      a->code = CMD_FIRE;
      a->arg1 = static_cast<std::int16_t>(enemy);
      return true;
    }
    if (s == 1 && enemy >= 0 && c.move_points > 0) {
      int bx = -1, by = -1, best = Range_To_Ship(slot, enemy);
      const int ox = c.grid_x, oy = c.grid_y;
      for (int x = 0; x < COMBAT_GRID_WIDTH; ++x) {
        for (int y = 0; y < COMBAT_GRID_HEIGHT; ++y) {
          if (combat_grid[x][y] != GRID_LEGAL) continue;
          combat_data[slot].grid_x = static_cast<std::uint8_t>(x);
          combat_data[slot].grid_y = static_cast<std::uint8_t>(y);
          const int r = Range_To_Ship(slot, enemy);
          if (r < best) {
            best = r;
            bx = x;
            by = y;
          }
        }
      }
      combat_data[slot].grid_x = static_cast<std::uint8_t>(ox);
      combat_data[slot].grid_y = static_cast<std::uint8_t>(oy);
      if (bx >= 0) {
        a->code = CMD_MOVE;
        a->arg1 = static_cast<std::int16_t>(bx);
        a->arg2 = static_cast<std::int16_t>(by);
        return true;
      }
    }
  }
  a->code = CMD_DONE;
  return true;
}

// What the battle records must keep after every command; the first broken
// rule, empty when all hold.
inline std::string Battle_Fault() {
  static std::uint8_t taken[COMBAT_GRID_WIDTH][COMBAT_GRID_HEIGHT];
  std::memset(taken, 0, sizeof taken);
  for (int s = 0; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.structure_damage < 0 || (s != PLANET_SLOT && c.structure_damage > c.structure)) {
      return "structure damage out of bounds in slot " + std::to_string(s);
    }
    if (c.armor_left < 0) return "armour below 0 in slot " + std::to_string(s);
    for (int i = 0; i < NUM_SYSTEM_HITS; ++i) {
      if (c.system_hits[i] < 0 || c.system_hits[i] > c.system_hits_max[i]) {
        return "system hits out of bounds in slot " + std::to_string(s);
      }
    }
    for (std::uint8_t holder : {c.stasis_holder, c.black_hole_holder, c.tractor_target}) {
      if (holder != NO_SLOT && holder >= combat_total_ship_count)
        return "holder out of range in slot " + std::to_string(s);
    }
    if (c.status != COMBATANT_IN_BATTLE) continue;
    const int n = Combatant_Block(s);
    if (c.grid_x + n > COMBAT_GRID_WIDTH || c.grid_y + n > COMBAT_GRID_HEIGHT) {
      return "footprint off the grid in slot " + std::to_string(s);
    }
    for (int x = c.grid_x; x < c.grid_x + n; ++x) {
      for (int y = c.grid_y; y < c.grid_y + n; ++y) {
        if (taken[x][y] != 0) return "footprints overlap at slot " + std::to_string(s);
        taken[x][y] = 1;
      }
    }
  }
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    if (g.weapon <= 0) continue;
    if (g.target_kind == 0 && (g.target_id < 0 || g.target_id >= combat_total_ship_count)) {
      return "group aimed at no combatant: " + std::to_string(m);
    }
    if (g.target_kind == 1 &&
        (g.target_id < 0 || g.target_id >= MAX_MISSILES || missile[g.target_id].weapon <= 0)) {
      return "group aimed at no group: " + std::to_string(m);
    }
  }
  return {};
}

inline std::string& First_Fault() {
  static std::string fault;
  return fault;
}

inline void Check_After_Command() {
  if (!First_Fault().empty()) return;
  First_Fault() = Battle_Fault();
}

// A hash of the ship records (the battle's write-back).
inline std::uint32_t Ships_Digest() {
  std::uint32_t h = 2166136261u;
  const auto* b = reinterpret_cast<const std::uint8_t*>(ship);
  for (std::size_t i = 0; i < sizeof(s_ship) * MAX_SHIPS; ++i) {
    h ^= b[i];
    h *= 16777619u;
  }
  return h;
}

}  // namespace tactical_test
