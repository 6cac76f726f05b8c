// The font archive's entry 0: 16 glass colours, the font header with six
// styles and the run-coded glyphs. The stand-in font is drawn from a free
// console bitmap font read at build time (normal and bold cuts of growing
// sizes, made proportional).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// One style as pictures: each glyph is a list of rows, one character per
// pixel: '.' or ' ' clear, '1'..'8' the ramp value (1 is the edge colour).
// A glyph's width is given separately (rows may be shorter than it).
struct FontStyleImage {
  std::int16_t base_height = 0;
  std::int16_t horizontal_spacing = 0;
  std::int16_t vertical_spacing = 0;
  std::array<std::uint8_t, 256> widths{};
  std::array<std::vector<std::string>, 256> glyphs;
};

struct GlassColor {
  std::uint8_t percent_tint, red, green, blue;
};

// Codes up to six styles (missing ones repeat the last) into an entry 0.
std::vector<std::uint8_t> Encode_Font_Entry(const std::vector<FontStyleImage>& styles,
                                            const std::array<GlassColor, 16>& glass);

// The stand-in's six styles: 0 small labels, 1 normal text, 2 bold text,
// 3 large titles, 4 large bold titles, 5 huge.
std::vector<FontStyleImage> Stand_In_Font_Styles();
std::array<GlassColor, 16> Stand_In_Glass_Colors();

// The whole entry 0 of "fonts.lbx".
std::vector<std::uint8_t> Build_Font_Entry();

// Checks an entry 0 as the font loader reads it: long enough for the header,
// every style's glyphs inside the glyph data with rows that end there, pixel
// values 1..8 inside the glyph's width, and the letters and digits given a
// width. Returns "" when the entry is usable, else what is wrong.
std::string Check_Font_Entry(const std::vector<std::uint8_t>& entry);

}  // namespace standin
