// The computed battle: set-up, the combat turns, the outcome and what the
// battle leaves in the game records.
#include <algorithm>
#include <cstring>

#include "engine/fields/fields.h"
#include "game/combat/strategic/strategic.h"
#include "game/model/access/names.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/leaders/posts.h"
#include "game/model/queries/star_queries.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/model/ships/structure.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"

namespace {

// A player knowing this application, or of a race that repairs in battle,
// leaves the battle repaired; one knowing the other rescues officers of
// destroyed ships.
constexpr int kRepairTrait = RACE_TRAIT_HALF_FOOD;
constexpr int kMaxRescued = 20;
constexpr int kLossRelation = -15;
constexpr int kLastShipClass = NUM_HULL_SIZES - 1;
constexpr int kStationBuildings[3] = {BUILDING_STAR_BASE, BUILDING_BATTLESTATION,
                                      BUILDING_STAR_FORTRESS};  // by station class 6, 7, 8

// Kills each listed ship that Valid_Ship accepts; only the guardian's instant wins use it, so no
// record of those ships is ever loaded.
void Kill_Listed_Ships(const std::int16_t* ships, int count) {
  for (int i = 0; i < count; ++i) {
    if (Valid_Ship(ships[i])) Kill_Ship(ships[i]);
  }
}

// Gives the drive of the list's first ship, or 0 for an empty list or an invalid first entry; a 0
// here keeps the monster update at the end of Strategic_Combat from running.
std::uint8_t First_Ship_Drive(const std::int16_t* ships, int count) {
  return count > 0 && Valid_Ship(ships[0]) ? ship[ships[0]].design.drive : 0;
}

// One record's actions in a combat turn. A record destroyed earlier in the same turn still reaches
// here, because the caller skips only QSHIP_OUT, so it fires back in the turn it dies; the bomb
// step alone requires QSHIP_FIGHTING.
void Record_Turn(int r) {
  s_qcombat_ship& q = qcombat_data[r];
  int t = QGet_Target(r);
  if (t < 0) return;
  if (r == COLONY_RECORD && (colony_defense_flags & DEFENSE_STELLAR_CONVERTER)) {
    Fire_Planetary_Converter(r);
    // The converter may have destroyed the first target, so a new one is chosen before the
    // ordinary weapons fire.
    t = QGet_Target(r);
    if (t < 0) return;
  }
  const bool station = q.size_class >= FIRST_STATION_CLASS;
  // Ships fire missiles in turns 1 to 3 and beams and specials from turn 3 on, so in turn 3 they
  // fire both; stations and the colony fire missiles every turn, and the colony also fires
  // specials and beams every turn. Records owned by OWNER_ZIRODOZ fire beams in place of missiles.
  if (combat_turn < 4 || station || r == COLONY_RECORD) {
    if (q.owner == OWNER_ZIRODOZ) {
      Beam_Attack(r, t);
    } else {
      Missile_Attack(r, t);
    }
  }
  if (combat_turn > 2 || r == COLONY_RECORD) {
    Strat_Special_Attack(r, t);
    Beam_Attack(r, t);
  }
  // Bombing starts in turn 4 and needs a colony to hit.
  if (combat_turn > 3 && q.owner == combat_attacker_player && q.status == QSHIP_FIGHTING &&
      cmbt_colony_id >= 0) {
    Strat_Bomb_Attack(r);
  }
}

// Runs until one side has no records left or MAX_COMBAT_TURNS turns have passed. Within a turn,
// destroyed records are only marked QSHIP_DESTROYED; after every record has acted and colony
// damage is resolved, they become QSHIP_OUT and the side counts drop. Any owner other than the
// attacker counts as the defender.
void Fight_Combat_Turns() {
  while (combat_attacker_count > 0 && combat_defender_count > 0 && combat_turn < MAX_COMBAT_TURNS) {
    ++combat_turn;
    for (int r = 0; r < combat_total_ship_count; ++r) {
      if (qcombat_data[r].status != QSHIP_OUT) Record_Turn(r);
    }
    Resolve_Strat_Colony_Damage();
    for (int r = 0; r < combat_total_ship_count; ++r) {
      s_qcombat_ship& q = qcombat_data[r];
      if (q.status != QSHIP_DESTROYED) continue;
      q.status = QSHIP_OUT;
      if (q.owner == combat_attacker_player) {
        --combat_attacker_count;
      } else {
        --combat_defender_count;
      }
    }
  }
}

// Record 0 counts for the defender whenever it is still fighting; records before first are the
// attacker's and are not counted.
int Count_Defenders_From(int first) {
  int n = qcombat_data[COLONY_RECORD].status == QSHIP_FIGHTING ? 1 : 0;
  for (int r = first; r < combat_total_ship_count; ++r) {
    if (qcombat_data[r].status == QSHIP_FIGHTING) ++n;
  }
  return n;
}

// The battle's damage goes back to the ship: none for a side that repairs.
void Write_Back_Damage(s_qcombat_ship& q, int engineer) {
  s_ship& sh = ship[q.game_ship];
  const int owner = q.owner;
  // A side with an engineer bonus, the repair application or the race trait loses all battle
  // damage.
  const bool repairs =
      engineer > 0 || (Is_Player(owner) && (Player_Has_Tech(APP_SHIP_REPAIR, owner) ||
                                            player[owner].race_specials[kRepairTrait] != 0));
  if (repairs) {
    q.damage = 0;
    sh.structure_damage = 0;
  } else if (settings.strategic_combat == 1) {
    sh.structure_damage = q.damage;
  } else {
    const std::int64_t percent = q.hit_points > 0 ? std::int64_t{q.damage} * 100 / q.hit_points : 0;
    sh.structure_damage = static_cast<std::int16_t>(std::clamp<std::int64_t>(
        percent * Get_Ship_Structure(q.game_ship) / 100, 0, MAX_QCOMBAT_DAMAGE));
  }
}

// The officer of a destroyed ship: one still on the way goes back to the
// pool, one of an empire that rescues officers waits for a new ship, any
// other dies.
void Lose_Officer(const s_qcombat_ship& q, std::int16_t* rescued, int* n_rescued) {
  const int o = ship[q.game_ship].officer;
  // An officer index outside the table means the ship has no officer.
  if (o < 0 || o >= NUM_LEADERS) return;
  if (leaders[o].eta > 0) {
    Move_Officer_To_Pool(o);
  } else if (Player_Has_Tech(APP_RESCUE, q.owner) && *n_rescued < kMaxRescued) {
    rescued[(*n_rescued)++] = static_cast<std::int16_t>(o);
  } else {
    Kill_Officer(o);
  }
}

// Record 0 is skipped, and only records backed by a game ship count, so a surviving station or
// colony does not keep an officer.
bool Owner_Has_Survivor(int owner) {
  for (int r = 1; r < combat_total_ship_count; ++r) {
    const s_qcombat_ship& q = qcombat_data[r];
    if (q.status == QSHIP_FIGHTING && q.game_ship >= 0 && q.owner == owner) return true;
  }
  return false;
}

// Puts the officer on the first surviving ship of its owner that has no officer, and clears the
// old ship's link only if that ship still names this officer. If no free ship exists, the officer
// goes to the pool while the owner has any survivor, and dies otherwise.
void Rescue_Officer(int leader) {
  const int owner = leaders[leader].owner;
  for (int r = 1; r < combat_total_ship_count; ++r) {
    s_qcombat_ship& q = qcombat_data[r];
    if (q.status != QSHIP_FIGHTING || q.game_ship < 0 || q.owner != owner) continue;
    s_ship& taker = ship[q.game_ship];
    if (taker.officer >= 0) continue;
    const int old = leaders[leader].location;
    if (Valid_Ship(old) && ship[old].officer == leader) ship[old].officer = -1;
    taker.officer = static_cast<std::int16_t>(leader);
    q.officer = static_cast<std::int16_t>(leader);
    leaders[leader].location = q.game_ship;
    return;
  }
  if (Owner_Has_Survivor(owner)) {
    Move_Officer_To_Pool(leader);
  } else {
    Kill_Officer(leader);
  }
}

}  // namespace

