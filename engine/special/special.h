// Integer geometry: stepping along lines, distance estimates, digital paths
// and the integer square root.
#pragma once
#include <cstdint>

// One step of step_size toward the end point along the direction to it.
void Interpolate_Line(std::int16_t* x, std::int16_t* y, std::int16_t end_x, std::int16_t end_y,
                      std::int16_t step_size);
// One step along the major axis of source-end, the other coordinate on the
// segment. The source and end points must differ.
void Absolute_Interpolate_Line(std::int16_t* x, std::int16_t* y, std::int16_t source_x,
                               std::int16_t source_y, std::int16_t end_x, std::int16_t end_y,
                               std::int16_t step_size);
// Larger axis difference plus half the smaller.
std::int16_t Range(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
std::int16_t Delta_XY_With_Wrap(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                std::int16_t wrap_x);
// The steps of a digital line (start point excluded), low 8 bits of each
// coordinate stored; returns the number of steps. The strings hold them all.
std::int16_t Path(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                  std::uint8_t* path_string_x, std::uint8_t* path_string_y);
std::int16_t Path_Wrap(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                       std::uint8_t* path_string_x, std::uint8_t* path_string_y,
                       std::int16_t MAP_X);
// Floor of the square root.
std::uint32_t isqrt(std::uint32_t n);
