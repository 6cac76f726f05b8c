// The computer players' planning data: one pass at the start of every turn
// measures the galaxy once -- how strong each warship is against each
// empire, how many turns each empire needs between stars and each moving
// ship needs to a star, which empire can bring how much strength where
// within ten turns, supply ranges, planet worths, refit wishes and the
// staging points -- and every decision of the turn reads these tables.
//
// The tables are carved from the screen block by Compute_AI_Data and given
// back by Deallocate_AI_Data later in the same turn. Outside that window
// every table pointer is null (AI_Data_Ready() is false); nothing may keep a
// pointer into them. The two planet-value tables (game/services/ai.h) are static
// and keep the last pass's values.
#pragma once
#include <algorithm>
#include <cstdint>

#include "game/ai/research/components.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/player.h"
#include "game/model/ship.h"
#include "game/model/star.h"

// Turn indexes 0..9 of the reach and en-route tables.
constexpr int AI_TURNS = 10;
// A byte turn count not computed or not reachable.
constexpr std::uint8_t AI_UNREACHABLE = 255;
// The stop of a route with no stop found.
constexpr std::uint8_t AI_NO_STOP = 72;
// Columns of i_all_combat_ships: every star, then the ships not at a star.
constexpr int AI_STAR_COLUMNS = MAX_STARS + 1;
// Design special that carries a ship beyond its owner's supply range (to
// the extended range).
constexpr int AI_LONG_RANGE_SPECIAL = 11;

// The record counts of the game, kept to their arrays.
inline int Ai_Players() {
  return Player_Count();
}
inline int Ai_Stars() {
  return Star_Count();
}
inline int Ai_Planets() {
  return Planet_Count();
}
inline int Ai_Colonies() {
  return Colony_Count();
}
inline int Ai_Ships() {
  return Ship_Count();
}
// The star of a colony in use (-1 for a free slot or a broken link).
int Ai_Colony_Star(int colony_index);

// Per-player facts of the turn.
struct s_ai_player_info {
  std::int16_t n_colonies;            // colonies and outposts
  std::int16_t colony_deficit;        // largest colony count of any player minus own
  std::int16_t n_blockaded_colonies;  // colonies whose star is blockaded against it
  std::int16_t n_colony_stars;        // stars with a colony of it
  std::int16_t n_blockaded_stars;     // of those, blockaded against it
  std::int16_t n_contacts;            // other players it has contact with
  std::int16_t n_neighbours;          // contacts, and players sharing a reachable system
  std::uint8_t neighbour[MAX_PLAYERS];
  std::uint32_t strength_vs[MAX_PLAYERS];  // its warships' ratings against each player
};

// Per-star facts of one player.
struct s_ai_star_player {
  std::uint8_t n_treaty;           // players in range with a pact, alliance or peace
  std::uint8_t n_no_treaty;        // players in range without a treaty
  std::uint8_t n_war;              // players in range at war with it
  std::uint8_t n_extended;         // players reaching the star only in their extended range
  std::uint8_t n_source_colonies;  // its colonies from whose star this star is in range
  std::uint8_t ships_coming;       // another player's ship here within 9 turns
};

struct s_ai_star_info {
  std::uint8_t n_planets;  // orbits holding a planet
  s_ai_star_player per_player[MAX_PLAYERS];
};

struct s_ai_colony_info {
  std::uint8_t dominant_player;  // whose race counts as the colony's population
  std::uint8_t pop_limit;        // the dominant race's population limit
  std::uint8_t eats_food;
  std::uint8_t lacks_trait;    // the dominant race is not pollution tolerant
  std::uint8_t ships_coming;   // another player's ship at its star within 9 turns
  std::uint8_t n_marked_pops;  // units with the conquered mark
};

struct s_airefit_entry {
  std::int16_t ship;
  std::int32_t desirability;
};

// A player's warships worth refitting, by rising desirability.
struct s_airefit {
  std::int16_t count;
  s_airefit_entry entry[MAX_SHIPS];
};

// Memo of a player's best route with at most one stop; 255 in the stops
// means not computed yet.
struct s_ai_route_memo {
  std::uint8_t in_range_turns;
  std::uint8_t in_range_stop;  // the stop lies in the player's supply range
  std::uint8_t any_turns;
  std::uint8_t any_stop;
};

struct s_ai_ship_route_memo {
  std::uint8_t turns;
  std::uint8_t stop;
};

