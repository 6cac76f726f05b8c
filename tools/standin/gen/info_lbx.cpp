// The Info screen's archives: "INFO.LBX" (the screen, its pointer, the exit
// button, the five tabs, the history switches, the page buttons, the review
// categories, the race statistics' page button, the reference's back button
// and the chart's pieces), "APP_PICS.LBX" (an empty picture, then one per
// application showing its name), the review headings of "darotex2.lbx", the
// screen's texts of "darotext.lbx", the help of the race traits and the
// reference's topic lists and topics.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/ui/boxes.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/info_texts.h"
#include "tools/standin/gen/screen_button.h"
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

constexpr int kTopicRecord = 84;
// The topics' help records follow the records of the game's screens.
constexpr int kFirstTopicHelp = HELP_GAME_RECORDS;
constexpr int kTopicsPerCategory = 4;
constexpr int kCategories = 10;
constexpr int kHowToList = 15;
constexpr int kLists = 16;

const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

Bytes Background() {
  Grid g(640, 480, color::Ramp(color::RAMP_BLUE, 1));
  Fill(g, 8, 8, 204, 471, color::Ramp(color::RAMP_BLUE, 2));
  Frame(g, 6, 6, 206, 473, color::GOLD);
  Fill(g, 20, 190, 190, 320, color::Ramp(color::RAMP_BLUE, 0));
  Frame(g, 18, 188, 192, 322, color::Ramp(color::RAMP_BLUE, 3));
  Stamp_Centered(g, Style(1), 105, 10, "STAR DATE", color::LIGHT_GRAY);
  return Screen_Background(g);
}

// The screen's palette comes with its pointer: the shared colours, but a
// red ramp at A4..A9 (an expense bar, and the net income in A8 when it is
// below zero) and from C0 on eight colours of each banner colour, dark to
// light: the race statistics print an empire's name and traits in its
// seventh, the history graph draws its line in the eighth.
constexpr int kInfoRedFirst = 0xA4, kInfoRedColors = 6;
constexpr int kInfoBannerFirst = 0xC0, kInfoBannerColors = 8;

Bytes Pointer() {
  Picture_Desc d;
  d.frames.push_back(Ascii_Grid(
      {"5.....", "55....", "555...", "5555..", "55555.", "555555", "55.5..", "5...5.", "....5."}));
  std::array<Rgb, 256> p = Standard_Palette(0);
  for (int k = 0; k < kInfoRedColors; ++k) {
    const double up = static_cast<double>(k) / (kInfoRedColors - 1);
    p[kInfoRedFirst + k] = {static_cast<std::uint8_t>(24 + 39 * up),
                            static_cast<std::uint8_t>(4 + 30 * up),
                            static_cast<std::uint8_t>(4 + 30 * up)};
  }
  for (int b = 0; b < 8; ++b)
    for (int k = 0; k < kInfoBannerColors; ++k)
      p[kInfoBannerFirst + kInfoBannerColors * b + k] = p[color::Ramp(kBannerRamps[b], 1 + 2 * k)];
  d.palette_start = 0;
  d.palette.assign(p.begin(), p.end());
  return Write_Picture(d);
}

Bytes Page_Back() {
  return Write_Sprite(Grid(16, 16, color::Ramp(color::RAMP_BLUE, 3)));
}

// The chart's pieces are drawn in colours 1..7, which the screen replaces
// by each bar's ramp: 1 the outline, 2 the lightest shade to 7 the darkest.
constexpr std::uint8_t kBarOutline = 1;
constexpr int kBarWidth = 24;

// A shade of a bar's column: light left of the middle, dark at the right,
// so that the bar looks round.
std::uint8_t Bar_Shade(int x) {
  if (x == 0 || x == kBarWidth - 1) return kBarOutline;
  static constexpr std::uint8_t shades[kBarWidth - 2] = {5, 4, 3, 3, 2, 2, 2, 2, 3, 3, 3,
                                                         4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7};
  return shades[x - 1];
}

