// The Info screen: the chart's percentages, the history graph's labels,
// scale and averaging, the race trait lines and their help, the technology
// review's lists, the reference's categories and topics; and the screen
// played by clicks through its five subscreens and a colony opened from the
// turn summary.
#include "game/empire/info/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "game/empire/summary/turn_summary_popup.h"
#include "game/model/gamedata.h"
#include "game/model/history.h"
#include "game/model/history/player_lists.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "tests/game/empire/info/info_tabs.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/arrow_image.h"
#include "tests/support/buttons_apart.h"
#include "tests/support/input_gate.h"
#include "tests/support/standin_data.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/record_writer.h"

namespace {

using namespace fixture;
using testenv::When;

using testenv::kScreenPass;

class InfoTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    Init_Tech();
    Load_Tech_Names();
    settings.language = LANGUAGE_ENGLISH;
    PLAYER_NUM = 0;
    home_ = Add_Star(100, 100, "Home");
    planet_ = Add_Planet(home_);
    colony_ = Add_Colony(0, planet_, 3);
  }
  int home_ = -1, planet_ = -1, colony_ = -1;
};

TEST_F(InfoTest, ChartPercentagesFollowTheLargestValue) {
  const struct {
    std::int16_t income;
    std::int16_t maintenance[6];
    std::int16_t percent[CHART_BARS];
    int count;
  } cases[] = {
      {0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 0},
      {200, {50, 0, 25, 0, 1, 0}, {100, 25, 0, 13, 0, 1, 0}, 4},
      {-10, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 0},
      {40, {80, 0, 0, 0, 0, 0}, {50, 100, 0, 0, 0, 0, 0}, 2},
      {-40, {80, 0, 0, 0, 0, 0}, {-49, 100, 0, 0, 0, 0, 0}, 2},
  };
  for (const auto& c : cases) {
    player[0].money_income = c.income;
    for (int k = 0; k < 6; ++k) player[0].maintenance[k] = c.maintenance[k];
    std::int16_t pct[CHART_BARS];
    EXPECT_EQ(Initialize_Maintenance_Values(0, pct), c.count) << c.income;
    for (int k = 0; k < CHART_BARS; ++k) EXPECT_EQ(pct[k], c.percent[k]) << c.income << " " << k;
  }
  char text[16];
  Info_Date_Text(35000, text, sizeof text);
  EXPECT_STREQ(text, "3500.0");
  settings.language = LANGUAGE_GERMAN;
  Info_Date_Text(35017, text, sizeof text);
  EXPECT_STREQ(text, "3501,7");
}

TEST_F(InfoTest, HistoryLabelsScaleAndAveraging) {
  const struct {
    int elapsed, step, ppt;
    std::int32_t first;
  } steps[] = {{0, 5, 10, 35000},   {35, 5, 10, 35000},  {36, 10, 5, 35000}, {175, 25, 2, 35000},
               {176, 50, 1, 35000}, {350, 50, 1, 35000}, {400, 50, 1, 35050}};
  for (const auto& s : steps) {
    int step = 0, ppt = 0;
    std::int32_t first = 0;
    History_Label_Step(s.elapsed, &step, &ppt, &first);
    EXPECT_EQ(step, s.step) << s.elapsed;
    EXPECT_EQ(ppt, s.ppt) << s.elapsed;
    EXPECT_EQ(first, s.first) << s.elapsed;
  }
  char text[16];
  History_Label_Text(35005, text, sizeof text);
  EXPECT_STREQ(text, "3500.5");
  History_Label_Text(35010, text, sizeof text);
  EXPECT_STREQ(text, "3501");
  const struct {
    std::uint64_t largest, scale;
  } scales[] = {{0, 25},      {24, 25},     {25, 50},     {999, 1000},
                {1000, 2000}, {1999, 2000}, {2000, 4000}, {4000000000ull, 4000002000ull}};
  for (const auto& s : scales) EXPECT_EQ(History_Scale(s.largest), s.scale) << s.largest;
  // Averaging: the first value stays, the others move toward their
  // neighbours, the change is returned.
  std::uint64_t v[4] = {30, 0, 0, 90};
  EXPECT_EQ(Smooth_History_Data(v, 0, 4), 10u);
  EXPECT_EQ(v[0], 30u);
  EXPECT_EQ(v[1], 10u);
  EXPECT_EQ(Smooth_History_Data(v, 3, 4), 0u);
  EXPECT_EQ(Smooth_History_Data(v, 4, 4), 0u);
}

