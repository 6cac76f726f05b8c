// The game popup's pictures, "GAME.LBX": the main, options, load and save
// panels (270 x 375, titled, with wells for the slots, the bars and the
// option lines), the labelled buttons of each page, the volume bar, the
// option check box (off and on), the saved-game type icons, the main menu's
// variant of the load page and the dimmed Load and New Game buttons.
#include <string>
#include <vector>

#include "game/ui/help_lists.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

using color::Ramp;

constexpr int kWidth = GAME_POPUP_WIDTH;
constexpr int kHeight = GAME_POPUP_HEIGHT;
constexpr int kButtonWidth = GAME_POPUP_BUTTON_WIDTH;
constexpr int kButtonHeight = GAME_POPUP_BUTTON_HEIGHT;
// The load and save pages' pair, from x 37 and 171 of the panel.
constexpr int kSlotPageButtonWidth = GAME_POPUP_SLOT_PAGE_BUTTON_WIDTH;

struct Scheme {
  std::uint8_t panel, edge, well, well_edge, title;
};
const Scheme kGame{Ramp(color::RAMP_BLUE, 2), Ramp(color::RAMP_SKY, 11), Ramp(color::RAMP_GRAY, 1),
                   Ramp(color::RAMP_GRAY, 6), Ramp(color::RAMP_YELLOW, 14)};
const Scheme kMenu{Ramp(color::RAMP_BROWN, 2), Ramp(color::RAMP_ORANGE, 11),
                   Ramp(color::RAMP_GRAY, 1), Ramp(color::RAMP_BROWN, 8),
                   Ramp(color::RAMP_ORANGE, 15)};

const std::vector<FontStyleImage>& Fonts() {
  static const std::vector<FontStyleImage> fonts = Stand_In_Font_Styles();
  return fonts;
}

// A double-framed panel with its title in the font style given.
Grid Panel(const Scheme& s, const std::string& title, int title_font = 2) {
  Grid g(kWidth, kHeight, s.panel);
  Frame(g, 0, 0, kWidth - 1, kHeight - 1, s.edge);
  Frame(g, 2, 2, kWidth - 3, kHeight - 3, s.edge);
  Stamp_Centered(g, Fonts()[title_font], kWidth / 2, 6, title, s.title);
  return g;
}

Grid Main_Panel() {
  Grid g = Panel(kGame, "Game");
  const FontStyleImage& small = Fonts()[1];
  Stamp_Centered(g, small, kWidth / 2, 172, "Volume", kGame.title);
  Stamp_Text(g, small, 10, 194, "Music", color::WHITE);
  Stamp_Text(g, small, 10, 216, "Sound", color::WHITE);
  for (int y : {194, 216}) {
    Fill(g, 61, y - 1, 218, y + 13, kGame.well);
    Frame(g, 61, y - 1, 218, y + 13, kGame.well_edge);
  }
  return g;
}

Grid Options_Panel() {
  Grid g = Panel(kGame, "Options");
  for (int k = 0; k < 13; ++k) {
    const int y = 41 + 17 * k;
    Fill(g, 22, y - 1, kWidth - 12, y + 15, Ramp(color::RAMP_BLUE, 3));
  }
  return g;
}

// The load and save pages: ten slot wells under the title.
Grid Slot_Panel(const Scheme& s, const std::string& title) {
  Grid g = Panel(s, title, 1);
  for (int slot = 0; slot < 10; ++slot) {
    const int y = 23 + 31 * slot;
    Fill(g, 24, y, kWidth - 10, y + 28, s.well);
    Frame(g, 24, y, kWidth - 10, y + 28, s.well_edge);
  }
  return g;
}

