// The planet summary's lists: the planets open to settlement through the
// filters, their order, the local player's colony and outpost ships with the
// turns each needs to every listed star, and the arrival markers.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/init/reset.h"
#include "game/empire/planets/planet_summary.h"
#include "game/model/colony.h"
#include "game/model/colony/limits.h"
#include "game/model/indices.h"
#include "game/model/player.h"
#include "game/model/queries/star_queries.h"
#include "game/model/ship.h"
#include "game/model/ships/range.h"
#include "game/model/ships/route.h"
#include "game/model/ships/stacks.h"
#include "game/model/star.h"
#include "game/model/startup.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"

// The listed planets in display order, n_planets_in_summary of them. Entries past the count stay
// filled with 0xFF bytes.
s_planet_summary planet_summary[MAX_PLANET_SUMMARY];
std::int16_t n_planets_in_summary;
// One record per colony or outpost ship found by Build_Ship_Summary. A planet entry's ship_entry
// indexes this array.
s_ship_summary ship_summary[MAX_SHIPS];
std::int16_t n_ships_in_summary;
// The key for Sort_Planet_Summary; any value other than industry or maximum population sorts by
// climate.
std::int16_t sort_choice;
// Only the range filter is on when the program starts.
static_assert(FILTER_RANGE == NUM_PLANET_FILTERS - 1);
// Indexed by the FILTER_ constants. A nonzero value removes the planets that fail that filter's
// test.
std::uint8_t planet_filter[NUM_PLANET_FILTERS] = {0, 0, 0, 0, 1};
// Which ship kind the send action works with. Reset_Ship_To_Star_Distances recomputes only that
// kind's columns.
std::int16_t send_choice;
std::int16_t draw_colony_button_status, draw_outpost_button_status;
// Nonzero when an idle ship of that kind exists. Determine_Button_Status reads them to enable the
// buttons.
std::uint8_t found_colony_ship, found_outpost_ship;
// Per star, 1 once any weighed ship has an allowed route there. Build_Ship_Summary clears it
// first.
std::uint8_t can_reach_star[MAX_STARS];
// One bit per planet, set when the player may view the planet's system. Rounding up means, for
// example, that 9 planets take 2 bytes.
std::uint8_t planet_explored[(MAX_PLANETS + 7) / 8];
std::int16_t last_ship_moved;

namespace {

// Penalties by the race's gravity trait (none, low-gravity home, heavy-gravity
// home) and the planet's gravity.
constexpr int kGravityPenalty[3][3] = {{25, 0, 50}, {0, 25, 50}, {50, 0, 0}};

// Where Filter_Explored_Planets builds a fresh list before deciding whether it replaces the shown
// one.
s_planet_summary sort_scratch[MAX_PLANET_SUMMARY];

// All MAX_PLANET_SUMMARY entries become 0xFF bytes, so each signed 16-bit field reads -1.
void Clear_Entries(s_planet_summary* list) {
  std::memset(list, 0xFF, sizeof(s_planet_summary) * MAX_PLANET_SUMMARY);
}

// A negative planet_count gives 0, and a count above MAX_PLANETS gives MAX_PLANETS, so loops stay
// inside the planet array.
int Planet_Limit() {
  return std::clamp<int>(planet_count, 0, MAX_PLANETS);
}

// Byte p / 8, bit p % 8: planet 10, for example, is bit 2 of byte 1.
bool Explored_Bit(int p) {
  return (planet_explored[p / 8] >> (p % 8)) & 1;
}

// A colony of another owner on a planet of the star, or a ship of another
// owner there.
bool Enemy_Controlled(int star_index) {
  for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) {
    const int p = star[star_index].planet[orbit];
    // Orbit slots holding no valid planet index are passed over.
    if (p < 0 || p >= MAX_PLANETS) continue;
    const int c = planet[p].colony;
    if (c >= 0 && c < MAX_COLONIES && colony[c].owner != PLAYER_NUM) return true;
  }
  for (int s = 0; s < MAX_SHIPS; ++s) {
    const s_ship& sh = ship[s];
    // Any ship that is not free and belongs to someone else counts when its location equals the
    // star index.
    if (sh.status != SHIP_FREE && sh.owner != PLAYER_NUM && sh.location == star_index) return true;
  }
  return false;
}

