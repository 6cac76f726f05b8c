// A whole tactical battle: the sides loaded and deployed, the combat turns
// until one side is gone or the defenders hold, and the write-back.
#include <algorithm>
#include <cstring>

#include "game/combat/owners.h"
#include "game/combat/tactical/ai/ai.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/map/nebula.h"
#include "game/model/player.h"
#include "game/model/queries/star_queries.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/ships/special_ids.h"
#include "game/model/star.h"
#include "game/services/diplomacy.h"
#include "game/services/multiplayer.h"

namespace {

// Network play is chosen for game types above this value, and only when both sides are human
// owners.
constexpr int kSingleMachineGames = 1;  // game types 0 and 1 play on one machine

// Checks the index range before reading ship[], so callers may pass any int16 from a fleet list,
// negatives included; free entries count as not in use.
bool Ship_In_Use(int s) {
  return s >= 0 && s < MAX_SHIPS && ship[s].status != SHIP_FREE;
}

// Larger hulls first; equal hulls keep their order.
void Sort_By_Size(std::int16_t* ships, int n) {
  // A ship not in use sorts as hull -1, below every real hull, so it drifts to the end. Example:
  // hulls 2, free, 5 become 5, 2, free.
  std::stable_sort(ships, ships + n, [](std::int16_t a, std::int16_t b) {
    const int ha = Ship_In_Use(a) ? ship[a].design.hull : -1;
    const int hb = Ship_In_Use(b) ? ship[b].design.hull : -1;
    return ha > hb;
  });
}

// Sorts the caller's array in place, then loads up to MAX_SIDE_WARSHIPS warships, largest first.
// Free entries and non-warships are skipped and do not count toward the cap. Loading stops early
// when Next_Combat_Slot has no slot left.
void Load_Warships(std::int16_t* ships, int n, bool attacking) {
  if (ships == nullptr || n <= 0) return;
  Sort_By_Size(ships, n);
  int loaded = 0;
  for (int i = 0; i < n && loaded < MAX_SIDE_WARSHIPS; ++i) {
    const int s = ships[i];
    if (!Ship_In_Use(s) || ship[s].design.ship_type != SHIP_TYPE_WARSHIP) continue;
    const int slot = Next_Combat_Slot();
    if (slot < 0) break;
    Load_Combat_Ship(s, slot);
    ++loaded;
    // One loaded attacking warship without deep cloak marks a real attack. An attacking fleet made
    // entirely of deep-cloaked ships leaves real_attack_flag at 0.
    if (attacking && !Special_Bit(ship[s].design.specials, SHIP_SPECIAL_DEEP_CLOAK))
      real_attack_flag = 1;
  }
}

// Fills in speed and the attack and defense values for every counted slot before the first turn,
// gone ones included. The planet slot is skipped when the battle has no colony.
void Refresh_Values() {
  for (int s = 0; s < combat_total_ship_count; ++s) {
    if (s == PLANET_SLOT && cmbt_colony_id < 0) continue;
    combat_data[s].current_speed = Calc_Current_Speed(s);
    combat_data[s].attack_value = Offensive_Combat_Bonus(s);
    combat_data[s].beam_defense = Defensive_Combat_Bonus(s, 0);
    combat_data[s].missile_defense = Defensive_Combat_Bonus(s, 1);
  }
}

// The records are zeroed first; then the fields whose empty value is not zero get their sentinels.
void Reset_Battle_Records() {
  std::memset(combat_data, 0, sizeof combat_data);
  std::memset(missile, 0, sizeof missile);
  for (s_combat_ship& c : combat_data) {
    c.game_ship = -1;
    c.officer = -1;
    c.status = COMBATANT_GONE;
  }
  // The count starts at 1, so one slot is already counted before any warship is loaded.
  combat_total_ship_count = 1;
  combat_turn = 0;
  real_attack_flag = 0;
  bio_weapon_flag = 0;
  super_fast_flag = 0;
  auto_combat_flag[0] = auto_combat_flag[1] = 0;
  skan_flag = board_flag = 0;
  order_info_flag = 1;
  cur_ship = 0;
  // No turn-order position is current, so the first Next_Ship search starts at position 0.
  cur_ptr = -1;
  cur_combat_x = cur_combat_y = 0;
  missile_warning = 0;
  last_ship_status = -2;
  Forget_Combat_Planet_Picture();
  std::fill(std::begin(ordnance_bonus), std::end(ordnance_bonus), std::int16_t{100});
  // Every side starts holding; its mode is weighed again at each phase.
  std::fill(std::begin(player_mode), std::end(player_mode), MODE_HOLD);
  // Every entry is a skip and the first is the end marker, so the turn list starts with length 0.
  for (std::int16_t& e : ship_turn_order) e = TURN_ORDER_SKIP;
  ship_turn_order[0] = TURN_ORDER_END;
}

}  // namespace

