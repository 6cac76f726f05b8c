// Espionage: the end-of-turn spy step, the spy bonuses, computer players'
// deployment, theft, sabotage, framing, assassinations and the return of
// spies home.
#pragma once
#include <cstdint>

// a's spies against b come home as agents (at most 63 agents); nothing when
// there are none or a is b.
void Bring_Home_Spies_Vs(int a, int b);
