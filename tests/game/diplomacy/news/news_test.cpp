// The news: each slot's report variant by kind and state, the event
// templates' control bytes, the galactic status's ranking, and the news
// screen played on a headless screen with the stand-in data (the opening
// once, a transition before each further item, the small box with event
// reports off).
#include "game/diplomacy/news/news.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/fields/fields.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "engine/special/random.h"
#include "game/diplomacy/events/events.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/inner_screens.h"
#include "game/model/leader.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/model/turn/next_turn.h"
#include "game/newgame/homeworlds/home_worlds.h"
#include "game/services/diplomacy.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/galaxy.h"
#include "tests/support/input_gate.h"

namespace {

using testenv::When;

using testenv::kScreenPass;

class NewsTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    settings.language = LANGUAGE_ENGLISH;
    settings.option_animations = 0;
    settings.show_event_reports = 1;
    PLAYER_NUM = 0;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    fixture::New_Galaxy(4);
    for (int p = 0; p < 4; ++p) {
      std::snprintf(player[p].emperor_name, sizeof player[p].emperor_name, "Lord%d", p);
      std::snprintf(player[p].race_name, sizeof player[p].race_name, "Race%d", p);
    }
    vega = fixture::Add_Star(100, 100, "Vega");
    std::memset(event_data, 0, sizeof(s_event) * NUM_EVENT_KINDS);
    for (int k = 0; k < NUM_EVENT_KINDS; ++k) event_data[k].player = EVENT_NO_PLAYER;
    current_event = 0;
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    Close_Event_Screen();
    settings.language = LANGUAGE_ENGLISH;
    StandinScreenTest::TearDown();
  }
  static std::string Expand(const char* text, const s_event_message_params& m) {
    char out[EVENT_MESSAGE_SIZE];
    Expand_Event_Message(text, m, out, sizeof out);
    return out;
  }
  static void Slot(int kind, std::uint8_t state, int p, int place, int value, int start = 0,
                   int counter = 0) {
    s_event& e = event_data[kind];
    e.state = state;
    e.player = static_cast<std::uint8_t>(p);
    e.place = static_cast<std::int16_t>(place);
    e.value = static_cast<std::int16_t>(value);
    e.start_value = static_cast<std::int16_t>(start);
    e.counter = static_cast<std::int8_t>(counter);
  }
  int vega = -1;
};

