// The main screen popups' archives: "MAINPUPS.LBX" (the special panel and
// its pictures, the officer, slider, tax-rate, bribe and colony attack
// popups with their labelled buttons and animations), the special
// descriptions of "maintext.lbx", the colony symbols of "COLONY2.LBX" and
// the planet views of "PLNTVIEW.LBX". Every text a popup prints in dark ink
// lies on a light plate; the special panel and the slider print in light
// cyans (110, 113, 115), on a dark one.
#include <cmath>
#include <string>
#include <vector>

#include "tools/standin/font_builder.h"
#include "tools/standin/gen/colony_screen_art.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

constexpr std::uint8_t PLATE = color::LIGHT_GRAY;  // light under dark text
// Dark under the special panel's and the slider's light cyan texts.
const std::uint8_t kCyanTextPlate = color::Ramp(color::RAMP_BLUE, 1);
constexpr std::uint8_t BODY = color::DARK_GRAY;
constexpr std::uint8_t EDGE = color::GOLD;
constexpr std::uint8_t INK = color::BLACK;
constexpr int FRAMES = 8;

const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

Bytes Blank() {
  return Write_Sprite(Grid(1, 1, 1));
}

Grid Panel(int w, int h, std::uint8_t fill = BODY) {
  Grid g(w, h, fill);
  Frame(g, 0, 0, w - 1, h - 1, EDGE);
  Frame(g, 1, 1, w - 2, h - 2, color::Ramp(color::RAMP_BROWN, 6));
  return g;
}