std::int16_t Strategic_Combat(std::int16_t* attacker_ships, int attacker_count,
                              std::int16_t* defender_ships, int defender_count, int star_index,
                              int colony_index, char* title, char* text) {
  // The buffers are emptied first, so the guardian's early returns leave an empty result text.
  title[0] = 0;
  text[0] = 0;
  Auto_Function_Ptr saved_auto = nullptr;
  Get_Auto_Function(&saved_auto);
  // The caller's auto function is saved and restored on every return path.
  Assign_Auto_Function(Draw_Mini_Main_Screen, 1);
  cmbt_colony_id = static_cast<std::int16_t>(colony_index);
  combat_turn = 0;
  // Zeroing the table puts every record in QSHIP_FIGHTING, since that state is 0.
  std::memset(qcombat_data, 0, sizeof qcombat_data);
  // A star index of NUM_STARS marks the battle at the attackers' home, whose defender is always
  // OWNER_ZIRODOZ.
  const bool at_home = star_index == NUM_STARS;
  const int attacker =
      attacker_count > 0 && Valid_Ship(attacker_ships[0]) ? ship[attacker_ships[0]].owner : -1;
  int defender = -1;
  if (at_home) {
    defender = OWNER_ZIRODOZ;
  } else if (defender_count > 0 && Valid_Ship(defender_ships[0])) {
    defender = ship[defender_ships[0]].owner;
  } else if (colony_index >= 0 && colony_index < MAX_COLONIES) {
    defender = colony[colony_index].owner;
  }
  combat_attacker_player = static_cast<std::int16_t>(attacker);
  combat_defender_player = static_cast<std::int16_t>(defender);

  // The guardian of the special star wins at once against monsters and the
  // attackers from beyond.
  if (attacker == OWNER_GUARDIAN && defender >= OWNER_ZIRODOZ) {
    Kill_Listed_Ships(defender_ships, defender_count);
    Put_Auto_Function(saved_auto);
    return 1;
  }
  if (defender == OWNER_GUARDIAN && attacker >= OWNER_ZIRODOZ) {
    Kill_Listed_Ships(attacker_ships, attacker_count);
    Put_Auto_Function(saved_auto);
    return -1;
  }

  // Record 0 is kept for the colony, so the ship records start at 1.
  combat_total_ship_count = 1;
  colony_defense_flags = 0;
  std::int16_t a_helm = 0, a_ordnance = 0, a_engineer = 0, a_weaponry = 0, a_lore = 0;
  Get_Leader_Combat_Bonuses(attacker_ships, attacker_count, &a_helm, &a_ordnance, &a_engineer,
                            &a_weaponry, &a_lore);
  Qload_Ships(attacker_ships, attacker_count, a_helm, a_ordnance, a_weaponry, a_lore);
  combat_attacker_count = static_cast<std::int16_t>(combat_total_ship_count - 1);

  bool netted = false;
  // The mine net works only for an empire defending a real star. When it destroys every attacker,
  // no defender is loaded, no turn is fought, and the outcome stays -1.
  if (Is_Player(defender) && !at_home && star_index >= 0 && star_index < NUM_STARS &&
      Player_Has_Artemis_Net(&player[defender], &star[star_index])) {
    netted = Apply_Combat_Artemis_Net(1) == 1;
  }
  std::int16_t d_engineer = 0;
  if (!netted) {
    // first is the index where the defender's records begin.
    const int first = combat_total_ship_count;
    if (at_home) {
      QLoad_Zirodoz_Defense_Fleet();
    } else {
      std::int16_t helm = 0, ordnance = 0, weaponry = 0, lore = 0;
      Get_Leader_Combat_Bonuses(defender_ships, defender_count, &helm, &ordnance, &d_engineer,
                                &weaponry, &lore);
      Qload_Ships(defender_ships, defender_count, helm, ordnance, weaponry, lore);
    }
    combat_defender_count = static_cast<std::int16_t>(Count_Defenders_From(first));
  }
  // The flags are kept from before the fight so the result text can compare them with what is
  // still standing.
  const std::uint8_t flags_at_start = colony_defense_flags;

  int outcome = -1;
  if (!netted) {
    Fight_Combat_Turns();
    // A battle decided before the last turn yields the difference in survivors: for example, 3
    // attackers against 0 defenders gives 3, and 0 against 2 gives -2. After MAX_COMBAT_TURNS the
    // result is -1 if any defender still stands, otherwise 0.
    if (combat_turn < MAX_COMBAT_TURNS) {
      outcome = combat_attacker_count - combat_defender_count;
    } else {
      outcome = combat_defender_count > 0 ? -1 : 0;
    }
  }

  // What the battle leaves behind.
  const std::uint8_t attacker_drive = First_Ship_Drive(attacker_ships, attacker_count);
  const std::uint8_t defender_drive = First_Ship_Drive(defender_ships, defender_count);
  int losses = 0;
  std::int16_t rescued[kMaxRescued];
  int n_rescued = 0;
  for (int r = 0; r < combat_total_ship_count; ++r) {
    s_qcombat_ship& q = qcombat_data[r];
    // A station that did not survive removes its building from the colony; this does not happen at
    // the attackers' home.
    if (q.game_ship < 0 && q.size_class >= FIRST_STATION_CLASS && q.status != QSHIP_FIGHTING &&
        !at_home && cmbt_colony_id >= 0) {
      Remove_Building(cmbt_colony_id, kStationBuildings[q.size_class - FIRST_STATION_CLASS]);
    }
    if (q.game_ship < 0) continue;
    Write_Back_Damage(q, q.owner == combat_attacker_player ? a_engineer : d_engineer);
    if (q.status == QSHIP_FIGHTING) continue;
    // Each lost defender record adds its size class plus one, so a class-2 loss and a class-0 loss
    // make 4 points, which gives a relation change of -60.
    if (q.owner != combat_attacker_player) losses += q.size_class + 1;
    Lose_Officer(q, rescued, &n_rescued);
  }
  // Relations change only between two empires. The colony marker is applied only when a colony was
  // fought over.
  if (Is_Player(attacker) && Is_Player(defender)) {
    if (colony_index != -1) {
      Lumo_Change_Relations(RELATION_MARKER, attacker, defender, REASON_COLONY_ATTACKED, star_index,
                            1);
    }
    Lumo_Change_Relations(kLossRelation * losses, attacker, defender, REASON_SHIPS_DESTROYED,
                          star_index, 0);
  }
  // Rescues run before the kill loop, so each officer's old ship is still valid when its link is
  // cleared.
  for (int i = 0; i < n_rescued; ++i) Rescue_Officer(rescued[i]);
  for (int r = 1; r < combat_total_ship_count; ++r) {
    const s_qcombat_ship& q = qcombat_data[r];
    if (q.status == QSHIP_FIGHTING) continue;
    if (q.game_ship < 0) {
      // The home fleet's defensive records have no game ship. Size classes above kLastShipClass,
      // such as the stations, are not reported as defensive ships lost.
      if (at_home && q.owner == OWNER_ZIRODOZ && q.size_class <= kLastShipClass) {
        Kill_Zirodoz_Defensive_Ship(q.size_class);
      }
      continue;
    }
    // Lost ships leave the map wherever the battle was, the attackers' home
    // included.
    if (q.owner == OWNER_ZIRODOZ) Kill_Zirodoz_Offensive_Ship(q.size_class);
    Kill_Ship(q.game_ship);
  }
  // A forced 1 or -1 replaces the survivor difference when an empire beats a side of OWNER_AMOEBA
  // or above whose first ship had a drive.
  if (Is_Player(attacker) && defender >= OWNER_AMOEBA && outcome > 0 && defender_drive != 0) {
    outcome = 1;
    Lumo_Event_Monster_Update(defender, -1, attacker);
  }
  if (Is_Player(defender) && attacker >= OWNER_AMOEBA && outcome < 0 && attacker_drive != 0) {
    outcome = -1;
    Lumo_Event_Monster_Update(attacker, -1, defender);
  }
  Build_End_Of_Combat_Message(title, text, star_index, flags_at_start, outcome);
  // The colony is destroyed after the message is built. Colony_Is_Empty rejects an index of -1, so
  // a battle without a colony destroys nothing.
  if (Colony_Is_Empty(colony_index)) Destroy_Colony(colony_index, 1);
  Put_Auto_Function(saved_auto);
  return static_cast<std::int16_t>(outcome);
}

// A colony with no people and no building left; an outpost has no people
// by nature and never counts as emptied.
bool Colony_Is_Empty(int c) {
  // An index out of range or an unowned colony is never empty.
  if (c < 0 || c >= MAX_COLONIES || colony[c].owner < 0) return false;
  const s_colony& col = colony[c];
  if (col.outpost != 0 || col.population != 0) return false;
  for (int n = 0; n < NUM_BUILDING_FLAGS; ++n) {
    if (col.building[n] != 0) return false;
  }
  return true;
}