TEST_F(NewsTest, VariantsFollowTheKindAndTheState) {
  struct Case {
    int kind;
    std::uint8_t state;
    int place, value, start, counter;
    int variant;
  } cases[] = {
      {EVENT_DERELICT, EVENT_ANNOUNCED, 5, 0, 0, 0, 0},
      {EVENT_DERELICT, EVENT_ANNOUNCED, 5, 9, 0, 0, 1},
      {EVENT_COMET, EVENT_ANNOUNCED, 0, 100, 100, 10, 0},
      {EVENT_COMET, EVENT_UPDATE, 0, 50, 100, 9, 1},
      {EVENT_COMET, EVENT_UPDATE, 0, 0, 100, 9, -1},
      {EVENT_COMET, EVENT_ENDING, 0, 0, 100, 0, 2},
      {EVENT_COMET, EVENT_ENDING, 0, 30, 100, 0, 3},
      {EVENT_EARTHQUAKE, EVENT_ANNOUNCED, 0, 3, 5, 0, 0},
      {EVENT_EARTHQUAKE, EVENT_ANNOUNCED, 0, 0, 5, 0, 1},
      {EVENT_HYPERSPACE_FLUX, EVENT_ANNOUNCED, 0, 0, 0, 0, 3},
      {EVENT_HYPERSPACE_FLUX, EVENT_ENDING, 0, 0, 0, 0, 2},
      {EVENT_NEVER_CHOSEN, EVENT_ANNOUNCED, 0, 0, 0, 0, -1},
      {EVENT_PLAGUE, EVENT_UPDATE, 0, 4, 9, 0, 1},
      {EVENT_EXPLODING_STAR, EVENT_ENDING, 0, 0, 9, 0, 2},
      {EVENT_EXPLODING_STAR, EVENT_ENDING, 0, 4, 9, 0, 3},
      {EVENT_FIRST_MONSTER, EVENT_ANNOUNCED, 0, 0, 0, 0, 0},
      {EVENT_FIRST_MONSTER, EVENT_ENDING, 0, 2, 0, 0, 1},
      {EVENT_FIRST_MONSTER, EVENT_ENDING, 0, -1, 0, 0, 2},
      {EVENT_NEWS_DOMINANCE, EVENT_ANNOUNCED, 12, 2, 0, 0, 2},
      {EVENT_NEWS_DOMINANCE, EVENT_ANNOUNCED, 12, 7, 0, 0, 3},
      {EVENT_NEWS_STATUS, EVENT_ANNOUNCED, 0, 9, 0, 0, 3},
      {EVENT_NEWS_STATUS, EVENT_ANNOUNCED, 0, -4, 0, 0, 0},
      {EVENT_PIRATES, EVENT_RUNNING, 0, 1, 1, 0, -1},
      // A ship lost with its officer (leader 0 too) or without one.
      {EVENT_SHIP_LOST, EVENT_ENDING, 3, -1, 0, 0, 0},
      {EVENT_SHIP_LOST, EVENT_ENDING, 3, 0, 0, 0, 1},
      {EVENT_SHIP_LOST, EVENT_ENDING, 3, 5, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Slot(c.kind, c.state, 1, c.place, c.value, c.start, c.counter);
    EXPECT_EQ(Event_Report(c.kind).variant, c.variant)
        << "kind " << c.kind << " state " << static_cast<int>(c.state);
  }
  // The comet's share destroyed; none of a comet without a start value.
  Slot(EVENT_COMET, EVENT_UPDATE, 1, 0, 25, 100, 7);
  EXPECT_EQ(Event_Report(EVENT_COMET).params.second_number, 75);
  EXPECT_EQ(Event_Report(EVENT_COMET).params.first_number, 7);
  Slot(EVENT_COMET, EVENT_UPDATE, 1, 0, 25, 0, 7);
  EXPECT_EQ(Event_Report(EVENT_COMET).params.second_number, 0);
  // News draws leave the game's random state alone.
  Slot(EVENT_NEWS_ELIMINATED, EVENT_ANNOUNCED, 1, 0, 0);
  const std::uint32_t seed = Get_Random_Seed();
  const int v = Event_Report(EVENT_NEWS_ELIMINATED).variant;
  EXPECT_GE(v, 0);
  EXPECT_LT(v, EVENT_VARIANTS);
  EXPECT_EQ(Get_Random_Seed(), seed);
}

TEST_F(NewsTest, ControlBytesNameWhatTheSlotNames) {
  std::snprintf(leaders[3].name, sizeof leaders[3].name, "Zed");
  s_event_message_params m;
  m.player = 1;
  m.second_player = 2;
  m.third_player = 0;
  m.first_number = 1;
  m.second_number = 0;
  m.star = vega;
  m.leader = 3;
  m.field = 0;
  struct Case {
    const char* text;
    std::string expected;
  } cases[] = {
      {"\x81 ship\x83, \x82 gun\x84", "1 ship, 0 guns"},
      {"\x85/\x88/\x8A/\x8B/\x89", "Race1/Lord2/Race0/Vega/Zed"},
      {"\x8F\x90 wins", "The empire of the Race1 wins"},
      {"\x91\x92 wins", "Your empire wins"},
      {"and \x8F\x90", "and the empire of the Race1"},
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.text, m), c.expected) << c.text;
  // The plural follows 0 and numbers above 1; a loss below 0 takes none.
  for (const auto& [number, expected] :
       {std::pair{-2, "-2 ship"}, std::pair{2, "2 ships"}, std::pair{1, "1 ship"}}) {
    m.first_number = number;
    m.second_number = number;
    EXPECT_EQ(Expand("\x81 ship\x83", m), expected) << number;
    EXPECT_EQ(Expand("\x82 ship\x84", m), expected) << number;
  }
  m.first_number = 1;
  m.second_number = 0;
  // Out-of-range names insert nothing.
  s_event_message_params bad;
  bad.colony = 999;
  bad.player = 9;
  bad.star = -3;
  bad.leader = 500;
  bad.field = NUM_TECH_FIELDS;
  bad.first_number = 7;
  bad.application_1 = 5000;
  EXPECT_EQ(Expand("[\x80\x85\x8B\x89\x86\x87\x8C\x8D\x8F\x90]", bad), "[]");
  // Plural only in English.
  settings.language = 1;
  m.first_number = 3;
  EXPECT_EQ(Expand("\x81 ship\x83", m), "3 ship");
  // A long template is cut within the output.
  char out[16];
  Expand_Event_Message("\x85\x85\x85\x85\x85\x85", m, out, sizeof out);
  EXPECT_EQ(std::strlen(out), 15u);
}

TEST_F(NewsTest, TheRankingListsAtMostSixThreeToALine) {
  fixture::New_Galaxy(8);
  for (int p = 0; p < 8; ++p) {
    std::snprintf(player[p].race_name, sizeof player[p].race_name, "R%d", p);
    player[p].total_population = static_cast<std::int16_t>(10 * p);
  }
  player[7].eliminated = 1;
  char out[EVENT_MESSAGE_SIZE] = "Top:";
  Append_Event_Ranking(1, 120, out, sizeof out);
  const std::string text = out;
  EXPECT_NE(text.find("\x07X120.1. R6\x07X245.2. R5\x07X370.3. R4\r\x07X120.4. R3"),
            std::string::npos)
      << text;
  // A line ends after every third entry, the sixth's too.
  EXPECT_NE(text.find("6. R1\r"), std::string::npos) << text;
  EXPECT_EQ(text.find("R0"), std::string::npos);
  EXPECT_EQ(text.find("R7"), std::string::npos);
}

