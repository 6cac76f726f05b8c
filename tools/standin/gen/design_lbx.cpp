// The ship design screen's archive "DESIGN.LBX" (the screen with its blocks
// and tables, labelled buttons with dull and dimmed copies, the size buttons,
// the pieces of the replacement boxes, arc, rack and modification pictures)
// and the technology descriptions "TECHDESC.LBX" (a line on every special
// system and a note on every weapon).
#include <string>
#include <vector>

#include "game/empire/design/screen/design_screen.h"
#include "game/model/techdata.h"
#include "game/ui/weapon_box_layout.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/screen_button.h"
#include "tools/standin/gen/tech_names.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// EDGE is the one frame colour shared by every panel, strip edge, tick box and marker drawn here,
// so changing it recolours all of them at once.
constexpr std::uint8_t EDGE = color::GOLD;
// The same value is passed to Text_Record_Entry for all four lists of TECHDESC.LBX.
constexpr int kDescriptionRecord = 100;

// The styles are built on the first call only, as a function-local static, and every later call
// indexes that one vector; s must lie within it, since operator[] does no range check.
const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

// Fills the given rectangle and draws a one-pixel frame just outside it, so the panel covers
// x1-1..x2+1: Panel(g, 18, 17, 152, 44) fills 18..152 by 17..44 and frames 17..153 by 16..45.
void Panel(Grid& g, int x1, int y1, int x2, int y2) {
  Fill(g, x1, y1, x2, y2, color::Ramp(color::RAMP_BLUE, 2));
  Frame(g, x1 - 1, y1 - 1, x2 + 1, y2 + 1, EDGE);
}

// Shrinks the box by one pixel on every side before calling the other overload, so the frame lands
// exactly on the box's own edges and the fill sits inside them.
void Panel(Grid& g, const Screen_Box& b) {
  Panel(g, b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1);
}

Bytes Background() {
  Grid g(640, 480, color::Ramp(color::RAMP_BLUE, 1));
  Stamp_Centered(g, Style(2), 320, 2, "SHIP DESIGN", color::WHITE);
  Panel(g, 18, 17, 152, 44);  // name
  // Each of the six design boxes gets the same panel, taken from the layout constants, so the
  // background matches the places the screen uses.
  for (const Screen_Box& b : {DESIGN_PICTURE_BOX, DESIGN_DRIVE_BOX, DESIGN_ARMOR_BOX,
                              DESIGN_SHIELD_BOX, DESIGN_WEAPON_BOX, DESIGN_SPECIAL_BOX})
    Panel(g, b);
  // The labels above the hull sizes' buttons and the drive's box.
  Stamp_Text(g, Style(0), 158, 44, "Hull", color::GRAY);
  Stamp_Text(g, Style(0), 236, 42, "Drive", color::GRAY);
  return Screen_Background(g);
}

