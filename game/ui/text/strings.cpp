// Text helpers of the UI kit: numbers with thousands separators, message
// texts, the string builder, plurals, the vowel test and small in-place
// string operations.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/init/init.h"
#include "game/model/gamedata.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/ui/text.h"

namespace {

// Largest formatted text, terminator included; String_Builder2 exits on anything longer.
constexpr int BUILDER_SIZE = 1000;

}  // namespace

// Returns the shared temp_string, so the next call overwrites the result. For -1234567 the digits
// are 1234567, and separators go where 6 and 3 digits remain, giving -1,234,567.
const char* Get_Comma_String(std::int32_t n) {
  char digits[16];
  // Widened before llabs so -2147483648 becomes 2147483648 without overflow.
  const long long magnitude = std::llabs(static_cast<long long>(n));
  std::snprintf(digits, sizeof digits, "%lld", magnitude);
  const char separator = settings.language == 1 ? ' ' : ',';
  const int len = static_cast<int>(std::strlen(digits));
  int o = 0;
  if (n < 0) temp_string[o++] = '-';
  for (int i = 0; i < len; ++i) {
    temp_string[o++] = digits[i];
    const int left = len - 1 - i;
    if (left > 0 && left % 3 == 0) temp_string[o++] = separator;
  }
  temp_string[o] = 0;
  return temp_string;
}

void Get_LBX_Message(int n, char* out) {
  std::strcpy(out, Q_Message(n));
}

// A negative mode, null pointer or zero size does nothing. Mode 0 replaces destination; any other
// mode appends text after destination, joined by character 13 through the format from Z_Strings.
void String_Builder2(char* destination, std::size_t size, int mode, const char* format, ...) {
  if (mode < 0 || destination == nullptr || size == 0 || format == nullptr) return;
  char text[BUILDER_SIZE];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n < 0 || n >= BUILDER_SIZE) Exit_With_Message(Z_Strings(ZS_TEXT_TOO_LONG));
  if (mode == 0) {
    std::snprintf(destination, size, "%s", text);
    return;
  }
  char joined[BUILDER_SIZE];
  // The joining format is taken through Checked_Format with the pattern that the snprintf below
  // expects.
  const char* join = Checked_Format(Z_Strings(ZS_JOIN_LINES), "%s%c%s", "%s%c%s");
  const int m = std::snprintf(joined, sizeof joined, join, destination, 13, text);
  // The joined text must fit both the work buffer and size, or the program exits.
  if (m < 0 || m >= BUILDER_SIZE || static_cast<std::size_t>(m) >= size) {
    Exit_With_Message(Z_Strings(ZS_TEXT_TOO_LONG));
  }
  std::memcpy(destination, joined, static_cast<std::size_t>(m) + 1);
}

// Only exactly 1 is singular; 0 and negative counts take the plural.
const char* Singular_Or_Plural_String(int n, const char* singular, const char* plural) {
  return n == 1 ? singular : plural;
}

int Is_Vowel(int c) {
  // c is tested against 0 because strchr finds the terminator, which would count 0 as a vowel.
  if (c != 0 && std::strchr("AEIOUaeiou", c) != nullptr) return 1;
  if (settings.language == 2 && c != 0 && std::strchr("#$&=>[]{|}", c) != nullptr) return 1;
  return 0;
}

int Is_First_Letter_A_Vowel(const char* text) {
  return text != nullptr && text[0] != 0 && std::strchr("AEIOUaeiou", text[0]) != nullptr ? 1 : 0;
}

// Compacts in place: out never passes p, so kept characters only move left.
void Remove_Chars(char* text, const char* characters) {
  if (text == nullptr || characters == nullptr) return;
  char* out = text;
  for (const char* p = text; *p != 0; ++p) {
    if (std::strchr(characters, *p) == nullptr) *out++ = *p;
  }
  *out = 0;
}

void Replace_Char(char* text, char from, char to) {
  if (text == nullptr) return;
  for (; *text != '\0'; ++text) {
    if (*text == from) *text = to;
  }
}

// Returns the offset of the first match: 2 for "abcdef" and "cd". Without a match or part, it
// returns the length (3 for "abc"), and a null text gives 0.
int Substring(const char* text, const char* part) {
  if (text == nullptr) return 0;
  const char* found = part != nullptr ? std::strstr(text, part) : nullptr;
  return static_cast<int>(found != nullptr ? found - text : std::strlen(text));
}
