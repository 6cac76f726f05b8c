// The research panel's and the science room's archives: "TECHSEL.LBX" (the
// panels of choosing and changing research, their area buttons, the area
// list window and its buttons), "SCIENCE.LBX" (the room's pointer with its
// palette, the foreground that opens on the card, the frame), the rooms of
// every race's scientists, spies and troopers ("SR_R%x_SC/SP/TR.LBX"), an
// animation per application showing its name ("TANM_%03d.LBX") and the
// texts of "darotext.lbx".
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/model/player.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/ui/boxes.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/building_help.h"
#include "tools/standin/gen/info_texts.h"
#include "tools/standin/gen/race_art.h"
#include "tools/standin/gen/research_art.h"
#include "tools/standin/gen/tech_names.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

constexpr int kScientistFrames = 18;
constexpr int kRoomFrames = 8;
constexpr int kItemFrames = 6;
constexpr int kForegroundFrames = 8;

const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

// The panel's texts are drawn in colours 224..255: the selection panel
// brings its own 240..255, light on the dark panel.
std::vector<Rgb> Panel_Palette() {
  std::vector<Rgb> p;
  const Rgb shades[16] = {{0, 0, 0},    {4, 4, 10},   {10, 10, 18}, {30, 34, 42},
                          {42, 46, 54}, {48, 52, 58}, {54, 56, 60}, {60, 62, 63},
                          {63, 60, 30}, {63, 63, 50}, {40, 50, 63}, {30, 40, 60},
                          {20, 30, 50}, {50, 20, 20}, {20, 50, 20}, {63, 63, 63}};
  for (const Rgb& c : shades) p.push_back(c);
  return p;
}

Bytes Panel_Background(bool change) {
  Picture_Desc desc;
  Grid g(476, 476, color::Ramp(color::RAMP_BLUE, change ? 1 : 2));
  Frame(g, 0, 0, 475, 475, color::GOLD);
  Frame(g, 2, 2, 473, 473, color::Ramp(color::RAMP_BLUE, 8));
  // Each area's box, below its button.
  const int xs[2] = {15, 242};
  const int ys[4] = {30, 135, 240, 347};
  for (int col = 0; col < 2; ++col) {
    for (int row = 0; row < 4; ++row) {
      Frame(g, xs[col] - 4, ys[row] + 16, xs[col] + 216, ys[row] + 101,
            color::Ramp(color::RAMP_BLUE, 6));
    }
  }
  Stamp_Centered(g, Style(2), 238, 8, change ? "CHANGE RESEARCH" : "CHOOSE RESEARCH", color::WHITE);
  desc.frames.push_back(g);
  if (!change) {
    desc.palette_start = 240;
    desc.palette = Panel_Palette();
  }
  return Write_Picture(desc);
}

const char* const kGroupNames[10] = {"Knowledge",    "Biology",      "Power",     "Physics",
                                     "Construction", "Force Fields", "Chemistry", "Computers",
                                     "Sociology",    "Forbidden"};
constexpr int kEntryGroup[8] = {4, 2, 6, 8, 7, 1, 3, 5};

Bytes Area_Button(int entry) {
  return Labelled_Button(Style(1), kGroupNames[kEntryGroup[entry]], 100, 16);
}

Bytes List_Window() {
  Grid g(268, 419, color::Ramp(color::RAMP_GRAY, 2));
  Frame(g, 0, 0, 267, 418, color::GOLD);
  Frame(g, 2, 2, 265, 416, color::Ramp(color::RAMP_GRAY, 8));
  Fill(g, 8, 8, 259, 30, color::Ramp(color::RAMP_BLUE, 3));
  return Write_Sprite(g);
}

