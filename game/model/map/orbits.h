// Planet positions on their orbits in the star-system display: seven
// ellipses (the five orbits between an inner and an outer one), turning with
// the star date.
#pragma once
#include <cstdint>

constexpr int NUM_ORBIT_ELLIPSES = 7;
// Radii (x, y) in tenths of a pixel, innermost first; orbit k uses k + 1.
extern const std::int16_t orbit_consts[NUM_ORBIT_ELLIPSES][2];

// The planet of orbit k of the star: pixels relative to the star (y down)
// and the frame of the rotating planet picture (0..31).
void Get_Orbit_Display_X_Y(int star_index, int orbit, std::int16_t* out_x, std::int16_t* out_y,
                           std::int16_t* out_frame);
// The orbit 0..4 nearest a point relative to the star; -1 for the star
// itself or a point nearest the inner or outer ellipse.
int Get_Orbit_From_X_Y(int x, int y);
