// The game arrays: allocation once at start-up, and the record initialisers.
#include "game/model/gamedata.h"

#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/cache/cache.h"
#include "engine/dos/dos.h"
#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/model/leader.h"
#include "game/model/ships/slots.h"
#include "game/model/techinit.h"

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

std::uint8_t* global_cache_seg;

namespace {

template <typename T>
T* Cleared(std::uint8_t* block, std::size_t bytes) {
  // Zeroes the block and returns it typed as an array of T; each call here passes the same byte
  // product it allocated, so the whole array is cleared.
  std::memset(block, 0, bytes);
  return reinterpret_cast<T*>(block);
}

}  // namespace

void Allocate_Data_Space() {
  // These first blocks come from Allocate_Space, while the data, nebula, star, ship and leader
  // blocks further down come from Allocate_Dos_Space.
  global_screen_seg = Allocate_Space(GLOBAL_SCREEN_SEG_SIZE);
  techname_seg = Allocate_Space(TECHNAME_SEG_SIZE);
  special_names_seg = Allocate_Space(SPECIAL_NAMES_SEG_SIZE);
  planet = Cleared<s_planet>(Allocate_Space(sizeof(s_planet) * MAX_PLANETS),
                             sizeof(s_planet) * MAX_PLANETS);
  player = Cleared<s_player>(Allocate_Space(sizeof(s_player) * MAX_PLAYERS),
                             sizeof(s_player) * MAX_PLAYERS);
  colony = Cleared<s_colony>(Allocate_Space(sizeof(s_colony) * MAX_COLONIES),
                             sizeof(s_colony) * MAX_COLONIES);
  // Stays null unless the free-memory branch below finds room for it.
  nebula_screen_seg = nullptr;
  // Under Windows_Check the cache gets a fixed size; otherwise it is sized from Linear_Free,
  // treated as thousands of bytes, as the multiplication by 1000 shows.
  if (Windows_Check() != 0) {
    global_cache_size = 1525000;
  } else {
    const std::int64_t free_bytes = std::int64_t{Linear_Free()} * 1000;
    // With room, the nebula block is taken and the cache gets the rest less 266000 bytes:
    // Linear_Free 2000 gives 2000000 free and a cache of 1734000. Otherwise there is no nebula
    // block and 50 thousand bytes are held back: Linear_Free 1500 gives a cache of 1450000.
    if (free_bytes > 1791000) {
      nebula_screen_seg = Allocate_Space(NEBULA_SCREEN_SEG_SIZE);
      global_cache_size = static_cast<std::int32_t>(free_bytes - 266000);
    } else {
      global_cache_size = (Linear_Free() - 50) * 1000;
    }
  }
  global_cache_seg = Allocate_Buffer_Space(global_cache_size);
  global_data_seg = Allocate_Dos_Space(GLOBAL_DATA_SEG_SIZE);
  nebula = Cleared<s_nebula>(Allocate_Dos_Space(sizeof(s_nebula) * MAX_NEBULAS),
                             sizeof(s_nebula) * MAX_NEBULAS);
  star =
      Cleared<s_star>(Allocate_Dos_Space(sizeof(s_star) * MAX_STARS), sizeof(s_star) * MAX_STARS);
  ship =
      Cleared<s_ship>(Allocate_Dos_Space(sizeof(s_ship) * MAX_SHIPS), sizeof(s_ship) * MAX_SHIPS);
  leaders = Cleared<s_leader>(Allocate_Dos_Space(sizeof(s_leader) * NUM_LEADERS),
                              sizeof(s_leader) * NUM_LEADERS);
}

void Init_Ships_Array() {
  // A zeroed slot does not carry the free markers, so the loop then sets SHIP_FREE and -1 in every
  // slot.
  std::memset(ship, 0, sizeof(s_ship) * MAX_SHIPS);
  for (int i = 0; i < MAX_SHIPS; ++i) {
    ship[i].status = SHIP_FREE;
    ship[i].location = -1;
    ship[i].officer = -1;
  }
  // The count is reset before Allocate_New_Ship_Slots, so the per-player reservation starts from
  // an array with no ships counted.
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
  // The record is wiped first, so every field not set below starts at zero.
  std::memset(&c, 0, sizeof c);
  // Links the planet back to this colony; NUM_COLONIES is left for the caller to raise.
  planet[planet_index].colony = static_cast<std::int16_t>(colony_index);
  c.owner = static_cast<std::int8_t>(owner);
  c.planet = static_cast<std::int16_t>(planet_index);
  c.invasion_value = -1;
  // Every queue entry and last_completion start at -1, the same no-value marker the free colony
  // slots use.
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) c.queue[i] = -1;
  c.last_completion = -1;
  c.occupation_policy = OCCUPATION_NOT_CHOSEN;
  s_star& s = star[planet[planet_index].star];
  // The owner's bit is set in the star's explored mask, so the star of a new colony is always
  // explored by its owner.
  s.explored = With_Player_Bit(s.explored, owner, true);
}

void Test_Create_Ship(int owner, int star_index) {
  // No ship is made once NUM_SHIPS is outside the array, so this never writes past MAX_SHIPS.
  if (NUM_SHIPS < 0 || NUM_SHIPS >= MAX_SHIPS) return;
  s_ship& s = ship[NUM_SHIPS];
  std::memset(&s, 0, sizeof s);
  char name[SHIP_DESIGN_NAME_LEN];
  std::snprintf(name, sizeof name, "Ship No:%d", static_cast<int>(NUM_SHIPS));
  // The whole fixed-length buffer is copied, terminator included, since snprintf truncates the
  // text to fit it.
  std::memcpy(s.design.name, name, sizeof name);
  s.owner = static_cast<std::int8_t>(owner);
  s.status = SHIP_AT_STAR;
  s.location = static_cast<std::int16_t>(star_index);
  s.x = star[star_index].x;
  s.y = star[star_index].y;
  s.officer = -1;
  s.design.hull = static_cast<std::uint8_t>(Random(6) - 1);
  s.crew_experience = static_cast<std::int16_t>(Random(1000) - 1);
  // The ship is counted only after its record is filled in.
  ++NUM_SHIPS;
}

namespace {

void Reset_Game_Data() {
  // Nothing is freed here; the pointers and counts are only set back to empty values for the
  // registered module reset.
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
  global_cache_seg = nullptr;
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
