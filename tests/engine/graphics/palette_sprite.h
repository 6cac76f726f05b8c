// A small sprite that carries a palette block of its own, written by the
// stand-in writer: two 4 x 3 frames (colours 6 and 7) and colours 10, 11 and
// 12 set to (1, 2, 3), (4, 5, 6) and (7, 8, 9).
#pragma once
#include <cstdint>
#include <vector>

#include "tools/standin/picture_writer.h"

inline std::vector<std::uint8_t> Palette_Sprite() {
  standin::Picture_Desc desc;
  desc.frames = {standin::Grid(4, 3, 6), standin::Grid(4, 3, 7)};
  desc.palette_start = 10;
  desc.palette = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  return standin::Write_Picture(desc);
}
