// The palettes of the font archive and the pointer images stored with them.
//
// Every palette shares one layout: 0 black (transparent in pictures), 1..15
// plain interface colours, 16..239 fourteen ramps of 16 shades (dark to
// bright, see color::Ramp for where each shade stands), 240..255 the tints
// of the glass colours. Palette n differs only in its accent ramp (224..239),
// so that screens can tell their palettes apart, and in the colours some
// screens take for their own (see Standard_Palette).
//
// Pointer images (1..20, 24x24, colour 0 transparent, hot spot at the top
// left unless noted; the battle's palette differs, see Battle_Pointer_Image):
// 1 arrow, 2 arrow with a small cross, 3 grapple hand,
// 4..11 arrows pointing north, north-east, east, ... north-west (centred),
// 12 target cross-hair (centred), 13 magnifier, 14 dimmed magnifier, 15..18
// the busy clock in four phases, 19 magnifier with a plus, 20 arrow with a
// flag.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/diplomacy/screen/screen.h"
#include "game/empire/planets/planet_screen.h"
#include "game/multiplayer/screens/screens.h"
#include "tools/standin/picture_writer.h"

namespace standin {

constexpr int POINTER_IMAGE_SIZE = 24;
constexpr int POINTER_IMAGE_COUNT = 20;
// 256 colours of 4 bytes, then the pointer images.
constexpr int PALETTE_ENTRY_SIZE =
    256 * 4 + POINTER_IMAGE_COUNT * POINTER_IMAGE_SIZE * POINTER_IMAGE_SIZE;
// Palettes the font archive holds (entries 1 .. PALETTE_COUNT).
constexpr int PALETTE_COUNT = 16;

// Interface colours of every palette.
namespace color {
constexpr std::uint8_t BLACK = 1;
constexpr std::uint8_t DARK_GRAY = 2;
constexpr std::uint8_t GRAY = 3;
constexpr std::uint8_t LIGHT_GRAY = 4;
constexpr std::uint8_t WHITE = 5;
constexpr std::uint8_t RED = 6;
constexpr std::uint8_t GREEN = 7;
constexpr std::uint8_t BLUE = 8;
constexpr std::uint8_t YELLOW = 9;
constexpr std::uint8_t CYAN = 10;
constexpr std::uint8_t MAGENTA = 11;
constexpr std::uint8_t ORANGE = 12;
constexpr std::uint8_t BROWN = 13;
constexpr std::uint8_t LIGHT_BLUE = 14;
constexpr std::uint8_t GOLD = 15;
// Ramps: gray, red, orange, yellow, lime, green, teal, cyan, sky, blue,
// violet, magenta, brown, accent.
enum Ramp_Name {
  RAMP_GRAY,
  RAMP_RED,
  RAMP_ORANGE,
  RAMP_YELLOW,
  RAMP_LIME,
  RAMP_GREEN,
  RAMP_TEAL,
  RAMP_CYAN,
  RAMP_SKY,
  RAMP_BLUE,
  RAMP_VIOLET,
  RAMP_MAGENTA,
  RAMP_BROWN,
  RAMP_ACCENT
};
constexpr int RAMP_COUNT = 14;
constexpr int RAMP_SHADES = 16;
constexpr int FIRST_RAMP_COLOR = 16;
}  // namespace color

// The hue of each banner colour's ships, lights and star names: yellow,
// green, cyan, red, orange, sky, magenta, lime.
constexpr int kBannerRamps[8] = {color::RAMP_YELLOW,  color::RAMP_GREEN,  color::RAMP_CYAN,
                                 color::RAMP_RED,     color::RAMP_ORANGE, color::RAMP_SKY,
                                 color::RAMP_MAGENTA, color::RAMP_LIME};
// The palette colour each banner colour's texts start from: the map prints
// an empire's star names in its colours 6 and 5 (5 and 4 for banner colour
// 4) past it, raised by up to 4 while a name pulses; the lights, the small
// map and the system view read the colours from it on.
constexpr int kBannerFirstColor[8] = {73, 98, 110, 32, 62, 148, 45, 85};
constexpr int BANNER_TEXT_COLORS = 11;
// The shade of its ramp each banner colour's first colour holds: bright
// enough that the names read on black (sky's names already stand in its own
// ramp there).
constexpr int kBannerFirstShade[8] = {5, 5, 5, 5, 5, 4, 5, 5};
// Banner colour 3 prints its names in gray 22 instead (21 for stars with
// outposts only): a bright gray stands there, and the dark one it displaces
// at 27, which no text takes; the other grays keep their places (the input
// boxes print in 20 and 24).
constexpr int GRAY_NAME_COLOR = 22;
constexpr int GRAY_NAME_SHADE = 11;
constexpr int GRAY_DISPLACED_COLOR = 27;
// The waiting screen of a network game prints banner colour 3's empire in 10,
// 14 and 23 (the interface cyan and light blue, and a light gray there) and
// banner colour 4's in 59, 60 and 61 (the light tans of the brown ramp);
// every other banner colour in its first colour and the second and third
// after it. Banner colour 4's ramp holds light shades from its shade 2 on,
// and shades 2..4 stand at 59..61, just below its first colour.
constexpr int GRAY_TRIPLE_COLOR = 23;
constexpr int GRAY_TRIPLE_SHADE = 12;
constexpr int SHORT_RAMP_TRIPLE_FIRST = 59;
constexpr int SHORT_RAMP_TRIPLE_SHADE = 2;

// The palette of the new-game and race screens, and the colours it sets
// apart for the race pick screen's option lines.
constexpr int RACE_SCREENS_PALETTE = 9;
constexpr int RACE_OPTION_SHADOW = 119;
constexpr int RACE_OPTION_UNAVAILABLE = 145;
constexpr int RACE_OPTION_NORMAL = 149;

namespace color {
// Colours the screens print texts in by number, each given a light shade of
// the ramp that stands around it: the races screen's names and relations
// (185, its highlight 191), the colony screen's planet lines (187), the lit
// colony names of the colonies list (133, a light teal) and the planets
// list's marks on its small map (58, a light gray).
struct Text_Shade {
  int color, ramp, shade;
};
// The shades displaced take the places the light ones left.
inline constexpr Text_Shade kTextShades[] = {{185, RAMP_VIOLET, 13}, {189, RAMP_VIOLET, 9},
                                             {187, RAMP_VIOLET, 12}, {188, RAMP_VIOLET, 11},
                                             {133, RAMP_TEAL, 13},   {58, RAMP_GRAY, 13}};
// Where each ramp's shades stand in the palette. A ramp is drawn by ramp and
// shade, never by position: the shades the game's texts name by number are
// put there (the banner colours' and the gray name colour), the race
// screens' option colours keep the shades the race screens leave alone, and
// every other shade keeps the place 16 + 16 x ramp + shade when it is free,
// else takes the first free one.
struct Ramp_Layout {
  std::uint8_t color[RAMP_COUNT * RAMP_SHADES];
};
constexpr Ramp_Layout Make_Ramp_Layout() {
  Ramp_Layout layout{};
  bool used[256] = {};
  bool placed[RAMP_COUNT * RAMP_SHADES] = {};
  auto put = [&](int ramp, int shade, int c) {
    const int i = ramp * RAMP_SHADES + shade;
    if (used[c] || placed[i]) return;
    layout.color[i] = static_cast<std::uint8_t>(c);
    used[c] = placed[i] = true;
  };
  put(RAMP_TEAL, 7, RACE_OPTION_SHADOW);
  put(RAMP_SKY, 1, RACE_OPTION_UNAVAILABLE);
  put(RAMP_SKY, 5, RACE_OPTION_NORMAL);
  for (int b = 0; b < 8; ++b)
    for (int k = 0; k < BANNER_TEXT_COLORS && kBannerFirstShade[b] + k < RAMP_SHADES; ++k)
      put(kBannerRamps[b], kBannerFirstShade[b] + k, kBannerFirstColor[b] + k);
  put(RAMP_GRAY, GRAY_NAME_SHADE, GRAY_NAME_COLOR);
  put(RAMP_GRAY, GRAY_NAME_COLOR - FIRST_RAMP_COLOR, GRAY_DISPLACED_COLOR);
  put(RAMP_GRAY, GRAY_TRIPLE_SHADE, GRAY_TRIPLE_COLOR);
  for (const Text_Shade& t : kTextShades) put(t.ramp, t.shade, t.color);
  for (int k = 0; k < 3; ++k)
    put(kBannerRamps[4], SHORT_RAMP_TRIPLE_SHADE + k, SHORT_RAMP_TRIPLE_FIRST + k);
  for (int i = 0; i < RAMP_COUNT * RAMP_SHADES; ++i)
    put(i / RAMP_SHADES, i % RAMP_SHADES, FIRST_RAMP_COLOR + i);
  int next = FIRST_RAMP_COLOR;
  for (int i = 0; i < RAMP_COUNT * RAMP_SHADES; ++i) {
    if (placed[i]) continue;
    while (used[next]) ++next;
    put(i / RAMP_SHADES, i % RAMP_SHADES, next);
  }
  return layout;
}
inline constexpr Ramp_Layout kRampLayout = Make_Ramp_Layout();

// The palette colour of shade 0..15 (dark to bright) of ramp r.
constexpr std::uint8_t Ramp(int r, int shade = 0) {
  return kRampLayout.color[r * RAMP_SHADES + shade];
}
}  // namespace color

// The main menu's palette, and the colours its load page prints the last
// used slot in (edge and letters; the other slots take 254 and 255): unlike
// the glass tints the other palettes hold there, light enough to read over
// the slots' dark wells.
constexpr int MAIN_MENU_PALETTE = 5;
// The score and hall of fame screens' palette and the first of the three
// colours their lines take (edge, dots, letters).
constexpr int SCORE_PALETTE = 12;
constexpr int SCORE_TEXT_EDGE = 208;
constexpr int LOAD_SLOT_HIGHLIGHT_EDGE = 251;
constexpr int LOAD_SLOT_HIGHLIGHT = 252;

// The planet summary's palette gives each banner colour six shades of its
// hue, dark to light, where the screen takes an empire's colours (see
// PLANET_SUMMARY_BANNER_FIRST); the diplomacy palette holds each banner
// colour's title colour, a light tint of its hue that reads over every
// race's room.
constexpr bool Is_Planet_Summary_Banner_Color(int c) {
  return c >= PLANET_SUMMARY_BANNER_FIRST &&
         c < PLANET_SUMMARY_BANNER_FIRST + 8 * PLANET_SUMMARY_BANNER_COLORS &&
         c != PLANET_SUMMARY_UNOWNED_FRAME;
}
constexpr bool Is_Diplomacy_Title_Color(int c) {
  for (const std::uint8_t t : DIPLOMACY_TITLE_COLORS)
    if (c == t) return true;
  return false;
}

// The multiplayer screens' palette holds each banner colour's text colours at
// MP_PLAYER_FIRST_COLOR + MP_PLAYER_COLOR_COUNT x banner: these shades of
// the banner's ramp, the letters' edge first. No picture shown in that
// palette takes those colours for anything else.
constexpr int kMpPlayerShades[MP_PLAYER_COLOR_COUNT] = {8, 10, 12, 13, 14, 15};
constexpr bool Is_Mp_Player_Color(int c) {
  return c >= MP_PLAYER_FIRST_COLOR && c < MP_PLAYER_FIRST_COLOR + 8 * MP_PLAYER_COLOR_COUNT;
}
// The screens' own text colours the palette lights, from the pulsing line's
// first colour to the lightest (MP_TEXT and MP_TEXT_LIGHT among them).
constexpr int MP_TEXT_PULSE_COLORS = MP_TEXT_LIGHT - MP_TEXT_PULSE + 1;
constexpr bool Is_Mp_Text_Color(int c) {
  return c >= MP_TEXT_PULSE && c < MP_TEXT_PULSE + MP_TEXT_PULSE_COLORS;
}

// The 256 colours of palette n (6-bit components).
std::array<Rgb, 256> Standard_Palette(int n);

// The 16 glass colours {percent, red, green, blue} of the font entry; glass g
// is palette colour 240 + g.
std::array<std::array<std::uint8_t, 4>, 16> Standard_Glass_Colors();

// Pointer image 1..20.
// Surrounds every drawn pixel (neither 0 nor black) with a black edge, so
// that a pointer shows on any background.
void Outline(Grid& g);
Grid Pointer_Image(int image);
// Pointer image 1..20 of the battle's palette: the battlefield tests the
// point under the middle of its pointer (a hot spot of 12), so the shapes it
// shows there (2 nothing to order, 13 and 14 scan) are drawn about their
// centre as the move arrows, the target and the grapple of every palette
// are; the others are those of every palette.
Grid Battle_Pointer_Image(int image);

// A palette entry of the font archive: colours (flag bytes 0) and pointers.
std::vector<std::uint8_t> Palette_Entry(int n);

}  // namespace standin