// The pointer; in "SCIENCE.LBX" (room) it brings the room's whole palette,
// so that the rooms and the scientists behind the panel show their colours
// whatever screen came before (a battle's palette among them).
Bytes Pointer(bool room) {
  Picture_Desc desc;
  Grid g = Ascii_Grid({"5.........", "55........", "555.......", "5555......", "55555.....",
                       "555555....", "5555555...", "55555555..", "555.......", "5........."});
  desc.frames.push_back(g);
  desc.palette_start = room ? 0 : 240;
  if (room) {
    const std::array<Rgb, 256> standard = Standard_Palette(0);
    desc.palette.assign(standard.begin(), standard.begin() + 240);
  }
  for (const Rgb& c : Panel_Palette()) desc.palette.push_back(c);
  return Write_Picture(desc);
}

std::vector<Bytes> Techsel_Entries() {
  std::vector<Bytes> e;
  for (int change = 0; change < 2; ++change) {
    e.push_back(Panel_Background(change != 0));
    for (int k = 0; k < 8; ++k) e.push_back(Area_Button(k));
    e.push_back(List_Window());
    e.push_back(Labelled_Button(Style(1), "Close", 70, 14));
    e.push_back(Labelled_Button(Style(1), "^", 16, 16));
    e.push_back(Labelled_Button(Style(1), "v", 16, 16));
    if (change == 0) e.push_back(Pointer(false));
  }
  e.push_back(Labelled_Button(Style(1), "Exit", 100, 20));
  return e;
}

// The room's frame: a console under the caption and a bezel round the card.
Bytes Room_Frame() {
  Grid g(640, 480);
  Frame(g, 0, 0, 639, 479, color::Ramp(color::RAMP_GRAY, 8));
  Fill(g, 130, 410, 510, 412, color::Ramp(color::RAMP_GRAY, 9));
  Frame(g, 217, 40, 400, 243, color::Ramp(color::RAMP_SKY, 10));
  Frame(g, 218, 41, 399, 242, color::Ramp(color::RAMP_SKY, 6));
  return Write_Sprite(g);
}

// Shutters that open away from the card in its first five frames.
Bytes Foreground() {
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int f = 0; f < kForegroundFrames; ++f) {
    Grid g(640, 480);
    const int open = f >= 5 ? 100 : f * 20;
    const int half = 92 * (100 - open) / 100;
    if (half > 0) {
      Fill(g, 221, 44, 221 + half, 238, color::Ramp(color::RAMP_GRAY, 5));
      Fill(g, 395 - half, 44, 395, 238, color::Ramp(color::RAMP_GRAY, 5));
    }
    Fill(g, 215, 36, 402, 38, color::Ramp(color::RAMP_SKY, 4 + f));
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

std::vector<Bytes> Science_Entries() {
  return {Pointer(true), Foreground(), Room_Frame()};
}

}  // namespace

std::vector<std::string> Room_Title_Lines(int race, const char* people) {
  std::string name = Race_Label(race);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return {name, people};
}

namespace {

// The whole frames of one picture, kept from picture to picture: the rooms
// and the applications' animations are hundreds of pictures of full-screen
// frames, and memory used again is far cheaper than memory new to the
// process (the sanitizers' allocator hands out fresh pages).
class Frame_Pool {
 public:
  // A picture description whose first count frames are 640x480, their
  // pixels left as the last picture had them.
  Picture_Desc& Take(int count) {
    Picture_Desc desc;
    desc.frames.swap(frames_);
    // Frames a shorter picture leaves over wait for a longer one.
    while (static_cast<int>(desc.frames.size()) > count) {
      spare_.push_back(std::move(desc.frames.back()));
      desc.frames.pop_back();
    }
    while (static_cast<int>(desc.frames.size()) < count && !spare_.empty()) {
      desc.frames.push_back(std::move(spare_.back()));
      spare_.pop_back();
    }
    while (static_cast<int>(desc.frames.size()) < count) desc.frames.emplace_back(640, 480);
    desc_ = std::move(desc);
    return desc_;
  }
  // Writes the picture and keeps its frames for the next.
  Bytes Write() {
    Bytes out = Write_Picture(desc_);
    frames_.swap(desc_.frames);
    return out;
  }