TEST_F(NewsTest, TheScreenShowsTheOpeningOnceAndATransitionBeforeEachItem) {
  Slot(EVENT_PIRATES, EVENT_ANNOUNCED, 0, vega, 5);
  Slot(EVENT_TREASURY_LOSS, EVENT_ANNOUNCED, 1, vega, 250);
  std::vector<std::string> shown;
  // Each item is up until a key: its text differs from the one before.
  const auto next_item = [&shown] {
    return running_inner_screen == INNER_SCREEN_NEWS && fields_count > 0 &&
           (shown.empty() || shown.back() != Event_Screen_Message());
  };
  for (int i = 0; i < 4; ++i) {
    When(next_item).check([&shown] { shown.push_back(Event_Screen_Message()); }).key(KEY_ENTER);
  }
  Check_For_Event(0);
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].rfind("Galactic News opens", 0), 0u) << shown[0];
  EXPECT_EQ(shown[1].rfind("Pirates: pirates raid the trade of Vega", 0), 0u) << shown[1];
  EXPECT_EQ(shown[2].rfind("Next item", 0), 0u) << shown[2];
  EXPECT_EQ(shown[3], "Treasury loss: thieves at Vega take 250 BC.");
  EXPECT_EQ(running_inner_screen, -1);
  EXPECT_FALSE(Event_Screen_Up());
  EXPECT_EQ(event_data[EVENT_PIRATES].state, EVENT_ANNOUNCED) << "the news changes no record";
}

// The news of the special star comes with an empire's first ship there,
// which its guardian may destroy at once: no variant says the empire holds
// the star, and every one names it.
TEST_F(NewsTest, TheSpecialStarsNewsTellsOfTheFindAlone) {
  Slot(EVENT_NEWS_SPECIAL_STAR, EVENT_ANNOUNCED, 1, -1, -1);
  const s_event_report r = Event_Report(EVENT_NEWS_SPECIAL_STAR);
  for (int variant = 0; variant < EVENT_VARIANTS; ++variant) {
    char text[EVENT_MESSAGE_SIZE];
    Get_Event_Message(EVENT_GROUP_FIRST_KIND + EVENT_NEWS_SPECIAL_STAR, variant, r.params, text,
                      sizeof text, 0);
    const std::string news = text;
    EXPECT_NE(news.find("special star"), std::string::npos) << news;
    EXPECT_NE(news.find(SPECIAL_STAR_NAME), std::string::npos) << news;
    for (const char* claim : {"claim", "hold"})
      EXPECT_EQ(news.find(claim), std::string::npos) << news;
  }
}

// A monster's coming names its star once: when it is destroyed later the
// news does not take that star for a planet it struck.
TEST_F(NewsTest, AMonstersDefeatIsNotToldAsAStrikeOnItsStar) {
  settings.show_event_reports = 0;
  const int eel = EVENT_FIRST_MONSTER + OWNER_EEL - OWNER_AMOEBA;
  Slot(eel, EVENT_ANNOUNCED, EVENT_NO_PLAYER, vega, -1);
  plat::set_input_ended(true);  // the box answers at once
  Check_For_Event(0);
  EXPECT_EQ(+event_data[eel].place, -1);
  event_data[eel].state = EVENT_RUNNING;
  Event_Monster_Update(OWNER_EEL, -1, 2);
  EXPECT_NE(Event_Report(eel).variant, 3);
  Check_For_Event(0);
  plat::set_input_ended(false);
  EXPECT_EQ(+event_data[eel].place, -1);
}

// A turn whose news was told does not end by itself; a slot that tells
// nothing leaves the turn as it was.
TEST_F(NewsTest, ATurnWhoseNewsWasToldDoesNotEndItself) {
  settings.show_event_reports = 0;
  plat::set_input_ended(true);  // the box answers at once
  auto_turn_exit = 0;
  Slot(EVENT_NEVER_CHOSEN, EVENT_ANNOUNCED, 0, vega, 0);
  Check_For_Event(0);
  EXPECT_EQ(current_event, 0);
  EXPECT_EQ(auto_turn_exit, 0);
  Slot(EVENT_TREASURY_LOSS, EVENT_ANNOUNCED, 0, vega, 40);
  Check_For_Event(0);
  plat::set_input_ended(false);
  EXPECT_EQ(current_event, 1);
  EXPECT_EQ(auto_turn_exit, 1);
}

TEST_F(NewsTest, WithReportsOffTheTextGoesToTheSmallBox) {
  settings.show_event_reports = 0;
  Slot(EVENT_TREASURY_LOSS, EVENT_ANNOUNCED, 0, vega, 40);
  plat::set_input_ended(true);  // the box answers at once
  Check_For_Event(0);
  plat::set_input_ended(false);
  const auto boxes = Service_Calls("Text_Box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Treasury loss: thieves at Vega take 40 BC.");
  EXPECT_FALSE(Event_Screen_Up());
  EXPECT_EQ(std::string(Event_Screen_Message()), "Treasury loss: thieves at Vega take 40 BC.");
  EXPECT_EQ(current_event, 1);
}

}  // namespace
