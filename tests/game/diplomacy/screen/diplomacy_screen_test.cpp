// The diplomacy screen played by clicks and keys on a headless screen with
// the stand-in data: the human's conversation with a computer ambassador
// (a gift of money, a broken treaty, war) and a computer's message
// answered, with the records checked after each answer; the rooms'
// pointers of their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/graphics/picture_palette.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/lbx/lbx_file.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/messages/messages.h"
#include "game/diplomacy/news/news.h"
#include "game/diplomacy/screen/actions.h"
#include "game/diplomacy/screen/human.h"
#include "game/diplomacy/screen/screen.h"
#include "game/diplomacy/screen/systems.h"
#include "game/diplomacy/story/story.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/colony/building_ids.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/surrender/surrender.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "tests/game/diplomacy/diplomacy_fixture.h"
#include "tests/game/diplomacy/screen/menu_lines.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/arrow_image.h"
#include "tests/support/contrast.h"
#include "tests/support/headless_audio.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"

namespace {

using namespace diplomacytest;

using testenv::When;

using diplotest::kComputer;
using diplotest::kHuman;
using testenv::kScreenPass;

class DiplomacyScreenTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    settings.language = LANGUAGE_ENGLISH;
    settings.option_animations = 0;
    PLAYER_NUM = kHuman;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    diplotest::Start_Talks(3);
    std::snprintf(player[kHuman].emperor_name, sizeof player[kHuman].emperor_name, "Ada");
    std::snprintf(player[kHuman].race_name, sizeof player[kHuman].race_name, "Orbi");
    Clear_Human_Answers();
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    Clear_Human_Answers();
    StandinScreenTest::TearDown();
  }
  // The list under the title is up.
  static std::function<bool()> Menu(const char* title) {
    return [title] {
      if (running_inner_screen != INNER_SCREEN_DIPLOMACY || list_field_on == 0) return false;
      for (int f = 1; f < fields_count; ++f) {
        if (fields[f].type == FT_STRING_LIST && fields[f].string != nullptr &&
            std::strcmp(fields[f].string, title) == 0) {
          return true;
        }
      }
      return false;
    };
  }
  static bool Statement_Shown() {
    return running_inner_screen == INNER_SCREEN_DIPLOMACY && list_field_on == 0 &&
           fields_count > 1 && diplomacy_message[0] != 0;
  }
};

TEST_F(DiplomacyScreenTest, TheHumanGivesMoneyBreaksATreatyAndDeclaresWar) {
  player[kHuman].treasury = 1000;
  Start_Trade_Treaty(kHuman, kComputer);
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_OFFER));
  When(Menu("Offer a gift")).click(kLineX, Line_Y(4));  // money
  When(Menu("How much money?")).click(kLineX, Line_Y(0));
  When(Menu("Diplomacy"))
      .check([] {
        EXPECT_EQ(+player[kHuman].treasury, 800);
        EXPECT_EQ(+player[kComputer].treasury, 200);
        EXPECT_GT(response_message, 0);
        EXPECT_NE(diplomacy_message[0], 0) << "the ambassador thanks the human";
      })
      .click(kLineX, Line_Y(MAIN_BREAK));
  When(Menu("Break a treaty")).click(kLineX, Line_Y(0));  // trade
  When(Menu("Diplomacy"))
      .check([] {
        EXPECT_EQ(player[kHuman].trade_treaty[kComputer], 0);
        EXPECT_EQ(player[kComputer].trade_treaty[kHuman], 0);
      })
      .click(kLineX, Line_Y(MAIN_DECLARE_WAR));
  When(Menu("Declare war on them?")).click(kLineX, Line_Y(0));
  When(Statement_Shown)
      .check([] { EXPECT_TRUE(Treaty_Is_War(player[kHuman].treaty[kComputer])); })
      .key(KEY_ENTER);
  Diplomacy_Screen(kComputer);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(running_inner_screen, -1);
  EXPECT_TRUE(Treaty_Is_War(player[kComputer].treaty[kHuman]));
}

TEST_F(DiplomacyScreenTest, GoodByeAndEscapeLeaveTheRecordsAlone) {
  player[kHuman].treasury = 500;
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_OFFER));
  When(Menu("Offer a gift")).key(KEY_ESC);
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_GOOD_BYE));
  Diplomacy_Screen(kComputer);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(+player[kHuman].treasury, 500);
  EXPECT_EQ(player[kHuman].treaty[kComputer], TREATY_NONE);
}

TEST_F(DiplomacyScreenTest, AnAmbassadorWhoRefusesOnlySpeaks) {
  for (int a = 0; a < 4; ++a) player[kHuman].attitude[a][kComputer] = -100;
  When(Statement_Shown)
      .check([] {
        EXPECT_EQ(response_message, STATEMENT_REFUSES);
        EXPECT_EQ(ambassador_option, AMBASSADOR_ONLY_SPEAKS);
      })
      .key(KEY_ENTER);
  Diplomacy_Screen(kComputer);
  EXPECT_TRUE(testenv::All_Sent());
}

// The title is printed in the colour of the ambassador's banner, one colour
// for each banner colour, and reads (3:1 or better) in every race's room:
// each room shows one banner's title, and every banner's colour is held
// against the walls of all the rooms.
TEST_F(DiplomacyScreenTest, TheTitleTakesTheBannerColourAndReadsInEveryRoom) {
  static constexpr const std::uint8_t* kTitleColor = DIPLOMACY_TITLE_COLORS;
  // No input is asked for.
  testenv::Remove_Input_Gate();
  std::set<int> walls;
  const auto open = [](int race, int banner) {
    player[kComputer].banner = static_cast<std::uint8_t>(banner);
    player[kComputer].race = static_cast<std::uint8_t>(race);
    current_ambassador = kComputer;
    Diplomacy_Entry_Decision(kHuman, kComputer);
    Diplomacy_Fade_In();
  };
  for (int race = 0; race < NUM_RACES; ++race) {
    const int banner = race % 8;
    SCOPED_TRACE("race " + std::to_string(race) + ", banner " + std::to_string(banner));
    open(race, banner);
    Text_Check_Enable(true);
    Set_Page_Off();
    Draw_Diplomacy_Screen();
    Toggle_Pages();
    for (const Text_Check_Violation& v : Text_Check_Violations()) {
      ADD_FAILURE() << Text_Check_Describe(v);
    }
    Text_Check_Enable(false);
    Text_Check_Clear();
    int lit = 0;
    for (int y = 8; y < 30; ++y) {
      for (int x = 160; x < 480; ++x) lit += testenv::Shown_Pixel(x, y) == kTitleColor[banner];
    }
    EXPECT_GT(lit, 20);
    // The wall above the title.
    for (int y = 2; y < 7; ++y) {
      for (int x = 160; x < 480; ++x) walls.insert(testenv::Shown_Pixel(x, y));
    }
    Diplomacy_Close();
  }
  open(0, 0);
  for (int banner = 0; banner < 8; ++banner) {
    for (int wall : walls) {
      EXPECT_GE(test::Contrast_Ratio(kTitleColor[banner], wall), 3.0)
          << "banner " << banner << " over " << wall;
    }
  }
  Diplomacy_Close();
}

// With the animations on the ambassador comes in; he then talks from his
// second frame, or from his first when a key cut his coming in short.
TEST_F(DiplomacyScreenTest, TheAmbassadorTalksFromHisSecondFrameOrHisFirstWhenCutShort) {
  settings.option_animations = 1;
  for (const bool cut : {false, true}) {
    if (cut) {
      When([] { return Diplomacy_Ambassador_Frame() >= 2; }).key(KEY_ENTER);
    }
    current_ambassador = kComputer;
    Diplomacy_Entry_Decision(kHuman, kComputer);
    Diplomacy_Fade_In();
    EXPECT_EQ(Diplomacy_Ambassador_Frame(), cut ? 0 : 1) << cut;
    Diplomacy_Close();
    EXPECT_TRUE(testenv::All_Sent());
  }
}

