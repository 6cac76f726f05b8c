// The planning block: every table carved, in a fixed order, from the screen
// block after a mark, and given back as a whole.
#include "game/ai/planning/tables.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "game/ai/planning/pass.h"
#include "game/ai/planning/planning.h"
#include "game/model/gamedata.h"
#include "game/model/startup.h"

// Each table is reached through a pointer to a row type, so `table[i][j]` indexes like a fixed
// two-dimensional array. Every pointer is null until `Allocate_AI_Tables` carves it.
std::uint16_t (*ship_strengths)[MAX_PLAYERS] = nullptr;
std::uint16_t (*ship_strengths_in_nebula)[MAX_PLAYERS] = nullptr;
std::uint16_t (*ship_bomb_strengths)[4] = nullptr;
std::uint16_t (*planet_stage_weights)[MAX_PLAYERS] = nullptr;
std::uint32_t (*base_star_stage_weights)[MAX_PLAYERS] = nullptr;
std::uint32_t (*star_stage_weights)[MAX_PLAYERS] = nullptr;
std::uint8_t (*n_turns_from_to)[MAX_STARS][MAX_PLAYERS] = nullptr;
s_ai_route_memo (*n_turns_from_to_intermediate)[MAX_STARS][MAX_PLAYERS] = nullptr;
std::uint8_t (*ship_n_turns_to)[MAX_STARS] = nullptr;
s_ai_ship_route_memo (*ship_n_turns_to_intermediate)[MAX_STARS] = nullptr;
std::uint32_t (*possible_ship_strengths)[MAX_PLAYERS][MAX_PLAYERS][AI_TURNS] = nullptr;
s_ai_colony_info* ai_colony_info = nullptr;
s_ai_player_info* ai_player_info = nullptr;
s_ai_star_info* ai_star_info = nullptr;
std::uint8_t* star_in_range_of_player = nullptr;
std::uint8_t* star_in_extended_range_of_player = nullptr;
std::uint32_t (*enroute_ship_strengths)[MAX_PLAYERS][MAX_PLAYERS][AI_TURNS] = nullptr;
std::uint8_t (*enroute_ships)[MAX_PLAYERS][AI_TURNS] = nullptr;
std::uint8_t (*enroute_human_ships)[AI_TURNS] = nullptr;
std::uint8_t (*enroute_nonstealthy_ships)[MAX_PLAYERS] = nullptr;
std::int16_t* all_ships = nullptr;
// A count, not a table: it is cleared together with the pointers and again after carving.
std::int16_t n_all_ships = 0;
std::int16_t (*i_all_combat_ships)[AI_STAR_COLUMNS] = nullptr;
s_ai_tech* aitech = nullptr;
s_airefit* airefit = nullptr;
std::int32_t* ship_refit_desirabilities = nullptr;

