// The write-back at the end of a battle: survivors return to their ships,
// losses are charged, officers are rescued or lost, crews and officers
// learn, stations and an emptied colony are removed.
#include <algorithm>
#include <cstring>

#include "game/combat/strategic/strategic.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/leaders/posts.h"
#include "game/model/player.h"
#include "game/model/ship.h"
#include "game/model/ships/special_ids.h"
#include "game/model/ships/structure.h"
#include "game/model/star.h"
#include "game/services/ai.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/services/multiplayer.h"

namespace {

constexpr int kRepairApp = 4;
constexpr int kRescueApp = 179;
// Each point of size lost by the defender moves relations by this much; it is multiplied by
// defender_sizes when relations are changed after a real attack.
constexpr int kRelationPerLostSize = 15;

// Removes only the first of star base, battlestation or star fortress that the colony has, one per
// call.
void Remove_One_Station(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES || colony[colony_index].owner < 0) return;
  for (int b : {BUILDING_STAR_BASE, BUILDING_BATTLESTATION, BUILDING_STAR_FORTRESS}) {
    if (colony_rules::Has_Building(colony[colony_index], b)) {
      Remove_Building(colony_index, b);
      return;
    }
  }
}

}  // namespace

// Writes a combat slot back to its ship record. The loop first raises drive hits one at a time
// until the ship would have a nonzero speed or the drive is full, so a survivor is not written
// back immobile; guard bounds the loop.
void Unload_Combat_Ship(int slot) {
  s_combat_ship& c = combat_data[slot];
  if (c.game_ship < 0 || c.game_ship >= MAX_SHIPS) return;
  for (int guard = 0; Calc_Current_Speed(slot) <= 0 &&
                      c.system_hits[SYS_DRIVE] < c.system_hits_max[SYS_DRIVE] && guard < 32767;
       ++guard) {
    ++c.system_hits[SYS_DRIVE];
  }
  c.system_hits[SYS_DRIVE] = static_cast<std::int16_t>(
      std::min<int>(c.system_hits[SYS_DRIVE], c.system_hits_max[SYS_DRIVE]));
  s_ship& s = ship[c.game_ship];
  s.owner = static_cast<std::int8_t>(c.owner);
  for (int k = 0; k < NUM_WEAPON_SLOTS; ++k) {
    // Only slots that hold a weapon take the surviving mount count as their working count.
    if (s.design.weapon[k].weapon > 0) s.design.weapon[k].working = c.mounts[k].count;
  }
  std::memcpy(s.damaged_specials, c.damaged_specials, sizeof s.damaged_specials);
  s.structure_damage = static_cast<std::int16_t>(std::max<int>(0, c.structure_damage));
  // Armor damage is the ship's full armor minus armor_left, floored at 0.
  s.armor_damage =
      static_cast<std::int16_t>(std::max(0, Get_Ship_Armor_Hits(c.game_ship) - c.armor_left));
  s.computer_damage = 0;
  // Converts hits left into percent lost, clamped to 0..100: 3 of 10 hits left gives 70.
  auto percent_lost = [](int cur, int mx) {
    return static_cast<std::uint8_t>(std::clamp(100 - cur * 100 / mx, 0, 100));
  };
  if (c.system_hits_max[SYS_SHIELD] > 0)
    s.shield_damage = percent_lost(c.system_hits[SYS_SHIELD], c.system_hits_max[SYS_SHIELD]);
  if (c.system_hits_max[SYS_DRIVE] > 0)
    s.drive_damage = percent_lost(c.system_hits[SYS_DRIVE], c.system_hits_max[SYS_DRIVE]);
}

