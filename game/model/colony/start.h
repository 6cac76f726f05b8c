// The starting colonies of a new game: the first population and the starting
// buildings by a fixed list, and for a home world the capital and, at the
// middle technology level, the starting ships.
#pragma once

// Building numbers in the order the starting buildings are given,
// 0-terminated.
inline constexpr int buildlist[44] = {41, 8,  40, 21, 22, 15, 7,  20, 37, 4,  31, 33, 34, 39, 2,
                                      12, 13, 32, 35, 10, 43, 16, 28, 25, 18, 19, 24, 26, 47, 27,
                                      6,  5,  23, 36, 29, 30, 46, 14, 45, 3,  42, 38, 0,  0};
// Most starting buildings by technology level 0..2.
inline constexpr int most_starting_buildings[3] = {3, 5, 9};

// The home world of the owner on the planet; the colony, -1 when every colony
// record is in use.
int Init_Homeworld_Colony(int planet_index, int owner);
// A further starting colony (advanced starts).
int Init_Non_Homeworld_Colony(int planet_index, int owner);
int Init_Homeworld_Colony2(int planet_index, int owner, bool home);
// Nothing to do: the advanced start's fleet is made elsewhere.
void Init_Advanced_Civilization_Fleet();
