// The game arrays: allocation once at start-up, and the record initialisers.
#include "game/model/gamedata.h"

#include <cstdio>
#include <cstring>

#include "engine/init/reset.h"
#include "game/model/pending.h"

s_planet* planet;
s_player* player;
s_colony* colony;
s_nebula* nebula;
s_star* star;
s_ship* ship;
s_leader* leaders;

std::int16_t NUM_COLONIES;
std::int16_t planet_count;
std::int16_t NUM_STARS;
std::int16_t NUM_PLAYERS;
std::int16_t NUM_SHIPS;
std::uint8_t NUM_NEBULAS;
std::int16_t PLAYER_NUM;

std::uint8_t* global_screen_seg;
std::uint8_t* techname_seg;
std::uint8_t* special_names_seg;
std::uint8_t* nebula_screen_seg;
std::uint8_t* global_data_seg;
std::int32_t global_cache_size;

std::int32_t stardate;
std::int16_t max_map_scale;
std::int16_t max_zoom_count;
std::uint8_t star_bg_index;
std::int16_t MAP_MAX_X;
std::int16_t MAP_MAX_Y;
std::int16_t fleet_icon_button_count;
std::int16_t cur_map_scale;
std::int16_t cur_map_x;
std::int16_t cur_map_y;

namespace {

// Storage of the records until the engine's block allocator is in place.
alignas(16) std::uint8_t planet_store[sizeof(s_planet) * MAX_PLANETS];
alignas(16) std::uint8_t player_store[sizeof(s_player) * MAX_PLAYERS];
alignas(16) std::uint8_t colony_store[sizeof(s_colony) * MAX_COLONIES];
alignas(16) std::uint8_t nebula_store[sizeof(s_nebula) * MAX_NEBULAS];
alignas(16) std::uint8_t star_store[sizeof(s_star) * MAX_STARS];
alignas(16) std::uint8_t ship_store[sizeof(s_ship) * MAX_SHIPS];
alignas(16) std::uint8_t leader_store[59 * 67];

}  // namespace

void Allocate_Data_Space() {
  std::memset(planet_store, 0, sizeof planet_store);
  std::memset(player_store, 0, sizeof player_store);
  std::memset(colony_store, 0, sizeof colony_store);
  std::memset(nebula_store, 0, sizeof nebula_store);
  std::memset(star_store, 0, sizeof star_store);
  std::memset(ship_store, 0, sizeof ship_store);
  std::memset(leader_store, 0, sizeof leader_store);
  planet = reinterpret_cast<s_planet*>(planet_store);
  player = reinterpret_cast<s_player*>(player_store);
  colony = reinterpret_cast<s_colony*>(colony_store);
  nebula = reinterpret_cast<s_nebula*>(nebula_store);
  star = reinterpret_cast<s_star*>(star_store);
  ship = reinterpret_cast<s_ship*>(ship_store);
  leaders = reinterpret_cast<s_leader*>(leader_store);
}

void Init_Ships_Array() {
  std::memset(ship, 0, sizeof(s_ship) * MAX_SHIPS);
  for (int i = 0; i < MAX_SHIPS; ++i) {
    ship[i].status = SHIP_FREE;
    ship[i].location = -1;
    ship[i].officer = -1;
  }
  NUM_SHIPS = 0;
  Allocate_New_Ship_Slots();
}

void Init_Colonies_Array() {
  std::memset(colony, 0, sizeof(s_colony) * MAX_COLONIES);
  for (int i = 0; i < MAX_COLONIES; ++i) {
    colony[i].owner = -1;
    colony[i].planet = -1;
    colony[i].invasion_value = -1;
  }
  NUM_COLONIES = 0;
}

void Init_Colony(int colony_index, int planet_index, int owner) {
  s_colony& c = colony[colony_index];
  std::memset(&c, 0, sizeof c);
  planet[planet_index].colony = static_cast<std::int16_t>(colony_index);
  c.owner = static_cast<std::int8_t>(owner);
  c.planet = static_cast<std::int16_t>(planet_index);
  c.invasion_value = -1;
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) c.queue[i] = -1;
  c.last_completion = -1;
  c.occupation_policy = OCCUPATION_NOT_CHOSEN;
  s_star& s = star[planet[planet_index].star];
  s.explored = With_Player_Bit(s.explored, owner, true);
}

void Test_Create_Ship(int owner, int star_index) {
  if (NUM_SHIPS < 0 || NUM_SHIPS >= MAX_SHIPS) return;
  s_ship& s = ship[NUM_SHIPS];
  std::memset(&s, 0, sizeof s);
  char name[SHIP_DESIGN_NAME_LEN];
  std::snprintf(name, sizeof name, "Ship No:%d", static_cast<int>(NUM_SHIPS));
  std::memcpy(s.design.name, name, sizeof name);
  s.owner = static_cast<std::int8_t>(owner);
  s.status = SHIP_AT_STAR;
  s.location = static_cast<std::int16_t>(star_index);
  s.x = star[star_index].x;
  s.y = star[star_index].y;
  s.officer = -1;
  ++NUM_SHIPS;
}

namespace {

void Reset_Game_Data() {
  planet = nullptr;
  player = nullptr;
  colony = nullptr;
  nebula = nullptr;
  star = nullptr;
  ship = nullptr;
  leaders = nullptr;
  NUM_COLONIES = planet_count = NUM_STARS = NUM_PLAYERS = NUM_SHIPS = 0;
  NUM_NEBULAS = 0;
  PLAYER_NUM = 0;
  global_screen_seg = techname_seg = special_names_seg = nebula_screen_seg = nullptr;
  global_data_seg = nullptr;
  global_cache_size = 0;
  stardate = 0;
  max_map_scale = max_zoom_count = 0;
  star_bg_index = 0;
  MAP_MAX_X = MAP_MAX_Y = 0;
  fleet_icon_button_count = 0;
  cur_map_scale = cur_map_x = cur_map_y = 0;
}

Module_Reset_Registration reset_game_data("gamedata", Reset_Game_Data);

}  // namespace
