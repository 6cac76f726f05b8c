// Where scripted play clicks on the battle screen: a grid square seen
// through the current view, or a combatant's centre.
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"

namespace {

bool On_Battlefield(int x, int y) {
  return x >= 0 && x < VIEW_COLUMNS * COMBAT_SQUARE_PIXELS && y >= 0 && y < BATTLEFIELD_BOTTOM;
}

}  // namespace

// Gives the screen pixel at the centre of square (gx, gy) as the current window places it. For
// example, with the window's left column cur_combat_x at 10, square 12 lands at x = 2 *
// COMBAT_SQUARE_PIXELS + COMBAT_SQUARE_PIXELS / 2. On failure *why names the reason, and *x, *y
// may already hold the computed spot.
bool Battle_Square_Spot(int gx, int gy, int* x, int* y, const char** why) {
  if (combat_screen_open == 0) {
    *why = "no battle is shown";
    return false;
  }
  if (gx < 0 || gx >= COMBAT_GRID_WIDTH || gy < 0 || gy >= COMBAT_GRID_HEIGHT) {
    *why = "the square lies off the grid";
    return false;
  }
  *x = (gx - cur_combat_x) * COMBAT_SQUARE_PIXELS + COMBAT_SQUARE_PIXELS / 2;
  *y = (gy - cur_combat_y) * COMBAT_SQUARE_PIXELS + COMBAT_SQUARE_PIXELS / 2;
  if (!On_Combat_Screen(gx, gy) || !On_Battlefield(*x, *y)) {
    *why = "the square lies outside the view";
    return false;
  }
  return true;
}

// Uses the combatant's drawn centre from Get_Ship_Center_Draw_XY. It fails for a slot outside
// 0..combat_total_ship_count-1, for a combatant not in the battle, or for a centre that falls on
// the panel or off the right edge.
bool Battle_Combatant_Spot(int slot, int* x, int* y, const char** why) {
  if (combat_screen_open == 0) {
    *why = "no battle is shown";
    return false;
  }
  if (slot < 0 || slot >= combat_total_ship_count ||
      combat_data[slot].status != COMBATANT_IN_BATTLE) {
    *why = "no such combatant is in the battle";
    return false;
  }
  Get_Ship_Center_Draw_XY(slot, x, y);
  if (!On_Battlefield(*x, *y)) {
    *why = "the combatant lies outside the view";
    return false;
  }
  return true;
}

// Scripted input waits while the option panel slides; option_panel_slide_y is -1 at every other
// time.
bool Battle_Screen_Holds_Input() {
  return option_panel_slide_y >= 0;
}
