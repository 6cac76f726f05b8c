// The attackers' room and the story clips on a headless screen with the
// stand-in data: the taunt of the first attack or of a later one until a
// key, popup clips that leave the volumes as they found them, full-screen
// clips one after the other.
#include "game/diplomacy/story/story.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fields/fields.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/texts.h"
#include "game/model/turn/next_turn.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/boxes.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/galaxy.h"
#include "tests/support/input_gate.h"

namespace {

using testenv::When;

using testenv::kScreenPass;

class StoryTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    settings.language = LANGUAGE_ENGLISH;
    settings.option_animations = 1;
    PLAYER_NUM = 0;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    fixture::New_Galaxy(2);
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    StandinScreenTest::TearDown();
  }
};

TEST_F(StoryTest, TheAttackersTauntTheFirstAttackAndTheLaterOnesUntilAKey) {
  struct Case {
    int first;
    const char* opening;
  } cases[] = {{1, "First attack: "}, {0, "Attack again: "}};
  for (const Case& c : cases) {
    const std::uint32_t seed = Get_Random_Seed();
    auto_turn_exit = 0;
    std::string shown;
    When([] {
      return running_inner_screen == INNER_SCREEN_ATTACKERS_ROOM && fields_count > 0;
    }).check([&shown] {
        shown = Zirodoz_Room_Message();
      }).key(KEY_ENTER);
    Main_Zirodoz_Room_Screen(c.first);
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_EQ(shown.rfind(c.opening, 0), 0u) << shown;
    EXPECT_EQ(running_inner_screen, -1);
    EXPECT_EQ(Get_Random_Seed(), seed) << "the taunt drawn is the screen's own";
    EXPECT_EQ(auto_turn_exit, 1) << "the turn the attackers struck does not end itself";
  }
}

// The room's later frames draw only what changes: the hall stays behind
// them while the lights change.
TEST_F(StoryTest, TheAttackersHallStaysBehindItsChangingLights) {
  int frames = 0;
  int lit = 0;
  When([&frames] {
    return running_inner_screen == INNER_SCREEN_ATTACKERS_ROOM && fields_count > 0 && ++frames > 6;
  })
      .check([&lit] {
        // The left pillar (40..80, 40..380) and the hall around it.
        for (int y = 60; y < 360; y += 20) {
          for (int x = 20; x < 100; x += 10) lit += off_page_buffer[y * 640 + x] != 0 ? 1 : 0;
        }
      })
      .key(KEY_ENTER);
  Main_Zirodoz_Room_Screen(0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(lit, 15 * 8) << "black where the hall should be";
}

TEST_F(StoryTest, PopupClipsLeaveTheVolumesAsTheyFoundThem) {
  struct Case {
    std::uint8_t effects, music, effects_volume, music_volume;
  } cases[] = {{1, 1, 80, 30}, {0, 0, 80, 30}, {1, 0, 20, 60}};
  for (const Case& c : cases) {
    settings.sound_effects = c.effects;
    settings.music = c.music;
    settings.sound_volume = c.effects_volume;
    settings.music_volume = c.music_volume;
    Play_Amoeba_Flic();
    EXPECT_EQ(settings.sound_volume, c.effects_volume);
    EXPECT_EQ(settings.music_volume, c.music_volume);
  }
  EXPECT_EQ(Service_Calls("Play_Amoeba_Flic").size(), 3u);
}

// The popup's frame over the small main screen asks the screen below to
// redraw everything afterwards and keeps its own back page meanwhile.
TEST_F(StoryTest, ThePopupFrameAsksForAWholeRedraw) {
  FULL_DRAW_SCREEN_FLAG = 0;
  dont_draw_main_screen_to_back = 0;
  Do_Cinematic_Popup_Setup();
  EXPECT_EQ(FULL_DRAW_SCREEN_FLAG, 1);
  EXPECT_EQ(dont_draw_main_screen_to_back, 1);
  Do_Cinematic_Popup_Cleanup();
  dont_draw_main_screen_to_back = 0;
}

TEST_F(StoryTest, FullScreenClipsPlayToTheirEndOneAfterTheOther) {
  Play_Diplomatic_Win_Flic();
  Play_Loose_Flic();
  EXPECT_EQ(Service_Calls("Play_Diplomatic_Win_Flic").size(), 1u);
  EXPECT_EQ(Service_Calls("Play_Loose_Flic").size(), 1u);
  EXPECT_EQ(running_inner_screen, -1);
}

}  // namespace
