#include <gtest/gtest.h>

#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/video/video.h"
#include "tests/engine/graphics/drawing_fixture.h"

namespace {

class LineWindowTest : public DrawingTest {};

// Lines, and boxes drawn with them, leave the page untouched when the clip
// window's corners are reversed in either direction.
TEST_F(LineWindowTest, ReversedWindowDrawsNothing) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case windows[] = {{200, 10, 100, 300}, {10, 300, 300, 100}};
  for (const Case& w : windows) {
    SetUp();
    Set_Window(w.x1, w.y1, w.x2, w.y2);
    Clip_On();
    Line(0, 150, 639, 150, 9);
    Line(150, 0, 150, 479, 9);
    Line(0, 0, 400, 400, 9);
    Box(50, 50, 300, 300, 2, 9);
    for (int y = 0; y < screen_pixel_height; ++y)
      for (int x = 0; x < screen_pixel_width; ++x)
        ASSERT_EQ(current_video_page[y * screen_pixel_width + x], 0) << x << "," << y;
  }
}

}  // namespace
