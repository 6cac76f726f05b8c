// Drawing the map's ship icons, their destination lines and arrival counts.
#include "game/mainscreen/map/icon_draw.h"

#include <cstdio>

#include "engine/cache/cache.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/map/scale.h"
#include "game/model/moveable_box.h"
#include "game/model/queries/location.h"
#include "game/model/screens.h"
#include "game/model/ships/stacks.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"

namespace {

// Pixels from an icon's top-left corner where a destination line ends on screens other than the
// map screens.
constexpr int kSmallScreenOffset = 4;

// An icon index must be under both the live icon count and the table size.
bool Shown_Icon(int icon) {
  return icon >= 0 && icon < ship_icon_count && icon < MAX_SHIP_ICONS;
}

// Returns the ship of the icon's stack head node; the icon's owner and location are taken from it.
// Returns null when the node or ship index is out of range.
const s_ship* Icon_First_Ship(int icon) {
  const int node = ship_icon[icon].stack_head;
  if (node < 0 || node >= MAX_SHIP_NODES) return nullptr;
  const int s = ship_node[node].ship;
  return (s >= 0 && s < MAX_SHIPS) ? &ship[s] : nullptr;
}

// Refreshes the icon's stored coordinates before drawing. Nothing is drawn when there is no ship
// or no picture for the owner.
void Draw_Icon(int icon, int highlighted) {
  const s_ship* first = Icon_First_Ship(icon);
  if (first == nullptr) return;
  Get_Ship_Icon_Coords(icon, &ship_icon[icon].x, &ship_icon[icon].y);
  std::uint8_t* picture = Get_Ship_Icon_Pict_Seg(first->owner, highlighted);
  if (picture == nullptr) return;
  Reset_Animation_Frame(picture);
  Draw(ship_icon[icon].x, ship_icon[icon].y, picture);
}

// Icons and lines are centred by the size of the zoom level's icon.
void Icon_Size(std::int16_t* w, std::int16_t* h) {
  // The dimension set counts down as the zoom level rises: level 0 uses set 3.
  Get_Ship_Icon_Dimensions(3 - Map_Scale_To_Zoom_Level(), w, h);
}

}  // namespace

// Returns null when the owner has no entry at this zoom level or the cache is not there.
std::uint8_t* Get_Ship_Icon_Pict_Seg(int owner, int) {
  const int entry = Ship_Icon_Picture_Entry(owner, Map_Scale_To_Zoom_Level());
  if (entry < 0 || global_cache_seg == nullptr) return nullptr;
  return Buffer_Reload(MAIN_PICTURES_ARCHIVE, entry, global_cache_seg);
}

// Matches icons to the stack by head node, taking the first icon whose stack_head is the stack's
// start node.
int Fleet_Box_Ship_Icon() {
  if (!Moveable_Box_Selected(FLEET_BOX)) return -1;
  if (fleet_box_ship_stack < 0 || fleet_box_ship_stack >= ship_stack_count) return -1;
  const int head = ship_stack_start[fleet_box_ship_stack];
  for (int i = 0; i < ship_icon_count && i < MAX_SHIP_ICONS; ++i) {
    if (ship_icon[i].stack_head == head) return i;
  }
  return -1;
}

// Drawing from the last index to the first leaves lower-numbered icons on top.
void Draw_Ship_Icons(int all) {
  const int fleet_icon = all != 0 ? -1 : Fleet_Box_Ship_Icon();
  const int hovered = all != 0 ? -1 : mouse_xy.hovered_icon;
  for (int i = ship_icon_count - 1; i >= 0; --i) {
    if (!Shown_Icon(i) || i == fleet_icon || i == hovered) continue;
    Draw_Icon(i, 0);
  }
}

void Draw_Fleet_Box_Selected_Ship_Seg() {
  const int icon = Fleet_Box_Ship_Icon();
  if (Shown_Icon(icon)) Draw_Icon(icon, 1);
}

void Draw_Scanned_Ship_Seg() {
  if (Shown_Icon(mouse_xy.hovered_icon)) Draw_Icon(mouse_xy.hovered_icon, 1);
}