// True when any enabled filter rejects the planet; a planet is kept only if it passes every
// enabled filter.
bool Filtered_Out(int p) {
  const s_planet& pl = planet[p];
  if (planet_filter[FILTER_ENEMY] != 0 && Enemy_Controlled(pl.star)) return true;
  // Planets whose gravity costs the player any productivity are dropped.
  if (planet_filter[FILTER_GRAVITY] != 0 && Productivity_Penalty(PLAYER_NUM, pl.gravity) > 0)
    return true;
  if (planet_filter[FILTER_HOSTILE] != 0 && pl.food_per_farmer == 0) return true;
  if (planet_filter[FILTER_MINERALS] != 0 && pl.minerals <= 1) return true;
  if (planet_filter[FILTER_RANGE] != 0 && !Star_In_Extended_Range_Of_Player(pl.star, PLAYER_NUM))
    return true;
  return false;
}

// A planet is listed when it is a real planet at a valid star, is neither the player's colony nor
// any outpost, is at a star the player visited or sees all of, has its explored bit set, and
// passes the filters. Colonies of other owners can therefore be listed.
bool Listed(int p) {
  if (p < 0 || p >= Planet_Limit()) return false;
  const s_planet& pl = planet[p];
  if (pl.type != PLANET_TYPE_PLANET || !Valid_Star(pl.star)) return false;
  if (pl.colony >= 0 && pl.colony < MAX_COLONIES) {
    const s_colony& c = colony[pl.colony];
    if (c.owner == PLAYER_NUM || c.outpost != 0) return false;
  }
  if (!Player_Has_Visited(PLAYER_NUM, pl.star) && !Player_Is_Omniscient(PLAYER_NUM)) return false;
  return Explored_Bit(p) && !Filtered_Out(p);
}

void Fill_Entry(int p, s_planet_summary& e) {
  const s_planet& pl = planet[p];
  // Every field starts at -1 bytes before the known ones are set. A mineral value above 4 reads
  // minerals_per_mine at slot 4.
  std::memset(&e, 0xFF, sizeof e);
  e.max_population = static_cast<std::int16_t>(Planet_Max_Population_For_Player(p, PLAYER_NUM));
  e.food = pl.food_per_farmer;
  e.industry = minerals_per_mine[std::min<int>(pl.minerals, 4)];
  e.minerals = pl.minerals;
  e.climate = pl.climate;
  e.planet = static_cast<std::int16_t>(p);
  e.colony_distance = e.outpost_distance = DISTANCE_NONE;
  e.nearest_colony = e.nearest_outpost = -1;
  e.unreachable = 0;
  e.ship_entry = -1;
  e.colony_on_its_way = e.outpost_on_its_way = -1;
}

std::int16_t Summary_Sort_Key(const s_planet_summary& e) {
  switch (sort_choice) {
    case SORT_BY_INDUSTRY:
      return e.industry;
    case SORT_BY_MAX_POPULATION:
      return e.max_population;
    default:
      return e.climate;
  }
}

bool Is_Kind(int s, int type) {
  return Valid_Ship(s) && ship[s].status != SHIP_FREE && ship[s].design.ship_type == type;
}

bool In_Transit(int s) {
  return ship[s].status == SHIP_IN_TRANSIT ||
         (ship[s].location >= LOCATION_IN_TRANSIT && ship[s].location < LOCATION_ORDERED);
}

bool Ordered_Not_Gone(int s) {
  return !In_Transit(s) && (ship[s].status == SHIP_ORDERED || ship[s].location >= LOCATION_ORDERED);
}