TEST_F(InfoTest, HistoryValuesSumTheSwitchedSeriesFromTheOldestSample) {
  daro_savegame.population_divisor = 2;
  daro_savegame.fleet_divisor = 1000;
  for (int i = 0; i < HISTORY_LENGTH; ++i) {
    player[0].history_population[i] = static_cast<std::uint8_t>(i % 200);
    player[0].history_fleet[i] = 250;
  }
  const std::int16_t population_only[4] = {1, 0, 0, 0};
  const std::int16_t with_fleet[4] = {1, 0, 1, 0};
  std::uint64_t out[HISTORY_LENGTH];
  stardate = FIRST_STARDATE + 10;
  ASSERT_EQ(Build_History_Values(0, population_only, out), 10);
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[9], 18u);
  // After 350 turns the ring's write position holds the oldest sample.
  stardate = FIRST_STARDATE + 400;
  daro_savegame.ring_index = 120;
  ASSERT_EQ(Build_History_Values(0, with_fleet, out), HISTORY_LENGTH);
  EXPECT_EQ(out[0], 2u * (120 % 200) + 250000u);
  EXPECT_EQ(out[HISTORY_LENGTH - 1], 2u * (119 % 200) + 250000u);
}

TEST_F(InfoTest, TraitLinesAndTheirHelp) {
  std::memset(player[0].race_specials, 0, sizeof player[0].race_specials);
  player[0].race_specials[0] = 3;
  player[0].race_specials[2] = -1;
  player[0].race_specials[5] = 1;
  player[0].race_specials[1] = -2;
  player[0].race_specials[15] = -1;
  player[0].race_specials[20] = 1;
  char lines[TRAIT_LINES][TRAIT_LINE_TEXT];
  std::int16_t help[TRAIT_LINES];
  ASSERT_EQ(Player_Special_Lines(0, lines, help), 6);
  EXPECT_EQ(std::string(lines[0]), std::string("^ ") + government_labels[3]);
  EXPECT_EQ(help[0], 474 + 1);
  EXPECT_EQ(std::string(lines[1]), std::string("^ ") + special_ability_names[1] + " -2");
  EXPECT_EQ(help[1], 443);
  EXPECT_EQ(std::string(lines[2]), std::string("^ ") + special_ability_names[2] + " -0.5");
  EXPECT_EQ(std::string(lines[3]), std::string("^ ") + special_ability_names[5] + " +0.5 BC");
  EXPECT_EQ(std::string(lines[4]), std::string("^ ") + special_ability_names[31]);
  EXPECT_EQ(help[4], 458);
  EXPECT_EQ(help[5], 463);
  const struct {
    int index, value;
    const char* ending;
  } endings[] = {{2, -1, "-0.5"}, {2, 2, "+1"},      {2, 4, "+2"},
                 {5, 2, "+1 BC"}, {5, 1, "+0.5 BC"}, {5, -1, "-0.5 BC"}};
  for (const auto& e : endings) {
    std::memset(player[0].race_specials, 0, sizeof player[0].race_specials);
    player[0].race_specials[e.index] = static_cast<std::int8_t>(e.value);
    ASSERT_EQ(Player_Special_Lines(0, lines, help), 2);
    const std::string line = lines[1];
    EXPECT_EQ(line.substr(line.size() - std::strlen(e.ending)), e.ending) << line;
  }
  EXPECT_EQ(Player_Special_Lines(MAX_PLAYERS, lines, help), 0);
}

TEST_F(InfoTest, TheReviewListsOnlyKnownApplicationsUnderTheirHeadings) {
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) player[0].tech_app[a] = 0;
  // Weapons: 47 under heading 13, 146 and 12 under 14; heading 15 has none.
  player[0].tech_app[47] = TECH_KNOWN;
  player[0].tech_app[146] = TECH_KNOWN;
  player[0].tech_app[12] = TECH_KNOWN;
  player[0].tech_app[28] = 1;  // offered, not known
  review_player = 0;
  s_list_entry entries[80];
  s_list_header list{};
  static const std::int16_t offsets[17] = {16,  29,  42,  55,  68,  81,  94,  107, 120,
                                           133, 146, 159, 172, 185, 198, 211, 224};
  list.x = 223;
  list.y = 64;
  list.width = 187;
  list.bottom = 409;
  list.line_offsets = list.field_tops = list.field_bottoms = offsets;
  list.offset_count = 17;
  Init_Tech_Review_List(&list, entries, 80, 2);
  ASSERT_EQ(list.entry_count, 2);
  EXPECT_EQ(entries[0].head_number, 13);
  EXPECT_EQ(entries[0].item_count, 1);
  EXPECT_EQ(entries[0].item_ids[0], 47);
  EXPECT_EQ(entries[1].head_number, 14);
  ASSERT_EQ(entries[1].item_count, 2);
  EXPECT_EQ(entries[1].item_ids[0], 146);
  EXPECT_EQ(entries[1].item_ids[1], 12);
  EXPECT_STRNE(entries[1].head_text, "");
  // Nothing known: an empty list.
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) player[0].tech_app[a] = 0;
  Init_Tech_Review_List(&list, entries, 80, 3);
  EXPECT_EQ(list.entry_count, 0);
}