// Only location codes from LOCATION_IN_TRANSIT up to LOCATION_ORDERED + 499 are moving codes. The
// local player's stacks always get a line. Others get one when moving toward one of our colonies,
// or when they are the fleet box's stack.
bool Ship_Icon_Has_Destination_Line(int icon) {
  if (!Shown_Icon(icon)) return false;
  const s_ship* first = Icon_First_Ship(icon);
  if (first == nullptr) return false;
  const int code = first->location;
  if (code < LOCATION_IN_TRANSIT || code >= LOCATION_ORDERED + 500) return false;
  const int destination = Absolute_Location(code);
  if (destination < 0 || destination >= NUM_STARS) return false;  // also the attackers' home
  if (first->owner == PLAYER_NUM) return true;
  if (first->status != SHIP_AT_STAR &&
      Enemy_Ship_Heading_Toward_Our_Colony(ship_icon[icon].stack_head)) {
    return true;
  }
  return icon == Fleet_Box_Ship_Icon();
}

void Draw_Ship_Destination_Line(int star_x, int star_y, int icon_x, int icon_y,
                                const std::uint8_t* colors) {
  Draw_Directional_Multi_Colored_Line(star_x, star_y, icon_x, icon_y, colors,
                                      multi_colored_line_start);
}

// Small zoom levels (1 or less) use font style 1. The count is right-aligned at the icon's
// bottom-right corner, x plus width and y plus height.
void Print_Eta_On_Ship_Icon(int node, int zoom_level, int x, int y) {
  if (node < 0 || node >= MAX_SHIP_NODES) return;
  const int s = ship_node[node].ship;
  if (s < 0 || s >= MAX_SHIPS) return;
  const int style = zoom_level <= 1 ? 1 : 0;
  std::uint8_t colors[8];
  Get_Player_Font_Colors(ship[s].owner, style, colors, 0);
  Set_Font_Style(style, colors);
  char text[16];
  std::snprintf(text, sizeof text, Q_Message(QS_ARRIVAL_TURNS),
                static_cast<int>(ship[s].turns_to_arrival));
  std::int16_t w, h;
  Icon_Size(&w, &h);
  Print_Right(x + w, y + h, text);
}

// On the main, next-turn and reports screens a line ends at the icon's centre, elsewhere 4 pixels
// into it. Lines are green for the local player and red for others. The arrival count is printed
// only below LOCATION_ORDERED, that is for stacks in transit.
void Do_Ship_Destination_Lines() {
  const bool map_screen = current_screen == SCREEN_MAIN || current_screen == SCREEN_NEXT_TURN ||
                          current_screen == SCREEN_REPORTS;
  for (int i = ship_icon_count - 1; i >= 0; --i) {
    if (!Ship_Icon_Has_Destination_Line(i)) continue;
    const s_ship* first = Icon_First_Ship(i);
    // first is non-null here, because Ship_Icon_Has_Destination_Line already rejected icons
    // without a ship.
    const int destination = Absolute_Location(first->location);
    std::int16_t sx, sy;
    Get_Star_Draw_Coords(destination, &sx, &sy);
    Get_Ship_Icon_Coords(i, &ship_icon[i].x, &ship_icon[i].y);
    std::int16_t w, h;
    Icon_Size(&w, &h);
    const int ix = ship_icon[i].x + (map_screen ? w / 2 : kSmallScreenOffset);
    const int iy = ship_icon[i].y + (map_screen ? h / 2 : kSmallScreenOffset);
    Draw_Ship_Destination_Line(sx, sy, ix, iy,
                               first->owner == PLAYER_NUM ? ship_direction_line_green_colors
                                                          : ship_direction_line_red_colors);
    if (first->location < LOCATION_ORDERED) {
      Print_Eta_On_Ship_Icon(ship_icon[i].stack_head, Map_Scale_To_Zoom_Level(), ship_icon[i].x,
                             ship_icon[i].y);
    }
  }
}
