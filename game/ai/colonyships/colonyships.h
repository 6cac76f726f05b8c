// A computer player's colony ships: the free planets it still wants, the
// ones already provided for, and which colony ship goes to each, alone or
// with an escort of warships; spare colony ships wait at its staging points.
// The list steps (Get_Colonizable_Planets, Delete_Already_Assigned_Planets,
// Assign_New_Colony_Ship_Destinations) are declared with the fleet orders
// (game/ai/fleets/fleets.h); Best_Uncolonized_Undestined_Planet is a
// service.
#pragma once
#include <cstdint>

#include "game/ai/fleets/fleets.h"

// The list of free planets, best last, after the pruning; count entries.
void Build_Colonizable_List(s_colonizable* list, std::int16_t* count);

// A ship of a non-player owner stands at the star.
bool Star_Has_Monster(int star_index);
// Of the rival colony ships (n of them), one at the star, else the one bound
// for it that arrives first; -1 none.
int I_Soonest_Enemy_Colony_Ship(const std::int16_t* rivals, int n, int star_index);
// Orders the colony ship of the list (n of them) that reaches the star first
// on its own; it leaves the list. Whether one was ordered.
bool Get_Best_Unescorted_Colony_Ship(std::int16_t* list, int* n, int star_index);
// Orders the colony ship of the list that reaches the star soonest, before
// the rival's arrival (rival_turns) and with enough escort against what the
// other owners bring there; it leaves the list. Whether one went.
bool Get_Best_Escorted_Colony_Ship(std::int16_t* list, int* n, int star_index, int rival_turns);
// The order of the staging points for spare colony ships: by the smallest
// first-turn strength any other empire whose range holds the star can bring
// there (0 when none can), rising.
std::uint32_t Candidate_Star_Strength(int star_index);
int Sort_candidate_stars(int a, int b);