 private:
  Picture_Desc desc_;
  std::vector<Grid> frames_;
  std::vector<Grid> spare_;
};

// A room: floor, consoles and the race's people in its colour (never gray,
// the consoles' colour), lights that blink from frame to frame. Its title
// stands at the top left, where it still shows beside the research panel.
Bytes Room(int race, const char* kind, int frames) {
  const std::uint8_t hue = color::Ramp(1 + race % 12, 9);
  static Frame_Pool pool;
  Picture_Desc& desc = pool.Take(frames);
  // The research panel draws the scientists' last frame alone for one race
  // (and the first for the others): both are whole frames.
  if (frames == kScientistFrames) desc.key_interval = kScientistFrames - 1;
  Grid& g = desc.frames[0];
  std::memset(g.pixels.data(), 0, g.pixels.size());
  Fill(g, 0, 400, 639, 407, color::Ramp(color::RAMP_GRAY, 4));
  for (int c = 0; c < 4; ++c) {
    const int x = 20 + c * 160;
    Frame(g, x, 300, x + 90, 380, color::Ramp(color::RAMP_GRAY, 7));
    Fill(g, x + 4, 304, x + 86, 310, color::Ramp(color::RAMP_TEAL, 6));
  }
  for (int p = 0; p < 3; ++p) {
    const int x = 60 + p * 200;
    Fill(g, x, 320, x + 20, 398, hue);
    Fill(g, x + 4, 300, x + 16, 316, hue);
  }
  const std::vector<std::string> title = Room_Title_Lines(race, kind);
  for (std::size_t i = 0; i < title.size(); ++i) {
    const int y = 4 + static_cast<int>(i) * (Style(2).base_height + 3);
    Stamp_Centered(g, Style(2), 80, y, title[i], color::Ramp(color::RAMP_GRAY, 12));
  }
  for (int f = 1; f < frames; ++f) {
    Grid& frame = desc.frames[static_cast<std::size_t>(f)];
    frame.pixels = desc.frames[static_cast<std::size_t>(f) - 1].pixels;
    for (int c = 0; c < 4; ++c) {
      const int x = 20 + c * 160;
      const bool lit = (f + c) % 3 == 0;
      Fill(frame, x + 4, 304, x + 86, 310, color::Ramp(color::RAMP_TEAL, lit ? 12 : 6));
    }
  }
  return pool.Write();
}

// An application's animation: its name in a frame whose lights run round,
// every frame whole (the room draws it over a fresh page each time).
Bytes Application_Animation(int application) {
  constexpr int x0 = 420, y0 = 100, w = 200, h = 40;
  static Frame_Pool pool;
  Picture_Desc& desc = pool.Take(kItemFrames);
  desc.key_interval = 1;
  const std::string name = Standin_Application_Name(application);
  const int cut = static_cast<int>(name.size()) > 30 ? 30 : static_cast<int>(name.size());
  for (int f = 0; f < kItemFrames; ++f) {
    Grid& g = desc.frames[static_cast<std::size_t>(f)];
    std::memset(g.pixels.data(), 0, g.pixels.size());
    Frame(g, x0, y0, x0 + w - 1, y0 + h - 1, color::Ramp(color::RAMP_SKY, 6));
    for (int i = 0; i < w; i += 8) {
      if ((i / 8) % kItemFrames == f) Fill(g, x0 + i, y0, x0 + i + 7, y0 + 1, color::WHITE);
    }
    Stamp_Centered(g, Style(1), x0 + w / 2, y0 + 14, name.substr(0, static_cast<std::size_t>(cut)),
                   color::WHITE);
  }
  return pool.Write();
}

struct Daro_Text {
  int number;
  std::string text;
};

std::vector<Daro_Text> Daro_Texts() {
  std::vector<Daro_Text> t = {
      {0, "\x80 presents a new technology: \x83."},
      {1, "Our scientists have mastered \x89."},
      {2, "Our spies have stolen \x83 from the empire of \x84."},
      {3, "Our troops found new technology at \x81."},
      {4, "Weapon modifications:"},
      {61, "Research cost: "},
      {62, "No new application"},
      {63, " Research"},
  };
  for (int g = 0; g < 10; ++g) t.push_back({64 + g, kGroupNames[g]});
  for (const auto& [number, text] : Info_Daro_Texts()) t.push_back({number, text});
  return t;
}

constexpr int kDaroMessages = 78;

void Write_Research_Archives(const std::string& outdir) {
  Write_Lbx(outdir + "/TECHSEL.LBX", Techsel_Entries());
  Write_Lbx(outdir + "/SCIENCE.LBX", Science_Entries());
  const char* const kinds[3] = {"SC", "SP", "TR"};
  const char* const names[3] = {"SCIENTISTS", "SPIES", "TROOPERS"};
  for (int race = 0; race < NUM_STOCK_RACES; ++race) {
    for (int k = 0; k < 3; ++k) {
      char file[32];
      std::snprintf(file, sizeof file, "/SR_R%x_%s.LBX", race, kinds[k]);
      Write_Lbx(outdir + file, {Room(race, names[k], k == 0 ? kScientistFrames : kRoomFrames)});
    }
  }
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) {
    char file[32];
    std::snprintf(file, sizeof file, "/TANM_%03d.LBX", a);
    Write_Lbx(outdir + file, {Application_Animation(a)});
  }
  std::vector<std::string> texts(kDaroMessages);
  for (const Daro_Text& d : Daro_Texts()) texts.at(static_cast<std::size_t>(d.number)) = d.text;
  std::vector<Bytes> entries;
  for (const std::string& text : texts) {
    for (int language = 0; language < NUM_LANGUAGES; ++language) {
      entries.push_back(Text_Record_Entry({text}, TEMPLATE_RECORD_SIZE));
    }
  }
  Write_Lbx(outdir + "/darotext.lbx", entries);
}

