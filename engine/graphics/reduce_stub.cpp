// Neutral bodies until the module lands.
#include "engine/graphics/reduce.h"

// Zero-initialised definitions, so code reading the counts or tables sees empty lists.
std::uint8_t reduced_palette_list[MAX_REDUCE_FROM][4]{};
std::int16_t reduced_palette_count{};
std::uint16_t HistPtr[MAX_REDUCE_FROM]{};
s_color_cube cube_list[MAX_REDUCE_TO]{};
std::int16_t ncubes{};
std::uint8_t color_weight[MAX_REDUCE_FROM]{};
// Every body here ignores its arguments and changes no state.
void Clear_Reduced_Palette_Groups() {}
void Add_Reduced_Palette_Group(std::uint8_t* /*picture*/) {}
void Compress_Reduced_Palette_Groups(std::int16_t /*start_color*/, std::int16_t /*color_count*/) {}
void Reduce_Palette(std::uint8_t (*)[4], std::int16_t /*start_color*/,
                    std::int16_t /*total_color_count*/, std::int16_t /*reduced_color_count*/) {}
void Initial_Cube(std::uint8_t (*)[4], std::int16_t /*total_color_count*/) {}
// Returns 0, the first cube's index, without looking at cube_list.
std::int16_t Find_Next_Lowest_Cube_Level() {
  return {};
}
// Returns 0, the red axis in the header's numbering.
std::int16_t Find_Longest_Axis(std::int16_t /*cube*/) {
  return {};
}
void Sort_Cube_Points(std::uint8_t (*)[4], std::int16_t /*cube*/, std::int16_t /*axis*/) {}
void Split_Cube(std::uint8_t (*)[4], std::int16_t /*cube*/, std::int16_t /*axis*/) {}
void Shrink_Cube(std::uint8_t (*)[4], std::int16_t /*cube*/) {}