// The technology review (on the Info screen and in a race report) prints the
// selected application's name on one line, centred in large bold letters
// over the 176 pixels of its name area: every name the data holds stands
// there whole.
TEST_F(InfoTest, EveryApplicationsNameStandsWholeInTheReviewsNameArea) {
  constexpr int kNameArea = 176;
  Set_Font_Style(4, info_normal_color);
  for (int a = 1; a < NUM_TECH_APPLICATIONS; ++a) {
    char name[96];
    Technology_Applications_Name_To(-1, a, name, sizeof name);
    ASSERT_NE(name[0], 0) << a;
    EXPECT_LE(Get_String_Width(name), kNameArea) << a << " " << name;
  }
}

TEST_F(InfoTest, ReferenceCategoriesAndSortedTopics) {
  std::int16_t numbers[REFERENCE_CATEGORIES];
  const int n = Offered_Reference_Categories(numbers);
  ASSERT_GT(n, 0);
  for (int k = 0; k < n; ++k) {
    EXPECT_GT(static_cast<unsigned char>(help_category_labels[numbers[k]][0]), '9');
  }
  // Category 15, whose archive entry is also the how-to list, is offered
  // like any other labelled category.
  EXPECT_NE(std::find(numbers, numbers + n, HOW_TO_LIST), numbers + n);
  char titles[REFERENCE_TOPICS][81];
  std::int32_t records[REFERENCE_TOPICS];
  const int topics = Reference_Topics(numbers[0], titles, records, REFERENCE_TOPICS, true);
  ASSERT_GE(topics, 2);
  for (int k = 1; k < topics; ++k) EXPECT_LE(std::strcmp(titles[k - 1], titles[k]), 0);
  for (int k = 0; k < topics; ++k) EXPECT_GT(records[k], 0);
  EXPECT_GT(Reference_Topics(HOW_TO_LIST, titles, records, REFERENCE_TOPICS, false), 0);
  EXPECT_EQ(Reference_Topics(0, titles, records, REFERENCE_TOPICS, false), 0);
  EXPECT_EQ(Reference_Topics(17, titles, records, REFERENCE_TOPICS, false), 0);
}

// Three rows of the shown page (one of each blind), at each poll.
std::vector<std::array<int, 3>> shown_rows;
void Record_Shown_Rows() {
  const std::uint8_t* page = plat::video::shown_page();
  shown_rows.push_back({page[300], page[640 + 300], page[2 * 640 + 300]});
}

// A subscreen's new page comes in blinds of three rows over the old one;
// on a faded screen it fades in instead, whole.
TEST_F(InfoTest, ANewPageComesInBlindsUnlessTheScreenIsFaded) {
  const auto introduce = [](std::uint8_t color) {
    Set_Page_Off();
    Fill(0, 0, 639, 479, color);
    shown_rows.clear();
    const int hook = plat::add_poll_hook(Record_Shown_Rows);
    Introduce_Subscreen();
    plat::remove_poll_hook(hook);
  };
  Set_Fade_Percent(0);
  introduce(7);
  ASSERT_FALSE(shown_rows.empty());
  EXPECT_EQ(shown_rows.back(), (std::array<int, 3>{7, 7, 7}));
  // The blinds: the first row of each three first, then the second.
  std::vector<std::array<int, 3>> steps;
  for (const auto& r : shown_rows)
    if (steps.empty() || steps.back() != r) steps.push_back(r);
  EXPECT_NE(std::find(steps.begin(), steps.end(), std::array<int, 3>{7, 0, 0}), steps.end());
  EXPECT_NE(std::find(steps.begin(), steps.end(), std::array<int, 3>{7, 7, 0}), steps.end());
  // Faded: never a row of the new page before the others.
  Fast_Fade_Out();
  introduce(9);
  EXPECT_EQ(Get_Fade_Percent(), 0);
  for (const auto& r : shown_rows)
    EXPECT_TRUE(r[0] == r[1] && r[1] == r[2]) << r[0] << r[1] << r[2];
  EXPECT_EQ(shown_rows.back(), (std::array<int, 3>{9, 9, 9}));
}

// ------------------------------------------------------------ the screen

