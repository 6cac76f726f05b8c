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
#include "game/ui/boxes.h"
#include "game/ui/screen.h"

std::uint8_t* build_anims[BUILD_PICTURES];
std::uint8_t* build_summary_palette;
std::uint8_t* build_building_block;
char* help_buffer;

namespace {

constexpr int kSummaryPalette = 21;

void Reset_Build_Anims() {
  std::fill(std::begin(build_anims), std::end(build_anims), nullptr);
  build_summary_palette = build_building_block = nullptr;
  help_buffer = nullptr;
}
Module_Reset_Registration reset_registration("build anims", Reset_Build_Anims);

}  // namespace

void Load_Build_Anims() {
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
  if (screen_seg == nullptr) return;
  help_buffer = reinterpret_cast<char*>(Allocate_Next_Block(screen_seg, HELP_BUFFER_SIZE));
  if (help_buffer != nullptr) help_buffer[0] = 0;
}

void Get_App_Description_String(int application, char* out, std::size_t size) {
  if (size == 0) return;
  out[0] = 0;
  s_help_entry entry;
  if (application <= 0 || !Load_Help_Entry(application, &entry)) return;
  entry.body[sizeof entry.body - 1] = 0;
  std::snprintf(out, size, "%s", entry.body);
}
