// Draws of the game's random generator that several modules share: list
// shuffling, a draw that leaves the sequence as it was, and the seed file.
#pragma once
#include <cstdint>

// Shuffles the list in place by n x 3 / 2 swaps of two positions, each
// drawn with Random (from the clock when use_clock is set). Galaxy
// generation draws through it, so its body is already the full rule.
void Randomize_List(std::int16_t* list, int n, int use_clock);
// Random (n) without advancing the game's sequence.
std::int16_t Random_With_Restore(int n);
// The number in the text file "seed", 0 when there is none.
std::int32_t Read_Random_Seed();
