/*
 * Exercises the line drawers on the DrawingTest page: exact pixel sets for plain lines, colour
 * rotation for multi-coloured lines, alias pixels, Clip_Line against the window, refresh marking,
 * plasma and bolt effects, the blinds fade, and the run writers that the line walker is built
 * from. The random tests check that Get_Random_Seed is unchanged after drawing, so an effect that
 * uses the generator hands back its state. Lines are cut to the window with clipping on and to the
 * page with clipping off.
 */
#include "engine/graphics/line.h"

#include <array>
#include <set>
#include <utility>

#include "engine/graphics/clip.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "tests/engine/graphics/drawing_fixture.h"

namespace {

using Rows = std::vector<std::string>;
using Pixels = std::set<std::pair<int, int>>;

class LineTest : public DrawingTest {
 protected:
  // Every non-zero pixel of the page.
  static Pixels drawn() {
    // drawn collects every non-zero pixel, so the comparisons also catch stray pixels anywhere on
    // the page.
    Pixels p;
    for (int y = 0; y < screen_pixel_height; ++y)
      for (int x = 0; x < screen_pixel_width; ++x)
        if (at(x, y) != 0) p.insert({x, y});
    return p;
  }
  static Pixels row(int y, int x1, int x2) {
    Pixels p;
    for (int x = x1; x <= x2; ++x) p.insert({x, y});
    return p;
  }
};

TEST_F(LineTest, PixelSets) {
  struct Case {
    int x1, y1, x2, y2;
    Pixels expected;
  };
  // The line from (0,0) to (10,3) spans 11 columns over 4 rows, split into runs of 2, 3, 4 and 2.
  Pixels slice = row(0, 0, 1);  // runs of 2, 3, 4 and 2 pixels
  for (auto p : row(1, 2, 4)) slice.insert(p);
  for (auto p : row(2, 5, 8)) slice.insert(p);
  for (auto p : row(3, 9, 10)) slice.insert(p);
  Pixels steep;  // the same line with x and y exchanged
  for (auto [x, y] : slice) steep.insert({y, x});
  // Reversed endpoints must give the same pixel set. The (3,2) to (0,5) case steps one column per
  // row.
  const Case cases[] = {
      {10, 10, 10, 10, {{10, 10}}},
      {0, 0, 9, 0, row(0, 0, 9)},
      {9, 0, 0, 0, row(0, 0, 9)},
      {0, 0, 10, 3, slice},
      {10, 3, 0, 0, slice},
      {0, 0, 3, 10, steep},
      {3, 2, 0, 5, {{3, 2}, {2, 3}, {1, 4}, {0, 5}}},
      {5, 0, 5, 2, {{5, 0}, {5, 1}, {5, 2}}},
  };
  for (const Case& c : cases) {
    SetUp();
    Line(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(drawn(), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST_F(LineTest, AnUpwardLineIsDrawnFromItsLowerEnd) {
  const std::uint8_t colors[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The line has 11 pixels. Starting at the lower end (15,10) with entry 6, the upper end (5,20)
  // is entry (6 + 10) % 8 = 0, which is colour 1.
  Multi_Colored_Line(5, 20, 15, 10, colors, 6);
  // Drawn from (15, 10) downward: entries 6, 7, 0, ...
  EXPECT_EQ(at(15, 10), 7);
  EXPECT_EQ(at(14, 11), 8);
  EXPECT_EQ(at(13, 12), 1);
  EXPECT_EQ(at(5, 20), 1);
}

TEST_F(LineTest, AliasPixelsStartEveryRun) {
  Anti_Alias_Line(0, 0, 10, 3, 9, 4);
  // In this x-major line, the first pixel of each run takes the alias colour 4 and the rest take
  // 9. The 45-degree line gets its 4 one column left of each 9, and the vertical line gets no 4 at
  // all.
  EXPECT_EQ(view(0, 0, 11, 4), (Rows{"49.........", "..499......", ".....4999..", ".........49"}));
  SetUp();
  Anti_Alias_Line(1, 0, 3, 2, 9, 4);
  EXPECT_EQ(view(0, 0, 4, 3), (Rows{"49..", ".49.", "..49"}));
  SetUp();
  Anti_Alias_Line(0, 0, 0, 2, 9, 4);
  EXPECT_EQ(view(0, 0, 2, 3), (Rows{"9.", "9.", "9."}));
}

TEST_F(LineTest, ClipLineCases) {
  Set_Window(100, 100, 199, 199);
  struct Case {
    int x1, y1, x2, y2;
    int result;
    int ex1, ey1, ex2, ey2;
  };
  // Clip_Line returns 1 for a line wholly outside and leaves the result unchecked. Otherwise it
  // returns 0 with the ends cut to the window, ordered top to bottom, or left to right on a
  // horizontal line.
  const Case cases[] = {
      {50, 150, 250, 150, 0, 100, 150, 199, 150},   // horizontal across
      {10, 150, 90, 150, 1, 0, 0, 0, 0},            // wholly left
      {150, 50, 150, 250, 0, 150, 100, 150, 199},   // vertical across
      {150, 250, 150, 50, 0, 150, 100, 150, 199},   // upward, ordered
      {50, 90, 90, 190, 1, 0, 0, 0, 0},             // left of the window
      {90, 90, 210, 210, 0, 100, 100, 199, 199},    // diagonal through
      {150, 150, 160, 160, 0, 150, 150, 160, 160},  // inside
      {250, 150, 150, 150, 0, 150, 150, 199, 150},  // reversed, cut right
      {150, 90, 250, 90, 1, 0, 0, 0, 0},            // row above
  };
  for (const Case& c : cases) {
    std::int16_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    ASSERT_EQ(Clip_Line(&x1, &y1, &x2, &y2), c.result) << c.x1 << "," << c.y1;
    if (c.result == 0) {
      EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{c.ex1, c.ey1, c.ex2, c.ey2}))
          << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
  }
  Clip_On();
  // With clipping on, Line uses the window: the first line keeps x 100..199 of row 150, and the
  // second lies wholly outside.
  Line(50, 150, 250, 150, 9);
  Line(10, 10, 90, 90, 9);
  Clip_Off();
  EXPECT_EQ(drawn(), row(150, 100, 199));
}

TEST_F(LineTest, LinesStayOnThePageWithClippingOff) {
  // The first line is cut to all 640 columns of row 10. The diagonal keeps only (630,470) through
  // (639,479), which is 10 pixels.
  Line(-50, 10, 700, 10, 9);
  Line(630, 470, 660, 500, 9);
  EXPECT_EQ(drawn().size(), 640u + 10u);
}

TEST_F(LineTest, LinesMarkWhatTheyDrawInDifferentialRefresh) {
  Set_Refresh_Differential();
  Clear_Scan_List();
  Line(8, 5, 40, 5, 9);
  Line(100, 20, 100, 22, 9);
  // Scan list entries count in 4-pixel groups: x 8..40 gives groups 2..10, and x 100 gives group
  // 25. Row 23 was not touched and keeps -1 from Clear_Scan_List.
  EXPECT_EQ(refresh_scan_list[5].x_start, 2);
  EXPECT_EQ(refresh_scan_list[5].x_end, 10);
  for (int y = 20; y <= 22; ++y) EXPECT_EQ(refresh_scan_list[y].x_start, 25);
  EXPECT_EQ(refresh_scan_list[23].x_start, -1);
}

TEST_F(LineTest, PlasmaWalksTheColourListAndKeepsTheGenerator) {
  const std::uint8_t colors[8] = {40, 41, 42, 43, 44, 45, 46, 47};
  Set_Random_Seed(1234);
  Create_Plasma_Line(99, 13, colors);
  EXPECT_EQ(Get_Random_Seed(), 1234u);
  // The starting level 13 & 7 = 5 picks colours[5], which is 45.
  EXPECT_EQ(graphics_buffer[0], 45);  // starting level 13 AND 7
  for (int i = 1; i < 1023; ++i) {
    ASSERT_GE(graphics_buffer[i], 40);
    ASSERT_LE(graphics_buffer[i], 47);
    ASSERT_LE(std::abs(graphics_buffer[i] - graphics_buffer[i - 1]), 3) << i;
  }
  // The same generator state gives the same walk, whatever the seed argument.
  std::vector<std::uint8_t> first(graphics_buffer, graphics_buffer + 1023);
  Create_Plasma_Line(7, 13, colors);
  EXPECT_EQ(std::vector<std::uint8_t>(graphics_buffer, graphics_buffer + 1023), first);

  // Two nested frames on a 20 by 10 box cover 56 + 48 = 104 pixels, and the interior at (20,15)
  // stays clear.
  Plasma_Box(10, 10, 20, 10, 2, 0, 3, colors);
  EXPECT_EQ(Get_Random_Seed(), 1234u);
  int frame = 0;
  for (auto [x, y] : drawn()) {
    EXPECT_GE(at(x, y), 40);
    ++frame;
  }
  EXPECT_EQ(frame, 2 * (20 + 10 - 2) * 2 - 2 * 4 * 1 - 4 * 0);  // two nested frames
  EXPECT_EQ(at(20, 15), 0);
}

TEST_F(LineTest, AFlatBoltCentreTakesThreeQuartersOfItsRange) {
  Set_Random_Seed(77);
  // No jitter, no side lines, no heads: the centre alone.
  Bolt_Line(10, 50, 200, 50, 100, 20, 0, 4, 0, 0, 0, 0, 0, 0, 1, 12, 4, 8, 2);
  EXPECT_EQ(Get_Random_Seed(), 77u);
  for (int x = 11; x < 200; ++x) ASSERT_EQ(at(x, 50), 100 + 4 + 8 * 3 / 4) << x;
  EXPECT_EQ(at(10, 49), 0);
}

TEST_F(LineTest, BoltHeadsKeepToTheBoltsColours) {
  // Anti-aliased glowing head at both ends; no lines to speak of.
  Bolt_Line(100, 100, 100, 100, 200, 8, 0, 0, 0, 1, 0, 1, 0, 0, 1, 6, 0, 4, 0);
  EXPECT_EQ(at(100, 101), 204);  // cardinal S + 4
  EXPECT_EQ(at(101, 101), 201);  // corner S + 1
  SetUp();
  Bolt_Line(100, 100, 100, 100, 200, 3, 0, 0, 0, 1, 0, 1, 0, 0, 1, 2, 0, 2, 0);
  EXPECT_EQ(at(100, 101), 202);  // lowered to the bolt's last colour
}

TEST_F(LineTest, BoltSegmentsRunFromStartToEndColour) {
  Bolt_Segment(0, 10, 99, 10, 50, 10, 0, 0, 50, 59, 1, 0, 0, 0);
  EXPECT_EQ(at(0, 10), 50);
  // Along x the colours never fall, running from 50 at the start to 59 at the end.
  for (int x = 1; x < 100; ++x) ASSERT_GE(at(x, 10), at(x - 1, 10)) << x;
  EXPECT_EQ(at(99, 10), 59);
  // Drawn upward the colours still run from the start point.
  Bolt_Segment(5, 120, 5, 21, 50, 10, 0, 0, 50, 59, 1, 0, 0, 0);
  EXPECT_EQ(at(5, 120), 50);
  EXPECT_EQ(at(5, 21), 59);
}

TEST_F(LineTest, ALongBoltSegmentStaysInsideTheWorkArea) {
  Set_Random_Seed(5);
  // The segment reaches far past the page on both sides, yet every column of row 30 is drawn and
  // the generator state is returned unchanged.
  Bolt_Segment(-3000, 30, 3000, 30, 50, 10, 50, 2, 40, 70, 1, 1, 3, 1);
  EXPECT_EQ(Get_Random_Seed(), 5u);
  for (int x = 0; x < 640; ++x) ASSERT_NE(at(x, 30), 0) << x;
}

TEST_F(LineTest, WideBoltsDrawEdgesSidesAndCentre) {
  Set_Random_Seed(9);
  Wide_Bolt_Line(100, 100, 300, 100, 60, 16, 20, 2, 0, 0, 0, 1, 1, 0, 0, 12, 6, 8, 3, 4, 1);
  EXPECT_EQ(Get_Random_Seed(), 9u);
  // Edges reach two pixels off the centre line, nothing further.
  Pixels p = drawn();
  // Every drawn pixel lies on rows 98..102, and nothing is drawn beyond x 300 on the lower edge
  // row.
  for (auto [x, y] : p) {
    EXPECT_GE(y, 98);
    EXPECT_LE(y, 102);
  }
  EXPECT_EQ(at(301, 102) | at(302, 102) | at(300, 102), 0);
  EXPECT_NE(at(200, 100), 0);
  EXPECT_NE(at(299, 102) | at(299, 98) | at(300, 98) | at(300, 102), 0);
}

TEST_F(LineTest, BlindsRevealTheOffPageAndRestoreTheRefreshMode) {
  Set_Refresh_Stencil();
  Toggle_Pages();
  // These pixels are written to the current page after the toggle. The fade copies only rows 0..9
  // of them to the shown page.
  for (int y = 0; y < 12; ++y)
    for (int x = 100; x < 140; ++x) at(x, y) = 9;
  Blinds_Fade(100, 0, 139, 9, 4);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(testenv::Shown_Pixel(120, y), 9) << y;
  EXPECT_EQ(testenv::Shown_Pixel(120, 10), 0);
  // The fade hands back the stencil mode that was set before it.
  EXPECT_EQ(Get_Refresh_Mode(), 3);
  Blinds_Fade(100, 10, 139, 11, 0);
  EXPECT_EQ(testenv::Shown_Pixel(120, 10), 0);
}

}  // namespace

namespace {

// The named run writers draw what the line walker draws for its family: a
// line of runs 2, 3, 4 and 2 (whole step 3) is the four runs written one by
// one, the running count handed on from run to run.
TEST_F(LineTest, RunWritersDrawTheLinesRuns) {
  // The lambdas below capture nothing and are stored as plain function pointers, so the arrays
  // they use must have static storage.
  static std::uint8_t colors[8] = {11, 12, 13, 14, 15, 16, 17, 18};
  static std::uint8_t table[1024];
  for (int i = 0; i < 1024; ++i) table[i] = static_cast<std::uint8_t>(20 + i % 200);
  using Line_Op = void (*)(int, int, int, int);
  using Run_Op = int (*)(bool horizontal, int x, int y, int n, int xadv, int running);
  struct Family {
    const char* name;
    Line_Op line;
    Run_Op run;
    // rotation is the running count the first run starts from, which is the same value handed to
    // the whole-line call: 6 for multi, 1020 for plasma, and unused for the others.
    int rotation;
  } families[] = {
      {"plain", [](int a, int b, int c, int d) { Line(a, b, c, d, 9); },
       [](bool h, int x, int y, int n, int xadv, int running) {
         h ? Draw_Horizontal_Run(x, y, n, xadv, 9) : Draw_Vertical_Run(x, y, n, 9);
         return running;
       },
       0},
      {"multi", [](int a, int b, int c, int d) { Multi_Colored_Line(a, b, c, d, colors, 6); },
       [](bool h, int x, int y, int n, int xadv, int running) {
         return h ? Draw_Horizontal_Run_Multi(x, y, n, xadv, colors, running)
                  : Draw_Vertical_Run_Multi(x, y, n, colors, running);
       },
       6},
      {"alias", [](int a, int b, int c, int d) { Anti_Alias_Line(a, b, c, d, 9, 4); },
       [](bool h, int x, int y, int n, int xadv, int running) {
         h ? Draw_Horizontal_Run_Alias(x, y, n, xadv, 9, 4)
           : Draw_Vertical_Run_Alias(x, y, n, 9, 4);
         return running;
       },
       0},
      {"plasma", [](int a, int b, int c, int d) { Plasma_Line(a, b, c, d, table, 1020); },
       [](bool h, int x, int y, int n, int xadv, int running) {
         return h ? Draw_Horizontal_Run_Plasma(x, y, n, xadv, table, running)
                  : Draw_Vertical_Run_Plasma(x, y, n, table, running);
       },
       1020},
  };
  struct Shape {
    const char* name;
    int x1, y1, x2, y2;
    bool horizontal;
    int xadv;
    // In the leftward case, the line is walked from its top end (20,0), and each run steps left
    // because xadv is -1.
    std::vector<std::array<int, 3>> runs;  // start x, start y, pixels
  } shapes[] = {
      {"x major", 0, 0, 10, 3, true, 1, {{0, 0, 2}, {2, 1, 3}, {5, 2, 4}, {9, 3, 2}}},
      {"x major leftward",
       10,
       3,
       20,
       0,
       true,
       -1,
       {{20, 0, 2}, {18, 1, 3}, {15, 2, 4}, {11, 3, 2}}},
      {"y major", 0, 0, 3, 10, false, 1, {{0, 0, 2}, {1, 2, 3}, {2, 5, 4}, {3, 9, 2}}},
  };
  for (const Family& f : families) {
    for (const Shape& s : shapes) {
      SetUp();
      f.line(s.x1, s.y1, s.x2, s.y2);
      const std::vector<std::string> by_line = view(0, 0, 24, 12);
      SetUp();
      int running = f.rotation;
      // Each run returns the running count for the next one, as the line walker hands it on.
      for (const auto& r : s.runs) running = f.run(s.horizontal, r[0], r[1], r[2], s.xadv, running);
      EXPECT_EQ(view(0, 0, 24, 12), by_line) << f.name << ", " << s.name;
    }
  }
  // A run reaching past the page is cut at its edge.
  SetUp();
  // The horizontal run from x 638 keeps 2 of its 5 pixels, and the vertical run from row 479 keeps
  // 1, for 3 in all.
  Draw_Horizontal_Run(screen_pixel_width - 2, 0, 5, 1, 9);
  Draw_Vertical_Run(0, screen_pixel_height - 1, 5, 9);
  EXPECT_EQ(count(9), 3);
}

}  // namespace
