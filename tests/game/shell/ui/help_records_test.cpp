// Every help record the program reads, as its readers name them (the entries
// of every screen's and popup's help lists and the records read by number),
// holds real help in the stand-in set: a title and a text written for it,
// and so does every record it leads on to. Each record means one thing: no
// two areas of the data set (a screen's help, the reference's topics, the
// applications) write the same record, so that a right click never shows
// another screen's help.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"
#include "tests/support/standin_data.h"
#include "tools/standin/ui_boxes.h"

namespace {

class HelpRecordsTest : public testenv::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    test::Link_Standin_Data(testenv::Game_Dir());
    // The help archive's records read at once, as Load_Help_Entry reads
    // them one by one.
    const char* archive = Get_Help_Lbx_Name();
    const int count = Get_Farload_Data_Record_Count(archive, 0);
    raw_.resize(static_cast<std::size_t>(count) * sizeof(s_help_entry));
    Farload_Data_Static(archive, 0, raw_.data(), 0, static_cast<std::uint16_t>(count),
                        sizeof(s_help_entry));
  }
  bool Record(int n, s_help_entry* e) const {
    const std::size_t at = static_cast<std::size_t>(n) * sizeof(s_help_entry);
    return n >= 0 && at < raw_.size() && Parse_Help_Entry(raw_.data() + at, sizeof *e, e);
  }
  std::vector<std::uint8_t> raw_;
};

// What is wrong with a record a player reads, empty when nothing.
std::string Fault(int record, const s_help_entry& e) {
  if (standin::Is_Help_Stopgap(record, e)) return "the stop-gap text";
  if (e.body[0] == '\0') return "no text";
  const bool continued = static_cast<std::uint8_t>(e.title[0]) == HELP_NO_TITLE;
  if (!continued && e.title[0] == '\0') return "no title";
  return {};
}

TEST_F(HelpRecordsTest, EveryRecordTheProgramReadsHoldsRealHelp) {
  const std::vector<Help_Records_Reader>& readers = Help_Records_Readers();
  ASSERT_FALSE(readers.empty());
  std::set<int> shown_from;  // the records whose help was followed
  for (const Help_Records_Reader& reader : readers) {
    std::vector<int> records;
    reader.lister(records);
    EXPECT_FALSE(records.empty()) << reader.reader;
    for (const int first : records) {
      if (!shown_from.insert(first).second) continue;
      // The record and those it leads on to, as the help box shows them.
      int record = first;
      for (int shown = 0; shown < HELP_CHAIN_MAX; ++shown) {
        s_help_entry e;
        if (!Record(record, &e)) {
          ADD_FAILURE() << reader.reader << ": record " << record << " is missing";
          break;
        }
        const std::string fault = Fault(record, e);
        EXPECT_TRUE(fault.empty()) << reader.reader << ": record " << record << " has " << fault;
        if (e.next == 0) break;
        record = e.next == -1 ? record + 1 : e.next;
      }
    }
  }
}

TEST(HelpRecords, NoRecordIsWrittenByTwoAreas) {
  EXPECT_EQ(standin::Help_Records_Written_Twice(), std::vector<int>{});
}

// A record the help archive's lists name (a reference topic) is none that a
// screen reads by number: else the screen's help would tell the topic, or
// the topic the screen's help.
TEST_F(HelpRecordsTest, TopicsHaveRecordsOfTheirOwn) {
  std::map<int, std::string> numbered;
  std::vector<std::pair<int, std::string>> topics;
  for (const Help_Records_Reader& reader : Help_Records_Readers()) {
    std::vector<int> records;
    reader.lister(records);
    for (const int r : records) {
      if (reader.named_by == Help_Records_Named_By::kProgram) {
        numbered.emplace(r, reader.reader);
      } else {
        topics.emplace_back(r, reader.reader);
      }
    }
  }
  ASSERT_FALSE(topics.empty());
  for (const auto& [record, reader] : topics) {
    const auto screen = numbered.find(record);
    EXPECT_TRUE(screen == numbered.end())
        << reader << ": record " << record << " is also read by the " << screen->second;
  }
}

