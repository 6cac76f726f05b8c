/*
 * Loads one font archive entry holding glass colours, a header of six styles and run-coded glyph
 * rows, and prints strings with it onto the current video page, inside the clip window or into a
 * bitmap picture. Choosing a style copies that style's heights, spacing, widths and glyph offsets
 * into the current fields of the shared font_header, which every measurer and printer reads. A
 * print runs one string pass per shadow offset with the shadow ramp, then a final pass with colour
 * control bytes active. Each pass walks the control bytes and hands other bytes to a glyph drawer
 * that decodes rows into a Target rectangle.
 */
#include "engine/fonts/fonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "platform/mem.h"

// Holds the loaded header plus the current style's tables; the setters rewrite its current fields
// and every printer reads them.
s_font_header font_header;
std::uint8_t* font_data = nullptr;
std::uint32_t font_data_size = 0;
// Archive name of the loaded font, cut to fit 16 bytes; Load_Palette reads its palettes from this
// same archive.
char font_name[16];
// Allocated on first use and reused by every Load_Palette: 1024 colour bytes, four per colour,
// followed by the pointer images.
std::uint8_t* palette_block = nullptr;
// Set by Load_Palette to the first byte after the 1024 colour bytes of palette_block.
std::uint8_t* mouse_palette = nullptr;

