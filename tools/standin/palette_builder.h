// The palettes of the font archive and the pointer images stored with them.
//
// Every palette shares one layout: 0 black (transparent in pictures), 1..15
// plain interface colours, 16..239 fourteen ramps of 16 shades (dark to
// bright), 240..255 the tints of the glass colours. Palette n differs only in
// its accent ramp (224..239), so that screens can tell their palettes apart.
//
// Pointer images (1..20, 24x24, colour 0 transparent, hot spot at the top
// left unless noted): 1 arrow, 2 arrow with a small cross, 3 grapple hand,
// 4..11 arrows pointing north, north-east, east, ... north-west (centred),
// 12 target cross-hair (centred), 13 magnifier, 14 dimmed magnifier, 15..18
// the busy clock in four phases, 19 magnifier with a plus, 20 arrow with a
// flag.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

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
// First colour of ramp r (0..13), 16 shades from dark to bright.
constexpr std::uint8_t Ramp(int r, int shade = 0) {
  return static_cast<std::uint8_t>(16 + 16 * r + shade);
}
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
}  // namespace color

// The palette of the new-game and race screens, and the colours it sets
// apart for the race pick screen's option lines.
constexpr int RACE_SCREENS_PALETTE = 9;
constexpr int RACE_OPTION_SHADOW = 119;
constexpr int RACE_OPTION_UNAVAILABLE = 145;
constexpr int RACE_OPTION_NORMAL = 149;

// The 256 colours of palette n (6-bit components).
std::array<Rgb, 256> Standard_Palette(int n);

// The 16 glass colours {percent, red, green, blue} of the font entry; glass g
// is palette colour 240 + g.
std::array<std::array<std::uint8_t, 4>, 16> Standard_Glass_Colors();

// Pointer image 1..20.
Grid Pointer_Image(int image);

// A palette entry of the font archive: colours (flag bytes 0) and pointers.
std::vector<std::uint8_t> Palette_Entry(int n);

}  // namespace standin
