// What the computer empires produce: each turn's wants of every empire
// (warship strength, the largest hull, transports, spies, freighters, a
// colony ship), the empire-wide choices of its colonies' production, the
// building choice of a colony (also the automatic build of a human's
// colony) and the production bought outright.
#pragma once
#include <cstdint>

#include "game/model/player.h"

struct s_ship_design;

// The wants of each empire, rebuilt every turn by
// Compute_Empire_Building_Needs and lowered as the choices are made.
struct s_strength_need {
  std::int32_t total;     // mean strength of the warships, those being built included
  std::int32_t existing;  // of the existing warships only
  std::int32_t wanted;    // warship strength still wanted this turn
};
constexpr int NUM_HULL_KINDS = 9;  // six ship hulls and three orbital stations
struct s_ship_sizes {
  std::int32_t by_hull[NUM_HULL_KINDS];
  std::int32_t largest_wanted;  // largest hull wanted + 1
  std::int32_t n_warships;
  std::int32_t hull_sum;  // sum of hull + 1
  std::int32_t existing_hull_sum;
  std::int32_t weight_sum;  // sum of the hull weights
};
struct s_colony_ship_need {
  std::uint8_t owned;
  std::uint8_t needed;
  std::uint8_t under_way;
};
struct s_owned_wanted {
  std::uint8_t owned;
  std::uint8_t wanted;
};
extern s_strength_need player_total_strength_vs_ships[MAX_PLAYERS];
extern s_ship_sizes player_ship_sizes[MAX_PLAYERS];
extern s_colony_ship_need player_n_colony_ships[MAX_PLAYERS];
extern s_owned_wanted player_n_transports[MAX_PLAYERS];
extern s_owned_wanted player_n_spies[MAX_PLAYERS];
extern std::uint8_t player_n_freighter_groups_wanted[MAX_PLAYERS];

// By hull 0..8.
inline constexpr std::int32_t hull_weights[NUM_HULL_KINDS] = {1, 2, 3, 5, 8, 13, 0, 0, 0};
// Weight of the humans' weakest strength by difficulty 0..4.
inline constexpr std::int32_t difficulty_weights[5] = {1, 1, 2, 3, 4};

// Needs.
void Compute_Needs(int player_index);
void Compute_Freighter_Need(int player_index);
// A warship's rating against the opponents that matter to its owner.
std::uint16_t Mean_Ship_Strength(int ship_index);

// Choices.
void Assign_Empire_Building(int player_index);
// 0..1000: how much the colony wants building 1..48.
int Colony_Building_Score(int colony_index, int building);
void Assign_Colony_New_Building(int colony_index);
void Assign_Colony_Building(int colony_index);
void Empire_Buy_Outright(int player_index);

// Questions.
// 3, 2 or 1 for the fiercest war with an empire in contact, 0 at peace.
int Player_War_Level(int player_index);
// A unit of an empire at war with the owner lives in the colony.
bool Colony_Is_Conquered(int colony_index);
// Population units / 8 + industry - industry upkeep.
int Industry_Worth(int colony_index);
// Orders two colonies by rising industry worth.
bool colony_less_industry_cmp(int a, int b);
