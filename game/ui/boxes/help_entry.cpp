// Help records of the language's help archive: reading them safely and
// copying their texts.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/lbx/lbx.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/model/text_end.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"

namespace {

// Letters, digits and underscores, then ".LBX" (any case), and nothing else.
bool Plain_Archive_Name(const char* name) {
  // Needs at least one character before the four-character extension, so a name of fewer than five
  // characters fails: "A.LBX" passes and ".LBX" does not.
  const std::size_t n = std::strlen(name);
  if (n < 5) return false;
  // Checks only the characters before the last four; writing the bound as i + 4 < n keeps it from
  // subtracting from the unsigned length.
  for (std::size_t i = 0; i + 4 < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c) && c != '_') return false;
  }
  const char* ext = name + n - 4;
  // The casts to unsigned char keep isalnum and toupper defined for bytes above 127.
  return ext[0] == '.' && std::toupper(static_cast<unsigned char>(ext[1])) == 'L' &&
         std::toupper(static_cast<unsigned char>(ext[2])) == 'B' &&
         std::toupper(static_cast<unsigned char>(ext[3])) == 'X';
}

}  // namespace

const char* Get_Help_Lbx_Name() {
  static const char* const names[5] = {"HELP.LBX", "GER_HELP.LBX", "FRE_HELP.LBX", "SPA_HELP.LBX",
                                       "ITA_HELP.LBX"};
  const int language = settings.language;
  // A language outside 0..4, negatives included, falls back to the first name, so a name is always
  // returned.
  return (language >= 0 && language < 5) ? names[language] : names[0];
}

bool Parse_Help_Entry(const std::uint8_t* bytes, std::size_t size, s_help_entry* out) {
  // The whole fixed record is copied, so a null buffer or one shorter than s_help_entry gives
  // false and leaves out untouched; any bytes past the record are ignored.
  if (bytes == nullptr || size < sizeof(s_help_entry)) return false;
  std::memcpy(out, bytes, sizeof *out);
  // Each text field goes through Terminate before any of them is read as a string below.
  Terminate(out->title);
  Terminate(out->lbx_name);
  Terminate(out->body);
  // An archive name that is not plain is blanked rather than refused, so the record still loads
  // with its title and body.
  if (out->lbx_name[0] != 0 && !Plain_Archive_Name(out->lbx_name)) out->lbx_name[0] = 0;
  return true;
}

bool Load_Help_Entry(int n, s_help_entry* out) {
  const char* archive = Get_Help_Lbx_Name();
  // n is checked against the record count of entry 0 of the current language's archive before
  // anything is read.
  if (n < 0 || n >= Get_Farload_Data_Record_Count(archive, 0)) return false;
  std::uint8_t raw[sizeof(s_help_entry)];
  Farload_Data_Static(archive, 0, raw, static_cast<std::uint32_t>(n), 1, sizeof raw);
  return Parse_Help_Entry(raw, sizeof raw, out);
}

void Get_Help_LBX_Message(int n, char* out, std::size_t size) {
  // With no room there is nothing to write, not even a terminator.
  if (out == nullptr || size == 0) return;
  s_help_entry e;
  // A failed load leaves an empty string.
  if (!Load_Help_Entry(n, &e)) {
    out[0] = 0;
    return;
  }
  // The body is cut to size - 1 characters and terminated.
  std::snprintf(out, size, "%s", e.body);
}

// The same lookup with the buffer arguments first and the record number last.
void Get_Application_Description(char* out, std::size_t size, int n) {
  Get_Help_LBX_Message(n, out, size);
}

namespace {
// Every technology application's record holds its description, which the
// research, science, review, design and build screens read.
void List_Application_Help(std::vector<int>& records) {
  // Lists records 1 to NUM_TECH_APPLICATIONS - 1; record 0 is not listed.
  for (int a = 1; a < NUM_TECH_APPLICATIONS; ++a) records.push_back(a);
}
// A namespace-scope object, so it is built at static initialisation with this label and lister.
Help_Records_Registration application_help("technology applications", List_Application_Help);
}  // namespace
