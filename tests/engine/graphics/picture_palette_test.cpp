// A picture's own colours read from its archive entry without the picture:
// a sound entry gives them, a damaged one nothing (and no stray bytes).
#include "engine/graphics/picture_palette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "tests/engine/graphics/drawing_fixture.h"
#include "tests/engine/graphics/palette_sprite.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using PicturePaletteTest = DrawingTest;

// Each case changes a copy of a good entry, stores it as entry 1, and checks the return value, the
// colour count and every byte of the block after the call.
TEST_F(PicturePaletteTest, ThePaletteIsReadAsFarAsTheEntryHoldsIt) {
  // The palette block's 4-byte header starts at table_end, right after three frame-table words.
  const std::size_t table_end = PICTURE_HEADER_SIZE + 4 * 3;
  struct Case {
    const char* what;
    std::function<void(Bytes&)> change;
    bool read;
    int count;  // colours read
  };
  const Case cases[] = {
      {"sound", [](Bytes&) {}, true, 3},
      {"more colours than the block holds", [&](Bytes& b) { b[table_end + 2] = 4; }, false, 0},
      {"a negative colour count", [&](Bytes& b) { b[table_end + 3] = 0xFF; }, true, 0},
      {"no palette of its own", [](Bytes& b) { b[11] &= ~PICTURE_OWN_PALETTE; }, false, 0},
      {"shorter than its header", [](Bytes& b) { b.resize(10); }, false, 0},
      {"a negative frame count", [](Bytes& b) { b[7] = 0xFF; }, false, 0},
      {"frame table past the end", [](Bytes& b) { b[6] = 0x70; }, false, 0},
      {"palette header past the end", [&](Bytes& b) { b.resize(table_end + 2); }, false, 0},
      {"cut inside the colours", [&](Bytes& b) { b.resize(table_end + 4 + 4 * 2 + 1); }, false, 0},
      {"a first frame inside the colours",
       [&](Bytes& b) {
         // Points the first frame at the second colour's last byte, inside the colour list.
         const std::uint32_t inside = table_end + 4 + 4 * 2;
         std::memcpy(b.data() + PICTURE_HEADER_SIZE, &inside, 4);
       },
       false, 0},
  };
  for (const Case& c : cases) {
    Bytes entry = Palette_Sprite();
    c.change(entry);
    standin::Write_Lbx("PAL.LBX", {Bytes(3, 1), entry});
    Picture_Palette_Bytes block;
    // 0xEE fills the block, so any byte the read leaves untouched shows up in the checks below.
    block.fill(0xEE);
    EXPECT_EQ(Read_Picture_Palette("PAL.LBX", 1, block), c.read) << c.what;
    s_palette_header h;
    // The block begins with the palette header: start colour and colour count.
    std::memcpy(&h, block.data(), sizeof h);
    EXPECT_EQ(h.count, c.count) << c.what;
    if (c.read && c.count > 0) {
      EXPECT_EQ(h.start, 10) << c.what;
      // Colour 11: {flag, 4, 5, 6}.
      EXPECT_EQ(block[4 + 4 * 1 + 1], 4) << c.what;
      EXPECT_EQ(block[4 + 4 * 1 + 3], 6) << c.what;
    }
    // Nothing beyond the colours read is left from before.
    for (std::size_t i = 4 + 4 * static_cast<std::size_t>(c.count); i < block.size(); ++i) {
      ASSERT_EQ(block[i], 0) << c.what << " byte " << i;
    }
    // Closing the archive lets the next case write and load PAL.LBX again.
    Farload_Close();
  }
}

}  // namespace