class InfoScreenTest : public InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    Start_Service_Log();
    for (int a = 1; a < 60; ++a) player[0].tech_app[a] = TECH_KNOWN;
    player[0].money_income = 120;
    player[0].maintenance[0] = 30;
    player[0].total_maintenance = 30;
    player[0].info_buttons = 0;  // every series off, the history first
    // Three messages: the second about the colony.
    first_msg[0] = 0;
    n_msgs[0] = 3;
    msgs[0] = Make_Msg(MSG_FINANCIAL, 1);
    msgs[1] = Make_Colony_Msg(COLONY_MSG_PRODUCT_FINISHED, planet_, 1);
    msgs[2] = Make_Msg(MSG_FINANCIAL, 1);
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    InfoTest::TearDown();
  }
  static bool Up(int subscreen) { return info_shown_subscreen == subscreen; }
};

using infotest::kTabX;
using infotest::kTabY;

TEST_F(InfoScreenTest, TheFiveSubscreensAndAColonyOpenedFromTheTurnSummary) {
  return_screen = SCREEN_MAIN;
  When([] {
    return Up(SUBSCREEN_HISTORY);
  }).check([] {
      EXPECT_EQ(player[0].info_buttons & 0x0F, 0x0F);
    }).click(kTabX, kTabY[SUBSCREEN_REVIEW]);
  When([] { return Up(SUBSCREEN_REVIEW); })
      .check([] {
        // The exit button stands clear of the technology categories.
        EXPECT_EQ(test::Overlapping_Buttons(), std::vector<std::string>{});
      })
      .click(373 + 20, 437);
  When([] {
    return Up(SUBSCREEN_REVIEW) && tech_review_category == 2;
  }).click(kTabX, kTabY[SUBSCREEN_RACES]);
  When([] { return Up(SUBSCREEN_RACES); }).click(kTabX, kTabY[SUBSCREEN_TURN]);
  // The second message (below a one-line entry and the gap) is about the
  // colony: it opens the colony screen.
  When([] { return Up(SUBSCREEN_TURN); }).click(300, 96 + 18 + 4);
  Info_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_COLONY);
  EXPECT_EQ(return_screen, SCREEN_INFO);
  EXPECT_EQ(screen_data[0], home_);
  EXPECT_EQ(g_turn_message_ix, 1);
  EXPECT_EQ(Get_Plyr_Info_Btns(), SUBSCREEN_TURN);
  // Back from the colony: the same message is selected; then the reference
  // pages.
  When([] { return Up(SUBSCREEN_TURN); })
      .check([] {
        ASSERT_NE(g_selected_msg_p, nullptr);
        EXPECT_EQ(g_selected_msg_p->head_number, 1);
      })
      .click(kTabX, kTabY[SUBSCREEN_REFERENCE]);
  When([] { return Up(SUBSCREEN_REFERENCE) && reference_page_shown == 0; }).click(300, 108);
  When([] {
    return Up(SUBSCREEN_REFERENCE) && reference_page_shown == 1;
  }).check([] {
      EXPECT_GT(g_reference_ix, 0);
    }).click(390, 432);
  When([] { return Up(SUBSCREEN_REFERENCE) && reference_page_shown == 0; }).wait(3).click(500, 108);
  When([] { return Up(SUBSCREEN_REFERENCE) && reference_page_shown == 2; }).key(KEY_ESC);
  Info_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(Get_Plyr_Info_Btns(), SUBSCREEN_REFERENCE);
  // The next visit starts at the reference's main page.
  EXPECT_EQ(g_reference_screen_type, 0);
}

// A help archive whose every category lists kLongTopics topics, more than a
// page holds, in reverse order of their titles; topic k ("Topic 01" first)
// is help record k. The second topic's text is longer than its place.
constexpr int kLongTopics = 25;
void Write_Long_Help_Archive(const std::string& path) {
  std::vector<s_help_entry> help(kLongTopics + 1);
  for (int k = 0; k <= kLongTopics; ++k) {
    std::snprintf(help[k].title, sizeof help[k].title, "Topic %02d", k);
    std::snprintf(help[k].body, sizeof help[k].body, "What topic %02d tells.", k);
  }
  // One word to a line: many more lines than the place holds.
  std::string words;
  while (words.size() + 17 < sizeof help[2].body) words += "WWWWWWWWWWWWWWWW ";
  std::snprintf(help[2].body, sizeof help[2].body, "%s", words.c_str());
  std::vector<standin::Bytes> entries{standin::Record_Entry(help)};
  std::vector<std::uint8_t> list;
  for (int k = kLongTopics; k >= 1; --k) {
    std::uint8_t r[84] = {};
    std::snprintf(reinterpret_cast<char*>(r), 80, "Topic %02d", k);
    const std::int32_t record = k;
    std::memcpy(r + 80, &record, sizeof record);
    list.insert(list.end(), r, r + sizeof r);
  }
  for (int c = 1; c <= REFERENCE_CATEGORIES; ++c) {
    entries.push_back(standin::Record_Entry(kLongTopics, 84, list.data()));
  }
  standin::Write_Lbx(path, entries);
}

