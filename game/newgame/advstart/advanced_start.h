// The advanced start: extra starting colonies chosen by every empire in
// passes, one planet a pass each, by a worth that prefers good planets close
// to the empire's stars; then the colonies of the empires behind the best
// placed one are improved until their average worth comes near the best.
#pragma once
#include <cstdint>

constexpr int ADV_CIV_NEAR_PARSECS = 9;
constexpr int ADV_CIV_FAR = 9999;
constexpr std::int32_t ADV_CIV_TAKEN_WORTH = -32766;
constexpr int ADV_CIV_SPECIAL_DRAWS = 100;
constexpr int ADV_CIV_TWIDDLES = 6;
constexpr int ADV_CIV_TARGET_PERCENT = 90;
constexpr int ADV_CIV_SAME_SYSTEM_PERCENT = 67;

// Extra colonies each empire takes.
int Adv_Civ_Colonies_Per_Player();

// The working data, reserved by Advanced_Civilization_Colonies for its run
// (null outside it): parsecs between stars (-1 beyond NUM_STARS), the empire
// taking each planet and owning each star (-1 none).
extern std::int32_t (*parsec)[72];
extern std::int8_t* planet_selected_flag;
extern std::int8_t* star_colony_owner;
// Reserves and clears the working data (every empire's home star its own),
// and releases it.
void Reserve_Adv_Civ_Data();
void Release_Adv_Civ_Data();
void Build_Parsec_Star_Distances();
// Every empire's stars within 9 parsecs of its own, its candidate planets
// and their worth, best first.
void Build_Adv_Civ_Star_List();

// The worth of a planet to an empire for the advanced start (-1 for no
// planet); same_system and proximity_share (optional) receive the parts.
std::int32_t Get_Adv_Civ_Planet_Worthiness(int player_index, int planet_index,
                                           std::int16_t* same_system = nullptr,
                                           std::int16_t* proximity_share = nullptr);
// The star is marked as the empire's in this advanced start (its home star,
// or a star where it already took a planet); false outside the run.
bool Player_Has_Colony_At_Star(int player_index, int star_index);
// Percent of worth added for the empire's stars 1..5 parsecs from the
// planet's star.
int Proximity_Bonus(int player_index, int planet_index);
// Raises one of size, climate and mineral class by weight; false when every
// weight is 0 (nothing changed).
bool Twiddle_Planet(int planet_index, std::uint8_t* weights);
