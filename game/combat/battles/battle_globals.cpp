// The battle phase's published tables (null outside Search_For_Battles) and
// the bombing record of the tactical battle.
#include "engine/init/reset.h"
#include "game/combat/battles/battle_records.h"
#include "game/services/combat.h"

// Each of these pointers stays null outside the battle phase, so code that reads them checks for
// null first.
s_star_presence (*star_has_player)[8] = nullptr;
std::uint8_t* star_has_nonplayer = nullptr;
std::uint16_t* player_needs_to_attack = nullptr;
s_star_presence* current_star_has_player = nullptr;
std::uint8_t* current_star_has_nonplayer = nullptr;
s_target* target = nullptr;
// Set by the colony fates after a ground screen, a mind-control capture or the amoeba clip.
std::uint8_t messed_up_fleet_palette = 0;
s_bomb_results combat_bomb_result = {};
std::int16_t computer_battles_on_grid = 0;
std::int16_t tactical_replay_check = 0;
std::int32_t tactical_battles_fought = 0;
std::int32_t tactical_replay_mismatches = 0;

namespace {

// Every global of this file is listed here for Initial_Values, in the order they are declared.
const Initial_Values initial_battle_globals{
    star_has_player,         star_has_nonplayer,         player_needs_to_attack,
    current_star_has_player, current_star_has_nonplayer, target,
    messed_up_fleet_palette, combat_bomb_result,         computer_battles_on_grid,
    tactical_replay_check,   tactical_battles_fought,    tactical_replay_mismatches};

}  // namespace