// The body: a column with a bevelled top (its top rows show when the bar
// is raised to its percentage).
Bytes Bar_Body() {
  Grid g(kBarWidth, 108, 0);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const int inset = std::max(0, 3 - y);
      if (x < inset || x >= g.width - inset) continue;
      g.at(x, y) = y == 0 || x == inset || x == g.width - 1 - inset ? kBarOutline : Bar_Shade(x);
    }
  return Write_Sprite(g);
}

// The cut over the foot: a groove across the column and its rounded
// corners (every pixel set is taken out of the bar).
Bytes Bar_Top_Cut() {
  Grid g(kBarWidth, 9, 0);
  for (int x = 0; x < g.width; ++x) g.at(x, 2) = 1;
  for (int y = 0; y < 2; ++y) {
    g.at(0, y) = 1;
    g.at(g.width - 1, y) = 1;
  }
  return Write_Sprite(g);
}

// The foot: a base plate a little wider in shade than the column.
Bytes Bar_Foot() {
  Grid g(kBarWidth, 6, 0);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      g.at(x, y) = y == 0 || y == g.height - 1 || x == 0 || x == g.width - 1
                       ? kBarOutline
                       : static_cast<std::uint8_t>(std::min(7, Bar_Shade(x) + 1));
  return Write_Sprite(g);
}

// Light, so that the legend's dark texts read on it, with a swatch of the
// bar's colours at its left as the legend's key.
Bytes Label_Back() {
  Grid g(160, 20, color::Ramp(color::RAMP_GRAY, 12));
  Frame(g, 0, 0, 159, 19, color::Ramp(color::RAMP_GRAY, 6));
  for (int y = 4; y <= 15; ++y)
    for (int x = 4; x <= 21; ++x) {
      const bool edge = y == 4 || y == 15 || x == 4 || x == 21;
      g.at(x, y) = edge ? kBarOutline : static_cast<std::uint8_t>(2 + (x - 5) * 6 / 16);
    }
  return Write_Sprite(g);
}

Bytes Application_Picture(int a) {
  Grid g(176, 136, a == 0 ? 0 : color::Ramp(color::RAMP_TEAL + a % 4, 3));
  if (a == 0) {
    Frame(g, 0, 0, 175, 135, color::Ramp(color::RAMP_GRAY, 4));
    return Write_Sprite(g);
  }
  Frame(g, 0, 0, 175, 135, color::GOLD);
  // The name on as many lines of the small face as it needs.
  const std::string name = Standin_Application_Name(a);
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < name.size()) {
    std::size_t end = name.find(' ', start);
    if (end == std::string::npos) end = name.size();
    const std::string word = name.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && Text_Width(Style(1), longer) > 164) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  int y = 68 - static_cast<int>(lines.size()) * 7;
  for (const std::string& l : lines) {
    Stamp_Centered(g, Style(1), 88, y, l, color::WHITE);
    y += 14;
  }
  return Write_Sprite(g);
}