std::int16_t current_font_style = 0;
std::int16_t current_font_color = 0;
// The ramp last passed to Set_Font_Style; Disp_PSTR uses it to restore the caller's colours.
std::uint8_t current_font_color_array[8];
// Pen position after the last byte handled by Print_Pass, updated after every byte including
// control bytes.
std::int16_t print_xpos = 0;
std::int16_t print_ypos = 0;
std::int16_t outline_color = 0;
std::int16_t alias_outline_color = 0;
// At 1, Draw_Page_Glyph calls Print_Character_No_Alias; Begin_Shadow sets 1 for shadow passes and
// the print functions set 0 before the main pass.
std::int16_t draw_alias_flag = 1;
std::uint8_t old_alias_colors[4];
// Maps the low four bits of a colour number to a palette index for Set_Font; Set_PSTR_Color
// changes entry 15.
std::int16_t default_font_colors[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Fill colour of the box Disp_PSTR clears behind its text.
std::int16_t font_background_color = 0;
std::int16_t PSTR_style = 0;

namespace {

// The font archive's entry 0 as loaded (font_data points into it).
std::uint8_t* font_entry = nullptr;

// Gathers every global of this file, font_entry included, into one Initial_Values object built at
// static initialisation.
const Initial_Values initial_fonts{font_entry,          font_header,
                                   font_data,           font_data_size,
                                   font_name,           palette_block,
                                   mouse_palette,       current_font_style,
                                   current_font_color,  current_font_color_array,
                                   print_xpos,          print_ypos,
                                   outline_color,       alias_outline_color,
                                   draw_alias_flag,     old_alias_colors,
                                   default_font_colors, font_background_color,
                                   PSTR_style};

// Style numbers index the six stored styles; others fall back to style 0 so
// that no table is read beyond its end.
int Style_Index(int style) {
  // For example, style 5 keeps index 5, while style 6 or -1 gives index 0.
  return (style >= 0 && style < FONT_STYLE_COUNT) ? style : 0;
}

// Where a glyph may write: an inclusive rectangle of a target of the given
// pitch.
struct Target {
  std::uint8_t* pixels;
  // Bytes from one row to the next: pixel (px, py) is pixels[py * pitch + px].
  int pitch;
  // Bounds are inclusive, so a target W pixels wide has x2 = W - 1.
  int x1, y1, x2, y2;
};

// Covers the whole current video page with no clip window; Print_Clipped_Letter narrows it.
Target Page_Target() {
  return {current_video_page,     screen_pixel_width,     0, 0,
          screen_pixel_width - 1, screen_pixel_height - 1};
}

// Decodes glyph rows: the first skip_rows rows are passed over, the next
// rows rows are drawn with their top-left pixel at (x, y); only pixels whose
// glyph column lies in [col_lo, col_hi] and which fall inside the target are
// written. Reading stops at the end of the glyph data.
void Decode_Glyph(const Target& t, int x, int y, std::uint32_t offset, const std::uint8_t* ramp,
                  int skip_rows, int rows, int col_lo, int col_hi) {
  // Nothing is drawn when no font is loaded, the offset lies past the glyph data or the target has
  // no pixels.
  if (font_data == nullptr || offset >= font_data_size || t.pixels == nullptr) return;
  const std::uint8_t* p = font_data + offset;
  const std::uint8_t* const end = font_data + font_data_size;
  // Asked once per glyph rather than once per pixel.
  const bool checked = Text_Check_Recording();
  // Skipped rows are still read, because the start of a row can only be found by reading to the
  // previous row's 0x80 marker.
  for (int r = 0; r < skip_rows + rows; ++r) {
    const int py = y + r - skip_rows;
    // A row above or below the target is read but not drawn.
    const bool draw_row = r >= skip_rows && py >= t.y1 && py <= t.y2;
    int col = 0;
    while (p < end) {
      const std::uint8_t b = *p++;
      // 0x80 ends the row; the next row starts again at column 0.
      if (b == 0x80) break;
      // Bytes above 0x80 skip columns without drawing: 0x85 moves five columns right.
      if (b > 0x80) {
        col += b & 0x7F;
        continue;
      }
      // A zero byte is a transparent pixel that only advances the column; bytes 1 to 127 pick a
      // ramp colour.
      if (b != 0 && draw_row) {
        const int px = x + col;
        if (col >= col_lo && col <= col_hi && px >= t.x1 && px <= t.x2) {
          std::uint8_t& dest = t.pixels[py * t.pitch + px];
          // (b - 1) & 7 maps byte 1 to ramp[0] and byte 9 to ramp[0] too, so any colour byte stays
          // inside the eight-entry ramp.
          const std::uint8_t color = ramp[(b - 1) & 7];
          if (checked) Text_Check_Pixel(px, py, color, dest);
          dest = color;
        } else if (checked) {
          Text_Check_Cut(1);
        }
      }
      ++col;
    }
    // Running off the data ends the glyph early; rows already drawn stay.
    if (p >= end) return;
  }
}

int Glyph_Advance(int c) {
  // The current style's width of c plus the current horizontal spacing; c must be 0..255 to stay
  // inside the 256-entry width table.
  return font_header.current_font_widths[c] + font_header.current_horizontal_spacing;
}

// Checks every glyph of every style: its offset lies in the glyph data and
// its rows end inside it.
bool Glyphs_Valid(const s_font_header& h, const std::uint8_t* data, std::uint32_t size) {
  // All 256 codes of all six styles are checked, including codes that are never printed.
  for (int s = 0; s < FONT_STYLE_COUNT; ++s) {
    if (h.base_height[s] < 0) return false;
    for (int c = 0; c < 256; ++c) {
      std::uint32_t o = h.data_offsets[s][c];
      // Walks base_height rows from the glyph's offset; each row must reach its 0x80 marker before
      // size, or the whole font is rejected.
      for (int r = 0; r < h.base_height[s]; ++r) {
        while (true) {
          if (o >= size) return false;
          if (data[o++] == 0x80) break;
        }
      }
    }
  }
  return true;
}

using Glyph_Drawer = int (*)(int x, int y, int c);

// Runs one pass over a string, drawing non-control bytes through draw and returning the pen x
// after the last byte. Colour bytes only change the ramp when change_colors is non-zero, so shadow
// passes keep the shadow ramp. A non-zero w spreads the width w minus the string width over the
// spaces.
int Print_Pass(int x, int y, const char* string, int change_colors, int w, Glyph_Drawer draw) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(string);
  int per_space = 0, extra_spaces = 0;
  bool justify = false;
  // Spaces are counted only up to the first new-line, end or tab byte, so justification follows
  // the first line.
  if (w != 0) {
    int spaces = 0;
    for (const std::uint8_t* q = s;
         *q != 0 && *q != 13 && *q != 20 && *q != 21 && *q != 25 && *q != 29; ++q)
      if (*q == ' ') ++spaces;
    if (spaces > 0) {
      const int extra = w - Get_String_Width(string);
      // Example: w = 100, string width 90, three spaces gives per_space 3 and extra_spaces 1, so
      // the first space gains 4 pixels and the other two gain 3.
      if (extra > 0) {
        justify = true;
        per_space = extra / spaces;
        extra_spaces = extra % spaces;
      }
    }
  }
  int pen_x = x, pen_y = y, space_index = 0;
  for (const std::uint8_t* q = s;; ++q) {
    const std::uint8_t c = *q;
    // Either a zero byte or FONT_END ends the string.
    if (c == 0 || c == FONT_END) break;
    switch (c) {
      case FONT_NORMAL_COLORS:
        if (change_colors) std::memcpy(font_header.current_colors, font_header.normal_colors, 8);
        break;
      case FONT_HIGHLIGHT_COLORS:
      // Byte 4 also selects the highlight ramp.
      case 4:
        if (change_colors) std::memcpy(font_header.current_colors, font_header.highlight_colors, 8);
        break;
      case FONT_SPECIAL_COLORS:
        if (change_colors) std::memcpy(font_header.current_colors, font_header.special_colors, 8);
        break;
      // Byte 8 is consumed and draws nothing.
      case 8:
        break;
      case FONT_NEW_LINE:
      case FONT_NEW_LINE2:
        // A new line moves down by the current line feed and returns to the starting x of the
        // call.
        pen_y += font_header.current_line_feed;
        pen_x = x;
        break;
      case FONT_TAB:
      case FONT_TAB2:
        // The position byte follows; a terminator there ends the string.
        if (q[1] == 0) {
          // A null q is the signal, tested after the pen is stored, to leave the loop before ++q
          // runs on it.
          q = nullptr;
          break;
        }
        ++q;
        // The byte after the tab is an offset from the starting x: FONT_TAB then 40 puts the pen
        // at x + 40.
        pen_x = x + *q;
        break;
      default:
        // Every other byte, including unhandled bytes below 32, goes to the drawer, which returns
        // the next pen x.
        pen_x = draw(pen_x, pen_y, c);
        // Justification adds per_space after each space, plus one more pixel for the first
        // extra_spaces spaces.
        if (c == ' ' && justify) {
          pen_x += per_space + (space_index < extra_spaces ? 1 : 0);
          ++space_index;
        }
        break;
    }
    // Stored after every byte so callers can continue where the string stopped.
    print_xpos = static_cast<std::int16_t>(pen_x);
    print_ypos = static_cast<std::int16_t>(pen_y);
    if (q == nullptr) break;
  }
  return pen_x;
}

int Draw_Page_Glyph(int x, int y, int c) {
  // Page drawer for Print_String; both branches end in Print_Character.
  return draw_alias_flag == 1 ? Print_Character_No_Alias(x, y, c) : Print_Character(x, y, c);
}

// Sets the ramp for the shadow copies; returns the outline reach.
int Begin_Shadow() {
  // Entries 1..7 take the outline colour and entry 0 the alias outline colour, so every shadow
  // copy uses one colour pair.
  for (int i = 1; i < 8; ++i)
    font_header.current_colors[i] = static_cast<std::uint8_t>(outline_color);
  font_header.current_colors[0] = static_cast<std::uint8_t>(alias_outline_color);
  draw_alias_flag = 1;
  // Modes 3 and 5 place copies two pixels away, so the dirty rectangle grows by 2 on each side;
  // the other modes grow it by 1.
  const int mode = font_header.shadow_flag;
  return (mode == 3 || mode == 5) ? 2 : 1;
}

// The bitmap being printed into, for the glyph drawer.
std::uint8_t* print_bitmap = nullptr;

// Writes go to the frame being drawn, or frame 0 when that is negative, with pitch and bounds
// taken from the picture's ddx by ddy size.
Target Bitmap_Target(std::uint8_t* bitmap) {
  const s_animation_header h = Picture_Header(bitmap);
  int frame = Picture_Draw_Frame(bitmap);
  if (frame < 0) frame = 0;
  return {bitmap + Picture_Frame_Offset(bitmap, frame), h.ddx, 0, 0, h.ddx - 1, h.ddy - 1};
}

int Bitmap_Glyph(int x, int y, int c) {
  // Glyph_Drawer has no bitmap parameter, so the target comes through print_bitmap.
  return Print_Character_To_Bitmap(x, y, c, print_bitmap);
}

// Copies the chosen style's tables into the current fields, clearing shadow_flag, so shadow
// setters must set their mode after this. An out-of-range style reads style 0's tables but is
// still stored as given. Example: base height 8 and vertical spacing 2 give a line feed of 10.
void Set_Style_Tables(int style) {
  const int s = Style_Index(style);
  current_font_style = static_cast<std::int16_t>(style);
  font_header.current_base_height = font_header.base_height[s];
  font_header.height = font_header.base_height[s];
  font_header.shadow_flag = 0;
  font_header.current_vertical_spacing = font_header.vertical_spacing[s];
  font_header.current_horizontal_spacing = font_header.horizontal_spacing[s];
  font_header.current_line_feed =
      static_cast<std::int16_t>(font_header.height + font_header.current_vertical_spacing);
  std::memcpy(font_header.current_font_widths, font_header.font_widths[s], 256);
  std::memcpy(font_header.current_data_offsets, font_header.data_offsets[s],
              sizeof font_header.current_data_offsets);
}

void Remapped(const std::uint8_t* colors, std::uint8_t* out) {
  // Each of the eight colours is looked up in picture_remap_color_list.
  for (int i = 0; i < 8; ++i) out[i] = picture_remap_color_list[colors[i]];
}

// Length of an entry of the archive the reader has open.
std::int32_t Open_Entry_Length(int entry) {
  // Uses the offsets of the archive header read last, so it only fits straight after a load from
  // that archive.
  return lbx_header.offsets[entry + 1] - lbx_header.offsets[entry];
}

}  // namespace