// The key that cuts the ambassador's coming in short does nothing else:
// Escape there leaves his menu up, where Escape would end the talk.
TEST_F(DiplomacyScreenTest, TheKeyThatCutsTheEntranceShortIsTaken) {
  settings.option_animations = 1;
  When([] {
    return running_inner_screen == INNER_SCREEN_DIPLOMACY && list_field_on == 0 &&
           Diplomacy_Ambassador_Frame() >= 2;
  }).key(KEY_ESC);
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_GOOD_BYE));
  Diplomacy_Screen(kComputer);
  EXPECT_TRUE(testenv::All_Sent()) << "the key went on to the menu and ended the talk";
  EXPECT_EQ(running_inner_screen, -1);
}

TEST_F(DiplomacyScreenTest, AComputersProposalIsAcceptedOnTheScreen) {
  player[kComputer].pending_message[kHuman] = MESSAGE_PACT_PROPOSAL;
  When(Statement_Shown)
      .check([] { EXPECT_EQ(response_message, STATEMENT_GREETING); })
      .key(KEY_ENTER);
  When(Menu("Your answer:"))
      .check([] { EXPECT_EQ(response_message, MESSAGE_PACT_PROPOSAL); })
      .click(kLineX, Line_Y(0));
  Npc_Diplomacy_Screen(kComputer, 0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(player[kHuman].treaty[kComputer], TREATY_NON_AGGRESSION);
  EXPECT_EQ(player[kComputer].treaty[kHuman], TREATY_NON_AGGRESSION);
}

// A galaxy of three stars: the human's home and a second star of two of
// his colonies, and the computer's home; the human's stars may pass to the
// computer but for his homeworld.
struct Picker_Galaxy {
  int home, second, theirs;
};
Picker_Galaxy Build_Picker_Galaxy(int giver, int taker) {
  Picker_Galaxy g;
  g.home = fixture::Add_Star(100, 100, "Sol");
  g.second = fixture::Add_Star(130, 120, "Vega");
  g.theirs = fixture::Add_Star(160, 100, "Rigel");
  const int capital = fixture::Add_Colony(giver, fixture::Add_Planet(g.home), 8);
  colony[capital].building[BUILDING_CAPITAL] = 1;
  fixture::Add_Colony(giver, fixture::Add_Planet(g.second, 3, 1), 3);
  fixture::Add_Colony(giver, fixture::Add_Planet(g.second, 3, 3), 2);
  const int other = fixture::Add_Colony(taker, fixture::Add_Planet(g.theirs), 6);
  colony[other].building[BUILDING_CAPITAL] = 1;
  star[g.home].owner = star[g.second].owner = static_cast<std::int8_t>(giver);
  star[g.theirs].owner = static_cast<std::int8_t>(taker);
  return g;
}

// The picker is up; the spot of a star on its small map.
bool Picker_Up() {
  return running_inner_screen == INNER_SCREEN_DIPLOMACY_SYSTEMS && fields_count > 1;
}
std::function<bool()> Picker_Scans(int s) {
  return [s] { return Picker_Up() && diplomacy_scan_input_flag == s; };
}
// The middle of the star's 6 x 6 field on the picker's map.
int Map_X(int s) {
  std::int16_t x = 0, y = 0;
  Get_Galaxy_Map_Star_XY(s, DIPLOMACY_SYSTEM_MAP_X, DIPLOMACY_SYSTEM_MAP_Y,
                         DIPLOMACY_SYSTEM_MAP_WIDTH, DIPLOMACY_SYSTEM_MAP_HEIGHT, 0, 0, 0, &x, &y);
  return x + 2;
}
int Map_Y(int s) {
  std::int16_t x = 0, y = 0;
  Get_Galaxy_Map_Star_XY(s, DIPLOMACY_SYSTEM_MAP_X, DIPLOMACY_SYSTEM_MAP_Y,
                         DIPLOMACY_SYSTEM_MAP_WIDTH, DIPLOMACY_SYSTEM_MAP_HEIGHT, 0, 0, 0, &x, &y);
  return y + 2;
}

// The scan of a star: the player's colonies there, his homeworld among them
// and their colonists; another's star names its owner.
TEST_F(DiplomacyScreenTest, TheSystemScanListsTheGiversColonies) {
  const Picker_Galaxy g = Build_Picker_Galaxy(kHuman, kComputer);
  fixture::Add_Colony(kComputer, fixture::Add_Planet(g.second, 3, 4), 4);
  struct Case {
    int star, player, result, count, homeworld, population;
  } cases[] = {
      {g.home, kHuman, kHuman, 1, 0, 8},
      {g.second, kHuman, kHuman, 2, -1, 5},
      {g.second, kComputer, kComputer, 1, -1, 4},
      {g.theirs, kHuman, kComputer, 0, -1, 0},
      {g.theirs, kComputer, kComputer, 1, 0, 6},
      {-1, kHuman, -1, 0, -1, 0},
      {g.home, 9, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Diplomacy_System_Scan(c.star, c.player), c.result) << c.star << " " << c.player;
    EXPECT_EQ(diplomacy_system_planet_count, c.count) << c.star << " " << c.player;
    EXPECT_EQ(diplomacy_system_homeworld_flag, c.homeworld) << c.star << " " << c.player;
    EXPECT_EQ(diplomacy_system_population, c.population) << c.star << " " << c.player;
  }
  Diplomacy_System_Scan(g.second, kHuman);
  EXPECT_EQ(diplomacy_system_planet_list[0], 1);
  EXPECT_EQ(diplomacy_system_planet_list[1], 3);
  // Only a star of the giver that may pass, and never his homeworld.
  EXPECT_TRUE(Diplomacy_System_Choosable(g.second, kHuman, kComputer));
  EXPECT_FALSE(Diplomacy_System_Choosable(g.home, kHuman, kComputer));
  EXPECT_FALSE(Diplomacy_System_Choosable(g.theirs, kHuman, kComputer));
  EXPECT_TRUE(Diplomacy_System_Choosable(g.second, kComputer, kHuman));
  star[g.second].surrendered_to[kHuman] = 2;  // already promised elsewhere
  EXPECT_FALSE(Diplomacy_System_Choosable(g.second, kHuman, kComputer));
}

// A star system given on the picker's map: the homeworld under the pointer
// is listed but cannot be chosen, the second star is chosen and marked to
// pass; the cancel field before it gives nothing.
TEST_F(DiplomacyScreenTest, AStarSystemIsGivenOnThePickersMap) {
  const Picker_Galaxy g = Build_Picker_Galaxy(kHuman, kComputer);
  ASSERT_TRUE(Check_Surrender_System(kHuman, kComputer));
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_OFFER));
  When(Menu("Offer a gift")).click(kLineX, Line_Y(3));  // a star system
  When(Picker_Up).click(DIPLOMACY_SYSTEM_CANCEL_X1 + 5, DIPLOMACY_SYSTEM_CANCEL_Y1 + 5);
  When(Menu("Diplomacy"))
      .check([g] { EXPECT_EQ(star[g.second].surrendered_to[kHuman], -1); })
      .click(kLineX, Line_Y(MAIN_OFFER));
  When(Menu("Offer a gift")).click(kLineX, Line_Y(3));
  When(Picker_Up)
      .check([] {
        EXPECT_EQ(current_screen, SCREEN_RACES);
        EXPECT_STREQ(diplomacy_message, "Star from Orbi to Race 1") << diplomacy_message;
      })
      .move(DIPLOMACY_SYSTEM_CANCEL_X1 + 5, DIPLOMACY_SYSTEM_CANCEL_Y1 + 5);
  When([] {
    return Picker_Up() && diplomacy_scan_input_flag == DIPLOMACY_SCAN_CANCEL;
  }).move(Map_X(g.home), Map_Y(g.home));
  When(Picker_Scans(g.home))
      .check([] {
        EXPECT_EQ(diplomacy_system_planet_count, 1);
        EXPECT_EQ(diplomacy_system_homeworld_flag, 0);
      })
      .click(Map_X(g.home), Map_Y(g.home));
  When(Picker_Scans(g.home)).move(Map_X(g.second), Map_Y(g.second));
  When(Picker_Scans(g.second))
      .check([] {
        EXPECT_EQ(diplomacy_system_planet_count, 2);
        EXPECT_EQ(diplomacy_system_population, 5);
      })
      .click(Map_X(g.second), Map_Y(g.second));
  When(Menu("Diplomacy"))
      .check([g] {
        EXPECT_EQ(star[g.second].surrendered_to[kHuman], kComputer);
        EXPECT_EQ(star[g.home].surrendered_to[kHuman], -1);
        EXPECT_EQ(current_screen, 0) << "the screen below comes back";
        EXPECT_NE(response_message, 0) << "the ambassador answers the gift";
        EXPECT_FALSE(Check_Surrender_System(kHuman, kComputer)) << "no other star may pass";
      })
      .click(kLineX, Line_Y(MAIN_GOOD_BYE));
  current_screen = 0;
  Diplomacy_Screen(kComputer);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(star[g.second].surrendered_to[kHuman], kComputer);
  EXPECT_LT(galaxy_map_star_field[g.second], 0) << "the picker leaves no fields";
  EXPECT_EQ(running_inner_screen, -1);
}

