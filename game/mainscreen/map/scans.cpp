// The pointer scans of the galaxy map: the hover scan of every frame and the
// click scans of the map grid.
#include <algorithm>

#include "engine/mouse/mouse.h"
#include "engine/sound/sound.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/map/scale.h"
#include "game/model/moveable_box.h"
#include "game/model/ships/route.h"
#include "game/model/ships/stacks.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/ui/sounds.h"

// Turns the pointer position into hover and click results on the galaxy map, stored in mouse_xy.
// Each frame Check_Mouse_XY_Fields clears the hover entries and stops if the pointer is over the
// selected system or fleet box, or outside the map window. Otherwise it scans stars before ship
// icons, and the order matters: the star scan sets moving_a_stack and the icon scan reads it.
// While fleet icons are selected, hovering a star also asks for a route to it in eta_route. Clicks
// go through Record_Click, so one click clears whichever star or icon was clicked before.
s_ship_route eta_route;

namespace {

// Hover radius by star size.
constexpr int kStarRadius[3] = {12, 10, 8};

bool Strictly_Inside(int px, int py, int x, int y, int width, int height) {
  return px > x && px < x + width && py > y && py < y + height;
}

// Only one box is tested. When the system box is selected its rectangle decides alone and the
// fleet box is not checked.
bool Pointer_Over_A_Box(int px, int py) {
  if (Moveable_Box_Selected(SYSTEM_BOX)) {
    const s_moveable_box& b = moveable_box[SYSTEM_BOX];
    return Strictly_Inside(px, py, b.x, b.y, b.width, b.height);
  }
  if (Moveable_Box_Selected(FLEET_BOX)) {
    return Strictly_Inside(px, py, fleet_box.x, fleet_box.y, fleet_box.width, fleet_box.height);
  }
  return false;
}

void Scan_Stars_XY(int px, int py) {
  // Cleared on every scan, so a move from an earlier frame cannot block the icon hover in
  // Scan_Ships_XY.
  moving_a_stack = 0;
  const int s = Star_At_Point(px, py);
  if (s < 0) return;
  mouse_xy.hovered_star = static_cast<std::int16_t>(s);
  if (Some_Icon_Selected()) {
    std::int16_t ships[MAX_SHIPS + 1];
    Get_Fleet_Box_Selected_Ship_Ids(ships, MAX_SHIPS, 255);
    // The id list is filled with -1 after the selected ships. This slot ends it even when all
    // MAX_SHIPS entries are used.
    ships[MAX_SHIPS] = -1;
    Ships_Try_To_Move_To(ships, s, &eta_route);
    moving_a_stack = 1;
  }
}

void Scan_Ships_XY(int px, int py) {
  const int icon = Ship_Icon_At_Point(px, py);
  // While a selected stack is being moved onto a hovered star, icons under the pointer are
  // ignored. Otherwise an icon wins over the star and clears its hover.
  if (icon < 0 || moving_a_stack != 0) return;
  mouse_xy.hovered_icon = static_cast<std::int16_t>(icon);
  mouse_xy.hovered_star = -1;
}

// A click scan: both clicked entries cleared, then the one found (if any)
// stored with the button.
void Record_Click(int found, std::int16_t* slot, int button) {
  mouse_xy.clicked_star = -1;
  mouse_xy.clicked_icon = -1;
  if (found < 0) return;
  *slot = static_cast<std::int16_t>(found);
  mouse_xy.button = static_cast<std::uint8_t>(button);
  Play_Sound(SOUND_WINDOW_CLICK);
}

}  // namespace

int Star_At_Point(int x, int y) {
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    std::int16_t sx, sy;
    Get_Star_Draw_Coords(s, &sx, &sy);
    const int r = kStarRadius[std::clamp<int>(star[s].size, 0, 2)];
    const int dx = x - sx, dy = y - sy;
    // Squared distances avoid a root. For example, size 1 gives r 10, and a pointer 6 right and 8
    // below the centre gives 36 + 64 = 100, which is on the edge and still a hit. The first star
    // in index order wins.
    if (dx * dx + dy * dy <= r * r) return s;
  }
  return -1;
}

int Ship_Icon_At_Point(int x, int y) {
  const int z = Map_Scale_To_Zoom_Level();
  for (int i = 0; i < ship_icon_count && i < MAX_SHIP_ICONS; ++i) {
    const int entry = Ship_Icon_Picture_Entry(Ship_Icon_Owner(i), z);
    if (entry < 0) continue;
    std::int16_t w = 0, h = 0;
    Main_Picture_Size(entry, &w, &h);
    const s_ship_icon& icon = ship_icon[i];
    // Edges are inclusive, so an icon 8 wide answers over 9 columns. The first icon in table order
    // wins, and icons whose owner has no picture entry are skipped.
    if (x >= icon.x && x <= icon.x + w && y >= icon.y && y <= icon.y + h) return i;
  }
  return -1;
}

void Check_Mouse_XY_Fields() {
  mouse_xy.hovered_icon = -1;
  mouse_xy.hovered_star = -1;
  mouse_xy.button = 0;
  const int px = Pointer_X(), py = Pointer_Y();
  if (Pointer_Over_A_Box(px, py)) return;
  // Columns from X2 - 1 and rows from Y2 - 1 upward are outside the scanned area.
  if (px < MAP_WINDOW_X1 || px > MAP_WINDOW_X2 - 1 || py < MAP_WINDOW_Y1 ||
      py > MAP_WINDOW_Y2 - 1) {
    return;
  }
  Scan_Stars_XY(px, py);
  Scan_Ships_XY(px, py);
}

void Check_Stars_XY(int x, int y, int button) {
  Record_Click(Star_At_Point(x, y), &mouse_xy.clicked_star, button);
}

void Check_Ships_XY(int x, int y, int button) {
  Record_Click(Ship_Icon_At_Point(x, y), &mouse_xy.clicked_icon, button);
}