int Shadow_Offsets(int mode, Shadow_Offset* out) {
  // Groups are appended in order: down-right for modes 1, 3, 4 and 5; up-left for 2, 4 and 5;
  // two-pixel down-right for 3 and 5; the remaining diagonals for 4 and 5; two-pixel axis steps
  // for 5. Mode 5 yields 13 offsets, mode 1 yields 3, and any other mode yields none.
  int n = 0;
  auto add = [&](int dx, int dy) {
    out[n++] = {static_cast<signed char>(dx), static_cast<signed char>(dy)};
  };
  if (mode == 1 || mode == 3 || mode == 4 || mode == 5) add(1, 1), add(0, 1), add(1, 0);
  if (mode == 2 || mode == 4 || mode == 5) add(-1, 0), add(-1, -1), add(0, -1);
  if (mode == 3 || mode == 5) add(2, 2), add(1, 2), add(2, 1);
  if (mode == 4 || mode == 5) add(1, -1), add(-1, 1);
  if (mode == 5) add(2, 0), add(0, 2);
  return n;
}

// ---------------------------------------------------------------- loading

void Load_Font_File(const char* name) {
  // Allocated on the first font load so every later Load_Palette can reuse it.
  if (palette_block == nullptr)
    palette_block = static_cast<std::uint8_t*>(Allocate_Space(PALETTE_BLOCK_SIZE));
  std::uint8_t* entry = Farload(name, 0);
  // Read from the archive header that Farload has just loaded.
  const std::int32_t length = Open_Entry_Length(0);
  char text[120];
  // An entry too short to hold the glass colours and the header is not a font, and the program
  // exits with the message.
  if (length < FONT_DATA_OFFSET) {
    std::snprintf(text, sizeof text, "%s [entry 0]  is not a font", name);
    Exit_With_Message(text);
  }
  s_font_header header;
  // The header goes into a local first; the current font is only replaced after both checks.
  std::memcpy(&header, entry + FONT_HEADER_OFFSET, sizeof header);
  const std::uint32_t size = static_cast<std::uint32_t>(length - FONT_DATA_OFFSET);
  if (!Glyphs_Valid(header, entry + FONT_DATA_OFFSET, size)) {
    std::snprintf(text, sizeof text, "%s [entry 0]  has been corrupted.", name);
    Exit_With_Message(text);
  }
  // The font loaded before goes back: only one font is held at a time.
  plat::mem::linear_release(font_entry);
  font_entry = entry;
  // The entry's first 64 bytes become the glass colours.
  std::memcpy(glass_colors, entry, FONT_GLASS_COLORS_SIZE);
  font_header = header;
  font_data = entry + FONT_DATA_OFFSET;
  font_data_size = size;
  // Kept so Load_Palette can open the same archive.
  std::snprintf(font_name, sizeof font_name, "%s", name);
}

