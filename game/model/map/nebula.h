// Nebula membership of map points and stars. A nebula's shape is the pixel
// mask of its largest-zoom picture: the pictures are loaded per nebula and
// zoom level with the galaxy (a bitmap: 16-byte header, then width x height
// pixels); a pixel above 5 is inside, each pixel covering 3 x 3 map units.
#pragma once
#include <cstdint>

#include "game/model/star.h"

constexpr int NUM_NEBULA_ZOOMS = 4;
constexpr int NEBULA_LARGEST_ZOOM = 3;

// The loaded nebula pictures [nebula][zoom], null when not loaded.
extern std::uint8_t* nebula_pict_seg[MAX_NEBULAS][NUM_NEBULA_ZOOMS];

bool Point_Is_In_Nebula_N(int x, int y, int nebula_index);
// Tries the nebulae 0..NUM_NEBULAS-1.
bool Point_Is_In_Some_Nebula(int x, int y);
bool Star_Is_In_Some_Nebula(int star_index);
// False when no point of the box between the two corners (edges included)
// can be in a nebula; true when one may be.
bool Box_May_Meet_Some_Nebula(int x1, int y1, int x2, int y2);
// Sets every star's in-nebula byte.
void Initialize_Star_In_Nebula_Info();
