/*
 * Tests for palette reduction. Colours are gathered from palette pictures into
 * reduced_palette_list, cut down into ncubes cubes by Reduce_Palette, and written into
 * current_palette by Compress_Reduced_Palette_Groups. Each entry is four bytes: three colour
 * components after a first byte that the results set to 1. The tests read results back through
 * these shared globals, so the collecting tests call Clear_Reduced_Palette_Groups first to start
 * from an empty list.
 */
#include "engine/graphics/reduce.h"

#include <gtest/gtest.h>

#include "engine/graphics/picture.h"
#include "engine/palette/palette.h"
#include "tests/engine/graphics/drawing_fixture.h"
#include "tests/support/fatal.h"
#include "tools/standin/picture_writer.h"

namespace {

using standin::Rgb;

class ReduceTest : public DrawingTest {
 protected:
  static std::vector<std::uint8_t> Palette_Picture(const std::vector<Rgb>& colours) {
    standin::Picture_Desc desc;
    desc.kind = 1;
    desc.frames = {standin::Ascii_Grid({"1"})};
    desc.palette = colours;
    return standin::Write_Picture(desc);
  }
  // Returns the four bytes of collected entry i. Palette below reads current_palette, which holds
  // four bytes per colour in the same layout.
  static std::vector<int> Entry(int i) {
    const std::uint8_t* e = reduced_palette_list[i];
    return {e[0], e[1], e[2], e[3]};
  }
  static std::vector<int> Palette(int c) {
    const std::uint8_t* e = current_palette + 4 * c;
    return {e[0], e[1], e[2], e[3]};
  }
};

TEST_F(ReduceTest, MedianCutSplitsTheLongestExtentFirst) {
  std::uint8_t list[3][4] = {{0, 0, 0, 0}, {0, 0, 0, 2}, {0, 63, 0, 0}};
  // Component 1 spans 0 to 63 while component 3 spans only 0 to 2, so the cut falls on component
  // 1. The first two colours average to 0, 0, 1 and the third stays alone.
  Reduce_Palette(list, 0, 3, 2);
  EXPECT_EQ(ncubes, 2);
  EXPECT_EQ((std::vector<int>{list[0][0], list[0][1], list[0][2], list[0][3]}),
            (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ((std::vector<int>{list[1][0], list[1][1], list[1][2], list[1][3]}),
            (std::vector<int>{1, 63, 0, 0}));
}

TEST_F(ReduceTest, EqualColoursMakeOneCubeRepeated) {
  std::uint8_t list[8][4] = {};
  for (int i = 0; i < 4; ++i) {
    list[i][1] = 10;
    list[i][2] = 20;
    list[i][3] = 30;
  }
  // Four identical colours cannot be split, so only one cube results, yet all four entries are
  // written with that colour.
  Reduce_Palette(list, 0, 4, 4);
  EXPECT_EQ(ncubes, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i][0], 1);
    EXPECT_EQ(list[i][1], 10);
    EXPECT_EQ(list[i][2], 20);
    EXPECT_EQ(list[i][3], 30);
  }
}

TEST_F(ReduceTest, SortKeepsCollectionOrderOfEqualComponents) {
  std::uint8_t list[4][4] = {{0, 5, 1, 0}, {0, 0, 2, 0}, {0, 5, 3, 0}, {0, 0, 4, 0}};
  Initial_Cube(list, 4);
  // Component 1 holds 5, 0, 5, 0. The sorted order puts entries 1 and 3 before 0 and 2, and each
  // pair keeps the order in which it was collected.
  Sort_Cube_Points(list, 0, 0);
  EXPECT_EQ((std::vector<int>{HistPtr[0], HistPtr[1], HistPtr[2], HistPtr[3]}),
            (std::vector<int>{1, 3, 0, 2}));
}

TEST_F(ReduceTest, EveryResultStaysAColour) {
  // Two far colours with a heavy gap at the end: both halves keep a colour.
  std::uint8_t list[2][4] = {{0, 0, 0, 0}, {0, 63, 63, 63}};
  Reduce_Palette(list, 0, 2, 2);
  EXPECT_EQ(ncubes, 2);
  for (auto& e : list)
    for (int a = 1; a < 4; ++a) EXPECT_LE(e[a], 63);
  // Nothing to reduce: the list is left as it was.
  std::uint8_t none[1][4] = {{7, 70, 80, 90}};
  // A count of zero leaves the list untouched, so the first byte keeps its 7 instead of being set
  // to 1.
  Reduce_Palette(none, 0, 0, 4);
  EXPECT_EQ(none[0][0], 7);
}

TEST_F(ReduceTest, CollectAndCompress) {
  Clear_Reduced_Palette_Groups();
  std::vector<Rgb> colours;
  for (int i = 0; i < 40; ++i) colours.push_back(Rgb{static_cast<std::uint8_t>(i), 1, 2});
  std::vector<std::uint8_t> pic = Palette_Picture(colours);
  Add_Reduced_Palette_Group(pic.data());
  ASSERT_EQ(reduced_palette_count, 40);
  reduced_palette_list[45][1] = 9;  // beyond what was collected
  // Asking for 64 entries with only 40 collected copies those 40 unchanged. Entries 40 to 63 of
  // the list are copied too, as colour 145 shows by holding entry 45.
  Compress_Reduced_Palette_Groups(100, 64);
  EXPECT_EQ(Palette(100), (std::vector<int>{1, 0, 1, 2}));
  EXPECT_EQ(Palette(139), (std::vector<int>{1, 39, 1, 2}));
  EXPECT_EQ(Palette(145), (std::vector<int>{1, 9, 0, 0}));
  // Reduced into 8 entries.
  Add_Reduced_Palette_Group(pic.data());
  // The second add appends to the first 40 without clearing, and the eight cubes fill colours 10
  // to 17.
  Compress_Reduced_Palette_Groups(10, 8);
  for (int c = 10; c < 18; ++c) EXPECT_EQ(Palette(c)[0], 1);
  EXPECT_EQ(ncubes, 8);
  // A range past the palette's end writes only inside it.
  Compress_Reduced_Palette_Groups(250, 20);
  EXPECT_EQ(Palette(255)[0], 1);
}

TEST_F(ReduceTest, Limits) {
  Clear_Reduced_Palette_Groups();
  std::vector<std::uint8_t> pic = Palette_Picture(std::vector<Rgb>(256, Rgb{1, 1, 1}));
  Add_Reduced_Palette_Group(pic.data());
  Add_Reduced_Palette_Group(pic.data());
  // Two 256-colour palettes reach the limit of 512 exactly, so adding one more colour exits.
  EXPECT_EQ(reduced_palette_count, 512);
  std::vector<std::uint8_t> one = Palette_Picture({Rgb{1, 1, 1}});
  EXPECT_FATAL(Add_Reduced_Palette_Group(one.data()), 1,
               "Too many colors to reduce from \\(Max 512\\)");
  std::vector<std::uint8_t> bare = standin::Write_Bitmap(standin::Ascii_Grid({"1"}));
  EXPECT_FATAL(Add_Reduced_Palette_Group(bare.data()), 1,
               "Palette Reduction Pictures Must Have Palette");
  EXPECT_FATAL(Reduce_Palette(reduced_palette_list, 0, 513, 4), 1,
               "Too many colors to reduce from \\(Max 512\\)");
  EXPECT_FATAL(Reduce_Palette(reduced_palette_list, 0, 512, 257), 1,
               "Too many colors to reduce to \\(Max 256\\)");
}

}  // namespace