// A labelled button: frame 0 released, frame 1 pressed or chosen (a gold
// face).
Bytes Button(int w, int h, const std::string& label,
             std::uint8_t face = color::Ramp(color::RAMP_GRAY, 12)) {
  Picture_Desc desc;
  desc.key_interval = 1;
  for (const std::uint8_t f : {face, color::Ramp(color::RAMP_YELLOW, 12)}) {
    Grid g(w, h, f);
    Frame(g, 0, 0, w - 1, h - 1, EDGE);
    Stamp_Centered(g, Style(1), w / 2, (h - Style(1).base_height) / 2, label, INK);
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// A picture of a word on a coloured ground with a round emblem.
Bytes Emblem(int w, int h, std::uint8_t ground, std::uint8_t emblem, const std::string& word) {
  Grid g(w, h, ground);
  Frame(g, 0, 0, w - 1, h - 1, EDGE);
  const int r = std::min(w, h) / 4;
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r) g.at(w / 2 + x, h / 3 + y) = emblem;
  Fill(g, 4, h - 22, w - 5, h - 6, PLATE);
  Stamp_Centered(g, Style(1), w / 2, h - 20, word, INK);
  return Write_Sprite(g);
}

// An animation of a growing burst in a colour ramp.
Bytes Burst(int ramp) {
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int f = 0; f < FRAMES; ++f) {
    Grid g(30, 30, 0);
    const double r = 3.0 + f * 1.6;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        const double d = std::hypot(x - 14.5, y - 14.5);
        if (d <= r)
          g.at(x, y) = color::Ramp(ramp, std::clamp(15 - static_cast<int>(d) - f / 2, 4, 15));
      }
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// A full-screen sprite with one plate where the popup stands.
Grid Screen_Plate(int x1, int y1, int x2, int y2, const std::string& title) {
  Grid g(640, 480, 0);
  Fill(g, x1, y1, x2, y2, BODY);
  Frame(g, x1, y1, x2, y2, EDGE);
  Fill(g, x1 + 4, y1 + 4, x2 - 4, y1 + 22, PLATE);
  Stamp_Centered(g, Style(2), (x1 + x2) / 2, y1 + 6, title, INK);
  return g;
}

Grid Offer_Frame(std::uint8_t tint) {
  Grid g = Panel(310, 258, tint);
  Fill(g, 11, 12, 295, 44, PLATE);  // name
  // The leader's skills, in the leaders screen's light text colours.
  Fill(g, 95, 53, 300, 143, color::Ramp(color::RAMP_BLUE, 2));
  Fill(g, 13, 55, 92, 144, color::BLACK);  // portrait
  Fill(g, 14, 149, 294, 210, PLATE);       // text
  return g;
}

void Write_Mainpups(const std::string& outdir) {
  std::vector<Bytes> e(83, Blank());
  // The special panel: picture on the left, name and description on a plate.
  Grid panel = Panel(330, 110);
  Fill(panel, 116, 3, 326, 106, kCyanTextPlate);
  e[0] = Write_Sprite(panel);
  const char* specials[12] = {"Nothing", "Wormhole", "Debris", "Pirates", "Gold",   "Gems",
                              "Natives", "Splinter", "Leader", "Monster", "Relics", "Homeworld"};
  for (int s = 0; s < 12; ++s) {
    e[4 + s] = Emblem(108, 100, color::Ramp(color::RAMP_BLUE, 3),
                      color::Ramp(color::RAMP_YELLOW, 6 + s % 8), specials[s]);
  }
  const char* monsters[5] = {"Amoeba", "Crystal", "Dragon", "Eel", "Hydra"};
  for (int k = 0; k < 5; ++k) {
    e[16 + k] = Emblem(108, 100, color::Ramp(color::RAMP_RED, 2),
                       color::Ramp(color::RAMP_MAGENTA + k % 2, 9 + k), monsters[k]);
  }
  // Officers: the offer (and the leaders screen's offer), the level notice.
  e[48] = Write_Sprite(Offer_Frame(BODY));
  // Decline and hire; once answered, both close the offer.
  e[49] = Button(100, 22, "Close");
  e[50] = Button(100, 22, "OK");
  e[51] = Write_Sprite(Offer_Frame(color::Ramp(color::RAMP_TEAL, 3)));
  e[57] = Write_Sprite(Offer_Frame(color::Ramp(color::RAMP_VIOLET, 3)));
  e[58] = Button(100, 22, "No", color::Ramp(color::RAMP_VIOLET, 12));
  e[59] = Button(100, 22, "Yes", color::Ramp(color::RAMP_VIOLET, 12));
  // The slider.
  Grid slider = Panel(290, 200);
  Fill(slider, 19, 19, 270, 110, kCyanTextPlate);
  Fill(slider, 15, 126, 275, 142, kCyanTextPlate);
  Fill(slider, 37, 149, 243, 161, color::BLACK);
  Frame(slider, 36, 148, 244, 162, color::GRAY);
  e[52] = Write_Sprite(slider);
  e[74] = Button(20, 18, "-");
  e[75] = Button(20, 18, "+");
  e[76] = Button(80, 20, "Cancel");
  e[77] = Button(60, 20, "OK");
  // The colony attack popup.
  Grid attack = Panel(470, 260);
  Fill(attack, 10, 8, 459, 34, PLATE);
  Fill(attack, 10, 44, 210, 250, PLATE);
  Fill(attack, 330, 44, 459, 250, PLATE);
  e[78] = Write_Sprite(attack);
  e[53] = Button(100, 20, "Converter");
  e[54] = Button(100, 20, "Invade");
  e[55] = Button(100, 20, "Bomb");
  e[60] = Button(100, 20, "Pause");
  e[79] = Button(100, 20, "Finish");
  e[80] = Button(100, 20, "Mind control");
  e[81] = Button(100, 20, "Mind control", color::Ramp(color::RAMP_GRAY, 6));
  e[82] = Button(100, 20, "Leave");
  e[61] = Burst(color::RAMP_ORANGE);
  e[73] = Burst(color::RAMP_LIME);
  // The tax rate: six rate buttons and OK over a full-screen plate.
  const char* rates[6] = {"0%", "10%", "20%", "30%", "40%", "50%"};
  for (int i = 0; i < 6; ++i) e[62 + i] = Button(40, 20, rates[i]);
  e[68] = Button(60, 22, "OK");
  e[69] = Write_Sprite(Screen_Plate(130, 160, 510, 290, "Tax rate"));
  // The monster bribe: the small galaxy map and the text plate.
  Grid bribe = Screen_Plate(170, 130, 470, 345, "Bribe the monster");
  Fill(bribe, 302, 156, 449, 249, color::BLACK);
  Fill(bribe, 300, 250, 452, 264, PLATE);
  Fill(bribe, 188, 271, 449, 305, PLATE);
  e[72] = Write_Sprite(bribe);
  e[70] = Button(80, 22, "Cancel");
  e[71] = Button(80, 22, "Pay");
  // The frame of a story clip over the main screen (its inside left open).
  Grid clip_frame(340, 220, 0);
  Fill(clip_frame, 0, 0, 339, 9, EDGE);
  Fill(clip_frame, 0, 210, 339, 219, EDGE);
  Fill(clip_frame, 0, 0, 9, 219, EDGE);
  Fill(clip_frame, 330, 0, 339, 219, EDGE);
  e.push_back(Write_Sprite(clip_frame));
  Write_Lbx(outdir + "/MAINPUPS.LBX", e);
}

void Write_Special_Descriptions(const std::string& outdir) {
  const std::vector<std::string> texts = {
      "Nothing special is known of this star.",
      "A wormhole links this star with a distant one: ships pass between them in a single turn.",
      "The wreck of an ancient ship drifts here. Its technology may be salvaged.",
      "Pirates hid their loot here. The first to arrive finds it.",
      "Rich gold deposits: a colony here earns more money.",
      "Precious gems: a colony here earns much more money.",
      "Natives live on a planet of this star. They can be brought into an empire.",
      "A lost splinter colony awaits the empire that finds it.",
      "A marooned leader waits here for rescue.",
      "A space monster guards this star and attacks every ship that comes.",
      "Ancient artifacts lie buried here: research gains from them.",
      "The ancient homeworld of a vanished people, guarded by its keeper.",
  };
  // The build-queue popup's descriptions of the special products, numbered
  // by the product code without its sign.
  const std::vector<std::string> products = {
      "Nothing is being built.",
      "Nothing is being built.",
      "Trade goods: the industry the colony does not spend on anything else is turned into "
      "money for the treasury. Trade goods are never finished.",
      "Housing: the industry the colony does not spend on anything else speeds the growth of its "
      "population until the planet is full.",
      "Android farmer: one android joins the colony's farmers. Androids need no food and never "
      "rebel.",
      "Android worker: one android joins the colony's workers. Androids need no food and never "
      "rebel.",
      "Android scientist: one android joins the colony's scientists. Androids need no food and "
      "never rebel.",
      "Spy: one more agent, to send against another empire or to guard against its spies.",
      "A ship being refitted to a new design.",
      "Nothing is being built.",
      "Repeat: the product in front of this mark is built again each time it is finished.",
      "Troop transport: carries ground troops to invade a colony of another empire.",
      "Colony ship: founds a new colony on a planet no one holds.",
      "A new ship design, made on the design screen.",
      "Nothing is being built.",
      "Freighters: five more freighters to carry food and colonists between your colonies.",
      "The largest ship your empire can build, designed for it.",
      "Outpost ship: claims a planet as an outpost, which carries your supply range further.",
  };
  Write_Lbx(outdir + "/maintext.lbx",
            {Text_Record_Entry(texts, 600), Text_Record_Entry(products, 600)});
}

// The colony attack popup's symbols: the bomb in the map's colours; the
// building's windows and the shield's inner ring in the colonists' colours,
// which the popup shows through the colony pictures' remap.
void Write_Colony_Symbols(const std::string& outdir) {
  std::vector<Bytes> e(49, Blank());
  Grid bomb(24, 24, 0), building(24, 24, 0), shield(24, 24, 0);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      if (std::hypot(x - 11.5, y - 13.5) < 9) bomb.at(x, y) = color::DARK_GRAY;
      if (x >= 4 && x <= 19 && y >= 6 + (x % 6 < 3 ? 0 : 4)) {
        const bool window = x % 4 == 1 && y >= 12 && y % 4 == 1;
        building.at(x, y) = window ? Colonist_Accent(11) : color::Ramp(color::RAMP_GRAY, 10);
      }
      const double d = std::hypot(x - 11.5, y - 11.5);
      if (d < 11 && d > 9.5) shield.at(x, y) = color::Ramp(color::RAMP_CYAN, 12);
      if (d <= 9.5 && d > 8) shield.at(x, y) = Colonist_Accent(9);
    }
  Fill(bomb, 10, 1, 13, 5, color::Ramp(color::RAMP_ORANGE, 12));
  e[46] = Write_Sprite(bomb);
  e[47] = Write_Sprite(building);
  e[48] = Write_Sprite(shield);
  Add_Colony_Screen_Icons(e);
  Write_Lbx(outdir + "/COLONY2.LBX", e);
}