void Load_Palette(int n, int start, int end) {
  // Palette n lives in archive entry n + 1 of the font last loaded; the same block is reused for
  // every palette.
  if (palette_block == nullptr)
    palette_block = static_cast<std::uint8_t*>(Allocate_Space(PALETTE_BLOCK_SIZE));
  Far_Reload(font_name, n + 1, palette_block);
  // The entry must hold the 1024 colour bytes and 20 pointer images.
  if (Open_Entry_Length(n + 1) < 1024 + 20 * MOUSE_IMAGE_BYTES) {
    char text[120];
    std::snprintf(text, sizeof text, "%s [entry %d]  is not a palette", font_name, n + 1);
    Exit_With_Message(text);
  }
  // Only colours start..end, clamped to 0..255, are copied into current_palette; the others keep
  // their values.
  start = std::max(start, 0);
  end = std::min(end, 255);
  for (int c = start; c <= end; ++c) std::memcpy(current_palette + c * 4, palette_block + c * 4, 4);
  mouse_palette = palette_block + 1024;
  // An empty range sends nothing: start 10 and end 5 copies no colour and skips
  // Set_Palette_Changes.
  if (start <= end) Set_Palette_Changes(start, end);
}

// ------------------------------------------------------------------ style

void Set_Font_Style(int style, const std::uint8_t* colors) {
  // The ramp goes into the normal, current and saved copies; highlight and special ramps are left
  // as they were.
  std::memcpy(font_header.normal_colors, colors, 8);
  std::memcpy(font_header.current_colors, colors, 8);
  std::memcpy(current_font_color_array, colors, 8);
  Set_Style_Tables(style);
}
void Set_Font_Style_Shadow_Down(int style, const std::uint8_t* colors) {
  Set_Font_Style(style, colors);
  // Set after Set_Font_Style, which clears the shadow mode.
  font_header.shadow_flag = 1;
}
void Set_Font_Style_Shadow_Up(int style, const std::uint8_t* colors) {
  Set_Font_Style(style, colors);
  font_header.shadow_flag = 2;
}
void Set_Font_Style_Shadow_Heavy(int style, const std::uint8_t* colors) {
  Set_Font_Style(style, colors);
  font_header.shadow_flag = 3;
}
void Set_Font_Style_Outline(int style, const std::uint8_t* colors) {
  Set_Font_Style(style, colors);
  font_header.shadow_flag = 4;
}
void Set_Font_Style_Outline_Heavy(int style, const std::uint8_t* colors) {
  Set_Font_Style(style, colors);
  font_header.shadow_flag = 5;
}
void Set_Remap_Font_Style(int style, const std::uint8_t* colors) {
  // Each colour is mapped through picture_remap_color_list before the ordinary style setting.
  std::uint8_t c[8];
  Remapped(colors, c);
  Set_Font_Style(style, c);
}
void Set_Remap_Font_Style_Shadow_Down(int style, const std::uint8_t* colors) {
  Set_Remap_Font_Style(style, colors);
  font_header.shadow_flag = 1;
}
void Set_Remap_Font_Style_Shadow_Up(int style, const std::uint8_t* colors) {
  Set_Remap_Font_Style(style, colors);
  font_header.shadow_flag = 2;
}
void Set_Remap_Font_Style_Shadow_Heavy(int style, const std::uint8_t* colors) {
  Set_Remap_Font_Style(style, colors);
  font_header.shadow_flag = 3;
}
void Set_Remap_Font_Style_Outline(int style, const std::uint8_t* colors) {
  Set_Remap_Font_Style(style, colors);
  font_header.shadow_flag = 4;
}
void Set_Remap_Font_Style_Outline_Heavy(int style, const std::uint8_t* colors) {
  Set_Remap_Font_Style(style, colors);
  font_header.shadow_flag = 5;
}

