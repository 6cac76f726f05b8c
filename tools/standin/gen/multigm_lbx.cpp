// "MULTIGM.LBX": the multiplayer screens' pictures. 0 the background of
// every multiplayer screen; 1..10 and 256 the multiplayer menu (panel,
// the four game kinds, cancel, new, load, join, set-up, information);
// 11..14 the hot-seat set-up popup and its buttons; 15, 16, 23..26, 30, 31
// the network set-up's information panels and the start button; 18, 254,
// 255 the load panels; 19..21 and 27..29 the hot-seat and empire-choice
// lists; 32..39 the modem and null-modem set-up with their drop-downs;
// 40..45 the waiting screen; 46.. the large and 150.. the small banners of
// every race and banner colour; 257..260 the lists' cancel button and the
// save slots' marks. The help records of the multiplayer screens.
//
// The pictures shown in the multiplayer palette keep off the empires' text
// colours it holds (each such shade becomes the nearest other colour); the
// large banners are drawn in them. The waiting screen's pictures (40, 42,
// 43, 45 and the small banners) are shown over the main screen, in the main
// palette, and keep the shared colours.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/model/player.h"
#include "game/ui/boxes.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/race_art.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

constexpr int kEntries = 261;
constexpr int kBanners = 8;

std::uint8_t Shade(int ramp, int shade) {
  return color::Ramp(ramp, shade < 0 ? 0 : (shade > 15 ? 15 : shade));
}

// The colour each empire text colour of the multiplayer palette gives way to
// in its pictures: the nearest of the shared ones.
std::array<std::uint8_t, 256> Text_Color_Substitutes() {
  std::array<std::uint8_t, 256> to{};
  const std::array<Rgb, 256> p = Standard_Palette(0);
  for (int c = 0; c < 256; ++c) {
    to[c] = static_cast<std::uint8_t>(c);
    if (!Is_Mp_Player_Color(c)) continue;
    int best = -1, best_distance = 0;
    for (int o = color::FIRST_RAMP_COLOR; o < color::Ramp(color::RAMP_ACCENT, 0); ++o) {
      if (Is_Mp_Player_Color(o)) continue;
      int d = 0;
      for (int k = 0; k < 3; ++k) d += (p[c][k] - p[o][k]) * (p[c][k] - p[o][k]);
      if (best < 0 || d < best_distance) best = o, best_distance = d;
    }
    to[c] = static_cast<std::uint8_t>(best);
  }
  return to;
}

// A picture of the multiplayer palette: off the empires' text colours.
Grid Mp(Grid g) {
  static const std::array<std::uint8_t, 256> to = Text_Color_Substitutes();
  for (std::uint8_t& v : g.pixels) v = to[v];
  return g;
}

Bytes Mp_Picture(Picture_Desc desc) {
  for (Grid& g : desc.frames) g = Mp(g);
  return Write_Picture(desc);
}

const std::uint8_t kTitle = Shade(color::RAMP_YELLOW, 14);
const std::uint8_t kText = Shade(color::RAMP_GRAY, 14);

// A framed panel with its title along the top.
Grid Panel(int w, int h, const std::string& title) {
  Grid g(w, h, Shade(color::RAMP_BLUE, 2));
  Frame(g, 0, 0, w - 1, h - 1, Shade(color::RAMP_SKY, 12));
  Frame(g, 2, 2, w - 3, h - 3, Shade(color::RAMP_SKY, 6));
  if (!title.empty()) Stamp_Centered(g, Art_Style(4), w / 2, 10, title, kTitle);
  return g;
}

Bytes Sprite(const Grid& g) {
  return Write_Sprite(Mp(g));
}

// The waiting screen's pictures, shown in the main palette.
Bytes Main_Palette_Sprite(const Grid& g) {
  return Write_Sprite(g);
}

// A button of two frames (up, pressed) with its label centred.
Bytes Mp_Button(const FontStyleImage& f, const std::string& label, int width, int height) {
  return Mp_Picture(Labelled_Button_Frames(f, label, width, height));
}