// A star offered to a human is asked about in the offer's own words: the
// picker beside them shows which star it is.
TEST_F(DiplomacyScreenTest, AnOfferedStarIsAskedAboutInTheOffersWords) {
  const Picker_Galaxy g = Build_Picker_Galaxy(kHuman, kComputer);
  Load_Diplomacy_Text_Messages();
  running_inner_screen = INNER_SCREEN_DIPLOMACY;
  current_ambassador = kHuman;
  When(Menu("Will you pay this?"))
      .check([] { EXPECT_STREQ(diplomacy_message, "Take this star system?"); })
      .click(kLineX, 102 + (Line_Y(1) - kMenuY));  // decline
  EXPECT_EQ(Diplomacy_Generic_System_List(g.second, kHuman, kComputer, false), -1);
  EXPECT_TRUE(testenv::All_Sent());
  running_inner_screen = -1;
}

// An exchange agreed with a computer leaves its offer standing on the
// screen; a refused one clears it.
TEST_F(DiplomacyScreenTest, AnAgreedExchangeLeavesItsOfferStanding) {
  const int wanted = 10, counter = 11;
  player[kComputer].tech_app[wanted] = TECH_KNOWN;
  player[kHuman].tech_app[counter] = TECH_KNOWN;
  Load_Diplomacy_Text_Messages();
  running_inner_screen = INNER_SCREEN_DIPLOMACY;
  current_ambassador = kComputer;
  for (const bool agree : {true, false}) {
    exchange_tech_count = 1;
    target_tech_list[0] = wanted;
    exchange_tech_list[0] = counter;
    When(Menu("Which technology?")).click(kLineX, Line_Y(0));
    When(Menu("Accept this exchange?")).click(kLineX, Line_Y(agree ? 0 : 1));
    Diplomacy_Exchange_Technology(kHuman, kComputer);
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_EQ(response_message, agree ? RESPONSE_TEXT : 0) << agree;
    if (agree) {
      EXPECT_EQ(player[kHuman].tech_app[wanted], TECH_KNOWN);
    }
  }
  running_inner_screen = -1;
}

// The extra a computer asks for a treaty, once agreed, makes the deal: a
// star that may not pass or a technology the ambassador may not get stays
// with the human; only money beyond the treasury cannot be agreed.
TEST_F(DiplomacyScreenTest, AnAgreedExtraMakesTheDealWhatMayNotPassStays) {
  const Picker_Galaxy g = Build_Picker_Galaxy(kHuman, kComputer);
  const int open = [] {
    for (int a = 1; a < NUM_TECH_APPS; ++a) {
      if (Player_May_Get_Tech_App(kComputer, a)) return a;
    }
    return -1;
  }();
  ASSERT_GT(open, 0);
  player[kHuman].tech_app[open] = TECH_KNOWN;
  player[kHuman].treasury = 300;
  struct Case {
    int kind, technology, money, star;
    bool agree;
    int result;
    bool passes;
  } cases[] = {
      {EXTRA_STAR, 0, 0, g.home, true, 1, false},       // his homeworld may not pass
      {EXTRA_STAR, 0, 0, -1, true, 1, false},           // no star
      {EXTRA_STAR, 0, 0, g.second, false, 0, false},    // refused
      {EXTRA_STAR, 0, 0, g.second, true, 1, true},      //
      {EXTRA_MONEY, 0, 400, -1, true, 0, false},        // more than the treasury
      {EXTRA_MONEY, 0, 100, -1, true, 1, true},         //
      {EXTRA_TECHNOLOGY, open, 0, -1, true, 1, true},   //
      {EXTRA_TECHNOLOGY, open, 0, -1, true, 1, false},  // known by now
      {EXTRA_TECHNOLOGY, 0, 0, -1, true, 1, false},     // none
  };
  Load_Diplomacy_Text_Messages();
  running_inner_screen = INNER_SCREEN_DIPLOMACY;
  current_ambassador = kComputer;
  const auto answer_up = [] {
    return running_inner_screen == INNER_SCREEN_DIPLOMACY && list_field_on != 0;
  };
  for (const Case& c : cases) {
    const std::int32_t treasury = player[kHuman].treasury;
    const std::int8_t passing = star[g.second].surrendered_to[kHuman];
    When(answer_up).click(kLineX, Line_Y(c.agree ? 0 : 1));
    EXPECT_EQ(Diplomacy_Need_Better_Offer(c.kind, c.technology, c.money, c.star, 0), c.result)
        << c.kind << " " << c.star << " " << c.money;
    EXPECT_TRUE(testenv::All_Sent());
    const bool paid = c.passes;
    EXPECT_EQ(+player[kHuman].treasury, treasury - (paid && c.kind == EXTRA_MONEY ? c.money : 0));
    if (c.kind == EXTRA_STAR) {
      EXPECT_EQ(star[g.second].surrendered_to[kHuman], paid ? kComputer : passing);
      EXPECT_EQ(star[g.home].surrendered_to[kHuman], -1);
    }
  }
  EXPECT_EQ(player[kComputer].tech_app[open], TECH_KNOWN);
  EXPECT_EQ(+player[kComputer].treasury, 100);
  running_inner_screen = -1;
}

// The help of the installed list at a spot (the first region holding it).
int Help_At(int x, int y) {
  if (help_list_active == 0) return -1;
  for (int i = 0; i < help_list_count; ++i) {
    const s_help_list& r = help_struct_pointer[i];
    if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) return r.help_entry;
  }
  return -1;
}

