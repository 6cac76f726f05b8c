/*
 * Turns a 640x480 page of colour numbers and its 256-entry DAC into XPM text, reads such text
 * back, and hashes page and DAC with FNV-1a. Page_Xpm gives each colour the page uses a key of one
 * or two characters from kKeys, writes the raw DAC as hex in comments and each used colour as
 * widened RGB with its number. Read_Page_Xpm checks each line in the order Page_Xpm writes it and
 * rebuilds name, digest, DAC and page, mapping each key back to its number through a lookup table.
 * Page_Xpm_Digest reads the digest from the first two lines alone.
 */
#include "tests/support/page_xpm.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/video.h"

namespace test {
namespace {

// The 64-bit FNV-1a offset basis and prime.
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;
constexpr int kWidth = plat::video::kWidth;
constexpr int kHeight = plat::video::kHeight;

// The characters that name a colour: printable, without the quote and the
// backslash of C strings and the slash, so that no row holds a comment's
// opening or closing.
constexpr char kKeys[] =
    "!#$%&'()*+,-.0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~";
// sizeof counts the closing NUL, hence the minus one.
constexpr int kKeyCount = sizeof kKeys - 1;
static_assert(kKeyCount == 91);
// Two characters give 91 * 91 = 8281 keys, more than the 256 colour numbers, so a two-character
// key never runs out.
static_assert(kKeyCount * kKeyCount >= 256);

constexpr char kHeadMark[] = "/* frame golden ";
constexpr char kDacMark[] = "/* dac ";
constexpr int kDacPerLine = 16;

// The C name of the picture: letters, digits and '_'.
std::string Identifier(const std::string& name) {
  std::string id = name;
  for (char& c : id) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  }
  // A name that is empty or starts with a digit gets a leading '_', as a C name cannot start so:
  // "3ships" becomes "_3ships".
  if (id.empty() || std::isdigit(static_cast<unsigned char>(id[0])) != 0) id.insert(0, "_");
  return id;
}

std::string Key(int k, int chars) {
  // With one character k must be below 91; with two, k = 95 gives kKeys[1] then kKeys[4], "#&".
  if (chars == 1) return std::string(1, kKeys[k]);
  return {kKeys[k / kKeyCount], kKeys[k % kKeyCount]};
}

// The colour a viewer shows for a DAC entry: 6 bits widened to 8.
int Widened(std::uint8_t v) {
  // Bits above the sixth are dropped; copying the top two bits into the low ones maps 63 to 255
  // and 32 to 130, so zero and full scale stay at the ends.
  v &= 63;
  return v << 2 | v >> 4;
}

int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads exactly `digits` lower-case hex digits at text[at].
bool Read_Hex(const std::string& text, std::size_t at, int digits, std::uint64_t* value) {
  // A field running past the text fails instead of reading beyond it; *value is written only on
  // success.
  if (at + static_cast<std::size_t>(digits) > text.size()) return false;
  std::uint64_t v = 0;
  for (int i = 0; i < digits; ++i) {
    const int d = Hex_Digit(text[at + static_cast<std::size_t>(i)]);
    if (d < 0) return false;
    v = v << 4 | static_cast<std::uint64_t>(d);
  }
  *value = v;
  return true;
}

// The head line "/* frame golden NAME digest HEX */": its name and digest.
bool Read_Head(const std::string& line, std::string* name, std::uint64_t* digest) {
  const std::size_t mark = std::strlen(kHeadMark);
  if (line.compare(0, mark, kHeadMark) != 0) return false;
  const std::size_t space = line.find(' ', mark);
  // The name runs to the next space and must not be empty; names Page_Xpm writes hold no spaces,
  // as Identifier turns them into '_'.
  if (space == std::string::npos || space == mark) return false;
  const std::string rest = line.substr(space);
  if (rest.size() != std::strlen(" digest ") + 16 + std::strlen(" */") ||
      rest.compare(0, 8, " digest ") != 0 || rest.compare(rest.size() - 3, 3, " */") != 0) {
    return false;
  }
  *name = line.substr(mark, space - mark);
  // The digits start at offset 8 of the rest, just after " digest ".
  return Read_Hex(rest, 8, 16, digest);
}

// The text between the quotes of a line "TEXT" or "TEXT",.
bool Quoted(const std::string& line, std::string* inner) {
  if (line.size() < 2 || line[0] != '"') return false;
  const std::size_t close = line.find('"', 1);
  if (close == std::string::npos) return false;
  const std::string after = line.substr(close + 1);
  // Only nothing or one comma may follow the closing quote, so both the last row and the lines
  // before it pass.
  if (!after.empty() && after != ",") return false;
  *inner = line.substr(1, close - 1);
  return true;
}

// Lets a failure set the reason, when the caller gave a place for it, and return false in one
// statement.
bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

}  // namespace

