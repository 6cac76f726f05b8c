// The floating damage numbers: what enters the queue, where a ship's number
// starts, and nine frames of rising before a message leaves.
#include "game/combat/tactical/screen/damage_messages.h"

#include <gtest/gtest.h>

#include "engine/fonts/fonts.h"
#include "engine/video/video.h"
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

TEST_F(DamageMessages, ShipNumbersStartAboveTheCentreTowardTheirDrift) {
  const int st = fixture::Add_Star(100, 100);
  const int s = Warship(1, st, 3, kLaser, 1);
  Prepare_Tactical_Battle(0, 1, -1);
  Load_Colony_Defense(-1);
  Load_Combat_Ship(s, Next_Combat_Slot());
  Add_Damage_Indicator_For_Ship(100, 60, 1, 1, 7, 2);  // size 3: centre 30
  Add_Damage_Indicator_For_Ship(100, 60, 1, 0, 7, 0);
  Add_Damage_Indicator_For_Missile(50, 50, 0, 4);
  Add_Damage_Indicator_For_Biological(50, 50, 1, 3);
  ASSERT_EQ(n_damage_msgs, 4);
  EXPECT_EQ(int{msg_queue[0].x}, 100 + 30 + 24);
  EXPECT_EQ(int{msg_queue[0].y}, 60 + 30 - 24);
  EXPECT_EQ(int{msg_queue[0].first}, 7);
  EXPECT_EQ(int{msg_queue[0].second}, 2);
  EXPECT_EQ(int{msg_queue[1].x}, 100 + 30 - 24);
  EXPECT_EQ(int{msg_queue[2].x}, 42);
  EXPECT_EQ(int{msg_queue[2].first}, 4);
  EXPECT_EQ(int{msg_queue[3].x}, 58);
  EXPECT_EQ(int{msg_queue[3].third}, 3);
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
