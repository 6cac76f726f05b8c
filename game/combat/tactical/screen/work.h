// The battle screen's work bitmaps (98 x 98 each), carved from the screen
// block with its art.
#pragma once
#include <cstdint>

constexpr int COMBAT_WORK_BITMAP_SIZE = 98;
extern std::uint8_t* draw_ship_bitmap;
extern std::uint8_t* ship_bitmap;
extern std::uint8_t* combat_bitmap;