// The planet views: climate c, size s at entry 6c + s, drawn in the accent
// ramp 224..239, whose colours entry 6c + 5 carries for the climate.
void Write_Planet_Views(const std::string& outdir) {
  constexpr Rgb HUES[10] = {{30, 44, 8},  {40, 18, 48}, {34, 32, 30}, {56, 40, 18}, {50, 56, 62},
                            {10, 24, 60}, {16, 36, 16}, {50, 34, 20}, {14, 34, 56}, {24, 60, 24}};
  std::vector<Bytes> e(60, Blank());
  for (int c = 0; c < 10; ++c) {
    for (int s = 0; s < 5; ++s) {
      const int d = 60 + s * 10;
      Grid g(d, d, 0);
      for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
          const double q = std::hypot(x + 0.5 - d / 2.0, y + 0.5 - d / 2.0) / (d / 2.0);
          if (q <= 1.0)
            g.at(x, y) = static_cast<std::uint8_t>(
                224 + std::clamp(static_cast<int>((1.0 - q) * 15.0), 2, 15));
        }
      e[c * 6 + s] = Write_Sprite(g);
    }
    Picture_Desc carrier;
    carrier.frames.push_back(Grid(1, 1, 224));
    carrier.palette_start = 224;
    for (int k = 0; k < 16; ++k) {
      const double f = 0.25 + 0.05 * k;
      carrier.palette.push_back({static_cast<std::uint8_t>(std::min(63.0, HUES[c][0] * f)),
                                 static_cast<std::uint8_t>(std::min(63.0, HUES[c][1] * f)),
                                 static_cast<std::uint8_t>(std::min(63.0, HUES[c][2] * f))});
    }
    e[c * 6 + 5] = Write_Picture(carrier);
  }
  Write_Lbx(outdir + "/PLNTVIEW.LBX", e);
}

