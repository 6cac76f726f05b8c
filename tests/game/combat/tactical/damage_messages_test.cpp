// The floating damage numbers: what enters the queue, where a combatant's
// numbers start, nine frames of rising before a message leaves, and that
// they read over whatever the battle shows.
#include "game/combat/tactical/screen/damage_messages.h"

#include <gtest/gtest.h>

#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/screen.h"
#include "tests/game/combat/tactical/tactical_fixture.h"

namespace {

using namespace tactical_test;

class DamageMessages : public TacticalTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {}; }
  void SetUp() override {
    TacticalTest::SetUp();
    Load_Font_File("fonts.lbx");
    Set_Page_Off();
  }
};

TEST_F(DamageMessages, OnlyMessagesWithSomethingToShowAreQueuedUpTo35) {
  Add_Damage_Message_To_Queue(10, 10, 0, 0, 0, 1);
  Add_Damage_Message_To_Queue(10, 10, -3, 0, -1, 1);
  EXPECT_EQ(n_damage_msgs, 0);
  for (int i = 0; i < 36; ++i) Add_Damage_Message_To_Queue(i, 100, 0, 5, 0, 0);
  EXPECT_EQ(n_damage_msgs, MAX_DAMAGE_MESSAGES);
  EXPECT_EQ(int{msg_queue[MAX_DAMAGE_MESSAGES - 1].x}, 34);  // the 36th was dropped
  EXPECT_EQ(int{msg_queue[0].second}, 5);
  EXPECT_EQ(int{msg_queue[0].age}, 0);
}

// A combatant's numbers start at its centre moved 8 pixels a size class up
// and toward their drift: the planet too, at its size class in the battle.
TEST_F(DamageMessages, CombatantNumbersStartAboveTheCentreTowardTheirDrift) {
  const int st = fixture::Add_Star(100, 100);
  const int q = fixture::Add_Planet(st);
  planet[q].size = 2;  // its centre 60 pixels in
  const int c = fixture::Add_Colony(1, q, 3);
  const int s = Warship(0, st, 3, kLaser, 1);  // size 3: centre 30
  Prepare_Tactical_Battle(0, 1, c);
  Load_Colony_Defense(c);
  Load_Combat_Ship(s, Next_Combat_Slot());
  Deploy_Ships();
  const struct {
    int slot, drift_right, x, y;
  } cases[] = {
      {1, 1, 100 + 30 + 24, 60 + 30 - 24},
      {1, 0, 100 + 30 - 24, 60 + 30 - 24},
      {PLANET_SLOT, 1, 100 + 60 + 24, 60 + 60 - 24},
      {PLANET_SLOT, 0, 100 + 60 - 24, 60 + 60 - 24},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << k.slot << " drift " << k.drift_right);
    n_damage_msgs = 0;
    Add_Damage_Indicator_For_Ship(100, 60, k.slot, k.drift_right, 7, 2);
    ASSERT_EQ(n_damage_msgs, 1);
    EXPECT_EQ(int{msg_queue[0].x}, k.x);
    EXPECT_EQ(int{msg_queue[0].y}, k.y);
    EXPECT_EQ(int{msg_queue[0].first}, 7);
    EXPECT_EQ(int{msg_queue[0].second}, 2);
  }
  n_damage_msgs = 0;
  Add_Damage_Indicator_For_Missile(50, 50, 0, 4);
  Add_Damage_Indicator_For_Biological(50, 50, 1, 3);
  ASSERT_EQ(n_damage_msgs, 2);
  EXPECT_EQ(int{msg_queue[0].x}, 42);
  EXPECT_EQ(int{msg_queue[0].first}, 4);
  EXPECT_EQ(int{msg_queue[1].x}, 58);
  EXPECT_EQ(int{msg_queue[1].third}, 3);
}

// The numbers rise over whatever the battle shows (space, ships, planets,
// beams): each column reads at every age over every colour of the
// battle's palette, whatever outline colour the texts drawn before left
// set (here the ground's own, which no shadow of it stands out from).
TEST_F(DamageMessages, EveryNumberReadsOverEveryColourOfTheBattle) {
  Load_Combat_Screen_Art();
  Text_Check_Clear();
  Text_Check_Enable(true);
  for (int ground = 0; ground < 256; ++ground) {
    Add_Damage_Message_To_Queue(300, 60, 13, 0, 0, 1);
    Add_Damage_Message_To_Queue(300, 90, 0, 13, 0, 0);
    Add_Damage_Message_To_Queue(300, 120, 0, 0, 13, 1);
    for (int age = 0; age < DAMAGE_MESSAGE_FRAMES; ++age) {
      Fill(260, 40, 330, 130, ground);
      Set_Outline_Color(ground, ground);
      Draw_Damage_Message_Queue();
      Text_Check_Frame_Shown(off_page_buffer, back_page_buffer, screen_pixel_width,
                             current_palette);
    }
    ASSERT_EQ(n_damage_msgs, 0);
  }
  Text_Check_Enable(false);
  int shown = 0;
  for (const Text_Check_Violation& v : Text_Check_Violations()) {
    if (++shown <= 5) ADD_FAILURE() << Text_Check_Describe(v);
  }
  EXPECT_EQ(shown, 0);
  Text_Check_Clear();
}

TEST_F(DamageMessages, EachMessageRisesForNineFramesAndASecondOneFollowsOn) {
  Add_Damage_Message_To_Queue(200, 200, 5, 0, 0, 1);
  int frames = 0;
  while (!Done_Drawing_Damage_Message_Queue() && frames < 50) {
    if (frames == 4) Add_Damage_Message_To_Queue(300, 200, 0, 0, 2, 0);
    Draw_Damage_Message_Queue();
    ++frames;
    // The first leaves after its ninth frame; the second is then first.
    if (frames == 9) {
      ASSERT_EQ(n_damage_msgs, 1);
      EXPECT_EQ(int{msg_queue[0].x}, 300);
      EXPECT_EQ(int{msg_queue[0].age}, 5);
    }
  }
  EXPECT_EQ(frames, 13);
}

}  // namespace
