/*
 * Builds colour lookup tables from the current palette: the glass tables, which remap every
 * palette colour as seen through a tinted pane, and the picture remap list, which maps a picture's
 * own palette onto the nearest current colours. Sort_Palette_List orders colours 0..254 by red
 * into palette_reds and fills palette_list with the start of each red level. Find_Closest_Color
 * searches only those lists, so a sort has to come before any search; each update routine here
 * sorts first. The module reset clears the tables and leaves every palette_list pointer equal, so
 * until a sort runs, a search finds nothing and returns 0.
 */
#include "engine/graphics/glass.h"

#include <algorithm>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/palette/palette.h"

s_glass_colors glass_colors[GLASS_COLOR_COUNT];
std::uint8_t glass_remap_colors[GLASS_COLOR_COUNT][256];
std::uint8_t palette_reds[256];
std::uint8_t* palette_list[65];
std::uint8_t picture_remap_color_list[256];

namespace {

// Each palette entry is 4 bytes: byte 0 is tested as a flag by Update_Glass_Remap_Color_Range, and
// bytes 1..3 hold red, green and blue.
const std::uint8_t* Palette_Entry(int c) {
  return reinterpret_cast<const std::uint8_t*>(current_palette) + 4 * c;
}
int Red(int c) {
  return Palette_Entry(c)[1];
}
int Green(int c) {
  return Palette_Entry(c)[2];
}
int Blue(int c) {
  return Palette_Entry(c)[3];
}

int Clamp(int v, int lo, int hi) {
  return std::min(std::max(v, lo), hi);
}

void Reset_Glass_Module() {
  std::memset(glass_colors, 0, sizeof glass_colors);
  std::memset(glass_remap_colors, 0, sizeof glass_remap_colors);
  std::memset(palette_reds, 0, sizeof palette_reds);
  for (auto& p : palette_list) p = palette_reds;
  // The picture remap list starts as the identity, mapping each colour to itself.
  for (int i = 0; i < 256; ++i) picture_remap_color_list[i] = static_cast<std::uint8_t>(i);
}
Module_Reset_Registration reset_glass("glass", Reset_Glass_Module);

std::uint8_t Glass_Color_Over(int g, int d) {
  const s_glass_colors glass = glass_colors[g];
  // Intensity is a percentage; 0 keeps the colour beneath and 100 gives the glass colour alone.
  const int intensity = Clamp(glass.percent_tint, 0, 100);
  if (intensity == 0) return static_cast<std::uint8_t>(d);
  if (intensity == 100) {
    return static_cast<std::uint8_t>(Find_Closest_Color(glass.red, glass.green, glass.blue));
  }
  auto mix = [&](int tint, int under) {
    // Weighted average per channel. Example: glass red 63 over red 20 at 50 gives (63*50 +
    // 20*50)/100 = 41.
    return (tint * intensity + under * (100 - intensity)) / 100;
  };
  return static_cast<std::uint8_t>(
      Find_Closest_Color(static_cast<std::int16_t>(mix(glass.red, Red(d))),
                         static_cast<std::int16_t>(mix(glass.green, Green(d))),
                         static_cast<std::int16_t>(mix(glass.blue, Blue(d)))));
}

}  // namespace

void Set_Glass_Remap_Color(std::int16_t remap_color, std::int16_t red, std::int16_t green,
                           std::int16_t blue, std::int16_t intensity) {
  // This only stores the glass colour; the remap tables change only when one of the update
  // routines runs.
  if (remap_color < 0 || remap_color > 15) return;
  glass_colors[remap_color] = {static_cast<std::uint8_t>(Clamp(intensity, 0, 100)),
                               static_cast<std::uint8_t>(Clamp(red, 0, 63)),
                               static_cast<std::uint8_t>(Clamp(green, 0, 63)),
                               static_cast<std::uint8_t>(Clamp(blue, 0, 63))};
}

void Update_Glass_Remap_Colors() {
  // Glass 0 is always reset to 50% black, so Darken_Fill halves each channel; a red of 40 becomes
  // 20.
  glass_colors[0] = {50, 0, 0, 0};
  Sort_Palette_List();
  for (int d = 0; d < 256; ++d)
    for (int g = 0; g < GLASS_COLOR_COUNT; ++g) glass_remap_colors[g][d] = Glass_Color_Over(g, d);
}

void Update_Glass_Remap_Color_Range(std::int16_t start_color, std::int16_t end_color) {
  Sort_Palette_List();
  const int first = std::max<int>(start_color, 0);
  const int last = std::min<int>(end_color, 15);
  for (int d = 0; d < 256; ++d) {
    // Colours whose palette byte 0 is not 1 keep their old remap entries.
    if (Palette_Entry(d)[0] != 1) continue;
    for (int g = first; g <= last; ++g) glass_remap_colors[g][d] = Glass_Color_Over(g, d);
  }
}

std::uint8_t* Allocate_Glass_Remap_Next_Block(std::uint8_t* block) {
  return Allocate_Next_Block(block, GLASS_REMAP_BLOCK_SIZE);
}

void Save_Glass_Remap_Block(std::uint8_t* block) {
  std::memcpy(block, glass_remap_colors, sizeof glass_remap_colors);
  // The block holds the remap tables followed by glass_colors; Restore_Glass_Remap_Block reads
  // them back in that same layout.
  std::memcpy(block + sizeof glass_remap_colors, glass_colors, sizeof glass_colors);
}

void Restore_Glass_Remap_Block(const std::uint8_t* block) {
  std::memcpy(glass_remap_colors, block, sizeof glass_remap_colors);
  std::memcpy(glass_colors, block + sizeof glass_remap_colors, sizeof glass_colors);
}

