// Supply (fuel) range, drive speeds, and the end-of-turn supply check. A
// star is in a player's range of R parsecs when the player has a colony
// there, or a colony within R parsecs on a path no black hole blocks, or the
// same through an explored wormhole, or any of that for an ally.
#pragma once
#include <cstdint>

struct s_player;

// The ship's range in parsecs: 255 for non-player owners; the owner's fuel
// range, half as much again with special 11 (extended fuel tanks).
std::int16_t Ship_Range(int ship_index);
bool Star_In_Range_Of_Player(int star_index, int player_index, int range);
// Tests a to c for one player (own colony, colony in reach, wormhole).
bool Star_In_Range_Of_Player_Aux2(int star_index, int player_index, int range);
// Test b: a colony of the player within reach.
bool Star_In_Range_Of_Player_Aux1(int star_index, int player_index, int range);
bool Star_In_Normal_Range_Of_Player(int star_index, int player_index);
// Fuel range x 3 / 2.
bool Star_In_Extended_Range_Of_Player(int star_index, int player_index);

// The range of the best fuel cell the player knows, 0 with none.
void Update_Player_Ship_Range(s_player* empire);
// Every player's fuel range, best drive and FTL speed.
void Update_All_Ship_Ranges();
// The player's best drive and its FTL speed (player bytes 1439, 1440).
void Set_Player_Best_Drive(int player_index);
// 1 for non-player owners; else the best drive's FTL speed, + 2 with the
// faster-drives trait.
std::int16_t Calc_Player_FTL_Speed(int player_index);
std::int16_t Get_FTL_Speed(int player_index, int drive);

// Per star, in the player's normal and extended supply range.
void Compute_Stars_In_Range_Of_Player(int player_index, std::uint8_t* in_normal,
                                      std::uint8_t* in_extended);
// Ships of the player at rest outside its supply range must retreat.
void Player_Lose_Out_Of_Range_Ships(int player_index);
// The end-of-turn supply check of every player, each followed by the
// retreat of the ships it flagged.
void Lose_Out_Of_Range_Ships();
