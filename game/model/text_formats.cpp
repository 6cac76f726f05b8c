// The check of the language tables' texts against the conversions their
// callers pass, where a text is used and when the tables are loaded.
#include "game/model/text_formats.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/init/reset.h"
#include "game/model/string_ids.h"
#include "game/model/text_rows.h"
#include "game/model/texts.h"

namespace {

// The conversions of a printf format, each reduced to its length modifier
// and conversion letter ("%5.2ld" gives "ld"); %d and %i count as one.
std::string Form_Conversions(const char* format, const char* end) {
  std::string out;
  for (const char* p = format; p != end && *p != 0; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (p != end && *p != 0 && std::strchr("-+ #0123456789.*", *p) != nullptr) ++p;
    std::string conversion = "%";
    while (p != end && *p != 0 && std::strchr("hlLqjzt", *p) != nullptr) conversion += *p++;
    if (p == end || *p == 0) return "?";
    conversion += *p == 'i' ? 'd' : *p;
    out += conversion;
  }
  return out;
}

// A text's conversions: those of its form, or of its two count forms when
// they agree ("?" when they do not).
std::string Conversions(const char* text) {
  const char* split = std::strchr(text, COUNT_FORMS_SEPARATOR);
  if (split == nullptr) return Form_Conversions(text, nullptr);
  const std::string one = Form_Conversions(text, split);
  return one == Form_Conversions(split + 1, nullptr) ? one : "?";
}

const char* q_string_override[NUM_Q_STRINGS];

// A text from an archive as the log shows it: printable characters as they
// stand, quotes and backslashes escaped, every other byte as \xNN, so that
// a damaged table never sends its raw bytes to the terminal.
std::string Printable(const char* text) {
  std::string out;
  for (const char* p = text; *p != 0; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= ' ' && c <= '~') {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

// The built-in text when the loaded one does not take the row's conversions
// (nor those of the language's own order, when it has one).
const char* Replacement(const char* loaded, const s_text_row& row, const char* order = nullptr) {
  if (order != nullptr && Takes_Conversions(loaded, order)) return nullptr;
  const char* checked = Checked_Format(loaded, row.conversions, row.text);
  return checked == loaded ? nullptr : checked;
}

// Messages whose arguments a language gives in another order.
struct s_language_order {
  int message;
  int language;
  const char* conversions;
};
constexpr s_language_order kLanguageOrders[] = {
    // Sending a leader: the leader's name before the turns.
    {QS_ASK_SEND_LEADER_TURNS, LANGUAGE_ITALIAN, "%s%d%s"},
};

}  // namespace

const char* Count_Form(const char* text, long n, char* out, std::size_t size) {
  if (text == nullptr || out == nullptr || size == 0) return text;
  const char* split = std::strchr(text, COUNT_FORMS_SEPARATOR);
  if (split == nullptr) return text;
  const char* form = n == 1 ? text : split + 1;
  const std::size_t length =
      n == 1 ? static_cast<std::size_t>(split - text) : std::strlen(split + 1);
  const std::size_t copied = length < size - 1 ? length : size - 1;
  std::memcpy(out, form, copied);
  out[copied] = '\0';
  return out;
}

bool Takes_Conversions(const char* text, const char* conversions) {
  return text != nullptr && conversions != nullptr && Conversions(text) == Conversions(conversions);
}

const char* Q_Message_Language_Order(int message) {
  for (const s_language_order& o : kLanguageOrders) {
    if (o.message == message && o.language == Current_Language()) return o.conversions;
  }
  return nullptr;
}

const char* Checked_Format(const char* text, const char* conversions, const char* builtin) {
  if (Takes_Conversions(text, conversions)) return text;
  std::fprintf(stderr, "text format \"%s\" does not take %s; the built-in text is used\n",
               Printable(text != nullptr ? text : "").c_str(), conversions);
  return builtin;
}

void Check_Q_String_Formats() {
  std::memset(q_string_override, 0, sizeof q_string_override);
  for (const s_text_row& row : q_string_rows) {
    if (row.index < 0 || row.index >= NUM_Q_STRINGS) continue;
    q_string_override[row.index] =
        Replacement(q_strings + q_string_ix[row.index], row, Q_Message_Language_Order(row.index));
  }
}

const char* Q_String_Override(int n) {
  return n >= 0 && n < NUM_Q_STRINGS ? q_string_override[n] : nullptr;
}

void Check_Z_String_Formats(char** table, int count) {
  for (const s_text_row& row : z_string_rows) {
    if (row.index < 0 || row.index >= count || table[row.index] == nullptr) continue;
    // The built-in texts are never written through the table.
    if (const char* r = Replacement(table[row.index], row)) table[row.index] = const_cast<char*>(r);
  }
}

void Check_Module_String_Formats(const char** texts, int count) {
  for (const s_text_row& row : module_string_rows) {
    if (row.index < 0 || row.index >= count || texts[row.index] == nullptr) continue;
    if (const char* r = Replacement(texts[row.index], row)) texts[row.index] = r;
  }
}

namespace {
void Reset_Text_Formats() {
  std::memset(q_string_override, 0, sizeof q_string_override);
}
Module_Reset_Registration reset_text_formats("text formats", Reset_Text_Formats);
}  // namespace
