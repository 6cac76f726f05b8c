// Glass colours 240..255 and their remap tables, the red-sorted palette list
// and the closest-colour search that builds them, and the remap list that
// shows a picture's own palette through the current one.
#pragma once
#include <cstdint>

// The glass colours: palette colours GLASS_COLOR_BASE .. 255.
constexpr int GLASS_COLOR_BASE = 240;
constexpr int GLASS_COLOR_COUNT = 16;

#pragma pack(push, 1)
// One glass colour: intensity in percent (0 clear .. 100 opaque) and its tint
// (6-bit components).
struct s_glass_colors {
  std::uint8_t percent_tint;
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};
#pragma pack(pop)
static_assert(sizeof(s_glass_colors) == 4);

// Entry g for colour GLASS_COLOR_BASE + g.
extern s_glass_colors glass_colors[GLASS_COLOR_COUNT];
// Table g, entry d: the colour glass GLASS_COLOR_BASE + g shows over screen
// colour d.
extern std::uint8_t glass_remap_colors[GLASS_COLOR_COUNT][256];
// Palette indexes 0..254 sorted by red, equal reds in index order.
extern std::uint8_t palette_reds[256];
// Entry v (1..63): first position of red v in palette_reds, or entry v - 1
// when no colour has that red; entry 0 the start, entry 64 position 255.
extern std::uint8_t* palette_list[65];
// Colour c of a picture with its own palette is shown as this colour.
extern std::uint8_t picture_remap_color_list[256];

// Bytes of a saved glass state: the tables, then the glass colours.
constexpr int GLASS_REMAP_BLOCK_SIZE = 4096 + 64;

// Components are clamped to 0..63 and the intensity to 0..100; a remap_color
// outside 0..15 is ignored. The tables change at the next update.
void Set_Glass_Remap_Color(std::int16_t remap_color, std::int16_t red, std::int16_t green,
                           std::int16_t blue, std::int16_t intensity);
// Glass 0 becomes 50 per cent over black; sorts the palette list and rebuilds
// all 16 tables.
void Update_Glass_Remap_Colors();
// Rebuilds tables start_color..min(end_color, 15) for the changed colours only.
void Update_Glass_Remap_Color_Range(std::int16_t start_color, std::int16_t end_color);

// A GLASS_REMAP_BLOCK_SIZE sub-block of block.
std::uint8_t* Allocate_Glass_Remap_Next_Block(std::uint8_t* block);
void Save_Glass_Remap_Block(std::uint8_t* block);
void Restore_Glass_Remap_Block(const std::uint8_t* block);

void Sort_Palette_List();
// The palette index 1..254 nearest to the colour (components clamped to
// 0..63), 0 when none is found. Uses the list of the last Sort_Palette_List.
std::int16_t Find_Closest_Color(std::int16_t red, std::int16_t green, std::int16_t blue);

// Fills picture_remap_color_list for the picture's own palette block.
void Calculate_Picture_Remap_Colors(std::uint8_t* picture);
// palette_block: a palette block (start, count, 4-byte entries). list: 256
// bytes, identity except for the block's colours, mapped to their closest.
void Create_Picture_Remap_Palette(const std::uint8_t* palette_block, std::uint8_t* list);
std::int16_t Get_Remap_Palette_Color(std::int16_t color_num);
// Colour color_index of the picture's own palette block.
void Get_Palette_Animation_Color(std::uint8_t* picture, std::int16_t color_index, std::int16_t* red,
                                 std::int16_t* green, std::int16_t* blue);
void Get_Palette_RGB(std::int16_t palette_num, std::int16_t* red, std::int16_t* green,
                     std::int16_t* blue);
