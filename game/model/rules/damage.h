// The expected damage of a hundred shots, used by the combat ratings.
#pragma once
#include <cstdint>

// Over the rolls 1..100 (96 and above always hit at the maximum): the sum of
// the damage left after the absorption, for a weapon of the given minimum
// and maximum against a hit threshold, with a roll bonus.
std::int32_t Actual_Expected_Damage(int minimum, int maximum, int threshold, int bonus,
                                    int absorption);