// Every line of the menus explains itself on a right click, the rest of the
// screen tells what the screen is for, and the questions of money, war and
// surrender have their own help; each entry has a text of its own.
TEST_F(DiplomacyScreenTest, TheMenusLinesAndQuestionsHaveTheirHelp) {
  player[kHuman].treasury = 500;
  std::vector<int> shown;
  const auto lines = [&shown](int first, int count, bool cancel) {
    return [&shown, first, count, cancel] {
      for (int k = 0; k < count; ++k) {
        EXPECT_EQ(Help_At(kLineX, Line_Y(k)), first + k) << k;
        shown.push_back(first + k);
      }
      if (cancel) {
        EXPECT_EQ(Help_At(kLineX, Line_Y(count)), HELP_DIPLOMACY_CANCEL);
        shown.push_back(HELP_DIPLOMACY_CANCEL);
      }
      EXPECT_EQ(Help_At(600, 300), HELP_DIPLOMACY_SCREEN);
      shown.push_back(HELP_DIPLOMACY_SCREEN);
    };
  };
  const auto whole = [&shown](int help) {
    return [&shown, help] {
      EXPECT_EQ(help_list_count, 1);
      EXPECT_EQ(Help_At(kLineX, Line_Y(0)), help);
      EXPECT_EQ(Help_At(600, 300), help);
      shown.push_back(help);
    };
  };
  When(Menu("Diplomacy")).check(lines(567, 8, false)).click(kLineX, Line_Y(MAIN_PROPOSE));
  When(Menu("Propose a treaty")).check(lines(576, 5, true)).key(KEY_ESC);
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_DEMAND));
  When(Menu("Make a demand")).check(lines(588, 9, true)).key(KEY_ESC);
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_OFFER));
  When(Menu("Offer a gift")).check(lines(598, 5, true)).click(kLineX, Line_Y(4));
  When(Menu("How much money?")).check(whole(HELP_DIPLOMACY_MONEY)).key(KEY_ESC);
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_DECLARE_WAR));
  When(Menu("Declare war on them?")).check(whole(HELP_DIPLOMACY_WAR_CONFIRM)).key(KEY_ESC);
  When(Menu("Diplomacy"))
      .check([] { EXPECT_EQ(Help_At(kLineX, Line_Y(MAIN_GOOD_BYE)), 574); })
      .click(kLineX, Line_Y(MAIN_GOOD_BYE));
  Diplomacy_Screen(kComputer);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(help_list_active, 0) << "the screen leaves no help behind";
  // The help of the other lines and questions: breaking, the star pickers
  // and surrendering.
  for (int n = 582; n <= 586; ++n) shown.push_back(n);
  for (const int n : {HELP_DIPLOMACY_DEMAND_SYSTEM, HELP_DIPLOMACY_SURRENDER_CONFIRM,
                      HELP_DIPLOMACY_GIVE_SYSTEM}) {
    shown.push_back(n);
  }
  for (const int n : shown) {
    s_help_entry e;
    ASSERT_TRUE(Load_Help_Entry(n, &e)) << n;
    EXPECT_NE(std::string(e.title).rfind("Help topic", 0), 0u) << "record " << n << " unwritten";
    EXPECT_GT(std::string(e.body).size(), 20u) << n;
  }
}

// The main menu's lines by the treaties in force between the human and the
// ambassador's empire.
TEST_F(DiplomacyScreenTest, TheMenuLinesFollowTheTreaties) {
  struct Case {
    std::uint8_t treaty;
    std::uint8_t trade;
    std::int16_t tribute;
    std::int16_t exchanges;
    // break, demand, exchange, declare war
    std::int8_t expected[4];
  } cases[] = {
      {TREATY_NONE, 0, 0, 0, {0, 1, 0, 1}},           {TREATY_NONE, 0, 0, 3, {0, 1, 1, 1}},
      {TREATY_NONE, 1, 0, 0, {1, 1, 0, 1}},           {TREATY_NONE, 0, 1, 0, {1, 1, 0, 1}},
      {TREATY_NON_AGGRESSION, 0, 0, 0, {1, 1, 0, 1}}, {TREATY_ALLIANCE, 0, 0, 2, {1, 1, 1, 1}},
      {TREATY_PEACE, 0, 0, 0, {0, 1, 0, 1}},          {TREATY_WAR_HUMAN, 0, 0, 3, {0, 0, 0, 0}},
      {TREATY_PERMANENT_WAR, 0, 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    player[kHuman].treaty[kComputer] = player[kComputer].treaty[kHuman] = c.treaty;
    player[kHuman].trade_treaty[kComputer] = player[kComputer].trade_treaty[kHuman] = c.trade;
    player[kHuman].tribute[kComputer] = c.tribute;
    exchange_tech_count = c.exchanges;
    std::int8_t e[MAIN_LINES];
    Diplomacy_Set_Main_Options(kHuman, kComputer, e);
    const std::int8_t got[4] = {e[MAIN_BREAK], e[MAIN_DEMAND], e[MAIN_EXCHANGE],
                                e[MAIN_DECLARE_WAR]};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], c.expected[i]) << +c.treaty << " line " << i;
    bool any = false;
    for (const int kind : {TREATY_KIND_TRADE, TREATY_KIND_RESEARCH, int{TREATY_PEACE},
                           int{TREATY_NON_AGGRESSION}, int{TREATY_ALLIANCE}}) {
      any = any || Valid_Treaty_Proposal(kHuman, kComputer, kind);
    }
    EXPECT_EQ(e[MAIN_PROPOSE], any ? 1 : 0) << +c.treaty;
    EXPECT_EQ(e[MAIN_SURRENDER], May_Surrender_Empire(kHuman, kComputer) ? 1 : 0);
    EXPECT_EQ(e[MAIN_OFFER], 1);
    EXPECT_EQ(e[MAIN_GOOD_BYE], 1);
    std::int8_t r[REPULSIVE_LINES];
    Diplomacy_Set_Repulsive_Options(kHuman, kComputer, r);
    EXPECT_EQ(r[0], Treaty_Is_War(c.treaty) ? 1 : 0) << "peace, " << +c.treaty;
    EXPECT_EQ(r[1], Treaty_Is_War(c.treaty) ? 0 : 1) << "war, " << +c.treaty;
    EXPECT_EQ(r[3], 1);
  }
  exchange_tech_count = 0;
}

// The third empires a demand may name, by their treaty with the receiver:
// below war for a war demanded (list 5), at war for peace (3), allied for a
// broken alliance (2); never one out of contact with either.
TEST_F(DiplomacyScreenTest, TheDemandsNameThirdEmpiresByTheirTreaties) {
  constexpr int kThird = 2;
  struct Case {
    std::uint8_t treaty;
    bool contact;
    bool war_list, peace_list, break_list;
  } cases[] = {
      {TREATY_NONE, true, true, false, false},
      {TREATY_NON_AGGRESSION, true, true, false, false},
      {TREATY_ALLIANCE, true, true, false, true},
      {TREATY_PEACE, true, true, false, false},
      {TREATY_WAR_COMPUTERS, true, false, true, false},
      {TREATY_WAR_HUMAN, true, false, true, false},
      {TREATY_PERMANENT_WAR, true, false, false, false},
      {TREATY_ALLIANCE, false, false, false, false},
  };
  for (const Case& c : cases) {
    player[kThird].treaty[kComputer] = c.treaty;
    player[kThird].contact[kHuman] = c.contact ? 1 : 0;
    std::int16_t list[MAX_PLAYERS];
    const bool lists[3] = {c.war_list, c.peace_list, c.break_list};
    const int kinds[3] = {5, 3, 2};
    for (int i = 0; i < 3; ++i) {
      const int n = Get_Diplomacy_Demand_Treaty_List(kHuman, kComputer, kinds[i], list);
      ASSERT_EQ(n, lists[i] ? 1 : 0) << +c.treaty << " list " << kinds[i];
      if (n == 1) {
        EXPECT_EQ(list[0], kThird);
      }
    }
  }
}

