// The galaxy mini-map that several screens show in a box of their own: every
// star as a small picture in its owner's colour, scaled from the whole map
// into the box, a hidden field over every star, the star clicked or under the
// pointer, box coordinates of stars and ship icons for the markers screens
// draw over it, and the highlight frames and star label of the fleet and
// leaders screens. The screens draw the box's frame themselves.
#pragma once
#include <cstdint>

#include "game/services/mainscreen/galaxy_map.h"

// The fleet screen's highlights over its box at (15, 52), 305 x 182.
void Do_Fleet_Screen_Stuff();
void Box_Fleet_Screen_Scanned_Star();
void Box_Fleet_Screen_Scanned_Ship();
// The leaders screen's label and highlights over its box at (306, 235),
// 318 x 169.
void Do_Officer_Screen_Stuff(int inset_x, int inset_y, int x_factor, int y_factor);
void Box_Officer_Screen_Scanned_Star(int inset_x, int inset_y, int x_factor, int y_factor);
void Box_Officer_Screen_Chosen_Star(int inset_x, int inset_y, int x_factor, int y_factor);
// The leaders screen's label text of the star into out (size bytes).
void Officer_Screen_Star_Label(int star_index, char* out, int size);