void Set_Font(int style, int color_number) {
  // All eight ramp entries take one palette index; only the low four bits of color_number are
  // used, so 17 picks entry 1. current_font_color_array is not changed.
  const std::uint8_t c = static_cast<std::uint8_t>(default_font_colors[color_number & 15]);
  std::memset(font_header.normal_colors, c, 8);
  std::memset(font_header.current_colors, c, 8);
  current_font_color = static_cast<std::int16_t>(color_number);
  Set_Style_Tables(style);
}
void Set_Foreground_Color(int color_number) {
  // Always selects style 0.
  Set_Font(0, color_number);
}
void Set_Font_Solid(int style, int color) {
  // Like Set_Font, but color is a palette index used as given.
  std::memset(font_header.normal_colors, color, 8);
  std::memset(font_header.current_colors, color, 8);
  current_font_color = static_cast<std::int16_t>(color);
  Set_Style_Tables(style);
}

void Set_Outline_Color(int color, int alias_color) {
  outline_color = static_cast<std::int16_t>(color);
  alias_outline_color = static_cast<std::int16_t>(alias_color);
}
void Set_Font_LF(int n) {
  font_header.current_line_feed = static_cast<std::int16_t>(n);
  // Height becomes base height plus n, which also grows the dirty rectangle and the clip tests
  // that read height.
  font_header.height = static_cast<std::int16_t>(font_header.current_base_height + n);
}
void Set_Font_Spacing(int n) {
  font_header.current_horizontal_spacing = static_cast<std::int16_t>(n);
}
void Set_Font_Spacing_Width(int n) {
  // Only the space's width (code 32) changes, which also changes string widths and justification.
  font_header.current_font_widths[32] = static_cast<std::uint8_t>(n);
}
void Set_Font_Highlight_Colors(const std::uint8_t* colors) {
  std::memcpy(font_header.highlight_colors, colors, 8);
}
void Set_Font_Special_Colors(const std::uint8_t* colors) {
  std::memcpy(font_header.special_colors, colors, 8);
}
void Set_Normal_Colors_On() {
  std::memcpy(font_header.current_colors, font_header.normal_colors, 8);
}
void Set_Highlight_Colors_On() {
  std::memcpy(font_header.current_colors, font_header.highlight_colors, 8);
}
void Set_Special_Colors_On() {
  std::memcpy(font_header.current_colors, font_header.special_colors, 8);
}
void Set_Alias_Color(int color) {
  const auto c = static_cast<std::uint8_t>(color);
  // Entry 0 of every ramp is the alias colour.
  font_header.normal_colors[0] = font_header.highlight_colors[0] = c;
  font_header.special_colors[0] = font_header.current_colors[0] = c;
}
void Save_Alias_Colors() {
  // Saves entry 0 of the four ramps for Restore_Alias_Colors.
  old_alias_colors[0] = font_header.normal_colors[0];
  old_alias_colors[1] = font_header.highlight_colors[0];
  old_alias_colors[2] = font_header.special_colors[0];
  old_alias_colors[3] = font_header.current_colors[0];
}
void Restore_Alias_Colors() {
  font_header.normal_colors[0] = old_alias_colors[0];
  font_header.highlight_colors[0] = old_alias_colors[1];
  font_header.special_colors[0] = old_alias_colors[2];
  font_header.current_colors[0] = old_alias_colors[3];
}
void No_Print_Alias() {
  // Both print functions set the flag to 0 before their main pass, so this only reaches shadow
  // passes or direct glyph calls.
  draw_alias_flag = 1;
}
void Set_Background_Color(int color) {
  font_background_color = static_cast<std::int16_t>(color);
}

int Get_Current_Font_Style() {
  return current_font_style;
}
std::uint8_t* Get_Current_Font_Color() {
  // The ramp last given to Set_Font_Style, which may differ from the ramp in use.
  return current_font_color_array;
}
int Get_Font_Height() {
  return font_header.height;
}
int Get_Font_Vertical_Spacing() {
  return font_header.current_vertical_spacing;
}
std::uint8_t* Get_Current_Highlight_Color() {
  return font_header.highlight_colors;
}
std::uint8_t* Get_Current_Special_Color() {
  return font_header.special_colors;
}

// -------------------------------------------------------------- measuring

int Get_String_Width(const char* string) {
  // Sums advances of bytes 32 and above up to a zero byte or FONT_END; control bytes add nothing,
  // so a multi-line string measures as one line including every line's glyphs.
  int width = 0;
  for (const auto* q = reinterpret_cast<const std::uint8_t*>(string); *q != 0 && *q != FONT_END;
       ++q)
    if (*q >= 32) width += Glyph_Advance(*q);
  return width;
}

// --------------------------------------------------------------- printing

void Print(int x, int y, const char* string) {
  Print_Display(x, y, string, 0);
}
void Print_Right(int x, int y, const char* string) {
  // x is the last column: a string 30 wide at x = 100 starts at 71.
  Print_Display(x - Get_String_Width(string) + 1, y, string, 0);
}
void Print_Centered(int x, int y, const char* string) {
  // A string 30 wide at x = 100 starts at 85.
  Print_Display(x - Get_String_Width(string) / 2, y, string, 0);
}
void Print_Full(int x, int y, const char* string, int w) {
  // A negative w becomes 0, which turns justification off.
  Print_Display(x, y, string, std::max(w, 0));
}
void Print_Integer(int x, int y, std::int32_t value) {
  char text[16];
  // 16 bytes hold any 32-bit value with its sign.
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  Print(x, y, text);
}
void Print_Integer_Right(int x, int y, std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  Print_Right(x, y, text);
}
void Print_Integer_Centered(int x, int y, std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  Print_Centered(x, y, text);
}
void Print_Unsigned(int x, int y, std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
  Print(x, y, text);
}
void Print_Unsigned_Right(int x, int y, std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
  Print_Right(x, y, text);
}
void Print_Unsigned_Centered(int x, int y, std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
  Print_Centered(x, y, text);
}

