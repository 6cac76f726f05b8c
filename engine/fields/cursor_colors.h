// The input editor's cursor colours: it reads one colour per row of its
// block cursor, up to fourteen, where a font's colour list has eight; an
// input field takes them as a whole set, so a shorter list cannot be given.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

constexpr int INPUT_CURSOR_COLORS = 14;
using Cursor_Colors = std::array<std::uint8_t, INPUT_CURSOR_COLORS>;

// A font's colour list (shadow, then the letters) as cursor colours: its
// eight colours, the last one again for the rows beyond them.
inline Cursor_Colors Cursor_Colors_From_Ramp(const std::uint8_t (&ramp)[8]) {
  Cursor_Colors colors{};
  for (int i = 0; i < INPUT_CURSOR_COLORS; ++i) colors[i] = ramp[std::min(i, 7)];
  return colors;
}
