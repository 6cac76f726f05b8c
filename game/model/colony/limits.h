// Population limits: how many units of a race fit on a planet, whether one
// more fits in a colony, and the population sums of an empire.
#pragma once
#include <cstdint>

// (min(100, percent of the climate + 25 if tolerant) x base of the size + 50)
// / 100.
int Size_And_Climate_Max_Population(int size, int climate, bool tolerant);
// The climate an aquatic empire race counts: 4 and 6 as 8, 5 and 8 as 9.
// Unchanged for other races and for codes 8 and above.
int Player_Effective_Climate(int race, int climate);
// The limit of one race code on a planet of that size and climate.
int Size_And_Climate_Race_Pop_Limit(int size, int climate, int race);
// 2 x size + 2.
int Size_Subterranean_Pop_Bonus(int size);
// The race's limit in the colony (its effective climate, application 3 and
// building 15 counted).
int Colony_Race_Pop_Limit(int colony_index, int race);
// The climate a colony takes from its planet at each pass: the planet's,
// but a toxic world under a planetary shield is barren.
int Colony_Planet_Climate(int colony_index);
// The colony's limit (as the planet's for its owner) in the climate its
// planet gives it at its next pass; 0 for an outpost.
int Colony_Max_Population_In_Planet_Climate(int colony_index);
// The limit an empire would have (or has) on a planet.
int Planet_Max_Population_For_Player(int planet_index, int empire);
// Whether one more unit of the race fits in the colony.
bool Room_For_Another_Dude(int colony_index, int race);
// Sum of the empire's own limit over its colonies (outposts left out).
int Get_Player_Max_Population(int empire);
// Units of the empire's colonies at the star.
int Get_System_Population(int star_index, int empire);