void Write_Info(const std::string& outdir) {
  std::vector<Bytes> e;
  e.push_back(Background());
  e.push_back(Pointer());
  e.push_back(Screen_Button("Exit", 80, 24));
  const char* const tabs[5] = {"History", "Technology", "Races", "Turn Summary", "Reference"};
  for (const char* t : tabs) e.push_back(Screen_Button(t, 160, 22));
  const char* const series[4] = {"Population", "Buildings", "Fleet", "Technology"};
  // Side by side from x 233, 323, 404 and 457; the last ends before the exit
  // button at x 535.
  const int series_width[4] = {86, 76, 50, 76};
  for (int i = 0; i < 4; ++i) e.push_back(Screen_Button(series[i], series_width[i], 20));
  e.push_back(Page_Back());
  e.push_back(Page_Back());
  e.push_back(Screen_Button("^", 16, 16));
  e.push_back(Screen_Button("v", 16, 16));
  const char* const categories[4] = {"Achievements", "Colony", "Weapons", "Equipment"};
  // Side by side from x 216, 318, 373 and 438; the last ends before the exit
  // button at x 535.
  const int category_width[4] = {98, 52, 62, 94};
  for (int i = 0; i < 4; ++i) e.push_back(Screen_Button(categories[i], category_width[i], 20));
  e.push_back(Screen_Button("More Races", 90, 20));
  e.push_back(Screen_Button("Back", 60, 20));
  e.push_back(Bar_Body());
  e.push_back(Bar_Top_Cut());
  e.push_back(Label_Back());
  e.push_back(Bar_Foot());
  Write_Lbx(outdir + "/INFO.LBX", e);
  std::vector<Bytes> pictures;
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) pictures.push_back(Application_Picture(a));
  Write_Lbx(outdir + "/APP_PICS.LBX", pictures);
  // The review headings and the races screen's texts of the second archive.
  const char* const headings[26] = {
      "Other Advances", "Knowledge",     "Computers",        "Power and Drives",
      "Construction",   "Force Fields",  "Housing",          "Farming",
      "Growth",         "Pollution",     "Industry",         "Research",
      "Money",          "Beams",         "Missiles",         "Torpedoes",
      "Bombs",          "Ground Combat", "Armour",           "Shields",
      "Drives",         "Ship Systems",  "Computers Aboard", "Special Devices",
      "Space Stations", "Spying"};
  std::vector<std::string> texts(76);
  for (int k = 0; k < 26; ++k) texts[static_cast<std::size_t>(k)] = headings[k];
  texts[26] = "Declare war on the \x86 of \x80?";
  texts[27] = "The computer empire will not talk now.";
  texts[28] = "No spies among us";
  texts[29] = "No alliances";
  texts[30] = "At peace with all";
  texts[31] = "Allied with:";
  texts[32] = "At war with:";
  texts[74] = "\x82 of their spies among us";
  texts[75] = "One of their spies among us";
  for (int k = 33; k < 74; ++k) texts[static_cast<std::size_t>(k)] = "(unused)";
  std::vector<Bytes> entries;
  for (const std::string& text : texts) {
    for (int language = 0; language < NUM_LANGUAGES; ++language) {
      entries.push_back(Text_Record_Entry({text}, TEMPLATE_RECORD_SIZE));
    }
  }
  Write_Lbx(outdir + "/darotex2.lbx", entries);
}

GeneratorRegistration info_generator("info", 30, Write_Info);

ManifestRegistration info_manifest({
    {"INFO.LBX", 0, 25, Kind::Picture,
     "info screen, pointer, exit, tabs, history switches, page buttons, review categories, "
     "race page, back, chart pieces"},
    {"APP_PICS.LBX", 0, NUM_TECH_APPLICATIONS - 1, Kind::Picture,
     "technology review: empty picture, one per application"},
    {"darotex2.lbx", 0, 33 * NUM_LANGUAGES - 1, Kind::Records,
     "review headings, declaring war, the race report's lines"},
    {"darotex2.lbx", 74 * NUM_LANGUAGES, 76 * NUM_LANGUAGES - 1, Kind::Records,
     "race report: the spies among us"},
    {"darotext.lbx", 5 * NUM_LANGUAGES, 61 * NUM_LANGUAGES - 1, Kind::Records,
     "info screen titles, chart, turn summary; races screen relations and treaties"},
    {"darotext.lbx", 74 * NUM_LANGUAGES, 78 * NUM_LANGUAGES - 1, Kind::Records,
     "races screen: network talk"},
    {"HELP.LBX", 1, kLists, Kind::Records, "reference: topic lists of the categories, 15 how-to"},
});