int Print_Display(int x, int y, const char* string, int w) {
  // Clipped_Print_String is used when clipping_flag is set, Print_String otherwise.
  auto pass = [&](int px, int py, int change_colors) {
    return clipping_flag ? Clipped_Print_String(px, py, string, change_colors, w)
                         : Print_String(px, py, string, change_colors, w);
  };
  int reach = 0;
  Text_Check_Begin(string, current_video_page, false);
  if (font_header.shadow_flag != 0) {
    // Shadow copies are drawn first, with colour bytes ignored, so the main text lies on top.
    reach = Begin_Shadow();
    Shadow_Offset offsets[MAX_SHADOW_OFFSETS];
    const int n = Shadow_Offsets(font_header.shadow_flag, offsets);
    for (int i = 0; i < n; ++i) pass(x + offsets[i].dx, y + offsets[i].dy, 0);
    // Shadow passes overwrote the current ramp, so the normal ramp returns before the main pass.
    Set_Normal_Colors_On();
  }
  draw_alias_flag = 0;
  Text_Check_Letters();
  // The main pass applies colour bytes; its result is the return value.
  const int result = pass(x, y, 1);
  Text_Check_End();
  // Refresh modes 2 and 3 add the covered area, grown by the shadow reach and clamped to the
  // screen: x = 10, reach 1, width 40 gives columns 9..51.
  if (screen_refresh_flag == 2 || screen_refresh_flag == 3) {
    const int width = w != 0 ? w : Get_String_Width(string);
    Add_Square_To_Scan_List(std::max(x - reach, 0), std::max(y - reach, 0),
                            std::min(x + reach + width, screen_pixel_width - 1),
                            std::min(y + reach + font_header.height, screen_pixel_height - 1));
  }
  return result;
}

int Print_String(int x, int y, const char* string, int change_colors, int w) {
  return Print_Pass(x, y, string, change_colors, w, Draw_Page_Glyph);
}

int Clipped_Print_String(int x, int y, const char* string, int change_colors, int w) {
  // A string wholly above or below the clip window is skipped, and 1 is returned instead of a pen
  // x.
  if (y > screen_window_y2 || y + font_header.height < screen_window_y1) return 1;
  return Print_Pass(x, y, string, change_colors, w, Print_Clipped_Character);
}

int Print_Character(int x, int y, int c) {
  // Decodes all base-height rows of c at (x, y), cut only to the page edges, and returns the next
  // pen x.
  c &= 0xFF;
  Decode_Glyph(Page_Target(), x, y, font_header.current_data_offsets[c], font_header.current_colors,
               0, font_header.current_base_height, 0, 255);
  return x + Glyph_Advance(c);
}

int Print_Character_No_Alias(int x, int y, int c) {
  return Print_Character(x, y, c);
}

int Print_Clipped_Character(int x, int y, int c) {
  c &= 0xFF;
  // Codes above 128 draw nothing and leave the pen where it was.
  if (c > 128) return x;
  int width = font_header.current_font_widths[c];
  const int height = font_header.height;
  const int left = screen_window_x1, right = screen_window_x2;
  const int top = screen_window_y1, bottom = screen_window_y2;
  // A glyph wholly inside the window goes to the unclipped path.
  if (x >= left && x + width <= right && y >= top && y + height <= bottom)
    return Print_Character(x, y, c);
  int skip_x = 0, skip_y = 0, rows = height;
  // Example: window left 10, glyph at x = 7 with width 8 gives skip_x 3, x 10 and width 5.
  if (x < left) {
    skip_x = left - x;
    // A glyph entirely left of the window only moves the pen, by its full width plus spacing.
    if (skip_x >= width) {
      if (Text_Check_Recording() && c != ' ') Text_Check_Cut(width);
      return x + width + font_header.current_horizontal_spacing;
    }
    x = left;
    width -= skip_x;
  }
  if (x + width > right) {
    // Right cut: width covers the columns from x through right inclusive.
    width = right - x + 1;
    if (width < 1) {
      if (Text_Check_Recording() && c != ' ') Text_Check_Cut(font_header.current_font_widths[c]);
      // Nothing fits on the right; the pen moves by spacing only.
      return x + font_header.current_horizontal_spacing;
    }
  }
  if (y < top) {
    skip_y = top - y;
    y = top;
  }
  // Rows past the bottom are dropped: rows becomes bottom - y + 1.
  if (y + height > bottom) rows = bottom - y + 1;
  return Print_Clipped_Letter(x, y, c, skip_x, width, skip_y, rows);
}