// The tables, indexed as their declarations read: [ship][opponent],
// [star][owner][opponent][turn], and so on. Null outside the window.
extern std::uint16_t (*ship_strengths)[MAX_PLAYERS];
extern std::uint16_t (*ship_strengths_in_nebula)[MAX_PLAYERS];
extern std::uint16_t (*ship_bomb_strengths)[4];
extern std::uint16_t (*planet_stage_weights)[MAX_PLAYERS];
extern std::uint32_t (*base_star_stage_weights)[MAX_PLAYERS];
extern std::uint32_t (*star_stage_weights)[MAX_PLAYERS];
extern std::uint8_t (*n_turns_from_to)[MAX_STARS][MAX_PLAYERS];
extern s_ai_route_memo (*n_turns_from_to_intermediate)[MAX_STARS][MAX_PLAYERS];
extern std::uint8_t (*ship_n_turns_to)[MAX_STARS];
extern s_ai_ship_route_memo (*ship_n_turns_to_intermediate)[MAX_STARS];
extern std::uint32_t (*possible_ship_strengths)[MAX_PLAYERS][MAX_PLAYERS][AI_TURNS];
extern s_ai_colony_info* ai_colony_info;
extern s_ai_player_info* ai_player_info;
extern s_ai_star_info* ai_star_info;
extern std::uint8_t* star_in_range_of_player;           // [star] player bits
extern std::uint8_t* star_in_extended_range_of_player;  // [star] player bits
inline bool In_Extended_Range(int star_index, int player_index) {
  return Player_Bit(star_in_extended_range_of_player[star_index], player_index);
}
// A star index inside the tables (any galaxy size).
inline bool Star_In_Tables(int s) {
  return s >= 0 && s < MAX_STARS;
}
extern std::uint32_t (*enroute_ship_strengths)[MAX_PLAYERS][MAX_PLAYERS][AI_TURNS];
extern std::uint8_t (*enroute_ships)[MAX_PLAYERS][AI_TURNS];
extern std::uint8_t (*enroute_human_ships)[AI_TURNS];
extern std::uint8_t (*enroute_nonstealthy_ships)[MAX_PLAYERS];
extern std::int16_t* all_ships;  // combat-ready warships, sorted
extern std::int16_t n_all_ships;
extern std::int16_t (*i_all_combat_ships)[AI_STAR_COLUMNS];  // [player][star], -1 none
extern s_ai_tech* aitech;                                    // filled by Compute_AI_Tech_Info
extern s_airefit* airefit;
extern std::int32_t* ship_refit_desirabilities;

// Whether the planning tables exist (between Compute_AI_Data and
// Deallocate_AI_Data).
bool AI_Data_Ready();

// The pass and its release are the services Compute_AI_Data and
// Deallocate_AI_Data (game/services/ai.h).

// Worths, 16-bit, capped at 65,535 (Uncolonized_Planet_Worth_To_Player is a
// service).
std::uint16_t Colony_Worth_To_Player(int colony_index, int rater);
std::uint16_t Proximity_Worth_To_Player(int colony_index, int rater);
// The player whose race counts as the colony's population (0..7).
int Colony_Dominant_Player(int colony_index);
void Compute_Base_Planet_Values();
void Compute_Contextual_Planet_Values();

// The star lies within range parsecs of the given star or of its wormhole
// partner.
bool Star_In_Range_Of_Given_Star(int star_index, int given_star, int range);
// The players with a colony within their fuel range (1.5 times it) of the
// star.
void Find_Players_In_Range(int star_index, std::uint8_t in_range[MAX_PLAYERS],
                           std::uint8_t in_extended_range[MAX_PLAYERS]);
void Compute_Star_Player_Range_Info();
void Compute_Defensive_Stage_Points(int player_index);

// How much a warship would gain from a refit to its owner's best
// components; 0 for a captured ship or one already of its slot's design.
std::int32_t Refit_Desirability(int ship_index);
// The orders of the warship list (owner, then ships at a star by star,
// then the others by map position) and of the refit lists (rising
// desirability): negative, zero or positive, as a three-way comparison.
int sort_ships(std::int16_t a, std::int16_t b);
int airefit_cmp(const s_airefit_entry& a, const s_airefit_entry& b);

// Turns of the player's best route between two stars with at most one stop
// (in the supply range, or anywhere with any_stop); 255 unreachable. The
// stop (or -1) goes to *stop when it is given.
int Player_N_Turns_From_Star_To_Star_With_Intermediate(int player_index, int from_star, int to_star,
                                                       std::int16_t* stop, bool any_stop);
// The same for one ship from where it is now.
int Ship_N_Turns_To_Star_With_Intermediate(int ship_index, int star_index, std::int16_t* stop);
