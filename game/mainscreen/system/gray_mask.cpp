// Sprites shaded through a grey mask: the planets of the star-system display.
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/palette/palette.h"
#include "game/mainscreen/system/system_display.h"

namespace {

// Number of rows in remap_gray_mask_palette. A mask value m picks table (m - 1) % GRAY_TABLES, so
// mask values 1 and 11 both pick table 0.
constexpr int GRAY_TABLES = 10;

// The picture's current frame as a bitmap carved from the display's memory.
std::uint8_t* Frame_Bitmap(std::uint8_t* picture) {
  // Draw_Picture_To_Bitmap fills the bitmap, and its size comes from the picture's ddx by ddy. The
  // memory is taken from the display's block, so the caller has to roll the block's used count
  // back once it is done.
  const s_animation_header h = Picture_Header(picture);
  std::uint8_t* bitmap =
      Allocate_Next_Block(System_Display_Memory(), Get_Bitmap_Size(h.ddx, h.ddy));
  Draw_Picture_To_Bitmap(bitmap, picture);
  return bitmap;
}

// Exits with a message for the bitmap, background and refresh-mask kinds. Every other kind returns
// without doing anything.
void Refuse_Kind(const std::uint8_t* picture) {
  switch (Picture_Header(picture).mask & PICTURE_KIND_MASK) {
    case PICTURE_BITMAP:
      Exit_With_Message("Remap draw not support bitmaps");
    case PICTURE_BACKGROUND:
      Exit_With_Message("Remap draw not support screen");
    case PICTURE_REFRESH_MASK:
      Exit_With_Message("Remap draw not support map");
    default:
      break;
  }
}

}  // namespace

// Draws the current frame of picture at (x, y) one dot at a time. Colour 0 is skipped, colours go
// through the picture's own remap list when it has a palette block, and each dot is darkened
// through the grey table chosen by the mask pixel at the same position.
void Remap_Draw_With_Mask(int x, int y, std::uint8_t* picture, std::uint8_t* mask) {
  if (picture == nullptr) return;
  Refuse_Kind(picture);
  if (mask != nullptr) Refuse_Kind(mask);
  const s_animation_header h = Picture_Header(picture);
  const Draw_Bounds b = Current_Draw_Bounds();
  // The picture is skipped when it lies wholly off the draw bounds. Example: a picture 30 wide at
  // x = -40 ends at -11, which is left of x1 = 0, so nothing is drawn.
  const bool outside = x > b.x2 || y > b.y2 || x + h.ddx - 1 < b.x1 || y + h.ddy - 1 < b.y1;
  if (!outside && h.ddx > 0 && h.ddy > 0) {
    std::uint8_t* memory = System_Display_Memory();
    // The used count is saved here so that the restore below frees both temporary bitmaps.
    const std::int32_t used = Block_Used(memory);
    std::uint8_t* image = Frame_Bitmap(picture);
    std::uint8_t* shade = mask != nullptr ? Frame_Bitmap(mask) : nullptr;
    const int mw = shade != nullptr ? Bitmap_Width(shade) : 0;
    const int mh = shade != nullptr ? Bitmap_Height(shade) : 0;
    const std::uint8_t* pixels = Bitmap_Pixels(image);
    const std::uint8_t* shades = shade != nullptr ? Bitmap_Pixels(shade) : nullptr;
    const bool remap = Picture_Palette_Block(picture) != nullptr;
    if (remap) Calculate_Picture_Remap_Colors(picture);
    for (int row = 0; row < h.ddy; ++row) {
      for (int column = 0; column < h.ddx; ++column) {
        std::uint8_t c = pixels[row * h.ddx + column];
        if (c == 0) continue;
        if (remap) c = picture_remap_color_list[c];
        // The mask is indexed with its own width. Pixels past the mask's width or height get 0, so
        // they are drawn without shading.
        const int m = (row < mh && column < mw) ? shades[row * mw + column] : 0;
        // Example: m = 3 uses table 2 and m = 12 uses table 1. Values of 0 or less leave the
        // colour as it is.
        if (m > 0) c = remap_gray_mask_palette[(m - 1) % GRAY_TABLES][c];
        Dot(static_cast<std::int16_t>(x + column), static_cast<std::int16_t>(y + row), c);
      }
    }
    Set_Block_Used(memory, used);
  }
  // The frames advance even when the picture was outside the bounds. Only a null picture skips
  // this step.
  Advance_Picture_Frame(picture);
  if (mask != nullptr) Advance_Picture_Frame(mask);
}

// Copies SYSTEM_PLANET_COLORS palette entries from saved into current_palette, starting at entry
// SYSTEM_PLANET_COLORS_FIRST. A null pointer changes nothing.
void Restore_Planet_Palette_Colors(const std::uint8_t* saved) {
  if (saved == nullptr) return;
  std::memcpy(current_palette + SYSTEM_PLANET_COLORS_FIRST * PALETTE_ENTRY_BYTES, saved,
              SYSTEM_PLANET_COLORS * PALETTE_ENTRY_BYTES);
  for (int c = SYSTEM_PLANET_COLORS_FIRST; c < SYSTEM_PLANET_COLORS_FIRST + SYSTEM_PLANET_COLORS;
       ++c) {
    // Byte 0 of each restored entry is set to 1. The grey tables read only bytes 1 to 3 of an
    // entry as colour.
    current_palette[c * PALETTE_ENTRY_BYTES] = 1;
  }
}
