// A tiny font for tests: style 0 is three rows high with a few glyphs whose
// pixels name their ramp entries; style 1 is five rows high.
#pragma once
#include <string>

#include "engine/fonts/fonts.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/lbx_writer.h"

namespace tiny_font {

// Ramp colours 10..17, so a pixel of value v shows as colour 9 + v.
inline const std::uint8_t kRamp[8] = {10, 11, 12, 13, 14, 15, 16, 17};
inline const std::uint8_t kHighlight[8] = {20, 21, 22, 23, 24, 25, 26, 27};

inline std::vector<standin::FontStyleImage> Styles() {
  standin::FontStyleImage s0;
  s0.base_height = 3;
  s0.horizontal_spacing = 1;
  s0.vertical_spacing = 1;
  auto glyph = [&](int c, int width, std::vector<std::string> rows) {
    s0.widths[c] = static_cast<std::uint8_t>(width);
    s0.glyphs[c] = std::move(rows);
  };
  glyph('A', 2, {"23", "45", "67"});
  glyph('B', 3, {"1.1", ".2.", "2.2"});
  glyph('o', 1, {"2"});
  glyph(' ', 2, {});
  glyph('(', 0, {});
  glyph(0x81, 2, {"22", "22", "22"});
  standin::FontStyleImage s1 = s0;
  s1.base_height = 5;
  s1.vertical_spacing = 2;
  s1.glyphs['A'] = {"22", "22", "22", "22", "22"};
  return {s0, s1};
}

// Writes the font archive "tiny.lbx" into the game directory.
inline void Write(const std::vector<std::uint8_t>& entry) {
  standin::Write_Lbx("tiny.lbx", {entry});
}

inline void Load() {
  Write(standin::Encode_Font_Entry(Styles(), standin::Stand_In_Glass_Colors()));
  Load_Font_File("tiny.lbx");
  Set_Font_Style(0, kRamp);
  Set_Font_Highlight_Colors(kHighlight);
}

}  // namespace tiny_font
