// The race pick screen: a custom race built from graded traits, a
// government and special abilities for 10 picks, then named and given a
// banner; the accepted race is kept in "lastrace.rac".
#pragma once
#include <cstdint>

struct s_player;

constexpr int NUM_OPTION_STRINGS = 64;
// The option texts of the language: 4t trait t's heading and 4t + 1..3 its
// levels, 36 the government heading and 37..40 the governments, 41 the
// specials heading and 42..63 the specials.
extern const char* opt_string[NUM_OPTION_STRINGS];
void Reload_Option_Strings();

// Where an option line stands.
constexpr int PICK_COLUMN_X[3] = {80, 254, 442};
constexpr int PICK_LAST_COLUMN_END = 643;
constexpr int PICK_ROW_Y[5] = {72, 147, 222, 297, 372};
int Pick_Level_X(int trait);
int Pick_Level_Y(int trait, int level);
constexpr int PICK_GOVERNMENT_X = 254, PICK_GOVERNMENT_Y = 372;
constexpr int PICK_SPECIAL_X = 442, PICK_SPECIAL_Y = 72, PICK_SPECIAL_STEP = 16;
constexpr int PICK_ACCEPT_X = 506, PICK_ACCEPT_Y = 448;
constexpr int PICK_CLEAR_X = 76, PICK_CLEAR_Y = 448;

// 1 accepted (the record then holds the value-form block, the race name,
// the emperor's name and banner, and the file is written), 0 cancelled.
int Racial_Option_Screen(s_player* record);
void Draw_Racial_Option_Screen();
