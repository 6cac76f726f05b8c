// The lights of multiplayer games and the popup that answers diplomacy
// requests, on the stand-in pictures.
#include "game/mainscreen/panel/lights.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/main_pictures.h"
#include "game/model/screens.h"
#include "game/multiplayer/netrecord.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"
#include "tests/support/input_gate.h"

namespace screentest {
namespace {

class LightsTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    for (int p = 0; p < 3; ++p) player[p].objective = OBJECTIVE_HUMAN;
  }
  // The light drawn k-th from x, as its centre pixel on the off page.
  static std::uint8_t Light_Centre(int x) { return testenv::Off_Pixel(x + 4, 5 + 4); }
};

TEST_F(LightsTest, DoneLightsWaitUntilOnlyOneHumanIsLeftToPlay) {
  game_type = GAME_HOTSEAT;
  const int spacing = Picture_Header(player_lights_seg[0]).ddx;
  player[1].turn_done = 1;
  Set_Page_Off();
  Fill(0, 0, 200, 20, 0);
  Draw_Player_Done_Lights();
  // One light only, showing the steady frame: the others still play.
  const std::uint8_t steady = Light_Centre(73);
  EXPECT_NE(steady, 0);
  EXPECT_EQ(Light_Centre(73 + spacing), 0);
  Set_Animation_Frame(player_lights_seg[player[1].banner], 0);
  player[2].turn_done = 1;
  Fill(0, 0, 200, 20, 0);
  Draw_Player_Done_Lights();
  // Two of three finished: the lights run through their frames.
  EXPECT_NE(Light_Centre(73), steady);
  EXPECT_NE(Light_Centre(73 + spacing), 0);
}

TEST_F(LightsTest, RequestLightsRunLeftwardFromTheRightPanel) {
  game_type = GAME_NETWORK;
  const int spacing = Picture_Header(player_lights_seg[0]).ddx;
  net.human_requests = 0b110;
  Set_Page_Off();
  Fill(400, 0, 520, 20, 0);
  Draw_Diplomacy_Request_Lights();
  const std::uint8_t first = Light_Centre(506 - spacing);
  EXPECT_NE(first, 0);
  EXPECT_NE(Light_Centre(506 - 2 * spacing), 0);
  EXPECT_EQ(Light_Centre(506 - 3 * spacing), 0);
  // Each request light steps on to its next frame.
  Fill(400, 0, 520, 20, 0);
  Draw_Diplomacy_Request_Lights();
  EXPECT_NE(Light_Centre(506 - spacing), first);
}

TEST_F(LightsTest, EveryRequestIsAnsweredInTurn) {
  game_type = GAME_NETWORK;
  // Two humans without a machine left ask: nothing goes on the link.
  for (int p = 1; p < 3; ++p) player[p].net_user_id = NET_ID_NONE;
  net.human_requests = 0b110;
  net.human_talk_flags[TALK_NOT_OFFERED] = 0b110;
  player[0].ignore_flags = 0;
  // Refuse the first by its key, ask the second to wait by its key.
  testenv::Script().wait(kPass).text("i").wait(4 * kPass).text("w");
  EXPECT_TRUE(Check_For_Diplomacy_Request());
  // Each was offered once: one is refused from now on, the other still asks.
  EXPECT_EQ(net.human_talk_flags[TALK_NOT_OFFERED], 0);
  const int refused = player[0].ignore_flags;
  ASSERT_TRUE(refused == 0b010 || refused == 0b100) << refused;
  EXPECT_EQ(net.human_requests, 0b110 & ~refused);
  EXPECT_EQ(FULL_DRAW_SCREEN_FLAG, 1);
  EXPECT_FALSE(Check_For_Diplomacy_Request());
}

int shown_help = -1;

// A right click on the popup explains the button under it, anywhere else the
// request itself.
TEST_F(LightsTest, TheRequestPopupExplainsEachButton) {
  game_type = GAME_NETWORK;
  player[1].net_user_id = NET_ID_NONE;
  net.human_requests = 0b010;
  net.human_talk_flags[TALK_NOT_OFFERED] = 0b010;
  player[0].ignore_flags = 0;
  const Draw_Help_Entry_Hook kept = draw_help_entry_hook;
  draw_help_entry_hook = [](int entry) { shown_help = entry; };
  auto explains = [](int x, int y) {
    Set_Pointer_Position(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    shown_help = -1;
    Check_Help_List();
    return shown_help;
  };
  testenv::Install_Input_Gate(kPass);
  testenv::When([] { return running_inner_screen == INNER_SCREEN_TALK_REQUEST; })
      .check([&] {
        const struct {
          char key;
          int entry;
        } buttons[] = {{'A', 678}, {'I', 679}, {'W', 680}};
        for (const auto& b : buttons) {
          SCOPED_TRACE(b.key);
          int found = -1;
          for (int i = 1; i < fields_count; ++i) {
            if (std::toupper(fields[i].hotkey) == b.key) found = i;
          }
          ASSERT_GE(found, 1);
          const s_fields& f = fields[found];
          EXPECT_EQ(explains((f.xmin + f.xmax) / 2, (f.ymin + f.ymax) / 2), b.entry);
        }
        EXPECT_EQ(explains(5, 470), 677);
      })
      .text("w");
  EXPECT_TRUE(Check_For_Diplomacy_Request());
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  draw_help_entry_hook = kept;
}

}  // namespace
}  // namespace screentest