std::uint64_t Page_Digest(const std::uint8_t* page, const std::uint8_t (*dac)[3]) {
  std::uint64_t h = kFnvOffset;
  const auto fnv = [&h](std::uint8_t byte) {
    h ^= byte;
    h *= kFnvPrime;
  };
  // The page bytes go first, then each colour's three components in order; another order gives
  // another digest.
  for (std::size_t i = 0; i < plat::video::kPageBytes; ++i) fnv(page[i]);
  for (int c = 0; c < 256; ++c)
    for (int k = 0; k < 3; ++k) fnv(dac[c][k]);
  return h;
}

std::string Page_Xpm(const std::string& name, std::uint64_t digest, const std::uint8_t* page,
                     const std::uint8_t (*dac)[3]) {
  bool used[256] = {};
  // Keys go only to colour numbers the page holds, numbered in rising colour order: a page of
  // colours 3 and 200 gives 3 key 0 and 200 key 1.
  for (std::size_t i = 0; i < plat::video::kPageBytes; ++i) used[page[i]] = true;
  int key_of[256] = {};
  int colours = 0;
  for (int c = 0; c < 256; ++c) {
    if (used[c]) key_of[c] = colours++;
  }
  // Up to 91 colours fit one character a pixel; 92 or more need two.
  const int chars = colours <= kKeyCount ? 1 : 2;
  std::string keys[256];
  for (int c = 0; c < 256; ++c) {
    if (used[c]) keys[c] = Key(key_of[c], chars);
  }

  const std::string id = Identifier(name);
  std::string out;
  // Room for the rows with their quotes, comma and newline, plus a margin for the head, DAC and
  // colour lines.
  out.reserve(static_cast<std::size_t>(kHeight) * (kWidth * chars + 4) + 8192);
  char text[96];
  out += "/* XPM */\n";
  // Sixteen lower-case hex digits with leading zeros, the form Read_Head requires.
  std::snprintf(text, sizeof text, "%016" PRIx64, digest);
  out += kHeadMark + id + " digest " + text + " */\n";
  for (int c = 0; c < 256; c += kDacPerLine) {
    std::snprintf(text, sizeof text, "%s%d:", kDacMark, c);
    out += text;
    for (int k = c; k < c + kDacPerLine; ++k) {
      // The DAC values are written unwidened as two hex digits each, so reading gives the exact
      // bytes back; with its space each entry takes seven characters.
      std::snprintf(text, sizeof text, " %02x%02x%02x", dac[k][0], dac[k][1], dac[k][2]);
      out += text;
    }
    out += " */\n";
  }
  out += "static char *" + id + "[] = {\n";
  std::snprintf(text, sizeof text, "\"%d %d %d %d\",\n", kWidth, kHeight, colours, chars);
  out += text;
  for (int c = 0; c < 256; ++c) {
    if (!used[c]) continue;
    // The shown colour is the widened DAC entry in upper case; s carries the colour number itself,
    // which the reader keeps instead of the RGB.
    std::snprintf(text, sizeof text, " c #%02X%02X%02X s %d\",\n", Widened(dac[c][0]),
                  Widened(dac[c][1]), Widened(dac[c][2]), c);
    out += "\"" + keys[c] + text;
  }
  for (int y = 0; y < kHeight; ++y) {
    out += '"';
    const std::uint8_t* row = page + static_cast<std::size_t>(y) * kWidth;
    for (int x = 0; x < kWidth; ++x) out += keys[row[x]];
    // Every row but the last ends with a comma.
    out += y + 1 < kHeight ? "\",\n" : "\"\n";
  }
  out += "};\n";
  return out;
}

// Only the first two lines are looked at, so a caller can pass just the head of a file.
bool Page_Xpm_Digest(const std::string& head, std::uint64_t* digest) {
  std::istringstream in(head);
  std::string line, name;
  if (!std::getline(in, line) || line != "/* XPM */") return false;
  return std::getline(in, line) && Read_Head(line, &name, digest);
}