int Print_Clipped_Letter(int x, int y, int c, int skip_x, int width, int skip_y, int rows) {
  c &= 0xFF;
  // Glyph rows skip_y onward are drawn, at most min(base height, rows) - skip_y of them.
  const int drawn = std::min<int>(font_header.current_base_height, rows) - skip_y;
  Target t = Page_Target();
  // The target is the page narrowed to the clip window, so Decode_Glyph cuts at both.
  t.x1 = std::max(t.x1, static_cast<int>(screen_window_x1));
  t.y1 = std::max(t.y1, static_cast<int>(screen_window_y1));
  t.x2 = std::min(t.x2, static_cast<int>(screen_window_x2));
  t.y2 = std::min(t.y2, static_cast<int>(screen_window_y2));
  if (drawn > 0)
    Decode_Glyph(t, x - skip_x, y, font_header.current_data_offsets[c], font_header.current_colors,
                 skip_y, drawn, skip_x, skip_x + width - 1);
  return x + width + font_header.current_horizontal_spacing;
}

void Print_Character_ASM(std::uint8_t* dest, const std::uint8_t* glyph, const std::uint8_t* ramp,
                         int rows) {
  // Standalone decoder over an explicit glyph, for callers with their own
  // destination; rows are read up to their end markers.
  for (int r = 0; r < rows; ++r) {
    // Each row starts screen_pixel_width bytes below the previous one.
    std::uint8_t* d = dest + r * screen_pixel_width;
    while (true) {
      const std::uint8_t b = *glyph++;
      if (b == 0x80) break;
      if (b > 0x80) {
        // A skip byte moves dest only, leaving those pixels untouched.
        d += b & 0x7F;
        continue;
      }
      // Same ramp mapping as Decode_Glyph: byte 1 takes ramp[0].
      if (b != 0) *d = ramp[(b - 1) & 7];
      ++d;
    }
  }
}

void Print_Character_No_Alias_ASM(std::uint8_t* dest, const std::uint8_t* glyph,
                                  const std::uint8_t* ramp, int rows) {
  // Decodes exactly as Print_Character_ASM.
  Print_Character_ASM(dest, glyph, ramp, rows);
}

// ---------------------------------------------------------------- bitmaps

void Print_To_Bitmap(int x, int y, const char* string, std::uint8_t* bitmap) {
  Print_Display_To_Bitmap(x, y, string, 0, bitmap);
}
void Print_Right_To_Bitmap(int x, int y, const char* string, std::uint8_t* bitmap) {
  // x is the last column of the text, as in Print_Right.
  Print_Display_To_Bitmap(x - Get_String_Width(string) + 1, y, string, 0, bitmap);
}
void Print_Centered_To_Bitmap(int x, int y, const char* string, std::uint8_t* bitmap) {
  Print_Display_To_Bitmap(x - Get_String_Width(string) / 2, y, string, 0, bitmap);
}
void Print_Full_To_Bitmap(int x, int y, const char* string, int w, std::uint8_t* bitmap) {
  Print_Display_To_Bitmap(x, y, string, std::max(w, 0), bitmap);
}

int Print_Display_To_Bitmap(int x, int y, const char* string, int w, std::uint8_t* bitmap) {
  // Only a picture whose kind bits equal PICTURE_BITMAP can be printed into; anything else exits
  // with the message.
  if ((Picture_Header(bitmap).mask & PICTURE_KIND_MASK) != PICTURE_BITMAP)
    Exit_With_Message("Print only works on bitmaps");
  Text_Check_Begin(string, bitmap, true);
  if (font_header.shadow_flag != 0) {
    // The reach is not needed here, because bitmap printing adds nothing to the scan list.
    Begin_Shadow();
    Shadow_Offset offsets[MAX_SHADOW_OFFSETS];
    const int n = Shadow_Offsets(font_header.shadow_flag, offsets);
    for (int i = 0; i < n; ++i)
      Print_String_To_Bitmap(x + offsets[i].dx, y + offsets[i].dy, string, 0, w, bitmap);
    Set_Normal_Colors_On();
  }
  draw_alias_flag = 0;
  Text_Check_Letters();
  const int result = Print_String_To_Bitmap(x, y, string, 1, w, bitmap);
  Text_Check_End();
  return result;
}

int Print_String_To_Bitmap(int x, int y, const char* string, int change_colors, int w,
                           std::uint8_t* bitmap) {
  const s_animation_header h = Picture_Header(bitmap);
  // A string wholly outside the bitmap is skipped and x is returned.
  if (y >= h.ddy || y + font_header.height <= 0 || x >= h.ddx || x + Get_String_Width(string) <= 0)
    return x;
  // One line only: the first new-line or tab byte ends it.
  char line[256];
  // Copies at most 255 bytes, stopping at the first new-line, end or tab byte, so only the first
  // line is printed.
  std::size_t n = 0;
  for (const auto* q = reinterpret_cast<const std::uint8_t*>(string);
       *q != 0 && *q != 13 && *q != 20 && *q != 21 && *q != 25 && *q != 29 && n < sizeof line - 1;
       ++q)
    line[n++] = static_cast<char>(*q);
  line[n] = 0;
  // Set before the pass, because Bitmap_Glyph reads it.
  print_bitmap = bitmap;
  return Print_Pass(x, y, line, change_colors, w, Bitmap_Glyph);
}

