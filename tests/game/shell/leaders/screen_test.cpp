// The leaders screen: the rules of its buttons (hiring, posting, limbo,
// dismissal, where a leader is) on a fixture galaxy, and the screen played
// by clicks and keys on a headless screen in both kinds, checking the
// records after each step.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/access/names.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/leaders/hiring.h"
#include "game/model/leaders/posts.h"
#include "game/model/map/saved_view.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/fleet_icons.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/shell/leaders/officers_screen.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/contrast.h"
#include "tests/support/input_gate.h"
#include "tools/standin/lbx_writer.h"

namespace {

using namespace fixture;
using testenv::When;

constexpr std::uint16_t kYes = 0x1579;      // 'y'
constexpr std::uint16_t kPool = 0x1970;     // 'p'
constexpr std::uint16_t kDismiss = 0x2064;  // 'd'
using testenv::kScreenPass;
// Pumps between the steps of a drag: each reaches the screen's redraw.
constexpr int kDragPumps = 12;

// The data field of a row and the first big-icon cell.
constexpr int RowX = 200;
int RowY(int row) {
  return 34 + 109 * row + 60;
}

class LeadersRulesTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    home_ = Add_Star(50, 50, "Home");
    away_ = Add_Star(150, 80, "Away");
    home_colony_ = Add_Colony(0, Add_Planet(home_));
    Add_Colony(0, Add_Planet(away_));
    player[0].home_planet = colony[home_colony_].planet;
    PLAYER_NUM = 0;
    Start_Service_Log();
  }
  static std::string Last_Text(const char* box) {
    const auto calls = Service_Calls(box);
    return calls.empty() ? std::string() : calls.back().text;
  }
  int home_ = -1, away_ = -1, home_colony_ = -1;
};

TEST_F(LeadersRulesTest, TheListHoldsFourLeadersOfTheKindShownInLeaderOrder) {
  for (int l : {9, 2, 7, 4, 12}) Hire_Leader(l, 0, LEADER_COLONY_LEADER);
  Hire_Leader(3, 0, LEADER_SHIP_OFFICER);
  Hire_Leader(5, 1, LEADER_COLONY_LEADER);  // another empire's
  leaders[7].status = LEADER_STATUS_DEAD;
  leaders[12].status = LEADER_STATUS_OFFERED;
  officer_scrn_type = 1;
  Build_Captain_Id_List();
  ASSERT_EQ(n_fltscrn_officers, 4);
  EXPECT_EQ(officer_id_list[0], 2);
  EXPECT_EQ(officer_id_list[1], 4);
  EXPECT_EQ(officer_id_list[2], 9);
  EXPECT_EQ(officer_id_list[3], 12);
  EXPECT_EQ(officer_id_list[4], -1);  // a fifth is never shown
  EXPECT_TRUE(Leaders_In_Hiring_Pool());
  officer_scrn_type = 0;
  Build_Captain_Id_List();
  ASSERT_EQ(n_fltscrn_officers, 1);
  EXPECT_EQ(officer_id_list[0], 3);
  EXPECT_FALSE(Leaders_In_Hiring_Pool());
}

TEST_F(LeadersRulesTest, HiringNeedsAWaitingOfferAndTheMoney) {
  Hire_Leader(6, 0, LEADER_COLONY_LEADER);
  leaders[6].status = LEADER_STATUS_OFFERED;
  leaders[6].value = 7;
  const int cost = Officer_Cost(0, 6);
  player[0].treasury = cost - 1;
  officer_selected = 6;
  EXPECT_FALSE(Do_Hire_Officer(6));
  EXPECT_EQ(leaders[6].status, LEADER_STATUS_OFFERED);
  EXPECT_EQ(+player[0].treasury, cost - 1);
  EXPECT_EQ(officer_selected, -1);
  EXPECT_NE(Last_Text("Message_Box").find(std::to_string(cost)), std::string::npos);
  // Refused in the popup: nothing changes; accepted: hired for the price.
  player[0].treasury = cost + 10;
  Script_Service_Answers("Hire_Officer_Popup", {0, 1});
  EXPECT_FALSE(Do_Hire_Officer(6));
  EXPECT_EQ(leaders[6].status, LEADER_STATUS_OFFERED);
  EXPECT_TRUE(Do_Hire_Officer(6));
  EXPECT_EQ(leaders[6].status, LEADER_STATUS_POOL);
  EXPECT_EQ(+player[0].treasury, 10);
  // A leader already serving is not hired again.
  EXPECT_FALSE(Do_Hire_Officer(6));
  EXPECT_NE(Last_Text("Message_Box").find(leaders[6].name), std::string::npos);
}

