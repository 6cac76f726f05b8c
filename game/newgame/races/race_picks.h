// The race specials block and the pick arithmetic. Every empire carries a
// 31-byte block: byte 0 the government (2 x choice, +1 once evolved), bytes
// 1..9 the graded traits, bytes 10..30 the on/off special abilities. Stock
// race data and the selection screens hold the graded traits as levels 0..3
// (level form); an empire in play and "lastrace.rac" hold their effect values
// (value form, `special_bonus`).
#pragma once
#include <cstdint>

#include "game/model/newgame/archives.h"
#include "game/model/player.h"
#include "game/model/research/application_ids.h"
#include "game/services/newgame.h"

struct s_player;

constexpr int CUSTOM_RACE_SLOT = NUM_STOCK_RACES;  // race_specials[13]: the last custom race
constexpr int NUM_GRADED_TRAITS = 9;
// The government's place among the race screen's picks, after the traits.
constexpr int GOVERNMENT_PICK_SLOT = NUM_GRADED_TRAITS;
constexpr int NUM_GOVERNMENTS = 4;
constexpr int NUM_SPECIAL_ABILITIES = 22;
constexpr int NUM_ABILITY_COSTS = 53;
constexpr int PICKS_BUDGET = 10;
constexpr int NEGATIVE_PICKS_LIMIT = -10;  // the drawbacks may give back at most 10 picks
constexpr int EVOLUTION_EXTRA_PICKS = 4;

// Bytes of the block.
constexpr int RS_GOVERNMENT = 0;
constexpr int RS_FIRST_GRADED = 1;  // graded trait t is byte 1 + t
constexpr int RS_FOOD = 2;          // graded trait 1
constexpr int RS_LOW_GRAVITY = 10;
constexpr int RS_HEAVY_GRAVITY = 11;
constexpr int RS_HOME_CLIMATE = 12;  // home planet of climate 5 instead of 8
constexpr int RS_LARGE_HOME = 14;
constexpr int RS_HOME_MINERALS = 15;  // +1 rich, -1 poor
constexpr int RS_ARTIFACTS_HOME = 16;
constexpr int RS_NO_FOOD = 18;

// Special abilities with fixed rules.
constexpr int SPECIAL_RICH_HOME = 5;
constexpr int SPECIAL_POOR_HOME = 6;
constexpr int SPECIAL_NO_FOOD = 9;  // clears graded trait 1 (food)
constexpr int TRAIT_FOOD = 1;

// Indexes into ability_costs.
constexpr int Graded_Cost_Index(int trait, int level) {
  return 3 * trait + level - 1;
}
constexpr int GOVERNMENT_COST_INDEX = 27;
constexpr int SPECIAL_COST_INDEX = 31;

// The stock race blocks 0..12 (level form) and, while a last custom race
// exists, the custom race (13); each null until the race screens load them.
extern std::int8_t* race_specials[NUM_STOCK_RACES + 1];

// The cost table ("racestuf.lbx" entry 6): 3t + l - 1 graded trait t at level
// l, 27 + g government g, 31 + s special s.
extern std::int8_t ability_costs[NUM_ABILITY_COSTS];

// Selection state of the pick and mutation screens.
extern std::int16_t button_variable[10];  // [0..8] trait levels 0..3, [9] government 0..3
extern std::int16_t option_toggle[NUM_SPECIAL_ABILITIES];  // 0 off, 1 on
extern std::int16_t picks;                                 // picks left
extern std::int16_t negative_picks;  // sum of the negative costs chosen (0 or less)
extern char cur_race_name[15];

// Reads the cost table from "racestuf.lbx" entry 6.
void Load_Ability_Costs();

// The other special of a pair that excludes each other (0/1, 5/6, 8/9,
// 10/11, 12/13), -1 none.
int Special_Partner(int special);
// The block byte that holds special s (byte 15 holds specials 5 and 6).
int Special_Byte(int special);
// Whether the block has special s.
bool Block_Has_Special(const std::int8_t* block, int special);

// Graded level whose effect value is value, 0 when none is.
int Graded_Level_From_Value(int byte, int value);
int Graded_Value_From_Level(int byte, int level);

// Conversions between a block and the selection state.
void Convert_Player_To_Flags(const s_player* empire);       // active block, level form
void Convert_Flags_To_Player(s_player* empire);             // into the active block, value form
void Convert_Player_To_Flags_EM(const std::int8_t* block);  // value form
void Convert_Flags_To_Player_EM(std::int8_t* block);        // value form; byte 0 kept
void Convert_Custom_Race_Flags(std::int8_t* block);         // value form to level form

// picks and negative_picks from the selection state.
void Calculate_Picks();
// The same arithmetic on any state; negative (optional) receives the sum of
// the negative terms.
int Picks_Left(const std::int16_t* levels_and_government, const std::int16_t* toggles,
               int* negative);
// The change in spent picks a click on special s would make now.
int Real_Ability_Cost(int special);