int Print_Character_To_Bitmap(int x, int y, int c, std::uint8_t* bitmap) {
  c &= 0xFF;
  // Unlike the clip-window path, the pen always advances by full width plus spacing, cut or not,
  // and codes above 128 still advance.
  const int advance = x + Glyph_Advance(c);
  if (c > 128) return advance;
  // The glyph cut to the bitmap: columns and rows left or above it skipped.
  const Target t = Bitmap_Target(bitmap);
  int width = font_header.current_font_widths[c];
  int skip_x = 0, skip_y = 0;
  if (x < t.x1) {
    skip_x = t.x1 - x;
    x = t.x1;
    width -= skip_x;
  }
  // Columns past the bitmap's last column are dropped.
  width = std::min(width, t.x2 - x + 1);
  if (y < t.y1) {
    skip_y = t.y1 - y;
    y = t.y1;
  }
  // Rows below the bitmap are cut by the target bounds inside Decode_Glyph.
  if (width > 0 && y <= t.y2)
    Print_Clipped_Letter_To_Bitmap(x, y, c, skip_x, width, skip_y, font_header.current_base_height,
                                   bitmap);
  return advance;
}

int Print_Clipped_Letter_To_Bitmap(int x, int y, int c, int skip_x, int width, int skip_y, int rows,
                                   std::uint8_t* bitmap) {
  c &= 0xFF;
  // Same row count rule as Print_Clipped_Letter.
  const int drawn = std::min<int>(font_header.current_base_height, rows) - skip_y;
  if (drawn > 0 && width > 0)
    Decode_Glyph(Bitmap_Target(bitmap), x - skip_x, y, font_header.current_data_offsets[c],
                 font_header.current_colors, skip_y, drawn, skip_x, skip_x + width - 1);
  return x + width + font_header.current_horizontal_spacing;
}

// -------------------------------------------------------- developer output

void Disp_PSTR(int column, int row, const char* string) {
  // Returns at once when Check_Release_Version reports 1.
  if (Check_Release_Version() == 1) return;
  // Toggle, refresh, window, font and page are saved here and all restored at the end.
  const std::uint8_t old_toggle = toggle_flag;
  const std::int32_t old_refresh = screen_refresh_flag;
  toggle_flag = 1;
  // Refresh 0 keeps Print_Display from adding the text to the scan list, since the box is copied
  // directly.
  screen_refresh_flag = 0;
  const std::int16_t wx1 = screen_window_x1, wy1 = screen_window_y1;
  const std::int16_t wx2 = screen_window_x2, wy2 = screen_window_y2;
  const std::int16_t old_style = current_font_style, old_color = current_font_color;
  std::uint8_t old_colors[8];
  std::memcpy(old_colors, current_font_color_array, 8);
  std::uint8_t* const old_page = current_video_page;
  Reset_Window();
  Set_Font(PSTR_style, 15);
  // Text goes to the off-page buffer, then only its box is copied to the visible page.
  current_video_page = off_page_buffer;
  // Text cells of a twenty-fifth of the screen's height and an eightieth of its width.
  const int x = column * (screen_pixel_width / 80), y = row * (screen_pixel_height / 25);
  const int x2 = std::min(x + Get_String_Width(string) - 1, screen_pixel_width - 1);
  const int y2 = std::min(y + font_header.height - 1, screen_pixel_height - 1);
  // The box must start on screen and be non-empty; x2 and y2 are already clamped to the screen.
  if (x < screen_pixel_width && y < screen_pixel_height && x2 >= x && y2 >= y) {
    Fill(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x2),
         static_cast<std::int16_t>(y2), static_cast<std::uint8_t>(font_background_color));
    // Replaces the ramp Set_Font chose with the palette entry of the largest byte sum.
    Find_Closest_PSTR_Color();
    Print(x, y, string);
    Copy_Off_To_On(x, y, x2, y2);
  }
  current_video_page = old_page;
  Set_Window(wx1, wy1, wx2, wy2);
  // Restores style and ramp; Set_Font_Style also clears any shadow mode.
  Set_Font_Style(old_style, old_colors);
  // Set_Font_Style leaves current_font_color alone, so it is restored separately.
  current_font_color = old_color;
  screen_refresh_flag = old_refresh;
  toggle_flag = old_toggle;
}
void PSTRS(int column, int row, const char* string) {
  Disp_PSTR(column, row, string);
}
void PSTR(int column, int row, std::int16_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  Disp_PSTR(column, row, text);
}
void PSTRL(int column, int row, std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  Disp_PSTR(column, row, text);
}
void PSTRU(int column, int row, std::uint16_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", value);
  Disp_PSTR(column, row, text);
}
void PSTRM(int column, int row, const char* label, std::int32_t value) {
  Disp_PSTR(column, row, label);
  // The value starts (label width + 2) / 10 + 1 columns further: a label 38 wide moves 5 columns.
  PSTRL(column + (Get_String_Width(label) + 2) / 10 + 1, row, value);
}
void Set_PSTR_Style(int style) {
  PSTR_style = static_cast<std::int16_t>(style);
}
void Set_PSTR_Color(int color) {
  // Changes the colour that number 15 means for every Set_Font call.
  default_font_colors[15] = static_cast<std::int16_t>(color);
}
void Find_Closest_PSTR_Color() {
  // Sums bytes 1..3 of each colour's four; only a larger sum replaces the best, so ties keep the
  // lowest index.
  int best = 0, best_sum = -1;
  for (int c = 0; c < 256; ++c) {
    const int sum =
        current_palette[c * 4 + 1] + current_palette[c * 4 + 2] + current_palette[c * 4 + 3];
    if (sum > best_sum) best_sum = sum, best = c;
  }
  std::memset(font_header.current_colors, best, 8);
}
