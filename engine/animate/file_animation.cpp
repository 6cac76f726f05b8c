/*
 * Plays long pictures streamed from an archive entry that stays open. Opening a slot reads the
 * archive header to find the entry's byte range, then copies the first area-size bytes of the
 * entry into that slot's fixed area: picture header, frame offset table and optional palette
 * block. Each draw checks that area, loads the palette when the picture has its own, seeks to the
 * current frame's bytes, reads them into the frame buffer, wraps them as a one-frame picture in
 * frame_picture, draws it and advances the frame number kept at offset 4 of the area. The single
 * animation and the three numbered slots share file_animation_buffer and frame_picture, so each
 * draw replaces the frame read before it. A buffer must be set with Reset_File_Animation_Buffer or
 * Set_File_Animation_Buffer before any draw, or the draw ends the program.
 */
#include "engine/animate/file_animation.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/video/video.h"
#include "platform/fs.h"
#include "platform/video.h"

// Area of the slot opened last; open_slot sets it before any check, so it also moves on an open
// that then fails.
std::uint8_t* file_lbx_header;
// Area of the slot drawn, palette-loaded or given a frame last.
std::uint8_t* file_animation_header;
// The single animation's open archive, its entry's start and end offsets in the archive, the entry
// length, and a flag set to 1 once opened.
std::FILE* file_animation_fptr;
std::int32_t file_animation_start;
std::int32_t file_animation_end;
std::int32_t file_animation_length;
std::int16_t file_animation_opened_flag;
// The same five values for each numbered slot, indexed by file_num.
std::FILE* file_animation_fptr_multi[MULTI_FILE_ANIMATIONS];
std::int32_t file_animation_start_multi[MULTI_FILE_ANIMATIONS];
std::int32_t file_animation_end_multi[MULTI_FILE_ANIMATIONS];
std::int32_t file_animation_length_multi[MULTI_FILE_ANIMATIONS];
std::int16_t file_animation_opened_flag_multi[MULTI_FILE_ANIMATIONS];
// Destination of each frame read; nullptr until a buffer setter runs, and a draw with it null ends
// the program.
std::uint8_t* file_animation_buffer;

