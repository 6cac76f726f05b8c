// The bombing estimate of a computed-battle game.
#pragma once
#include <cstdint>

// The bomb hits the listed warships deliver on the colony in three passes
// of the computed battle's fire (its record table is rebuilt).
std::int16_t Strategic_Bombardment(std::int16_t* ships, int count, int colony_index);