// The pixels below the topic text's place, (422, 414)-(608, 426).
std::vector<std::uint8_t> Below_The_Topic_Text() {
  std::vector<std::uint8_t> pixels;
  for (int y = 414; y <= 426; ++y) {
    for (int x = 422; x <= 608; ++x) pixels.push_back(testenv::Shown_Pixel(x, y));
  }
  return pixels;
}

// A category page shown again after paging away selects the topic under the
// pointer, or the page's first, not the one last hovered on it; a topic's
// text stays within its place however long it is.
TEST_F(InfoScreenTest, ACategoryPageShownAgainSelectsItsFirstTopic) {
  Write_Long_Help_Archive(testenv::Game_Dir() + "/" + Get_Help_Lbx_Name());
  test::Link_Standin_Data(testenv::Game_Dir());
  plat::fs::set_game_dir(testenv::Game_Dir());
  return_screen = SCREEN_MAIN;
  player[0].info_buttons = SUBSCREEN_REFERENCE << 4;
  const auto category = [] { return Up(SUBSCREEN_REFERENCE) && reference_page_shown == 1; };
  // The rows of the list are 17 high from y 96; the page buttons stand
  // right of it.
  std::vector<std::uint8_t> below_text;
  When([] { return Up(SUBSCREEN_REFERENCE) && reference_page_shown == 0; }).click(300, 108);
  When([&] { return category() && reference_topic_shown == 1; })
      .wait(6)
      .check([&] { below_text = Below_The_Topic_Text(); })
      .move(300, 96 + 17 + 8);
  When([&] { return category() && reference_topic_shown == 2; })
      .wait(6)
      .check([&] { EXPECT_EQ(Below_The_Topic_Text(), below_text); })
      .move(300, 96 + 3 * 17 + 8);
  When([&] { return category() && reference_topic_shown == 4; }).click(405, 403);
  When([&] {
    return category() && reference_topic_shown > 4;
  }).check([] {
      EXPECT_GT(reference_topic_shown, 10);
    }).click(405, 103);
  When([&] {
    return category() && reference_topic_shown <= 10;
  }).check([] {
      EXPECT_EQ(reference_topic_shown, 1);
    }).key(KEY_ESC);
  Info_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

// The screen shows its own pointer in the arrow's place, the picture that
// brings its colours; the arrow is back once it closes.
TEST_F(InfoScreenTest, TheScreenShowsItsOwnPointerAndTheArrowComesBack) {
  return_screen = SCREEN_MAIN;
  const std::vector<std::uint8_t> arrow = testenv::Arrow_Image();
  bool own_pointer = false;
  When([] { return Up(SUBSCREEN_HISTORY); })
      .check([&] {
        own_pointer = testenv::Arrow_Image() != arrow;
        EXPECT_EQ(current_mouse_list, mouse_list_arrow);
      })
      .key(KEY_ESC);
  Info_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_TRUE(own_pointer);
  EXPECT_EQ(testenv::Arrow_Image(), arrow);
  EXPECT_EQ(current_mouse_list, mouse_list_arrow);
}

// The chart's bars and legend take the colours of their bars, the history
// switches turn their series off and on again and stand clear of the exit
// button, and a help box leaves no trace on the page once closed.
TEST_F(InfoScreenTest, TheChartTheSwitchesAndAHelpBoxOnTheHistory) {
  return_screen = SCREEN_MAIN;
  player[0].maintenance[2] = 20;
  player[0].maintenance[5] = 90;
  player[0].total_maintenance = 140;
  stardate = FIRST_STARDATE + 30;
  daro_savegame.population_divisor = 1;
  daro_savegame.fleet_divisor = 1;
  for (int i = 0; i < HISTORY_LENGTH; ++i) {
    player[0].history_population[i] = static_cast<std::uint8_t>(2 * i);
    player[0].history_fleet[i] = static_cast<std::uint8_t>(120 - 3 * i);
  }
  // Each bar's ramp: income orange, then the six expenses.
  static constexpr std::uint8_t ramps[CHART_BARS][6] = {
      {0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D}, {0x0D, 0x0F, 0x11, 0x13, 0x14, 0x16},
      {0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9}, {0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF},
      {0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3}, {0x92, 0x93, 0x94, 0x95, 0x96, 0x97},
      {0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA}};
  const auto in_ramp = [](int k, int x, int y) {
    const std::uint8_t* r = ramps[k];
    return std::find(r, r + 6, testenv::Shown_Pixel(x, y)) != r + 6;
  };
  const auto graph = [] {
    std::vector<std::uint8_t> g;
    for (int y = 132; y <= 413; ++y)
      for (int x = 220; x <= 609; ++x) g.push_back(testenv::Shown_Pixel(x, y));
    return g;
  };
  const auto page = [] {
    std::vector<std::uint8_t> p;
    for (int y = 40; y <= 420; ++y)
      for (int x = 0; x <= 580; ++x) p.push_back(testenv::Shown_Pixel(x, y));
    return p;
  };
  std::vector<std::uint8_t> all_series, before_box;
  // The page up and faded in; and the subscreen's page as drawn all shown
  // (a new page comes in blinds).
  const auto history = [] { return Up(SUBSCREEN_HISTORY) && Get_Fade_Percent() == 0; };
  const auto shown = [history] {
    if (!history()) return false;
    for (int y = 40; y <= 420; ++y)
      for (int x = 190; x <= 600; x += 3)
        if (testenv::Shown_Pixel(x, y) != testenv::Back_Pixel(x, y)) return false;
    return true;
  };

  // The pointer away from the page's parts looked at.
  When(history).move(620, 460);
  When(shown)
      .check([&] {
        // The income bar (orange) at x 30; the expense bars drawn from the
        // right, 24 wide, 18 apart: 6 (green) at 126, 3 (purple) at 108, 1
        // (grey) at 90; shaded across, not flat.
        const int bar_x[CHART_BARS] = {42, 100, -1, 122, -1, -1, 140};
        for (int k = 0; k < CHART_BARS; ++k) {
          if (bar_x[k] >= 0) {
            EXPECT_TRUE(in_ramp(k, bar_x[k], 305)) << k;
          }
        }
        std::set<int> shades;
        for (int x = 30; x <= 53; ++x) shades.insert(testenv::Shown_Pixel(x, 305));
        EXPECT_GE(shades.size(), 3u);
        // Once the chart is built the dark ramp starts on its background.
        EXPECT_EQ(info_dark_color[0], 0xB0);
        // Each label's key shows its bar's colours.
        for (int k = 0; k < CHART_BARS; ++k) EXPECT_TRUE(in_ramp(k, 37, 354 + 16 * k)) << k;
        // No two buttons overlap.
        for (int a = 1; a < fields_count; ++a)
          for (int b = a + 1; b < fields_count; ++b) {
            const s_fields& f = fields[a];
            const s_fields& g = fields[b];
            EXPECT_FALSE(f.xmin <= g.xmax && g.xmin <= f.xmax && f.ymin <= g.ymax &&
                         g.ymin <= f.ymax)
                << a << " and " << b;
          }
        all_series = graph();
      })
      .click(233 + 20, 437);  // population off
  When([&] {
    return shown() && (player[0].info_buttons & 1) == 0;
  }).check([&] {
      EXPECT_NE(graph(), all_series);
    }).click(233 + 20, 437);  // and on again
  When([&] {
    return shown() && (player[0].info_buttons & 1) != 0;
  }).check([&] {
      EXPECT_EQ(graph(), all_series);
    }).move(620, 460);
  When(shown).check([&] { before_box = page(); }).click(400, 300, 2);
  When([] { return boxes_open > 0; }).wait(kScreenPass).click(620, 460);
  When([&] { return shown() && boxes_open == 0; })
      .check([&] {
        const std::vector<std::uint8_t> after = page();
        std::size_t differ = 0, first = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
          if (after[i] == before_box[i]) continue;
          if (differ++ == 0) first = i;
        }
        EXPECT_EQ(differ, 0u) << "first at x " << first % 581 << " y " << 40 + first / 581;
      })
      .key(KEY_ESC);
  const auto kept = draw_help_entry_hook;
  draw_help_entry_hook = Draw_Help_Entry;
  Info_Screen();
  draw_help_entry_hook = kept;
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(player[0].info_buttons & 0x0F, 0x0F);
}

