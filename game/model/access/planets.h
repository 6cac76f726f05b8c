// Named questions about planets and the colonies at a star, for the screens.
#pragma once
#include <cstdint>

// "I" .. "XX".
constexpr int NUM_ROMAN_NUMERALS = 20;
extern const char* const roman_numeral[NUM_ROMAN_NUMERALS];

constexpr int PLANET_NAME_MAX = 30;
// "<star> <numeral>" of the planet's position among its star's planets, cut
// to 30 characters; with the prime flag the first planet is named with the
// main message for the first numeral instead of "I". out holds 31 bytes.
void Do_Get_Planet_Name(int planet_index, char* out, bool prime);
// The name in temp_string (copy it before the next call).
const char* Get_Planet_Name(int planet_index);
const char* Get_Planet_Name_No_Prime(int planet_index);
std::int16_t Planet_Orbit(int planet_index);
// The planet in the star's orbit, -1 empty.
std::int16_t System_Planet_Scanned_To_Planet_Id(int star_index, int orbit);
bool Player_Has_Colony_In_System(int player_index, int star_index);
// Colonies (not outposts) at the star owned by the player; -1 counts every
// owner.
int N_Colonies_At_Star(int star_index, int player_index);
// The owner of the colony on the planet proper orbiting the special star
// (star 0), -1 none.
std::int16_t Vorun_Owner();
// Planet specials 4, 5, 6, 7 and 10.
bool Special_Is_Planet_Special(int special);
