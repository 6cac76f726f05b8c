// Pictures: an archive entry loaded, checked, and every frame drawn by every
// drawing routine its kind allows, unclipped, clipped and into bitmaps.
#include "engine/graphics/picture.h"

#include <algorithm>

#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/recolor.h"
#include "engine/lbx/lbx.h"
#include "fuzz/harness.h"

namespace {

// Caps the frames each drawing pass walks, so a header claiming many frames costs at most 40 draws
// per routine.
constexpr int kMaxFrames = 40;
// 1,048,576 pixels: a 1024 by 1024 picture is drawn into bitmaps, while 1025 by 1024 is skipped.
constexpr std::int64_t kMaxBitmapPixels = 1 << 20;

// Draws frames 0 to frames-1 in turn, setting each frame before the call; zero frames draws
// nothing.
void Each_Frame(std::uint8_t* picture, int frames, auto&& draw) {
  for (int f = 0; f < frames; ++f) {
    Set_Animation_Frame(picture, static_cast<std::int16_t>(f));
    draw();
  }
}

void Draw_All(std::uint8_t* picture, int x, int y) {
  // The picture is checked before any header field is read or any drawing is done.
  Check_Picture(picture);
  const s_animation_header h = Picture_Header(picture);
  const int kind = h.mask & PICTURE_KIND_MASK;
  if (kind == PICTURE_REFRESH_MASK) return;
  const int frames = std::min<int>(h.total_frames, kMaxFrames);
  Draw_Palette(picture);
  Each_Frame(picture, frames,
             [&] { Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture); });
  Each_Frame(picture, frames, [&] { Draw_No_Glass(0, 0, picture); });
  // Drawing advances the frame by the picture's own rule.
  for (int i = 0; i < 3; ++i)
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture);
  if (kind == PICTURE_SPRITE)
    Each_Frame(picture, frames, [&] { Remap_Draw(static_cast<std::int16_t>(x), 7, picture); });
  // Backgrounds end here, so they are never clipped, drawn into bitmaps or recoloured.
  if (kind == PICTURE_BACKGROUND) {
    if ((h.mask & PICTURE_GLASSED) == 0) Draw_Gray_Scaled(0, 0, picture, 100, 8, 1);
    return;
  }
  Set_Window(20, 30, 300, 200);
  Clip_On();
  // Each draw is centred on a window corner so the picture straddles the clip edges; for example,
  // ddx 40 gives x 0 against the left edge at 20.
  Each_Frame(picture, frames, [&] {
    Draw(static_cast<std::int16_t>(20 - h.ddx / 2), static_cast<std::int16_t>(30 - h.ddy / 2),
         picture);
    Draw(static_cast<std::int16_t>(300 - h.ddx / 2), static_cast<std::int16_t>(200 - h.ddy / 2),
         picture);
  });
  if (kind == PICTURE_SPRITE) Remap_Draw(-3, -3, picture);
  Dot_Stencil_On();
  Draw(-1, -1, picture);
  Dot_Stencil_Off();
  Clip_Off();
  // The product is taken in 64 bits so large sizes cannot overflow, and zero or negative sizes are
  // skipped.
  const std::int64_t pixels = std::int64_t{h.ddx} * h.ddy;
  if (h.ddx > 0 && h.ddy > 0 && pixels <= kMaxBitmapPixels) {
    fuzz::Bytes bitmap(static_cast<std::size_t>(Get_Bitmap_Size(h.ddx, h.ddy)));
    Each_Frame(picture, frames, [&] { Draw_Picture_To_Bitmap(bitmap.data(), picture); });
    fuzz::Bytes target(static_cast<std::size_t>(Get_Bitmap_Size(40, 30)));
    Create_Blank_Bitmap(40, 30, target.data());
    // Both additions overhang the 40 by 30 target's edges before the target itself is drawn.
    Add_Picture_To_Bitmap(-3, -2, picture, target.data());
    Add_Picture_To_Bitmap(35, 25, picture, target.data());
    Draw(5, 5, target.data());
  }
  const std::uint8_t colors[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  Replace_Color(picture, 3, 4);
  Replace_Color_Range(picture, colors, 2, 9);
  Shift_Palette_Range(picture, 50);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in{data, size};
  // x spans -100 to 665 and y spans -50 to 460; both are read before Rest, so the picture is what
  // follows them.
  const int x = in.Byte() * 3 - 100;
  const int y = in.Byte() * 2 - 50;
  fuzz::Begin_Input();
  fuzz::Write_Archive("PICS.LBX", {in.Rest()});
  fuzz::Guarded([&] { Draw_All(Farload("PICS.LBX", 0), x, y); });
  return 0;
}