// The reference's topics: four for each category, five how-to pages.
struct Topic {
  const char* title;
  const char* body;
};
const Topic kTopics[kCategories][kTopicsPerCategory] = {
    {{"Ship Combat", "Ships fight in turns; each ship moves, then fires its weapons."},
     {"Retreat", "A fleet that retreats leaves the battle and returns to a colony."},
     {"Bombing", "Bombs destroy buildings and colonists of an enemy colony below."},
     {"Ground Combat", "Troops land from transports and fight the colony's defenders."}},
    {{"Treaties", "Trade, research and alliance treaties bind two empires."},
     {"Relations", "Relations rise with gifts and treaties and fall with threats."},
     {"War", "An empire at war attacks the other's ships and colonies."},
     {"Tribute", "Paying tribute keeps a stronger empire friendly."}},
    {{"Spies", "Spies steal technology or sabotage an empire they are sent to."},
     {"Agents", "Agents at home catch the spies of other empires."},
     {"Missions", "Each group of spies has a mission: hide, steal or sabotage."},
     {"Spy Bonus", "Race traits and technologies add to the spies' chances."}},
    {{"Stars", "Stars differ in colour; their planets follow their class."},
     {"Nebulae", "Nebulae slow ships and block their shields."},
     {"Black Holes", "No ship crosses a black hole."},
     {"Wormholes", "Two stars joined by a wormhole are one turn apart."}},
    {{"Officers", "Ship officers add their skills to the ship they command."},
     {"Governors", "Colony leaders add their skills to the colonies of their star."},
     {"Hiring", "Leaders offer their services for a fee; they cost upkeep."},
     {"Experience", "Leaders gain experience and skills as the game goes on."}},
    {{"Industry", "Workers make industry; it builds what the colony's queue holds."},
     {"Buying", "Money finishes the current product at once."},
     {"Trade Goods", "A colony with nothing to build turns industry into money."},
     {"Freighters", "Freighters carry food and colonists between colonies."}},
    {{"Traits", "Each race has traits that raise or lower what it does well."},
     {"Governments", "The government sets how the empire is ruled and taxed."},
     {"Morale", "Unhappy colonists work less; some may revolt."},
     {"Captured Races", "Conquered colonists work for their new rulers."}},
    {{"Fields", "Research opens one field at a time; each gives applications."},
     {"Applications", "An application is a technology the empire can use."},
     {"Research Points", "Scientists make research points; more of them, faster research."},
     {"Advanced Fields", "The last fields repeat, each level costing more."}},
    {{"Designs", "Design ships from a hull, weapons, shields and specials."},
     {"Hulls", "Larger hulls hold more but cost more."},
     {"Refits", "Ships can be refitted to a newer design at a colony."},
     {"Command Points", "Each ship costs command points; too many cost money."}},
    {{"Next Turn", "Ending the turn moves ships, grows colonies and brings news."},
     {"Turn Summary", "The turn's messages; click one about a colony to open it."},
     {"Star Date", "Each turn is a tenth of a year."},
     {"Ending the Game", "The game ends when one empire remains or the council elects one."}}};
constexpr int kHowToTopics = 5;
static_assert(kCategories * kTopicsPerCategory + kHowToTopics <= HELP_REFERENCE_RECORDS);
const Topic kHowTo[kHowToTopics] = {
    {"How to colonise", "Build a colony ship, send it to a star and choose the planet."},
    {"How to research", "Open the research panel and pick the field to study next."},
    {"How to trade", "Talk to an empire on the races screen and offer a treaty."},
    {"How to spy", "Build spies and drag them to an empire on the races screen."},
    {"How to win", "Eliminate every rival, or be elected by the council."}};

Bytes Topic_List(const std::vector<std::pair<std::string, int>>& topics) {
  std::vector<std::uint8_t> records;
  for (const auto& [title, record] : topics) {
    std::uint8_t r[kTopicRecord] = {};
    std::snprintf(reinterpret_cast<char*>(r), 81, "%s", title.c_str());
    const std::int32_t n = record;
    std::memcpy(r + 80, &n, sizeof n);
    records.insert(records.end(), r, r + kTopicRecord);
  }
  return Record_Entry(static_cast<std::uint16_t>(topics.size()), kTopicRecord, records.data());
}