bool Read_Page_Xpm(const std::string& text, Page_Picture* out, std::string* error) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != "/* XPM */") return Fail(error, "no \"/* XPM */\" line");
  if (!std::getline(in, line) || !Read_Head(line, &out->name, &out->digest)) {
    return Fail(error, "no \"/* frame golden NAME digest HEX */\" line");
  }
  for (int c = 0; c < 256; c += kDacPerLine) {
    char mark[32];
    std::snprintf(mark, sizeof mark, "%s%d:", kDacMark, c);
    const std::size_t at = std::strlen(mark);
    if (!std::getline(in, line) || line.compare(0, at, mark) != 0 ||
        line.size() != at + kDacPerLine * 7 + 3 || line.compare(line.size() - 3, 3, " */") != 0) {
      return Fail(error, std::string("no colour line \"") + mark + "\"");
    }
    for (int k = 0; k < kDacPerLine; ++k) {
      std::uint64_t rgb = 0;
      const std::size_t start = at + static_cast<std::size_t>(k) * 7;
      if (line[start] != ' ' || !Read_Hex(line, start + 1, 6, &rgb)) {
        return Fail(error, std::string("a colour of \"") + mark + "\" is not 6 hex digits");
      }
      // The six digits split into red, green and blue bytes from high to low.
      out->dac[c + k][0] = static_cast<std::uint8_t>(rgb >> 16);
      out->dac[c + k][1] = static_cast<std::uint8_t>(rgb >> 8);
      out->dac[c + k][2] = static_cast<std::uint8_t>(rgb);
    }
  }
  // The array line must name the identifier made of the head's name, as Page_Xpm writes it.
  if (!std::getline(in, line) || line != "static char *" + Identifier(out->name) + "[] = {") {
    return Fail(error, "no \"static char *NAME[] = {\" line");
  }
  std::string inner;
  int width = 0, height = 0, colours = 0, chars = 0;
  char rest = 0;
  // The trailing %c catches any text after the fourth number: sscanf then returns 5 and the line
  // is refused.
  if (!std::getline(in, line) || !Quoted(line, &inner) ||
      std::sscanf(inner.c_str(), "%d %d %d %d%c", &width, &height, &colours, &chars, &rest) != 4) {
    return Fail(error, "no \"WIDTH HEIGHT COLOURS CHARS\" line");
  }
  if (width != kWidth || height != kHeight) return Fail(error, "not a 640x480 picture");
  if (chars != 1 && chars != 2) return Fail(error, "not 1 or 2 characters a pixel");
  if (colours < 1 || colours > 256) return Fail(error, "not 1 to 256 colours");

  // The colour of each key, found by a table of every key of its length.
  std::vector<int> colour_of(chars == 1 ? 256 : 65536, -1);
  // One character indexes by its byte; two by the first byte times 256 plus the second, so each
  // pair has its own slot below 65536.
  const auto key_index = [chars](const char* key) {
    const auto a = static_cast<unsigned char>(key[0]);
    return chars == 1 ? a : a << 8 | static_cast<unsigned char>(key[1]);
  };
  for (int i = 0; i < colours; ++i) {
    int number = -1;
    char widened[8] = {};
    // The RGB must be six upper-case hex digits and the number 0 to 255, with no text after it;
    // only the number is kept.
    if (!std::getline(in, line) || !Quoted(line, &inner) ||
        inner.size() < static_cast<std::size_t>(chars) ||
        std::sscanf(inner.c_str() + chars, " c #%6[0-9A-F] s %d%c", widened, &number, &rest) != 2 ||
        std::strlen(widened) != 6 || number < 0 || number > 255) {
      return Fail(error, "colour " + std::to_string(i) + " is not \"KEY c #RRGGBB s NUMBER\"");
    }
    int& slot = colour_of[static_cast<std::size_t>(key_index(inner.c_str()))];
    // A key listed twice is refused rather than overwritten; -1 marks a slot no colour line has
    // named yet.
    if (slot >= 0) return Fail(error, "colour key \"" + inner.substr(0, chars) + "\" twice");
    slot = number;
  }
  out->page.assign(plat::video::kPageBytes, 0);
  const std::size_t row_chars = static_cast<std::size_t>(kWidth) * chars;
  for (int y = 0; y < kHeight; ++y) {
    // Each row must be exactly 640 pixels times the key length, in order from the top.
    if (!std::getline(in, line) || !Quoted(line, &inner) || inner.size() != row_chars) {
      return Fail(error, "row " + std::to_string(y) + " is not " + std::to_string(row_chars) +
                             " characters in quotes");
    }
    for (int x = 0; x < kWidth; ++x) {
      const int colour = colour_of[static_cast<std::size_t>(key_index(inner.c_str() + x * chars))];
      // A key that no colour line named still holds -1 in the table.
      if (colour < 0) {
        return Fail(error, "row " + std::to_string(y) + " holds a key without a colour");
      }
      out->page[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(colour);
    }
  }
  // Anything after "};" is not read.
  if (!std::getline(in, line) || line != "};") return Fail(error, "no closing \"};\"");
  return true;
}

}  // namespace test