// The history graph and the race statistics bring back the players'
// colours whatever another subscreen left in the palette.
TEST_F(InfoScreenTest, TheRaceSubscreensBringBackThePlayersColours) {
  return_screen = SCREEN_MAIN;
  constexpr int kLineColor = 0xC7;
  const auto entry = [] {
    const std::uint8_t* e = current_palette + PALETTE_ENTRY_BYTES * kLineColor;
    return std::array<int, 3>{e[1], e[2], e[3]};
  };
  for (const int subscreen : {SUBSCREEN_HISTORY, SUBSCREEN_RACES}) {
    SCOPED_TRACE(subscreen);
    player[0].info_buttons = static_cast<std::uint8_t>(SUBSCREEN_REVIEW << 4);
    std::array<int, 3> loaded{};
    When([] { return Up(SUBSCREEN_REVIEW); })
        .check([&] {
          loaded = entry();
          std::uint8_t* e = current_palette + PALETTE_ENTRY_BYTES * kLineColor;
          for (int c = 1; c <= 3; ++c) e[c] = static_cast<std::uint8_t>(63 - e[c]);
          ASSERT_NE(entry(), loaded);
        })
        .click(kTabX, kTabY[subscreen]);
    When([subscreen] {
      return Up(subscreen);
    }).check([&] {
        EXPECT_EQ(entry(), loaded);
      }).key(KEY_ESC);
    Info_Screen();
    EXPECT_TRUE(testenv::All_Sent());
  }
}