GeneratorRegistration research_generator("research", 30, Write_Research_Archives);

std::vector<ManifestRow> Research_Manifest() {
  std::vector<ManifestRow> rows = {
      {"TECHSEL.LBX", 0, 27, Kind::Picture,
       "research panels, area buttons, area list window and buttons, pointer, exit"},
      {"SCIENCE.LBX", 0, 2, Kind::Picture, "science room pointer (palette), foreground, frame"},
      {"darotext.lbx", 0, 4 * NUM_LANGUAGES + NUM_LANGUAGES - 1, Kind::Records,
       "science room captions and the modifications title (Get_Text_Message)"},
      {"darotext.lbx", 61 * NUM_LANGUAGES, 74 * NUM_LANGUAGES - 1, Kind::Records,
       "research panel: cost line, none line, list title and group names"},
  };
  const char* const kinds[3] = {"SC", "SP", "TR"};
  for (int race = 0; race < NUM_STOCK_RACES; ++race) {
    for (const char* k : kinds) {
      char file[32];
      std::snprintf(file, sizeof file, "SR_R%x_%s.LBX", race, k);
      rows.push_back({file, 0, 0, Kind::Picture, "race room animation (streamed)"});
    }
  }
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) {
    char file[32];
    std::snprintf(file, sizeof file, "TANM_%03d.LBX", a);
    rows.push_back({file, 0, 0, Kind::Picture, "application animation of the science room"});
  }
  return rows;
}

ManifestRegistration research_manifest(Research_Manifest);

// Help record a describes application a; 254 .. 256 the panels and lists.
// The row of the table whose component an application gives, 0 for none.
template <typename Row, std::size_t N>
int Row_Of(const Row (&table)[N], int application) {
  for (std::size_t i = 1; i < N; ++i) {
    if (table[i].application == application) return static_cast<int>(i);
  }
  return 0;
}