// Two humans in a hot-seat game: the partner answers on the same screen,
// shown the first human's ambassador, and the first one sees the partner's
// ambassador again for the answer.
class HotSeatDiplomacyTest : public DiplomacyScreenTest {
 protected:
  static constexpr int kPartner = kComputer;
  void SetUp() override {
    DiplomacyScreenTest::SetUp();
    game_type = GAME_HOTSEAT;
    player[kPartner].objective = OBJECTIVE_HUMAN;
    std::snprintf(player[kPartner].emperor_name, sizeof player[kPartner].emperor_name, "Bo");
  }
  void TearDown() override {
    game_type = 0;
    DiplomacyScreenTest::TearDown();
  }
  // The partner is before the first human's ambassador.
  static std::function<bool()> Partner(const char* title) {
    return [title] {
      return Menu(title)() && current_ambassador == kHuman && diplomacy_listener == kPartner;
    };
  }
  static bool Partner_Told() {
    return Statement_Shown() && current_ambassador == kHuman && diplomacy_listener == kPartner;
  }
  static bool Says(const char* text) { return std::strstr(diplomacy_message, text) != nullptr; }
  // An application both may get and neither knows, past `after`.
  static int Open_Application(int after) {
    for (int a = after + 1; a < NUM_TECH_APPS; ++a) {
      if (Player_May_Get_Tech_App(kHuman, a) && Player_May_Get_Tech_App(kPartner, a)) return a;
    }
    return -1;
  }
};

TEST_F(HotSeatDiplomacyTest, ThePartnerAcceptsOneProposalAndRefusesAnother) {
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_PROPOSE));
  When(Menu("Propose a treaty")).click(kLineX, Line_Y(0));  // trade
  When(Partner("Your answer:"))
      .check([] { EXPECT_TRUE(Says("We propose a trade treaty.")) << diplomacy_message; })
      .click(kLineX, Line_Y(0));  // accept
  When(Menu("Diplomacy"))
      .check([] {
        EXPECT_EQ(current_ambassador, kPartner);
        EXPECT_EQ(diplomacy_listener, kHuman);
        EXPECT_TRUE(Says("Bo accepts trade.")) << diplomacy_message;
        EXPECT_EQ(player[kHuman].trade_treaty[kPartner], 1);
        EXPECT_EQ(player[kPartner].trade_treaty[kHuman], 1);
      })
      .click(kLineX, Line_Y(MAIN_PROPOSE));
  When(Menu("Propose a treaty")).click(kLineX, Line_Y(3));  // pact
  When(Partner("Your answer:"))
      .check([] { EXPECT_TRUE(Says("We propose a pact.")) << diplomacy_message; })
      .click(kLineX, Line_Y(1));  // decline
  When(Menu("Diplomacy"))
      .check([] {
        EXPECT_TRUE(Says("Bo refuses the pact.")) << diplomacy_message;
        EXPECT_EQ(player[kHuman].treaty[kPartner], TREATY_NONE);
      })
      .click(kLineX, Line_Y(MAIN_GOOD_BYE));
  Diplomacy_Screen(kPartner);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(running_inner_screen, -1);
}

TEST_F(HotSeatDiplomacyTest, ThePartnerAsksForMoreAndTakesTheMoney) {
  player[kHuman].treasury = 1000;
  std::uint8_t techs[HUMAN_TECH_ENTRIES];
  // The money line follows a star and a technology the human might add.
  const int money_line = (Check_Surrender_System(kHuman, kPartner) ? 1 : 0) +
                         (Get_Diplomacy_Tech_List(kHuman, kPartner, techs) > 0 ? 1 : 0);
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_PROPOSE));
  When(Menu("Propose a treaty")).click(kLineX, Line_Y(1));  // research
  When(Partner("Your answer:")).click(kLineX, Line_Y(2));   // offer more
  When(Menu("What will you add?"))
      .check([] { EXPECT_TRUE(Says("Bo asks for more.")) << diplomacy_message; })
      .click(kLineX, Line_Y(money_line));
  When(Menu("How much money?")).click(kLineX, Line_Y(0));  // 200 BC
  When(Partner("Take the offer?")).click(kLineX, Line_Y(0));
  When(Menu("Diplomacy"))
      .check([] {
        EXPECT_EQ(+player[kHuman].treasury, 800);
        EXPECT_EQ(+player[kPartner].treasury, 200);
        EXPECT_EQ(player[kHuman].research_treaty[kPartner], 1);
        EXPECT_TRUE(Says("Bo accepts research.")) << diplomacy_message;
      })
      .key(KEY_ESC);
  Diplomacy_Screen(kPartner);
  EXPECT_TRUE(testenv::All_Sent());
}

TEST_F(HotSeatDiplomacyTest, ADemandAGiftAnExchangeAndWarReachThePartner) {
  player[kHuman].treasury = 500;
  const int a = Open_Application(0);
  const int b = Open_Application(a);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  player[kHuman].tech_app[a] = TECH_KNOWN;
  player[kPartner].tech_app[b] = TECH_KNOWN;
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_DEMAND));
  When(Menu("Make a demand")).click(kLineX, Line_Y(DEMAND_TRIBUTE_1));
  When(Partner("Accept the demand?"))
      .check([] { EXPECT_TRUE(Says("Ada asks 5 percent tribute.")) << diplomacy_message; })
      .click(kLineX, Line_Y(0));
  When(Menu("Diplomacy"))
      .check([] {
        EXPECT_EQ(response_message, STATEMENT_DEMAND_ACCEPTED);
        EXPECT_EQ(player[kPartner].tribute[kHuman], 1);
      })
      .click(kLineX, Line_Y(MAIN_OFFER));
  When(Menu("Offer a gift")).click(kLineX, Line_Y(4));     // money
  When(Menu("How much money?")).click(kLineX, Line_Y(0));  // 100 BC
  When(Partner_Told)
      .check([] { EXPECT_TRUE(Says("Ada gives you 100 BC.")) << diplomacy_message; })
      .key(KEY_ENTER);
  When(Menu("Diplomacy"))
      .check([] {
        EXPECT_EQ(response_message, STATEMENT_THANKS_MONEY);
        EXPECT_EQ(+player[kPartner].treasury, 100);
      })
      .click(kLineX, Line_Y(MAIN_EXCHANGE));
  When(Menu("Which technology?")).click(kLineX, Line_Y(0));
  When(Partner("What do you want for it?"))
      .check([] { EXPECT_TRUE(Says("Ada wants ")) << diplomacy_message; })
      .click(kLineX, Line_Y(0));
  When(Menu("Accept this exchange?"))
      .check([] { EXPECT_TRUE(Says("Bo offers ")) << diplomacy_message; })
      .click(kLineX, Line_Y(0));
  When(Menu("Diplomacy"))
      .check([a, b] {
        EXPECT_TRUE(Says("The exchange is made.")) << diplomacy_message;
        EXPECT_EQ(player[kHuman].tech_app[b], TECH_KNOWN);
        EXPECT_EQ(player[kPartner].tech_app[a], TECH_KNOWN);
      })
      .click(kLineX, Line_Y(MAIN_DECLARE_WAR));
  When(Menu("Declare war on them?")).click(kLineX, Line_Y(0));
  When(Partner_Told)
      .check([] { EXPECT_TRUE(Says("Ada declares war on you!")) << diplomacy_message; })
      .key(KEY_ENTER);
  // Then the first human hears the war's statement from the partner's ambassador.
  When([] {
    return Statement_Shown() && current_ambassador == kPartner;
  }).check([] {
      EXPECT_EQ(response_message, STATEMENT_WAR_DECLARED);
    }).key(KEY_ENTER);
  Diplomacy_Screen(kPartner);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_TRUE(Treaty_Is_War(player[kPartner].treaty[kHuman]));
}

