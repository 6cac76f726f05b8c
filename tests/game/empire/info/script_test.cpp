// A fixture game played through the screen loop by clicks and keys: the
// Info screen's five subscreens and a turn message opening its colony and
// back; the races screen (spies moved, a mission set, an empire ignored, its
// race report); then a turn that leaves one empire ends the game with the
// score, the hall of fame's new entry flashing, and the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/info/info.h"
#include "game/empire/races/races.h"
#include "game/empire/score/score.h"
#include "game/empire/summary/turn_summary_popup.h"
#include "game/model/gamedata.h"
#include "game/model/history/player_lists.h"
#include "game/model/inner_screens.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/spies/counters.h"
#include "game/model/startup.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/shell/loop/screen_control.h"
#include "game/ui/screen.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "tests/game/empire/info/info_tabs.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/input_gate.h"
#include "tests/support/standin_data.h"

namespace {

using namespace fixture;
using testenv::When;

using infotest::kTabX;
using infotest::kTabY;
using testenv::kScreenPass;
constexpr int kColonyReturnX = 590, kColonyReturnY = 468;

// The main screen and the main menu are stand-ins: the main screen opens
// the next screen of the play, the main menu ends it.
std::vector<int> plan;
std::vector<int> visited;

void Scripted_Main_Screen() {
  visited.push_back(SCREEN_MAIN);
  // As the main screen, it takes the screen block afresh.
  Allocate_First_Block(screen_seg, 1);
  return_screen = SCREEN_MAIN;
  if (plan.empty()) {
    current_screen = SCREEN_QUIT;
    return;
  }
  current_screen = static_cast<std::int16_t>(plan.front());
  plan.erase(plan.begin());
}

// The colony screen as the game has it, its visit recorded.
void Recorded_Colony_Screen() {
  visited.push_back(SCREEN_COLONY);
  Colony_Screen();
}

void Scripted_Main_Menu() {
  visited.push_back(SCREEN_MAIN_MENU);
  current_screen = SCREEN_QUIT;
}

class EmpireInfoScriptTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    const std::string dir = testenv::Game_Dir();
    for (const auto& e : std::filesystem::directory_iterator(test::Standin_Data())) {
      const std::string name = e.path().filename().string();
      if (name.rfind(HOF_FILE, 0) == 0) continue;
      std::filesystem::create_symlink(e.path(), dir + "/" + name);
    }
    plat::fs::set_game_dir(dir);
    New_Galaxy(3);
    Init_Tech();
    Load_Tech_Names();
    settings.language = LANGUAGE_ENGLISH;
    PLAYER_NUM = 0;
    const int home = Add_Star(100, 100, "Home");
    planet_ = Add_Planet(home);
    colony_ = Add_Colony(0, planet_, 6);
    player[0].home_planet = static_cast<std::int16_t>(planet_);
    const int away = Add_Star(300, 200, "Away");
    rival_colony_ = Add_Colony(1, Add_Planet(away), 3);
    Meet(0, 1);
    Meet(0, 2);
    player[2].eliminated = 1;
    player[0].eliminated_on[2] = 35000;
    for (int a = 1; a < 40; ++a) player[0].tech_app[a] = TECH_KNOWN;
    Set_My_Spy_Number(1, 4);
    Set_My_Agent_Number(1);
    first_msg[0] = 0;
    n_msgs[0] = 2;
    msgs[0] = Make_Colony_Msg(COLONY_MSG_PRODUCT_FINISHED, planet_, 1);
    msgs[1] = Make_Msg(MSG_FINANCIAL, 1);
    Install_Screen_Table();
    screen_table[SCREEN_MAIN] = Scripted_Main_Screen;
    screen_table[SCREEN_MAIN_MENU] = Scripted_Main_Menu;
    screen_table[SCREEN_COLONY] = Recorded_Colony_Screen;
    plan = {SCREEN_INFO, SCREEN_RACES, SCREEN_NEXT_TURN};
    visited.clear();
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    StandinScreenTest::TearDown();
  }
  static bool Info_Up(int subscreen) { return info_shown_subscreen == subscreen; }
  // Up once faded in: the screen builds its fields while dark, and a click
  // made before goes with the fields it was made on.
  static bool Races_Up() {
    return race_screen_up == 1 && race_report_up == 0 && Get_Fade_Percent() == 0;
  }
  int planet_ = -1, colony_ = -1, rival_colony_ = -1;
};

