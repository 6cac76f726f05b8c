// Fonts: the font archive's entry 0 loaded, then every glyph printed in one
// style (the input's second byte picks it, also one below and one past the
// styles there are) in one way the first byte picks: on the page, wrapped,
// through the clip window or into a bitmap.
#include <string>

#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "fuzz/harness.h"

namespace {

// Every byte but 0, in a few lines so that the control bytes have text
// around them.
std::string Every_Glyph() {
  std::string s;
  for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
  return s;
}

void Print_All(int style_byte, int style) {
  Load_Font_File("FONTS.LBX");
  // The archive's later entries are palettes with their pointer images.
  if (style_byte & 4) Load_Palette(style_byte >> 3 & 1, 0, 255);
  const std::uint8_t colors[8] = {10, 11, 12, 13, 14, 15, 16, 17};
  static const std::string glyphs = Every_Glyph();
  fuzz::Bytes bitmap(static_cast<std::size_t>(Get_Bitmap_Size(200, 60)));
  Create_Blank_Bitmap(200, 60, bitmap.data());
  switch (style_byte % 4) {
    case 0:
      Set_Font_Style(style, colors);
      break;
    case 1:
      Set_Font_Style_Outline(style, colors);
      break;
    case 2:
      Set_Font_Style_Shadow_Down(style, colors);
      break;
    default:
      Set_Font_Style_Shadow_Heavy(style, colors);
      break;
  }
  Get_String_Width(glyphs.c_str());
  // One way of printing an input: on the page, wrapped, clipped or into a
  // bitmap.
  switch (style_byte >> 4 & 3) {
    case 0:
      Print(5, 5, glyphs.c_str());
      Print_Centered(320, 200, glyphs.c_str());
      Print_Right(635, 400, glyphs.c_str());
      break;
    case 1:
      Print_Full(10, 300, "Some words to spread over the line", 600);
      Print_Display(10, 100, glyphs.c_str(), 300);
      break;
    case 2:
      Set_Window(100, 100, 300, 140);
      Clip_On();
      Print(90, 95, glyphs.c_str());
      Clip_Off();
      break;
    default:
      Print_To_Bitmap(-4, -3, glyphs.c_str(), bitmap.data());
      Print_Display_To_Bitmap(0, 10, glyphs.c_str(), 190, bitmap.data());
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in{data, size};
  const int style_byte = in.Byte();
  const int style = in.Byte() % (FONT_STYLE_COUNT + 2) - 1;
  fuzz::Begin_Input();
  const fuzz::Bytes entry = in.Rest();
  fuzz::Write_Archive("FONTS.LBX", {entry, entry, entry});
  fuzz::Guarded([&] { Print_All(style_byte, style); });
  return 0;
}
