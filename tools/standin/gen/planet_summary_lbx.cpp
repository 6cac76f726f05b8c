// The planet summary's archive "PLNTSUM.LBX": the screen with its list,
// small map and switch panel, labelled sort buttons and filter switches (off
// and on), the send buttons in three states, the scroll arrows and bar, the
// return button, the small map's stars by colour, a planet for every climate
// and size, and the player's ship icon in each banner colour; the help of the
// screen's regions, and of the colonies summary, the build queue and its
// refit popup.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/ui/boxes.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/screen_button.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

constexpr std::uint8_t EDGE = color::GOLD;
constexpr int kBanner[8] = {color::RAMP_YELLOW,  color::RAMP_GREEN,  color::RAMP_CYAN,
                            color::RAMP_RED,     color::RAMP_ORANGE, color::RAMP_SKY,
                            color::RAMP_MAGENTA, color::RAMP_LIME};
// A colour for each climate, from toxic to gaia; none of the brown ramp,
// whose place the screen's palette gives to the empires' banners.
constexpr int kClimateRamp[10] = {
    color::RAMP_VIOLET, color::RAMP_RED,  color::RAMP_GRAY, color::RAMP_YELLOW, color::RAMP_ORANGE,
    color::RAMP_CYAN,   color::RAMP_TEAL, color::RAMP_BLUE, color::RAMP_LIME,   color::RAMP_GREEN};

const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

Bytes Background() {
  Grid g(640, 480, color::Ramp(color::RAMP_BLUE, 1));
  // The list with its eight rows and the column heads.
  Fill(g, 16, 14, 416, 470, color::Ramp(color::RAMP_BLUE, 2));
  Frame(g, 14, 12, 418, 472, EDGE);
  for (int r = 1; r < 8; ++r) {
    static constexpr int kRow[8] = {0, 55, 109, 164, 219, 274, 329, 383};
    Fill(g, 18, 34 + kRow[r], 414, 34 + kRow[r], color::Ramp(color::RAMP_BLUE, 5));
  }
  const char* heads[5] = {"PLANET", "CLIMATE", "GRAVITY", "MINERALS", "SIZE"};
  const int xs[5] = {61, 140, 217, 311, 386};
  for (int k = 0; k < 5; ++k) Stamp_Centered(g, Style(1), xs[k], 18, heads[k], color::WHITE);
  // The small map, the status line and the switch panel.
  Fill(g, 443, 17, 623, 133, 0);
  Frame(g, 441, 15, 625, 135, EDGE);
  Fill(g, 441, 138, 625, 156, color::Ramp(color::RAMP_BLUE, 3));
  Stamp_Centered(g, Style(1), 533, 184, "SORT BY", color::WHITE);
  Stamp_Centered(g, Style(1), 533, 250, "LEAVE OUT", color::WHITE);
  return Screen_Background(g);
}

