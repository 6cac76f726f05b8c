// The information paragraph of a design or a ship, shown by the build-queue
// popup and the refit popups: its name, the officer and crew of a ship, its
// hull, shield, computer, armour and drive, and a line per weapon mount with
// the count, the firing arcs and the modifications.
#pragma once
#include <cstdint>

#include "game/model/ship.h"

// One mount: the count and weapon, its arcs in brackets, its modifications
// after a dash (language string 81 puts the three together); empty for an
// empty mount.
void Build_Weapon_String(const s_weapon_slot& slot, char* out, int size);
// The paragraph as formatted text: the design's name in a larger font, then
// one line each. A ship (0 .. MAX_SHIPS - 1, else -1 for a design alone)
// adds its officer and its crew's level and experience.
void Build_Ship_Design_Info_Formatted_Paragraph(const s_ship_design& design, int ship_index,
                                                char* out, int size);
// The paragraph of a design or of a ship, in the current font and colours,
// fitted into the box at (x, y), width by height.
void Draw_Ship_Design_Info(const s_ship_design& design, int x, int y, int width, int height);
void Draw_Ship_Info(int ship_index, int x, int y, int width, int height);
// Where the last paragraph drawn was built (its text), for the screens that
// keep it.
const char* Last_Ship_Design_Info();
