// Trade and research agreements: per-pair treaties whose yield starts at
// minus the base goal and grows each turn by about a fifth of a goal set by
// the two empires' populations, government, a race trait and the best trade
// leader.
#pragma once
#include <cstdint>

// Units of empire races (trade) and those plus android scientists
// (research) in every empire's colonies.
void Compute_N_Trade_And_Research_Pops();
// One turn of growth of every agreement in force, then the populations
// counted again (so a turn's growth uses those of the turn before).
void Process_Trade_And_Research_Agreements();

// min(trade populations) / 2, or / 4 while pirates trouble either empire.
int Base_Trade_Agreement_Goal(int p, int q);
// The base goal scaled by p's government, trade trait and best trade leader.
int Trade_Agreement_Goal(int p, int q);
// min(research populations) / 2.
std::int16_t Base_Research_Agreement_Goal(int p, int q);
// The base research goal scaled by p's government.
std::int16_t Research_Agreement_Goal(int p, int q);

void Process_Trade_Agreement(int p, int q);
void Process_Research_Agreement(int p, int q);
// Puts an agreement in force for both sides.
void Start_Trade_Agreement(int p, int q);
void Start_Research_Agreement(int p, int q);