namespace {

// Bytes read from the archive's start on open; the static_assert keeps them inside the smaller
// slot area, so both slot kinds can hold them.
constexpr int kArchiveHeadRead = LBX_HEADER_SIZE + 4;
static_assert(kArchiveHeadRead <= MULTI_FILE_ANIMATION_AREA);

// Each animation keeps its picture header, frame table and palette block in
// its own area of the same size the shared transfer buffer gave it.
std::uint8_t single_area[FILE_ANIMATION_AREA];
// One area per numbered slot, indexed like the *_multi arrays.
std::uint8_t multi_area[MULTI_FILE_ANIMATIONS][MULTI_FILE_ANIMATION_AREA];
// Bytes the frame buffer may take; read_frame refuses any frame larger than this.
std::int32_t file_animation_capacity;
// The frame read last, as a one-frame picture the drawing routines accept.
std::vector<std::uint8_t> frame_picture;

// Bundles one animation's area with pointers to its globals so the same routines serve the single
// animation and every numbered slot; it is rebuilt on each call and owns nothing.
struct Slot {
  std::uint8_t* area;
  int area_size;
  std::FILE** fptr;
  std::int32_t* start;
  std::int32_t* end;
  std::int32_t* length;
  std::int16_t* opened;
};

Slot single_slot() {
  return {single_area,
          FILE_ANIMATION_AREA,
          &file_animation_fptr,
          &file_animation_start,
          &file_animation_end,
          &file_animation_length,
          &file_animation_opened_flag};
}

// n is not checked here; public entry points reach it through checked_multi.
Slot multi_slot(int n) {
  return {multi_area[n],
          MULTI_FILE_ANIMATION_AREA,
          &file_animation_fptr_multi[n],
          &file_animation_start_multi[n],
          &file_animation_end_multi[n],
          &file_animation_length_multi[n],
          &file_animation_opened_flag_multi[n]};
}

// Closes the file if one is open and clears the pointer; the opened flag and the area are left as
// they are. Calling it on a closed slot does nothing.
void close_slot(const Slot& s) {
  if (*s.fptr != nullptr) std::fclose(*s.fptr);
  *s.fptr = nullptr;
}

// Returns the module to its starting state: files closed, offsets, flags and areas zeroed, and the
// frame buffer forgotten with capacity 0, so draws end the program until a buffer is set again.
void reset_file_animation() {
  close_slot(single_slot());
  for (int n = 0; n < MULTI_FILE_ANIMATIONS; ++n) close_slot(multi_slot(n));
  file_lbx_header = nullptr;
  file_animation_header = nullptr;
  file_animation_start = file_animation_end = file_animation_length = 0;
  file_animation_opened_flag = 0;
  for (int n = 0; n < MULTI_FILE_ANIMATIONS; ++n) {
    file_animation_start_multi[n] = file_animation_end_multi[n] = 0;
    file_animation_length_multi[n] = 0;
    file_animation_opened_flag_multi[n] = 0;
  }
  file_animation_buffer = nullptr;
  file_animation_capacity = 0;
  std::memset(single_area, 0, sizeof single_area);
  std::memset(multi_area, 0, sizeof multi_area);
  frame_picture.clear();
}

// Hooks reset_file_animation into the module reset list under this name.
const Module_Reset_Registration file_animation_reset("file animation", reset_file_animation);

// memcpy reads the value in the machine's byte order from any alignment; read32 and write16 work
// the same way.
std::int16_t read16(const std::uint8_t* p) {
  std::int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

std::int32_t read32(const std::uint8_t* p) {
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void write16(std::uint8_t* p, std::int16_t v) {
  std::memcpy(p, &v, 2);
}

// Loads a slot from an archive entry: validates the entry number, opens the file, reads the
// archive header to locate the entry, then fills the area with the entry's first bytes.
void open_slot(const char* file_name, std::int16_t entry_num, const Slot& s) {
  file_lbx_header = s.area;
  // A negative entry is rejected before the archive is touched.
  if (entry_num < 0) Error_Handler(file_name, LBX_BAD_ENTRY, entry_num);
  // Reopening a slot that is open closes its old file first.
  if (*s.opened == 1) close_slot(s);
  // The name is tried as given, then with secondary_drive_path in front when that path is not
  // empty.
  std::FILE* f = plat::fs::exists(file_name) ? plat::fs::open(file_name, "rb") : nullptr;
  if (f == nullptr && secondary_drive_path[0] != '\0') {
    const std::string path = std::string(secondary_drive_path) + file_name;
    if (plat::fs::exists(path)) f = plat::fs::open(path, "rb");
  }
  if (f == nullptr) Error_Handler(file_name, LBX_NOT_FOUND, entry_num);
  *s.fptr = f;
  *s.opened = 1;
  // The area is zeroed before the read; a read of fewer than 8 bytes zeroes it again so the magic
  // test sees zeros rather than a partial header.
  std::memset(s.area, 0, s.area_size);
  if (std::fread(s.area, 1, kArchiveHeadRead, f) < 8) std::memset(s.area, 0, s.area_size);
  // The archive header holds the entry count at offset 0, the magic value at 2, and from offset 8
  // a table of 4-byte offsets where entry k starts at 8+4k and ends where entry k+1 starts; for
  // entry 2 the start is at bytes 16 to 19 and the end at 20 to 23.
  if (static_cast<std::uint16_t>(read16(s.area + 2)) != LBX_MAGIC)
    Error_Handler(file_name, LBX_NOT_LBX, entry_num);
  const int entries = read16(s.area);
  // entry_num must be below the entry count, and the count itself within LBX_MAX_ENTRIES.
  if (entry_num >= entries || entries > LBX_MAX_ENTRIES)
    Error_Handler(file_name, LBX_ENTRY_RANGE, entry_num);
  *s.start = read32(s.area + 8 + 4 * entry_num);
  *s.end = read32(s.area + 8 + 4 * (entry_num + 1));
  *s.length = *s.end - *s.start;
  // Zeroed again so that a short entry or a failed seek leaves zeros past whatever was read.
  std::memset(s.area, 0, s.area_size);
  if (std::fseek(f, *s.start, SEEK_SET) == 0) std::fread(s.area, 1, s.area_size, f);
}

// The frame count sits at offset 6 of the picture header.
int total_frames(const std::uint8_t* area) {
  return read16(area + 6);
}

// Checks that the header's frame table (and palette block) fit its area.
// False when there is nothing to draw.
bool check_header(const Slot& s, bool multi) {
  // Measures what the header claims to hold against the area size and ends the program when it
  // does not fit; multi slots also cap the frame count.
  const int total = total_frames(s.area);
  if (multi && total > MULTI_FILE_ANIMATION_MAX_FRAMES)
    Exit_With_Message("Too many frames for multi file animation");
  // Zero or negative frame counts draw nothing; callers return at once.
  if (total <= 0) return false;
  // Header plus total+1 offsets, one more than the frames since each frame ends where the next
  // begins; 10 frames take PICTURE_HEADER_SIZE + 44 bytes. Counted in 64 bits so a corrupt count
  // cannot overflow.
  std::int64_t used = PICTURE_HEADER_SIZE + 4LL * (total + 1);
  // With the own-palette bit set, a block follows the table: a 4-byte head whose second 16-bit
  // field is the color count, then 4 bytes per color, the count clamped to
  // 0..PALETTE_BLOCK_MAX_COLORS. When even the head lies outside the area only its 4 bytes are
  // counted, which is enough to fail the check below.
  if (s.area[11] & PICTURE_OWN_PALETTE) {
    if (used + 4 <= s.area_size) {
      const int count = std::clamp<int>(read16(s.area + used + 2), 0, PALETTE_BLOCK_MAX_COLORS);
      used += 4 + 4LL * count;
    } else {
      used += 4;
    }
  }
  if (used > s.area_size)
    Exit_With_Message(multi ? "Too many frames for multi file animation"
                            : "File Animation Frame Too Large");
  // An out-of-range current frame is reset to 0, so read_frame always indexes inside the table.
  const int current = read16(s.area + 4);
  if (current < 0 || current >= total) write16(s.area + 4, 0);
  return true;
}

// animation_header is pointed at the area in every case; the palette is set only when byte 11
// carries the own-palette bit.
void load_palette(std::uint8_t* area) {
  animation_header = area;
  if (area[11] & PICTURE_OWN_PALETTE) Set_Animation_Palette();
}

// Reads the current frame into the frame buffer and makes it a one-frame
// picture in frame_picture.
void read_frame(const Slot& s) {
  const std::uint8_t* h = s.area;
  // Table offsets are relative to the entry's start, which is added for the seek below.
  const int f = read16(h + 4);
  const std::int32_t begin = read32(h + PICTURE_HEADER_SIZE + 4 * f);
  const std::int32_t end = read32(h + PICTURE_HEADER_SIZE + 4 * (f + 1));
  // Computed in 64 bits so a corrupt table cannot wrap; a negative size, one above the buffer
  // capacity or a missing buffer ends the program.
  const std::int64_t size = static_cast<std::int64_t>(end) - begin;
  if (size < 0 || size > file_animation_capacity || file_animation_buffer == nullptr)
    Exit_With_Message("File Animation Frame Too Large");
  std::size_t got = 0;
  // A failed seek or short read leaves got short; the rest of the frame is zeroed.
  if (*s.fptr != nullptr && std::fseek(*s.fptr, *s.start + begin, SEEK_SET) == 0)
    got = std::fread(file_animation_buffer, 1, static_cast<std::size_t>(size), *s.fptr);
  std::memset(file_animation_buffer + got, 0, static_cast<std::size_t>(size) - got);
  // Data starts after the header and a two-offset table: a one-frame picture.
  constexpr std::uint32_t kData = PICTURE_HEADER_SIZE + 8;
  // Frame bytes plus 4 trailing zero bytes; for a 1000-byte frame the offsets become {kData,
  // kData+1000} and the vector holds kData+1004 bytes.
  frame_picture.assign(kData + static_cast<std::size_t>(size) + 4, 0);
  std::memcpy(frame_picture.data(), h, PICTURE_HEADER_SIZE);
  // The copy is made current frame 0 of 1 with loop byte 8 cleared, and it loses the own-palette
  // bit since no palette block is copied with it.
  write16(frame_picture.data() + 4, 0);
  write16(frame_picture.data() + 6, 1);
  frame_picture[8] = 0;
  frame_picture[11] &= static_cast<std::uint8_t>(~PICTURE_OWN_PALETTE);
  const std::uint32_t offsets[2] = {kData, kData + static_cast<std::uint32_t>(size)};
  std::memcpy(frame_picture.data() + PICTURE_HEADER_SIZE, offsets, sizeof offsets);
  std::memcpy(frame_picture.data() + kData, file_animation_buffer, static_cast<std::size_t>(size));
}

int frame_kind() {
  return frame_picture[11] & PICTURE_KIND_MASK;
}

// Draws the frame at 0, 0 by the drawing routines of pictures, the glass
// rule only when glass is allowed; a frame larger than the page is clipped
// to it.
void draw_frame(bool allow_glass) {
  std::uint8_t* p = frame_picture.data();
  // Only the copy loses the glass bit; the area keeps it for later draws.
  if (!allow_glass) p[11] &= static_cast<std::uint8_t>(~PICTURE_GLASSED);
  const int kind = frame_kind();
  if (kind == PICTURE_REFRESH_MASK) Exit_With_Message("Refresh Mask can't be drawn");
  // In refresh mode 2 or above the whole frame rectangle is added to the scan list before drawing.
  if (screen_refresh_flag >= 2) {
    const s_animation_header h = Picture_Header(p);
    Add_Square_To_Scan_List(0, 0, h.ddx - 1, h.ddy - 1);
  }
  const s_animation_header h = Picture_Header(p);
  // Non-background frames wider or taller than the screen are drawn clipped to a reset window,
  // restored afterwards; all others are drawn with clipping off. clipping_flag is restored either
  // way.
  const bool too_large =
      kind != PICTURE_BACKGROUND && (h.ddx > screen_pixel_width || h.ddy > screen_pixel_height);
  const std::int16_t saved_clipping = clipping_flag;
  if (too_large) {
    Save_Window();
    Reset_Window();
    Clip_On();
  } else {
    Clip_Off();
  }
  Draw(0, 0, p);
  if (too_large) Restore_Window();
  clipping_flag = saved_clipping;
}

// File rule of the frame advance.
void advance_file_rule(std::uint8_t* area) {
  // Next frame; past the end, with the advance-rule bit set the loop restarts at the frame in byte
  // 8, or at 0 when byte 8 is the last frame, and without it the animation stays on its last
  // frame. With 10 frames and byte 8 equal to 3, frame 9 advances to 3; with byte 8 equal to 9 it
  // goes to 0.
  const int total = total_frames(area);
  int f = read16(area + 4) + 1;
  if (f >= total) {
    if (area[11] & PICTURE_ADVANCE_RULE)
      f = area[8] + 1 == total ? 0 : area[8];
    else
      f = total - 1;
  }
  // The clamp keeps a byte 8 beyond the table inside 0..total-1.
  write16(area + 4, static_cast<std::int16_t>(std::clamp(f, 0, std::max(0, total - 1))));
}

// Differential draws accept only kinds other than bitmap, background and refresh mask; the glass
// bit is rejected only when test_glass is set.
void check_differential_kind(bool test_glass) {
  const std::uint8_t mask = frame_picture[11];
  if (test_glass && (mask & PICTURE_GLASSED))
    Exit_With_Message("Differentail File Animation Can not be glassed");
  switch (mask & PICTURE_KIND_MASK) {
    case PICTURE_BITMAP:
      Exit_With_Message("Differentail File Animation Can not be bitmap");
    case PICTURE_BACKGROUND:
      Exit_With_Message("Differentail File Animation Can not be masked");
    case PICTURE_REFRESH_MASK:
      Exit_With_Message("Refresh Mask can't be drawn");
    default:
      break;
  }
}

// The single animation drawn differentially, in refresh mode 2 except on its
// last frame: into the current and back pages (file rule), or straight into
// the displayed page (picture rule).
void draw_single_differential(bool on_page) {
  const Slot s = single_slot();
  file_animation_header = s.area;
  if (!check_header(s, false)) return;
  const std::int32_t saved = screen_refresh_flag;
  // Refresh mode 2 is forced on every frame but the last and the caller's mode restored at the
  // end.
  if (read16(s.area + 4) + 1 != total_frames(s.area)) screen_refresh_flag = 2;
  load_palette(s.area);
  read_frame(s);
  check_differential_kind(true);
  if (on_page) {
    Draw_Animated_Sprite_On_Page(0, 0, frame_picture.data());
    Advance_Picture_Frame(s.area);
  } else {
    Draw_Animated_Sprite_Back_Diff(0, 0, frame_picture.data());
    advance_file_rule(s.area);
  }
  screen_refresh_flag = saved;
}

// file_num outside 0..MULTI_FILE_ANIMATIONS-1 ends the program.
Slot checked_multi(std::int16_t file_num) {
  if (file_num < 0 || file_num >= MULTI_FILE_ANIMATIONS) Exit_With_Message("Max 3 file animations");
  return multi_slot(file_num);
}

}  // namespace

void Open_File_Animation(const char* file_name, std::int16_t entry_num) {
  open_slot(file_name, entry_num, single_slot());
}

void Open_Multi_File_Animation(const char* file_name, std::int16_t entry_num,
                               std::int16_t file_num) {
  open_slot(file_name, entry_num, checked_multi(file_num));
}

// Full draw with glass allowed, then the file-rule advance.
void Draw_File_Animation() {
  const Slot s = single_slot();
  file_animation_header = s.area;
  if (!check_header(s, false)) return;
  load_palette(s.area);
  read_frame(s);
  draw_frame(true);
  advance_file_rule(s.area);
}

void Draw_File_Animation_Stencil() {
  draw_single_differential(false);
}

void Draw_File_Animation_On() {
  draw_single_differential(true);
}

// Glass is stripped and the frame advanced by the picture rule, not the file rule.
void Draw_Multi_File_Animation(std::int16_t file_num) {
  const Slot s = checked_multi(file_num);
  file_animation_header = s.area;
  if (!check_header(s, true)) return;
  load_palette(s.area);
  read_frame(s);
  draw_frame(false);
  Advance_Picture_Frame(s.area);
}

// The scan-list square comes from the area's header, before the glass-free kind check.
void Draw_Multi_File_Animation_Stencil(std::int16_t file_num) {
  const Slot s = checked_multi(file_num);
  file_animation_header = s.area;
  if (!check_header(s, true)) return;
  load_palette(s.area);
  read_frame(s);
  if (screen_refresh_flag >= 2) {
    const s_animation_header h = Picture_Header(s.area);
    Add_Square_To_Scan_List(0, 0, h.ddx - 1, h.ddy - 1);
  }
  check_differential_kind(false);
  Draw_Animated_Sprite_Back_Diff(0, 0, frame_picture.data());
  advance_file_rule(s.area);
}

// Only the palette; the frame number is left where it is.
void Draw_File_Animation_Palette() {
  const Slot s = single_slot();
  file_animation_header = s.area;
  if (check_header(s, false)) load_palette(s.area);
}

void Draw_Multi_File_Animation_Palette(std::int16_t file_num) {
  const Slot s = checked_multi(file_num);
  file_animation_header = s.area;
  if (check_header(s, true)) load_palette(s.area);
}

// Clamped to 0..total-1 without checking the header; with 5 frames, 9 becomes 4, and with no
// frames anything becomes 0.
void Set_File_Animation_Frame(std::int16_t frame_num) {
  file_animation_header = single_area;
  const int total = total_frames(single_area);
  write16(single_area + 4,
          static_cast<std::int16_t>(std::clamp<int>(frame_num, 0, std::max(0, total - 1))));
}

void Set_Multi_File_Animation_Frame(std::int16_t file_num, std::int16_t frame_num) {
  const Slot s = checked_multi(file_num);
  file_animation_header = s.area;
  const int total = total_frames(s.area);
  write16(s.area + 4,
          static_cast<std::int16_t>(std::clamp<int>(frame_num, 0, std::max(0, total - 1))));
}

// The stored value, which a draw may still reset to 0 if it is out of range.
std::int16_t Get_File_Animation_Frame() {
  return read16(single_area + 4);
}

std::int16_t Get_Multi_File_Animation_Frame(std::int16_t file_num) {
  return read16(checked_multi(file_num).area + 4);
}

// Frames go to the back page, sized as one full screen; with no back page the capacity is 0.
void Reset_File_Animation_Buffer() {
  file_animation_buffer = back_page_buffer;
  file_animation_capacity = back_page_buffer != nullptr ? screen_pixel_size : 0;
}

// The capacity is read from the block header, so buffer must be a block with one.
void Set_File_Animation_Buffer(std::uint8_t* buffer) {
  file_animation_buffer = buffer;
  file_animation_capacity = buffer != nullptr ? Get_Max_Block_Space(buffer) : 0;
}

// Each run is shifted by (x, y); runs starting outside the page are dropped whole and the rest cut
// at the right edge, so at width 320 a 50-byte run at column 300 copies 20 bytes. The same bytes
// go to the same offset in the current page and the back page.
void Draw_Animated_Sprite_Back_Diff(std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  const int w = screen_pixel_width, rows = screen_pixel_height;
  For_Each_Sprite_Run(picture, Picture_Draw_Frame(picture),
                      [&](int row, int column, const std::uint8_t* bytes, int count) {
                        row += y;
                        column += x;
                        if (row < 0 || row >= rows || column < 0 || column >= w || count <= 0)
                          return;
                        const int n = std::min(count, w - column);
                        std::memcpy(current_video_page + row * w + column, bytes, n);
                        if (back_page_buffer != nullptr)
                          std::memcpy(back_page_buffer + row * w + column, bytes, n);
                        Add_Square_To_Scan_List(column, row, column + n, row);
                      });
}

// Writes into the platform's video memory of the page chosen by draw_page_num, at the platform's
// full dimensions, and flags the display as changed after all runs.
void Draw_Animated_Sprite_On_Page(std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  const int w = plat::video::kWidth, rows = plat::video::kHeight;
  std::uint8_t* page = plat::video::vram() + plat::video::kPage1Offset * (draw_page_num ? 1 : 0);
  For_Each_Sprite_Run(picture, Picture_Draw_Frame(picture),
                      [&](int row, int column, const std::uint8_t* bytes, int count) {
                        row += y;
                        column += x;
                        if (row < 0 || row >= rows || column < 0 || column >= w || count <= 0)
                          return;
                        const int n = std::min(count, w - column);
                        std::memcpy(page + row * w + column, bytes, n);
                        Add_Square_To_Scan_List(column, row, column + n, row);
                      });
  plat::video::mark_changed();
}