// The battle's options are copied out of settings here. The impact warning is also kept in
// saved_msl_warning, and Tactical_Combat writes that saved copy back at the end.
void Prepare_Tactical_Battle(int attacker, int defender, int colony_index) {
  Reset_Battle_Records();
  combat_attacker_player = static_cast<std::int16_t>(attacker);
  combat_defender_player = static_cast<std::int16_t>(defender);
  cmbt_colony_id = static_cast<std::int16_t>(colony_index);
  combat_init = settings.option_toggle_13 != 0 ? 1 : 0;
  speedx2_flag = settings.combat_options[COMBAT_OPTION_DOUBLE_SPEED];
  msl_impact_warning_flag = settings.combat_options[COMBAT_OPTION_IMPACT_WARNING];
  saved_msl_warning = msl_impact_warning_flag;
  // The screen's own options, as the player left them in the last battle.
  draw_legal_boxes_flag = settings.combat_options[COMBAT_OPTION_LEGAL_BOXES] != 0 ? 1 : 0;
  shields_flag = settings.combat_options[COMBAT_OPTION_SHIELD_ARCS] != 0 ? 1 : 0;
  grid_flag = settings.combat_options[COMBAT_OPTION_GRID] != 0 ? 1 : 0;
  tactical_log_impact_warning = static_cast<std::uint8_t>(msl_impact_warning_flag);
}

