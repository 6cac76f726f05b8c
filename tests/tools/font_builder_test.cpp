#include "tools/standin/font_builder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "tests/support/standin_data.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace {

TEST(FontBuilder, TheStandInFontPassesItsCheck) {
  EXPECT_EQ(standin::Check_Font_Entry(standin::Build_Font_Entry()), "");
}

// The small labels (style 0) stand a size below the normal text, so that a
// squeezed text gains room there: three lines of them fit a 24-pixel row.
TEST(FontBuilder, TheSmallLabelsStandASizeBelowTheText) {
  const std::vector<standin::FontStyleImage> styles = standin::Stand_In_Font_Styles();
  const standin::FontStyleImage& small = styles[0];
  const standin::FontStyleImage& text = styles[1];
  EXPECT_LT(small.base_height, text.base_height);
  EXPECT_LE(2 * (small.base_height + small.vertical_spacing) + small.base_height, 24);
  auto width = [](const standin::FontStyleImage& s, const std::string& t) {
    int w = 0;
    for (unsigned char c : t) w += s.widths[c] + s.horizontal_spacing;
    return w;
  };
  const std::string line = "Aurelians colony, Normal, Ultra Poor, 12/12";
  EXPECT_LT(width(small, line), width(text, line));
  for (unsigned char c = 'a'; c <= 'z'; ++c) {
    EXPECT_GT(small.widths[c], 0) << c;
    EXPECT_FALSE(small.glyphs[c].empty()) << c;
  }
}

TEST(FontBuilder, TheCheckFindsDamagedEntries) {
  const std::vector<std::uint8_t> good = standin::Build_Font_Entry();
  auto header_at = [](std::size_t field) { return FONT_HEADER_OFFSET + field; };
  struct Case {
    const char* name;
    void (*damage)(std::vector<std::uint8_t>&, std::size_t);
    std::size_t where;
  };
  const Case cases[] = {
      {"short", [](std::vector<std::uint8_t>& e, std::size_t) { e.resize(9000); }, 0},
      {"cut glyphs", [](std::vector<std::uint8_t>& e, std::size_t) { e.resize(e.size() - 3); }, 0},
      {"offset beyond the data",
       [](std::vector<std::uint8_t>& e, std::size_t at) { e[at + 3] = 0x10; },
       header_at(offsetof(s_font_header, data_offsets)) + 4 * 'A'},
      {"zero height",
       [](std::vector<std::uint8_t>& e, std::size_t at) { e[at] = 0, e[at + 1] = 0; },
       header_at(offsetof(s_font_header, base_height)) + 2 * 3},
      {"missing letter width", [](std::vector<std::uint8_t>& e, std::size_t at) { e[at] = 0; },
       header_at(offsetof(s_font_header, font_widths)) + 'q'},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = good;
    c.damage(bad, c.where);
    EXPECT_NE(standin::Check_Font_Entry(bad), "") << c.name;
  }
}

// "^" is the bullet the game's lists print before their items: in every
// style a filled square standing on the lower-case letters, not a caret.
TEST(FontBuilder, TheCaretIsABulletInEveryStyle) {
  for (const standin::FontStyleImage& style : standin::Stand_In_Font_Styles()) {
    const auto& bullet = style.glyphs['^'];
    const int side = style.widths['^'];
    int top = -1, rows = 0;
    for (int r = 0; r < static_cast<int>(bullet.size()); ++r) {
      if (bullet[r].find_first_not_of('.') == std::string::npos) continue;
      EXPECT_EQ(bullet[r].find('.'), std::string::npos) << "row " << r << " not filled";
      if (top < 0) top = r;
      ++rows;
    }
    EXPECT_GE(side, 2);
    EXPECT_EQ(rows, side);
    // Within the rows of an "o", below the top of an "h".
    const auto& o = style.glyphs['o'];
    const auto& h = style.glyphs['h'];
    auto first_inked = [](const std::vector<std::string>& g) {
      for (int r = 0; r < static_cast<int>(g.size()); ++r)
        if (g[r].find_first_not_of('.') != std::string::npos) return r;
      return -1;
    };
    EXPECT_GE(top, first_inked(o));
    EXPECT_GT(top, first_inked(h));
  }
}

// Text stamped into a picture must fit it: a caption that loses its
// descenders is noted, one inside the picture is not.
TEST(TextStamp, TextCutByItsPictureIsNoted) {
  const auto styles = standin::Stand_In_Font_Styles();
  const standin::FontStyleImage& f = styles[1];
  standin::Clear_Cut_Texts();
  standin::Grid plate(68, 66, 1);
  standin::Stamp_Text(plate, f, 4, 66 - 2 - f.base_height, "players", 5);
  EXPECT_TRUE(standin::Cut_Texts().empty());
  standin::Stamp_Text(plate, f, 4, 66 - f.base_height / 2, "players", 5);
  ASSERT_EQ(standin::Cut_Texts().size(), 1u);
  EXPECT_NE(standin::Cut_Texts()[0].find("players"), std::string::npos);
  standin::Clear_Cut_Texts();
}