TEST_F(EmpireInfoScriptTest, InfoRacesAndEndOfGame) {
  // The Info screen: every subscreen, then the colony of the first message.
  player[0].info_buttons = 0;
  When([] {
    return Info_Up(SUBSCREEN_HISTORY);
  }).check([] {
      EXPECT_EQ(player[0].info_buttons & 0x0F, 0x0F);
    }).click(kTabX, kTabY[SUBSCREEN_REVIEW]);
  When([] { return Info_Up(SUBSCREEN_REVIEW); }).click(kTabX, kTabY[SUBSCREEN_RACES]);
  When([] {
    return Info_Up(SUBSCREEN_RACES);
  }).check([] {
      EXPECT_EQ(active_count, 3);
    }).click(kTabX, kTabY[SUBSCREEN_REFERENCE]);
  When([] { return Info_Up(SUBSCREEN_REFERENCE); }).click(kTabX, kTabY[SUBSCREEN_TURN]);
  When([] { return Info_Up(SUBSCREEN_TURN); }).move(300, 100).wait(kScreenPass).click(300, 100);
  When([] {
    return function == Draw_Colony_Screen && colony_screen_waiting != 0;
  }).click(kColonyReturnX, kColonyReturnY);
  // Back from the colony, the same message is selected.
  When([] {
    return running_screen == SCREEN_INFO && Info_Up(SUBSCREEN_TURN) &&
           std::count(visited.begin(), visited.end(), SCREEN_COLONY) == 1;
  })
      .check([] {
        EXPECT_EQ(g_turn_message_ix, 0);
        ASSERT_NE(g_selected_msg_p, nullptr);
        EXPECT_EQ(g_selected_msg_p->head_number, 0);
      })
      .key(KEY_ESC);
  // The races screen: the four spies go home, sabotage, empire 1 ignored and
  // reported.
  When([] { return Races_Up() && g_in_spy_mode == 0; }).click(126, 108);
  When([] { return Races_Up() && g_in_spy_mode == 1; }).click(400, 400);
  When([] {
    return Races_Up() && g_in_spy_mode == 0 && agent_group.count == 5;
  }).click(120 + 76 + 10, 126 + 6);
  When([] { return Races_Up() && race_display[0].mission == 2; }).key(0x1769);  // 'i'
  When([] { return Races_Up() && g_in_who_mode == 1; }).click(60, 60);
  When([] { return Races_Up() && Is_Ignoring(0, 1); })
      .check([] {
        EXPECT_EQ(Get_My_Agent_Number(), 5);
        EXPECT_EQ(Get_My_Spy_Number(1), 0);
        EXPECT_EQ(Get_My_Spy_Mission(1), SPY_MISSION_SABOTAGE);
      })
      .key(0x1372);  // 'r'
  When([] { return Races_Up() && g_in_who_mode == 1; }).click(60, 60);
  When([] { return race_report_up == 1; }).wait(6).key(KEY_ESC);
  When([] { return Races_Up() && g_in_who_mode == 0; }).wait(6).key(KEY_ESC);
  // The turn: empire 1's last colony is gone, the game ends with the score.
  When([] {
    return score_screen_up == SCORE_SCREEN_UP;
  }).check([] {
      EXPECT_EQ(hi.eliminated_count, 1);
    }).click(320, 240);
  When([] { return Service_Calls("Warning_Box").size() == 1; }).wait(10).click(320, 240);
  When([] { return score_screen_up == HALL_OF_FAME_UP; })
      .check([] {
        EXPECT_GE(entry_to_flash, 0);
        EXPECT_STREQ(hof.name[entry_to_flash], player[0].emperor_name);
      })
      .key(KEY_ESC);
  current_screen = SCREEN_MAIN;
  // Empire 1 leaves during the turn's start: its colony is emptied now.
  colony[rival_colony_].population = 0;
  colony[rival_colony_].outpost = 1;
  Screen_Control();
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_FALSE(visited.empty());
  EXPECT_EQ(visited.back(), SCREEN_MAIN_MENU);
  EXPECT_EQ(previous_screen, SCREEN_MAIN_MENU);
  ASSERT_TRUE(Read_HOF_File());
  bool entered = false;
  for (int k = 0; k < HOF_ENTRIES; ++k)
    entered = entered || std::strcmp(hof.name[k], player[0].emperor_name) == 0;
  EXPECT_TRUE(entered);
}

}  // namespace