void Write_All(const std::string& outdir) {
  Write_Mainpups(outdir);
  Write_Special_Descriptions(outdir);
  Write_Colony_Symbols(outdir);
  Write_Planet_Views(outdir);
}

GeneratorRegistration popups_generator("main-screen popups", 45, Write_All);

ManifestRegistration popups_manifest({
    {"MAINPUPS.LBX", 0, 0, Kind::Picture, "star special panel frame (Draw_System_Special_Popup)"},
    {"MAINPUPS.LBX", 4, 15, Kind::Picture, "star special pictures (Draw_System_Special_Popup)"},
    {"MAINPUPS.LBX", 16, 20, Kind::Picture,
     "guarding monsters by kind (Draw_System_Special_Popup)"},
    {"MAINPUPS.LBX", 48, 55, Kind::Picture,
     "officer offer and level frames, slider, colony attack buttons (officer, slider, attack "
     "popups)"},
    {"MAINPUPS.LBX", 57, 61, Kind::Picture,
     "the leaders screen's offer, pause and explosion (Hire_Officer_Popup, Colony_Bombing_Popup)"},
    {"MAINPUPS.LBX", 62, 72, Kind::Picture,
     "tax-rate and monster bribe popups (Tax_Rate_Popup, Dragon_New_Star_Popup)"},
    {"MAINPUPS.LBX", 73, 82, Kind::Picture,
     "biological hit, slider buttons, colony attack frame and buttons (Slider_Popup, "
     "Colony_Selection_Popup)"},
    {"MAINPUPS.LBX", 83, 83, Kind::Picture, "story clip frame (Do_Cinematic_Popup_Setup)"},
    {"maintext.lbx", 0, 0, Kind::Records,
     "star special descriptions, 600-byte records (Draw_System_Special_Popup)"},
    {"maintext.lbx", 1, 1, Kind::Records,
     "special product descriptions by product code, 600-byte records "
     "(Print_Setting_Description)"},
    {"COLONY2.LBX", 46, 48, Kind::Picture,
     "bomb, building and shield symbols (Colony_Selection_Popup)"},
    {"PLNTVIEW.LBX", 0, 59, Kind::Picture,
     "planet views and their climate palettes (Colony_Selection_Popup)"},
});

}  // namespace
}  // namespace standin