// A button of three frames: up, pressed, not available.
Bytes Button3(const std::string& label, int w, int h) {
  Picture_Desc desc;
  desc.key_interval = 1;
  const std::uint8_t faces[3] = {Shade(color::RAMP_GRAY, 12), Shade(color::RAMP_YELLOW, 12),
                                 Shade(color::RAMP_GRAY, 4)};
  const std::uint8_t ink[3] = {color::BLACK, color::BLACK, Shade(color::RAMP_GRAY, 9)};
  for (int k = 0; k < 3; ++k) {
    Grid g(w, h, faces[k]);
    Frame(g, 0, 0, w - 1, h - 1, Shade(color::RAMP_ORANGE, k == 2 ? 5 : 13));
    const FontStyleImage& f = Art_Style(1);
    Stamp_Centered(g, f, w / 2, (h - f.base_height) / 2, label, ink[k]);
    desc.frames.push_back(g);
  }
  return Mp_Picture(desc);
}

// A game kind's selector: frame 0 off, frame 1 chosen (lit, with a mark).
Bytes Selector(const std::string& label) {
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int on = 0; on < 2; ++on) {
    Grid g(180, 26, Shade(on ? color::RAMP_GREEN : color::RAMP_GRAY, on ? 5 : 3));
    Frame(g, 0, 0, 179, 25, Shade(on ? color::RAMP_LIME : color::RAMP_GRAY, on ? 14 : 8));
    Fill(g, 6, 8, 15, 17, Shade(on ? color::RAMP_LIME : color::RAMP_GRAY, on ? 15 : 5));
    Stamp_Text(g, Art_Style(2), 24, (26 - Art_Style(2).base_height) / 2, label,
               on ? Ink_On(Shade(color::RAMP_GREEN, 5)) : Shade(color::RAMP_GRAY, 11));
    desc.frames.push_back(g);
  }
  return Mp_Picture(desc);
}

// A panel with a line of text under its title (the set-up's information
// screens).
Bytes Info_Panel(const std::string& title, const std::string& line, int w = 400, int h = 150) {
  Grid g = Panel(w, h, title);
  if (!line.empty()) Stamp_Centered(g, Art_Style(2), w / 2, h - 30, line, kText);
  return Sprite(g);
}