// Every help box a player can open reads: each record the program reads,
// shown as a right click shows it (with the records it leads on to), keeps
// its texts inside the box and the screen at 3:1 against what is behind
// them.
TEST_F(HelpRecordsTest, EveryHelpBoxPassesTheTextCheck) {
  Load_Font_File("fonts.lbx");
  Load_Palette(0, 0, 255);
  Set_Page_Off();
  Init_Mouse_Keyboard();
  std::set<int> shown;
  Text_Check_Enable(true);
  for (const Help_Records_Reader& reader : Help_Records_Readers()) {
    std::vector<int> records;
    reader.lister(records);
    for (const int record : records) {
      if (!shown.insert(record).second) continue;
      s_help_entry e;
      if (!Record(record, &e)) continue;  // told by the test above
      const bool titled = static_cast<std::uint8_t>(e.title[0]) != HELP_NO_TITLE && e.title[0] != 0;
      const std::string title = titled ? e.title : "";
      bool seen = false;
      testenv::Install_Input_Gate(1);
      // Once the box's frame is shown.
      testenv::When([] { return !Text_Check_Frame_Texts().empty(); })
          .check([&] {
            const std::vector<std::string>& texts = Text_Check_Frame_Texts();
            // The title's first line, as the box prints it.
            seen = title.empty() || std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
                     return !t.empty() && title.rfind(t, 0) == 0;
                   });
          })
          .click(5, 5);
      Draw_Help_Entry(record);
      EXPECT_TRUE(testenv::All_Sent()) << reader.reader << ": record " << record;
      testenv::Remove_Input_Gate();
      EXPECT_TRUE(seen) << reader.reader << ": record " << record << " showed no " << title;
      for (const Text_Check_Violation& v : Text_Check_Violations())
        ADD_FAILURE() << reader.reader << ": record " << record << ": " << Text_Check_Describe(v);
      Text_Check_Clear();
    }
  }
  Text_Check_Enable(false);
  EXPECT_GT(shown.size(), 100u);
}

// The check itself: the stop-gap of a record nobody wrote is found, real
// help passes.
// A region's help names what the region shows: the fleet box's buttons as
// their pictures are labelled, the design screen's drive, armour (spelt as
// the screen prints it) and computer blocks, the Info screen's income
// chart, the leaders screen's scroll buttons.
TEST_F(HelpRecordsTest, EachRegionsHelpNamesWhatItShows) {
  const struct {
    int record;
    const char* title;
  } cases[] = {
      {305, "Build Outpost"},       {306, "Engage"}, {307, "Colonize"}, {308, "Transport Troops"},
      {309, "Attack Their Home"},   {378, "Drive"},  {379, "Armour"},   {384, "Attack and Defense"},
      {243, "Income and Expenses"}, {314, "Scroll"}};
  for (const auto& c : cases) {
    s_help_entry e;
    ASSERT_TRUE(Record(c.record, &e)) << c.record;
    EXPECT_STREQ(e.title, c.title) << c.record;
  }
  s_help_entry route;
  ASSERT_TRUE(Record(311, &route));
  EXPECT_NE(std::string(route.body).find("yellow"), std::string::npos) << route.body;
  // A region holding controls of its own, whose help is the region's, tells
  // them too: the history graph its four switches, the weapon table its
  // modifications column.
  const struct {
    int record;
    const char* tells;
  } inner[] = {{250, "switches"}, {381, "modifications"}};
  for (const auto& c : inner) {
    s_help_entry e;
    ASSERT_TRUE(Record(c.record, &e)) << c.record;
    EXPECT_NE(std::string(e.body).find(c.tells), std::string::npos) << e.body;
  }
}