// A star claimed from the hot-seat partner: chosen on the picker from his
// stars, then shown to him on the picker's background with its details; he
// refuses once and gives it the second time.
TEST_F(HotSeatDiplomacyTest, AClaimedStarIsShownToThePartnerOnThePicker) {
  const Picker_Galaxy g = Build_Picker_Galaxy(kPartner, kHuman);
  ASSERT_TRUE(Check_Surrender_System(kPartner, kHuman));
  for (const bool gives : {false, true}) {
    When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_DEMAND));
    When(Menu("Make a demand")).click(kLineX, Line_Y(DEMAND_STAR));
    When(Picker_Up)
        .check([] { EXPECT_STREQ(diplomacy_message, "Star of Race 1 for Orbi"); })
        .move(Map_X(g.second), Map_Y(g.second));
    When(Picker_Scans(g.second)).click(Map_X(g.second), Map_Y(g.second));
    When(Partner("Will you pay this?"))
        .check([g] {
          EXPECT_EQ(diplomacy_system_giver, kPartner);
          EXPECT_EQ(diplomacy_system_planet_count, 2) << "the star's details are shown";
          EXPECT_TRUE(Says("Ada asks for ")) << diplomacy_message;
          EXPECT_TRUE(Says(star[g.second].name)) << diplomacy_message;
        })
        .click(kLineX, 102 + (Line_Y(gives ? 0 : 1) - kMenuY));
    When(Menu("Diplomacy"))
        .check([g, gives] {
          EXPECT_EQ(star[g.second].surrendered_to[kPartner], gives ? kHuman : -1);
          EXPECT_EQ(response_message, gives ? STATEMENT_DEMAND_ACCEPTED : STATEMENT_DEMAND_REFUSED);
        })
        .key(KEY_ESC);
    Diplomacy_Screen(kPartner);
    EXPECT_TRUE(testenv::All_Sent());
  }
}

TEST_F(HotSeatDiplomacyTest, TheTextsBetweenHumansNameTheRightHuman) {
  struct Case {
    std::function<void(char*, int)> text;
    const char* expected;
  } cases[] = {
      {[](char* o, int n) { Get_Human_Surrender_Message(kHuman, o, n); }, "Ada surrenders to you."},
      {[](char* o, int n) { Get_Human_Declare_War_Message(kHuman, o, n); },
       "Ada declares war on you!"},
      {[](char* o, int n) { Get_Human_Offer_Gift_Message(kHuman, GIFT_TRIBUTE, 2, o, n); },
       "Ada pays you 10 percent."},
      {[](char* o, int n) { Get_Human_Offer_Gift_Message(kHuman, GIFT_STAR, 3, o, n); },
       "Ada gives you a star system."},
      {[](char* o, int n) {
         Get_Human_Demand_Message(kHuman, kPartner, DEMAND_TRIBUTE_2, 0, o, n);
       },
       "Ada asks 10 percent tribute."},
      {[](char* o, int n) {
         Get_Human_Demand_Message(kHuman, kPartner, DEMAND_DECLARE_WAR, 2, o, n);
       },
       "Ada asks war on "},
      {[](char* o, int n) { Get_Human_Demand_Message(kHuman, kPartner, DEMAND_WITHDRAW, 0, o, n); },
       "Ada asks you to withdraw."},
      // The notice of a broken treaty names the human who broke it.
      {[](char* o, int n) { Get_Human_Break_Treaty_Message(kHuman, TREATY_ALLIANCE, o, n); },
       "Ada ends your alliance."},
      {[](char* o, int n) { Get_Human_Break_Treaty_Message(kHuman, 10, o, n); },
       "Ada stops the tribute."},
      {[](char* o, int n) { Get_Human_Form_Treaty_Message(kPartner, 9, 0, o, n); },
       "Bo refuses tribute."},
      {[](char* o, int n) { Get_Human_Form_Treaty_Message(kPartner, TREATY_PEACE, 3, o, n); }, ""},
      {[](char* o, int n) { Get_Human_Propose_Treaty_Message(TREATY_PEACE, o, n); },
       "We propose peace."},
      {[](char* o, int n) { Get_Human_Propose_Treaty_Message(0, o, n); }, ""},
  };
  for (const Case& c : cases) {
    char text[STATEMENT_TEXT_SIZE];
    c.text(text, sizeof text);
    EXPECT_EQ(std::strncmp(text, c.expected, std::strlen(c.expected)), 0)
        << text << " / " << c.expected;
    if (c.expected[0] == 0) {
      EXPECT_EQ(text[0], 0);
    }
  }
}

TEST_F(HotSeatDiplomacyTest, AHumanAtAnotherMachineIsNotAskedHere) {
  // He answers only through a talk agreed with him; without one nothing is
  // awaited and the proposal and the demand count as refused.
  game_type = GAME_NETWORK;
  response_message = 0;
  EXPECT_FALSE(Diplomacy_Human_Answers_Here(kPartner));
  EXPECT_EQ(Check_Human_Treaty_Proposal(kHuman, kPartner, TREATY_KIND_TRADE), HUMAN_ANSWER_REFUSED);
  EXPECT_EQ(Get_Human_Demand_Response(kHuman, kPartner, DEMAND_TRIBUTE_1, 0), 0);
  EXPECT_EQ(response_message, STATEMENT_DEMAND_REFUSED);
  EXPECT_EQ(player[kHuman].trade_treaty[kPartner], 0);
  EXPECT_EQ(testenv::All_Sent(), true);
}

// The technology pages: 11 a page (8 on short pages), a line back from every
// page but the first, a line on while more follow, and the last line.
TEST(DiplomacyTechPages, PagesFollowTheListsLength) {
  struct Case {
    int count, first;
    bool short_pages;
    int shown;
    bool previous, next;
    int lines;
  } cases[] = {
      {204, 0, false, 11, false, true, 13},  {204, 11, false, 11, true, true, 14},
      {204, 187, false, 11, true, true, 14}, {204, 198, false, 6, true, false, 8},
      {204, 0, true, 8, false, true, 10},    {204, 192, true, 8, true, true, 11},
      {204, 200, true, 4, true, false, 6},   {11, 0, false, 11, false, false, 12},
      {12, 11, false, 1, true, false, 3},    {8, 0, true, 8, false, false, 9},
      {9, 8, true, 1, true, false, 3},       {0, 0, false, 0, false, false, 1},
      {5, 40, false, 0, true, false, 2},     {5, -3, false, 5, false, false, 6},
  };
  for (const Case& c : cases) {
    const s_diplomacy_tech_page p = Diplomacy_Tech_Page(c.count, c.first, c.short_pages);
    const std::string at = std::to_string(c.count) + "/" + std::to_string(c.first) +
                           (c.short_pages ? " short" : " long");
    EXPECT_EQ(p.shown, c.shown) << at;
    EXPECT_EQ(p.previous, c.previous) << at;
    EXPECT_EQ(p.next, c.next) << at;
    EXPECT_EQ(p.lines, c.lines) << at;
    EXPECT_LE(p.lines, DIPLOMACY_MAX_LINES) << at;
  }
  // The whole list of 204 walked page by page: 19 pages of up to 11, 26 of
  // up to 8, every technology on exactly one page.
  for (const bool short_pages : {false, true}) {
    int first = 0, pages = 0, seen = 0;
    for (;;) {
      const s_diplomacy_tech_page p = Diplomacy_Tech_Page(204, first, short_pages);
      EXPECT_EQ(p.first, seen);
      seen += p.shown;
      ++pages;
      if (!p.next) break;
      first = p.first + p.shown;
    }
    EXPECT_EQ(seen, 204);
    EXPECT_EQ(pages, short_pages ? 26 : 19);
  }
}

