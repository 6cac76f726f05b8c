/*
 * Plays one video clip at a time through the platform clip kit. open_clip owns the clip and smk
 * aliases it, and each opening, closing or reset updates both together. Opening closes any earlier
 * clip, refuses names that are not plain file names, and tries the working directory before
 * secondary_drive_path. Each draw waits for the clip's frame timing, copies a changed clip palette
 * into current_palette, decodes the frame into the current video page, marks the changed
 * rectangles for the screen refresh and moves to the next frame. The clip kit's allocations go
 * through RADMALLOC and RADFREE.
 */
#include "engine/smack/smack.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "platform/clip.h"
#include "platform/clock.h"

void* smk;
std::int32_t lastkey;

namespace {

// Only colours 10..245 take the clip's palette; entries below and above keep the program's
// colours.
constexpr int kFirstClipColor = 10;
constexpr int kLastClipColor = 245;
constexpr int kPitch = 640;

// The open clip, owned; smk names it.
plat::clip::Clip_Ptr open_clip;

plat::clip::Clip* clip() {
  return static_cast<plat::clip::Clip*>(smk);
}

// Clips are plain file names, looked up in the working directory and the
// data directory only.
bool Plain_File_Name(const char* name) {
  // Rejects an empty name, any name holding '/', '\\' or ':', and "." or "..": "intro.smk" passes,
  // "../intro.smk" does not.
  return name[0] != '\0' && std::strpbrk(name, "/\\:") == nullptr && std::strcmp(name, ".") != 0 &&
         std::strcmp(name, "..") != 0;
}

void reset_smack() {
  open_clip.reset();
  smk = nullptr;
  lastkey = 0;
}

// A module reset drops the open clip and clears lastkey.
const Module_Reset_Registration video_clips_reset("video clips", reset_smack);

}  // namespace

std::int16_t Open_Smacker_Animation(const char* name, std::uint8_t sound_flag,
                                    std::uint32_t user_flags) {
  (void)user_flags;
  char file_name[100];
  // A null name becomes an empty one, which the plain-name test then refuses; longer names are cut
  // to 99 characters.
  std::snprintf(file_name, sizeof file_name, "%s", name ? name : "");
  const bool sound = sound_flag == 1;
  // A clip still open goes first.
  open_clip.reset();
  smk = nullptr;
  if (!Plain_File_Name(file_name)) {
    std::fprintf(stderr, "astrarch: clip \"%s\" refused: not a plain file name\n", file_name);
    return 0;
  }
  plat::clip::Clip* c = plat::clip::open(file_name, sound);
  if (c == nullptr && secondary_drive_path[0] != '\0')
    c = plat::clip::open(std::string(secondary_drive_path) + file_name, sound);
  open_clip.reset(c);
  smk = c;
  if (c != nullptr && sound) plat::clip::volume_pan(c, 1, 32768, 32768);
  return c != nullptr ? 1 : 0;
}

// The changed palette goes into current_palette with its flags raised; it reaches the DAC at the
// next Refresh_Palette. Rectangles are offset by x and y for the scan list, and one covering the
// whole frame records that frame + 1 in lastkey. On the last frame the clip is not advanced, so
// later calls stay on it.
void Draw_Smacker_Animation(std::int16_t x, std::int16_t y) {
  plat::clip::Clip* c = clip();
  if (c == nullptr) return;
  while (plat::clip::wait(c)) plat::clock::idle();
  if (plat::clip::palette_changed(c)) Set_Smacker_Palette();
  plat::clip::to_buffer(c, x, y, kPitch, screen_pixel_height, current_video_page);
  plat::clip::do_frame(c);
  plat::clip::Rect r;
  const int w = plat::clip::width(c), h = plat::clip::height(c);
  while (plat::clip::next_rect(c, &r)) {
    Add_Square_To_Scan_List(x + r.x, y + r.y, x + r.x + r.width, y + r.y + r.height);
    if (r.x == 0 && r.y == 0 && r.width == w && r.height == h)
      lastkey = plat::clip::current_frame(c) + 1;
  }
  if (plat::clip::current_frame(c) != plat::clip::frame_count(c) - 1) plat::clip::next_frame(c);
}

void Close_Smacker_Animation() {
  open_clip.reset();
  smk = nullptr;
}

std::int16_t Get_Smacker_Animation_Width() {
  return static_cast<std::int16_t>(plat::clip::width(clip()));
}
std::int16_t Get_Smacker_Animation_Height() {
  return static_cast<std::int16_t>(plat::clip::height(clip()));
}
std::int16_t Get_Smacker_Animation_Total_Frames() {
  return static_cast<std::int16_t>(plat::clip::frame_count(clip()));
}
std::int16_t Get_Smacker_Animation_Frame() {
  return static_cast<std::int16_t>(plat::clip::current_frame(clip()));
}

// The requested frame has no effect.
void Set_Smacker_Animation_Frame(std::int16_t frame) {
  (void)frame;
}

// The kit's palette holds 3 bytes per colour index; they are copied unchanged into entries
// 10..245, each flagged for the next refresh.
void Set_Smacker_Palette() {
  const std::uint8_t* colors = plat::clip::palette(clip());
  if (colors == nullptr) return;
  for (int c = kFirstClipColor; c <= kLastClipColor; ++c) {
    std::uint8_t* e = current_palette + c * PALETTE_ENTRY_BYTES;
    e[0] = 1;
    e[1] = colors[3 * c];
    e[2] = colors[3 * c + 1];
    e[3] = colors[3 * c + 2];
  }
}

// Takes 16 extra bytes and moves forward by 16 - (address mod 16), always 1..16, so at least one
// byte below the block holds that step. A raw address ending in 8 advances 8; one already aligned
// advances a full 16.
void* RADMALLOC(std::uint32_t bytes) {
  if (bytes == 0 || bytes == 0xFFFFFFFFu) return nullptr;
  auto* raw = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(bytes) + 16));
  if (raw == nullptr) return nullptr;
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(raw);
  const std::uint8_t advance = static_cast<std::uint8_t>(16 - (address & 15));  // 1..16
  std::uint8_t* block = raw + advance;
  block[-1] = advance;
  return block;
}

void RADFREE(void* block) {
  if (block == nullptr) return;
  auto* p = static_cast<std::uint8_t*>(block);
  // Reads the step back from the byte below the block to recover malloc's pointer, so only blocks
  // from RADMALLOC may come here.
  std::free(p - p[-1]);
}
