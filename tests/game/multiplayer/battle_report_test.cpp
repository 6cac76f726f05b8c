// The battle report of a human attacked by another human in a network game,
// on the attacked machine's screen: told who attacks it where, it fights the
// battle on the grid (the attacker's machine played by a bare link that
// never comes, so the computer takes its side), then shows the report over
// the waiting screen and reports the outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/fonts/fonts.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/history/record.h"
#include "game/model/inner_screens.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/multiplayer/battle_info.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/turn.h"
#include "game/services/combat.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "platform/platform.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"
#include "tools/standin/palette_builder.h"

namespace {

using nettest::Bytes;

// The screens' work block, room for the battle screen's pictures above the
// waiting screen's, which stay in it.
constexpr std::int32_t kScreenBlock = 1700000;
using nettest::kBeam;

class AttackedReportTest : public nettest::Hub_Game_Test {
 protected:
  testenv::HeadlessOptions Options() const override { return {}; }
  void SetUp() override {
    nettest::Hub_Game_Test::SetUp();
    nettest::Humans_At_War_On_The_Grid();
    Daro_Init();
    // A star of one planet, where human 1's armed cruiser meets human 0's
    // unarmed frigate: a short battle.
    star_ = fixture::Add_Star(100, 100);
    fixture::Add_Planet(star_);
    fixture::Set_Attackers_Home(500, 400);
    for (const int owner : {0, 1}) {
      const int s = fixture::Add_Ship(owner, star_, owner == 1 ? 2 : 0, SHIP_TYPE_WARSHIP);
      ship[s].design.armor = 1;
      s_weapon_slot& w = ship[s].design.weapon[0];
      w.weapon = kBeam;
      w.count = w.working = static_cast<std::uint8_t>(owner == 1 ? 8 : 0);
    }
    screen_seg = Allocate_Space(kScreenBlock);
    Load_Font_File("fonts.lbx");
    Load_Z_Strings();
    Load_Q_Strings();
    Load_Palette(0, 0, 255);
    Set_Page_Off();
    // A frame's colours are all in the DAC when a check reads it.
    vsync_speed_flag = 1;
    current_ = this;
    net_wait_step = Step;
    net_answer_wait_seconds = 0;  // the attacker's machine never comes
    net_turn_wait_seconds = 5;
  }
  void TearDown() override {
    Close_Net_Battle_Tables();
    current_ = nullptr;
    nettest::Hub_Game_Test::TearDown();
  }
  static void Step() {
    Qov_Update();
    current_->hub_->Run(0.02);
    if (current_->client_) current_->client_();
  }
  std::function<void()> client_;
  int star_ = -1;
  static inline AttackedReportTest* current_ = nullptr;
};

// Every pixel of the box's frame and title (the bounds of its frame ramp on
// the shown page) shows in the DAC the colour its index has in the main
// palette, the one the box is drawn for.
void Expect_Box_Shown_In_Main_Palette() {
  using standin::color::Ramp;
  const int frame_first = Ramp(standin::color::RAMP_BROWN, 0);
  const int frame_last = frame_first + standin::color::RAMP_SHADES - 1;
  int left = 640, top = 480, right = -1, bottom = -1;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int c = testenv::Shown_Pixel(x, y);
      if (c < frame_first || c > frame_last) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right - left, 370) << "no box shown";
  const std::array<standin::Rgb, 256> main = standin::Standard_Palette(0);
  const std::uint8_t(*dac)[3] = plat::dac::table();
  int wrong = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const int c = testenv::Shown_Pixel(x, y);
      for (int k = 0; k < 3; ++k) {
        if (dac[c][k] != main[c][k]) {
          ++wrong;
          break;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels of the box in other colours";
}

// The galaxy map's star system of one planet gave the colours from 192 on
// to its planet (most of them black) before the turn ended; the waiting
// screen and the battle screen gave them back as they were. The report is
// shown in the colours it is drawn in all the same, and the screen below
// has its own colours again when it closes.
TEST_F(AttackedReportTest, TheReportShowsInItsOwnColoursOverTheWaitingScreen) {
  Open_Net_Battle_Tables();
  net.turn_host_id = 2;
  current_screen = SCREEN_MAIN;
  Init_System_Display(star_);
  Load_Net_Next_Turn_Screen(0);
  std::vector<std::uint8_t> below(current_palette, current_palette + PALETTE_BYTES);
  // The system display's colours are no longer the main palette's.
  ASSERT_NE(
      std::memcmp(&below[208 * PALETTE_ENTRY_BYTES + 1], &standin::Standard_Palette(0)[208][0], 3),
      0);

  Bytes told;
  Build_You_Are_Target_Info(0, 1, 0, -1, star_, true, &told);
  net.net_phase = NET_PHASE_BATTLE_IDLE;
  bool sent = false, results = false;
  client_ = [&] {
    // The turn host tells this machine; once the results are in, the
    // battles are over.
    Use_Net_Link use(b_);
    if (!sent) {
      sent = true;
      Net_Send_Message(1, MSG_YOU_ARE_TARGET, told.data(), static_cast<std::uint16_t>(told.size()));
      return;
    }
    for (const auto& r : hub_->Inbox(b_)) {
      if (r.id != MSG_BATTLE_RESULTS || results) continue;
      results = true;
      Net_Send_Message(1, MSG_BATTLES_OVER, "", 1);
    }
  };
  bool report_seen = false;
  testenv::Install_Input_Gate(3);
  // The attack is told first, in a box the player closes.
  testenv::When([] { return running_inner_screen == INNER_SCREEN_MESSAGE; }).click(320, 240);
  // The local side goes to the computer.
  testenv::When([] {
    return combat_screen_open != 0 && running_inner_screen == INNER_SCREEN_BATTLE &&
           combat_data[cur_ship].owner == 0;
  }).click(303, 377);
  testenv::When(
      [] { return running_inner_screen == INNER_SCREEN_BATTLE_REPORT && combat_screen_open == 0; })
      .check([&] {
        report_seen = true;
        Expect_Box_Shown_In_Main_Palette();
      })
      .click(320, 300);
  Client_Combat_Loop();
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  client_ = nullptr;
  EXPECT_TRUE(report_seen);
  EXPECT_TRUE(results);
  EXPECT_EQ(+net.net_phase, NET_PHASE_BATTLES_OVER);
  // The waiting screen's colours are back (each entry's first byte is its
  // changed flag).
  for (int i = 0; i < PALETTE_BYTES; ++i) {
    if (i % PALETTE_ENTRY_BYTES != 0) {
      ASSERT_EQ(current_palette[i], below[i]) << i;
    }
  }
}

}  // namespace
