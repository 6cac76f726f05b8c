// What the research panel's areas offer: the next open field of each group
// with its offered applications (or the none line), the cost left, the
// repeatable fields named by their next level, and the area lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/model/research/application_ids.h"
#include "tests/game/empire/research/research_fixture.h"

namespace research_test {
namespace {

constexpr int kMilitaryEntry = 3;  // group 8
constexpr int kBiologyEntry = 5;   // group 1
constexpr int kForceEntry = 7;     // group 5

// Fill clears the screen's fields and lays out the entry positions for the mode. It then fills the
// entries for player 0 from the given points and returns how many areas hold a field.
class TechEntriesTest : public ResearchTest {
 protected:
  int Fill(int mode, std::int32_t points) {
    Clear_Fields();
    Init_Entry_Positions(entries, mode);
    return Init_Entry_Data(entries, 0, points);
  }
  // One entry per area, indexed as the constants above. The same array is refilled by each Fill
  // call.
  s_tech_entry entries[TECH_ENTRIES];
};

// The military field's first application is known and its second offered, so only the second is
// listed; biology is opened with nothing offered.
TEST_F(TechEntriesTest, AnAreaOffersItsNextOpenFieldWithTheOfferedApplications) {
  const int military = Field_With_Apps(8, 2);
  const std::vector<int> apps = Apps(military);
  ASSERT_GE(apps.size(), 2u);
  Open(military, {apps[1]});
  player[0].tech_app[apps[0]] = TECH_KNOWN;  // known: no line
  const int biology = first_field_in_group[1];
  Open(biology, {});
  // Only two groups have an open field, so two areas are filled.
  EXPECT_EQ(Fill(TECH_MODE_SELECT, 0), 2);

  const s_tech_entry& m = entries[kMilitaryEntry];
  EXPECT_EQ(m.field, military);
  ASSERT_EQ(m.choice_count, 1);
  EXPECT_EQ(m.choice_apps[0], apps[1]);
  EXPECT_STREQ(m.choice_names[0], technology_applications[apps[1]].name);
  EXPECT_STREQ(m.field_name, technology_fields[military].name);
  EXPECT_EQ(m.cost, Player_Research_Cost(0, military));
  // In English the cost text is the number followed by " RP".
  EXPECT_EQ(std::string(m.cost_text), std::to_string(m.cost) + " RP");
  EXPECT_GT(m.choice_fields[0], 0);

  // Nothing left to gain: the none line, which chooses the field alone.
  const s_tech_entry& b = entries[kBiologyEntry];
  EXPECT_EQ(b.field, biology);
  ASSERT_EQ(b.choice_count, 1);
  // Application 0 marks the none line, which picks only the field.
  EXPECT_EQ(b.choice_apps[0], 0);
  EXPECT_STREQ(b.choice_names[0], "No new application");
  // Every area except military and biology stays empty.
  for (int k : {0, 1, 2, 4, 6, 7}) EXPECT_EQ(entries[k].field, 0) << "entry " << k;
}

// The first field is the one being researched, so the military area skips to the second open field
// of the chain.
TEST_F(TechEntriesTest, TheFieldBeingResearchedGivesWayToTheNextOpenOne) {
  const int first = first_field_in_group[8];
  const int second = Next_Field_In_Group(first);
  ASSERT_GT(second, 0);
  Open(first, {});
  Open(second, {});
  player[0].research_field = static_cast<std::uint8_t>(first);
  Fill(TECH_MODE_SELECT, 0);
  EXPECT_EQ(entries[kMilitaryEntry].field, second);
}

// In change mode the cost shown is the full cost less the points gathered, clamped at zero: full -
// 1 points leaves 1, and full + 500 leaves 0.
TEST_F(TechEntriesTest, ChangeModeCountsOffThePointsGatheredNeverBelowNothing) {
  const int military = first_field_in_group[8];
  Open(military, {});
  const std::int32_t full = Player_Research_Cost(0, military);
  struct Case {
    std::int32_t points, left;
  };
  for (const Case& c : {Case{0, full}, Case{full - 1, 1}, Case{full, 0}, Case{full + 500, 0}}) {
    Fill(TECH_MODE_CHANGE, c.points);
    EXPECT_EQ(entries[kMilitaryEntry].cost, c.left) << c.points;
  }
}

// The unit follows settings.language; language 9, which is none of the listed ones, falls back to
// "RP".
TEST_F(TechEntriesTest, TheCostUnitFollowsTheLanguage) {
  struct Case {
    int language;
    const char* text;
  };
  for (const Case& c : {Case{LANGUAGE_ENGLISH, "250 RP"}, Case{LANGUAGE_GERMAN, "250 FP"},
                        Case{LANGUAGE_FRENCH, "250 RP"}, Case{LANGUAGE_ITALIAN, "250 PR"},
                        Case{LANGUAGE_POLISH, "250 RP"}, Case{9, "250 RP"}}) {
    settings.language = static_cast<std::uint8_t>(c.language);
    char text[TECH_COST_TEXT];
    Format_Tech_Cost(250, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.language;
  }
}

// The repeatable field is the last of group 5, and its application id is hyper + 129. Stored level
// L is shown as level L + 1, in Roman numerals up to XX and in digits after that. The cost adds
// HYPER_FIELD_COST_STEP once per step: level 18 gives XIX and 19 steps.
TEST_F(TechEntriesTest, ARepeatableFieldIsNamedByTheLevelItWouldReach) {
  const int hyper = Last_Field(5);
  ASSERT_GE(hyper, FIRST_HYPER_FIELD);
  Open(hyper, {});
  const std::string base = technology_applications[hyper + 129].name;
  struct Case {
    std::uint8_t level;
    const char* numeral;
    std::int32_t steps;
  };
  for (const Case& c : {Case{0, "I", 1}, Case{18, "XIX", 19}, Case{19, "XX", 20},
                        Case{20, "21", 21}, Case{254, "255", 255}}) {
    player[0].hyper_advanced[hyper - FIRST_HYPER_FIELD] = c.level;
    // The stored levels are saved, raised for the panel and restored afterwards; the check after
    // the restore proves the raise does not outlast it.
    Save_Hyper_Tech_Values(0);
    Promote_Hyper_Field_Values(0);
    Fill(TECH_MODE_SELECT, 0);
    const s_tech_entry& e = entries[kForceEntry];
    ASSERT_EQ(e.field, hyper);
    ASSERT_EQ(e.choice_count, 1);
    EXPECT_EQ(e.choice_apps[0], hyper + 129);
    EXPECT_EQ(std::string(e.choice_names[0]), base + " " + c.numeral);
    EXPECT_EQ(e.cost, technology_fields[hyper].cost + HYPER_FIELD_COST_STEP * c.steps);
    Restore_Hyper_Tech_Values(0);
    EXPECT_EQ(player[0].hyper_advanced[hyper - FIRST_HYPER_FIELD], c.level);
  }
}

// This naming call uses the stored level as it stands, so level 3 reads III and level 25 reads 25.
// Each buffer keeps its own field's level.
TEST_F(TechEntriesTest, TwoRepeatableNamesInOneTextEachKeepTheirLevel) {
  player[0].hyper_advanced[0] = 3;
  player[0].hyper_advanced[1] = 25;
  char first[80], second[80];
  Technology_Applications_Name_To(0, APP_FIRST_HYPER, first, sizeof first);
  Technology_Applications_Name_To(0, APP_FIRST_HYPER + 1, second, sizeof second);
  EXPECT_NE(std::string(first).find(" III"), std::string::npos) << first;
  EXPECT_NE(std::string(second).find(" 25"), std::string::npos) << second;
  // A buffer too small is cut, never overrun.
  char tiny[4];
  Technology_Applications_Name_To(0, APP_FIRST_HYPER, tiny, sizeof tiny);
  // A four-byte buffer holds three characters and the terminator.
  EXPECT_EQ(std::strlen(tiny), 3u);
}

// The colours are 4 for the head and items of the field being researched, TECH_FIELD_OPEN for an
// open head with its offered item in 2, and 1 for a head with no status whose item is TECH_KNOWN.
// The known field and the field with nothing are left out.
TEST_F(TechEntriesTest, TheAreaListShowsWhatIsLeftInTheColoursOfItsState) {
  // Group 8: first field known, second being researched, third open, the
  // fourth without status but with a known application, the fifth without
  // anything.
  std::vector<int> chain;
  for (int f = first_field_in_group[8]; f != 0 && chain.size() < 5; f = Next_Field_In_Group(f)) {
    chain.push_back(f);
  }
  ASSERT_EQ(chain.size(), 5u);
  s_player& pl = player[0];
  pl.tech_field[chain[0]] = TECH_KNOWN;
  for (int a : Apps(chain[0])) pl.tech_app[a] = TECH_KNOWN;
  Open(chain[1], Apps(chain[1]));
  pl.research_field = static_cast<std::uint8_t>(chain[1]);
  Open(chain[2], {Apps(chain[2])[0]});
  pl.tech_app[Apps(chain[3])[0]] = TECH_KNOWN;

  s_list_header list{};
  static s_list_entry rows[TECH_LIST_ENTRIES];
  Get_Group_List(&list, rows, 0, 8);
  ASSERT_GE(list.entry_count, 3);
  EXPECT_EQ(rows[0].head_number, chain[1]);
  EXPECT_EQ(rows[0].head_color, 4);
  for (int k = 0; k < rows[0].item_count; ++k) EXPECT_EQ(rows[0].item_colors[k], 4);
  EXPECT_EQ(rows[1].head_number, chain[2]);
  EXPECT_EQ(rows[1].head_color, TECH_FIELD_OPEN);
  ASSERT_EQ(rows[1].item_count, 1);
  EXPECT_EQ(rows[1].item_colors[0], 2);
  EXPECT_EQ(rows[2].head_number, chain[3]);
  EXPECT_EQ(rows[2].head_color, 1);
  ASSERT_EQ(rows[2].item_count, 1);
  EXPECT_EQ(rows[2].item_colors[0], TECH_KNOWN);
  for (int i = 0; i < list.entry_count; ++i) {
    EXPECT_NE(rows[i].head_number, chain[0]);
    EXPECT_NE(rows[i].head_number, chain[4]);
  }
}

// At stored level 20 the field is still listed; at 21 it is gone.
TEST_F(TechEntriesTest, ARepeatableFieldPastItsTwentiethLevelLeavesTheList) {
  const int hyper = Last_Field(5);
  Open(hyper, {hyper + 129});
  for (int level : {20, 21}) {
    player[0].hyper_advanced[hyper - FIRST_HYPER_FIELD] = static_cast<std::uint8_t>(level);
    s_list_header list{};
    static s_list_entry rows[TECH_LIST_ENTRIES];
    Get_Group_List(&list, rows, 0, 5);
    bool listed = false;
    for (int i = 0; i < list.entry_count; ++i) listed |= rows[i].head_number == hyper;
    EXPECT_EQ(listed, level <= 20) << level;
  }
}

}  // namespace
}  // namespace research_test

namespace research_test {
namespace {

// The number is the low nine bits (0x1FF), bits 12–13 give the kind and bit 14 is the flag. Bits
// 9–11 are ignored, as 0x0E00 | 5 shows, and only a zero word returns false.
TEST(TechListWordsTest, WordsUnpackFindTheirHeadAndSortByCost) {
  const struct {
    std::uint16_t word;
    bool nonzero;
    int number, kind, flag;
  } words[] = {{0, false, 0, 0, 0},
               {0x0123, true, 0x123, 0, 0},
               {0x2000 | 0x1FF, true, 0x1FF, TECH_LIST_APPLICATION, 0},
               {0x4000 | 0x3000 | 7, true, 7, 0x3000, 1},
               {0x0E00 | 5, true, 5, 0, 0}};
  for (const auto& w : words) {
    int number = -1, kind = -1, flag = -1;
    EXPECT_EQ(Crack_Tech_Select_List_Entry(w.word, &number, &kind, &flag), w.nonzero) << w.word;
    EXPECT_EQ(number, w.number) << w.word;
    EXPECT_EQ(kind, w.kind) << w.word;
    EXPECT_EQ(flag, w.flag) << w.word;
  }
  // Heads 0 and 3; items carry bit 14; a zero word is skipped.
  const std::uint16_t list[] = {0x0010, 0x4001, 0x4002, 0x0020, 0x0000, 0x4003};
  const int parents[] = {0, 0, 0, 3, 3, 3};
  // The parent is the nearest earlier word without bit 14, or the word itself if it is a head. At
  // index 4 the zero word is passed over, so indices 4 and 5 both find head 3.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Get_Parent_Index(i, list), parents[i]) << i;
  const std::uint16_t no_head[] = {0x4001, 0x4002};
  // With no head before it, index 1 falls back to 0.
  EXPECT_EQ(Get_Parent_Index(1, no_head), 0);
  // Highest cost first, the numbers following their costs; entries outside
  // first .. first + count - 1 stay.
  std::int16_t numbers[] = {9, 1, 2, 3, 4, 5};
  std::int32_t costs[] = {1, 10, 50, 30, 50, 20};
  // Positions 1..4 are sorted in descending order of cost, and each number moves with its cost.
  // The two costs of 50 may come out in either order, which is why the final check accepts both.
  Sort_Tech_List_By_Cost(numbers, costs, 1, 4);
  const std::int32_t sorted_costs[] = {1, 50, 50, 30, 10, 20};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(costs[i], sorted_costs[i]) << i;
  EXPECT_EQ(numbers[0], 9);
  EXPECT_EQ(numbers[3], 3);
  EXPECT_EQ(numbers[4], 1);
  EXPECT_EQ(numbers[5], 5);
  EXPECT_TRUE((numbers[1] == 2 && numbers[2] == 4) || (numbers[1] == 4 && numbers[2] == 2));
}

// An application costs the same as its field. Get_Tech_Cost with the application kind resolves the
// application to its field, and kind 0 takes a field number directly.
TEST_F(TechEntriesTest, AnApplicationCostsWhatItsFieldCosts) {
  const int field = Field_With_Apps(8, 1);
  const int app = Apps(field)[0];
  EXPECT_EQ(New_Get_Tech_Cost(field, false, 0), Player_Research_Cost(0, field));
  EXPECT_EQ(New_Get_Tech_Cost(app, true, 0), New_Get_Tech_Cost(field, false, 0));
  EXPECT_EQ(Get_Tech_Cost(app, TECH_LIST_APPLICATION, 0), New_Get_Tech_Cost(field, false, 0));
  EXPECT_EQ(Get_Tech_Cost(field, 0, 0), New_Get_Tech_Cost(field, false, 0));
}

}  // namespace
}  // namespace research_test