// A building is named and described for what its number does under the
// rules (its help is also its description in the build-queue popup), and
// its name in the game's tables is its application's. No application's help
// says it serves every colony and ship.
TEST_F(HelpRecordsTest, EachBuildingIsNamedAndDescribedForWhatItDoes) {
  Allocate_Data_Space();
  Load_Tech_Names();
  const struct {
    int building;
    const char* in_name;
    const char* in_help;
  } cases[] = {
      {BUILDING_POLICE, "Police", "rebels"},
      {BUILDING_TANK_BARRACKS, "Barracks", "tanks"},
      {BUILDING_RESEARCH_4, "Research", "research grows by 30"},
      {BUILDING_INDUSTRY_1, "Factory", "industry grows by 5"},
      {BUILDING_MORE_POPULATION, "Habitat", "population"},
      {BUILDING_REPLICATORS, "Replicators", "food"},
      {BUILDING_RESEARCH_3, "Research", "research grows by 15"},
      {BUILDING_MORALE_1, "Recreation", "morale"},
      {BUILDING_FOOD_1, "Farm", "food grows by 2"},
      {BUILDING_BARRACKS, "Marine", "marines"},
      {BUILDING_RESEARCH_2, "Science", "research grows by 10"},
      {BUILDING_MORALE_2, "Psionics", "morale"},
      {BUILDING_AUTOMATION, "Robotic", "industry"},
      {BUILDING_RESEARCH_1, "Research", "research grows by 5"},
      {BUILDING_INDUSTRY_2, "Factory", "industry grows by 10"},
      {BUILDING_SOIL_ENRICHMENT, "Soil", "food"},
      {BUILDING_FOOD_2, "Farms", "food grows by 4"},
      {BUILDING_TERRAFORMING, "Terraforming", "climate"},
      {BUILDING_FIGHTER_GARRISON, "Fighter", "fighters"},
      {BUILDING_ARTIFICIAL_PLANET, "Planet", "new planet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.building);
    s_help_entry e;
    ASSERT_TRUE(Record(buildings[c.building].application, &e));
    EXPECT_NE(std::string(e.title).find(c.in_name), std::string::npos) << e.title;
    EXPECT_NE(std::string(e.body).find(c.in_help), std::string::npos) << e.body;
  }
  for (int b = 1; b < NUM_BUILDINGS; ++b) {
    s_help_entry e;
    ASSERT_TRUE(Record(buildings[b].application, &e)) << b;
    EXPECT_STREQ(buildings[b].name, e.title) << b;
  }
  for (int a = 1; a < NUM_TECH_APPLICATIONS; ++a) {
    s_help_entry e;
    ASSERT_TRUE(Record(a, &e)) << a;
    EXPECT_EQ(std::string(e.body).find("serves every colony and ship"), std::string::npos)
        << a << ": " << e.body;
  }
}

// A special system's help says what it does for a ship, also where the
// tables give it no combat effect kind, under the name of what it does; a
// building that does nothing says so.
TEST_F(HelpRecordsTest, EachSpecialSystemSaysWhatItDoes) {
  Allocate_Data_Space();
  Load_Tech_Names();
  const std::string kind = "It is a special system for ship designs.";
  const struct {
    int special;
    const char* in_name;
    const char* in_help;
  } cases[] = {
      {2, "Engines", "combat speed"},
      {3, "Repair", "repaired whole"},
      {6, "Cloak", "cannot see the ship"},
      {7, "Hull", "quarter"},
      {10, "Absorber", "discharges"},
      {11, "Fuel", "half as far again"},
      {13, "Shield", "nebula"},
      {14, "Armour", "armour is tripled"},
      {20, "Phase", "shields are half"},
      {22, "Jump", "teleporter"},
      {24, "Charge", "blows up"},
      {26, "Reflection", "reflects beams"},
      {27, "Frame", "structure"},
      {28, "Laboratory", "research"},
      {29, "Security", "boarding"},
      {30, "Recharger", "recharge to full"},
      {31, "Shroud", "cannot see the ship"},
      {33, "Teleporter", "teleporter"},
      {35, "Transporters", "marines board"},
      {36, "Troop", "twice as many marines"},
      {37, "Dissipator", "retreat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.special);
    s_help_entry e;
    ASSERT_TRUE(Record(specials[c.special].application, &e));
    EXPECT_NE(std::string(e.title).find(c.in_name), std::string::npos) << e.title;
    EXPECT_NE(std::string(e.body).find(c.in_help), std::string::npos) << e.body;
  }
  // Every special that is the first of its application is named as its
  // application, and says more than its kind before how it is learnt.
  for (int sp = 1; sp < NUM_SPECIALS; ++sp) {
    const int a = specials[sp].application;
    bool first = true;
    for (int o = 1; o < sp; ++o) first = first && specials[o].application != a;
    if (!first) continue;
    SCOPED_TRACE(sp);
    s_help_entry e;
    ASSERT_TRUE(Record(a, &e));
    EXPECT_STREQ(specials[sp].name, e.title);
    const std::string body = e.body;
    ASSERT_EQ(body.rfind(kind, 0), 0u) << body;
    const std::string learnt = " " + std::string(e.title) + " is ";
    const std::string known = " Every empire knows";
    EXPECT_NE(body.compare(kind.size(), learnt.size(), learnt), 0) << body;
    EXPECT_NE(body.compare(kind.size(), known.size(), known), 0) << body;
  }
  s_help_entry scrubber;
  ASSERT_TRUE(Record(buildings[BUILDING_POLLUTION_SCRUBBER].application, &scrubber));
  EXPECT_NE(std::string(scrubber.body).find("does not"), std::string::npos) << scrubber.body;
}

TEST_F(HelpRecordsTest, TheStopgapIsTold) {
  s_help_entry e;
  ASSERT_TRUE(Load_Help_Entry(0, &e));
  EXPECT_EQ(Fault(0, e), "the stop-gap text");
  ASSERT_TRUE(Load_Help_Entry(284, &e));  // the galaxy map's star date
  EXPECT_EQ(Fault(284, e), "");
}

}  // namespace
