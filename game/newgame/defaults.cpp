// Neutral defaults of the front end's services: screens go back where they
// came from, queries answer "none", decisions decline.
#include "game/model/screens.h"
#include "game/newgame/races/customization.h"
#include "game/newgame/services.h"

// The mutation screen comes with the front end; until then the block stays
// as the player had it.
void Evolutionary_Mutation_Screen(std::int8_t*) {}