// The packed entry's fields of one kind, read and written by value.
std::int16_t Distance(const s_planet_summary& e, bool colony_kind) {
  return colony_kind ? e.colony_distance : e.outpost_distance;
}

void Set_Distance(s_planet_summary& e, bool colony_kind, std::int16_t d) {
  if (colony_kind) {
    e.colony_distance = d;
  } else {
    e.outpost_distance = d;
  }
}

void Set_Nearest(s_planet_summary& e, bool colony_kind, std::int16_t s) {
  if (colony_kind) {
    e.nearest_colony = s;
  } else {
    e.nearest_outpost = s;
  }
}

// The distances of one ship to every star with a listed planet; colony
// ships fill the colony columns, outpost ships the outpost ones.
void Set_Ship_To_Star_Distances(int s, int entry, bool colony_kind) {
  // The route query takes a -1-terminated ship list; this one holds a single ship.
  std::int16_t list[2] = {static_cast<std::int16_t>(s), -1};
  s_group_route_facts facts;
  Take_Group_Route_Facts(list, &facts);
  if (!facts.valid) return;
  // A ship in transit or ordered but not yet gone adds a fixed number of turns to every route.
  const int extra = In_Transit(s)         ? DISTANCE_IN_TRANSIT
                    : Ordered_Not_Gone(s) ? DISTANCE_ORDERED
                                          : 0;
  // Each star is handled once, at its first listed entry. Later entries at the same star are
  // updated by the inner loop from i onward.
  bool done[MAX_STARS] = {};
  for (int i = 0; i < n_planets_in_summary; ++i) {
    const int star_index = planet[planet_summary[i].planet].star;
    if (!Valid_Star(star_index) || done[star_index]) continue;
    done[star_index] = true;
    s_ship_route route{};
    Group_Try_To_Move_To(facts, star_index, &route);
    const std::int16_t first_distance = Distance(planet_summary[i], colony_kind);
    if (route.allowed != 0 && route.turns != ROUTE_CANNOT_GO) {
      can_reach_star[star_index] = 1;
      const std::int16_t d = static_cast<std::int16_t>(route.turns + extra);
      // A ship only replaces a shorter or equal distance. With ties the earlier ship stays: if A
      // and B both need 3 turns, A remains the nearest.
      if (first_distance != DISTANCE_NONE && first_distance <= d) continue;
      for (int k = i; k < n_planets_in_summary; ++k) {
        s_planet_summary& e = planet_summary[k];
        if (planet[e.planet].star != star_index) continue;
        Set_Distance(e, colony_kind, d);
        Set_Nearest(e, colony_kind, static_cast<std::int16_t>(s));
        e.ship_entry = static_cast<std::int16_t>(entry);
        e.unreachable = 0;
      }
    } else if (route.black_hole != 0 || route.out_of_range != 0 || route.no_drive != 0) {
      // Only the star's first entry is marked, and only when no ship has yet given it a distance.
      if (first_distance == DISTANCE_NONE || first_distance == DISTANCE_RECOMPUTING)
        planet_summary[i].unreachable = 1;
    }
  }
}

// Registered as the module's reset. It returns the lists, choices, flags and bitmaps to their
// start state and leaves planet_filter as it is.
void Reset_Planet_Summary() {
  Clear_Entries(planet_summary);
  n_planets_in_summary = 0;
  std::memset(ship_summary, 0xFF, sizeof ship_summary);
  n_ships_in_summary = 0;
  sort_choice = SORT_BY_CLIMATE;
  send_choice = SEND_NONE;
  draw_colony_button_status = draw_outpost_button_status = SEND_BUTTON_UNAVAILABLE;
  found_colony_ship = found_outpost_ship = 0;
  std::fill(std::begin(can_reach_star), std::end(can_reach_star), std::uint8_t{0});
  std::fill(std::begin(planet_explored), std::end(planet_explored), std::uint8_t{0});
  last_ship_moved = -1;
}
Module_Reset_Registration planet_summary_reset("planet summary", Reset_Planet_Summary);
const Initial_Values initial_filters{planet_filter};

}  // namespace