// A result of NOBODY_LEFT leaves no winner, any negative result goes to the defender, and anything
// else, including 0, goes to the attacker.
void End_Of_Combat(int star_index, int population_killed, int result) {
  const int winner = result == NOBODY_LEFT ? -1
                     : result < 0          ? combat_defender_player
                                           : combat_attacker_player;
  int attacker_sizes = 0, attacker_weighted = 0, defender_sizes = 0, defender_weighted = 0;
  const bool at_home = star_index == NUM_STARS;
  std::int16_t rescued[MAX_COMBAT_SLOTS];
  int n_rescued = 0;
  bool lost[MAX_COMBAT_SLOTS] = {};
  for (int s = 1; s < combat_total_ship_count; ++s) {
    Init_Special_Devices(s);
    s_combat_ship& c = combat_data[s];
    // A ship without a drive that is gone or not the defender's removes one station from the
    // combat colony, except when star_index is NUM_STARS.
    if (c.drive_type == 0 && (c.status == COMBATANT_GONE || c.owner != combat_defender_player)) {
      if (!at_home) Remove_One_Station(cmbt_colony_id);
      continue;
    }
    // A ship is lost if it is gone without having finished a retreat, if it is captured and its
    // owner is not the winner, or if its owner is OWNER_ZIRODOZ or higher and differs from its
    // graphics_set.
    const bool is_lost = (c.status == COMBATANT_GONE && c.retreat_state != RETREAT_DONE) ||
                         (c.captured != 0 && c.owner != winner) ||
                         (c.owner >= OWNER_ZIRODOZ && c.owner != c.graphics_set);
    if (is_lost) {
      lost[s] = true;
      c.status = COMBATANT_GONE;
      // Size is clamped to 0..14. Each lost ship adds size+1 to the plain sum and 2^(size+1) to
      // the weighted sum: size 2 adds 3 and 8.
      const int size = std::clamp<int>(c.size_class, 0, 14);
      if (c.owner == combat_attacker_player) {
        attacker_sizes += size + 1;
        attacker_weighted += 1 << (size + 1);
      } else {
        defender_sizes += size + 1;
        defender_weighted += 1 << (size + 1);
      }
      // The lost ship's officer goes to the pool if leaders[officer].eta is positive. Otherwise a
      // player knowing kRescueApp keeps the officer for seating below and clears the ship's seat,
      // and in any other case the officer is killed.
      if (c.game_ship >= 0 && c.officer >= 0) {
        const int officer = c.officer;
        if (leaders[officer].eta > 0) {
          Move_Officer_To_Pool(officer);
        } else if (Is_Player(c.owner) && colony_rules::Knows(c.owner, kRescueApp)) {
          rescued[n_rescued++] = static_cast<std::int16_t>(officer);
          ship[c.game_ship].officer = -1;
        } else {
          Kill_Officer(officer);
        }
        c.officer = -1;
      }
      continue;
    }
    const int owner = c.owner;
    // Any of these conditions fully restores internal systems, specials, structure and armor
    // before the ship is written back.
    if (Does_Combat_Ship_Have_Special(s, SHIP_SPECIAL_REPAIR) ||
        Get_Fleet_Engineer_Bonus(owner) > 0 ||
        (Is_Player(owner) && (colony_rules::Knows(owner, kRepairApp) ||
                              player[owner].race_specials[RACE_TRAIT_HALF_FOOD] != 0))) {
      Clear_Internal_Space(s);
      std::memset(c.damaged_specials, 0, sizeof c.damaged_specials);
      c.structure_damage = 0;
      if (c.game_ship >= 0) c.armor_left = Get_Ship_Armor_Hits(c.game_ship);
    }
    Unload_Combat_Ship(s);
  }
  const int attacker = combat_attacker_player;
  const int defender = combat_defender_player;
  if (Is_Player(attacker)) {
    if (bio_weapon_flag != 0) Apply_Bio_Weapon_Penalty(attacker, star_index, population_killed);
    if (Is_Player(defender)) {
      player[attacker].war_losses[defender] = static_cast<std::int16_t>(
          std::min(32000, player[attacker].war_losses[defender] + attacker_weighted));
      player[defender].war_losses[attacker] = static_cast<std::int16_t>(
          std::min(32000, player[defender].war_losses[attacker] + defender_weighted));
      // This floor keeps the relation change below nonzero even when the defender lost nothing.
      defender_sizes = std::max(defender_sizes, 1);
      if (population_killed > 0 && real_attack_flag != 0) {
        Lumo_Change_Relations(RELATION_MARKER, attacker, defender, REASON_COLONY_ATTACKED,
                              star_index, population_killed);
      }
      if (real_attack_flag != 0) {
        Lumo_Change_Relations(-kRelationPerLostSize * defender_sizes, attacker, defender,
                              REASON_SHIPS_DESTROYED, star_index, 0);
      }
    }
  }
  // Experience is half the size sum of the losing side's losses, at least 1: losses of sizes 3 and
  // 4 give 3. With no winner it is 0.
  const int xp =
      winner < 0 ? 0 : std::max(1, (winner == attacker ? defender_sizes : attacker_sizes) / 2);
  if (winner >= 0 && Is_Player(winner)) {
    for (int s = 1; s < combat_total_ship_count; ++s) {
      const s_combat_ship& c = combat_data[s];
      // A ship that finished its retreat also counts as present for experience.
      const bool present = c.status == COMBATANT_IN_BATTLE || c.retreat_state == RETREAT_DONE;
      if (present && !lost[s] && c.officer >= 0 && c.owner == winner && c.game_ship >= 0) {
        Give_Officer_XP(winner, c.officer, xp);
      }
    }
  }
  // Each rescued officer takes the first empty seat on a surviving or retreated ship of its owner.
  // If that owner has such ships but all seats are full, the officer goes to the pool. If the
  // owner has no such ship, the officer dies.
  for (int i = 0; i < n_rescued; ++i) {
    const int officer = rescued[i];
    const int owner = leaders[officer].owner;
    bool owner_ship = false, placed = false;
    for (int s = 1; s < combat_total_ship_count && !placed; ++s) {
      s_combat_ship& c = combat_data[s];
      if (lost[s] || c.game_ship < 0 || c.owner != owner) continue;
      if (c.status != COMBATANT_IN_BATTLE && c.retreat_state != RETREAT_DONE) continue;
      owner_ship = true;
      if (ship[c.game_ship].officer >= 0) continue;
      ship[c.game_ship].officer = static_cast<std::int16_t>(officer);
      c.officer = static_cast<std::int16_t>(officer);
      leaders[officer].location = c.game_ship;
      placed = true;
    }
    // An officer of the winner learns from the battle whether or not it
    // found a seat; one without a seat waits in the pool.
    if (owner_ship && owner == winner && Is_Player(winner)) Give_Officer_XP(winner, officer, xp);
    if (placed) continue;
    if (owner_ship) {
      Move_Officer_To_Pool(officer);
    } else {
      Kill_Officer(officer);
    }
  }
  // Ship records are killed only after officers have been seated, so seating sees every record.
  for (int s = 1; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    // The attackers' home fleet has no ship records: its losses are counts.
    if (at_home && lost[s] && c.owner == OWNER_ZIRODOZ && c.drive_type != 0) {
      Kill_Zirodoz_Defensive_Ship(c.size_class);
      continue;
    }
    if (c.game_ship < 0 || c.game_ship >= MAX_SHIPS) continue;
    if (lost[s]) {
      if (ship[c.game_ship].owner == OWNER_ZIRODOZ) Kill_Zirodoz_Offensive_Ship(c.size_class);
      if (ship[c.game_ship].officer >= 0) Move_Officer_To_Pool(ship[c.game_ship].officer);
      Kill_Ship(c.game_ship);
    } else if (winner >= 0 && c.owner == winner) {
      ship[c.game_ship].crew_experience =
          static_cast<std::int16_t>(std::min(32000, ship[c.game_ship].crew_experience + xp));
    }
  }
  // Runs last, after all losses have been charged, so an emptied colony is destroyed only once the
  // write-back is done.
  if (Colony_Is_Empty(cmbt_colony_id)) Destroy_Colony(cmbt_colony_id, 1);
}
