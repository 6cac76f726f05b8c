// The design screen's descriptions of special systems and notes on weapons,
// read from the technology description archive of the language.
#include <algorithm>
#include <cstring>

#include "engine/lbx/lbx.h"
#include "game/empire/design/screen/design_screen.h"
#include "game/ui/screen.h"

namespace {

// out is emptied first, so each failed check (no buffer, negative record, missing archive, record
// past the entry's count) leaves an empty string. Otherwise the record is terminated at its last
// byte and copied, truncated to size - 1 characters.
void Read_Record(int entry, int record, char* out, int size) {
  if (out == nullptr || size <= 0) return;
  out[0] = '\0';
  char archive[20];
  Get_Tech_Description_Lbx_Name(archive, sizeof archive);
  if (record < 0 || Archive_Exists(archive) == 0 ||
      record >= Get_Farload_Data_Record_Count(archive, entry)) {
    return;
  }
  char text[TECHDESC_RECORD_SIZE];
  Farload_Data_Static(archive, entry, text, static_cast<std::uint32_t>(record), 1,
                      TECHDESC_RECORD_SIZE);
  text[TECHDESC_RECORD_SIZE - 1] = '\0';
  const int n = std::min(size - 1, static_cast<int>(std::strlen(text)));
  std::memcpy(out, text, static_cast<std::size_t>(n));
  out[n] = '\0';
}

}  // namespace

void Special_System_Description(int special, char* out, int size) {
  Read_Record(TECHDESC_SPECIALS, special, out, size);
}

void Weapon_Note(int weapon, char* out, int size) {
  Read_Record(TECHDESC_WEAPONS, weapon, out, size);
}
