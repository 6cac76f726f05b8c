// BIOS key words of a US keyboard: the scan code (set 1) in the high byte and
// the character in the low byte, as the BIOS stores them in its keyboard
// buffer. Shared by the SDL back end and the headless script.
#pragma once
#include <cstdint>
#include <string_view>

namespace plat::keys {

enum Modifier : int {
  kShift = 0x01,
  kCtrl = 0x02,
  kAlt = 0x04,
  kCapsLock = 0x08,
  kNumLock = 0x10,
};

// Scan codes of keys that tests and back ends name.
enum Scan : int {
  kEsc = 0x01,
  kBackspace = 0x0E,
  kTab = 0x0F,
  kEnter = 0x1C,
  kSpace = 0x39,
  kF1 = 0x3B,
  kF10 = 0x44,
  kHome = 0x47,
  kUp = 0x48,
  kPageUp = 0x49,
  kLeft = 0x4B,
  kRight = 0x4D,
  kEnd = 0x4F,
  kDown = 0x50,
  kPageDown = 0x51,
  kInsert = 0x52,
  kDelete = 0x53,
  kF11 = 0x57,
  kF12 = 0x58,
  kKeypadSlash = 0x35,  // extended
  kKeypadEnter = 0x1C,  // extended
};

// The key word for a key and modifier set; extended selects the gray keys of
// the enhanced keyboard (E0 prefix: arrows and the editing block, keypad
// Enter and keypad slash). 0 when the combination stores nothing.
std::uint16_t key_word(int scan, bool extended, int modifiers);

// The key word typed by a printable character, Enter ('\n' or '\r'), Tab,
// Backspace ('\b') or Esc ('\x1b'); 0 for anything else.
std::uint16_t char_word(char c);

}  // namespace plat::keys
