// The popups that ask for one value: the slider (an amount between a
// minimum and a maximum), the empire's tax rate, the star a monster is
// bribed to go to, and the occupation policy of a conquered colony.
#pragma once
#include <cstdint>

#include "game/model/initship.h"  // MONSTER_BRIBE

extern std::int16_t g_min, g_max, g_var;  // g_var -1 after a cancel
extern const char* g_msg;
extern std::int16_t g_temp_tax_rate;
extern std::int16_t field_mode;  // the bribe: 0 the offer, 1 choosing, 2 too little money
extern std::int16_t g_scanned_star, g_old_scanned_star;

// The bribe popup's modes.
constexpr int BRIBE_OFFER = 0;
constexpr int BRIBE_CHOOSING = 1;
constexpr int BRIBE_TOO_POOR = 2;
// Occupation policies the question chooses between.
constexpr std::uint8_t OCCUPATION_KEEP = 0;
constexpr std::uint8_t OCCUPATION_ASSIMILATE = 3;

// The slider's marker x for a value (at the minimum when the maximum does
// not exceed it).
int Slider_Marker_X(int left, int value, int minimum, int maximum);
// One step of the plus or minus button, kept within the limits.
int Slider_Step(int value, int step, int minimum, int maximum);
// Sets the player's tax rate and recomputes the colonies.
void Apply_Tax_Rate(int player_index, int rate);
// The bribe popup's mode after the pay button: choosing a star when the
// player can pay, else too little money.
int Bribe_Pay_Mode(int player_index);
// Whether the monster may be sent to the star: any star but the one it
// threatens.
bool Bribe_Star_Allowed(int threatened_star, int star_index);
// The policy set without a question for a government that assimilates (4
// and 5, both forms of the third government), else -1.
int Occupation_Policy_Without_Question(int owner);
