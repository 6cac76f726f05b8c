// Pictures loaded from archives are checked against their entries before
// they are first drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/lbx/loaded_entries.h"
#include "tests/engine/graphics/drawing_fixture.h"
#include "tests/engine/graphics/palette_sprite.h"
#include "tests/support/fatal.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace {

using standin::Grid;
using Bytes = std::vector<std::uint8_t>;

// Overwrites 4 bytes at a byte offset with v in host byte order; used to change words of the frame
// table.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  std::memcpy(b.data() + at, &v, 4);
}

using PictureEntryTest = DrawingTest;

// An archive entry is not checked when it is loaded; the first Draw checks it and sets its checked
// flag.
TEST_F(PictureEntryTest, SoundPicturesAreCheckedOnceAndDrawn) {
  // Entry 0 carries its own palette and two frames of colours 6 and 7; entry 1 is a 2 x 2 bitmap
  // of colour 5.
  standin::Write_Lbx("PICS.LBX", {Palette_Sprite(), standin::Write_Bitmap(Grid(2, 2, 5))});
  std::uint8_t* sprite = Farload("PICS.LBX", 0);
  std::uint8_t* bitmap = Farload("PICS.LBX", 1);
  EXPECT_FALSE(Find_Loaded_Entry(sprite)->checked);
  Draw(10, 10, sprite);
  Draw(20, 10, bitmap);
  EXPECT_TRUE(Find_Loaded_Entry(sprite)->checked);
  EXPECT_TRUE(Find_Loaded_Entry(bitmap)->checked);
  EXPECT_EQ(at(10, 10), 6);
  // (21, 11) is the bitmap's last pixel, drawn from (20, 10).
  EXPECT_EQ(at(21, 11), 5);
  // The first Draw advanced the sprite, so this draw shows frame 1 (colour 7). An entry already
  // checked is drawn without stopping.
  Draw(10, 10, sprite);
  EXPECT_EQ(at(10, 10), 7);
}

using PictureEntryDeathTest = PictureEntryTest;

// Each case damages a copy of a good entry, stores it as entry 1 behind a 3-byte entry 0, and Draw
// must end the program with a message naming the archive and the entry.
TEST_F(PictureEntryDeathTest, DamagedPicturesAreRefusedBeforeTheyAreDrawn) {
  const Bytes sound = Palette_Sprite();
  // table_end is where the frame table of three 4-byte words ends.
  const std::uint32_t table_end = PICTURE_HEADER_SIZE + 4 * 3;
  // data is where frame data starts, after the palette block's 4-byte header and three 4-byte
  // colours.
  const std::uint32_t data = table_end + 4 + 3 * 4;
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  const Case cases[] = {
      {"shorter than its header", [](Bytes& b) { b.resize(10); }},
      {"negative frame count", [](Bytes& b) { b[7] = 0xFF; }},
      {"frame table past the end", [](Bytes& b) { b[6] = 0x70; }},
      {"palette block past the end", [&](Bytes& b) { b.resize(table_end + 8); }},
      {"colour count past the end", [&](Bytes& b) { b[table_end + 2] = 200; }},
      {"frame before the palette block", [&](Bytes& b) { Put32(b, 12, data - 4); }},
      {"frame past the end",
       [&](Bytes& b) { Put32(b, 16, static_cast<std::uint32_t>(b.size() + 1)); }},
      {"frames out of order",
       [&](Bytes& b) {
         // Swaps the two frame-table words at bytes 12 and 16.
         std::uint32_t first, second;
         std::memcpy(&first, b.data() + 12, 4);
         std::memcpy(&second, b.data() + 16, 4);
         Put32(b, 12, second);
         Put32(b, 16, first);
       }},
  };
  for (const Case& c : cases) {
    Bytes bad = sound;
    c.damage(bad);
    standin::Write_Lbx("BAD.LBX", {Bytes(3, 1), bad});
    EXPECT_FATAL(Draw(0, 0, Farload("BAD.LBX", 1)), 1,
                 "^BAD\\.LBX \\[entry 1\\]  has been corrupted\\.\n$")
        << c.what;
    // Closing the archive lets the next case write and load BAD.LBX again.
    Farload_Close();
  }
  // Every way in checks the entry.
  Bytes bad = sound;
  // The frame end now points one byte past the entry.
  Put32(bad, 16, static_cast<std::uint32_t>(bad.size() + 1));
  standin::Write_Lbx("BAD.LBX", {bad});
  // An 8 x 8 blank bitmap for the two calls that draw into a bitmap.
  Bytes target(static_cast<std::size_t>(Get_Bitmap_Size(8, 8)));
  Create_Blank_Bitmap(8, 8, target.data());
  // The check is not limited to Draw: drawing into a bitmap, setting the frame and loading the
  // palette refuse the entry as well.
  EXPECT_FATAL(Draw_Picture_To_Bitmap(target.data(), Farload("BAD.LBX", 0)), 1, "corrupted");
  EXPECT_FATAL(Add_Picture_To_Bitmap(0, 0, Farload("BAD.LBX", 0), target.data()), 1, "corrupted");
  EXPECT_FATAL(Set_Animation_Frame(Farload("BAD.LBX", 0), 1), 1, "corrupted");
  EXPECT_FATAL(Draw_Palette(Farload("BAD.LBX", 0)), 1, "corrupted");
}

}  // namespace
