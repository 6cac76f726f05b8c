// Where the parts of the design screen's weapon box stand, from the box's
// corner: the box lays out its pictures and fields by these, its help list
// finds its buttons by them, and the stand-in pictures are made to them.
#pragma once
#include <algorithm>

constexpr int WEAPON_BOX_X = 2;
constexpr int WEAPON_BOX_WIDTH = 636;
// The top picture above the list, one list row, the rows shown at most.
constexpr int WEAPON_BOX_TOP = 24;
constexpr int WEAPON_BOX_ROW = 13;
constexpr int WEAPON_BOX_SHOWN_ROWS = 10;
// The middle holds at least this many rows: it grows from the next one on.
constexpr int WEAPON_BOX_LEAST_ROWS = 6;
// Below the middle: the arc or rack area, the modifications, the notice
// and the buttons.
constexpr int WEAPON_BOX_BOTTOM = 140;
// The box stands centred in this height from this top, never above it.
constexpr int WEAPON_BOX_CENTRE_HEIGHT = 405;
constexpr int WEAPON_BOX_LEAST_Y = 38;

// The arc or rack area, from the middle's bottom: its heading, then five
// buttons side by side.
constexpr int WEAPON_BOX_AREA_GAP = 6;
constexpr int WEAPON_BOX_ARC_X = 14;
constexpr int WEAPON_BOX_ARC_Y = 14;
constexpr int WEAPON_BOX_ARC_STEP = 42;
constexpr int WEAPON_BOX_ARC_WIDTH = 38;
constexpr int WEAPON_BOX_ARC_HEIGHT = 15;
constexpr int WEAPON_BOX_ARC_BUTTONS = 5;

// The buttons' row, from the arc area's top: the four filters (beam,
// missile, bomb, special), then cancel with accept below it.
constexpr int WEAPON_BOX_BUTTONS_Y = 92;
constexpr int WEAPON_BOX_FILTERS = 4;
constexpr int WEAPON_BOX_FILTER_X[WEAPON_BOX_FILTERS] = {102, 204, 326, 429};
constexpr int WEAPON_BOX_CANCEL_X = 520;
constexpr int WEAPON_BOX_ACCEPT_DY = 22;
constexpr int WEAPON_BOX_BUTTON_WIDTH = 90;
constexpr int WEAPON_BOX_BUTTON_HEIGHT = 20;

// The scroll buttons right of the list (with more rows than it shows).
constexpr int WEAPON_BOX_SCROLL_X = 599;
constexpr int WEAPON_BOX_SCROLL_WIDTH = 24;
constexpr int WEAPON_BOX_SCROLL_HEIGHT = 16;

// The list's rows shown and the middle's height for a list of count rows.
constexpr int Weapon_Box_List_Rows(int count) {
  return std::clamp(count, 0, WEAPON_BOX_SHOWN_ROWS);
}
constexpr int Weapon_Box_Middle(int count) {
  return WEAPON_BOX_ROW * std::max(WEAPON_BOX_LEAST_ROWS, Weapon_Box_List_Rows(count));
}
constexpr int Weapon_Box_Height(int count) {
  return WEAPON_BOX_TOP + Weapon_Box_Middle(count) + WEAPON_BOX_BOTTOM;
}
constexpr int Weapon_Box_Y(int count) {
  return std::max(WEAPON_BOX_LEAST_Y,
                  (WEAPON_BOX_CENTRE_HEIGHT - Weapon_Box_Height(count)) / 2 + WEAPON_BOX_LEAST_Y);
}
// The arc or rack area's top and the buttons' row, for the box at y.
constexpr int Weapon_Box_Area_Y(int y, int count) {
  return y + WEAPON_BOX_TOP + Weapon_Box_Middle(count) + WEAPON_BOX_AREA_GAP;
}
constexpr int Weapon_Box_Buttons_Y(int y, int count) {
  return Weapon_Box_Area_Y(y, count) + WEAPON_BOX_BUTTONS_Y;
}
