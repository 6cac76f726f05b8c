// The planet summary (screen 32): the planets the local player could still
// settle, filtered and sorted, with the nearest idle colony and outpost ship
// of each, and the orders that send such a ship to a planet (it settles the
// planet on arrival) or call it back.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/gamedata.h"

#pragma pack(push, 1)
// One listed planet; a free entry is all bytes 255.
struct s_planet_summary {
  std::int16_t max_population;
  std::int16_t food;
  std::int16_t industry;
  std::int16_t minerals;
  std::int16_t climate;
  std::int16_t planet;             // -1 free entry
  std::int16_t colony_distance;    // turns (+1000 ordered, +2000 in transit); -1 none
  std::int16_t outpost_distance;   // the same for outpost ships
  std::int16_t nearest_colony;     // ship or -1
  std::int16_t nearest_outpost;    // ship or -1
  std::uint8_t unreachable;        // a ship exists but none can reach the star
  std::int16_t ship_entry;         // the ship list's entry of the nearest ship
  std::int8_t colony_on_its_way;   // turns until a sent colony ship arrives; -1 none
  std::int8_t outpost_on_its_way;  // the same for an outpost ship
};
// One ship of the ship list.
struct s_ship_summary {
  std::int16_t colony_ship;   // -1
  std::int16_t outpost_ship;  // -1
  std::int16_t stack;         // the ship stack it belongs to
  std::uint8_t colony_idle;
  std::uint8_t outpost_idle;
};
#pragma pack(pop)
static_assert(sizeof(s_planet_summary) == 25);
static_assert(offsetof(s_planet_summary, unreachable) == 20);
static_assert(offsetof(s_planet_summary, colony_on_its_way) == 23);
static_assert(sizeof(s_ship_summary) == 8);

constexpr int MAX_PLANET_SUMMARY = MAX_PLANETS;
constexpr std::int16_t DISTANCE_NONE = -1;
constexpr std::int16_t DISTANCE_RECOMPUTING = 9999;
constexpr std::int16_t DISTANCE_ORDERED = 1000;
constexpr std::int16_t DISTANCE_IN_TRANSIT = 2000;

// Sort keys.
constexpr int SORT_BY_CLIMATE = 0;
constexpr int SORT_BY_INDUSTRY = 1;
constexpr int SORT_BY_MAX_POPULATION = 2;

// Filters.
enum : int {
  FILTER_ENEMY = 0,
  FILTER_GRAVITY = 1,
  FILTER_HOSTILE = 2,
  FILTER_MINERALS = 3,
  FILTER_RANGE = 4,
  NUM_PLANET_FILTERS = 5,
};

// What the send buttons do.
constexpr int SEND_NONE = -1;
constexpr int SEND_COLONY_SHIPS = 0;
constexpr int SEND_OUTPOST_SHIPS = 1;
// Send button states.
constexpr int SEND_BUTTON_UNAVAILABLE = 0;
constexpr int SEND_BUTTON_AVAILABLE = 1;
constexpr int SEND_BUTTON_SELECTED = 2;

extern s_planet_summary planet_summary[MAX_PLANET_SUMMARY];
extern std::int16_t n_planets_in_summary;
extern s_ship_summary ship_summary[MAX_SHIPS];
extern std::int16_t n_ships_in_summary;
// The sort and the filters keep their values while the program runs.
extern std::int16_t sort_choice;
extern std::uint8_t planet_filter[NUM_PLANET_FILTERS];
extern std::int16_t send_choice;
extern std::int16_t draw_colony_button_status, draw_outpost_button_status;
extern std::uint8_t found_colony_ship, found_outpost_ship;
extern std::uint8_t can_reach_star[MAX_STARS];
extern std::uint8_t planet_explored[(MAX_PLANETS + 7) / 8];
extern std::int16_t last_ship_moved;

// The production penalty in per cent of the player's race on a planet of
// the gravity (0 low, 1 normal, 2 heavy).
int Productivity_Penalty(int player_index, int gravity);
// A colony or outpost ship standing at a star, or ordered away but not yet
// gone and without a planet to settle.
bool Ship_Is_Not_Colonizing(int ship_index);
// Sets found_colony_ship and found_outpost_ship from the local player's idle
// ships.
void Check_For_Colony_And_Outpost_Ships();
// The explored bits of the planets whose star the local player may view.
void Build_Planet_Explored();
// Builds the list through the filters; a list of other planets replaces the
// one shown and is sorted. Returns the number of entries.
int Filter_Explored_Planets();
// Sorts the entries by sort_choice, larger first; equal keys keep their
// order.
void Sort_Planet_Summary();
// The ship list, the nearest idle ships and the arrival markers.
void Build_Ship_Summary();
// Distances of the current kind again for every ship of the list.
void Reset_Ship_To_Star_Distances();
void Update_Ship_Etas();
void Determine_Button_Status();
// The ship guarding the star: the first monster, or the special star's
// guardian, that stands there (a raid of the attackers from beyond guards
// nothing); -1 none.
int Planet_Summary_Guard(int star_index);
// The entry of the planet, -1 when it is not listed.
int Planet_Summary_Entry(int planet_index);
// The first entry of a planet of the star, -1 none.
int First_Entry_At_Star(int star_index);
// Sends the nearest ship of the current kind to the planet, asking first
// where the player should know something; true when it was sent.
bool Send_Nearest_Ship(int planet_index);
// Calls back the ship of the kind (SHIP_TYPE_COLONY or SHIP_TYPE_OUTPOST)
// sent to the planet; true when it turned back.
bool Undo_Send_Order(int planet_index, int kind);
// Resets the screen's state for an opening.
void Reset_Planet_Summary_Screen_State();