namespace {

// The largest element alignment the block's 4-byte rounding keeps.
constexpr std::size_t kBlockAlignment = 4;

// Every table as rows of one element type: the pointer it is reached
// through and its row count. Adding a table here is all it takes to carve,
// zero and release it.
template <typename Row>
constexpr std::int64_t Bytes(std::int64_t rows) {
  // The block rounds sizes to 4 bytes only, so a row type that needs wider alignment fails to
  // compile here rather than misaligning later tables.
  static_assert(alignof(Row) <= kBlockAlignment);
  return static_cast<std::int64_t>(sizeof(Row)) * rows;
}

// The sum must match the `Carve` calls in `Allocate_AI_Tables` table for table; there are 25 terms
// and 25 calls. Adding a table means adding its term here, a `Carve` call, a reset in
// `Forget_Tables`, and raising `kTables`.
constexpr std::int64_t kBlockBytes =
    Bytes<std::uint16_t[MAX_PLAYERS]>(MAX_SHIPS) * 2 + Bytes<std::uint16_t[4]>(MAX_SHIPS) +
    Bytes<std::uint16_t[MAX_PLAYERS]>(MAX_PLANETS) +
    Bytes<std::uint32_t[MAX_PLAYERS]>(MAX_STARS) * 2 +
    Bytes<std::uint8_t[MAX_STARS][MAX_PLAYERS]>(MAX_STARS) +
    Bytes<s_ai_route_memo[MAX_STARS][MAX_PLAYERS]>(MAX_STARS) +
    Bytes<std::uint8_t[MAX_STARS]>(MAX_SHIPS) + Bytes<s_ai_ship_route_memo[MAX_STARS]>(MAX_SHIPS) +
    Bytes<std::uint32_t[MAX_PLAYERS][MAX_PLAYERS][AI_TURNS]>(MAX_STARS) * 2 +
    Bytes<s_ai_colony_info>(MAX_COLONIES) + Bytes<s_ai_player_info>(MAX_PLAYERS) +
    Bytes<s_ai_star_info>(MAX_STARS) + Bytes<std::uint8_t>(MAX_STARS) * 2 +
    Bytes<std::uint8_t[MAX_PLAYERS][AI_TURNS]>(MAX_STARS) +
    Bytes<std::uint8_t[AI_TURNS]>(MAX_STARS) + Bytes<std::uint8_t[MAX_PLAYERS]>(MAX_STARS) +
    Bytes<std::int16_t>(MAX_SHIPS) + Bytes<std::int16_t[AI_STAR_COLUMNS]>(MAX_PLAYERS) +
    Bytes<s_ai_tech>(MAX_PLAYERS) + Bytes<s_airefit>(MAX_PLAYERS) + Bytes<std::int32_t>(MAX_SHIPS);
// Each table also takes a sub-block header and up to 3 bytes of rounding.
constexpr int kTables = 25;
// The worst case counts every table's header and 3 rounding bytes. The whole planning block must
// stay under half the screen block.
static_assert(kBlockBytes + kTables * (BLOCK_HEADER_SIZE + 3) < GLOBAL_SCREEN_SEG_SIZE / 2,
              "the planning block must leave the screen block room for the turn's screens");

// Whether `Push_Block` has set a mark that is still held, so the block is popped exactly once.
bool pushed;

// Carves rows of Row from the screen block (the program ends when they do
// not fit) and zeroes them.
template <typename Row>
void Carve(Row*& table, int rows) {
  constexpr std::int64_t row_bytes = static_cast<std::int64_t>(sizeof(Row));
  const std::int64_t bytes = row_bytes * rows;
  // `Allocate_Next_Block` takes a 32-bit size; this checks that `MAX_SHIPS` rows of this type fit
  // in one.
  static_assert(row_bytes * MAX_SHIPS <= INT32_MAX);
  std::uint8_t* at = Allocate_Next_Block(screen_seg, static_cast<std::int32_t>(bytes));
  // Placement depends on what the allocator did at run time, so alignment is checked here and the
  // program ends with a message when it fails.
  if (reinterpret_cast<std::uintptr_t>(at) % alignof(Row) != 0) {
    Exit_With_Message("The planning tables are misaligned in the screen block.");
  }
  // Zeroing matters: several passes add onto table entries, for example the source-colony counts
  // and the refit list counts.
  std::memset(at, 0, static_cast<std::size_t>(bytes));
  table = reinterpret_cast<Row*>(at);
}

// Nulls every pointer so `AI_Data_Ready` turns false and no caller keeps using memory that has
// been given back to the screen block.
void Forget_Tables() {
  ship_strengths = nullptr;
  ship_strengths_in_nebula = nullptr;
  ship_bomb_strengths = nullptr;
  planet_stage_weights = nullptr;
  base_star_stage_weights = nullptr;
  star_stage_weights = nullptr;
  n_turns_from_to = nullptr;
  n_turns_from_to_intermediate = nullptr;
  ship_n_turns_to = nullptr;
  ship_n_turns_to_intermediate = nullptr;
  possible_ship_strengths = nullptr;
  ai_colony_info = nullptr;
  ai_player_info = nullptr;
  ai_star_info = nullptr;
  star_in_range_of_player = nullptr;
  star_in_extended_range_of_player = nullptr;
  enroute_ship_strengths = nullptr;
  enroute_ships = nullptr;
  enroute_human_ships = nullptr;
  enroute_nonstealthy_ships = nullptr;
  all_ships = nullptr;
  n_all_ships = 0;
  i_all_combat_ships = nullptr;
  aitech = nullptr;
  airefit = nullptr;
  ship_refit_desirabilities = nullptr;
}

// Registered reset: forgets the tables and the mark flag without popping the screen block.
void Reset_Planning_Tables() {
  Forget_Tables();
  pushed = false;
}

Module_Reset_Registration reset_planning_tables("planning tables", Reset_Planning_Tables);

}  // namespace

// Readiness is judged by `i_all_combat_ships` alone. It is true from carving until release or
// reset, whether or not the tables have been filled yet.
bool AI_Data_Ready() {
  return i_all_combat_ships != nullptr;
}

void Allocate_AI_Tables() {
  // A block still held from an unfinished turn is popped first, so marks never stack up on the
  // screen block.
  if (pushed) Release_AI_Tables();
  if (screen_seg == nullptr) Exit_With_Message("The planning tables have no screen block.");
  Push_Block(screen_seg);
  pushed = true;
  Carve(ship_strengths, MAX_SHIPS);
  Carve(ship_strengths_in_nebula, MAX_SHIPS);
  Carve(ship_bomb_strengths, MAX_SHIPS);
  Carve(planet_stage_weights, MAX_PLANETS);
  Carve(base_star_stage_weights, MAX_STARS);
  Carve(star_stage_weights, MAX_STARS);
  Carve(n_turns_from_to, MAX_STARS);
  Carve(n_turns_from_to_intermediate, MAX_STARS);
  Carve(ship_n_turns_to, MAX_SHIPS);
  Carve(ship_n_turns_to_intermediate, MAX_SHIPS);
  Carve(possible_ship_strengths, MAX_STARS);
  Carve(ai_colony_info, MAX_COLONIES);
  Carve(ai_player_info, MAX_PLAYERS);
  Carve(ai_star_info, MAX_STARS);
  Carve(star_in_range_of_player, MAX_STARS);
  Carve(star_in_extended_range_of_player, MAX_STARS);
  Carve(enroute_ship_strengths, MAX_STARS);
  Carve(enroute_ships, MAX_STARS);
  Carve(enroute_human_ships, MAX_STARS);
  Carve(enroute_nonstealthy_ships, MAX_STARS);
  Carve(all_ships, MAX_SHIPS);
  Carve(i_all_combat_ships, MAX_PLAYERS);
  Carve(aitech, MAX_PLAYERS);
  Carve(airefit, MAX_PLAYERS);
  Carve(ship_refit_desirabilities, MAX_SHIPS);
  n_all_ships = 0;
}

void Release_AI_Tables() {
  // `Close_Kept_Routes` reads the range and turn tables to check the kept routes, so it has to run
  // before the pointers are forgotten.
  Close_Kept_Routes();
  Forget_Tables();
  // Pointers are cleared even when nothing was pushed; the block is popped only when a mark is
  // held.
  if (!pushed) return;
  pushed = false;
  Pop_Block(screen_seg);
}
