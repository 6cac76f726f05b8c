// A blank off page to draw into, a known palette, and ASCII views of the page.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/clip.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "tests/support/headless_env.h"

// The screen started headless; SetUp may be called again inside a test to
// start over from a blank page.
class DrawingTest : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {true, false, false}; }
  void SetUp() override {
    testenv::HeadlessTest::SetUp();
    current_video_page = off_page_buffer;
    std::fill(page(), page() + screen_pixel_size + 46, std::uint8_t{0});
    std::fill(std::begin(palette_bytes()), std::end(palette_bytes()), std::uint8_t{0});
  }

  static std::uint8_t* page() { return current_video_page; }
  static std::uint8_t& at(int x, int y) { return page()[y * screen_pixel_width + x]; }
  static std::uint8_t (&palette_bytes())[1024] {
    return *reinterpret_cast<std::uint8_t(*)[1024]>(&current_palette[0]);
  }
  static void set_color(int c, int r, int g, int b) {
    std::uint8_t* e = palette_bytes() + 4 * c;
    e[0] = 0;
    e[1] = static_cast<std::uint8_t>(r);
    e[2] = static_cast<std::uint8_t>(g);
    e[3] = static_cast<std::uint8_t>(b);
  }

  // The page from (x, y), w x h, one character a pixel: '.' for 0, '1'..'9'
  // and 'A'..'Z' for 1..35, '#' for anything else.
  static std::vector<std::string> view(int x, int y, int w, int h) {
    std::vector<std::string> rows;
    for (int r = 0; r < h; ++r) {
      std::string row;
      for (int c = 0; c < w; ++c) {
        const int v = at(x + c, y + r);
        row += v == 0   ? '.'
               : v < 10 ? static_cast<char>('0' + v)
               : v < 36 ? static_cast<char>('A' + v - 10)
                        : '#';
      }
      rows.push_back(row);
    }
    return rows;
  }

  // Count of page bytes equal to v.
  static int count(std::uint8_t v) {
    int n = 0;
    for (int i = 0; i < screen_pixel_size; ++i) n += page()[i] == v;
    return n;
  }
};
