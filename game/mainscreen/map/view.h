// The galaxy map's view: the window (22,22)-(527,421) onto the map, the
// transform from map units to screen pixels at the current scale, centring
// and animated scrolling, and the three background star layers that drift
// as the view moves.
#pragma once
#include <cstdint>

// The map window on the screen.
constexpr int MAP_WINDOW_X1 = 22;
constexpr int MAP_WINDOW_Y1 = 22;
constexpr int MAP_WINDOW_X2 = 527;
constexpr int MAP_WINDOW_Y2 = 421;
constexpr int MAP_WINDOW_WIDTH = 506;
constexpr int MAP_WINDOW_HEIGHT = 400;
// Screen x and y of map point (cur_map_x, cur_map_y).
constexpr int MAP_SCREEN_ORIGIN = 21;
// Longest jump of the view without an animation, and the animation's step.
constexpr int SCROLL_STEP = 50;

// The screen position of a map point at the current view.
// (A star's is Get_Star_Draw_Coords, a service.)
void Get_PointXY_Draw_Coords(int map_x, int map_y, std::int16_t* out_x, std::int16_t* out_y);
// The star's screen position lies within x 22..526 and y 22..420.
bool Star_On_Screen(int star_index);
// The star picture size of the star's size at the current zoom level.
int Get_Star_Anim_Dimension(int star_index);
// The black-hole picture size at the current zoom level.
int Black_Hole_Dimension();

// Keeps the origin within the map (0 at the largest scale).
void Clamp_Map_Origin(std::int16_t* x, std::int16_t* y);
// The view's origin with the map point in the centre, clamped.
void Centered_Origin(int map_x, int map_y, std::int16_t* out_x, std::int16_t* out_y);
// Centres the view on the map point at once.
void Center_Map(int map_x, int map_y);
// Centres the view on the map point, animated in steps of 50 map units when
// it is further away.
void Scroll_Map(int map_x, int map_y);
// The star layers drift by the n-th part of the way from the origin to the
// reference point (each layer faster than the one behind it).
void Get_New_Paralax_XYs(int reference_x, int reference_y, int n);
// One zoom level out around the view's centre.
void Zoom_Out_View();
