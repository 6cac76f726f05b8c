// Pictures: the stored format of every piece of art (run-coded sprites with
// key and delta frames, bitmaps, screen backgrounds, refresh masks) and their
// drawing into the current page, with translucent glass colours, colour remap
// and gray scale, and each picture's own frame-advance rule.
//
// A picture is untrusted archive data: frame numbers are kept inside the
// picture's frames, every frame is read only up to the start of the next, and
// nothing is written outside the picture's box, the clip window (while
// clipping is on) or the page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/graphics/clip.h"

#pragma pack(push, 1)
// The 12-byte picture header; frame_offsets (unsigned 32-bit x
// total_frames + 1, from the start of the header) follow it.
struct s_animation_header {
  std::int16_t ddx;  // width
  std::int16_t ddy;  // height
  std::int16_t current_frame;
  std::int16_t total_frames;
  std::uint8_t repeat_frame;
  std::uint8_t multi_frame_full_store;  // key-frame interval, 0 = only frame 0
  std::uint8_t group_count;
  std::uint8_t mask;  // kind and flags below
};
// A picture's own palette block, after the frame-offset table when the mask
// has PICTURE_OWN_PALETTE: count entries of {flag, red, green, blue} follow.
struct s_palette_header {
  std::int16_t start;
  std::int16_t count;
};
#pragma pack(pop)
static_assert(sizeof(s_animation_header) == 12);
static_assert(offsetof(s_animation_header, current_frame) == 4);
static_assert(offsetof(s_animation_header, repeat_frame) == 8);
static_assert(offsetof(s_animation_header, mask) == 11);
static_assert(sizeof(s_palette_header) == 4);

constexpr std::uint8_t PICTURE_KIND_MASK = 0x03;
constexpr std::uint8_t PICTURE_SPRITE = 0;      // run-coded, transparent between runs
constexpr std::uint8_t PICTURE_BITMAP = 1;      // plain rows, 0 transparent
constexpr std::uint8_t PICTURE_BACKGROUND = 2;  // one 640x480 screen in 5 sections
constexpr std::uint8_t PICTURE_REFRESH_MASK = 3;
constexpr std::uint8_t PICTURE_FULL_STORE = 0x04;
constexpr std::uint8_t PICTURE_GLASSED = 0x08;
constexpr std::uint8_t PICTURE_OWN_PALETTE = 0x10;
constexpr std::uint8_t PICTURE_ADVANCE_RULE = 0x20;
constexpr int PICTURE_HEADER_SIZE = 12;
constexpr int PALETTE_BLOCK_MAX_COLORS = 256;

// The picture being worked on (set by every picture operation) and the
// palette block being loaded.
extern std::uint8_t* animation_header;
extern std::uint8_t* palette_header;
// 1 after Dot_Stencil_On.
extern std::int16_t dot_stencil_flag;

// Draws the current frame at (x, y) by kind, glass colours translucent, then
// advances the frame. A picture with its own palette loads it first.
void Draw(std::int16_t x, std::int16_t y, std::uint8_t* picture);
// As Draw, but an unclipped glassed sprite or bitmap leaves its glass pixels
// undrawn.
void Draw_No_Glass(std::int16_t x, std::int16_t y, std::uint8_t* picture);
// A run-coded frame with every byte through picture_remap_color_list.
void Remap_Draw(std::int16_t x, std::int16_t y, std::uint8_t* picture);
// A screen background with every pixel p as start_color + its gray level.
void Draw_Gray_Scaled(std::int16_t x, std::int16_t y, std::uint8_t* picture,
                      std::int16_t start_color, std::int16_t color_count,
                      std::int16_t inverse_flag);
// Loads the picture's own palette block (when it has one) into
// current_palette without drawing.
void Draw_Palette(std::uint8_t* picture);
// Loads the palette block of animation_header into current_palette, flagging
// the colours that differ.
void Set_Animation_Palette();
void Dot_Stencil_On();
void Dot_Stencil_Off();
std::int16_t Get_Full_Store_Flag(std::uint8_t* picture);
void Reset_Animation_Frame(std::uint8_t* picture);
// frame_num beyond the last frame sets the last frame; below 0 sets frame 0.
void Set_Animation_Frame(std::uint8_t* picture, std::int16_t frame_num);

// A picture loaded whole from an archive is checked against the length of
// its entry before it is first used: the header, the frame table, the palette
// block and every frame lie inside the entry and the frame offsets run in
// order. A bad one ends the program with the archive's "has been corrupted"
// text. Pictures built in memory are not checked.
void Check_Picture(const std::uint8_t* picture);
// The test behind Check_Picture, for a picture of `length` bytes.
bool Picture_Fits(const std::uint8_t* picture, std::int64_t length);

// --- The drawing routines behind the draws ---------------------------------
// Each draws the current frame of `picture` at (x, y) into the current page by
// one pixel rule, without the visibility test, palette load, marking or frame
// advance of Draw. The plain ones keep to the page, the Clipped ones to the
// clip window (whatever clipping_flag says) and the page.

