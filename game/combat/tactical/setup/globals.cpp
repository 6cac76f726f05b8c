// The tactical battle's records and globals, with their load-time values.
#include "engine/init/reset.h"
#include "game/combat/tactical/records.h"

s_combat_ship combat_data[MAX_COMBAT_SLOTS] = {};
s_missile missile[MAX_MISSILES] = {};
std::int16_t combat_grid[COMBAT_GRID_WIDTH][COMBAT_GRID_HEIGHT] = {};
std::int16_t ship_turn_order[MAX_COMBAT_SLOTS] = {};
std::int16_t auto_combat_flag[2] = {};
std::int16_t cur_ship = 0;
std::int16_t cur_ptr = -1;
std::int16_t auto_combat = 0;
std::int16_t start_of_turn = 0;
std::int16_t side_end_of_turn[15] = {};
std::uint8_t player_mode[15] = {};
std::int16_t fleet_target = -1;
std::int16_t combat_init = 0;
std::int16_t net_flag = 0;
// Nonzero makes Calc_Combat_Shield_Max give 0 to every combatant without working nebula shields.
std::int16_t in_nebula_flag = 0;
std::uint8_t real_attack_flag = 0;
std::int16_t bio_weapon_flag = 0;
std::int16_t ai_retreat_flag = 0;
std::int16_t super_fast_flag = 0;
std::int16_t apply_damage_to_planet = 1;
std::int16_t order_info_flag = 1;
std::int16_t skan_flag = 0;
std::int16_t board_flag = 0;
std::int16_t missile_warning = 0;
std::int16_t last_ship_status = -2;
std::int16_t msl_impact_warning_flag = 0;
std::int16_t saved_msl_warning = 0;
std::int16_t speedx2_flag = 0;
// Percent applied by owner row to special-device damage as damage * bonus / 100; 100 leaves damage
// as rolled, while 150 would turn 10 into 15.
std::int16_t ordnance_bonus[15] = {100, 100, 100, 100, 100, 100, 100, 100,
                                   100, 100, 100, 100, 100, 100, 100};
std::int16_t fighter_beam_type[15] = {};
std::int16_t fighter_bomb_type[15] = {};
std::int16_t tactical_net_choice = 0;
s_tactical_action new_message = {};

namespace {

// Built during static initialization, after every variable above already holds its constant value,
// so both objects see the load-time values written here; this one groups the combatant records and
// the turn state.
const Initial_Values initial_tactical_records{
    combat_data, missile,     combat_grid,   ship_turn_order,  auto_combat_flag, cur_ship,
    cur_ptr,     auto_combat, start_of_turn, side_end_of_turn, player_mode};
// The second group holds the battle's flags and its per-owner tables.
const Initial_Values initial_tactical_globals{
    fleet_target,      combat_init,       net_flag,
    in_nebula_flag,    real_attack_flag,  bio_weapon_flag,
    ai_retreat_flag,   super_fast_flag,   apply_damage_to_planet,
    order_info_flag,   skan_flag,         board_flag,
    missile_warning,   last_ship_status,  msl_impact_warning_flag,
    saved_msl_warning, speedx2_flag,      ordnance_bonus,
    fighter_beam_type, fighter_bomb_type, tactical_net_choice,
    new_message};

}  // namespace