// The table row follows the race trait, with low gravity chosen when both traits are set. A
// heavy-gravity race on gravity 0, for example, gets 50. An out-of-range player or gravity gives
// 0.
int Productivity_Penalty(int player_index, int gravity) {
  if (player_index < 0 || player_index >= MAX_PLAYERS || gravity < 0 || gravity > 2) return 0;
  const s_player& p = player[player_index];
  const int row = p.race_specials[RACE_TRAIT_LOW_GRAVITY] != 0     ? 1
                  : p.race_specials[RACE_TRAIT_HEAVY_GRAVITY] != 0 ? 2
                                                                   : 0;
  return kGravityPenalty[row][gravity];
}

// A ship counts as not colonizing when it sits at a star, or when it is ordered but not gone and
// its auto-colonize order is not 1.
bool Ship_Is_Not_Colonizing(int s) {
  if (!Valid_Ship(s)) return false;
  if (ship[s].status == SHIP_AT_STAR) return true;
  return Ordered_Not_Gone(s) && Ship_Auto_Colonize_Order(ship[s]) != 1;
}

void Check_For_Colony_And_Outpost_Ships() {
  found_colony_ship = found_outpost_ship = 0;
  // The scan stops as soon as both kinds are found. Ships with a status from SHIP_REFIT up are
  // skipped.
  for (int s = 0; s < MAX_SHIPS && (found_colony_ship == 0 || found_outpost_ship == 0); ++s) {
    if (!Player_Can_Order_Ship(PLAYER_NUM, s) || ship[s].status >= SHIP_REFIT) continue;
    if (In_Transit(s) || !Ship_Is_Not_Colonizing(s)) continue;
    if (Is_Kind(s, SHIP_TYPE_COLONY)) found_colony_ship = 1;
    if (Is_Kind(s, SHIP_TYPE_OUTPOST)) found_outpost_ship = 1;
  }
}

void Build_Planet_Explored() {
  std::fill(std::begin(planet_explored), std::end(planet_explored), std::uint8_t{0});
  for (int p = 0; p < Planet_Limit(); ++p) {
    if (Ok_To_View_System(planet[p].star, PLAYER_NUM))
      planet_explored[p / 8] = static_cast<std::uint8_t>(planet_explored[p / 8] | (1u << (p % 8)));
  }
}

int Filter_Explored_Planets() {
  Clear_Entries(sort_scratch);
  int n = 0;
  for (int p = 0; p < Planet_Limit(); ++p) {
    Qov_Update();
    // The fresh list keeps planet index order until it is sorted.
    if (Listed(p)) Fill_Entry(p, sort_scratch[n++]);
  }
  // The list shown stays, in its order, while it holds the same planets.
  bool same = n == n_planets_in_summary;
  // Same count, and every fresh planet already shown, means the same set. In that case the shown
  // entries, with their order and ship columns, stay and the fresh values are dropped.
  for (int i = 0; same && i < n; ++i) same = Planet_Summary_Entry(sort_scratch[i].planet) >= 0;
  if (!same) {
    std::memcpy(planet_summary, sort_scratch, sizeof planet_summary);
    n_planets_in_summary = static_cast<std::int16_t>(n);
    Sort_Planet_Summary();
  }
  return n_planets_in_summary;
}

void Sort_Planet_Summary() {
  const int n = std::clamp<int>(n_planets_in_summary, 0, MAX_PLANET_SUMMARY);
  // Descending by key. The stable sort keeps the previous order for ties.
  std::stable_sort(planet_summary, planet_summary + n,
                   [](const s_planet_summary& a, const s_planet_summary& b) {
                     return Summary_Sort_Key(a) > Summary_Sort_Key(b);
                   });
}

