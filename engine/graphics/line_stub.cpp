// Placeholder bodies; replaced module by module.
#include "engine/graphics/line.h"

const std::int16_t head_wide_bolts[16][12]{};
const std::int16_t tail_wide_bolts[16][12]{};
std::uint8_t graphics_buffer[GRAPHICS_BUFFER_SIZE]{};

// Each routine here has an empty body: a call returns at once and draws nothing, whatever
// coordinates, colours or tables it is given.
void Line(int x1, int y1, int x2, int y2, int color) {}
void Multi_Colored_Line(int x1, int y1, int x2, int y2, const std::uint8_t* colors, int rotation) {}
void Anti_Alias_Line(int x1, int y1, int x2, int y2, int color, int alias_color) {}
void Plasma_Line(int x1, int y1, int x2, int y2, const std::uint8_t* table, int rotation) {}
// Returns 0 for every line and leaves the four coordinates it points to unchanged.
int Clip_Line(std::int16_t* x1, std::int16_t* y1, std::int16_t* x2, std::int16_t* y2) {
  return 0;
}
// Creates nothing: the seed, starting level and colours are ignored.
void Create_Plasma_Line(int seed, int starting_level, const std::uint8_t* colors) {}
// Draws no box and writes nothing to graphics_buffer.
void Plasma_Box(int x, int y, int width, int height, int thickness, int seed, int starting_level,
                const std::uint8_t* colors) {}
// Ignores every argument, the head and interlocking flags included.
void Bolt_Segment(int x1, int y1, int x2, int y2, int start_color, int color_count,
                  int random_change_chance, int max_random_change, int first_color, int last_color,
                  int fading_intensity_flag, int laser_interlocking_flag, int rotation,
                  int head_flag) {}
// Ignores all flags and the four intensity limits, so no bolt is drawn.
void Bolt_Line(int x1, int y1, int x2, int y2, int start_color, int color_count,
               int random_change_chance, int max_random_change, int rotation,
               int anti_alias_head_flag, int triangular_shape_flag, int glowing_head_flag,
               int fading_intensity_flag, int laser_interlocking_flag, int no_line_anti_alias_flag,
               int BOLT_CENTER_MAX_INTENSITY, int BOLT_CENTER_MIN_INTENSITY,
               int BOLT_SIDE_MAX_INTENSITY, int BOLT_SIDE_MIN_INTENSITY) {}
// Draws nothing and never reads the wide bolt tables.
void Wide_Bolt_Line(int x1, int y1, int x2, int y2, int start_color, int color_count,
                    int random_change_chance, int max_random_change, int rotation,
                    int anti_alias_head_flag, int triangular_shape_flag, int glowing_head_flag,
                    int fading_intensity_flag, int laser_interlocking_flag,
                    int no_line_anti_alias_flag, int BOLT_CENTER_MAX_INTENSITY,
                    int BOLT_CENTER_MIN_INTENSITY, int BOLT_SIDE_MAX_INTENSITY,
                    int BOLT_SIDE_MIN_INTENSITY, int BOLT_EDGE_MAX_INTENSITY,
                    int BOLT_EDGE_MIN_INTENSITY) {}
// Leaves the page as it is for any blind size.
void Blinds_Fade(int x1, int y1, int x2, int y2, int blind_size) {}
