// The contrast of two palette colours as text is read against its
// background: the ratio of their relative luminances, 1 to 21 (text reads
// from 4.5, large text and marks from 3).
#pragma once
#include <cmath>
#include <set>

#include "engine/palette/palette.h"
#include "tests/support/headless_env.h"

namespace test {

inline double Relative_Luminance(int c) {
  const auto linear = [](int v) {
    const double s = v / 63.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const std::uint8_t* e = current_palette + PALETTE_ENTRY_BYTES * c;
  return 0.2126 * linear(e[1]) + 0.7152 * linear(e[2]) + 0.0722 * linear(e[3]);
}

inline double Contrast_Ratio(int a, int b) {
  const double la = Relative_Luminance(a), lb = Relative_Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours of the shown page within (x1, y1)-(x2, y2) other than the
// background colour.
inline std::set<int> Colours_Over(int x1, int y1, int x2, int y2, int background) {
  std::set<int> colours;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) colours.insert(testenv::Shown_Pixel(x, y));
  colours.erase(background);
  return colours;
}

}  // namespace test
