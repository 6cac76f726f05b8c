// The build-queue popup's pictures and description texts, loaded with the
// screens that open it.
#include "game/empire/colonyscreen/screen/build_anims.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

// These pointers point into screen_seg once Load_Build_Anims has run. A pointer stays null when
// its archive is missing or nothing has been loaded yet.
std::uint8_t* build_anims[BUILD_PICTURES];
std::uint8_t* build_summary_palette;
std::uint8_t* build_building_block;
char* help_buffer;

namespace {

constexpr int kSummaryPalette = 21;
// The highest special-product record that may be read. Product codes -2 to -17 map to records 2 to
// 17.
constexpr int kLastSpecialProduct = 17;

// What the description buffer holds: the application or the special
// product described last (-1 none).
int last_app = -1;
int last_setting = -1;
const Initial_Values initial_descriptions{last_app, last_setting};

// An application's or a special product's description, read into the
// buffer only when it is another than the one the buffer holds.
void Print_Description(bool application, int key, int x, int y, int width, int height) {
  // Prints nothing when there is no buffer.
  if (help_buffer == nullptr) return;
  // last is the cache slot for the kind asked for: application or special product.
  int& last = application ? last_app : last_setting;
  if (key != last) {
    if (application) {
      Get_App_Description_String(key, help_buffer, HELP_BUFFER_SIZE);
    } else {
      Get_Setting_Description_String(key, help_buffer, HELP_BUFFER_SIZE);
    }
    // Both slots are forgotten before the new key is stored, because the one buffer holds only the
    // latest text. For example, application 5, then product -5, then application 5 again reads
    // application 5 a second time instead of printing the product's text.
    last_app = last_setting = -1;
    last = key;
  }
  Squeeze_Print_Paragraph(x, y, width, height, help_buffer, 0);
}

// Nulls every pointer into screen_seg, so nothing keeps pointing at memory from an earlier load.
void Reset_Build_Anims() {
  std::fill(std::begin(build_anims), std::end(build_anims), nullptr);
  build_summary_palette = build_building_block = nullptr;
  help_buffer = nullptr;
}
Module_Reset_Registration build_anims_reset("build anims", Reset_Build_Anims);

}  // namespace

void Load_Build_Anims() {
  // Starting from null means a missing archive leaves its pictures null. The pictures, the palette
  // and the building block are then taken from screen_seg in this order.
  Reset_Build_Anims();
  if (screen_seg == nullptr) return;
  if (Archive_Exists(BUILD_ARCHIVE) != 0) {
    for (int i = 0; i < BUILD_PICTURES; ++i)
      build_anims[i] = Far_Reload_Next(BUILD_ARCHIVE, i, screen_seg);
  }
  if (Archive_Exists(COLSUM_ARCHIVE) != 0) {
    build_summary_palette = Far_Reload_Next(COLSUM_ARCHIVE, kSummaryPalette, screen_seg);
  }
  build_building_block = Allocate_Next_Block(screen_seg, BUILDING_BLOCK_SIZE);
}

void Allocate_Help_Buffer() {
  // The slots are forgotten even if no buffer is allocated. A fresh buffer is empty, and a
  // remembered key would otherwise print that empty text.
  last_app = last_setting = -1;
  if (screen_seg == nullptr) return;
  help_buffer = reinterpret_cast<char*>(Allocate_Next_Block(screen_seg, HELP_BUFFER_SIZE));
  if (help_buffer != nullptr) help_buffer[0] = 0;
}

void Get_App_Description_String(int application, char* out, std::size_t size) {
  if (size == 0) return;
  out[0] = 0;
  s_help_entry entry;
  // An application of 0 or less, or a failed help load, leaves the output empty. The body is
  // terminated at its last byte first, so a record without a terminator cannot run past the array.
  if (application <= 0 || !Load_Help_Entry(application, &entry)) return;
  entry.body[sizeof entry.body - 1] = 0;
  std::snprintf(out, size, "%s", entry.body);
}

void Get_Setting_Description_String(int code, char* out, std::size_t size) {
  if (out == nullptr || size == 0) return;
  out[0] = 0;
  // The record is the code without its sign, so -5 reads record 5. Records 0 and 1, records above
  // 17 and records past the entry's record count give an empty output.
  const int record = -code;
  const char* archive = Z_Strings(ZS_MAIN_TEXT_ARCHIVE);
  if (record < 2 || record > kLastSpecialProduct || Archive_Exists(archive) == 0 ||
      record >= Get_Farload_Data_Record_Count(archive, SETTING_DESCRIPTION_ENTRY)) {
    return;
  }
  char text[SETTING_DESCRIPTION_SIZE + 1];
  Farload_Data_Static(archive, SETTING_DESCRIPTION_ENTRY, text, static_cast<std::uint32_t>(record),
                      1, SETTING_DESCRIPTION_SIZE);
  // A record fills all 600 bytes, so the terminator is added in the extra byte.
  text[SETTING_DESCRIPTION_SIZE] = 0;
  std::snprintf(out, size, "%s", text);
}

void Print_App_Description(int application, int x, int y, int width, int height) {
  Print_Description(true, application, x, y, width, height);
}

void Print_Setting_Description(int code, int x, int y, int width, int height) {
  Print_Description(false, code, x, y, width, height);
}
