// The best component of each kind an empire knows, and the computer players'
// table of them. Each query scans its component table from the last row
// down to row 1 and answers the first row whose application the empire
// knows, 0 when none.
#pragma once
#include <cstdint>

struct s_player;

// One empire's row of the component table.
struct s_ai_tech {
  std::int16_t best_shield;
  std::int16_t best_armor;
  std::int16_t best_computer;
  // The research cost of the weapon's field / 100 (at most 255), the
  // highest over the known beams (rows 1..13) and missiles (rows 14..20).
  std::uint8_t beam_level;
  std::uint8_t missile_level;
};

int Player_Best_Ship_Shield(const s_player* empire);
int Player_Best_Computer(const s_player* empire);
int Player_Best_Fuel(const s_player* empire);
int Player_Best_Drive(const s_player* empire);
// 3, 2 or 1 by the strongest planetary shield application known, 0 none.
int Player_Best_Planetary_Shield(const s_player* empire);
// Player_Best_Armor, Player_Best_Rifle and Player_Best_Personal_Shield are
// services (game/services/ai.h).

// The weapon level of one weapon row: its field's research cost / 100.
int Weapon_Tech_Level(int weapon_row);

// Zeroes the eight rows and fills those of the empires still in the game;
// then every empire in the game that lacks the settlement application looks
// for its best free planet (for the pruning that search does).
void Compute_AI_Tech_Info(s_ai_tech rows[8]);