// A small square of three frames: not offered, offered, chosen.
Bytes Tick_Box() {
  Picture_Desc desc;
  desc.key_interval = 1;
  // The three faces are the frames in the order of the comment above: index 0, 1 and 2 of the
  // picture.
  const std::uint8_t faces[3] = {color::DARK_GRAY, color::Ramp(color::RAMP_GRAY, 10),
                                 color::Ramp(color::RAMP_YELLOW, 12)};
  for (std::uint8_t face : faces) {
    Grid g(11, 10, face);
    // The frame covers the grid's outer rows and columns, 0..10 by 0..9.
    Frame(g, 0, 0, 10, 9, EDGE);
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

Bytes Strip(int w, int h, const std::string& label) {
  Grid g(w, h, color::Ramp(color::RAMP_BLUE, 3));
  Fill(g, 0, 0, w - 1, 0, EDGE);
  // The bottom row is edged only when a label is given; with an empty label it keeps the body
  // colour. Every call in this file passes an empty label.
  Fill(g, 0, h - 1, w - 1, h - 1, label.empty() ? color::Ramp(color::RAMP_BLUE, 3) : EDGE);
  Fill(g, 0, 0, 0, h - 1, EDGE);
  Fill(g, w - 1, 0, w - 1, h - 1, EDGE);
  if (!label.empty()) Stamp_Text(g, Style(0), 4, 2, label, color::GRAY);
  return Write_Sprite(g);
}

// Only the left and right columns are edged, so this piece's top and bottom rows carry the body
// colour.
Bytes Row_Strip(int w, int h) {
  Grid g(w, h, color::Ramp(color::RAMP_BLUE, 3));
  Fill(g, 0, 0, 0, h - 1, EDGE);
  Fill(g, w - 1, 0, w - 1, h - 1, EDGE);
  return Write_Sprite(g);
}

Bytes Marker() {
  Grid g(10, 9, 0);
  // The row length shrinks with the distance from row 4. At y = 4 the distance is 0, so x runs
  // 0..8 (9 pixels). At y = 0 or 8 the distance is 4, so x runs 0..4. The result is an arrowhead
  // with its tip at (8, 4), drawn on index 0.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x <= 4 - (y > 4 ? y - 4 : 4 - y) + 4 && x < 10; ++x) g.at(x, y) = EDGE;
  return Write_Sprite(g);
}

void Write_Design(const std::string& outdir) {
  static const char* const kArcs[5] = {"Fwd", "Fwd+", "Rear+", "Rear", "360"};
  static const char* const kRacks[5] = {"2", "5", "10", "15", "20"};
  // There are 78 fixed slots, indices 0..77, matching the manifest's range below; each slot's
  // index is what the screen looks up, so entries must not be reordered.
  std::vector<Bytes> e(78);
  e[0] = Background();
  e[1] = Screen_Button("<", 16, 16);
  e[2] = Screen_Button(">", 16, 16);
  e[3] = Screen_Button("Clear", 80, 23);
  e[4] = Screen_Button("Cancel", 80, 23);
  e[5] = Screen_Button("Build", 80, 23);
  // Hull buttons fill two runs of NUM_HULL_SIZES: plain ones from 6, and copies made with the
  // extra true flag from 12.
  for (int h = 0; h < NUM_HULL_SIZES; ++h) {
    e[6 + h] = Screen_Button(Standin_Hull_Name(h), 110, 15);
    e[12 + h] = Screen_Button(Standin_Hull_Name(h), 110, 15, true);
  }
  e[18] = Screen_Button("Build", 86, 31, true);
  e[19] = Screen_Button("+", 14, 12);
  e[20] = Screen_Button("-", 14, 12);
  // The scroll buttons take their size from the weapon box layout header, so the art and the
  // layout agree.
  constexpr int sw = WEAPON_BOX_SCROLL_WIDTH, sh = WEAPON_BOX_SCROLL_HEIGHT;
  e[21] = Screen_Button("Up", sw, sh);
  e[22] = Screen_Button("Dn", sw, sh);
  e[23] = Screen_Button("+", 14, 12, true);
  e[24] = Screen_Button("-", 14, 12, true);
  e[25] = Screen_Button("Up", sw, sh, true);
  e[26] = Screen_Button("Dn", sw, sh, true);
  {
    Grid g(11, 100, color::Ramp(color::RAMP_GRAY, 8));
    Frame(g, 0, 0, 10, 99, EDGE);
    e[27] = Write_Sprite(g);
  }
  // The weapon box.
  constexpr int bw = WEAPON_BOX_BUTTON_WIDTH, bh = WEAPON_BOX_BUTTON_HEIGHT;
  e[28] = Screen_Button("Beams", bw, bh);
  e[29] = Screen_Button("Missiles", bw, bh);
  e[30] = Screen_Button("Bombs", bw, bh);
  e[31] = Screen_Button("Special", bw, bh);
  e[32] = Screen_Button("Cancel", bw, bh);
  e[33] = Screen_Button("Accept", bw, bh);
  // Entries 34, 35 and 36 are the weapon box's top piece, one row piece and bottom piece. The
  // bottom's height also includes the area gap.
  e[34] = Strip(WEAPON_BOX_WIDTH, WEAPON_BOX_TOP, "");
  e[35] = Row_Strip(WEAPON_BOX_WIDTH, WEAPON_BOX_ROW);
  e[36] = Strip(WEAPON_BOX_WIDTH, WEAPON_BOX_BOTTOM + WEAPON_BOX_AREA_GAP, "");
  e[37] = Marker();
  constexpr int aw = WEAPON_BOX_ARC_WIDTH, ah = WEAPON_BOX_ARC_HEIGHT;
  e[38] = Screen_Button("Rack", aw, ah);
  // Arc buttons occupy 39..43 plain and 44..48 flagged, then the five rack labels follow at
  // 49..53, with no flagged copies.
  for (int i = 0; i < 5; ++i) e[39 + i] = Screen_Button(kArcs[i], aw, ah);
  for (int i = 0; i < 5; ++i) e[44 + i] = Screen_Button(kArcs[i], aw, ah, true);
  for (int i = 0; i < 5; ++i) e[49 + i] = Screen_Button(kRacks[i], aw, ah);
  {
    Grid g(180, 84, color::Ramp(color::RAMP_BLUE, 3));
    e[54] = Write_Sprite(g);
  }
  // Entries 55 through 72 are eighteen identical tick boxes.
  for (int i = 55; i <= 72; ++i) e[i] = Tick_Box();
  {
    Grid g(11, 160, color::Ramp(color::RAMP_GRAY, 8));
    Frame(g, 0, 0, 10, 159, EDGE);
    e[73] = Write_Sprite(g);
  }
  // A 600-pixel-wide top, row and bottom set, built like the weapon box's pieces at 34..36.
  e[74] = Strip(600, 24, "");
  e[75] = Row_Strip(600, 16);
  e[76] = Strip(600, 30, "");
  e[77] = Screen_Button("Cancel", 80, 23);
  Write_Lbx(outdir + "/DESIGN.LBX", e);
}

void Write_Tech_Descriptions(const std::string& outdir) {
  std::vector<std::string> shields, specials, computers, weapons;
  for (int s = 0; s < NUM_SHIELDS; ++s) {
    shields.push_back(s == 0 ? std::string("No shield: every hit reaches the armour.")
                             : std::string(Standin_Shield_Name(s)) + ": absorbs part of each hit.");
  }
  for (int s = 0; s < NUM_SPECIALS; ++s) {
    specials.push_back(s == 0 ? std::string("No special system.")
                              : std::string(Standin_Special_Name(s)) +
                                    ": a special system fitted into the hull.");
  }
  for (int c = 0; c < NUM_COMPUTERS; ++c) {
    computers.push_back(c == 0
                            ? std::string("No computer: weapons aim unaided.")
                            : std::string(Standin_Computer_Name(c)) + ": helps the weapons hit.");
  }
  for (int w = 0; w < NUM_WEAPONS; ++w) {
    weapons.push_back(std::string(Standin_Weapon_Description(w)));
  }
  // The four lists become entries 0..3 in this order: shields, specials, computers, weapons. The
  // manifest's 0..3 range relies on that order.
  Write_Lbx(outdir + "/TECHDESC.LBX", {Text_Record_Entry(shields, kDescriptionRecord),
                                       Text_Record_Entry(specials, kDescriptionRecord),
                                       Text_Record_Entry(computers, kDescriptionRecord),
                                       Text_Record_Entry(weapons, kDescriptionRecord)});
}

void Write_All(const std::string& outdir) {
  Write_Design(outdir);
  Write_Tech_Descriptions(outdir);
}

GeneratorRegistration design_generator("design", 30, Write_All);

ManifestRegistration design_manifest({
    {"DESIGN.LBX", 0, 77, Kind::Picture,
     "design screen background, buttons, size buttons, replacement boxes, arcs, racks and "
     "modification boxes (Design_Screen)"},
    {"TECHDESC.LBX", 0, 3, Kind::Records,
     "descriptions of shields, special systems, computers and weapons (design screen)"},
});

}  // namespace
}  // namespace standin