// Rebuilds the ship records and the distance columns from scratch, then the arrival markers. Every
// owned colony or outpost ship the player can order gets a record, but only idle ones give
// distances.
void Build_Ship_Summary() {
  std::memset(ship_summary, 0xFF, sizeof ship_summary);
  n_ships_in_summary = 0;
  std::fill(std::begin(can_reach_star), std::end(can_reach_star), std::uint8_t{0});
  found_colony_ship = found_outpost_ship = 0;
  for (int i = 0; i < n_planets_in_summary; ++i) {
    s_planet_summary& e = planet_summary[i];
    e.colony_distance = e.outpost_distance = DISTANCE_NONE;
    e.nearest_colony = e.nearest_outpost = -1;
    e.unreachable = 0;
    e.ship_entry = -1;
  }
  Build_Ship_Icons();
  // Every colony and outpost ship of every stack is weighed, also once both
  // kinds were found: any of them may be the nearest to some star.
  for (int k = 0; k < ship_stack_count && k < MAX_SHIP_NODES; ++k) {
    for (int node = ship_stack_start[k]; node >= 0 && node < MAX_SHIP_NODES;
         node = ship_node[node].next) {
      const int s = ship_node[node].ship;
      if (!Valid_Ship(s) || ship[s].owner != PLAYER_NUM || ship[s].status >= SHIP_REFIT) continue;
      const bool colony_kind = Is_Kind(s, SHIP_TYPE_COLONY);
      if (!colony_kind && !Is_Kind(s, SHIP_TYPE_OUTPOST)) continue;
      if (!Player_Can_Order_Ship(PLAYER_NUM, s) || n_ships_in_summary >= MAX_SHIPS) continue;
      const int entry = n_ships_in_summary++;
      s_ship_summary& r = ship_summary[entry];
      r.stack = static_cast<std::int16_t>(k);
      r.colony_idle = r.outpost_idle = 0;
      // Idle means not colonizing and not in transit; only such ships set the found flags.
      const bool idle = Ship_Is_Not_Colonizing(s) && !In_Transit(s);
      if (colony_kind) {
        r.colony_ship = static_cast<std::int16_t>(s);
        r.colony_idle = idle ? 1 : 0;
        if (idle) found_colony_ship = 1;
      } else {
        r.outpost_ship = static_cast<std::int16_t>(s);
        r.outpost_idle = idle ? 1 : 0;
        if (idle) found_outpost_ship = 1;
      }
      if (idle) Set_Ship_To_Star_Distances(s, entry, colony_kind);
    }
  }
  Update_Ship_Etas();
}

// Marks the send_choice kind's distances as recomputing so Set_Ship_To_Star_Distances treats them
// as unset. Every recorded ship of that kind is then weighed again.
void Reset_Ship_To_Star_Distances() {
  const bool colony_kind = send_choice == SEND_COLONY_SHIPS;
  for (int i = 0; i < n_planets_in_summary; ++i) {
    Set_Distance(planet_summary[i], colony_kind, DISTANCE_RECOMPUTING);
    Set_Nearest(planet_summary[i], colony_kind, -1);
  }
  for (int k = 0; k < n_ships_in_summary; ++k) {
    const int s = colony_kind ? ship_summary[k].colony_ship : ship_summary[k].outpost_ship;
    if (Is_Kind(s, colony_kind ? SHIP_TYPE_COLONY : SHIP_TYPE_OUTPOST) &&
        ship[s].owner == PLAYER_NUM) {
      Set_Ship_To_Star_Distances(s, k, colony_kind);
    }
  }
  // A planet that no ship reaches any more has no distance.
  for (int i = 0; i < n_planets_in_summary; ++i) {
    if (Distance(planet_summary[i], colony_kind) == DISTANCE_RECOMPUTING)
      Set_Distance(planet_summary[i], colony_kind, DISTANCE_NONE);
  }
}

