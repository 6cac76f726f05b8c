// The built-in alphabet: 5 x 7 pixel patterns of the characters 32 to 126,
// seven rows each, bit 4 the leftmost column. The built-in font and the
// stand-in font archive are both drawn from it.
#pragma once
#include <cstdint>

constexpr int SYSTEM_ALPHABET_FIRST = 32;
constexpr int SYSTEM_ALPHABET_COUNT = 95;
constexpr int SYSTEM_ALPHABET_ROWS = 7;
constexpr int SYSTEM_ALPHABET_COLUMNS = 5;

extern const std::uint8_t system_alphabet[SYSTEM_ALPHABET_COUNT][SYSTEM_ALPHABET_ROWS];
