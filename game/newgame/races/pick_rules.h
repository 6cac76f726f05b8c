// What a click does on the race pick screen and on the evolutionary mutation
// screen, and which options those screens offer. Both work on the selection
// state of race_picks.h; the screens draw and ask for the input, these rules
// decide. A rule that refuses answers the number of the warning text to show
// (Pel_Get_Text_Message), 0 when there is none.
#pragma once
#include <cstdint>

#include "game/model/string_ids.h"

constexpr int PICK_WARNING_NO_FOOD = PT_NO_FOOD_TRAIT;
constexpr int PICK_WARNING_NEGATIVE_LIMIT = PT_TOO_MANY_NEGATIVE;
constexpr int PICK_WARNING_OVERSPENT = PT_TOO_MANY_PICKS;

// The levels and government as they stood after the last input.
extern std::int16_t pick_snapshot[10];

// Takes the snapshot.
void Race_Option_Snapshot();

// Pick screen input. Each takes the input, then (as after every input) a new
// snapshot and the pick count.
int Race_Option_Click_Level(int trait, int level);  // level 1..3
int Race_Option_Click_Government(int government);
int Race_Option_Click_Special(int special);
// Clear: every trait to level 0, government 1, every special off.
void Race_Option_Clear();
// 0 when the race may be accepted, else the warning.
int Race_Option_Accept();

// The score figure shown beside the picks: 10 x picks + 100, 0 when negative.
int Race_Option_Score_Figure();

// Shown unavailable on the pick screen (has_field: the option has a field).
bool Race_Option_Level_Unavailable(int trait, int level, bool has_field = true);
bool Race_Option_Government_Unavailable(int government, bool has_field = true);
bool Race_Option_Special_Unavailable(int special, bool has_field = true);

// The evolutionary mutation screen: the state comes from a value-form block,
// the entry levels and specials are kept, and the budget is the picks at
// entry (with the 4 extra picks) for the whole screen.
struct s_mutation_entry {
  std::int16_t levels[9];  // graded levels at entry
  std::int8_t block[31];   // the block at entry (value form)
  std::int16_t budget;     // picks at entry, extra picks included
};
extern s_mutation_entry mutation_entry;

// State from the block, entry levels, pick count + 4, the budget and a snapshot.
void Mutation_Begin(const std::int8_t* block);
// Whether the screen gives the option a field (governments and specials 4..7
// never have one).
bool Mutation_Level_Has_Field(int trait, int level);
bool Mutation_Special_Has_Field(int special);
// Mutation input; the pick count is followed by the 4 extra picks.
int Mutation_Click_Level(int trait, int level);
int Mutation_Click_Special(int special);
// 0 when the choice may be taken, else the warning.
int Mutation_Accept();
// The state into the block (bytes 1..30, value form; byte 0 kept).
void Mutation_End(std::int8_t* block);
