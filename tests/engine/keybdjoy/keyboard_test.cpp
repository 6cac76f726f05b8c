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

// A key asked for among those that came since a write position: found
// only after it, also where the positions wrap past the ring's end; once
// the reading passed that position, among the keys still waiting.
TEST_F(Keyboard, AKeyIsFoundAmongThoseThatCameSinceAPosition) {
  constexpr std::uint16_t kAsked = 0x011B;
  const auto type = [](std::uint16_t word) {
    Script().key(word);
    Pump();
  };
  for (const int start : {0, 250}) {
    SCOPED_TRACE(start);
    while (Keyboard_Status() != 0) Read_Key();
    while (key_write != start) {
      type(0x1E61);
      Read_Key();
    }
    type(kAsked);  // before the position
    const std::uint8_t from = key_write;
    EXPECT_FALSE(Key_In_Ring_Since(kAsked, from));
    EXPECT_TRUE(Key_In_Ring_Since(kAsked, key_read));
    for (int i = 0; i < 8; ++i) type(0x1E61);
    EXPECT_FALSE(Key_In_Ring_Since(kAsked, from));
    type(kAsked);  // after it, past the ring's end from 250
    EXPECT_TRUE(Key_In_Ring_Since(kAsked, from));
    // The reading passes the position: the keys read count no more, the
    // keys waiting do.
    while (Keyboard_Status() != 0) Read_Key();
    type(0x1E61);
    EXPECT_FALSE(Key_In_Ring_Since(kAsked, from));
    type(kAsked);
    EXPECT_TRUE(Key_In_Ring_Since(kAsked, from));
  }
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
