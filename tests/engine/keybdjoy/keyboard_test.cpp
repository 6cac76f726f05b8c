#include "engine/keybdjoy/keyboard.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/support/headless_env.h"

namespace {

using testenv::Pump;
using testenv::Script;

class Keyboard : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {false, true, false}; }
};

TEST_F(Keyboard, KeysTypedBetweenPollsComeInOrder) {
  Script().text("xyz");
  EXPECT_EQ(Keyboard_Status(), 0);
  Pump();
  ASSERT_EQ(Keyboard_Status(), 1);
  EXPECT_EQ(Read_Key(), 0x2D78);
  EXPECT_EQ(key_pressed, 1);
  EXPECT_EQ(Check_Key(), 0x1579);
  EXPECT_EQ(Read_Key(), 0x1579);
  EXPECT_EQ(Read_Key(), 0x2C7A);
  EXPECT_EQ(key_pressed, 0);
  EXPECT_EQ(Keyboard_Status(), 0);
  // The hook leaves the BIOS buffer empty.
  EXPECT_EQ(Key_Waiting(), 0);
}

TEST_F(Keyboard, KeysWaitInTheRingUntilReadNoneLost) {
  // Far more keys than a screen reads in a frame, over several polls, read
  // back in order; a key left unread keeps the status up.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 80; ++i) Script().key(static_cast<std::uint16_t>(0x1E00 + round * 80 + i));
    Pump();
  }
  for (int i = 0; i < 240; ++i) {
    ASSERT_EQ(Keyboard_Status(), 1) << i;
    ASSERT_EQ(Keyboard_Status(), 1) << i;
    ASSERT_EQ(Read_Key(), 0x1E00 + i);
  }
  EXPECT_EQ(Keyboard_Status(), 0);
  EXPECT_EQ(Read_Key(), 0);
  EXPECT_EQ(Keyboard_Status(), 0);
  // A full ring refuses the keys beyond it and keeps the ones it holds.
  for (int i = 0; i < KEY_RING_SIZE + 5; ++i) Script().key(static_cast<std::uint16_t>(0x3000 + i));
  Pump();
  for (int i = 0; i < KEY_RING_SIZE - 1; ++i) ASSERT_EQ(Read_Key(), 0x3000 + i);
  EXPECT_EQ(Keyboard_Status(), 0);
}

TEST_F(Keyboard, KeypadEnterIsEnterOnlyThroughScanKey) {
  Script().key(plat::keys::kKeypadEnter, true).key(plat::keys::kKeypadEnter, true);
  Pump();
  EXPECT_EQ(Scan_Key(), 0x1C0D);
  key_pressed = 1;
  EXPECT_EQ(Read_Key(), 0xE00D);
  EXPECT_EQ(Scan_Key(), 0);
}

TEST_F(Keyboard, ExtendedKeysAreSignExtended) {
  Script().key(0xE00D);
  Pump();
  Keyboard_Status();
  EXPECT_EQ(last_key_pressed[0], static_cast<std::int16_t>(0xE00D));
}

TEST_F(Keyboard, GetchWaitsForAKey) {
  Script().wait(5).text("q");
  EXPECT_EQ(getch(), 'q');
}

TEST_F(Keyboard, DisabledKeyboardLeavesKeysToTheBios) {
  Disable_Keyboard();
  Script().text("a");
  Pump();
  EXPECT_EQ(Keyboard_Status(), 0);
  EXPECT_EQ(Key_Waiting(), 1);
}

}  // namespace
