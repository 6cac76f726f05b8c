#include "tools/standin/gen/room_pointer.h"

#include <array>

#include "tools/standin/palette_builder.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// Each tone's place among the pointer's shades, and the shade of the source
// ramp whose colour the first of them takes (the others the next ones).
constexpr int kToneSlot[4] = {0, 0, 3, 6};
constexpr int kSourceShade = 7;  // the first slot's shade in the source ramp

static_assert(POINTER_IMAGE_SIZE == 24);

}  // namespace

Grid Hand_Pointer_Shape() {
  Grid g(POINTER_IMAGE_SIZE, POINTER_IMAGE_SIZE, POINTER_CLEAR);
  Fill(g, 1, 0, 4, 11, POINTER_LIGHT);  // the pointing finger
  Fill(g, 5, 6, 8, 12, POINTER_LIGHT);  // the folded fingers
  Fill(g, 9, 7, 12, 12, POINTER_LIGHT);
  Fill(g, 13, 8, 15, 12, POINTER_LIGHT);
  Fill(g, 1, 12, 15, 18, POINTER_LIGHT);   // the palm
  Fill(g, 16, 11, 19, 15, POINTER_LIGHT);  // the thumb
  for (const int x : {5, 9, 13}) Fill(g, x, 9, x, 12, POINTER_MIDDLE);
  Fill(g, 3, 19, 14, 22, POINTER_DARK);  // the cuff
  return g;
}

Grid Arrow_Pointer_Shape() {
  Grid g(POINTER_IMAGE_SIZE, POINTER_IMAGE_SIZE, POINTER_CLEAR);
  for (int y = 0; y < 15; ++y) Fill(g, 0, y, y * 2 / 3, y, POINTER_LIGHT);
  for (int y = 11; y < 21; ++y) Fill(g, 3 + (y - 11) / 2, y, 5 + (y - 11) / 2, y, POINTER_MIDDLE);
  return g;
}

std::vector<std::uint8_t> Room_Pointer(const Grid& shape, int palette, int ramp) {
  Grid g = shape;
  for (std::uint8_t& p : g.pixels) {
    p = p == POINTER_CLEAR ? std::uint8_t{0}
                           : static_cast<std::uint8_t>(ROOM_POINTER_FIRST + kToneSlot[p]);
  }
  Outline(g);
  const std::array<Rgb, 256> colors = Standard_Palette(palette);
  Picture_Desc desc;
  desc.frames.push_back(g);
  desc.palette_start = ROOM_POINTER_FIRST;
  for (int k = 0; k < ROOM_POINTER_SHADES; ++k)
    desc.palette.push_back(colors[color::Ramp(ramp, kSourceShade + k)]);
  return Write_Picture(desc);
}

}  // namespace standin
