// Lines (plain, multi-coloured, anti-aliased, plasma), plasma boxes, the
// bolts of beam weapons, and the blinds transition.
#pragma once
#include <cstdint>

extern const std::int16_t head_wide_bolts[16][12];
extern const std::int16_t tail_wide_bolts[16][12];

// The shared 2,048-byte work area of the graphics engine (plasma and bolt
// colour tables, gray-scale tables).
constexpr int GRAPHICS_BUFFER_SIZE = 2048;
extern std::uint8_t graphics_buffer[GRAPHICS_BUFFER_SIZE];

void Line(int x1, int y1, int x2, int y2, int color);
void Multi_Colored_Line(int x1, int y1, int x2, int y2, const std::uint8_t* colors, int rotation);
void Anti_Alias_Line(int x1, int y1, int x2, int y2, int color, int alias_color);
void Plasma_Line(int x1, int y1, int x2, int y2, const std::uint8_t* table, int rotation);

// Run writers, the pixels of the line families: `count` pixels from (x, y),
// a horizontal run along the row in direction xadv (+1 or -1), a vertical run
// down the column. Nothing is written beyond the page; in refresh modes 2 and
// 3 a horizontal run marks its row span, a vertical run each pixel.
void Draw_Horizontal_Run(int x, int y, int count, int xadv, int color);
void Draw_Vertical_Run(int x, int y, int count, int color);
// The i-th pixel takes colors[(running + i) AND 7]; returns running + count.
int Draw_Horizontal_Run_Multi(int x, int y, int count, int xadv, const std::uint8_t* colors,
                              int running);
int Draw_Vertical_Run_Multi(int x, int y, int count, const std::uint8_t* colors, int running);
// The first pixel in alias_color, the rest in color.
void Draw_Horizontal_Run_Alias(int x, int y, int count, int xadv, int color, int alias_color);
void Draw_Vertical_Run_Alias(int x, int y, int count, int color, int alias_color);
// The i-th pixel takes table[(running + i) AND 1023]; returns running + count.
int Draw_Horizontal_Run_Plasma(int x, int y, int count, int xadv, const std::uint8_t* table,
                               int running);
int Draw_Vertical_Run_Plasma(int x, int y, int count, const std::uint8_t* table, int running);

// Clips the segment to the window; 1 when nothing is left.
int Clip_Line(std::int16_t* x1, std::int16_t* y1, std::int16_t* x2, std::int16_t* y2);

void Create_Plasma_Line(int seed, int starting_level, const std::uint8_t* colors);
void Plasma_Box(int x, int y, int width, int height, int thickness, int seed, int starting_level,
                const std::uint8_t* colors);

void Bolt_Segment(int x1, int y1, int x2, int y2, int start_color, int color_count,
                  int random_change_chance, int max_random_change, int first_color, int last_color,
                  int fading_intensity_flag, int laser_interlocking_flag, int rotation,
                  int head_flag);
void Bolt_Line(int x1, int y1, int x2, int y2, int start_color, int color_count,
               int random_change_chance, int max_random_change, int rotation,
               int anti_alias_head_flag, int triangular_shape_flag, int glowing_head_flag,
               int fading_intensity_flag, int laser_interlocking_flag, int no_line_anti_alias_flag,
               int BOLT_CENTER_MAX_INTENSITY, int BOLT_CENTER_MIN_INTENSITY,
               int BOLT_SIDE_MAX_INTENSITY, int BOLT_SIDE_MIN_INTENSITY);
void Wide_Bolt_Line(int x1, int y1, int x2, int y2, int start_color, int color_count,
                    int random_change_chance, int max_random_change, int rotation,
                    int anti_alias_head_flag, int triangular_shape_flag, int glowing_head_flag,
                    int fading_intensity_flag, int laser_interlocking_flag,
                    int no_line_anti_alias_flag, int BOLT_CENTER_MAX_INTENSITY,
                    int BOLT_CENTER_MIN_INTENSITY, int BOLT_SIDE_MAX_INTENSITY,
                    int BOLT_SIDE_MIN_INTENSITY, int BOLT_EDGE_MAX_INTENSITY,
                    int BOLT_EDGE_MIN_INTENSITY);

void Blinds_Fade(int x1, int y1, int x2, int y2, int blind_size);
