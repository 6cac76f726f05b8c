// The screen-state loop, run over a table of recording screens.
#include "game/shell/loop/screen_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/multiplayer/setup/setup.h"
#include "platform/platform.h"

namespace {

struct Step {
  int next;            // current_screen the screen sets
  int return_to = -2;  // return_screen it sets (-2: leaves it)
};

std::vector<int> ran;
std::vector<int> previous_seen;
std::vector<Step> script;

void Recording_Screen() {
  ran.push_back(current_screen);
  previous_seen.push_back(previous_screen);
  ASSERT_FALSE(script.empty());
  const Step s = script.front();
  script.erase(script.begin());
  current_screen = static_cast<std::int16_t>(s.next);
  if (s.return_to != -2) return_screen = static_cast<std::int16_t>(s.return_to);
}

class ScreenLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    ran.clear();
    previous_seen.clear();
    script.clear();
    for (auto& entry : screen_table) {
      if (entry != nullptr) entry = Recording_Screen;
    }
  }
  void TearDown() override { Reset_All_Modules(); }
};

TEST_F(ScreenLoopTest, RunsScreensUntilSevenAndRecordsThePreviousScreen) {
  current_screen = 10;
  script = {{13}, {39}, {0}, {8}, {10}, {7}};
  Screen_Control();
  EXPECT_EQ(ran, (std::vector<int>{10, 13, 39, 0, 8, 10}));
  EXPECT_EQ(previous_seen, (std::vector<int>{255, 10, 13, 39, 0, 8}));
  EXPECT_EQ(previous_screen, 10);
}

TEST_F(ScreenLoopTest, AfterScreen37PreviousStaysAndAfter41ItReads22) {
  current_screen = 39;
  script = {{37}, {0}, {41}, {4}, {7}};
  Screen_Control();
  EXPECT_EQ(ran, (std::vector<int>{39, 37, 0, 41, 4}));
  // 37 leaves the 39 before it; 41 records 22.
  EXPECT_EQ(previous_seen, (std::vector<int>{255, 39, 39, 0, 22}));
}

TEST_F(ScreenLoopTest, ClearsTheEscapeFlagBeforeEveryScreen) {
  screen_table[0] = [] {
    EXPECT_EQ(global_esc, 0);
    global_esc = 1;
    current_screen = ran.size() < 2 ? 0 : 7;
    ran.push_back(0);
  };
  current_screen = 0;
  Screen_Control();
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ScreenLoopTest, NumberWithoutScreenGoesBackToTheMainMenu) {
  for (int bad : {2, 5, 11, 19, 23, 24, 26, 27, 38, 42, 44, 300, -1}) {
    ran.clear();
    script = {{7}};
    current_screen = static_cast<std::int16_t>(bad);
    testing::internal::CaptureStderr();
    Screen_Control();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ran, std::vector<int>{10}) << bad;
    EXPECT_NE(log.find("internal error"), std::string::npos) << bad;
  }
}

class ScreenTableTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_All_Modules(); }
  void TearDown() override { Reset_All_Modules(); }
};

TEST_F(ScreenTableTest, EveryNumberedScreenHasAFunction) {
  const int with_screen[] = {0,  1,  3,  4,  6,  8,  9,  10, 12, 13, 14, 15, 16, 17, 18, 20, 21,
                             22, 25, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 39, 40, 41, 43};
  int count = 0;
  for (int s = 0; s < NUM_SCREENS; ++s) count += screen_table[s] != nullptr;
  EXPECT_EQ(count, static_cast<int>(std::size(with_screen)));
  for (int s : with_screen) EXPECT_NE(screen_table[s], nullptr) << s;
}

TEST_F(ScreenTableTest, HallOfFameAndDistanceScreensReturn) {
  screen_table[SCREEN_HALL_OF_FAME]();
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  return_screen = SCREEN_FLEETS;
  screen_table[SCREEN_DISTANCE]();
  EXPECT_EQ(current_screen, SCREEN_FLEETS);
}

TEST_F(ScreenTableTest, NetworkScreensThatDeclineGoToMultiplayer) {
  // Nobody at the machine and nobody else in the lobby within the wait: the
  // host alone does not start, the joiner finds no game and nobody picks an
  // empire of a loaded game.
  Allocate_Data_Space();
  plat::set_input_ended(true);
  net_setup_wait_seconds = 0;
  for (int s : {SCREEN_START_NET, SCREEN_JOIN_NET, SCREEN_LOAD_NET}) {
    current_screen = static_cast<std::int16_t>(s);
    screen_table[s]();
    EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER) << s;
  }
  plat::set_input_ended(false);
}

TEST_F(ScreenTableTest, DefaultScreensEndAtTheMainMenuWhichQuits) {
  // Whatever screen a game starts on, the neutral screens lead back to the
  // main menu. The main screen and the main menu are real screens that wait
  // for the player: here the player leaves the one for the main menu and
  // quits from the other.
  screen_table[SCREEN_MAIN] = [] { current_screen = SCREEN_MAIN_MENU; };
  screen_table[SCREEN_MAIN_MENU] = [] { current_screen = SCREEN_QUIT; };
  for (int start : {SCREEN_REPORTS, SCREEN_HOTSEAT_SELECT, SCREEN_MAIN, SCREEN_NET_NEXT_TURN}) {
    current_screen = static_cast<std::int16_t>(start);
    return_screen = SCREEN_MAIN;
    Screen_Control();
    EXPECT_EQ(current_screen, SCREEN_QUIT) << start;
  }
}

}  // namespace
