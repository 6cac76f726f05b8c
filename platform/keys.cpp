/*
 * Builds at compile time a table of four key words per plain scan code, for plain, Shift, Ctrl and
 * Alt, and maps a key with its modifiers to the word the BIOS would store. key_word picks a column
 * with Alt ahead of Ctrl ahead of Shift, letting Caps Lock flip Shift on letters and Num Lock flip
 * it on the keypad; extended keys bypass the table. char_word searches the same table backwards
 * from a character to its word.
 */
#include "platform/keys.h"

#include <array>

namespace plat::keys {
namespace {

// A zero word means that combination stores nothing in the buffer.
struct Row {
  std::uint16_t plain, shift, ctrl, alt;
};

// Indexed by scan code 0x00..0x58.
constexpr std::array<Row, 0x59> kTable = [] {
  // Zero-initialised, so every scan code not set below yields 0 in all four columns.
  std::array<Row, 0x59> t{};
  auto set = [&](int s, std::uint16_t p, std::uint16_t sh, std::uint16_t c, std::uint16_t a) {
    t[s] = Row{p, sh, c, a};
  };
  set(0x01, 0x011B, 0x011B, 0x011B, 0x0100);
  set(0x02, 0x0231, 0x0221, 0, 0x7800);
  set(0x03, 0x0332, 0x0340, 0x0300, 0x7900);
  set(0x04, 0x0433, 0x0423, 0, 0x7A00);
  set(0x05, 0x0534, 0x0524, 0, 0x7B00);
  set(0x06, 0x0635, 0x0625, 0, 0x7C00);
  set(0x07, 0x0736, 0x075E, 0x071E, 0x7D00);
  set(0x08, 0x0837, 0x0826, 0, 0x7E00);
  set(0x09, 0x0938, 0x092A, 0, 0x7F00);
  set(0x0A, 0x0A39, 0x0A28, 0, 0x8000);
  set(0x0B, 0x0B30, 0x0B29, 0, 0x8100);
  set(0x0C, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200);
  set(0x0D, 0x0D3D, 0x0D2B, 0, 0x8300);
  set(0x0E, 0x0E08, 0x0E08, 0x0E7F, 0x0E00);
  set(0x0F, 0x0F09, 0x0F00, 0x9400, 0xA500);
  const char* row1 = "qwertyuiop";
  for (int i = 0; i < 10; ++i) {
    // Letter rows derive their words: scan 0x10 with 'q' (0x71) gives plain 0x1071, Shift 0x1051
    // ('Q', c - 32), Ctrl 0x1011 (c - 96) and Alt 0x1000.
    int s = 0x10 + i, c = row1[i];
    set(s, s << 8 | c, s << 8 | (c - 32), s << 8 | (c - 96), s << 8);
  }
  set(0x1A, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00);
  set(0x1B, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00);
  set(0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00);
  const char* row2 = "asdfghjkl";
  for (int i = 0; i < 9; ++i) {
    int s = 0x1E + i, c = row2[i];
    set(s, s << 8 | c, s << 8 | (c - 32), s << 8 | (c - 96), s << 8);
  }
  set(0x27, 0x273B, 0x273A, 0, 0x2700);
  set(0x28, 0x2827, 0x2822, 0, 0x2800);
  set(0x29, 0x2960, 0x297E, 0, 0x2900);
  set(0x2B, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00);
  const char* row3 = "zxcvbnm";
  for (int i = 0; i < 7; ++i) {
    int s = 0x2C + i, c = row3[i];
    set(s, s << 8 | c, s << 8 | (c - 32), s << 8 | (c - 96), s << 8);
  }
  set(0x33, 0x332C, 0x333C, 0, 0x3300);
  set(0x34, 0x342E, 0x343E, 0, 0x3400);
  set(0x35, 0x352F, 0x353F, 0, 0x3500);
  set(0x37, 0x372A, 0x372A, 0x9600, 0x3700);
  set(0x39, 0x3920, 0x3920, 0x3920, 0x3920);
  for (int i = 0; i < 10; ++i) {
    set(0x3B + i, (0x3B + i) << 8, (0x54 + i) << 8, (0x5E + i) << 8, (0x68 + i) << 8);
  }
  // Keypad with Num Lock off (digits come with Shift or Num Lock).
  set(0x47, 0x4700, 0x4737, 0x7700, 0);
  set(0x48, 0x4800, 0x4838, 0x8D00, 0);
  set(0x49, 0x4900, 0x4939, 0x8400, 0);
  set(0x4A, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00);
  set(0x4B, 0x4B00, 0x4B34, 0x7300, 0);
  set(0x4C, 0x4C00, 0x4C35, 0x8F00, 0);
  set(0x4D, 0x4D00, 0x4D36, 0x7400, 0);
  set(0x4E, 0x4E2B, 0x4E2B, 0x9000, 0x4E00);
  set(0x4F, 0x4F00, 0x4F31, 0x7500, 0);
  set(0x50, 0x5000, 0x5032, 0x9100, 0);
  set(0x51, 0x5100, 0x5133, 0x7600, 0);
  set(0x52, 0x5200, 0x5230, 0x9200, 0);
  set(0x53, 0x5300, 0x532E, 0x9300, 0);
  set(0x57, 0x8500, 0x8700, 0x8900, 0x8B00);
  set(0x58, 0x8600, 0x8800, 0x8A00, 0x8C00);
  return t;
}();

// The gray keys: plain and Shift give E0 as character, Ctrl its own code with
// E0, Alt a code with character 0.
struct Gray {
  // Only Ctrl and Alt need stored words; plain and Shift are computed in key_word.
  int scan;
  std::uint16_t ctrl, alt;
};
constexpr Gray kGray[] = {
    {0x47, 0x77E0, 0x9700}, {0x48, 0x8DE0, 0x9800}, {0x49, 0x84E0, 0x9900}, {0x4B, 0x73E0, 0x9B00},
    {0x4D, 0x74E0, 0x9D00}, {0x4F, 0x75E0, 0x9F00}, {0x50, 0x91E0, 0xA000}, {0x51, 0x76E0, 0xA100},
    {0x52, 0x92E0, 0xA200}, {0x53, 0x93E0, 0xA300},
};

bool is_letter(int scan) {
  return (scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) ||
         (scan >= 0x2C && scan <= 0x32);
}

}  // namespace

std::uint16_t key_word(int scan, bool extended, int modifiers) {
  // Extended keys never read kTable; an extended scan not handled below gives 0.
  if (extended) {
    if (scan == 0x1C) {  // keypad Enter
      if (modifiers & kAlt) return 0xA600;
      return (modifiers & kCtrl) ? 0xE00A : 0xE00D;
    }
    if (scan == 0x35) {  // keypad slash
      if (modifiers & kAlt) return 0xA400;
      return (modifiers & kCtrl) ? 0x9500 : 0xE02F;
    }
    for (const Gray& g : kGray) {
      if (g.scan != scan) continue;
      if (modifiers & kAlt) return g.alt;
      if (modifiers & kCtrl) return g.ctrl;
      // Plain and Shift share scan << 8 | 0xE0: the up arrow, 0x48, gives 0x48E0.
      return static_cast<std::uint16_t>(scan << 8 | 0xE0);
    }
    return 0;
  }
  // Scan 0 and codes past the table give 0.
  if (scan <= 0 || scan >= static_cast<int>(kTable.size())) return 0;
  const Row& r = kTable[scan];
  // Alt and Ctrl return before the lock keys are looked at, so the locks never alter them.
  if (modifiers & kAlt) return r.alt;
  if (modifiers & kCtrl) return r.ctrl;
  bool shifted = (modifiers & kShift) != 0;
  // Caps Lock inverts Shift, so Shift with Caps Lock on a letter gives the plain word.
  if ((modifiers & kCapsLock) && is_letter(scan)) shifted = !shifted;
  // 0x4A and 0x4E are left out; their plain and Shift words are equal in the table, so a toggle
  // would change nothing.
  if ((modifiers & kNumLock) && scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E) {
    shifted = !shifted;
  }
  return shifted ? r.shift : r.plain;
}

std::uint16_t char_word(char c) {
  switch (c) {
    case '\n':
    case '\r':
      return 0x1C0D;
    case '\t':
      return 0x0F09;
    case '\b':
      return 0x0E08;
    case '\x1b':
      return 0x011B;
    default:
      break;
  }
  auto u = static_cast<unsigned char>(c);
  // Control characters other than the four above, and bytes past 0x7E, give 0.
  if (u < 0x20 || u > 0x7E) return 0;
  // The main keyboard only (0x01..0x39 without keypad '*'): '+' is Shift+'='.
  for (bool shift : {false, true}) {
    // Plain columns are searched before Shift ones and the first match wins; 'A' has no plain
    // word, so the Shift pass finds it at scan 0x1E as 0x1E41.
    for (int s = 1; s <= 0x39; ++s) {
      if (s == 0x37) continue;
      std::uint16_t w = shift ? kTable[s].shift : kTable[s].plain;
      if ((w & 0xFF) == u && (w >> 8) == s) return w;
    }
  }
  return 0;
}

}  // namespace plat::keys
