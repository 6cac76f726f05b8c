// The load-time check of the language tables' texts against the conversions
// their callers pass.
#include "game/model/ui/text_formats.h"

#include <cstring>
#include <iterator>

#include "engine/init/reset.h"
#include "game/model/string_ids.h"
#include "game/model/text_rows.h"
#include "game/model/texts.h"
#include "game/ui/text.h"

namespace {

const char* q_string_override[NUM_Q_STRINGS];

// The built-in text when the loaded one does not take the row's conversions.
const char* Replacement(const char* loaded, const s_text_row& row) {
  const char* checked = Checked_Format(loaded, row.conversions, row.text);
  return checked == loaded ? nullptr : checked;
}

}  // namespace

void Check_Q_String_Formats() {
  std::memset(q_string_override, 0, sizeof q_string_override);
  for (const s_text_row& row : q_string_rows) {
    if (row.index < 0 || row.index >= NUM_Q_STRINGS) continue;
    q_string_override[row.index] = Replacement(q_strings + q_string_ix[row.index], row);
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