// The paged list on the screen: 204 technologies walked to the last page by
// its next-page lines, back a page, and the last technology chosen; the
// short pages end with the refusing line.
TEST_F(DiplomacyScreenTest, ALongTechnologyListIsPaged) {
  constexpr int kCount = 204;
  std::uint8_t list[kCount];
  // Each technology named apart, its names given back at the end.
  static std::string names[kCount];
  const char* saved[kCount];
  for (int i = 0; i < kCount; ++i) {
    list[i] = static_cast<std::uint8_t>(i);
    names[i] = "Technology " + std::to_string(i);
    saved[i] = technology_applications[i].name;
    technology_applications[i].name = names[i].c_str();
  }
  Load_Diplomacy_Text_Messages();
  running_inner_screen = INNER_SCREEN_DIPLOMACY;
  const auto shows = [](const char* prompt, int line, std::string text) {
    return [prompt, line, text] {
      if (!Menu(prompt)()) return false;
      // The lines come first, the title after them.
      int row = 0;
      for (int f = 1; f < fields_count; ++f) {
        if (fields[f].type != FT_STRING_LIST || fields[f].string == nullptr) continue;
        if (row++ == line) return text == fields[f].string;
      }
      return false;
    };
  };
  const auto name = [](int app) {
    char text[DIPLOMACY_TEXT_SIZE - 2];
    Technology_Applications_Name_To(kHuman, app, text, sizeof text);
    return std::string("  ") + text;
  };
  const char* prompt = "Which technology?";
  // Page 1: 11 technologies, then "Next page" (line 11) and "Cancel".
  When(shows(prompt, 0, name(0))).click(kLineX, Line_Y(11));
  // Pages 2..18: "Previous page", 11 technologies, "Next page" (line 12).
  for (int page = 1; page < 18; ++page) {
    When(shows(prompt, 1, name(11 * page))).click(kLineX, Line_Y(12));
  }
  // The last page: "Previous page", the six last, "Cancel"; back a page and
  // on again.
  When(shows(prompt, 1, name(198))).wait(1);
  When(shows(prompt, 7, "Cancel")).click(kLineX, Line_Y(0));
  When(shows(prompt, 1, name(187))).click(kLineX, Line_Y(12));
  When(shows(prompt, 6, name(203))).click(kLineX, Line_Y(6));
  EXPECT_EQ(Diplomacy_Generic_Exchange_Tech_List(kHuman, prompt, list, kCount, false), 203);
  EXPECT_TRUE(testenv::All_Sent());
  // Short pages: eight and "Next page", "Refuse" refuses; Escape leaves.
  When(shows(prompt, 8, "Next page")).click(kLineX, Line_Y(8));
  When(shows(prompt, 10, "Refuse")).click(kLineX, Line_Y(10));
  EXPECT_EQ(Diplomacy_Generic_Exchange_Tech_List(kHuman, prompt, list, kCount, true), -1);
  When(shows(prompt, 0, name(0))).key(KEY_ESC);
  EXPECT_EQ(Diplomacy_Generic_Exchange_Tech_List(kHuman, prompt, list, kCount, true), -1);
  When(shows(prompt, 2, name(2))).click(kLineX, Line_Y(2));
  EXPECT_EQ(Diplomacy_Generic_Exchange_Tech_List(kHuman, prompt, list, 3, false), 2);
  EXPECT_TRUE(testenv::All_Sent());
  running_inner_screen = -1;
  for (int i = 0; i < kCount; ++i) technology_applications[i].name = saved[i];
}

// The list's line k under the title reads text.
std::function<bool()> Menu_Line(const char* title, int k, std::string text) {
  return [title, k, text] {
    if (running_inner_screen != INNER_SCREEN_DIPLOMACY || list_field_on == 0) return false;
    bool titled = false;
    int row = 0;
    std::string found;
    for (int f = 1; f < fields_count; ++f) {
      if (fields[f].type != FT_STRING_LIST || fields[f].string == nullptr) continue;
      if (std::strcmp(fields[f].string, title) == 0) titled = true;
      if (row++ == k) found = fields[f].string;
    }
    return titled && found == text;
  };
}

