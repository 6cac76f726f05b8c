// Technology questions, race names and banner colours for the screens.
#pragma once
#include <cstdint>

// The main-palette colour of each banner colour 0..7.
extern const std::uint8_t main_palette_player_colors[8];

// The player knows the application (status 3).
bool Player_Has_Tech(int application, int player_index);
// The first weapon row 0..39 with the application, 0 none.
std::int16_t Weapons_Index_From_Tech_App(int application);

// Room for any race name, its terminator included.
constexpr int RACE_NAME_TEXT_SIZE = 32;
// An empire's race name for 0..7; the attackers' name for 8; the name-table
// entry owner + 5 for the monsters 9..14; "" for any other owner. out holds
// RACE_NAME_TEXT_SIZE bytes.
void Race_Name(int owner, char* out);
// The same in temp_string.
const char* Race_Name_String(int owner);
// The empire's race name for 0..7, entry owner + 5 of the name table for
// non-empire owners, "" outside the table.
const char* Player_Name(int owner);

// Banner colours (0 where there is no empire owner).
std::uint8_t Colony_Player_Color(int colony_index);
std::uint8_t Colony_Player_Palette_Color(int colony_index);
// The displayed owner of the planet's star.
std::uint8_t Planet_Player_Color(int planet_index);
// The owner of the planet's colony.
std::uint8_t Planet_Player_Palette_Color(int planet_index);
std::uint8_t Star_Player_Color(int star_index);
std::uint8_t Ship_Player_Palette_Color(int ship_index);

// The race animation archives are read where they are (the working or the
// data directory): these give the name to open, kept in dest_file_name.
extern char dest_file_name[16];
const char* Cache_Player_Scientist_Anim();
const char* Cache_Other_Scientist_Anim(int player_index);
const char* Cache_Player_Spy_Anim();
const char* Cache_Player_Trooper_Anim();
