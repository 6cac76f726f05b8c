// The colony leader's skills as the colony rules count them.
#pragma once
#include <cstdint>

// The serving colony leader's level (0..5), or -1 when there is none.
int Colony_Leader_Level(int colony_index);
// (level + 1) x advanced_factor with the advanced bit of the special skill
// mask (tested first), (level + 1) x basic_factor with the basic bit, else 0.
int Colony_Leader_Grade_Bonus(int colony_index, std::uint32_t advanced, std::uint32_t basic,
                              int advanced_factor, int basic_factor);
// The grade of a skill: 2 advanced, 1 basic, 0 none (advanced tested first).
int Colony_Leader_Grade(int colony_index, std::uint32_t advanced, std::uint32_t basic);