// A weapon's kind and damage as its table row gives them.
std::string Weapon_Help(int w) {
  static const char* const kKinds[] = {"a beam weapon",
                                       "a missile",
                                       "a torpedo",
                                       "a bomb, dropped on planets",
                                       "a fighter, launched from bays",
                                       "a special weapon"};
  const s_weapon& row = weapons[w];
  std::string text = std::string("It is ") + kKinds[std::min<int>(row.category, WEAPON_SPECIAL)] +
                     " for ship designs";
  if (row.max_damage > 0) {
    text += row.max_damage > row.min_damage
                ? ": each hit deals " + std::to_string(row.min_damage) + " to " +
                      std::to_string(row.max_damage) + " damage."
                : ": each hit deals " + std::to_string(row.max_damage) + " damage.";
  } else {
    text += ".";
  }
  return text;
}

// What a special system does for a ship, from its rules: those whose
// combat effect kind is none by what the rules make of them, the others by
// their effect kind.
std::string Special_Help(int sp) {
  static const char* const kEffects[] = {
      "",
      " It aims the ship's beams: they hit more often.",
      " It strengthens the ship's beams: they deal more damage.",
      " It makes the ship harder to hit with beams.",
      " It guards the ship against missiles.",
      " It makes the ship's missiles deal more damage.",
      " It makes the ship harder to hit with beams and missiles.",
      " It makes the ship's beams and missiles deal more damage.",
  };
  struct Rule {
    int special;
    const char* text;
  };
  static constexpr Rule kRules[] = {
      {2,
       " The ship's combat speed rises by 5: it moves farther on the battle grid and is harder "
       "to hit."},
      {3,
       " The ship mends 20 points of its damage every battle turn, and is repaired whole when "
       "the battle ends."},
      {4, " It gives the design more room for weapons and systems instead of taking room."},
      {6,
       " A cloak: other empires cannot see the ship on the map, and in battle beams find it "
       "harder to hit and missiles miss it half the time. Firing or boarding uncloaks it until "
       "the end of its next turn."},
      {7,
       " Every hit deals the ship a quarter of its damage, weapons that kill crews do it no "
       "harm, and a boarding party beamed aboard counts only a third of its marines."},
      {10,
       " It soaks up a quarter of every hit the ship takes and stores it; switched on, it "
       "discharges the stored energy at an enemy ship within range 7 before the ship's weapons "
       "fire."},
      {11,
       " The ship flies half as far again from the empire's colonies, and it is not lost at a "
       "star beyond their normal range."},
      {13,
       " The ship's shields hold inside a nebula, shield-piercing weapons do not pierce them, "
       "and they stop 3 more damage of every hit. No boarding party can be beamed through "
       "them."},
      {14, " The ship's armour is tripled, and no weapon strikes past it."},
      {20, " The ship's shields are half as strong again."},
      {22,
       " A teleporter: once a battle turn the ship jumps across the grid to any square in "
       "reach instead of flying there."},
      {23,
       " A stealth field: other empires cannot see the ship on the map. For the first ten "
       "phases of a battle it cannot be boarded; after them it is cloaked: beams find it "
       "harder to hit and missiles miss it half the time."},
      {24,
       " A charge that keeps the ship from its enemies: a ship captured by boarding blows up "
       "half the time, and a destroyed ship explodes with three times the force."},
      {26,
       " It reflects beams: a beam that strikes the ship may be turned back on the ship that "
       "fired it, a weak beam more often than a strong one."},
      {27, " The ship's structure and the hits its drive takes before it fails are tripled."},
      {28,
       " The ship's laboratories add to the empire's research every turn, more on a larger "
       "hull; in a battle against monsters the fleet's weapons also hit more often."},
      {29, " The ship's crew holds out better against boarding parties."},
      {30,
       " The ship's shields recharge to full at the end of every battle turn, instead of by "
       "three tenths."},
      {31, " Other empires cannot see the ship on the map."},
      {33,
       " A teleporter: once a battle turn the ship jumps across the grid to any square in "
       "reach instead of flying there."},
      {35,
       " Transporters: the ship's marines board an enemy ship up to 4 squares away whose "
       "shield toward it is down, and its bombs reach a planet as far away."},
      {36, " The ship carries twice as many marines."},
      {37, " While the ship is in a battle, no enemy ship can retreat from it."},
  };
  std::string text = "It is a special system for ship designs.";
  const int effect = specials[sp].effect;
  if (effect != EFFECT_NONE)
    return text + (effect < static_cast<int>(std::size(kEffects)) ? kEffects[effect] : "");
  for (const Rule& r : kRules) {
    if (r.special == sp) return text + r.text;
  }
  return text;
}