// A category with no known application shows the empty picture in the
// picture panel.
TEST_F(InfoScreenTest, AnEmptyReviewCategoryShowsTheEmptyPicture) {
  return_screen = SCREEN_MAIN;
  for (auto& status : player[0].tech_app) status = 0;
  player[0].info_buttons = static_cast<std::uint8_t>(SUBSCREEN_REVIEW << 4);
  When([] { return Up(SUBSCREEN_REVIEW) && Get_Fade_Percent() == 0; })
      .wait(kScreenPass)
      .check([] {
        // Its frame at the panel's corners; the panel is black otherwise.
        EXPECT_NE(testenv::Shown_Pixel(433, 115), 0);
        EXPECT_NE(testenv::Shown_Pixel(433 + 175, 115 + 135), 0);
        EXPECT_EQ(testenv::Shown_Pixel(433 + 80, 115 + 60), 0);
      })
      .key(KEY_ESC);
  Info_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

// The lists of the technology review, the turn summary and the reference's
// main page print their arrow or highlight in colour 191, which pulses from
// dark to bright green.
TEST_F(InfoScreenTest, TheListsHighlightPulses) {
  return_screen = SCREEN_MAIN;
  const auto shade = [] {
    const std::uint8_t* e = current_palette + PALETTE_ENTRY_BYTES * 191;
    return std::array<int, 3>{e[1], e[2], e[3]};
  };
  for (const int subscreen : {SUBSCREEN_REVIEW, SUBSCREEN_TURN, SUBSCREEN_REFERENCE}) {
    SCOPED_TRACE(subscreen);
    player[0].info_buttons = static_cast<std::uint8_t>(subscreen << 4);
    std::set<std::array<int, 3>> shades;
    std::array<int, 3> last{};
    const auto up = [subscreen] {
      return Up(subscreen) && (subscreen != SUBSCREEN_REFERENCE || reference_page_shown == 0);
    };
    When(up).check([&] { last = shade(); }).move(300, 108);
    // Each step waits for the colour to move on.
    for (int k = 0; k < 4; ++k) {
      When([&] { return up() && shade() != last; }).check([&] {
        last = shade();
        shades.insert(last);
      });
    }
    When(up).key(KEY_ESC);
    Info_Screen();
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_GE(shades.size(), 3u);
    for (const auto& c : shades) {
      EXPECT_GE(c[0], 8);
      EXPECT_LE(c[0], 40);
      EXPECT_GE(c[1], 32);
      EXPECT_LE(c[1], 63);
      EXPECT_LE(c[2], 8);
    }
  }
}

// The turn summary's subtitle stands over its rule: the row above the rule
// shows under the subtitle only what it shows beside it, the drop area's
// own colours, while the rows above it hold the subtitle's letters.
TEST_F(InfoScreenTest, TheTurnSummarysSubtitleStandsOverItsRule) {
  return_screen = SCREEN_MAIN;
  player[0].info_buttons = static_cast<std::uint8_t>(SUBSCREEN_TURN << 4);
  const auto colours = [](int x1, int x2, int y1, int y2) {
    std::set<int> found;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) found.insert(testenv::Shown_Pixel(x, y));
    return found;
  };
  When([] { return Up(SUBSCREEN_TURN) && Get_Fade_Percent() == 0; })
      .wait(kScreenPass)
      .check([&] {
        // Beside the centred subtitle, and under it.
        const std::set<int> ground = colours(240, 290, 80, 80);
        const std::set<int> above = colours(300, 528, 80, 80);
        EXPECT_TRUE(std::includes(ground.begin(), ground.end(), above.begin(), above.end()));
        const std::set<int> letters = colours(300, 528, 66, 79);
        EXPECT_FALSE(std::includes(ground.begin(), ground.end(), letters.begin(), letters.end()));
      })
      .key(KEY_ESC);
  Info_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

// A turn without messages keeps the page buttons' backgrounds in their
// places, where the drop area would show otherwise; and whatever list of
// empires the screen before left, the Info screen shows the local player's
// first, then those it is in contact with.
TEST_F(InfoScreenTest, AnEmptyTurnSummaryAndTheEmpiresShown) {
  return_screen = SCREEN_MAIN;
  n_msgs[0] = 0;
  NUM_PLAYERS = 3;
  for (int p = 1; p < 3; ++p) player[p].eliminated = 0;
  player[0].contact[1] = 0;
  player[0].contact[2] = 1;
  active_player[0] = 1;
  active_player[1] = 2;
  active_player[2] = 0;
  active_count = 3;
  player[0].info_buttons = static_cast<std::uint8_t>(SUBSCREEN_TURN << 4);
  const std::set<int> drop_area = {0xB1, 0xB3};
  When([] { return Up(SUBSCREEN_TURN) && Get_Fade_Percent() == 0; })
      .wait(kScreenPass)
      .check([&] {
        for (const int y : {84 + 8, 395 + 8}) {
          SCOPED_TRACE(y);
          EXPECT_EQ(drop_area.count(testenv::Shown_Pixel(600, y)), 0u);
        }
        ASSERT_EQ(active_count, 2);
        EXPECT_EQ(active_player[0], 0);
        EXPECT_EQ(active_player[1], 2);
      })
      .key(KEY_ESC);
  Info_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

// The technology review's description ends at its panel's edge however long
// the application's help text is: no text colour shows on the rows between
// the panel and the category buttons.
TEST_F(InfoScreenTest, ALongDescriptionEndsAtItsPanel) {
  constexpr int kApplication = 16;  // the first of the achievements' first heading
  std::vector<s_help_entry> help(kApplication + 1);
  for (int k = 0; k <= kApplication; ++k) {
    std::snprintf(help[k].title, sizeof help[k].title, "Topic %02d", k);
    std::snprintf(help[k].body, sizeof help[k].body, "What topic %02d tells.", k);
  }
  std::string words;
  while (words.size() + 17 < sizeof help[kApplication].body) words += "WWWWWWWWWWWWWWWW ";
  std::snprintf(help[kApplication].body, sizeof help[kApplication].body, "%s", words.c_str());
  standin::Write_Lbx(testenv::Game_Dir() + "/" + Get_Help_Lbx_Name(),
                     {standin::Record_Entry(help)});
  test::Link_Standin_Data(testenv::Game_Dir());
  plat::fs::set_game_dir(testenv::Game_Dir());
  return_screen = SCREEN_MAIN;
  for (auto& status : player[0].tech_app) status = 0;
  player[0].tech_app[kApplication] = TECH_KNOWN;
  tech_review_category = 0;
  player[0].info_buttons = static_cast<std::uint8_t>(SUBSCREEN_REVIEW << 4);
  When([] { return Up(SUBSCREEN_REVIEW) && Get_Fade_Percent() == 0; })
      .wait(kScreenPass)
      .check([] {
        std::set<int> below;
        for (int y = 415; y <= 425; ++y) {
          for (int x = 434; x <= 612; ++x) below.insert(testenv::Shown_Pixel(x, y));
        }
        for (int k = 1; k < 8; ++k) EXPECT_EQ(below.count(info_normal_color[k]), 0u) << k;
        // The description is shown in its panel.
        int text = 0;
        for (int y = 268; y <= 300; ++y) {
          for (int x = 436; x <= 609; ++x) {
            const int c = testenv::Shown_Pixel(x, y);
            if (c != 0xB1 && c != 0xB3) ++text;
          }
        }
        EXPECT_GT(text, 0);
      })
      .key(KEY_ESC);
  Info_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

// A race with every trait shows the lines its panel holds: none runs on
// below the panel's edge, between the panels.
TEST_F(InfoScreenTest, ARacesTraitsEndAtItsPanel) {
  return_screen = SCREEN_MAIN;
  for (auto& v : player[0].race_specials) v = 1;
  player[0].info_buttons = static_cast<std::uint8_t>(SUBSCREEN_RACES << 4);
  When([] { return Up(SUBSCREEN_RACES) && Get_Fade_Percent() == 0; })
      .wait(kScreenPass)
      .check([] {
        std::set<int> between;
        for (int y = 232; y <= 241; ++y) {
          for (int x = 226; x <= 408; ++x) between.insert(testenv::Shown_Pixel(x, y));
        }
        for (int c = 0xC3; c <= 0xC7; ++c) EXPECT_EQ(between.count(c), 0u) << c;
        EXPECT_EQ(between.count(0xA7), 0u);
      })
      .key(KEY_ESC);
  Info_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

}  // namespace
