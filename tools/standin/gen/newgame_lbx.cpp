// The set-up screens' archives: "NEWGAME.LBX" (1..3 galaxy ages, 4..8
// difficulties, 9..12 galaxy sizes, 13..19 player counts, 20..22 technology
// levels, 23..25 the combat, random-event and attacker toggles, 26 Cancel,
// 27 Accept, 28 the panel, 29 the game-name box).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/standin/font_builder.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

constexpr int kPictureW = 68, kPictureH = 66;

std::uint8_t Shade(int ramp, int shade) {
  return color::Ramp(ramp, std::clamp(shade, 0, 15));
}

// A choice picture: a framed plate with a drawing of the choice and its
// caption.
Grid Plate(int ramp) {
  Grid g(kPictureW, kPictureH, Shade(ramp, 2));
  Frame(g, 0, 0, kPictureW - 1, kPictureH - 1, Shade(ramp, 11));
  return g;
}

// The choice's name along the plate's bottom, inside its frame, descenders
// included.
void Caption(Grid& g, const FontStyleImage& f, const std::string& text, std::uint8_t color) {
  Stamp_Centered(g, f, kPictureW / 2, kPictureH - 2 - f.base_height, text, color);
}

void Dot(Grid& g, int cx, int cy, int r, std::uint8_t c) {
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x)
      if (x > 0 && y > 0 && x < g.width - 1 && y < g.height - 1 &&
          (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
        g.at(x, y) = c;
}

// Stars scattered over the plate: more for a larger galaxy.
Bytes Galaxy_Size(const FontStyleImage& f, int size, const char* label) {
  Grid g = Plate(color::RAMP_BLUE);
  std::uint32_t seed = 17u + static_cast<std::uint32_t>(size);
  for (int i = 0; i < 6 + 10 * size; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = 4 + static_cast<int>((seed >> 8) % (kPictureW - 8));
    seed = seed * 1103515245u + 12345u;
    const int y = 4 + static_cast<int>((seed >> 8) % (kPictureH - 8 - f.base_height));
    // A small cross of light, so that even the few stars of a small
    // galaxy show.
    Dot(g, x, y, 1, Shade(color::RAMP_YELLOW, 11));
    g.at(x, y) = Shade(color::RAMP_YELLOW, 15);
  }
  Caption(g, f, label, Shade(color::RAMP_GRAY, 15));
  return Write_Sprite(g);
}

// A star whose hue follows the galaxy's age: blue young, yellow, red old.
Bytes Galaxy_Age(const FontStyleImage& f, int age, const char* label) {
  Grid g = Plate(color::RAMP_VIOLET);
  const int ramps[3] = {color::RAMP_SKY, color::RAMP_YELLOW, color::RAMP_RED};
  Dot(g, kPictureW / 2, 24, 8 + 3 * age, Shade(ramps[age], 13));
  Caption(g, f, label, Shade(color::RAMP_GRAY, 15));
  return Write_Sprite(g);
}

// Skulls of rising number for the difficulty.
Bytes Difficulty(const FontStyleImage& f, int level, const char* label) {
  Grid g = Plate(color::RAMP_RED);
  for (int i = 0; i <= level; ++i)
    Dot(g, 10 + 12 * i, 24, 5, Shade(i < 2 ? color::RAMP_GREEN : color::RAMP_RED, 13));
  Caption(g, f, label, Shade(color::RAMP_GRAY, 15));
  return Write_Sprite(g);
}

// One figure per empire in the game.
Bytes Players(const FontStyleImage& f, int players) {
  Grid g = Plate(color::RAMP_GREEN);
  const int ramps[8] = {color::RAMP_YELLOW,  color::RAMP_GREEN,  color::RAMP_CYAN,
                        color::RAMP_RED,     color::RAMP_ORANGE, color::RAMP_SKY,
                        color::RAMP_MAGENTA, color::RAMP_LIME};
  for (int i = 0; i < players; ++i)
    Dot(g, 9 + 16 * (i % 4), 12 + 16 * (i / 4), 5, Shade(ramps[i], 13));
  Caption(g, f, std::to_string(players) + " players", Shade(color::RAMP_GRAY, 15));
  return Write_Sprite(g);
}

// Bars of rising height for the technology level.
Bytes Tech_Level(const FontStyleImage& f, int level, const char* label) {
  Grid g = Plate(color::RAMP_TEAL);
  for (int i = 0; i <= level; ++i)
    Fill(g, 12 + 16 * i, 40 - 10 * i, 22 + 16 * i, 44, Shade(color::RAMP_CYAN, 10 + 2 * i));
  Caption(g, f, label, Shade(color::RAMP_GRAY, 15));
  return Write_Sprite(g);
}

// A toggle of two frames: off dim, on lit with a mark.
Bytes Toggle(const FontStyleImage& f, const char* label) {
  Picture_Desc desc;
  for (int on = 0; on < 2; ++on) {
    Grid g(200, 26, Shade(on ? color::RAMP_GREEN : color::RAMP_GRAY, on ? 5 : 3));
    Frame(g, 0, 0, 199, 25, Shade(on ? color::RAMP_LIME : color::RAMP_GRAY, on ? 14 : 8));
    Fill(g, 5, 8, 14, 17, Shade(on ? color::RAMP_LIME : color::RAMP_GRAY, on ? 15 : 5));
    Stamp_Text(g, f, 20, (26 - f.base_height) / 2, label,
               on ? Ink_On(Shade(color::RAMP_GREEN, 5)) : Shade(color::RAMP_GRAY, 10));
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// The panel over the background: a framed plate with the settings' headings
// and wells for the labels (colour 0 shows the background through).
Grid Panel(const std::vector<FontStyleImage>& fonts) {
  Grid g(610, 470, 0);
  Frame(g, 0, 0, 609, 469, Shade(color::RAMP_SKY, 10));
  Frame(g, 1, 1, 608, 468, Shade(color::RAMP_SKY, 6));
  // A title band over the background's own title.
  Fill(g, 150, 28, 459, 66, Shade(color::RAMP_BLUE, 2));
  Frame(g, 150, 28, 459, 66, Shade(color::RAMP_SKY, 10));
  Stamp_Centered(g, fonts[4], 305, 40, "New Game", Shade(color::RAMP_YELLOW, 14));
  const struct {
    int x, y;
    const char* text;
  } headings[] = {{155, 95, "Difficulty"}, {310, 95, "Galaxy Size"}, {465, 95, "Galaxy Age"},
                  {155, 235, "Players"},   {310, 235, "Technology"}, {455, 235, "Options"}};
  for (const auto& h : headings)
    Stamp_Centered(g, fonts[2], h.x, h.y, h.text, Shade(color::RAMP_GRAY, 14));
  const int labels[5][2] = {{105, 204}, {261, 204}, {417, 204}, {105, 349}, {261, 349}};
  // The label fields are 21 pixels high with the text centred in them; the
  // wells reach below them for the descenders and the shadow.
  for (const auto& l : labels) {
    Fill(g, l[0], l[1], l[0] + 100, l[1] + 24, Shade(color::RAMP_BLUE, 2));
    Frame(g, l[0], l[1], l[0] + 100, l[1] + 24, Shade(color::RAMP_SKY, 8));
  }
  return g;
}

Bytes Name_Box(const FontStyleImage& f) {
  Grid g(184, 34, Shade(color::RAMP_BLUE, 2));
  Frame(g, 0, 0, 183, 33, Shade(color::RAMP_SKY, 10));
  Stamp_Text(g, f, 4, 2, "Game name", Shade(color::RAMP_GRAY, 12));
  return Write_Sprite(g);
}

void Write_New_Game(const std::string& outdir) {
  const std::vector<FontStyleImage> fonts = Stand_In_Font_Styles();
  const FontStyleImage& small = fonts[1];
  const FontStyleImage& label = fonts[2];
  std::vector<Bytes> e(30);
  const char* ages[3] = {"Young", "Average", "Old"};
  const char* levels[5] = {"Simple", "Easy", "Average", "Hard", "Impossible"};
  const char* sizes[4] = {"Small", "Medium", "Large", "Huge"};
  const char* techs[3] = {"Primitive", "Average", "Advanced"};
  for (int i = 0; i < 3; ++i) e[1 + i] = Galaxy_Age(small, i, ages[i]);
  for (int i = 0; i < 5; ++i) e[4 + i] = Difficulty(small, i, levels[i]);
  for (int i = 0; i < 4; ++i) e[9 + i] = Galaxy_Size(small, i, sizes[i]);
  for (int i = 0; i < 7; ++i) e[13 + i] = Players(small, i + 2);
  for (int i = 0; i < 3; ++i) e[20 + i] = Tech_Level(small, i, techs[i]);
  e[23] = Toggle(label, "Tactical Combat");
  e[24] = Toggle(label, "Random Events");
  e[25] = Toggle(label, "Attacks from Beyond");
  e[26] = Labelled_Button(label, "Cancel", 100, 26);
  e[27] = Labelled_Button(label, "Accept", 100, 26);
  e[28] = Write_Sprite(Panel(fonts));
  e[29] = Name_Box(label);
  // Entry 0 is not read: a small plate.
  e[0] = Write_Sprite(Grid(4, 4, Shade(color::RAMP_GRAY, 4)));
  Write_Lbx(outdir + "/NEWGAME.LBX", e);
}

GeneratorRegistration new_game_generator("new-game set-up", 40, Write_New_Game);

ManifestRegistration new_game_manifest({
    {"NEWGAME.LBX", 1, 22, Kind::Picture,
     "new game: galaxy age, difficulty, galaxy size, players and technology pictures"},
    {"NEWGAME.LBX", 23, 29, Kind::Picture,
     "new game: toggles, Cancel, Accept, the panel and the game-name box"},
});

}  // namespace
}  // namespace standin
