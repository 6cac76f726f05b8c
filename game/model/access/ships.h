// Named questions about ship records.
#pragma once
#include <cstdint>

// The owner byte. A ship index outside 0..499 or an owner byte outside
// 0..15 is memory corruption: the program ends with a message.
std::int16_t Ship_Owner(int ship_index);
// From the location code alone: 1 in transit (500..999), 2 ordered (1000 up
// to 1000 + NUM_STARS, the attackers' home included), else 0.
std::int16_t Ship_Status(int ship_index);
// A warship (ship type 0).
bool Is_Combat_Ship(int ship_index);
