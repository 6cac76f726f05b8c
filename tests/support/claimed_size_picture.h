// A square picture whose header may claim another size than its pixels, as
// an archive's picture can: the attack on a destination of a fixed size.
//
//   standin::Grid g;
//   const auto picture = testenv::Claimed_Size_Picture(0, 40, 32767, &g);
#pragma once
#include <cstdint>
#include <vector>

#include "tools/standin/picture_writer.h"

namespace testenv {

// kind 0 run-coded, 1 bitmap; side x side pixels, each non-zero and
// differing from its neighbours; claims (0 none) written over the header's
// width and height. The pixels go to *grid.
inline std::vector<std::uint8_t> Claimed_Size_Picture(int kind, int side, int claims,
                                                      standin::Grid* grid) {
  *grid = standin::Grid(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      grid->at(x, y) = static_cast<std::uint8_t>(1 + (x + 7 * y) % 250);
  standin::Picture_Desc desc;
  desc.kind = kind;
  desc.frames = {*grid};
  std::vector<std::uint8_t> picture = standin::Write_Picture(desc);
  if (claims != 0) {
    picture[0] = picture[2] = static_cast<std::uint8_t>(claims & 0xFF);
    picture[1] = picture[3] = static_cast<std::uint8_t>((claims >> 8) & 0xFF);
  }
  return picture;
}

}  // namespace testenv
