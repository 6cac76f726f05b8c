// The game arrays and counts, allocated once at start-up and never freed,
// the large working blocks of the program, and the game-wide values saved
// with every game.
#pragma once
#include <cstdint>

#include "game/model/colony.h"
#include "game/model/player.h"
#include "game/model/ship.h"
#include "game/model/star.h"

struct s_leader;

// Record arrays.
extern s_planet* planet;   // 360
extern s_player* player;   // 8
extern s_colony* colony;   // 250
extern s_nebula* nebula;   // 4
extern s_star* star;       // 72
extern s_ship* ship;       // 500
extern s_leader* leaders;  // 67

// Counts.
extern std::int16_t NUM_COLONIES;
extern std::int16_t planet_count;
extern std::int16_t NUM_STARS;
extern std::int16_t NUM_PLAYERS;
extern std::int16_t NUM_SHIPS;
extern std::uint8_t NUM_NEBULAS;
extern std::int16_t PLAYER_NUM;  // the local human player

// Working blocks.
constexpr std::int32_t GLOBAL_SCREEN_SEG_SIZE = 1790000;
constexpr std::int32_t NEBULA_SCREEN_SEG_SIZE = 256000;
constexpr std::int32_t GLOBAL_DATA_SEG_SIZE = 10240;
constexpr std::int32_t SPECIAL_NAMES_SEG_SIZE = 1000;
extern std::uint8_t* global_screen_seg;
extern std::uint8_t* techname_seg;
extern std::uint8_t* special_names_seg;
extern std::uint8_t* nebula_screen_seg;  // null when memory was short
extern std::uint8_t* global_data_seg;
extern std::uint8_t* global_cache_seg;
extern std::int32_t global_cache_size;

// Game-wide values saved with the game.
constexpr std::int32_t FIRST_STARDATE = 35000;
// The last date a game may hold: a million turns, beyond any game played
// and far from the end of the 32 bits the rules count dates and turns in.
constexpr std::int32_t LAST_STARDATE = FIRST_STARDATE + 1000000;
extern std::int32_t stardate;  // FIRST_STARDATE when a game starts
extern std::int16_t max_map_scale;
extern std::int16_t max_zoom_count;
extern std::uint8_t star_bg_index;
extern std::int16_t MAP_MAX_X;
extern std::int16_t MAP_MAX_Y;
extern std::int16_t fleet_icon_button_count;
extern std::int16_t cur_map_scale;
extern std::int16_t cur_map_x;
extern std::int16_t cur_map_y;

// Allocates the arrays and blocks above (and the archive cache).
void Allocate_Data_Space();
// Every ship slot free (status 5, location -1, officer -1), NUM_SHIPS 0, then
// each player's ship slots are reserved.
void Init_Ships_Array();
// Every colony slot free (owner -1, planet -1, field 4 -1), NUM_COLONIES 0.
void Init_Colonies_Array();
// A new colony record on the planet for the owner; the caller counts the slot.
void Init_Colony(int colony_index, int planet_index, int owner);
// Development aid: a test warship at the star in slot NUM_SHIPS.
void Test_Create_Ship(int owner, int star_index);