// The waiting animation: a ring of eight lights, one lit more each frame.
Bytes Waiting_Animation() {
  Picture_Desc desc;
  desc.key_interval = 1;
  const int spots[8][2] = {{20, 4},  {32, 9}, {36, 20}, {32, 31},
                           {20, 36}, {8, 31}, {4, 20},  {8, 9}};
  for (int frame = 0; frame < 8; ++frame) {
    Grid g(41, 41, Shade(color::RAMP_BLUE, 1));
    for (int i = 0; i < 8; ++i) {
      const bool lit = i == frame;
      Fill(g, spots[i][0] - 2, spots[i][1] - 2, spots[i][0] + 2, spots[i][1] + 2,
           Shade(lit ? color::RAMP_YELLOW : color::RAMP_SKY, lit ? 15 : 6));
    }
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// An empire's banner in its colour with the race's name: the large one a
// button of two frames drawn in the empire's text colours of the multiplayer
// palette (where it is shown), its chip all in them; the small one a flag.
Bytes Large_Banner(int race, int banner) {
  Picture_Desc desc;
  desc.key_interval = 1;
  const int own = MP_PLAYER_FIRST_COLOR + MP_PLAYER_COLOR_COUNT * banner;
  const std::uint8_t ground = Mp(Grid(1, 1, Shade(kBannerRamps[banner], 3))).pixels[0];
  const Stamp_Palette shown(Standard_Palette(MULTIPLAYER_PALETTE));
  for (int k = 0; k < 2; ++k) {
    const std::uint8_t face = k == 0 ? ground : static_cast<std::uint8_t>(own);
    Grid g(150, 30, face);
    Frame(g, 0, 0, 149, 29, static_cast<std::uint8_t>(own + 5));
    // The chip is the empire's colour, as its map colour (the race's name
    // beside it tells the race).
    Fill(g, 4, 4, 25, 25, static_cast<std::uint8_t>(own + 4));
    Fill(g, 8, 8, 21, 21, static_cast<std::uint8_t>(own + 2));
    Stamp_Text(g, Art_Style(1), 32, (30 - Art_Style(1).base_height) / 2, Race_Label(race),
               Ink_On(face));
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

Bytes Small_Banner(int race, int banner) {
  const int ramp = kBannerRamps[banner];
  Grid g(30, 26, Shade(ramp, 11));
  Frame(g, 0, 0, 29, 25, Shade(ramp, 14));
  // The race's hue in the middle, its first letter over it.
  Fill(g, 7, 5, 22, 20, Shade(Race_Ramp(race), 5));
  const std::string letter(1, Race_Label(race)[0]);
  Stamp_Centered(g, Art_Style(1), 15, (26 - Art_Style(1).base_height) / 2, letter,
                 Ink_On(Shade(Race_Ramp(race), 5)));
  return Main_Palette_Sprite(g);
}

// A save slot's mark: a small plate with the kind of game.
Bytes Slot_Mark(const std::string& label, int ramp) {
  Grid g(46, 18, Shade(ramp, 5));
  Frame(g, 0, 0, 45, 17, Shade(ramp, 13));
  Stamp_Centered(g, Art_Style(0), 23, (18 - Art_Style(0).base_height) / 2, label,
                 Ink_On(Shade(ramp, 5)));
  return Sprite(g);
}

// A drop-down list's box: eight lines of 15 pixels.
Bytes Drop_Down(int w) {
  Grid g(w, 8 * 15 + 4, Shade(color::RAMP_BLUE, 1));
  Frame(g, 0, 0, w - 1, 8 * 15 + 3, Shade(color::RAMP_SKY, 12));
  for (int i = 1; i < 8; ++i)
    for (int x = 2; x < w - 2; x += 2) g.at(x, 2 + 15 * i) = Shade(color::RAMP_SKY, 5);
  return Sprite(g);
}

// A list's top, middle row or bottom.
Bytes List_Part(int w, int h, const std::string& title, bool top, bool bottom) {
  Grid g(w, h, Shade(color::RAMP_BLUE, 2));
  for (int y = 0; y < h; ++y) {
    g.at(0, y) = g.at(w - 1, y) = Shade(color::RAMP_SKY, 12);
  }
  if (top) {
    Frame(g, 0, 0, w - 1, 1, Shade(color::RAMP_SKY, 12));
    Stamp_Centered(g, Art_Style(4), w / 2, 12, title, kTitle);
  }
  if (bottom) Frame(g, 0, h - 2, w - 1, h - 1, Shade(color::RAMP_SKY, 12));
  if (!top && !bottom)
    for (int x = 6; x < w - 6; x += 3) g.at(x, h - 1) = Shade(color::RAMP_SKY, 5);
  return Sprite(g);
}

// The load panel of a kind of game: room for ten rows of 27 pixels from
// y 64, the slots' columns headed.
Bytes Load_Panel(const std::string& title) {
  Grid g = Panel(440, 380, title);
  Stamp_Text(g, Art_Style(1), 40, 46, "Saved game", kText);
  Stamp_Text(g, Art_Style(1), 243, 46, "Date", kText);
  for (int row = 0; row < 10; ++row) {
    const int y = 64 + 27 * row;
    Frame(g, 36, y - 1, 402, y + 23, Shade(color::RAMP_SKY, 5));
  }
  return Sprite(g);
}

// The list of the network's games: ten rows of 27 pixels from y 67.
Bytes Game_List_Panel() {
  Grid g = Panel(440, 380, "Network Games");
  Stamp_Text(g, Art_Style(1), 46, 48, "Games open to join", kText);
  for (int row = 0; row < 10; ++row) {
    const int y = 67 + 27 * row;
    Frame(g, 36, y - 1, 402, y + 23, Shade(color::RAMP_SKY, 5));
  }
  return Sprite(g);
}

Grid Background() {
  Grid grid = Star_Field(640, 480, 1015u);
  for (int x = 0; x < 640; x += 32)
    for (int y = 0; y < 480; y += 2) grid.at(x, y) = Shade(color::RAMP_VIOLET, 4);
  for (int y = 0; y < 480; y += 32)
    for (int x = 0; x < 640; x += 2) grid.at(x, y) = Shade(color::RAMP_VIOLET, 4);
  Stamp_Centered(grid, Art_Style(4), 320, 8, "Multiplayer", kTitle);
  return grid;
}

Bytes Menu_Panel() {
  Grid g = Panel(380, 320, "Multiplayer");
  Stamp_Text(g, Art_Style(1), 59, 70, "Kind of game", kText);
  Stamp_Text(g, Art_Style(1), 269, 70, "Game", kText);
  return Sprite(g);
}

Bytes Modem_Panel() {
  Grid g = Panel(440, 235, "Modem Set-Up");
  const struct {
    int x, y;
    const char* text;
  } labels[] = {{20, 64, "Port"},   {222, 64, "Speed"},   {20, 93, "Number"},    {20, 131, "Reset"},
                {20, 155, "Start"}, {20, 179, "Hang up"}, {294, 140, "Dialling"}};
  for (const auto& l : labels) Stamp_Text(g, Art_Style(1), l.x, l.y, l.text, kText);
  return Sprite(g);
}

Bytes Null_Modem_Panel() {
  Grid g = Panel(430, 160, "Null-Modem Set-Up");
  Stamp_Text(g, Art_Style(1), 20, 84, "Port", kText);
  Stamp_Text(g, Art_Style(1), 222, 84, "Speed", kText);
  return Sprite(g);
}

void Write_Multigm(const std::string& outdir) {
  std::vector<Bytes> m(kEntries);
  const FontStyleImage& label = Art_Style(2);
  m[0] = Screen_Background(Mp(Background()));
  m[1] = Menu_Panel();
  m[2] = Selector("Network");
  m[3] = Selector("Modem");
  m[4] = Selector("Null Modem");
  m[5] = Selector("Hot-Seat");
  m[6] = Button3("Cancel", 90, 24);
  m[7] = Button3("New Game", 90, 24);
  m[8] = Button3("Load Game", 90, 24);
  m[9] = Button3("Join Game", 90, 24);
  m[10] = Button3("Set-Up", 90, 24);
  m[256] = Button3("Information", 150, 24);
  // The hot-seat set-up popup (its screen is the new game's).
  Grid popup(250, 240, Shade(color::RAMP_BLUE, 2));
  Frame(popup, 0, 0, 249, 239, Shade(color::RAMP_SKY, 12));
  Stamp_Centered(popup, Art_Style(4), 125, 12, "Players", kTitle);
  Stamp_Text(popup, Art_Style(1), 10, 50, "Humans so far:", Shade(color::RAMP_GRAY, 12));
  m[11] = Sprite(popup);
  m[12] = Mp_Button(label, "Add Player", 110, 27);
  m[13] = Mp_Button(label, "Begin", 110, 27);
  m[14] = Mp_Button(label, "Cancel", 80, 27);
  // The network set-up's information panels.
  m[15] = Info_Panel("Waiting for Players", "Start when everyone is in.", 400, 170);
  m[16] = Mp_Button(label, "Start", 84, 26);
  m[23] = Info_Panel("Joining the Game", "Waiting for the host to begin...");
  m[24] = Info_Panel("Choosing Races", "The players choose their races.");
  m[25] = Info_Panel("Starting the Network", "Opening the connection...");
  m[26] = Info_Panel("Sending the Galaxy", "The other machines receive the galaxy.");
  m[30] = Info_Panel("Making the Galaxy", "The host builds the galaxy...");
  m[31] = Info_Panel("Receiving the Galaxy", "The host sends the galaxy.");
  // Load panels.
  m[18] = Load_Panel("Load a Network Game");
  m[254] = Load_Panel("Load a Modem Game");
  m[255] = Load_Panel("Load a Hot-Seat Game");
  // The hot-seat list and the empire choice.
  m[19] = List_Part(440, 64, "Whose Turn?", true, false);
  m[20] = List_Part(440, 36, "", false, false);
  m[21] = List_Part(440, 24, "", false, true);
  m[27] = List_Part(360, 64, "Choose Your Empire", true, false);
  m[28] = List_Part(360, 36, "", false, false);
  m[29] = List_Part(360, 60, "", false, true);  // room for start and cancel
  // Modem and null-modem set-up.
  m[32] = Modem_Panel();
  m[33] = Mp_Button(label, "Cancel", 110, 26);
  m[34] = Mp_Button(label, "OK", 110, 26);
  m[35] = Null_Modem_Panel();
  m[36] = Mp_Button(label, "Cancel", 110, 26);
  m[37] = Mp_Button(label, "OK", 110, 26);
  m[38] = Drop_Down(60);
  m[39] = Drop_Down(74);
  // The waiting screen: the panel with room for the humans in two columns,
  // the chat area inside it below them.
  Grid chat(580, 212, Shade(color::RAMP_BLUE, 1));
  Frame(chat, 0, 0, 579, 211, Shade(color::RAMP_SKY, 10));
  Stamp_Text(chat, Art_Style(0), 6, 3, "Messages", Shade(color::RAMP_GRAY, 10));
  for (int x = 4; x < 576; x += 2) chat.at(x, 185) = Shade(color::RAMP_SKY, 6);
  m[40] = Main_Palette_Sprite(chat);
  m[41] = Game_List_Panel();
  m[42] = Waiting_Animation();
  m[43] = Main_Palette_Sprite(Panel(600, 440, "Waiting for the Other Players"));
  Grid done(30, 26, Shade(color::RAMP_GREEN, 9));
  Frame(done, 0, 0, 29, 25, Shade(color::RAMP_LIME, 15));
  Stamp_Centered(done, Art_Style(1), 15, (26 - Art_Style(1).base_height) / 2, "OK",
                 Ink_On(Shade(color::RAMP_GREEN, 9)));
  m[45] = Main_Palette_Sprite(done);
  for (int race = 0; race < NUM_STOCK_RACES; ++race) {
    for (int banner = 0; banner < kBanners; ++banner) {
      m[46 + race * kBanners + banner] = Large_Banner(race, banner);
      m[150 + race * kBanners + banner] = Small_Banner(race, banner);
    }
  }
  m[257] = Mp_Button(label, "Cancel", 90, 26);
  m[258] = Slot_Mark("Single", color::RAMP_GRAY);
  m[259] = Slot_Mark("Hot-Seat", color::RAMP_GREEN);
  m[260] = Slot_Mark("Network", color::RAMP_SKY);
  // Entries read by nothing: small plates.
  for (Bytes& e : m)
    if (e.empty()) e = Sprite(Grid(4, 4, Shade(color::RAMP_GRAY, 4)));
  Write_Lbx(outdir + "/MULTIGM.LBX", m);
}

GeneratorRegistration multigm_generator("multiplayer screens", 40, Write_Multigm);

ManifestRegistration multigm_manifest({
    {"MULTIGM.LBX", 0, 10, Kind::Picture,
     "multiplayer background; menu panel, the four game kinds, cancel, new, load, join, set-up"},
    {"MULTIGM.LBX", 11, 14, Kind::Picture, "hot-seat popup, add player, begin and cancel"},
    {"MULTIGM.LBX", 15, 16, Kind::Picture, "waiting for joiners and its start button"},
    {"MULTIGM.LBX", 18, 21, Kind::Picture, "network load panel; hot-seat list top, row, bottom"},
    {"MULTIGM.LBX", 23, 43, Kind::Picture,
     "set-up information panels, empire choice list, modem and null-modem set-up, drop-downs, "
     "chat area, game list, waiting animation and panel"},
    {"MULTIGM.LBX", 45, 253, Kind::Picture,
     "turn-done fill; large and small banners of races 0..12 in banner colours 0..7"},
    {"MULTIGM.LBX", 254, 260, Kind::Picture,
     "modem and hot-seat load panels, information, list cancel, save-slot marks"},
});

// The multiplayer screens' help.
const Help_Text kMpHelp[] = {
    {651, "Network Game", "Play with other humans on machines of the same network."},
    {652, "Modem Game", "Play with one other human whose machine your modem dials or answers."},
    {653, "Null-Modem Game",
     "Play with one other human whose machine is joined to yours by a cable."},
    {654, "Hot-Seat Game", "Several humans take turns at this machine."},
    {655, "New Game", "Set up a new game of the chosen kind."},
    {656, "Load Game", "Continue a saved game of several humans."},
    {657, "Join Game", "Join a network game another human has set up."},
    {658, "Set-Up", "The port, speed and modem commands of a modem or null-modem game."},
    {659, "Cancel", "Back to the main menu."},
    {705, "Information", "How games of several humans are played."},
    {666, "Port", "The serial port the modem or cable is on."},
    {667, "Speed", "The speed of the line in bits per second: both machines must agree."},
    {668, "Number", "The telephone number the modem dials."},
    {669, "Reset", "The command that resets the modem."},
    {670, "Start", "The command that prepares the modem for the game."},
    {671, "Hang Up", "The command that ends the call."},
    {672, "Dialling", "Tone or pulse dialling, as the telephone line needs."},
    {673, "Cancel", "Leave the set-up and keep the settings as they were."},
    {674, "OK", "Keep these settings."},
    {677, "Talk Request", "Another human asks to talk with you."},
    {678, "Accept", "Talk with the other human now."},
    {679, "Refuse", "Refuse to talk."},
    {680, "Wait", "Ask the other human to wait until you have finished."},
    // The talk between two humans has the diplomacy screen's help (694).
};

HelpTextsRegistration multigm_help(kMpHelp);

}  // namespace
}  // namespace standin
