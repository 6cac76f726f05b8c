// The whole start-up road on the stand-in data set: the program starts, runs
// the screen loop (the player quits from the main menu) and ends with its
// thank-you text and exit code 0.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "game/mainscreen/map/ship_icons.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/shell/startup/start_up.h"
#include "platform/fs.h"
#include "platform/headless/headless.h"
#include "tests/support/fatal.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"

namespace {

class StartupRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::Start_Headless({false, false, false});
    test::Copy_Standin_Data(testenv::Game_Dir());
    if (!plat::fs::exists("DODEDAZ.INI")) {
      std::FILE* f = plat::fs::open("DODEDAZ.INI", "w");
      std::fputs(".\n", f);
      std::fclose(f);
    }
  }
  void TearDown() override { testenv::Stop_Headless(); }
};

// The player presses Q until the main menu takes it (the intro and the
// menu's opening animation take keys too).
void Quit_From_The_Main_Menu() {
  for (int i = 0; i < 400; ++i) plat::headless::script().wait(30).text("q");
}

char arg0[] = "astrarch";
char skip[] = "/skipintro";

TEST_F(StartupRoadTest, RunsToTheThankYouText) {
  char* argv[] = {arg0, skip, nullptr};
  Quit_From_The_Main_Menu();
  EXPECT_FATAL(main2(2, argv), 0, "Thanks for playing Astrarch");
  EXPECT_TRUE(plat::fs::exists("QOV.SET"));
}

TEST_F(StartupRoadTest, WithTheIntroToo) {
  char* argv[] = {arg0, nullptr};
  Quit_From_The_Main_Menu();
  EXPECT_FATAL(main2(1, argv), 0, "Thanks for playing Astrarch");
}

TEST_F(StartupRoadTest, LoadingMessageIsShownAndTheMainMenuComesFirst) {
  char* argv[] = {arg0, skip, nullptr};
  Start_Up(2, argv);
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  // Without the logos and the intro the menu still opens with its animation.
  EXPECT_EQ(pan_main_menu_panel, 1);
  EXPECT_NE(screen_seg, nullptr);
  int lit = 0;
  for (int y = 8; y < 24; ++y) {
    for (int x = 5; x < 200; ++x) lit += testenv::Shown_Pixel(x, y) != 0;
  }
  EXPECT_GT(lit, 50);  // the text at (5, 10)
}

TEST_F(StartupRoadTest, ShipIconSizesComeFromTheMainPictures) {
  char* argv[] = {arg0, skip, nullptr};
  Start_Up(2, argv);
  // The largest icon (zoom level 0) is entry 205 + 3; the stand-in wedges
  // grow with the zoom.
  std::int16_t w = 0, h = 0, small_w = 0, small_h = 0;
  Get_Ship_Icon_Dimensions(3, &w, &h);
  Get_Ship_Icon_Dimensions(0, &small_w, &small_h);
  EXPECT_GT(w, small_w);
  EXPECT_GT(h, small_h);
  EXPECT_GT(small_w, 1);
}

TEST_F(StartupRoadTest, MissingDiplomatArchiveStopsTheStart) {
  plat::fs::remove("diplomat.lbx");
  char* argv[] = {arg0, skip, nullptr};
  EXPECT_FATAL(main2(2, argv), 1, "Cannot locate all game files");
}

TEST(StartupRoadDataPath, ArchivesInTheNamedDirectoryOnly) {
  testenv::Start_Headless({false, false, false});
  const std::string data = testenv::Game_Dir() + "/d";
  ASSERT_LT(data.size(), 48u);  // what the archive readers accept
  ASSERT_EQ(::mkdir(data.c_str(), 0755), 0);
  test::Copy_Standin_Data(data);
  std::FILE* f = plat::fs::open("DODEDAZ.INI", "w");
  std::fprintf(f, "%s\n", data.c_str());
  std::fclose(f);
  char* argv[] = {arg0, skip, nullptr};
  Quit_From_The_Main_Menu();
  EXPECT_FATAL(main2(2, argv), 0, "Thanks for playing Astrarch");
  testenv::Stop_Headless();
}

}  // namespace
