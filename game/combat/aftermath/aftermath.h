// What follows the battles: the fate of a beaten colony, the retreat of
// beaten ships, the discoveries claimed by an empire alone at a star and the
// monster that a human paid to go elsewhere.
#pragma once
#include <cstdint>

#include "game/services/combat.h"  // Do_Dragon_Bribe

struct s_battle_result;

// After the attacker (the owner of the first listed ship) won the space
// battle over the colony.
void Do_Attacker_Beat_Colony_Stuff(const std::int16_t* ships, int count, int colony_index,
                                   s_battle_result* result);
void Do_System_Discoveries_At_Star(int star_index);
// A claimed one-shot special (50 and above) is cleared with the specials of
// the star's planets.
void Reset_One_Shot_System_Special(int star_index);
// The first planet (orbit 0 to 4) of the star that satisfies the test, -1 none.
int Find_Planet_At_Star_Satisfying(int star_index, bool (*test)(int planet_index));
bool Planet_Has_Splinter_Colony(int planet_index);
// A listed ship in orbit carries the stellar converter.
bool Has_Stellar_Converter(const std::int16_t* ships, int count);
// Stars holding a colony of the empire.
int N_Enemy_Stars(int empire);
// Those of them within the attacker's normal range.
int N_Enemy_Stars_In_Range(int attacker, int empire);
bool Player_Owns_Transports(int empire);