std::vector<Bytes> Topic_Lists() {
  std::vector<Bytes> lists;
  for (int entry = 1; entry <= kLists; ++entry) {
    std::vector<std::pair<std::string, int>> topics;
    if (entry == kHowToList) {
      for (int k = 0; k < kHowToTopics; ++k) {
        topics.push_back({kHowTo[k].title, kFirstTopicHelp + kCategories * kTopicsPerCategory + k});
      }
    } else if (entry > kCategories) {
      // Lists the main page does not offer (their labels are empty).
      topics.push_back({"Reference", kFirstTopicHelp});
    } else {
      // Stored out of order: the page sorts them.
      for (int k = kTopicsPerCategory - 1; k >= 0; --k) {
        topics.push_back(
            {kTopics[entry - 1][k].title, kFirstTopicHelp + (entry - 1) * kTopicsPerCategory + k});
      }
    }
    lists.push_back(Topic_List(topics));
  }
  return lists;
}

HelpEntriesRegistration info_topic_lists(Topic_Lists);

// The help of the race trait lines (one record per trait, the governments,
// the two sides of trait 15) and of the reference's topics.
void Fill_Info_Help(int record, s_help_entry& e) {
  auto set = [&e](const std::string& title, const std::string& body) {
    std::snprintf(e.title, sizeof e.title, "%s", title.c_str());
    std::snprintf(e.body, sizeof e.body, "%s", body.c_str());
  };
  if (record >= 443 && record <= 473 && record != 457 && record != 458) {
    set("Race Trait",
        "A trait of this race, better or worse than the usual; its value shows how "
        "much it adds or takes away.");
  } else if (record == 457 || record == 458) {
    set(record == 457 ? "Telepathic" : "Repulsive",
        record == 457 ? "This race reads the minds of others and talks more easily."
                      : "Other races find this one hard to deal with.");
  } else if (record >= 474 && record <= 477) {
    set("Government",
        "How this empire is ruled: the government sets taxes, morale and the "
        "way colonies obey.");
  } else if (record >= kFirstTopicHelp && record < kFirstTopicHelp + kCategories * 4) {
    const Topic& t = kTopics[(record - kFirstTopicHelp) / 4][(record - kFirstTopicHelp) % 4];
    set(t.title, t.body);
  } else if (record >= kFirstTopicHelp + kCategories * 4 &&
             record < kFirstTopicHelp + kCategories * 4 + kHowToTopics) {
    const Topic& t = kHowTo[record - kFirstTopicHelp - kCategories * 4];
    set(t.title, t.body);
  }
}

HelpRecordRegistration info_help(Fill_Info_Help);

}  // namespace

std::vector<std::pair<int, std::string>> Info_Daro_Texts() {
  return {
      {5, "History"},
      {6, "Technology Review"},
      {7, "Race Statistics"},
      {8, "Turn Summary"},
      {9, "Reference"},
      {10, "Categories"},
      {11, "How To"},
      {12, "Topics: "},
      {13, "How to: "},
      {14, "ELIMINATED"},
      {15, "No empire here"},
      {16, "No news this turn."},
      {17, "Income"},
      {18, "Expenses"},
      {19, " BC"},
      {20, "Buildings"},
      {21, "Freighters"},
      {22, "Fleet"},
      {23, "Spies"},
      {24, "Tribute"},
      {25, "Leaders"},
      {26, "News of star date \x88"},
      {27, "Net income: \x82 BC"},
      {33, "Hateful"},
      {34, "Hostile"},
      {35, "Angry"},
      {36, "Bitter"},
      {37, "Wary"},
      {38, "Cold"},
      {39, "Cool"},
      {40, "Uneasy"},
      {41, "Neutral"},
      {42, "Calm"},
      {43, "Polite"},
      {44, "Warm"},
      {45, "Friendly"},
      {46, "Cordial"},
      {47, "Trusting"},
      {48, "Close"},
      {49, "Harmonious"},
      {50, "IGNORED"},
      {51, "No contact"},
      {52, "Spies: "},
      {53, "Agents: "},
      {54, "(unused)"},
      {55, "The other player has ended the turn."},
      {56, "The other player will not talk now."},
      {57, "Research "},
      {58, "Trade "},
      {59, "We pay \x82% tribute"},
      {60, "They pay \x82% tribute"},
      {74, "(unused)"},
      {75, "(unused)"},
      {76, "Asking the \x86 of \x80 to talk..."},
      {77, "The \x86 of \x80 asks us to wait..."},
  };
}

}  // namespace standin
