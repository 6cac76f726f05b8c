/*
 * Checks that key_word turns a scan code, an extended flag and modifier bits into a 16-bit word,
 * with the scan code usually in the high byte and the character in the low byte, and that
 * char_word gives the same word for a typed character.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

using namespace plat::keys;

// Caps Lock alone gives a letter the Shift word, and Caps Lock with Shift cancels back to the
// plain word; extended arrows put 0xE0 in the low byte, extended Enter in the high byte.
TEST(Keys, WordsOverPlainShiftCtrlAlt) {
  struct Case {
    int scan;
    bool extended;
    int mods;
    std::uint16_t word;
  } cases[] = {
      {0x1E, false, 0, 0x1E61},
      {0x1E, false, kShift, 0x1E41},
      {0x1E, false, kCtrl, 0x1E01},
      {0x1E, false, kAlt, 0x1E00},
      {0x1E, false, kCapsLock, 0x1E41},
      {0x1E, false, kCapsLock | kShift, 0x1E61},
      {0x02, false, kAlt, 0x7800},
      {0x0D, false, kShift, 0x0D2B},
      {0x0C, false, 0, 0x0C2D},
      {0x0E, false, kCtrl, 0x0E7F},
      {0x01, false, 0, 0x011B},
      {0x1C, false, 0, 0x1C0D},
      {0x1C, true, 0, 0xE00D},
      {0x4B, true, 0, 0x4BE0},
      {0x4D, true, 0, 0x4DE0},
      {0x53, true, 0, 0x53E0},
      {0x4B, false, 0, 0x4B00},
      {0x4B, false, kNumLock, 0x4B34},
      {0x3B, false, 0, 0x3B00},
      {0x44, false, kAlt, 0x7100},
      {0x57, false, 0, 0x8500},
      {0x58, false, 0, 0x8600},
      {0x29, false, kShift, 0x297E},
      {0x00, false, 0, 0},
      {0x7F, false, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_word(c.scan, c.extended, c.mods), c.word)
        << std::hex << "scan " << c.scan << " ext " << c.extended << " mods " << c.mods;
  }
}

TEST(Keys, CharactersTypeTheMainKeyboard) {
  EXPECT_EQ(char_word('a'), 0x1E61);
  EXPECT_EQ(char_word('A'), 0x1E41);
  EXPECT_EQ(char_word('+'), 0x0D2B);
  EXPECT_EQ(char_word('*'), 0x092A);
  EXPECT_EQ(char_word('1'), 0x0231);
  EXPECT_EQ(char_word(' '), 0x3920);
  EXPECT_EQ(char_word('\n'), 0x1C0D);
  EXPECT_EQ(char_word('\x1b'), 0x011B);
  // A control character with no key of its own maps to 0.
  EXPECT_EQ(char_word('\x01'), 0);
}
