#include "tools/standin/picture_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "engine/graphics/picture.h"

namespace {

using standin::Ascii_Grid;
using standin::Grid;

// Decodes frame f of a run-coded picture over image, counting zero bytes in runs.
int Decode(const std::vector<std::uint8_t>& p, int frame, Grid& image) {
  int zeros = 0;
  // Runs are drawn onto the grid passed in, not onto a blank one, so a delta frame decoded over
  // the previous frame's result rebuilds the whole image. The zero count lets callers check that
  // runs never carry transparent pixels.
  For_Each_Sprite_Run(p.data(), frame, [&](int row, int col, const std::uint8_t* b, int n) {
    for (int i = 0; i < n; ++i) {
      zeros += b[i] == 0;
      image.at(col + i, row) = b[i];
    }
  });
  return zeros;
}

TEST(PictureWriter, AsciiGrids) {
  // '.' and ' ' give 0, digits give their own value and 'Z' gives 35, while the map turns 'x' into
  // 200.
  Grid g = Ascii_Grid({".1Z", "9 x"}, {{'x', 200}});
  EXPECT_EQ(g.width, 3);
  EXPECT_EQ(g.height, 2);
  EXPECT_EQ(g.pixels, (std::vector<std::uint8_t>{0, 1, 35, 9, 0, 200}));
  EXPECT_THROW(Ascii_Grid({"12", "1"}), std::invalid_argument);
  EXPECT_THROW(Ascii_Grid({"1?"}), std::invalid_argument);
}

TEST(PictureWriter, SpriteFramesDecodeToTheirImagesWithoutZerosInRuns) {
  // A fixed seed gives each trial the same sizes and pixels on every run, so a failing trial can
  // be replayed.
  std::mt19937 random(7);
  for (int trial = 0; trial < 40; ++trial) {
    const int w = 1 + static_cast<int>(random() % 23);
    const int h = 1 + static_cast<int>(random() % 9);
    standin::Picture_Desc desc;
    // Frames 0 and 3 are key frames and the rest are deltas; the decoding loop below starts built
    // afresh at the same frames.
    desc.key_interval = 3;
    Grid image(w, h);
    for (int f = 0; f < 5; ++f) {
      // Each frame paints over the last (pixels never turn transparent).
      for (auto& px : image.pixels)
        if (random() % 3 == 0) px = static_cast<std::uint8_t>(1 + random() % 255);
      // New pixel values run from 1 to 255 and are never 0, since a delta frame may not clear a
      // pixel.
      desc.frames.push_back(image);
    }
    std::vector<std::uint8_t> p = standin::Write_Picture(desc);
    ASSERT_EQ(Picture_Header(p.data()).total_frames, 5);
    Grid built(w, h);
    for (int f = 0; f < 5; ++f) {
      if (f % 3 == 0) built = Grid(w, h);
      ASSERT_EQ(Decode(p, f, built), 0);
      ASSERT_EQ(built.pixels, desc.frames[f].pixels) << "trial " << trial << " frame " << f;
      ASSERT_EQ(Picture_Frame_Offset(p.data(), f) % 2, 0u);
    }
    // The table holds one offset past the last frame, and it equals the picture's size.
    EXPECT_EQ(Picture_Frame_Offset(p.data(), 5), p.size());
  }
}

TEST(PictureWriter, DeltaFramesHoldOnlyChangedPixels) {
  standin::Picture_Desc desc;
  desc.frames = {Ascii_Grid({"11", "11"}), Ascii_Grid({"11", "12"})};
  std::vector<std::uint8_t> p = standin::Write_Picture(desc);
  int runs = 0;
  For_Each_Sprite_Run(p.data(), 1, [&](int row, int col, const std::uint8_t* b, int n) {
    ++runs;
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(b[0], 2);
  });
  EXPECT_EQ(runs, 1);
}

TEST(PictureWriter, HeaderFlagsAndPaletteBlock) {
  standin::Picture_Desc desc;
  desc.kind = 1;
  desc.glassed = true;
  desc.full_store = true;
  desc.advance_rule = true;
  desc.repeat_frame = 1;
  desc.current_frame = 1;
  desc.frames = {Grid(3, 2, 1), Grid(3, 2, 2)};
  desc.palette_start = 250;
  desc.palette = {{1, 2, 3}, {4, 5, 6}};
  std::vector<std::uint8_t> p = standin::Write_Picture(desc);
  const s_animation_header h = Picture_Header(p.data());
  EXPECT_EQ(h.ddx, 3);
  EXPECT_EQ(h.ddy, 2);
  EXPECT_EQ(h.current_frame, 1);
  EXPECT_EQ(h.repeat_frame, 1);
  EXPECT_EQ(h.mask, 1 | 0x04 | 0x08 | 0x10 | 0x20);
  const std::uint8_t* block = Picture_Palette_Block(p.data());
  ASSERT_NE(block, nullptr);
  // The palette block follows a 12-byte header and three 4-byte frame offsets: one for each of the
  // two frames plus the end entry.
  EXPECT_EQ(block - p.data(), 12 + 4 * 3);
  EXPECT_EQ(block[0], 250);
  EXPECT_EQ(block[2], 2);
  EXPECT_EQ(block[4 + 4 + 3], 6);
  EXPECT_EQ(p[Picture_Frame_Offset(p.data(), 1) + 5], 2);
}

TEST(PictureWriter, RefusesWhatCannotBeStored) {
  standin::Picture_Desc desc;
  EXPECT_THROW(standin::Write_Picture(desc), std::invalid_argument);  // no frames
  desc.frames = {Grid(2, 2, 1), Grid(3, 2, 1)};
  EXPECT_THROW(standin::Write_Picture(desc), std::invalid_argument);  // sizes differ
  desc.frames = {Grid(2, 2, 1), Grid(2, 2, 0)};
  EXPECT_THROW(standin::Write_Picture(desc), std::invalid_argument);  // delta clears
  desc.frames = {Grid(2, 2, 1)};
  desc.kind = 2;
  EXPECT_THROW(standin::Write_Picture(desc), std::invalid_argument);  // not 640x480
  desc.kind = 0;
  desc.palette_start = 200;
  // This would need colours 200 through 256, one past index 255.
  desc.palette.assign(57, {0, 0, 0});
  EXPECT_THROW(standin::Write_Picture(desc), std::invalid_argument);  // past 255
}

}  // namespace
