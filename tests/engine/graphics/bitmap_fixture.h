// Bitmaps built from ASCII art and shown as ASCII art, over the headless
// drawing fixture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/bitmap.h"
#include "tests/engine/graphics/drawing_fixture.h"
#include "tools/standin/picture_writer.h"

class BitmapTest : public DrawingTest {
 protected:
  using Rows = std::vector<std::string>;

  // A buffer for a bitmap of up to w x h pixels, with room to spare.
  static std::vector<std::uint8_t> Buffer(int w, int h) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(Get_Bitmap_Size(w, h)) + 64, 0xEE);
  }
  static std::vector<std::uint8_t> Make(std::initializer_list<const char*> rows) {
    const standin::Grid g = standin::Ascii_Grid(rows);
    std::vector<std::uint8_t> b = Buffer(g.width, g.height);
    Create_Bitmap_Header(static_cast<std::int16_t>(g.width), static_cast<std::int16_t>(g.height),
                         b.data());
    std::copy(g.pixels.begin(), g.pixels.end(), b.begin() + BITMAP_HEADER_SIZE);
    return b;
  }
  static std::vector<std::uint8_t> Filled(int w, int h, std::uint8_t fill) {
    std::vector<std::uint8_t> b = Buffer(w, h);
    Create_Bitmap_Header(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), b.data());
    std::fill(b.begin() + BITMAP_HEADER_SIZE, b.begin() + BITMAP_HEADER_SIZE + w * h, fill);
    return b;
  }
  // Pixels as characters: '.' for 0, '1'..'9', 'A'..'Z', '#' for the rest.
  static Rows Show(const std::vector<std::uint8_t>& b) { return Show(b.data()); }
  static Rows Show(const std::uint8_t* b) {
    const int w = Bitmap_Width(b), h = Bitmap_Height(b);
    Rows rows;
    for (int y = 0; y < h; ++y) {
      std::string row;
      for (int x = 0; x < w; ++x) {
        const int v = b[BITMAP_HEADER_SIZE + y * w + x];
        row += v == 0   ? '.'
               : v < 10 ? static_cast<char>('0' + v)
               : v < 36 ? static_cast<char>('A' + v - 10)
                        : '#';
      }
      rows.push_back(row);
    }
    return rows;
  }
};