// Copies count bytes, leaving dest as it is where src holds 0.
void Color_Stream_Copy(std::uint8_t* dest, const std::uint8_t* src, int count);
// Every run byte, 0 included.
void Draw_Animated_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture);
// Run bytes below 240 as they are (0 included), 240..255 by glass.
void Draw_Glassed_Animated_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture);
// Run bytes below 240; glass bytes left undrawn.
void Draw_No_Glassed_Animated_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture);
// Non-zero bytes.
void Draw_Bitmap_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture);
// Non-zero bytes below 240, 240..255 by glass.
void Draw_Glassed_Bitmap_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture);
// Bytes 1..239.
void Draw_No_Glassed_Bitmap_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture);
// A screen background into the current page (Off) or the shown display page
// (On); the glassed forms put 240..255 by glass over what lies there.
void Draw_Screen_Background_Off(const std::uint8_t* picture);
void Draw_Screen_Background_On(const std::uint8_t* picture);
void Draw_Glassed_Screen_Background_Off(const std::uint8_t* picture);
void Draw_Glassed_Screen_Background_On(const std::uint8_t* picture);
// Non-zero run bytes.
void Clipped_Draw_Animated_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture);
// Non-zero bytes below 240, 240..255 by glass.
void Clipped_Draw_Glassed_Animated_Sprite(std::int16_t x, std::int16_t y,
                                          const std::uint8_t* picture);
void Clipped_Draw_Bitmap_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture);
void Clipped_Draw_Glassed_Bitmap_Sprite(std::int16_t x, std::int16_t y,
                                        const std::uint8_t* picture);
// Every run byte inside the window; each row that received pixels is
// recorded with Add_Line_To_Scan_List.
void Clipped_Draw_Stenciled_Animated_Sprite(std::int16_t x, std::int16_t y,
                                            const std::uint8_t* picture);
// As the previous, but a row span is recorded at every row end inside the
// window; a row that received nothing records the picture's columns there.
void AClipped_Draw_Stenciled_Animated_Sprite(std::int16_t x, std::int16_t y,
                                             const std::uint8_t* picture);
// Every run byte b as picture_remap_color_list[b].
void Remap_Draw_Animated_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture);
void Remap_Clipped_Draw_Animated_Sprite(std::int16_t x, std::int16_t y,
                                        const std::uint8_t* picture);
// A screen background into the current page, every pixel p as start_color +
// its level in the gray ramp of Establish_Color_Gradient.
void Draw_Screen_Background_Off_Gray_Scale(const std::uint8_t* picture, std::int16_t start_color);

// --- Shared with bitmaps and streamed animations -------------------------

inline s_animation_header Picture_Header(const std::uint8_t* picture) {
  s_animation_header h;
  std::memcpy(&h, picture, sizeof h);
  return h;
}
inline std::uint32_t Picture_Frame_Offset(const std::uint8_t* picture, int frame) {
  std::uint32_t v;
  std::memcpy(&v, picture + PICTURE_HEADER_SIZE + 4 * frame, 4);
  return v;
}
// A bitmap built in memory: kind 1 with its one frame at byte 16, and no
// offset after it (an archive picture's frame table ends at byte 20 or later).
bool Is_Memory_Bitmap(const std::uint8_t* picture);
// The bytes stored for a frame: up to the next frame's offset (0 when that
// lies before it), or width x height for the frame of a bitmap built in
// memory.
std::int64_t Picture_Frame_Bytes(const std::uint8_t* picture, int frame);
// The frame that drawing shows for current_frame: kept inside 0..total_frames-1;
// -1 when the picture has no frames.
int Picture_Draw_Frame(const std::uint8_t* picture);
// Steps current_frame by the picture's advance rule.
void Advance_Picture_Frame(std::uint8_t* picture);
// The palette block, or nullptr when the picture has none.
std::uint8_t* Picture_Palette_Block(std::uint8_t* picture);

// Calls fn(row, column, bytes, count) for every run of run-coded frame
// `frame`, row and column relative to the picture's top-left corner, in
// stored order. The frame is read no further than the next frame's offset and
// no lower than the picture's height; columns are not cut. row_end(row) is
// told of every row-end record, with the row it ends.
template <class Fn, class Row_End>
void For_Each_Sprite_Run(const std::uint8_t* picture, int frame, Fn&& fn, Row_End&& row_end) {
  const s_animation_header h = Picture_Header(picture);
  if (frame < 0 || frame >= h.total_frames) return;
  const std::uint32_t begin = Picture_Frame_Offset(picture, frame);
  const std::uint32_t end = Picture_Frame_Offset(picture, frame + 1);
  if (end < begin || end - begin < 4) return;
  const std::uint8_t* p = picture + begin;
  const std::uint8_t* const e = picture + end;
  auto read16 = [](const std::uint8_t* q) { return static_cast<unsigned>(q[0] | (q[1] << 8)); };
  int row = static_cast<int>(read16(p + 2));
  int column = 0;
  p += 4;
  while (row < h.ddy && e - p >= 4) {
    const unsigned data_count = read16(p);
    const unsigned skip_count = read16(p + 2);
    p += 4;
    if (data_count == 0) {
      row_end(row);
      row += static_cast<int>(skip_count);
      column = 0;
      continue;
    }
    column += static_cast<int>(skip_count);
    const long available = e - p;
    const int n =
        static_cast<int>(available < static_cast<long>(data_count) ? available : data_count);
    fn(row, column, p, n);
    column += static_cast<int>(data_count);
    if (available < static_cast<long>(data_count + (data_count & 1u))) break;
    p += data_count + (data_count & 1u);
  }
}

template <class Fn>
void For_Each_Sprite_Run(const std::uint8_t* picture, int frame, Fn&& fn) {
  For_Each_Sprite_Run(picture, frame, fn, [](int) {});
}