// Returns 1 when the defenders have nothing to fight with and no battle is fought, and -1 when the
// Artemis net destroys every attacker. Otherwise it returns Check_For_Winner's result, with
// NOBODY_LEFT returned as 0. Both fleet arrays are sorted in place by Load_Warships.
std::int16_t Tactical_Combat(std::int16_t* attackers, int n_attackers, std::int16_t* defenders,
                             int n_defenders, int star_index, int colony_index, int ai_retreat) {
  // A star index of NUM_STARS, one past the last star, marks the home battle. That battle is
  // fought against OWNER_ZIRODOZ and has no colony.
  const bool at_home = star_index == NUM_STARS;
  // The log holds this battle's commands alone.
  Clear_Tactical_Log();
  if (at_home) Play_Dimensional_Portal_Flic();
  // The planet-damage setting is forced to 1 for the battle and restored from this copy at the
  // end.
  const std::int16_t saved_apply = apply_damage_to_planet;
  // The first listed attacker gives the attacking owner. An empty list or a free first ship gives
  // owner 0.
  const int attacker = n_attackers > 0 && Ship_In_Use(attackers[0]) ? ship[attackers[0]].owner : 0;
  int defender = 0;
  int population_before = 0;
  // The defender is chosen in this order: the home owner; then the owner of an owned colony, whose
  // population is kept for the kill count; then the first defending ship's owner; otherwise 0.
  if (at_home) {
    defender = OWNER_ZIRODOZ;
  } else if (colony_index >= 0 && colony_index < MAX_COLONIES && colony[colony_index].owner >= 0) {
    defender = colony[colony_index].owner;
    population_before = colony[colony_index].population;
  } else if (n_defenders > 0 && Ship_In_Use(defenders[0])) {
    defender = ship[defenders[0]].owner;
  }
  Prepare_Tactical_Battle(attacker, defender, at_home ? -1 : colony_index);
  // Fought on two machines, the battle's options are the same on both.
  Exchange_Battle_Options();
  tactical_log_initiative = static_cast<std::uint8_t>(combat_init);
  tactical_log_double_speed = static_cast<std::uint8_t>(speedx2_flag);
  ai_retreat_flag = static_cast<std::int16_t>(ai_retreat);
  apply_damage_to_planet = 1;
  in_nebula_flag = !at_home && star_index >= 0 && star_index < NUM_STARS &&
                           Point_Is_In_Some_Nebula(star[star_index].x, star[star_index].y)
                       ? 1
                       : 0;
  // Attackers are loaded before the Artemis net check, so the net strikes ships that are already
  // in combat slots.
  Load_Warships(attackers, n_attackers, true);
  std::int16_t result = 0;
  bool battle = true;
  bool shown = false;
  // The defender < MAX_PLAYERS test keeps the player[] lookup in range for monster owners.
  if (defender < MAX_PLAYERS && !at_home && star_index >= 0 && star_index < NUM_STARS &&
      Player_Has_Artemis_Net(&player[defender], &star[star_index])) {
    const bool destroyed_all = Apply_Combat_Artemis_Net(0) == 1;
    Show_Artemis_Net_Strike(destroyed_all);
    if (destroyed_all) {
      battle = false;
      result = -1;
    }
  }
  bool defending_warship = false;
  for (int i = 0; i < n_defenders && defenders != nullptr; ++i) {
    if (Ship_In_Use(defenders[i]) && ship[defenders[i]].design.ship_type == SHIP_TYPE_WARSHIP)
      defending_warship = true;
  }
  // With no defending warship and an undefended colony, the attacker wins outright. Because battle
  // is false, no population is counted and no replay log is used up.
  if (battle && !defending_warship && !at_home && !Colony_Has_Defenses(colony_index)) {
    battle = false;
    result = 1;
  }
  if (battle) {
    net_flag =
        (game_type > kSingleMachineGames && Is_Human_Owner(attacker) && Is_Human_Owner(defender))
            ? 1
            : 0;
    // Point-defense and bomb weapon types are stored only for owners from 0 to OWNER_ZIRODOZ, the
    // range these arrays are indexed by.
    for (int side : {attacker, defender}) {
      if (side >= 0 && side <= OWNER_ZIRODOZ) {
        fighter_beam_type[side] = static_cast<std::int16_t>(Best_Point_Defense_Weapon(side));
        fighter_bomb_type[side] = static_cast<std::int16_t>(Best_Bomb_Weapon(side));
      }
    }
    if (at_home) {
      Load_Zirodoz_Defense_Fleet();
      Load_Zirodoz_Planet();
    } else {
      Load_Warships(defenders, n_defenders, false);
      Load_Colony_Defense(colony_index);
    }
    // Ordnance values and special devices are set up before Deploy_Ships places everyone. The loop
    // covers the planet slot too.
    Set_Combat_Ordnance_Values();
    for (int s = 0; s < combat_total_ship_count; ++s) Init_Special_Devices(s);
    Deploy_Ships();
    auto_combat_flag[0] = auto_combat_flag[1] = 0;
    skan_flag = 0;
    // Shown or not, the battle is the same: the screen only draws and reads
    // the local human's commands.
    shown = Open_Combat_Screen();
    // The winner is checked once before the loop, so a side left empty after deployment fights no
    // turn.
    result = Check_For_Winner();
    // At home the defender moves first; elsewhere the attacker does.
    const int first = at_home ? defender : attacker;
    const int second = at_home ? attacker : defender;
    Refresh_Values();
    while (result == 0) {
      Refill_Missiles_For_Round();
      fleet_target = -1;
      // Initiative mode runs two phases in which both sides act together. The first value passed
      // to Do_Combat_Turn is not used to filter combatants in this mode. Web burn follows the
      // first phase and black hole growth the second, for both sides.
      if (combat_init != 0) {
        Do_Combat_Turn(0, 0);
        Draw_Super_Fast_Screen();
        Plasma_Web_Damage(first);
        Plasma_Web_Damage(second);
        fleet_target = -1;
        Do_Combat_Turn(0, 1);
        Draw_Super_Fast_Screen();
        // A black hole closes in initiative mode too.
        Increment_Bhg(first);
        Increment_Bhg(second);
        result = Check_For_Winner();
      } else {
        // Without initiative there are four phases: each side's main phase, then each side's
        // second phase, where Do_Combat_Turn keeps only ships with the second-phase special. Each
        // phase after the first is skipped once a winner exists. After a side's main phase, web
        // burn is applied with the other side's index.
        Do_Combat_Turn(first, 0);
        Draw_Super_Fast_Screen();
        Plasma_Web_Damage(second);
        if (Check_For_Winner() == 0) {
          fleet_target = -1;
          Do_Combat_Turn(second, 0);
          Draw_Super_Fast_Screen();
          Plasma_Web_Damage(first);
        }
        if (Check_For_Winner() == 0) {
          fleet_target = -1;
          Do_Combat_Turn(first, 1);
          Draw_Super_Fast_Screen();
          Increment_Bhg(first);
        }
        if (Check_For_Winner() == 0) {
          fleet_target = -1;
          Do_Combat_Turn(second, 1);
          Draw_Super_Fast_Screen();
          Increment_Bhg(second);
        }
        result = Check_For_Winner();
      }
      // The turn's result stands as the phases left it: a battle that
      // reaches its turn limit here opens one more turn, whose phases end
      // before anyone acts, with its burning webs and upkeep.
      ++combat_turn;
      End_Of_Turn_Bookeeping();
    }
  }
  if (shown) Close_Combat_Screen();
  // A colony still owned loses the drop in population, never less than 0. A colony with no owner
  // left counts its whole earlier population. Example: 8 before and 5 after gives 3; an unowned
  // colony that held 8 gives 8.
  int population_killed = 0;
  if (battle && colony_index >= 0 && colony_index < MAX_COLONIES) {
    population_killed = colony[colony_index].owner >= 0
                            ? std::max(0, population_before - colony[colony_index].population)
                            : population_before;
  }
  End_Of_Combat(star_index, population_killed, result);
  if (shown) Show_Tactical_Battle_Report(star_index, result);
  // A moving monster defender that loses to a player, or is wiped out along with it, raises the
  // monster event. The block at 325 does the same for a monster attacker.
  if (result == 1 || result == NOBODY_LEFT) {
    if (attacker < MAX_PLAYERS && defender >= OWNER_FIRST_MONSTER && n_defenders > 0 &&
        Ship_In_Use(defenders[0]) && ship[defenders[0]].design.drive > 0) {
      Lumo_Event_Monster_Update(defender, -1, attacker);
    }
  }
  if (result == -1 || result == NOBODY_LEFT) {
    if (defender < MAX_PLAYERS && attacker >= OWNER_FIRST_MONSTER && n_attackers > 0 &&
        Ship_In_Use(attackers[0]) && ship[attackers[0]].design.drive > 0) {
      Lumo_Event_Monster_Update(attacker, -1, defender);
    }
  }
  apply_damage_to_planet = saved_apply;
  // The screen options go back into settings from their battle flags, which commands may have
  // changed. The impact warning instead comes from the copy taken at the start.
  settings.combat_options[COMBAT_OPTION_DOUBLE_SPEED] = static_cast<std::uint8_t>(speedx2_flag);
  settings.combat_options[COMBAT_OPTION_IMPACT_WARNING] =
      static_cast<std::uint8_t>(saved_msl_warning);
  settings.combat_options[COMBAT_OPTION_LEGAL_BOXES] =
      static_cast<std::uint8_t>(draw_legal_boxes_flag);
  settings.combat_options[COMBAT_OPTION_SHIELD_ARCS] = static_cast<std::uint8_t>(shields_flag);
  settings.combat_options[COMBAT_OPTION_GRID] = static_cast<std::uint8_t>(grid_flag);
  // NOBODY_LEFT becomes 0 only after the monster checks above have used it.
  if (result == NOBODY_LEFT) result = 0;
  tactical_last_digest = Tactical_Battle_Digest();
  // A log read for this battle is used up.
  if (tactical_log_replay != 0 && battle) {
    tactical_log_replay = 0;
    tactical_script.clear();
    tactical_script_next = 0;
  }
  return result;
}
