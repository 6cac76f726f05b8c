// Random choices shared by the game rules: weighted choices in several
// widths, in-place shuffles, and the exact comparison of two fractions.
// Every draw goes through Random; the number and order of draws is fixed,
// since every machine of a network game must draw the same numbers.
#pragma once
#include <cstddef>
#include <cstdint>

// Index 0..n-1 by weight. While the weights total 512 or more every one is
// halved in place (the caller's array keeps the halved values). 0, with no
// draw, when every weight is 0.
std::int16_t Get_Weighted_Choice(std::uint16_t* weights, int n);
std::int16_t Get_Weighted_Choice_Long(std::int32_t* weights, int n);
// Every nonzero weight gets Random (spread) added in place; the index of the
// first largest weight.
std::int16_t Get_Weighted_Best_Choice(std::uint16_t* weights, int n, int spread);
std::int16_t Get_Weighted_Choice_Best_Long(std::int32_t* weights, int n, int spread);
// Index 0..n-1 by weight, the array unchanged; -1, with no draw, when every
// weight is 0. A zero weight is never chosen.
std::int16_t Get_Weighted_Choice_Char(const std::uint8_t* weights, int n);
std::int16_t Get_Weighted_Choice_Short(const std::uint16_t* weights, int n);
std::int16_t Get_Weighted_Choice_Int(const std::uint32_t* weights, int n);

// In-place shuffles: one draw per element, in index order.
void Shuffle_Char(std::uint8_t* values, int n);
void Shuffle_Sint(std::int16_t* values, int n);
void Shuffle_Int(std::int32_t* values, int n);
// Elements of any size (sizes 1, 2 and 4 go to the typed forms).
void Shuffle(void* values, std::size_t element_size, int n);

// -1 when a/b < c/d, 0 when equal, 1 when greater, exactly and without
// multiplication. A zero denominator answers 0.
int Compare_Ratios(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