// A switch: off (gray) and on (green with a mark).
Bytes Switch(const std::string& label, int w, int h) {
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int k = 0; k < 2; ++k) {
    Grid g(w, h, k == 0 ? color::Ramp(color::RAMP_GRAY, 10) : color::Ramp(color::RAMP_GREEN, 11));
    Frame(g, 0, 0, w - 1, h - 1, EDGE);
    Fill(g, 4, h / 2 - 3, 10, h / 2 + 3, k == 0 ? color::DARK_GRAY : color::WHITE);
    Stamp_Text(g, Style(1), 15, (h - Style(1).base_height) / 2, label, color::BLACK);
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// A send button: unavailable (dark), available (gray) and selected (yellow).
Bytes Send_Button(const std::string& label, int w, int h) {
  Picture_Desc desc;
  desc.key_interval = 1;
  const std::uint8_t faces[3] = {color::DARK_GRAY, color::Ramp(color::RAMP_GRAY, 12),
                                 color::Ramp(color::RAMP_YELLOW, 12)};
  for (int k = 0; k < 3; ++k) {
    Grid g(w, h, faces[k]);
    Frame(g, 0, 0, w - 1, h - 1, k == 0 ? color::GRAY : EDGE);
    Stamp_Centered(g, Style(1), w / 2, (h - Style(1).base_height) / 2, label,
                   k == 0 ? color::LIGHT_GRAY : color::BLACK);
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

Bytes Bar_Frame() {
  Grid g(11, 408, 0);
  Frame(g, 0, 0, 10, 407, EDGE);
  return Write_Sprite(g);
}

Bytes Map_Star(int c) {
  const std::uint8_t k = c < 8    ? color::Ramp(kBanner[c], 13)
                         : c == 8 ? color::Ramp(color::RAMP_GRAY, 12)
                         : c == 9 ? color::Ramp(color::RAMP_GRAY, 4)
                                  : color::Ramp(color::RAMP_VIOLET, 3);
  Grid g(5, 5, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if (std::abs(x - 2) + std::abs(y - 2) <= 2) g.at(x, y) = k;
  return Write_Sprite(g);
}

// A planet of the climate, its size from 0 (tiny) to 4 (huge), turning in
// four frames: a band moves across the disc. The screen centres it in a box
// 25 high that starts 6 below its row's top, in the row's name column: the
// planet's name stands one emphasised line above 50 below the row's top,
// the owner's or the guard's name a normal line over it, and a special at
// the row's top. The picture is as high as the box and the disc stands in
// its upper part, clear of the owner's line.
constexpr int kPlanetBoxTop = 6, kPlanetBoxHeight = 25;
Bytes Planet(int climate, int size) {
  const int owner_line = 50 - 2 * Style(2).base_height - Style(1).base_height;
  const int bottom = std::min(owner_line - kPlanetBoxTop, kPlanetBoxHeight) - 1;
  const int d = std::min(4 + (3 * size + 1) / 2, bottom + 1);
  const double r = (d - 1) / 2.0;
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int f = 0; f < 4; ++f) {
    Grid g(d, kPlanetBoxHeight, 0);
    for (int y = 0; y < d; ++y)
      for (int x = 0; x < d; ++x) {
        const double dx = x - r, dy = y - r;
        if (dx * dx + dy * dy > r * r + 0.5) continue;
        const bool band = ((x + f) / 2) % 3 == 0;
        g.at(x, bottom - d + 1 + y) = color::Ramp(kClimateRamp[climate], band ? 13 : 9);
      }
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

Bytes Ship_Icon(int banner) {
  Grid g(14, 9, 0);
  const std::uint8_t c = color::Ramp(kBanner[banner], 12);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 14; ++x)
      if (std::abs(y - 4) <= x / 3) g.at(x, y) = c;
  g.at(13, 4) = color::WHITE;
  return Write_Sprite(g);
}

void Write_Planet_Summary(const std::string& outdir) {
  std::vector<Bytes> e(84);
  e[0] = Background();
  e[1] = Screen_Button("Climate", 58, 22);
  e[2] = Screen_Button("Industry", 64, 22);
  e[3] = Screen_Button("Max Pop", 58, 22);
  const char* filters[5] = {"1 Enemy", "2 Gravity", "3 Hostile", "4 Minerals", "5 Range"};
  for (int k = 0; k < 5; ++k) e[4 + k] = Switch(filters[k], 184, 21);
  e[9] = Send_Button("Colony Ships (C)", 156, 23);
  e[10] = Send_Button("Outpost Ships (O)", 157, 25);
  e[11] = Screen_Button("Up", 14, 18);
  e[12] = Screen_Button("Dn", 14, 18);
  e[13] = Bar_Frame();
  e[14] = Screen_Button("Return", 156, 24);
  for (int k = 0; k < 11; ++k) e[15 + k] = Map_Star(k);
  for (int climate = 0; climate < 10; ++climate)
    for (int size = 0; size < 5; ++size) e[26 + climate * 5 + size] = Planet(climate, size);
  for (int b = 0; b < 8; ++b) e[76 + b] = Ship_Icon(b);
  Write_Lbx(outdir + "/PLNTSUM.LBX", e);
}

GeneratorRegistration planet_summary_generator("planet summary", 30, Write_Planet_Summary);

ManifestRegistration planet_summary_manifest({
    {"PLNTSUM.LBX", 0, 14, Kind::Picture,
     "planet summary background, sort buttons, filter switches, send buttons, scroll arrows and "
     "bar, return (Planet_Summary_Screen)"},
    {"PLNTSUM.LBX", 15, 25, Kind::Picture, "small map stars by colour (planet summary map)"},
    {"PLNTSUM.LBX", 26, 75, Kind::Picture, "turning planets by climate and size (planet rows)"},
    {"PLNTSUM.LBX", 76, 83, Kind::Picture, "ship icons by banner colour (planet rows)"},
});

const Help_Text kHelp[] = {
    {337, "Planets",
     "The planets you could still settle. Click a planet to send the nearest colony or outpost "
     "ship; it settles the planet when it arrives. Click the ship on a row to call it back."},
    {338, "Planet Summary",
     "Every explored planet open to settlement, with the ships that could reach it."},
    {343, "Scroll", "Move through the list of planets."},
    {345, "Galaxy",
     "Your idle colony (c) and outpost (o) ships. Click a star to show its planets in the list."},
    {348, "Sort by Climate", "The kindest climates first."},
    {349, "Sort by Industry", "The richest mineral worlds first."},
    {350, "Sort by Population", "The planets that hold the most people first."},
    {351, "Enemy", "Leave out stars where another empire has a colony or ships."},
    {352, "Gravity", "Leave out planets whose gravity slows your workers."},
    {353, "Hostile", "Leave out planets where nothing grows."},
    {354, "Minerals", "Leave out planets poor in minerals."},
    {355, "Range", "Leave out stars beyond the reach of your ships' fuel."},
    {356, "Colony Ships", "Clicking a planet sends a colony ship."},
    {357, "Outpost Ships", "Clicking a planet sends an outpost ship."},
    {358, "Return", "Back to the galaxy."},
    {513, "Colonies", "Every colony of your empire, ten rows at a time."},
    {514, "Colonies",
     "Your colonies by name. In the colonies list, click a name to open the colony and right "
     "click it for its planet; while colonists are carried, click the colony they move to."},
    {515, "Farmers", "Pick up farmers and drop them on another job or colony."},
    {516, "Workers", "Pick up workers and drop them on another job or colony."},
    {517, "Scientists", "Pick up scientists and drop them on another job or colony."},
    {518, "Product", "What the colony builds; click to change its queue."},
    {519, "Buy", "Buy what the colony builds now."},
    {520, "Scroll", "Move through the list of colonies."},
    {521, "Planet", "The planet of the colony under the pointer."},
    {522, "Output", "The food, industry, research and money of the colony."},
    {523, "Morale", "How content the colony is."},
    {524, "Galaxy", "Where the colony lies."},
    {525, "Empire", "Your treasury, income, people, freighters, food and research."},
    {526, "Return", "Leave the colonies."},
    {527, "Sort by Name", "Colonies by name."},
    {528, "Sort by Population", "The largest colonies first."},
    {529, "Sort by Food", "The colonies growing most food first."},
    {530, "Sort by Industry", "The most industrious colonies first."},
    {531, "Sort by Research", "The colonies doing most research first."},
    {532, "Sort by Product", "Colonies by what they build."},
    {533, "Sort by Money", "The colonies earning most money first."},
    {501, "Buildings", "Click a building to add it to the queue; click it again to remove it."},
    {502, "Ships and Specials", "Ships, designs and special products to add to the queue."},
    {503, "Queue",
     "What the colony builds, in order. Click an entry to select it, then another place to move "
     "it there, or itself again to delete it."},
    {504, "Picture", "The product under the pointer."},
    {505, "Description", "What the product under the pointer does."},
    {506, "Auto Build", "Let the colony choose what to build when its queue runs out."},
    {507, "Refit", "Rebuild a warship at this star to another design."},
    {508, "Design",
     "Design mode: the button stays pressed and the next design you click in the ship list "
     "opens the design screen for it. Click the button again, or Cancel, to leave the mode."},
    {509, "Repeat",
     "Repeat mode: the button stays pressed and the next product you add is built again and "
     "again. Click the button again, or Cancel, to leave the mode."},
    {510, "OK", "Keep the queue as it stands."},
    {537, "Cancel",
     "Closes without a change: the build queue stays as it was, no ship is chosen for a refit, "
     "and carried colonists stay carried."},
    {511, "Cost", "The product's cost and the turns it takes."},
    {512, "Build Queue", "Choose what the colony builds."},
    // The refit popup over the build queue.
    {534, "Refit",
     "Choose a warship at this star to rebuild into another design of its hull size. The refit "
     "joins the colony's build queue and is done when the colony's production completes it."},
    {661, "Ships",
     "The warships at this star. Click one to refit it; a red note over a ship tells why it "
     "cannot be refitted here."},
    {535, "Ship Data",
     "The design of the ship under the pointer, with its officer and its crew's experience."},
    {662, "Scroll Bar", "Drag it to move through the warships at this star, five at a time."},
    {536, "Down", "Shows the next row of warships."},
    {663, "Up", "Shows the row of warships before the first row shown."},
};

HelpTextsRegistration summary_help(kHelp);

}  // namespace
}  // namespace standin
