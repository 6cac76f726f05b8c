// Streamed file animations: an archive entry played frame by frame from the
// file, by every drawing mode its kind allows, in the single slot and a
// numbered one.
#include <algorithm>

#include "engine/animate/file_animation.h"
#include "engine/graphics/picture.h"
#include "fuzz/harness.h"

namespace {

// The same archive name is written by the entry point and opened by both the single slot and a
// numbered slot.
constexpr const char* kName = "ANIM.LBX";
constexpr int kMaxFrames = 24;

void Play(int mode) {
  Reset_File_Animation_Buffer();
  Open_File_Animation(kName, 0);
  Draw_File_Animation_Palette();
  const s_animation_header h = Picture_Header(file_animation_header);
  // The header's frame count is clamped to 1..24, e.g. 0 gives 1 and 100 gives 24; each loop below
  // then draws one more time than that.
  const int frames = std::min<int>(std::max<int>(h.total_frames, 1), kMaxFrames);
  for (int i = 0; i <= frames; ++i) Draw_File_Animation();
  // Jumps to the middle frame, e.g. 24 frames gives frame 12, before one more draw.
  Set_File_Animation_Frame(static_cast<std::int16_t>(frames / 2));
  Draw_File_Animation();
  const int kind = h.mask & PICTURE_KIND_MASK;
  // Stencil and on-page drawing run only for sprites: an odd mode draws stencils, an even one
  // draws on the page unless the glassed bit is set.
  if (kind == PICTURE_SPRITE) {
    if (mode & 1) {
      for (int i = 0; i <= frames; ++i) Draw_File_Animation_Stencil();
    } else if ((h.mask & PICTURE_GLASSED) == 0) {
      for (int i = 0; i <= frames; ++i) Draw_File_Animation_On();
    }
  }
  // The slot is the mode modulo MULTI_FILE_ANIMATIONS, so different modes reach different numbered
  // slots.
  Open_Multi_File_Animation(kName, 0, static_cast<std::int16_t>(mode % MULTI_FILE_ANIMATIONS));
  const std::int16_t slot = static_cast<std::int16_t>(mode % MULTI_FILE_ANIMATIONS);
  Draw_Multi_File_Animation_Palette(slot);
  for (int i = 0; i <= frames; ++i) Draw_Multi_File_Animation(slot);
  Set_Multi_File_Animation_Frame(slot, 1);
  if (kind == PICTURE_SPRITE)
    for (int i = 0; i <= frames; ++i) Draw_Multi_File_Animation_Stencil(slot);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in{data, size};
  // The first byte picks the mode; every byte after it becomes the archive's only entry.
  const int mode = in.Byte();
  fuzz::Begin_Input();
  fuzz::Write_Archive(kName, {in.Rest()});
  fuzz::Guarded([&] { Play(mode); });
  return 0;
}
