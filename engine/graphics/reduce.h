// Palette reduction: the palette blocks of several pictures are gathered and
// reduced by median cut to the entries free for them in current_palette.
#pragma once
#include <cstdint>

struct s_color_cube {
  std::int16_t lower;  // first position in HistPtr
  std::int16_t upper;  // last position in HistPtr
  std::int16_t level;  // times split
  std::uint8_t rmin, rmax, gmin, gmax, bmin, bmax;
};

constexpr int MAX_REDUCE_FROM = 512;
constexpr int MAX_REDUCE_TO = 256;

// Entries of 4 bytes {flag, red, green, blue}.
extern std::uint8_t reduced_palette_list[MAX_REDUCE_FROM][4];
extern std::int16_t reduced_palette_count;
extern std::uint16_t HistPtr[MAX_REDUCE_FROM];
extern s_color_cube cube_list[MAX_REDUCE_TO];
extern std::int16_t ncubes;
extern std::uint8_t color_weight[MAX_REDUCE_FROM];

void Clear_Reduced_Palette_Groups();
void Add_Reduced_Palette_Group(std::uint8_t* picture);
void Compress_Reduced_Palette_Groups(std::int16_t start_color, std::int16_t color_count);
// palette_list: 4-byte entries; the result is written from start_color on.
void Reduce_Palette(std::uint8_t (*palette_list)[4], std::int16_t start_color,
                    std::int16_t total_color_count, std::int16_t reduced_color_count);

void Initial_Cube(std::uint8_t (*palette_list)[4], std::int16_t total_color_count);
std::int16_t Find_Next_Lowest_Cube_Level();         // -1 when no cube can be split
std::int16_t Find_Longest_Axis(std::int16_t cube);  // 0 red, 1 green, 2 blue
void Sort_Cube_Points(std::uint8_t (*palette_list)[4], std::int16_t cube, std::int16_t axis);
void Split_Cube(std::uint8_t (*palette_list)[4], std::int16_t cube, std::int16_t axis);
void Shrink_Cube(std::uint8_t (*palette_list)[4], std::int16_t cube);
