#include "tools/standin/palette_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "engine/fonts/text_check.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/status.h"
#include "game/empire/score/score.h"
#include "tools/standin/gen/battle_colors.h"
#include "tools/standin/picture_check.h"

namespace {

using namespace standin;

int Brightness(const Rgb& c) {
  return c[0] + c[1] + c[2];
}

// The colours palette N sets for its own screen outside the shared ramps:
// the race screens' option lines, the battle panel's list colours and its
// damage figures, the empires' colours of the planet list and of the
// diplomacy screen's title.
bool Own_Color(int n, int c) {
  if (n == RACE_SCREENS_PALETTE) {
    return c == RACE_OPTION_SHADOW || c == RACE_OPTION_UNAVAILABLE || c == RACE_OPTION_NORMAL;
  }
  if (n == COMBAT_SCREEN_PALETTE) {
    return c == STATUS_CAN_FIRE_COLOR || c == STATUS_HELD_COLOR || c == STATUS_COMBAT_GREEN ||
           c == STATUS_PANEL_TEXT_COLOR || Damage_Figure_Color(c);
  }
  if (n == MULTIPLAYER_PALETTE) return Is_Mp_Player_Color(c) || Is_Mp_Text_Color(c);
  if (n == PLANET_SUMMARY_PALETTE) return Is_Planet_Summary_Banner_Color(c);
  if (n == DIPLOMACY_PALETTE) return Is_Diplomacy_Title_Color(c);
  if (n == SCORE_PALETTE) {
    return (c >= SCORE_TEXT_EDGE && c < SCORE_TEXT_EDGE + 3) ||
           (c < 240 && std::count(std::begin(SCORE_RACE_CHIP_COLORS),
                                  std::end(SCORE_RACE_CHIP_COLORS), c) > 0);
  }
  return false;
}

TEST(PaletteBuilder, EntryLayout) {
  for (int n = 0; n < PALETTE_COUNT; ++n) {
    const std::vector<std::uint8_t> e = Palette_Entry(n);
    ASSERT_EQ(e.size(), 1024u + 20 * 576);
    EXPECT_EQ(Check_Palette_Entry(e), "");
    const auto colors = Standard_Palette(n);
    for (int c = 0; c < 256; ++c) {
      ASSERT_EQ(e[4 * c], 0);
      ASSERT_EQ(e[4 * c + 1], colors[c][0]);
      ASSERT_EQ(e[4 * c + 3], colors[c][2]);
    }
    const Grid pointer5 = Pointer_Image(5);
    EXPECT_TRUE(
        std::equal(pointer5.pixels.begin(), pointer5.pixels.end(), e.begin() + 1024 + 4 * 576));
  }
}

TEST(PaletteBuilder, ColoursRampsAndGlass) {
  const auto glass = Standard_Glass_Colors();
  EXPECT_EQ(glass[0][0], 50);
  for (int n = 0; n < PALETTE_COUNT; ++n) {
    const auto p = Standard_Palette(n);
    EXPECT_EQ(p[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(p[color::WHITE], (Rgb{63, 63, 63}));
    for (int r = 0; r < 14; ++r)
      for (int s = 1; s < 16; ++s) {
        if (Own_Color(n, color::Ramp(r, s)) || Own_Color(n, color::Ramp(r, s - 1))) continue;
        ASSERT_GT(Brightness(p[color::Ramp(r, s)]), Brightness(p[color::Ramp(r, s - 1)]))
            << "palette " << n << " ramp " << r << " shade " << s;
      }
    for (int g = 0; g < 16; ++g) {
      if (Own_Color(n, 240 + g) ||
          (n == MAIN_MENU_PALETTE &&
           (240 + g == LOAD_SLOT_HIGHLIGHT_EDGE || 240 + g == LOAD_SLOT_HIGHLIGHT)))
        continue;
      EXPECT_EQ(p[240 + g], (Rgb{glass[g][1], glass[g][2], glass[g][3]}));
      EXPECT_LE(glass[g][0], 100);
    }
    // Palettes differ only in the accent ramp and in their own colours.
    const auto p0 = Standard_Palette(0);
    for (int c = 0; c < 224; ++c) {
      if (Own_Color(n, c)) continue;
      ASSERT_EQ(p[c], p0[c]) << "palette " << n << " colour " << c;
    }
    if (n > 0) {
      EXPECT_NE(p[color::Ramp(color::RAMP_ACCENT, 8)], p0[color::Ramp(color::RAMP_ACCENT, 8)]);
    }
  }
}

// The race pick screen's option lines over its panels: normal lines light,
// unavailable ones dimmer but clearly above the panel, chosen ones brightest;
// their shadows darker than the panel.
TEST(PaletteBuilder, TheRaceOptionLinesReadInTheirStates) {
  const auto p = Standard_Palette(RACE_SCREENS_PALETTE);
  const int panel = Brightness(p[color::Ramp(color::RAMP_BLUE, 2)]);
  const int shadow = Brightness(p[RACE_OPTION_SHADOW]);
  const int unavailable = Brightness(p[RACE_OPTION_UNAVAILABLE]);
  const int normal = Brightness(p[RACE_OPTION_NORMAL]);
  const int chosen = Brightness(p[157]);
  EXPECT_LE(shadow, panel);
  EXPECT_GE(unavailable, panel + 60);
  EXPECT_GE(normal, unavailable + 30);
  EXPECT_GE(chosen, unavailable + 30);
}

// The main menu's load page prints the last used slot in its highlighted
// colours: as light as the other slots' gold letters, and apart from them.
TEST(PaletteBuilder, TheMainMenusHighlightedSlotReads) {
  const auto p = Standard_Palette(MAIN_MENU_PALETTE);
  const int gold = Brightness(p[255]);
  EXPECT_GE(Brightness(p[LOAD_SLOT_HIGHLIGHT]), gold - 20);
  EXPECT_NE(p[LOAD_SLOT_HIGHLIGHT], p[255]);
  EXPECT_LT(Brightness(p[LOAD_SLOT_HIGHLIGHT_EDGE]), Brightness(p[LOAD_SLOT_HIGHLIGHT]));
}

// The multiplayer palette's empire colours: each banner colour's six in its
// own hue, brightening from the letters' edge, the letters' colours clearly
// above the panels; no two banner colours alike.
// The research panel opened from the map prints its lines over the main
// screen's palette in the accent ramp's shades 3 to 8 (normal, selected and
// researched lines), on the panel's dark blue: each reads at 3:1 there.
TEST(PaletteBuilder, TheResearchPanelsLinesReadOverTheMainScreensPalette) {
  const auto p = Standard_Palette(0);
  const Rgb& ground = p[color::Ramp(color::RAMP_BLUE, 1)];
  for (int shade = 3; shade <= 8; ++shade) {
    EXPECT_GE(Text_Check_Contrast(p[color::Ramp(color::RAMP_ACCENT, shade)].data(), ground.data()),
              TEXT_CHECK_MIN_CONTRAST)
        << "shade " << shade;
  }
}

TEST(PaletteBuilder, TheMultiplayerPaletteHoldsEachEmpiresTextColours) {
  const auto p = Standard_Palette(MULTIPLAYER_PALETTE);
  const auto shared = Standard_Palette(0);
  const int panel = Brightness(p[color::Ramp(color::RAMP_BLUE, 2)]);
  std::set<Rgb> letters;
  for (int b = 0; b < 8; ++b) {
    const int base = MP_PLAYER_FIRST_COLOR + MP_PLAYER_COLOR_COUNT * b;
    EXPECT_EQ(p[base + 5], shared[color::Ramp(kBannerRamps[b], 15)]) << b;
    for (int k = 1; k < MP_PLAYER_COLOR_COUNT; ++k)
      EXPECT_GT(Brightness(p[base + k]), Brightness(p[base + k - 1])) << b << " " << k;
    for (int k : {2, 4, 5}) EXPECT_GE(Brightness(p[base + k]), panel + 60) << b << " " << k;
    EXPECT_TRUE(letters.insert(p[base + 4]).second) << b;
  }
  // The screens' own lines read on the dark back at every step of a pulse.
  for (int c = MP_TEXT_PULSE; c <= MP_TEXT_LIGHT; ++c)
    EXPECT_GE(Text_Check_Contrast(p[c].data(), p[MP_TEXT_BACK].data()), TEXT_CHECK_MIN_CONTRAST)
        << c;
}

// The hue of a colour in degrees, and its saturation (0 gray .. 1).
double Hue(const Rgb& c, double* saturation) {
  const double r = c[0], g = c[1], b = c[2];
  const double high = std::max({r, g, b}), low = std::min({r, g, b});
  *saturation = high > 0 ? (high - low) / high : 0;
  if (high == low) return 0;
  double h = high == r   ? (g - b) / (high - low)
             : high == g ? 2 + (b - r) / (high - low)
                         : 4 + (r - g) / (high - low);
  h *= 60;
  return h < 0 ? h + 360 : h;
}

// The banner colour whose hue stands nearest to the colour's; -1 for a
// colour too gray to show a hue.
int Nearest_Banner_Hue(const Rgb& c) {
  const auto shared = Standard_Palette(0);
  double saturation = 0;
  const double hue = Hue(c, &saturation);
  if (saturation < 0.2) return -1;
  int nearest = -1;
  double best = 360;
  for (int b = 0; b < 8; ++b) {
    double s = 0;
    const double d = std::fabs(hue - Hue(shared[color::Ramp(kBannerRamps[b], 10)], &s));
    if (std::min(d, 360 - d) < best) best = std::min(d, 360 - d), nearest = b;
  }
  return nearest;
}

// An empire's colours where the screens show its banner by colour: a row
// of its colony on the planet list (the three shades a row prints in and
// the frame of its star on the small map) and the title of its ambassador
// on the diplomacy screen, each in its banner's hue and no other's.
TEST(PaletteBuilder, TheEmpiresColoursOfThePlanetListAndTheDiplomacyTitleShowTheirBanners) {
  const auto planets = Standard_Palette(PLANET_SUMMARY_PALETTE);
  const auto diplomacy = Standard_Palette(DIPLOMACY_PALETTE);
  for (int b = 0; b < 8; ++b) {
    const int base = PLANET_SUMMARY_BANNER_FIRST + PLANET_SUMMARY_BANNER_COLORS * b;
    for (int k = 3; k < PLANET_SUMMARY_BANNER_COLORS; ++k)
      EXPECT_EQ(Nearest_Banner_Hue(planets[base + k]), b)
          << "planet list, banner " << b << " +" << k;
    EXPECT_EQ(Nearest_Banner_Hue(diplomacy[DIPLOMACY_TITLE_COLORS[b]]), b)
        << "diplomacy title, banner " << b;
  }
}

TEST(PaletteBuilder, PointerImagesAreDistinctAndDrawn) {
  std::set<std::string> seen;
  for (int i = 1; i <= POINTER_IMAGE_COUNT; ++i) {
    const Grid g = Pointer_Image(i);
    ASSERT_EQ(g.width, 24);
    ASSERT_EQ(g.height, 24);
    int drawn = 0;
    for (std::uint8_t v : g.pixels) drawn += v != 0;
    EXPECT_GT(drawn, 10) << "image " << i;
    EXPECT_TRUE(seen.insert(std::string(g.pixels.begin(), g.pixels.end())).second)
        << "image " << i << " repeats another";
  }
  // The arrow's hot spot is its top-left pixel, and so is that of the arrow
  // with a cross that picks a first star on the map (star fields are
  // circles, tested at the hot spot itself).
  EXPECT_NE(Pointer_Image(1).at(0, 0), 0);
  EXPECT_NE(Pointer_Image(2).at(0, 0), 0);
}

TEST(PaletteBuilder, PaletteCheckFindsFaults) {
  std::vector<std::uint8_t> e = Palette_Entry(0);
  struct Case {
    const char* name;
    void (*spoil)(std::vector<std::uint8_t>&);
  } cases[] = {
      {"short", [](std::vector<std::uint8_t>& v) { v.resize(1024); }},
      {"flag", [](std::vector<std::uint8_t>& v) { v[4 * 9] = 1; }},
      {"component", [](std::vector<std::uint8_t>& v) { v[4 * 9 + 2] = 64; }},
      {"blank arrow",
       [](std::vector<std::uint8_t>& v) { std::fill(v.begin() + 1024, v.begin() + 1600, 0); }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = e;
    c.spoil(bad);
    EXPECT_NE(Check_Palette_Entry(bad), "") << c.name;
  }
}

TEST(PictureCheck, AcceptsEveryKindTheWriterMakesAndRefusesHostileOnes) {
  Picture_Desc sprite;
  sprite.key_interval = 2;
  sprite.frames = {Ascii_Grid({"12.", ".3."}), Ascii_Grid({"12.", ".34"}),
                   Ascii_Grid({"..5", "..."})};
  sprite.palette_start = 250;
  sprite.palette.assign(6, {1, 2, 3});
  Picture_Desc bitmap;
  bitmap.kind = 1;
  bitmap.frames = {Grid(5, 3, 2)};
  Picture_Desc background;
  background.kind = 2;
  background.frames = {Grid(640, 480, 7)};
  Picture_Desc glassed = background;
  glassed.glassed = true;
  for (const Picture_Desc* desc : {&sprite, &bitmap, &background, &glassed})
    EXPECT_EQ(Check_Picture_Entry(Write_Picture(*desc)), "") << "kind " << desc->kind;

  const std::vector<std::uint8_t> good = Write_Picture(sprite);
  struct Case {
    const char* name;
    void (*spoil)(std::vector<std::uint8_t>&);
  } cases[] = {
      {"truncated", [](std::vector<std::uint8_t>& v) { v.resize(v.size() - 3); }},
      {"no frames", [](std::vector<std::uint8_t>& v) { v[6] = 0; }},
      {"refresh mask", [](std::vector<std::uint8_t>& v) { v[11] = (v[11] & ~3) | 3; }},
      {"current frame", [](std::vector<std::uint8_t>& v) { v[4] = 3; }},
      {"palette past 255", [](std::vector<std::uint8_t>& v) { v[12 + 16] = 251; }},
      {"zero in a run", [](std::vector<std::uint8_t>& v) { v[12 + 16 + 4 + 24 + 8] = 0; }},
      {"run too wide", [](std::vector<std::uint8_t>& v) { v[12 + 16 + 4 + 24 + 4 + 2] = 2; }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = good;
    c.spoil(bad);
    EXPECT_NE(Check_Picture_Entry(bad), "") << c.name;
  }
}

}  // namespace
