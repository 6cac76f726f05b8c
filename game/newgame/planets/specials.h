// Star and planet specials drawn during generation, the space-monster roll,
// the wormhole links and the marooned leaders.
#pragma once
#include <cstdint>

constexpr int NUM_SPECIAL_VALUES = 12;  // 0 none .. 11 the special star
constexpr std::uint8_t SPECIAL_WORMHOLE = 1;
constexpr std::uint8_t SPECIAL_TREASURE_SMALL = 2;
constexpr std::uint8_t SPECIAL_TREASURE_LARGE = 3;
constexpr std::uint8_t SPECIAL_PLANET_A = 4;
constexpr std::uint8_t SPECIAL_PLANET_B = 5;
constexpr std::uint8_t SPECIAL_FOOD_PLANET = 6;
constexpr std::uint8_t SPECIAL_SPLINTER_COLONY = 7;
constexpr std::uint8_t SPECIAL_ARTIFACTS = 10;
constexpr int NO_SPECIAL_PERCENT = 64;
constexpr int MAX_SPACE_MONSTERS = 20;
constexpr int FIRST_MAROONABLE_LEADERS = 38;  // leader records 0..37

// Draw weights of the values 1..11 (entry 0: the chance in 100 of no special).
extern const std::uint8_t planet_special_weighted_chance[NUM_SPECIAL_VALUES];

// Counters of the generation attempt.
extern std::uint8_t n_wormholes;
extern std::uint8_t n_marooned_heroes;
extern std::uint8_t n_space_monsters;

// The per-star draw of the star loop, then the space-monster roll.
void Generate_Star_Special(int star_index);
// The chooser: draws a value by weight, leaving out the excluded ones (bit v
// excludes value v), and places it; with apply 0 nothing is written (but the
// marooned-leader counter still counts). The value is 0 after 100 refused
// draws.
void Get_A_Planet_Or_Star_Special(int star_index, std::int16_t* wormhole_flag,
                                  std::int16_t* special, int apply, std::uint32_t excluded);