// A two-frame button: released and pressed (darker, label one pixel lower).
// The faces are the deepest shades of the ramp, under which the white
// labels read. The pages show over the galaxy screen, whose own colours end
// at MAIN_SCREEN_LAST_FILE_COLOR: every ramp and shade used here stands
// below it.
Bytes Button(const std::string& label, int ramp, bool dimmed = false, int width = kButtonWidth) {
  Picture_Desc d;
  for (int pressed = 0; pressed < (dimmed ? 1 : 2); ++pressed) {
    Grid g(width, kButtonHeight, Ramp(ramp, pressed ? 0 : 1));
    Frame(g, 0, 0, width - 1, kButtonHeight - 1, Ramp(ramp, 13));
    Frame(g, 1, 1, width - 2, kButtonHeight - 2, Ramp(ramp, pressed ? 1 : 10));
    const FontStyleImage& f = Fonts()[2];
    Stamp_Centered(g, f, width / 2, (kButtonHeight - f.base_height) / 2 + pressed, label,
                   dimmed ? Ramp(color::RAMP_GRAY, 9) : color::WHITE);
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

Bytes Volume_Bar() {
  Grid g(156, 13, 0);
  for (int x = 0; x < 156; ++x) {
    const std::uint8_t c =
        x < 104 ? Ramp(color::RAMP_LIME, 6 + x / 13) : Ramp(color::RAMP_YELLOW, 8 + (x - 104) / 8);
    Fill(g, x, 1, x, 11, c);
  }
  return Write_Sprite(g);
}

// Off (frame 0) and on (frame 1, a bright check mark).
Bytes Check_Box() {
  Picture_Desc d;
  Grid off(14, 14, Ramp(color::RAMP_GRAY, 2));
  Frame(off, 0, 0, 13, 13, Ramp(color::RAMP_GRAY, 12));
  Grid on = off;
  for (int i = 0; i < 4; ++i) Fill(on, 3 + i, 6 + i, 4 + i, 7 + i, Ramp(color::RAMP_LIME, 14));
  for (int i = 0; i < 5; ++i)
    Fill(on, 7 + i, 8 - 2 * i, 8 + i, 9 - 2 * i, Ramp(color::RAMP_LIME, 14));
  d.frames = {off, on};
  return Write_Picture(d);
}

// A saved game's type: a small badge with a letter (S single player, H
// hot-seat, N network). The page draws it at x + 228 on the slot's second
// line, where the file date still runs; the badge keeps to the picture's
// right end, past the date and inside the slot's well.
constexpr int kTypeIconWidth = 33, kTypeBadgeWidth = 11;
Bytes Type_Icon(const std::string& letter, int ramp) {
  Grid g(kTypeIconWidth, 12, 0);
  const int left = kTypeIconWidth - kTypeBadgeWidth;
  Fill(g, left, 0, kTypeIconWidth - 1, 11, Ramp(ramp, 1));
  Frame(g, left, 0, kTypeIconWidth - 1, 11, Ramp(ramp, 12));
  Stamp_Centered(g, Fonts()[0], left + kTypeBadgeWidth / 2, 0, letter, color::WHITE);
  return Write_Sprite(g);
}

// The mark of the slot the pointer is over.
Bytes Slot_Mark(const Scheme& s) {
  Grid g(8, 12, 0);
  for (int r = 0; r < 6; ++r) Fill(g, r, r, r, 11 - r, s.title);
  return Write_Sprite(g);
}

void Write_Game_Archive(const std::string& outdir) {
  std::vector<Bytes> entries(30);
  entries[0] = Write_Sprite(Main_Panel());
  entries[1] = Button("Save", color::RAMP_GREEN);
  entries[2] = Button("Load", color::RAMP_SKY);
  entries[3] = Button("New Game", color::RAMP_ORANGE);
  entries[4] = Button("Quit", color::RAMP_RED);
  entries[5] = Button("Options", color::RAMP_CYAN);
  entries[6] = Button("Return", color::RAMP_YELLOW);
  entries[7] = Volume_Bar();
  // Entry 8 is not read: the options panel is entry 29.
  entries[8] = Write_Sprite(Options_Panel());
  entries[9] = Check_Box();
  entries[10] = Button("OK", color::RAMP_GREEN);
  entries[11] = Write_Sprite(Slot_Panel(kGame, "Load Game"));
  entries[12] = Button("Load", color::RAMP_SKY, false, kSlotPageButtonWidth);
  entries[13] = Button("Cancel", color::RAMP_RED, false, kSlotPageButtonWidth);
  entries[14] = Write_Sprite(Slot_Panel(kGame, "Save Game"));
  entries[15] = Button("Save", color::RAMP_GREEN, false, kSlotPageButtonWidth);
  entries[16] = Type_Icon("S", color::RAMP_GREEN);
  entries[17] = Type_Icon("H", color::RAMP_ORANGE);
  entries[18] = Type_Icon("N", color::RAMP_SKY);
  entries[19] = Slot_Mark(kGame);
  // The main menu's load page.
  entries[20] = Write_Sprite(Slot_Panel(kMenu, "Load a Saved Game"));
  entries[21] = Button("Load", color::RAMP_BROWN, false, kSlotPageButtonWidth);
  entries[22] = Button("Cancel", color::RAMP_BROWN, false, kSlotPageButtonWidth);
  entries[23] = Type_Icon("S", color::RAMP_BROWN);
  entries[24] = Type_Icon("H", color::RAMP_BROWN);
  entries[25] = Type_Icon("N", color::RAMP_BROWN);
  entries[26] = Slot_Mark(kMenu);
  entries[27] = Button("Load", color::RAMP_GRAY, true);
  entries[28] = Button("New Game", color::RAMP_GRAY, true);
  entries[29] = Write_Sprite(Options_Panel());
  Write_Lbx(outdir + "/GAME.LBX", entries);
}

GeneratorRegistration game_popup_generator("game popup", 40, Write_Game_Archive);

ManifestRegistration game_popup_manifest({
    {"GAME.LBX", 0, 7, Kind::Picture,
     "game popup: main panel, Save, Load, New Game, Quit, Options, Return, volume bar"},
    {"GAME.LBX", 9, 19, Kind::Picture,
     "check box, OK, load panel and buttons, save panel and button, type icons, slot mark"},
    {"GAME.LBX", 20, 26, Kind::Picture, "the main menu's load panel, buttons, icons and mark"},
    {"GAME.LBX", 27, 29, Kind::Picture, "dimmed Load and New Game buttons, options panel"},
});

}  // namespace
}  // namespace standin