// A computer's offer of an exchange lists every technology it knows within
// the offer's value, page by page: the human takes one from the second page
// and the computer its wish.
TEST_F(DiplomacyScreenTest, AnExchangeOfferIsPagedThroughEveryTechnology) {
  for (int a = 1; a < 80; ++a) player[kComputer].tech_app[a] = TECH_KNOWN;
  constexpr int kWish = 3;
  player[kComputer].tech_app[kWish] = 0;
  player[kHuman].tech_app[kWish] = TECH_KNOWN;
  player[kComputer].exchange_value[kHuman] = 1000000000;
  player[kComputer].exchange_technology[kHuman] = kWish;
  player[kComputer].pending_message[kHuman] = MESSAGE_EXCHANGE_PROPOSAL;
  std::uint8_t list[HUMAN_TECH_ENTRIES];
  std::int32_t values[HUMAN_TECH_ENTRIES];
  std::int16_t count = 0;
  Get_Differential_Tech_List(kHuman, kComputer, 0, 1000000000, list, values, &count, 1);
  ASSERT_GT(count, DIPLOMACY_SHORT_TECH_PAGE + 1);
  const char* prompt = "Choose a technology:";
  When(Statement_Shown).key(KEY_ENTER);  // the greeting
  When(Menu_Line(prompt, DIPLOMACY_SHORT_TECH_PAGE, "Next page"))
      .click(kLineX, Line_Y(DIPLOMACY_SHORT_TECH_PAGE));
  When(Menu_Line(prompt, 0, "Previous page")).click(kLineX, Line_Y(2));
  Npc_Diplomacy_Screen(kComputer, 0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(player[kHuman].tech_app[list[DIPLOMACY_SHORT_TECH_PAGE + 1]], TECH_KNOWN);
  EXPECT_EQ(player[kComputer].tech_app[kWish], TECH_KNOWN);
  for (int k = 0; k < count; ++k) {
    if (k != DIPLOMACY_SHORT_TECH_PAGE + 1) {
      EXPECT_NE(player[kHuman].tech_app[list[k]], TECH_KNOWN) << k;
    }
  }
}

// The picture of the archive's entry as the pointer shows it: drawn into a
// pointer-sized bitmap.
std::vector<std::uint8_t> Pointer_Of(const char* archive, int entry) {
  LBX lbx;
  LBX_init(&lbx, archive);
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(LBX_getRecordLength(&lbx, entry)));
  LBX_readRecord(&lbx, entry, picture.data(), static_cast<std::int32_t>(picture.size()));
  LBX_uninit(&lbx);
  std::vector<std::uint8_t> bitmap(
      static_cast<std::size_t>(Get_Bitmap_Size(MOUSE_IMAGE_SIZE, MOUSE_IMAGE_SIZE)));
  Create_Blank_Bitmap(MOUSE_IMAGE_SIZE, MOUSE_IMAGE_SIZE, bitmap.data());
  Draw_Picture_To_Bitmap(bitmap.data(), picture.data());
  std::vector<std::uint8_t> image(MOUSE_IMAGE_BYTES);
  for (int y = 0; y < MOUSE_IMAGE_SIZE; ++y) {
    for (int x = 0; x < MOUSE_IMAGE_SIZE; ++x) {
      image[static_cast<std::size_t>(y * MOUSE_IMAGE_SIZE + x)] = Get_Bitmap_Pixel(
          bitmap.data(), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
  }
  return image;
}

// The screen's colours hold the palette the entry's picture brings.
void Expect_Palette_Of(const char* archive, int entry) {
  Picture_Palette_Bytes block{};
  ASSERT_TRUE(Read_Picture_Palette(archive, entry, block)) << archive << " " << entry;
  s_palette_header h;
  std::memcpy(&h, block.data(), sizeof h);
  ASSERT_GT(h.count, 0);
  for (int i = 0; i < h.count; ++i) {
    const std::uint8_t* want = block.data() + sizeof h + 4 * i;
    const std::uint8_t* have = current_palette + 4 * (h.start + i);
    EXPECT_EQ(std::memcmp(want + 1, have + 1, 3), 0)
        << archive << " " << entry << ": colour " << h.start + i;
  }
}

// The ambassador's room of the computer (of that race, -1 the fixture's),
// checked once its menu is up and left with good-bye.
void Visit_Ambassador(int race, const std::function<void()>& check) {
  using namespace diplomacytest;
  if (race >= 0) player[kComputer].race = static_cast<std::uint8_t>(race);
  When([] { return running_inner_screen == INNER_SCREEN_DIPLOMACY && list_field_on != 0; })
      .check(check)
      .click(kLineX, Line_Y(MAIN_GOOD_BYE));
  Diplomacy_Screen(kComputer);
}

// The rooms of diplomacy with pointers of their own: the ambassador's room
// shows his race's hand, the news studio and the attackers' room their own
// arrows, each with the colours its picture brings, and each event picture
// comes with its own; the arrow is itself again when the room is left.
TEST_F(DiplomacyScreenTest, EachRoomShowsItsOwnPointerInItsOwnColours) {
  struct Case {
    const char* name;
    const char* archive;
    int entry;
    std::function<void(const std::function<void()>& check)> play;
  } cases[] = {
      {"ambassador's room", DIPLOMAT_ARCHIVE, DIPLOMAT_HAND + 5,  // the fixture's race
       [](const std::function<void()>& check) { Visit_Ambassador(-1, check); }},
      // The custom race, past the hands, has the last.
      {"custom race's room", DIPLOMAT_ARCHIVE, DIPLOMAT_HANDS - 1,
       [](const std::function<void()>& check) { Visit_Ambassador(NUM_RACES - 1, check); }},
      {"news studio", EVENTS_ARCHIVE, EVENTS_POINTER,
       [](const std::function<void()>& check) {
         settings.show_event_reports = 1;
         event_data[EVENT_PIRATES] = {};
         event_data[EVENT_PIRATES].state = EVENT_ANNOUNCED;
         event_data[EVENT_PIRATES].player = kHuman;
         event_data[EVENT_PIRATES].place =
             static_cast<std::int16_t>(fixture::Add_Star(100, 100, "Vega"));
         event_data[EVENT_PIRATES].value = 5;
         When([] { return running_inner_screen == INNER_SCREEN_NEWS && fields_count > 0; })
             .check(check)
             .key(KEY_ENTER);
         When([] {
           return running_inner_screen == INNER_SCREEN_NEWS && fields_count > 0 &&
                  std::strncmp(Event_Screen_Message(), "Pirates", 7) == 0;
         }).check([] {
             Expect_Palette_Of(EVENTS_ARCHIVE, EVENTS_PICTURE_FIRST + EVENT_PIRATES);
           }).key(KEY_ENTER);
         Check_For_Event(0);
       }},
      {"attackers' room", ATTACKERS_ROOM_ARCHIVE, ATTACKERS_ROOM_POINTER,
       [](const std::function<void()>& check) {
         When(
             [] { return running_inner_screen == INNER_SCREEN_ATTACKERS_ROOM && fields_count > 0; })
             .check(check)
             .key(KEY_ENTER);
         Main_Zirodoz_Room_Screen(1);
       }},
  };
  std::memset(event_data, 0, sizeof(s_event) * NUM_EVENT_KINDS);
  for (int k = 0; k < NUM_EVENT_KINDS; ++k) event_data[k].player = EVENT_NO_PLAYER;
  current_event = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> arrow = testenv::Arrow_Image();
    const std::vector<std::uint8_t> own = Pointer_Of(c.archive, c.entry);
    ASSERT_NE(own, arrow);
    bool checked = false;
    c.play([&] {
      checked = true;
      Expect_Palette_Of(c.archive, c.entry);
      EXPECT_EQ(current_mouse_list, mouse_list_arrow);
      EXPECT_EQ(testenv::Arrow_Image(), own) << "the room's own picture is not on the pointer";
    });
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_TRUE(checked);
    EXPECT_EQ(testenv::Arrow_Image(), arrow) << "the arrow is not itself again";
    EXPECT_EQ(running_inner_screen, -1);
  }
  Close_Event_Screen();
}

// The talks with sound: the stand-in set's music on the headless audio
// device.
class DiplomacyMusicTest : public DiplomacyScreenTest {
 protected:
  void SetUp() override {
    DiplomacyScreenTest::SetUp();
    testenv::Start_Headless_Audio();
    settings.music = 1;
  }
  void TearDown() override {
    testenv::Stop_Headless_Audio();
    DiplomacyScreenTest::TearDown();
  }
};

// The volumes the program gave the sample since the audio log was cleared,
// up to the sample's stop.
std::vector<int> Volumes_Until_Stopped(int sample) {
  const std::string volume = "volume " + std::to_string(sample) + " ";
  const std::string stop = "stop " + std::to_string(sample);
  std::vector<int> volumes;
  for (const std::string& line : plat::audio::call_log()) {
    if (line == stop) break;
    if (line.rfind(volume, 0) == 0) volumes.push_back(std::stoi(line.substr(volume.size())));
  }
  return volumes;
}

// Leaving a computer's talk, the room's music falls ten volume units an
// update until it is silent, and the background music starts only then;
// the game's random numbers stay as they were.
TEST_F(DiplomacyMusicTest, LeavingATalkFadesItsMusicDownInStepsOfTen) {
  constexpr int kStep = 10;
  player[kComputer].pending_message[kHuman] = MESSAGE_THANKS_TRADE;
  Play_Background_Music();
  int stream = 0;
  std::uint32_t seed = 0;
  When(Statement_Shown)
      .check([&] {
        stream = doubleBufferSample;
        seed = random_seed;
        s_music_event events[MUSIC_LOG_SIZE];
        Take_Music_Events(events);
        plat::audio::clear_call_log();
      })
      .key(KEY_ENTER);
  Npc_Diplomacy_Screen(kComputer, 0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(random_seed, seed);
  ASSERT_NE(stream, 0);
  const std::vector<int> volumes = Volumes_Until_Stopped(stream);
  ASSERT_FALSE(volumes.empty());
  int falls = 0;
  for (std::size_t i = 1; i < volumes.size(); ++i) {
    if (volumes[i] >= volumes[i - 1]) continue;
    ++falls;
    if (volumes[i] > 0) {
      EXPECT_EQ(volumes[i - 1] - volumes[i], kStep) << i;
    }
  }
  EXPECT_GT(falls, 0);
  // The room's piece stopped, then a background piece started.
  s_music_event events[MUSIC_LOG_SIZE];
  const int n = Take_Music_Events(events);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(events[0].started, 0);
  EXPECT_EQ(events[1].started, 1);
  EXPECT_GE(events[1].piece, MUSIC_BACKGROUND_FIRST);
  EXPECT_LT(events[1].piece, MUSIC_BACKGROUND_FIRST + MUSIC_CLOCK_CHOICES);
}

TEST(DiplomacyMoney, AmountsFollowTheTreasury) {
  struct Case {
    std::int32_t treasury;
    std::vector<std::int32_t> amounts;
  } cases[] = {
      {0, {}},
      {19, {}},
      {90, {20, 40, 60, 80}},
      {100, {20, 40, 60, 80, 100}},
      {40000, {6400, 12800, 19200, 25600, 32000}},
      {-5, {}},
  };
  for (const Case& c : cases) {
    std::int32_t amounts[5];
    const int n = Diplomacy_Money_Amounts(c.treasury, amounts);
    EXPECT_EQ(std::vector<std::int32_t>(amounts, amounts + n), c.amounts) << c.treasury;
  }
}

}  // namespace