// What an application gives, from the table of the component it is, empty
// for one that gives no component.
std::string Component_Help(int application) {
  if (const int b = Row_Of(buildings, application); b > 0)
    return kBuildingHelp[static_cast<std::size_t>(b)];
  if (const int w = Row_Of(weapons, application); w > 0) return Weapon_Help(w);
  if (const int sp = Row_Of(specials, application); sp > 0) return Special_Help(sp);
  if (Row_Of(armor, application) > 0) {
    return "Armour for ship designs: it holds more damage before the structure is hit.";
  }
  if (Row_Of(shields, application) > 0) {
    return "A shield for ship designs: it takes damage off every hit it stops.";
  }
  if (Row_Of(computers, application) > 0) {
    return "A computer for ship designs: the ship's weapons hit more often.";
  }
  if (Row_Of(drives, application) > 0) {
    return "A drive: every new design takes the best drive known, for its speed between the "
           "stars and in battle.";
  }
  if (Row_Of(fuel, application) > 0) {
    return "Fuel cells: the empire's ships reach farther from its colonies.";
  }
  return "";
}

void Fill_Research_Help(int record, s_help_entry& e) {
  auto set = [&e](const std::string& title, const std::string& body) {
    std::snprintf(e.title, sizeof e.title, "%s", title.c_str());
    std::snprintf(e.body, sizeof e.body, "%s", body.c_str());
  };
  if (record > 0 && record < NUM_TECH_APPLICATIONS) {
    const std::string name = Standin_Application_Name(record);
    const int field = technology_applications[record].field;
    const std::string gives = Component_Help(record);
    if (record >= 204) {
      set(name, name +
                    " raises the empire's mastery one level more each time it is "
                    "researched; each level costs more than the last.");
    } else if (field > 0 && field < NUM_TECH_FIELDS) {
      const std::string learnt =
          name + " is learnt by researching " + Standin_Field_Name(field) + ".";
      set(name, gives.empty() ? learnt : gives + " " + learnt);
    } else if (field == FIELD_KNOWN_FROM_START) {
      const std::string known = "Every empire knows " + name + " from the start.";
      set(name, gives.empty() ? known : gives + " " + known);
    } else {
      const std::string other = name +
                                " is not researched: it comes by other means, such as trade, "
                                "spies or a find among the stars.";
      set(name, gives.empty() ? other : gives + " " + other);
    }
  } else if (record == 254) {
    set("Choose Research",
        "Point at an application and click to research its field next. Click an "
        "area's button to see all its fields; right click an application to read "
        "about it.");
  } else if (record == 255) {
    set("Change Research",
        "Choose another field to research. Points already gathered count against "
        "it. Exit keeps the research as it is.");
  } else if (record == 256) {
    set("Research Area",
        "Every field of this area with its applications: known ones dim, the one "
        "being researched lit. Right click an application to read about it; click "
        "outside the list to close it.");
  }
}

HelpRecordRegistration research_help(Fill_Research_Help);

}  // namespace
}  // namespace standin