TEST_F(LeadersRulesTest, LimboFreesThePostUntilTheScreenCloses) {
  Hire_Leader(8, 0, LEADER_COLONY_LEADER);
  Post_Colony_Leader(8, away_);
  officers_original_star_id[8] = static_cast<std::int16_t>(away_);
  EXPECT_TRUE(Move_Officer_To_Limbo(8));
  EXPECT_EQ(leaders[8].status, LEADER_STATUS_LIMBO);
  EXPECT_EQ(star[away_].colony_leader[0], -1);
  EXPECT_EQ(+leaders[8].location, -1);
  // An offer cannot be taken to limbo.
  Hire_Leader(10, 0, LEADER_COLONY_LEADER);
  leaders[10].status = LEADER_STATUS_OFFERED;
  EXPECT_FALSE(Move_Officer_To_Limbo(10));
  EXPECT_EQ(leaders[10].status, LEADER_STATUS_OFFERED);
  EXPECT_NE(Last_Text("Warning_Box").find(leaders[10].name), std::string::npos);
  // Closing puts it in the pool; the star it left is recomputed.
  Move_From_Limbo_To_Pool();
  colony[home_colony_ + 1].population = 0;
  Check_For_Colony_Calculation_Update();
  EXPECT_EQ(leaders[8].status, LEADER_STATUS_POOL);
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(LeadersRulesTest, DismissalFreesThePostAndReleasesTheLeader) {
  const int vessel = Add_Ship(0, home_);
  Hire_Leader(3, 0, LEADER_SHIP_OFFICER);
  Post_Officer(3, vessel);
  officer_scrn_type = 0;
  Build_Captain_Id_List();
  ASSERT_EQ(n_fltscrn_officers, 1);
  EXPECT_TRUE(Dismiss_Officer(3));
  EXPECT_EQ(+ship[vessel].officer, -1);
  EXPECT_NE(leaders[3].owner, 0);
  EXPECT_EQ(n_fltscrn_officers, 0);
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(LeadersRulesTest, FindingALeaderTellsWhereItIs) {
  Hire_Leader(8, 0, LEADER_COLONY_LEADER);
  Find_Selected_Leader(8);
  EXPECT_EQ(Last_Text("Warning_Box"), std::string(leaders[8].name) + " waits in your pool.");
  Post_Colony_Leader(8, away_);
  officer_star_displayed = static_cast<std::int16_t>(home_);
  Find_Selected_Leader(8);
  EXPECT_EQ(officer_star_displayed, away_);
  // A ship officer aboard a ship being refitted.
  const int vessel = Add_Ship(0, home_);
  Hire_Leader(3, 0, LEADER_SHIP_OFFICER);
  Post_Officer(3, vessel);
  ship[vessel].status = SHIP_REFIT;
  Find_Selected_Leader(3);
  EXPECT_NE(Last_Text("Warning_Box").find("refitted at Home"), std::string::npos);
}

TEST_F(LeadersRulesTest, SkillsListSpecialsFirstAndTheHelpNamesTheLeader) {
  Hire_Leader(8, 0, LEADER_COLONY_LEADER);
  leaders[8].general_skills = 0;
  leaders[8].special_skills = 0;
  std::strcpy(leaders[8].epithet, "the Wise");
  Give_Leader_Skill(8, SKILL_ASSASSIN);  // general
  Give_Leader_Skill(8, SKILL_FARMING);   // colony leaders'
  Give_Leader_Skill(8, SKILL_WEALTH);
  std::int16_t rows[NUM_SKILL_ROWS];
  const int n = Officer_Skill_Rows(8, rows, NUM_SKILL_ROWS);
  ASSERT_GE(n, 2);
  EXPECT_NE(skill_data[rows[0]].group, SKILL_GROUP_GENERAL);
  EXPECT_EQ(skill_data[rows[n - 1]].group, SKILL_GROUP_GENERAL);
  char text[400];
  Officer_Skill_Help_Text(SKILL_WEALTH + 1, 3, 8, text, sizeof text);
  EXPECT_NE(std::string(text).find("the Wise,"), std::string::npos) << text;
  EXPECT_NE(std::string(text).find("15"), std::string::npos) << text;  // the fixed bonus
  Officer_Skill_Help_Text(SKILL_FARMING, 3, 8, text, sizeof text);
  EXPECT_NE(std::string(text).find("3"), std::string::npos) << text;
}

// Each skill's help field lies over the skill's own line: the skills follow
// the name and the upkeep line, 17 pixels apart, from y 38 of the row.
TEST_F(LeadersRulesTest, EachSkillsHelpFieldLiesOnItsLine) {
  Hire_Leader(3, 0, LEADER_SHIP_OFFICER);
  leaders[3].general_skills = 0;
  leaders[3].special_skills = 0;
  Give_Leader_Skill(3, SKILL_ORDNANCE);
  Give_Leader_Skill(3, SKILL_COMMANDO);
  std::int16_t rows[NUM_SKILL_ROWS];
  ASSERT_EQ(Officer_Skill_Rows(3, rows, NUM_SKILL_ROWS), 2);
  officer_id_list[1] = 3;
  n_fltscrn_officers = 2;
  Clear_Fields();
  Wrapper_For_Offscrn_Help_Fields();
  for (int k = 0; k < 2; ++k) {
    const int line = 38 + 109 + 2 * 17 + 17 * k;  // row 1's k-th skill line
    const int f = officer_skill_help[1].field[k];
    ASSERT_GT(f, 0) << k;
    EXPECT_LE(fields[f].ymin, line) << k;
    EXPECT_GE(fields[f].ymax, line + 10) << k;
    EXPECT_EQ(officer_skill_help[1].row[k], rows[k]) << k;
  }
  Clear_Fields();
}

// The confirmation that sends a leader gives the turns, the leader's name
// and the target in the order of the language's text: in Italian the name
// may come first. A text in neither order gives way to the built-in one.
TEST_F(LeadersRulesTest, SendingALeaderTakesTheArgumentsInTheLanguagesOrder) {
  Hire_Leader(8, 0, LEADER_COLONY_LEADER);
  const int turns = Get_Star_Leader_ETA(0, 8, away_);
  ASSERT_GT(turns, 1);
  const std::string name = Leader_Name(8, false), n = std::to_string(turns);
  const struct {
    int language;
    const char* archive;
    const char* text;
    std::string expected;
  } cases[] = {
      {LANGUAGE_ENGLISH, "QESTRNGS.LBX", "Turns %d: %s to %s?",
       "Turns " + n + ": " + name + " to Away?"},
      {LANGUAGE_ITALIAN, "QISTRNGS.LBX", "%s: in %d turni a %s?",
       name + ": in " + n + " turni a Away?"},
      {LANGUAGE_ITALIAN, "QISTRNGS.LBX", "In %d turni %s va a %s?",
       "In " + n + " turni " + name + " va a Away?"},
      {LANGUAGE_ENGLISH, "QESTRNGS.LBX", "%s: in %d turns to %s?",
       "In " + n + " turns " + name + " can reach Away. Send?"},
      {LANGUAGE_ITALIAN, "QISTRNGS.LBX", "%d %d",
       "In " + n + " turns " + name + " can reach Away. Send?"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> table(NUM_Q_STRINGS);
    table[QS_ASK_SEND_LEADER_TURNS] = c.text;
    standin::Bytes block;
    for (const std::string& t : table) {
      block.insert(block.end(), t.begin(), t.end());
      block.push_back(0);
    }
    standin::Write_Lbx(testenv::Game_Dir() + "/" + c.archive, {block});
    settings.language = static_cast<std::uint8_t>(c.language);
    Load_Q_Strings();
    Script_Service_Answers("Confirmation_Box", {0});
    EXPECT_FALSE(Assign_Captain(8, away_));
    EXPECT_EQ(Last_Text("Confirmation_Box"), c.expected) << c.text;
  }
  settings.language = LANGUAGE_ENGLISH;
}

// The screen's boxes by type: 2 is a message box like 0 and the types above
// 5; 4 shows none.
TEST_F(LeadersRulesTest, TheScreensBoxesByType) {
  const struct {
    int type;
    const char* box;  // null: none
  } cases[] = {{USER_BOX_MESSAGE, "Message_Box"},
               {USER_BOX_CONFIRM, "Confirmation_Box"},
               {USER_BOX_TEXT, "Message_Box"},
               {USER_BOX_WARNING, "Warning_Box"},
               {USER_BOX_TIMED_TITLED, nullptr},
               {USER_BOX_TIMED, "Timed_Text_Box"},
               {6, "Message_Box"}};
  const char* const kBoxes[] = {"Message_Box", "Confirmation_Box", "Warning_Box", "Text_Box",
                                "Timed_Text_Box"};
  settings.difficulty = 1;  // the timed box stays a while
  for (const auto& c : cases) {
    Start_Service_Log();
    Officer_Screen_User_Box("A word", c.type);
    for (const char* box : kBoxes) {
      const bool expected = c.box != nullptr && std::strcmp(box, c.box) == 0;
      EXPECT_EQ(Service_Calls(box).size(), expected ? 1u : 0u) << "type " << c.type << " " << box;
    }
  }
}

// A ship of another empire takes no officer: the warning names the leader.
TEST_F(LeadersRulesTest, AForeignShipIsRefusedInTheLeadersName) {
  const int foreign = Add_Ship(1, away_);
  Hire_Leader(3, 0, LEADER_SHIP_OFFICER);
  EXPECT_FALSE(Assign_Captain(3, foreign));
  EXPECT_EQ(Last_Text("Warning_Box"), std::string(Leader_Name(3, false)) + " is not available.");
  EXPECT_EQ(+ship[foreign].officer, -1);
}

// The cost or upkeep figure is in the language's money unit.
TEST_F(LeadersRulesTest, PricesAreInTheLanguagesMoneyUnit) {
  Hire_Leader(6, 0, LEADER_COLONY_LEADER);
  leaders[6].status = LEADER_STATUS_OFFERED;
  leaders[6].value = 7;
  const int cost = Officer_Cost(0, 6);
  ASSERT_GT(cost, 0);
  const struct {
    int language;
    const char* unit;
  } cases[] = {{LANGUAGE_ENGLISH, "BC"},
               {LANGUAGE_GERMAN, "MC"},
               {LANGUAGE_FRENCH, "BC"},
               {LANGUAGE_ITALIAN, "BC"}};
  for (const auto& c : cases) {
    settings.language = static_cast<std::uint8_t>(c.language);
    char text[40];
    Officer_Price_Text(6, text, sizeof text);
    EXPECT_EQ(std::string(text), std::to_string(cost) + " " + c.unit) << c.language;
  }
  settings.language = LANGUAGE_ENGLISH;
}

TEST_F(LeadersRulesTest, WithoutAScreenTheLeadersGoBackAtOnce) {
  Hire_Leader(8, 0, LEADER_COLONY_LEADER);
  leaders[8].status = LEADER_STATUS_LIMBO;
  officer_screen_return_screen = SCREEN_FLEETS;
  current_screen = SCREEN_LEADERS;
  Officers_Screen();
  EXPECT_EQ(current_screen, SCREEN_FLEETS);
  EXPECT_EQ(leaders[8].status, LEADER_STATUS_POOL);
}

// ------------------------------------------------------------ the screen

class LeadersScreenTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    Set_Saved_View_Defaults();
    Kestin_Defaults();
    settings.language = LANGUAGE_ENGLISH;
    PLAYER_NUM = 0;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    home_ = Add_Star(100, 100, "Home");
    away_ = Add_Star(300, 200, "Away");
    home_colony_ = Add_Colony(0, Add_Planet(home_));
    Add_Colony(0, Add_Planet(away_));
    player[0].home_planet = colony[home_colony_].planet;
    star[home_].explored = star[away_].explored = 1;
    player[0].treasury = 1000;
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    StandinScreenTest::TearDown();
  }
  static bool Up() { return current_screen == SCREEN_LEADERS && function == Draw_Officer_Screen; }
  // The screen about to open on a kind (0 ship officers, 1 colony leaders),
  // from the screen given, with the caller's word 4 (a stack or a star).
  static void Opening(int kind, int from, int word4) {
    officer_scrn_type = static_cast<std::int16_t>(kind);
    officer_screen_return_screen = static_cast<std::uint8_t>(from);
    screen_data[4] = static_cast<std::int16_t>(word4);
    current_screen = SCREEN_LEADERS;
  }
  // The n-th confirmation is up.
  static std::function<bool()> Asking(std::size_t n) {
    return [n] { return Service_Calls("Confirmation_Box").size() == n; };
  }
  int home_ = -1, away_ = -1, home_colony_ = -1;
};

TEST_F(LeadersScreenTest, ColonyLeadersArePostedHiredPooledAndTheStarRecomputed) {
  Hire_Leader(1, 0, LEADER_COLONY_LEADER);
  Hire_Leader(5, 0, LEADER_COLONY_LEADER);
  leaders[5].status = LEADER_STATUS_OFFERED;
  const int cost = Officer_Cost(0, 5);
  officer_scrn_type = 1;
  officer_screen_return_screen = SCREEN_MAIN;
  screen_data[4] = static_cast<std::int16_t>(home_);
  current_screen = SCREEN_LEADERS;
  Script_Service_Answers("Hire_Officer_Popup", {1});
  // Leader 1 to the star shown (the home star): asked, then posted at once.
  When(Up).check([&] { EXPECT_EQ(officer_star_displayed, home_); }).click(RowX, RowY(0));
  When(Asking(1)).key(kYes);
  // The offer in row 1 is hired by a click.
  When([&] { return Up() && leaders[1].status == LEADER_STATUS_ASSIGNED; })
      .check([&] {
        EXPECT_EQ(star[home_].colony_leader[0], 1);
        EXPECT_EQ(leaders[1].location, home_);
        EXPECT_EQ(leaders[1].eta, 0);
      })
      .wait(4)
      .click(RowX, RowY(1));
  // Pool mode, then leader 1 is taken off its post.
  When([&] {
    return Up() && leaders[5].status == LEADER_STATUS_POOL;
  }).check([&] {
      EXPECT_EQ(+player[0].treasury, 1000 - cost);
    }).key(kPool);
  When([] { return Up() && officer_button_mode == OFFICER_MODE_POOL; }).click(RowX, RowY(0));
  When([&] { return Up() && leaders[1].status == LEADER_STATUS_LIMBO; })
      .check([&] { EXPECT_EQ(star[home_].colony_leader[0], -1); })
      .wait(2)
      .key(KEY_ESC);
  Officers_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(leaders[1].status, LEADER_STATUS_POOL);
  EXPECT_EQ(leaders[5].status, LEADER_STATUS_POOL);
  EXPECT_EQ(prev_leaders, nullptr);
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(LeadersScreenTest, EveryPostFitsUnderThePortrait) {
  // The post line is centred under the portrait (83 pixels on the screen,
  // 80 in the offer popups) and may take two pixels on each side; a longer
  // text runs off the screen's left edge.
  Hire_Leader(1, 0, LEADER_COLONY_LEADER);
  const struct {
    std::uint8_t status;
    std::int16_t eta;
  } posts[] = {{LEADER_STATUS_POOL, 0},
               {LEADER_STATUS_LIMBO, 0},
               {LEADER_STATUS_OFFERED, 0},
               {LEADER_STATUS_OFFERED, LEADER_OFFER_TURNS - 1}};
  const std::uint8_t colors[8] = {1, 5, 5, 5, 5, 5, 5, 5};
  Set_Font_Style(2, colors);
  for (const auto& post : posts) {
    leaders[1].status = post.status;
    leaders[1].eta = post.eta;
    for (const bool on_screen : {true, false}) {
      char text[120];
      Officer_Post_Text(1, on_screen, text, sizeof text);
      EXPECT_NE(text[0], 0) << +post.status;
      EXPECT_LE(Get_String_Width(text), (on_screen ? 83 : 80) + 4) << text;
    }
  }
}

TEST_F(LeadersScreenTest, ShipOfficersArePostedToWarshipsOfTheStackInWordFour) {
  const int warship = Add_Ship(0, home_);
  const int settler = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  const int foreign = Add_Ship(1, away_);
  (void)settler;
  Hire_Leader(3, 0, LEADER_SHIP_OFFICER);
  Hire_Leader(4, 0, LEADER_SHIP_OFFICER);
  leaders[4].status = LEADER_STATUS_DEAD;
  officer_scrn_type = 0;
  officer_screen_return_screen = SCREEN_FLEETS;
  Build_Ship_Icons();
  // Word 4 names the foreign stack: the human's own is shown instead.
  screen_data[4] = Ship_Stack_From_Ship_Id(foreign);
  current_screen = SCREEN_LEADERS;
  When(Up)
      .check([&] {
        EXPECT_EQ(n_fltscrn_officers, 1);
        ASSERT_GT(n_fltscrn_big_icons, 0);
        EXPECT_EQ(fltscrn_big_icon[0].ship, warship);
      })
      .click(RowX, RowY(0));
  When([] { return Up() && officer_selected == 3; }).click(302 + 20, 19 + 20);
  When(Asking(1)).key(kYes);
  When([&] { return Up() && ship[warship].officer == 3; })
      .check([&] {
        EXPECT_EQ(leaders[3].status, LEADER_STATUS_ASSIGNED);
        EXPECT_EQ(leaders[3].eta, 0);  // beside the home star
      })
      .key(kDismiss);
  When([] { return Up() && officer_button_mode == OFFICER_MODE_DISMISS; }).click(RowX, RowY(0));
  When(Asking(2)).key(kYes);
  When([&] { return Up() && n_fltscrn_officers == 0; }).wait(2).key(KEY_ESC);
  Officers_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_FLEETS);
  EXPECT_EQ(+ship[warship].officer, -1);
  EXPECT_NE(leaders[3].owner, 0);
  EXPECT_EQ(Check_Galaxy(), 0);
}

// Every skill of every row answers a right click with its help, the first
// skill of the first row as well (its field is the screen's first to take a
// right click of its own).
TEST_F(LeadersScreenTest, EverySkillOfEveryRowAnswersARightClick) {
  for (int l : {1, 2}) {
    Hire_Leader(l, 0, LEADER_COLONY_LEADER);
    leaders[l].general_skills = 0;
    leaders[l].special_skills = 0;
    Give_Leader_Skill(l, SKILL_FARMING);
    Give_Leader_Skill(l, SKILL_SCIENCE);
  }
  officer_scrn_type = 1;
  officer_screen_return_screen = SCREEN_MAIN;
  screen_data[4] = static_cast<std::int16_t>(home_);
  current_screen = SCREEN_LEADERS;
  struct Click {
    int row, skill;
  };
  const Click clicks[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  std::size_t shown = 0;
  for (const Click& c : clicks) {
    const int line = 38 + 2 * 17 + 17 * c.skill + 109 * c.row;
    When([shown] {
      return Up() && Service_Calls("Text_Box").size() == shown;
    }).click(150, line + 4, 2);
    When([shown] { return Service_Calls("Text_Box").size() == shown + 1; }).wait(2).click(600, 470);
    ++shown;
  }
  When([] { return Up() && Service_Calls("Text_Box").size() == 4; }).wait(2).key(KEY_ESC);
  Officers_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  const auto boxes = Service_Calls("Text_Box");
  ASSERT_EQ(boxes.size(), 4u);
  std::int16_t rows[NUM_SKILL_ROWS];
  ASSERT_EQ(Officer_Skill_Rows(1, rows, NUM_SKILL_ROWS), 2);
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const Click& c = clicks[k];
    const int leader = officer_id_list[c.row];
    char text[400];
    Officer_Skill_Help_Text(rows[c.skill], Officer_Skill_Bonus(0, leader, rows[c.skill]), leader,
                            text, sizeof text);
    EXPECT_EQ(boxes[k].text, text) << "row " << c.row << " skill " << c.skill;
  }
}

// The stack under the pointer is told by its owner and the count of each
// kind: colony ships, outpost ships and transports (one text for one ship,
// another for several), then the combat ships by hull size.
TEST_F(LeadersScreenTest, AStackIsToldByEveryKindItHolds) {
  const struct {
    int colony, outpost, transport, frigates;
    const char* counts;  // %s: the hull's name for the count of frigates
  } cases[] = {
      {1, 2, 1, 1, "1 colony ship, 2 outpost ships, 1 transport, 1 %s"},
      {0, 1, 0, 0, "1 outpost ship"},
      {2, 0, 3, 2, "2 colony ships, 3 transports, 2 %s"},
      {0, 0, 0, 3, "3 %s"},
  };
  const int star_at[] = {home_, away_, Add_Star(500, 300, "Third"), Add_Star(700, 500, "Fourth")};
  int first_ship[4];
  for (int i = 0; i < 4; ++i) {
    const auto& c = cases[i];
    first_ship[i] = -1;
    const struct {
      int n;
      std::uint8_t type;
    } kinds[] = {{c.colony, SHIP_TYPE_COLONY},
                 {c.outpost, SHIP_TYPE_OUTPOST},
                 {c.transport, SHIP_TYPE_TRANSPORT},
                 {c.frigates, SHIP_TYPE_WARSHIP}};
    for (const auto& k : kinds) {
      for (int n = 0; n < k.n; ++n) {
        const int made = Add_Ship(0, star_at[i], 0, k.type);
        if (first_ship[i] < 0) first_ship[i] = made;
      }
    }
  }
  Build_Ship_Icons();
  std::string race = Race_Name_String(0);
  for (char& ch : race) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (int i = 0; i < 4; ++i) {
    const auto& c = cases[i];
    char counts[160];
    std::snprintf(counts, sizeof counts, c.counts, Hull_Count_Name(0, c.frigates));
    char text[300];
    Galmap_Scanned_Ship_Text(Small_Icon_Of_Stack(Ship_Stack_From_Ship_Id(first_ship[i])), text,
                             sizeof text);
    EXPECT_EQ(std::string(text), race + " FLEET\r" + counts) << i;
  }
}

// The shown page's pixels of a rectangle, row by row.
std::vector<std::uint8_t> Shown(int x1, int y1, int x2, int y2) {
  std::vector<std::uint8_t> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(testenv::Shown_Pixel(x, y));
  return out;
}

// The description of the stack under the pointer on the small map stands in
// its plate below the map: the attackers' stacks in their own colour, which
// reads on the plate, and a description too long for the plate's height in
// the usual style in the next smaller one.
TEST_F(LeadersScreenTest, TheStackUnderThePointerIsToldInsideItsPlate) {
  // The plate of the stand-in screen (the description's box, 203 x 21 from
  // (364, 412), with room for the letters below the line).
  constexpr int kPlateX1 = 364, kPlateY1 = 408, kPlateX2 = 568, kPlateY2 = 434;
  const char* const kHulls[4][2] = {{"Frigate", "Frigates"},
                                    {"Destroyer", "Destroyers"},
                                    {"Cruiser", "Cruisers"},
                                    {"Battleship", "Battleships"}};
  for (int h = 0; h < 4; ++h) {
    hull_data[h].name = kHulls[h][0];
    hull_data[h].description = kHulls[h][1];
  }
  // The attackers' stack at the human's colony, and one of the human's of
  // every kind and of four sizes.
  const int attacker = Add_Ship(OWNER_ZIRODOZ, away_, 2);
  const int big = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  Add_Ship(0, home_, 0, SHIP_TYPE_OUTPOST);
  Add_Ship(0, home_, 0, SHIP_TYPE_TRANSPORT);
  for (int hull = 0; hull < 4; ++hull) Add_Ship(0, home_, hull);
  Hire_Leader(3, 0, LEADER_SHIP_OFFICER);
  Build_Ship_Icons();
  Opening(0, SCREEN_MAIN, Ship_Stack_From_Ship_Id(big));
  std::vector<std::uint8_t> plain;
  // The page with no stack under the pointer, then each stack's: the
  // icons' places are known once the screen has laid them out.
  When(Up).move(600, 470);
  When([] { return Up() && scanned_small_ship < 0; }).wait(2).check([&] {
    plain = Shown(kPlateX1 - 60, 404, kPlateX2 + 60, 440);
    for (const int s : {attacker, big}) {
      const int icon = Small_Icon_Of_Stack(Ship_Stack_From_Ship_Id(s));
      ASSERT_GE(icon, 0);
      const s_small_icon& at = fltscrn_small_icon[icon];
      When(Up).move(at.x + at.width / 2, at.y + at.height / 2);
      When([icon] { return Up() && scanned_small_ship == icon; }).wait(2).check([&, s] {
        const auto shown = Shown(kPlateX1 - 60, 404, kPlateX2 + 60, 440);
        const int width = kPlateX2 - kPlateX1 + 121;
        const std::uint8_t plate = testenv::Shown_Pixel(kPlateX1 + 1, kPlateY1 + 1);
        std::set<int> colours;
        int changed = 0;
        for (std::size_t k = 0; k < shown.size(); ++k) {
          if (shown[k] == plain[k]) continue;
          ++changed;
          const int x = kPlateX1 - 60 + static_cast<int>(k) % width;
          const int y = 404 + static_cast<int>(k) / width;
          EXPECT_TRUE(x >= kPlateX1 && x <= kPlateX2 && y >= kPlateY1 && y <= kPlateY2)
              << "ship " << s << " at " << x << ", " << y;
          colours.insert(shown[k]);
        }
        EXPECT_GT(changed, 20) << s;
        for (const int c : colours) EXPECT_GE(test::Contrast_Ratio(c, plate), 3.0) << c;
        if (s == attacker) {
          EXPECT_EQ(colours, (std::set<int>{73}));
        }
      });
    }
    When(Up).wait(2).key(KEY_ESC);
  });
  Officers_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

// In hire mode the pointer asks whom to hire, and the price of any leader
// under it, hired or offered, shows on the plate that takes the hire
// button's place; cancelling brings the arrow back.
TEST_F(LeadersScreenTest, HireModeAsksWhoAndPricesAnyLeaderUnderThePointer) {
  constexpr std::uint16_t kHire = 0x2368, kCancel = 0x2D78;  // 'h', 'x'
  Hire_Leader(1, 0, LEADER_COLONY_LEADER);                   // row 0, in the pool
  Hire_Leader(5, 0, LEADER_COLONY_LEADER);                   // row 1, offered
  leaders[5].status = LEADER_STATUS_OFFERED;
  leaders[1].value = leaders[5].value = 7;
  Opening(1, SCREEN_MAIN, home_);
  std::vector<std::uint8_t> plate;
  const auto Plate = [] { return Shown(300, 441, 457, 467); };
  When(Up).check([] { EXPECT_EQ(current_mouse_list, mouse_list_arrow); }).key(kHire);
  When([] {
    return Up() && officer_button_mode == OFFICER_MODE_HIRE;
  }).check([] {
      EXPECT_EQ(current_mouse_list, mouse_list_who);
    }).move(600, 300);
  When([] { return Up() && officer_scanned < 0; })
      .wait(2)
      .check([&] { plate = Plate(); })
      .move(RowX, RowY(0));
  When([] { return Up() && officer_scanned == 1; })
      .wait(2)
      .check([&] {
        EXPECT_NE(Plate(), plate);  // the pool leader's price
      })
      .move(RowX, RowY(1));
  When([] { return Up() && officer_scanned == 5; })
      .wait(2)
      .check([&] {
        EXPECT_NE(Plate(), plate);  // the offer's
      })
      .key(kCancel);
  When([] {
    return Up() && officer_button_mode == OFFICER_MODE_NORMAL;
  }).check([] {
      EXPECT_EQ(current_mouse_list, mouse_list_arrow);
    }).key(KEY_ESC);
  Officers_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(leaders[5].status, LEADER_STATUS_OFFERED);
}

// The chosen star's frame on the small map flashes up and down through six
// shades, from its start value 2: five frames a step, turning every 25.
TEST_F(LeadersScreenTest, TheChosenStarFlashesThroughSixShades) {
  Opening(1, SCREEN_MAIN, home_);
  std::set<int> seen;
  // The screen draws a frame every few passes: some 65 frames.
  for (int pass = 0; pass < 200; ++pass) When(Up).check([&] { seen.insert(offscrn_flash_value); });
  When(Up).key(KEY_ESC);
  Officers_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

// Opened from the turn's reports, the screen cannot open a colony: a click
// on a colonised planet of the star shown says so, a click on a planet
// without a colony says nothing.
TEST_F(LeadersScreenTest, FromTheReportsOnlyAColonisedPlanetSaysColoniesOpenElsewhere) {
  const int bare = Add_Planet(home_);
  Opening(1, SCREEN_REPORTS, home_);
  // The planets' fields are known once the screen has laid them out.
  When(Up).wait(2).check([&] {
    int at[2][2] = {{-1, -1}, {-1, -1}};  // bare, colonised
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int p = star[home_].planet[o];
      const int field = planet_buttons[o];
      if (p < 0 || field <= 0) continue;
      const int k = p == bare ? 0 : 1;
      at[k][0] = (fields[field].xmin + fields[field].xmax) / 2;
      at[k][1] = (fields[field].ymin + fields[field].ymax) / 2;
    }
    ASSERT_GE(at[0][0], 0);
    ASSERT_GE(at[1][0], 0);
    const int star_field = galaxy_map_star_field[home_];
    ASSERT_GT(star_field, 0);
    // The bare planet; then the pointer over the home star on the small map
    // shows that the screen went on (a box would hold the pointer's moves).
    When(Up).wait(4).click(at[0][0], at[0][1]);
    When(Up).move((fields[star_field].xmin + fields[star_field].xmax) / 2,
                  (fields[star_field].ymin + fields[star_field].ymax) / 2);
    When([this] {
      return Up() && galaxy_map_scanned_star == home_;
    }).check([] {
        EXPECT_TRUE(Service_Calls("Message_Box").empty());
      }).click(at[1][0], at[1][1]);
    When([] { return Service_Calls("Message_Box").size() == 1; }).wait(10).click(320, 240);
    When([] { return Up() && Service_Calls("Message_Box").size() == 1; }).wait(4).key(KEY_ESC);
  });
  Officers_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  const auto boxes = Service_Calls("Message_Box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Q_Message(QS_REPORTS_NO_COLONY_VIEW));
}

// Dismissing leader after leader in one visit loads the portraits of the
// leaders shown again into their own block: the screen block fills no
// further, and the twelfth dismissal still finds room.
TEST_F(LeadersScreenTest, DismissalsLoadThePortraitsIntoTheirOwnBlock) {
  constexpr int kDismissals = 12;
  for (int l = 1; l <= kDismissals + 2; ++l) Hire_Leader(l, 0, LEADER_COLONY_LEADER);
  Opening(1, SCREEN_MAIN, home_);
  std::int32_t used = -1;
  When(Up).check([&] { used = Block_Used(screen_seg); });
  for (int k = 0; k < kDismissals; ++k) {
    When(Up).key(kDismiss);
    When([] { return Up() && officer_button_mode == OFFICER_MODE_DISMISS; }).click(RowX, RowY(0));
    When(Asking(static_cast<std::size_t>(k) + 1)).key(kYes);
    When([k] { return Up() && leaders[k + 1].owner != 0; }).wait(2).check([&, k] {
      EXPECT_EQ(Block_Used(screen_seg), used) << "dismissal " << k + 1;
      EXPECT_EQ(officer_id_list[0], k + 2);
      EXPECT_NE(officer_portraits[k + 2], nullptr);
    });
  }
  When(Up).key(KEY_ESC);
  Officers_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(n_fltscrn_officers, 2);
}

// A stack of 25 ships is longer than the fleet box's page of 15: the thumb
// dragged to the bottom of its track shows the last page, and the last ship
// is under the pointer in its last cell.
TEST_F(LeadersScreenTest, DraggingTheThumbToTheBottomShowsTheLastShip) {
  int first = -1;
  for (int k = 0; k < 25; ++k) {
    const int s = Add_Ship(0, home_);
    if (first < 0) first = s;
  }
  Hire_Leader(3, 0, LEADER_SHIP_OFFICER);
  officer_scrn_type = 0;
  officer_screen_return_screen = SCREEN_FLEETS;
  Build_Ship_Icons();
  screen_data[4] = Ship_Stack_From_Ship_Id(first);
  current_screen = SCREEN_LEADERS;
  constexpr int kThumbX = OFFSCRN_SCROLL_X + OFFSCRN_SCROLL_WIDTH / 2;
  constexpr int kBottom = OFFSCRN_SCROLL_Y + OFFSCRN_SCROLL_TRACK;
  // Entry 24 on the last page (rows 2..4): cell 14, column 4, row 2.
  constexpr int kLastCellX = 302 + 4 * 62 + 20, kLastCellY = 19 + 2 * 60 + 20;
  int last = -1;
  When(Up)
      .check([&] {
        ASSERT_EQ(n_fltscrn_big_icons, 25);
        EXPECT_EQ(fltscrn_big_icon[24].field, -1000);
        last = fltscrn_big_icon[24].ship;
      })
      .drag(kThumbX, OFFSCRN_SCROLL_Y + 8, kThumbX, kBottom, kDragPumps);
  When([] {
    return Up() && big_icon_first_row == 2 && fltscrn_big_icon[24].field > 0;
  }).move(kLastCellX, kLastCellY);
  When([] {
    return Up() && scanned_big_ship == 24;
  }).check([&] {
      EXPECT_EQ(fltscrn_big_icon[scanned_big_ship].ship, last);
    }).key(KEY_ESC);
  Officers_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_FLEETS);
}

}  // namespace
