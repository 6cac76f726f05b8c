// The galaxy map's ship icons: one per ship stack, placed beside its star
// (the local human's stack in the main place, a stack leaving the star on its
// left, further stacks below) or on the ships in open space; overlapping
// icons are stepped through by repeated clicks.
#pragma once
#include <cstdint>

// Build_Ship_Icons (the stacks and the icon table, icons in open space
// last), Update_Star_Owners (every star's owner as the local human sees it)
// and Update_Ship_Icons_In_Between_Turns (both, then the positions) are
// services of the main screen (game/services/mainscreen.h), as are
// Get_Ship_Icon_Coords, Main_Picture_Size, Ship_Icon_Picture_Entry and
// Set_Reload_Fleet_Box_Palette_Flag.
#include "game/services/mainscreen.h"

// Stores every icon's screen position.
void Set_Ship_Icon_XYs();
// The position of an icon of the owner in a place beside the star.
void Get_XYs_For_Orbiting_Ships(int star_index, int owner, int place, std::int16_t* out_x,
                                std::int16_t* out_y);
// The width and height of ship-icon picture 205 + k (0 while the main
// screen's pictures are not loaded).
void Get_Ship_Icon_Dimensions(int k, std::int16_t* out_width, std::int16_t* out_height);
// A click on an icon within the limits of the last clicked spot steps to
// the next icon drawn there (true); elsewhere it only marks the spot.
bool Overlapped_Ship_Icon_Button(std::int16_t* icon, int x_limit, int y_limit);
// Whether the local human may order the ship.
bool Ship_Can_Be_Selected(int ship_index);
// The node's ship is not at rest and bound for a star where the local human
// has a colony or outpost.
bool Enemy_Ship_Heading_Toward_Our_Colony(int node);
