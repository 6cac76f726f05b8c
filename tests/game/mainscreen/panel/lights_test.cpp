// The lights of multiplayer games and the popup that answers diplomacy
// requests, on the stand-in pictures.
#include "game/mainscreen/panel/lights.h"

#include <gtest/gtest.h>

#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/screens.h"
#include "game/multiplayer/netrecord.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"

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

}  // namespace
}  // namespace screentest
