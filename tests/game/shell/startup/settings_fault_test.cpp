// The start of the program in a folder where the settings file cannot be
// written: the game starts, plays with the settings of the session and says
// once what is wrong and where.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/shell/startup/start_up.h"
#include "platform/fs.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"

namespace {

class SettingsFaultStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::Start_Headless({false, false, false});
    test::Link_Standin_Data(testenv::Game_Dir());
  }
  void TearDown() override { testenv::Stop_Headless(); }

  static void Start() {
    static char arg0[] = "astrarch";
    static char skip[] = "/skipintro";
    char* argv[] = {arg0, skip, nullptr};
    Start_Up(2, argv);
  }
};

// A folder named as the settings file (the program can neither read nor
// write it): the start goes on to the main menu with the default settings,
// and one box says why they will not be saved.
TEST_F(SettingsFaultStartTest, AFolderUnderTheSettingsNameDoesNotStopTheStart) {
  ASSERT_EQ(::mkdir(plat::fs::resolve("QOV.SET").c_str(), 0755), 0);
  Start_Service_Log();
  Start();
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  EXPECT_EQ(settings.version, SETTINGS_VERSION);
  const auto boxes = Service_Calls("Message_Box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("QOV.SET in "), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find(" is a folder, not a file.\n"), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(plat::fs::is_directory("QOV.SET"));
  // Options changed later tell nothing more.
  Save_Session_Related_Settings();
  EXPECT_EQ(Service_Calls("Message_Box").size(), 1u);
}

}  // namespace
