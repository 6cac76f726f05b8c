// Adding and removing a colony's buildings with everything a building
// changes besides its own flag: weaker buildings it replaces, the planet it
// changes, troops, the star's summaries and the capital.
#pragma once

void Add_Building(int colony_index, int building);
void Remove_Building(int colony_index, int building);