// Every text of the stand-in data set's pictures fits its picture whole.
TEST(TextStamp, NoStandInPictureCutsItsText) {
  std::string cut;
  for (const std::string& c : test::Standin_Generated_Here().cut_texts) cut += c + "\n";
  EXPECT_EQ(cut, "");
}

// Text stamped into a picture must read there: white on a light button is
// noted, white on a dark one is not, nor white on a light plate over its own
// dark shadow.
TEST(TextStamp, TextThatDoesNotStandOutFromItsPictureIsNoted) {
  const auto styles = standin::Stand_In_Font_Styles();
  const standin::FontStyleImage& f = styles[2];
  namespace color = standin::color;
  standin::Clear_Dim_Texts();
  standin::Grid light(96, 30, color::Ramp(color::RAMP_ORANGE, 7));
  standin::Stamp_Text(light, f, 8, 8, "New Game", color::WHITE);
  ASSERT_EQ(standin::Dim_Texts().size(), 1u);
  EXPECT_NE(standin::Dim_Texts()[0].find("New Game"), std::string::npos);
  standin::Clear_Dim_Texts();
  standin::Grid dark(96, 30, color::Ramp(color::RAMP_ORANGE, 2));
  standin::Stamp_Text(dark, f, 8, 8, "New Game", color::WHITE);
  standin::Grid shadowed(96, 30, color::Ramp(color::RAMP_ORANGE, 7));
  standin::Stamp_Text(shadowed, f, 9, 9, "New Game", color::BLACK);
  standin::Stamp_Text(shadowed, f, 8, 8, "New Game", color::WHITE);
  // Over transparent pixels the ground is not known.
  standin::Grid clear(96, 30, 0);
  standin::Stamp_Text(clear, f, 8, 8, "New Game", color::Ramp(color::RAMP_ORANGE, 7));
  EXPECT_TRUE(standin::Dim_Texts().empty()) << standin::Dim_Texts()[0];
  standin::Clear_Dim_Texts();
}

// The texts of the stand-in data set's pictures read on their grounds, in
// the palettes the pictures are shown in.
TEST(TextStamp, StandInPicturesHaveNoDimText) {
  std::string dim;
  for (const std::string& d : test::Standin_Generated_Here().dim_texts) dim += d + "\n";
  EXPECT_EQ(dim, "");
}

// The ink chosen for a face reads on it, whatever the colour of the face.
TEST(TextStamp, InkOnAFaceReads) {
  const std::array<standin::Rgb, 256> palette = standin::Standard_Palette(0);
  for (int face = 1; face < 256; ++face) {
    const std::uint8_t ink = standin::Ink_On(static_cast<std::uint8_t>(face));
    EXPECT_GE(Text_Check_Contrast(palette[ink].data(), palette[face].data()), 4.5) << face;
  }
}

// A picture of its own palette (a clip's) is checked in it: a light title
// over the clip's dark ground reads there, though the same colour numbers
// would not in the screens' palette, and a dim one is still noted.
TEST(TextStamp, TextsAreCheckedInThePicturesOwnPalette) {
  const auto styles = standin::Stand_In_Font_Styles();
  const standin::FontStyleImage& f = styles[2];
  namespace color = standin::color;
  std::vector<standin::Rgb> clip(256, standin::Rgb{0, 0, 0});
  clip[color::BROWN] = {63, 63, 50};
  clip[color::MAGENTA] = {8, 8, 12};
  clip[color::CYAN] = {6, 6, 10};
  standin::Clear_Dim_Texts();
  {
    const standin::Stamp_Palette shown(clip);
    standin::Grid g(96, 30, color::MAGENTA);
    standin::Stamp_Text(g, f, 8, 8, "Victory", color::BROWN);
    EXPECT_TRUE(standin::Dim_Texts().empty()) << standin::Dim_Texts()[0];
    standin::Grid dark(96, 30, color::MAGENTA);
    standin::Stamp_Text(dark, f, 8, 8, "Defeat", color::CYAN);
    EXPECT_EQ(standin::Dim_Texts().size(), 1u);
  }
  standin::Clear_Dim_Texts();
  standin::Grid g(96, 30, color::MAGENTA);
  standin::Stamp_Text(g, f, 8, 8, "Victory", color::BROWN);
  EXPECT_EQ(standin::Dim_Texts().size(), 1u);
  standin::Clear_Dim_Texts();
}

}  // namespace