// For each owned colony or outpost ship whose location lies at or past LOCATION_IN_TRANSIT and
// whose auto-colonize order is 1, its arrival time goes on the entry of the target planet. The
// time is clamped to 0–127 to fit the 8-bit field, and a later ship overwrites an earlier one.
void Update_Ship_Etas() {
  for (int i = 0; i < n_planets_in_summary; ++i) {
    planet_summary[i].colony_on_its_way = planet_summary[i].outpost_on_its_way = -1;
  }
  for (int s = 0; s < MAX_SHIPS; ++s) {
    if (ship[s].owner != PLAYER_NUM || ship[s].status >= SHIP_REFIT) continue;
    const bool colony_kind = Is_Kind(s, SHIP_TYPE_COLONY);
    if (!colony_kind && !Is_Kind(s, SHIP_TYPE_OUTPOST)) continue;
    if (ship[s].location < LOCATION_IN_TRANSIT || Ship_Auto_Colonize_Order(ship[s]) != 1) continue;
    const int e = Planet_Summary_Entry(Ship_Auto_Colonize_Planet(ship[s]));
    if (e < 0) continue;
    const auto turns = static_cast<std::int8_t>(std::clamp<int>(ship[s].turns_to_arrival, 0, 127));
    if (colony_kind) {
      planet_summary[e].colony_on_its_way = turns;
    } else {
      planet_summary[e].outpost_on_its_way = turns;
    }
  }
}

// With both kinds present the colony button starts selected and the outpost button available.
// During hyperspace flux, or with no planets listed, both buttons stay unavailable.
void Determine_Button_Status() {
  draw_colony_button_status = draw_outpost_button_status = SEND_BUTTON_UNAVAILABLE;
  send_choice = SEND_NONE;
  if (n_planets_in_summary == 0 || Event_Check_Hyperspace_Flux()) return;
  if (found_colony_ship != 0) {
    draw_colony_button_status = SEND_BUTTON_SELECTED;
    if (found_outpost_ship != 0) draw_outpost_button_status = SEND_BUTTON_AVAILABLE;
    send_choice = SEND_COLONY_SHIPS;
  } else if (found_outpost_ship != 0) {
    draw_outpost_button_status = SEND_BUTTON_SELECTED;
    send_choice = SEND_OUTPOST_SHIPS;
  }
}

// A linear search, returning -1 for a negative index or a planet not listed.
int Planet_Summary_Entry(int planet_index) {
  if (planet_index < 0) return -1;
  for (int i = 0; i < n_planets_in_summary; ++i) {
    if (planet_summary[i].planet == planet_index) return i;
  }
  return -1;
}

int First_Entry_At_Star(int star_index) {
  for (int i = 0; i < n_planets_in_summary; ++i) {
    if (planet[planet_summary[i].planet].star == star_index) return i;
  }
  return -1;
}

// Unlike the module reset, this leaves sort_choice, the filters, the found flags, can_reach_star
// and the explored bits untouched.
void Reset_Planet_Summary_Screen_State() {
  send_choice = SEND_NONE;
  last_ship_moved = -1;
  draw_colony_button_status = draw_outpost_button_status = SEND_BUTTON_UNAVAILABLE;
  Clear_Entries(planet_summary);
  n_planets_in_summary = 0;
  std::memset(ship_summary, 0xFF, sizeof ship_summary);
  n_ships_in_summary = 0;
}

// Returns the auto-colonize target of a live colony or outpost ship with order 1. It returns -1
// for any other ship or for a target outside the planet range.
int Colony_Ship_Auto_Colonization(int ship_index) {
  if (!Valid_Ship(ship_index)) return -1;
  const s_ship& s = ship[ship_index];
  if (s.status == SHIP_FREE ||
      (s.design.ship_type != SHIP_TYPE_COLONY && s.design.ship_type != SHIP_TYPE_OUTPOST)) {
    return -1;
  }
  if (Ship_Auto_Colonize_Order(s) != 1) return -1;
  const int p = Ship_Auto_Colonize_Planet(s);
  return p >= 0 && p < Planet_Limit() ? p : -1;
}