void Sort_Palette_List() {
  // Insertion by red; equal reds keep index order.
  int length = 0;
  // Colour 255 is left out of the sort, so Find_Closest_Color never returns it.
  for (int i = 0; i < 255; ++i) {
    int j = 0;
    while (j < length && Red(palette_reds[j]) <= Red(i)) ++j;
    std::memmove(palette_reds + j + 1, palette_reds + j, static_cast<std::size_t>(length - j));
    palette_reds[j] = static_cast<std::uint8_t>(i);
    ++length;
  }
  palette_reds[255] = 255;  // not a member of the list; position 255 is its end
  palette_list[0] = palette_reds;
  for (int v = 1; v < 64; ++v) {
    // palette_list[v] points at the first entry with red v, or keeps the previous level's pointer
    // when no colour has that red.
    palette_list[v] = palette_list[v - 1];
    for (int j = 0; j < 255; ++j) {
      if (Red(palette_reds[j]) == v) {
        palette_list[v] = palette_reds + j;
        break;
      }
    }
  }
  palette_list[64] = palette_reds + 255;
}

std::int16_t Find_Closest_Color(std::int16_t red_, std::int16_t green_, std::int16_t blue_) {
  const int red = Clamp(red_, 0, 63);
  const int green = Clamp(green_, 0, 63);
  const int blue = Clamp(blue_, 0, 63);
  int red_low = red, red_high = red;
  int green_low = green, green_high = green;
  int blue_low = blue, blue_high = blue;
  // Each pass widens the box by 10 on every channel, clamped to the palette range. Colour 0 is
  // skipped, and 0 is returned only when no pass finds a candidate.
  for (int pass = 0; pass < 25; ++pass) {
    red_low = red_low > 10 ? red_low - 10 : 0;
    green_low = green_low > 10 ? green_low - 10 : 0;
    blue_low = blue_low > 10 ? blue_low - 10 : 0;
    // red_high is an index into palette_list, whose entry 64 marks the end of the sorted list, so
    // it stops at 64 where green and blue stop at 63.
    red_high = red_high < 53 ? red_high + 10 : 64;
    green_high = green_high < 53 ? green_high + 10 : 63;
    blue_high = blue_high < 53 ? blue_high + 10 : 63;
    int best = -1;
    // Larger than any possible distance, 3 * 63 * 63 = 11907, so the first candidate always wins.
    int best_distance = 13000;
    for (const std::uint8_t* p = palette_list[red_low]; p < palette_list[red_high]; ++p) {
      const int c = *p;
      if (c == 0) continue;
      const int g = Green(c), b = Blue(c);
      if (g < green_low || g > green_high || b < blue_low || b > blue_high) continue;
      const int dr = Red(c) - red, dg = g - green, db = b - blue;
      const int distance = dr * dr + dg * dg + db * db;
      if (distance < best_distance) {
        best_distance = distance;
        best = c;
      }
    }
    if (best >= 0) return static_cast<std::int16_t>(best);
  }
  return 0;
}

void Create_Picture_Remap_Palette(const std::uint8_t* block, std::uint8_t* list) {
  Sort_Palette_List();
  for (int i = 0; i < 256; ++i) list[i] = static_cast<std::uint8_t>(i);
  s_palette_header h;
  std::memcpy(&h, block, sizeof h);
  // A block from an archive: only colours inside 0..255 are mapped.
  for (int i = 0; i < h.count && i < PALETTE_BLOCK_MAX_COLORS; ++i) {
    const int target = h.start + i;
    if (target < 0 || target > 255) continue;
    const std::uint8_t* entry = block + sizeof h + 4 * i;
    list[target] = static_cast<std::uint8_t>(Find_Closest_Color(entry[1], entry[2], entry[3]));
  }
}

void Calculate_Picture_Remap_Colors(std::uint8_t* picture) {
  // Sets the shared animation_header to this picture as a side effect.
  animation_header = picture;
  std::uint8_t* block = Picture_Palette_Block(picture);
  if (block == nullptr) Exit_With_Message("Remapped Picture Must Have Palette");
  Create_Picture_Remap_Palette(block, picture_remap_color_list);
}

std::int16_t Get_Remap_Palette_Color(std::int16_t color_num) {
  // The mask keeps the index in 0..255; 300 reads entry 44.
  return picture_remap_color_list[color_num & 0xFF];
}

void Get_Palette_Animation_Color(std::uint8_t* picture, std::int16_t color_index, std::int16_t* red,
                                 std::int16_t* green, std::int16_t* blue) {
  animation_header = picture;
  std::uint8_t* block = Picture_Palette_Block(picture);
  if (block == nullptr) Exit_With_Message("Get_Picture_Color  Picture Must Have Palette");
  s_palette_header h;
  std::memcpy(&h, block, sizeof h);
  const int count = std::min<int>(h.count, PALETTE_BLOCK_MAX_COLORS);
  // The index must fall among the block's stored entries, counted from h.start with the count
  // capped as above.
  if (color_index < h.start || color_index >= h.start + count)
    Exit_With_Message("Error: GetColor color_index is out of range");
  const std::uint8_t* entry = block + sizeof h + 4 * (color_index - h.start);
  *red = entry[1];
  *green = entry[2];
  *blue = entry[3];
}

void Get_Palette_RGB(std::int16_t palette_num, std::int16_t* red, std::int16_t* green,
                     std::int16_t* blue) {
  const int c = palette_num & 0xFF;
  *red = static_cast<std::int16_t>(Red(c));
  *green = static_cast<std::int16_t>(Green(c));
  *blue = static_cast<std::int16_t>(Blue(c));
}
