// The stack views shared by the fleet screen and the leaders screen: the
// small map's stack icons, the big-icon grid of the stack shown, the filter
// and the stepping through stacks and colony stars.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/special/int16.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetbox/stack_walk.h"
#include "game/mainscreen/map/icon_draw.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/model/access/names.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/moveable_box.h"
#include "game/model/queries/location.h"
#include "game/model/screens.h"
#include "game/model/ships/stacks.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/ai.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/fleet_icons.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

std::uint8_t* fltscrn_small_icon_picture[SMALL_ICON_SLOTS];
std::uint8_t* fltscrn_flash_icon_picture[SMALL_ICON_SLOTS];
s_small_icon fltscrn_small_icon[MAX_SHIP_ICONS];
std::int16_t big_icon_x_offset, big_icon_y_offset;
std::int16_t big_icon_display_columns, big_icon_display_rows, big_icon_display_max_icons;
std::int16_t big_icon_first_row;
std::uint8_t* fltscrn_selected_frame;
std::uint8_t* fltscrn_scanned_frame;
std::int16_t scanned_big_ship;
std::int16_t fleet_icon_ship_id_to_move;
std::int16_t fltscrn_stack_owner;
s_scroll_bar fltscrn_scroll_bar;
std::uint8_t* fltscrn_scroll_thumb;

namespace {

// Side of a big icon's cell, used to centre the ship picture and size its click field.
constexpr int kCell = 57;
constexpr int kAtRestLimit = 3;  // statuses below it are listed
// flash_count runs 0..7; the first half of the period draws the flash pictures, the second half
// the normal ones.
constexpr int kFlashPeriod = 8;
// The thumb's lines: the fleet screen's first colour, the leaders screen's.
constexpr int kFleetThumbColor = 166, kLeadersThumbColor = 175;
// The small map's place, kept for the destination lines.
int map_x, map_y, map_width, map_height;
int flash_count;
// The stack whose list is built, and its first row.
int built_stack = -1000, built_row = -1;

bool Leaders_Screen() {
  return current_screen == SCREEN_LEADERS;
}

// Bounded by the node array as well, since stacks are kept in arrays of that length.
bool Valid_Stack(int k) {
  return k >= 0 && k < ship_stack_count && k < MAX_SHIP_NODES;
}

// -1 for an invalid stack, a start node outside the array, or an invalid ship, so callers check
// one value only.
int Stack_First_Ship(int k) {
  if (!Valid_Stack(k)) return -1;
  const int node = ship_stack_start[k];
  if (node < 0 || node >= MAX_SHIP_NODES) return -1;
  const int s = ship_node[node].ship;
  return Valid_Ship(s) ? s : -1;
}

int Stack_First_Owner(int k) {
  const int s = Stack_First_Ship(k);
  return s >= 0 ? ship[s].owner : -1;
}

// A map point inside the small map.
void Point_In_Box(int map_px, int map_py, std::int16_t* out_x, std::int16_t* out_y) {
  // Map coordinates are scaled by 1000 over max_map_scale, then by 10 over the box's factor: point
  // 500 with scale 1000 and factor 50 lands 100 pixels right of map_x. A zero factor puts the
  // point at the box's corner.
  const int fx = Galaxy_Map_X_Factor(map_width), fy = Galaxy_Map_Y_Factor(map_height);
  const int scale = max_map_scale > 0 ? max_map_scale : 1;
  *out_x = I16(map_x + (fx > 0 ? (map_px * 1000 / scale) * 10 / fx : 0));
  *out_y = I16(map_y + (fy > 0 ? (map_py * 1000 / scale) * 10 / fy : 0));
}

// -1 when the icon's stack head is outside the node array or holds an invalid ship.
int Icon_Owner(int icon) {
  const int node = ship_icon[icon].stack_head;
  if (node < 0 || node >= MAX_SHIP_NODES) return -1;
  const int s = ship_node[node].ship;
  return Valid_Ship(s) ? ship[s].owner : -1;
}

int Icon_Valid_Ship(int icon) {
  const int node = ship_icon[icon].stack_head;
  if (node < 0 || node >= MAX_SHIP_NODES) return -1;
  const int s = ship_node[node].ship;
  return Valid_Ship(s) ? s : -1;
}

// ship_icon_count clamped to the table, so every icon loop stays in bounds.
int Icon_Count() {
  return std::clamp<int>(ship_icon_count, 0, MAX_SHIP_ICONS);
}

// The picture set is chosen by the owner's slot; a missing slot or picture draws nothing. The
// animation frame is reset before each draw.
void Draw_Icon_Picture(int icon, std::uint8_t* const* pictures) {
  const int slot = Small_Icon_Slot(Icon_Owner(icon));
  if (slot < 0 || pictures[slot] == nullptr) return;
  Reset_Animation_Frame(pictures[slot]);
  Draw(fltscrn_small_icon[icon].x, fltscrn_small_icon[icon].y, pictures[slot]);
}

// The next (direction 1) or previous (-1) stack among those of the shown
// stack's side with a ship passing the filter; the shown stack when none.
int Step_Among_Stacks(int stack, int direction) {
  // The shown stack's side is the player's when it is the player's or invalid. The double modulo
  // wraps both ways: from 0 going -1 with 10 stacks, step 1 gives ((-1 % 10) + 10) % 10 = 9. The
  // last step comes back to the start, so it can be chosen itself.
  const int n = std::min<int>(ship_stack_count, MAX_SHIP_NODES);
  if (n <= 0) return -1;
  const bool own = Stack_First_Owner(stack) == PLAYER_NUM || !Valid_Stack(stack);
  const int from = Valid_Stack(stack) ? stack : 0;
  for (int step = 1; step <= n; ++step) {
    const int k = (((from + direction * step) % n) + n) % n;
    if ((Stack_First_Owner(k) == PLAYER_NUM) != own) continue;
    if (Fltscrn_Ships_To_Be_Displayed(k) <= 0) continue;
    return k;
  }
  return Valid_Stack(stack) ? stack : -1;
}

// The big-icon grid starts as 4 columns by 5 rows (20 cells) at (347, 53).
void Reset_Fleet_Icons() {
  for (auto& p : fltscrn_small_icon_picture) p = nullptr;
  for (auto& p : fltscrn_flash_icon_picture) p = nullptr;
  for (auto& i : fltscrn_small_icon) i = {0, 0, 0, 0, -1000};
  big_icon_x_offset = 347;
  big_icon_y_offset = 53;
  big_icon_display_columns = 4;
  big_icon_display_rows = 5;
  big_icon_display_max_icons = 20;
  big_icon_first_row = 0;
  fltscrn_selected_frame = fltscrn_scanned_frame = nullptr;
  scanned_big_ship = -1;
  fleet_icon_ship_id_to_move = -1;
  fltscrn_stack_owner = -1;
  map_x = map_y = map_width = map_height = 0;
  flash_count = 0;
  fltscrn_scroll_bar = s_scroll_bar{};
  fltscrn_scroll_thumb = nullptr;
}

Module_Reset_Registration reset_fleet_icons("fleet screen icons", Reset_Fleet_Icons);

const Initial_Values initial_fleet_icons{built_stack, built_row};

}  // namespace

// A player's icons follow the banner modulo MAX_PLAYERS; owners 8 to 14 use their own number as
// the slot; any other owner has none (-1).
int Small_Icon_Slot(int owner) {
  if (owner >= 0 && owner < MAX_PLAYERS) return player[owner].banner % MAX_PLAYERS;
  if (owner >= 8 && owner < 8 + 7) return owner;
  return -1;
}

// The small map's rectangle is stored for Point_In_Box and the destination lines. Each icon takes
// its picture's size, then its place: by its place kind around the star's point when at a star,
// centred on the ship's point in space.
void Set_Fltscrn_Small_Ship_Icon_XYs(int x, int y, int width, int height) {
  map_x = x;
  map_y = y;
  map_width = width;
  map_height = height;
  for (int i = 0; i < Icon_Count(); ++i) {
    s_small_icon& si = fltscrn_small_icon[i];
    Get_Small_Icon_Animation_Size(i, &si.width, &si.height);
    const int s = Icon_Valid_Ship(i);
    // An icon without a valid ship keeps its previous place.
    if (s < 0) continue;
    const int location = ship[s].location;
    const int place = ship_icon[i].place;
    // A location in 0..NUM_STARS-1 is a star; an icon marked as in space, or any other location,
    // is drawn at the ship's own point.
    if (place != ICON_PLACE_SPACE && location >= 0 && location < NUM_STARS) {
      std::int16_t cx, cy;
      Point_In_Box(star[location].x, star[location].y, &cx, &cy);
      switch (place) {
        case ICON_PLACE_MAIN:
          si.x = I16(cx - 3);
          si.y = I16(cy + 4);
          break;
        case ICON_PLACE_LEAVING:
          si.x = I16(cx - si.width / 2);
          si.y = I16(cy - si.height / 2);
          break;
        case ICON_PLACE_SECOND:
          si.x = I16(cx - 5);
          si.y = I16(cy - si.height);
          break;
        default:
          si.x = I16(cx - 5 + si.width);
          si.y = I16(cy - si.height);
          break;
      }
    } else {
      std::int16_t cx, cy;
      Point_In_Box(ship[s].x, ship[s].y, &cx, &cy);
      si.x = I16(cx - si.width / 2);
      si.y = I16(cy - si.height / 2);
    }
  }
}

// Without a loaded picture the icon counts as 6 by 6 pixels.
void Get_Small_Icon_Animation_Size(int icon, std::int16_t* width, std::int16_t* height) {
  const int slot = Small_Icon_Slot(Icon_Owner(icon));
  const std::uint8_t* p = slot >= 0 ? fltscrn_small_icon_picture[slot] : nullptr;
  if (p != nullptr) {
    const s_animation_header hd = Picture_Header(p);
    *width = hd.ddx;
    *height = hd.ddy;
  } else {
    *width = *height = 6;
  }
}

// True when another icon has exactly the same top-left corner.
bool Button_Underneath(int icon) {
  if (icon < 0 || icon >= Icon_Count()) return false;
  for (int j = 0; j < Icon_Count(); ++j) {
    if (j != icon && fltscrn_small_icon[j].x == fltscrn_small_icon[icon].x &&
        fltscrn_small_icon[j].y == fltscrn_small_icon[icon].y) {
      return true;
    }
  }
  return false;
}

void Add_Fltscrn_Small_Icon_Fields(int) {
  for (int i = 0; i < Icon_Count(); ++i) {
    s_small_icon& si = fltscrn_small_icon[i];
    // Width and height are at least one pixel, so every icon gets a field even when its picture is
    // missing.
    si.field =
        I16(Add_Hidden_Field(si.x, si.y, si.x + std::max<int>(si.width, 1) - 1,
                             si.y + std::max<int>(si.height, 1) - 1, "", SOUND_WINDOW_CLICK));
  }
}

// Fields of 0 or below are skipped; the first icon matching each field wins.
int Scan_Small_Ship_Icons(int hovered_field, int clicked_field, std::int16_t* out_icon,
                          std::int16_t* out_hovered_icon) {
  if (out_icon != nullptr) *out_icon = -1;
  if (out_hovered_icon != nullptr) *out_hovered_icon = -1;
  int clicked = -1;
  for (int i = 0; i < Icon_Count(); ++i) {
    const int f = fltscrn_small_icon[i].field;
    if (f <= 0) continue;
    if (clicked < 0 && f == clicked_field) clicked = i;
    if (f == hovered_field && out_hovered_icon != nullptr && *out_hovered_icon < 0) {
      *out_hovered_icon = I16(i);
    }
  }
  if (clicked >= 0) {
    // Icons at one spot: a click on the stack shown goes on to the next one
    // drawn there.
    const int shown = Small_Icon_Of_Stack(small_ship_stack_ptr);
    // The next icon by index, wrapping, with the same corner is taken, so repeated clicks step
    // through icons drawn on one spot.
    if (clicked == shown && Button_Underneath(clicked)) {
      for (int step = 1; step < Icon_Count(); ++step) {
        const int j = (clicked + step) % Icon_Count();
        if (fltscrn_small_icon[j].x == fltscrn_small_icon[clicked].x &&
            fltscrn_small_icon[j].y == fltscrn_small_icon[clicked].y) {
          clicked = j;
          break;
        }
      }
    }
    if (out_icon != nullptr) *out_icon = I16(clicked);
  }
  return clicked;
}

void Draw_Fltscrn_Small_Ship_Icons(int, int, int, int) {
  // Drawn from last to first, so lower-numbered icons end up on top.
  for (int i = Icon_Count() - 1; i >= 0; --i) Draw_Icon_Picture(i, fltscrn_small_icon_picture);
}

void Draw_Flashing_Small_Ship_Icon() {
  flash_count = (flash_count + 1) % kFlashPeriod;
  const int icon = Small_Icon_Of_Stack(small_ship_stack_ptr);
  if (icon < 0) return;
  Draw_Icon_Picture(icon, flash_count < kFlashPeriod / 2 ? fltscrn_flash_icon_picture
                                                         : fltscrn_small_icon_picture);
}

// The icon whose stack head is that node, -1 when none is.
int F_Ship_Icon_From_Node_Ptr(int node) {
  if (node < 0) return -1;
  for (int i = 0; i < Icon_Count(); ++i) {
    if (ship_icon[i].stack_head == node) return i;
  }
  return -1;
}

int Small_Icon_Of_Stack(int stack) {
  if (!Valid_Stack(stack)) return -1;
  return F_Ship_Icon_From_Node_Ptr(ship_stack_start[stack]);
}

int First_Own_Stack() {
  for (int k = 0; k < ship_stack_count && k < MAX_SHIP_NODES; ++k) {
    if (Stack_First_Owner(k) == PLAYER_NUM) return k;
  }
  return -1;
}

// Like Stack_Of_Ship, but an invalid ship gives -1 without a scan.
int Stack_Holding_Ship(int ship_index) {
  if (!Valid_Ship(ship_index)) return -1;
  for (int k = 0; k < ship_stack_count && k < MAX_SHIP_NODES; ++k) {
    int found = -1;
    For_Each_Stack_Node(ship_stack_start[k], [&](int n) {
      if (ship_node[n].ship == ship_index) found = k;
    });
    if (found >= 0) return found;
  }
  return -1;
}

namespace {

// The stack of the first map icon that is the local player's: the icon
// table lists the stacks in flight first.
int First_Own_Icon_Stack() {
  for (int i = 0; i < Icon_Count(); ++i) {
    if (Icon_Owner(i) != PLAYER_NUM) continue;
    const int stack = Ship_Stack_From_Ship_Icon(i);
    if (Valid_Stack(stack)) return stack;
  }
  return -1;
}

}  // namespace

// The fleet box's stack is taken only when asked for, when the box is selected and when its stack
// is valid; otherwise the first of the player's icons, possibly -1. The owner is refreshed either
// way.
void Set_Small_Ship_Stack_Pointer(int from_fleet_box) {
  if (from_fleet_box != 0 && Moveable_Box_Selected(FLEET_BOX) &&
      Valid_Stack(fleet_box_ship_stack)) {
    small_ship_stack_ptr = fleet_box_ship_stack;
  } else {
    small_ship_stack_ptr = I16(First_Own_Icon_Stack());
  }
  Set_Fleet_Screen_Stack_Owner();
}

void Set_Fleet_Screen_Stack_Owner() {
  fltscrn_stack_owner = I16(Stack_First_Owner(small_ship_stack_ptr));
}

bool Is_Other_Players_Stack() {
  return fltscrn_stack_owner != PLAYER_NUM;
}

void Set_Initial_Stack_Pointer() {
  Set_Small_Ship_Stack_Pointer(0);
}

// 0 shows all, 1 support ships, 2 warships, -1 nothing (both buttons off). The leaders screen
// always shows all.
int Get_Filter_Button_Status() {
  if (Leaders_Screen()) return 0;
  const bool combat = fltscrn_combat_button_status != 0;
  const bool support = fltscrn_support_button_status != 0;
  if (combat && support) return 0;
  if (combat) return 2;
  if (support) return 1;
  return -1;
}

// Uses the same filter codes: support means colony, transport and outpost ships; -1 admits none.
bool Ok_To_Add_Ship(int ship_index) {
  if (!Valid_Ship(ship_index)) return false;
  const int type = ship[ship_index].design.ship_type;
  switch (Get_Filter_Button_Status()) {
    case 0:
      return true;
    case 1:
      return type == SHIP_TYPE_COLONY || type == SHIP_TYPE_TRANSPORT || type == SHIP_TYPE_OUTPOST;
    case 2:
      return type == SHIP_TYPE_WARSHIP;
    default:
      return false;
  }
}

// Counts all of the owner's ships at the first ship's position, not only the stack's nodes; the
// combat figure is the total less the three support kinds.
int Fltscrn_Ships_To_Be_Displayed(int stack) {
  const int first = Stack_First_Ship(stack);
  if (first < 0) return 0;
  s_ships_by_type counts{};
  N_Ships_By_Type_At_Location(ship[first].x, ship[first].y, ship[first].owner, &counts);
  switch (Get_Filter_Button_Status()) {
    case 0:
      return counts.total;
    case 1:
      return counts.colony_ships + counts.outpost_ships + counts.transports;
    case 2:
      return counts.total - counts.colony_ships - counts.outpost_ships - counts.transports;
    default:
      return 0;
  }
}

int Next_Ship_Icon(int stack) {
  return Step_Among_Stacks(stack, 1);
}

int Previous_Ship_Icon(int stack) {
  return Step_Among_Stacks(stack, -1);
}

// Direction 0 steps back, any other value forward; the icon out is -1 when the new stack has none.
void Cycle_Ship_Icons(std::int16_t* stack, std::int16_t* out, int direction) {
  const int k = direction == 0 ? Previous_Ship_Icon(*stack) : Next_Ship_Icon(*stack);
  *stack = I16(k);
  if (out != nullptr) *out = I16(Small_Icon_Of_Stack(k));
}

// Steps to the next or previous star holding one of the player's colonies; an out-of-range start
// counts as 0, the start star is tried last, and with none found the index stays.
void Cycle_Star_Icons(std::int16_t* star_index, int player_index, int direction) {
  const int n = std::min<int>(NUM_STARS, MAX_STARS);
  if (n <= 0 || player_index < 0 || player_index >= MAX_PLAYERS) return;
  const int from = (*star_index >= 0 && *star_index < n) ? *star_index : 0;
  const int d = direction == 0 ? -1 : 1;
  for (int step = 1; step <= n; ++step) {
    const int s = (((from + d * step) % n) + n) % n;
    if (Player_Bit(star[s].has_colony, player_index)) {
      *star_index = I16(s);
      return;
    }
  }
}

void Create_Blank_Fleet_Icon(int entry) {
  if (entry < 0 || entry >= MAX_FLTSCRN_BIG_ICONS) return;
  fltscrn_big_icon[entry] = {0, 0, 0, -1000, -1};
}

// Entry 0, -1 or past the list only clears the pending move.
void Move_Ship_To_Front_Of_List(int entry) {
  if (entry > 0 && entry < n_fltscrn_big_icons) {
    std::swap(fltscrn_big_icon[0], fltscrn_big_icon[entry]);
  }
  fleet_icon_ship_id_to_move = -1;
}

void Allocate_Fltscrn_Next_Screen_Seg() {
  for (int e = 0; e < MAX_FLTSCRN_BIG_ICONS; ++e) Create_Blank_Fleet_Icon(e);
  n_fltscrn_big_icons = 0;
  built_stack = -1000;
  built_row = -1;
  fltscrn_scroll_bar = s_scroll_bar{};
}

// Selected ships are remembered by ship id before the list is cleared, then restored by id, so the
// selection survives a rebuild. Only ships with status below 3 that pass the filter are listed, up
// to the table's size.
void Build_Fltscrn_Big_Icon_Fields(int stack, int first_row) {
  std::int16_t selected[MAX_FLTSCRN_BIG_ICONS];
  int n_selected = 0;
  for (int i = 0; i < n_fltscrn_big_icons && i < MAX_FLTSCRN_BIG_ICONS; ++i) {
    if (fltscrn_big_icon[i].selected != 0) selected[n_selected++] = fltscrn_big_icon[i].ship;
  }
  for (int e = 0; e < MAX_FLTSCRN_BIG_ICONS; ++e) Create_Blank_Fleet_Icon(e);
  n_fltscrn_big_icons = 0;
  built_stack = stack;
  built_row = first_row;
  // The owner is recorded even for an invalid stack, which gives -1 and an empty list.
  fltscrn_stack_owner = I16(Stack_First_Owner(stack));
  if (!Valid_Stack(stack)) return;
  For_Each_Stack_Node(ship_stack_start[stack], [&](int n) {
    const int s = ship_node[n].ship;
    if (!Valid_Ship(s) || ship[s].status >= kAtRestLimit || !Ok_To_Add_Ship(s)) return;
    if (n_fltscrn_big_icons >= MAX_FLTSCRN_BIG_ICONS) return;
    s_fltscrn_big_icon& b = fltscrn_big_icon[n_fltscrn_big_icons++];
    b.ship = I16(s);
    b.selected = std::find(selected, selected + n_selected, s) != selected + n_selected ? 1 : 0;
  });
  if (fleet_icon_ship_id_to_move >= 0) {
    Move_Ship_To_Front_Of_List(Fleet_Screen_Icon_Ship_Id(fleet_icon_ship_id_to_move));
  }
}

// Rows round up: 9 icons over 4 columns make 3 rows.
int Big_Icon_Rows() {
  const int columns = std::max<int>(big_icon_display_columns, 1);
  return (n_fltscrn_big_icons + columns - 1) / columns;
}

namespace {

// The cells of the page shown take their places; the others have none.
void Place_Big_Icon_Cells() {
  // Only icons on the shown page get a place; the rest keep old coordinates and no field.
  const int columns = std::max<int>(big_icon_display_columns, 1);
  const int first = big_icon_first_row * columns;
  for (int i = 0; i < n_fltscrn_big_icons; ++i) {
    s_fltscrn_big_icon& b = fltscrn_big_icon[i];
    const int cell = i - first;
    if (cell < 0 || cell >= big_icon_display_max_icons) continue;
    Get_Fltscrn_Big_Icon_XY(cell, &b.x, &b.y);
  }
}

int Scroll_Track() {
  return Leaders_Screen() ? OFFSCRN_SCROLL_TRACK : FLTSCRN_SCROLL_TRACK;
}

}  // namespace

// items is the row count, at least 1. position counts from the bottom: track minus half the thumb
// puts the thumb at the top, since Fill_FltScrn_Scroll_Bar's top is top + track - (position +
// thumb/2).
void Initialize_Scroll_Bar(s_scroll_bar* bar) {
  *bar = s_scroll_bar{};
  bar->items = I16(std::max(Big_Icon_Rows(), 1));
  bar->visible = I16(std::max<int>(big_icon_display_rows, 1));
  bar->track = I16(Scroll_Track());
  bar->first = 0;
  bar->step = 1;
  bar->last_position = -1;
  bar->thumb_height = I16(Get_Vertical_Scroll_Bar_Height(bar));
  bar->position = I16(bar->track - bar->thumb_height / 2);
  big_icon_first_row = 0;
}

// The bar is needed only when more icons exist than a page holds.
bool Big_Icon_List_Scrolls() {
  return n_fltscrn_big_icons > big_icon_display_max_icons;
}

// The thumb's top comes from position measured from the bottom: track 100, thumb 20, position 40
// give top + 50. Each line's colour drops by one every two lines.
void Fill_FltScrn_Scroll_Bar() {
  const s_scroll_bar& bar = fltscrn_scroll_bar;
  const bool leaders = Leaders_Screen();
  const int x = leaders ? OFFSCRN_SCROLL_X + 1 : FLTSCRN_SCROLL_X;
  const int top = leaders ? OFFSCRN_SCROLL_Y : FLTSCRN_SCROLL_Y;
  const int lines = leaders ? OFFSCRN_SCROLL_WIDTH : FLTSCRN_SCROLL_WIDTH;
  const int color = leaders ? kLeadersThumbColor : kFleetThumbColor;
  const int thumb_top = top + bar.track - (bar.position + bar.thumb_height / 2);
  const int thumb_bottom = thumb_top + bar.thumb_height - 1;
  Set_Window(I16(x), I16(top), I16(x + lines - 1), I16(top + bar.track - 1));
  Clip_On();
  for (int i = 0; i < lines; ++i) {
    Line(I16(x + i), I16(thumb_top), I16(x + i), I16(thumb_bottom),
         static_cast<std::uint8_t>(color - i / 2));
  }
  if (fltscrn_scroll_thumb != nullptr) {
    Reset_Animation_Frame(fltscrn_scroll_thumb);
    Draw(I16(x), I16(thumb_top), fltscrn_scroll_thumb);
  }
  Clip_Off();
  Reset_Window();
}

// False when the list does not scroll or the generic bar reports no change; otherwise the first
// row follows the bar, the cells are placed again and the scanned ship is cleared.
bool Draw_Fltscrn_Scroll_Bar() {
  if (!Big_Icon_List_Scrolls()) return false;
  scroll_bar = &fltscrn_scroll_bar;
  if (Draw_Generic_Vertical_Scroll_Bar(&fltscrn_scroll_bar, Fill_FltScrn_Scroll_Bar) == 0)
    return false;
  big_icon_first_row = fltscrn_scroll_bar.first;
  Place_Big_Icon_Cells();
  scanned_big_ship = -1;
  return true;
}

// The bar moves first and the list's first row follows; fields are not rebuilt here.
void Fltscrn_Scroll_Up() {
  scroll_bar = &fltscrn_scroll_bar;
  Scroll_Up_One_Item(&fltscrn_scroll_bar);
  big_icon_first_row = fltscrn_scroll_bar.first;
}

void Fltscrn_Scroll_Down() {
  scroll_bar = &fltscrn_scroll_bar;
  Scroll_Down_One_Item(&fltscrn_scroll_bar);
  big_icon_first_row = fltscrn_scroll_bar.first;
}

void Fleet_Screen_Big_Icon_Fields(std::int16_t* out_scroll_field, int x, int y, int width,
                                  int height) {
  // -1000 when no scroll field is added.
  if (out_scroll_field != nullptr) *out_scroll_field = -1000;
  const bool new_stack = small_ship_stack_ptr != built_stack;
  // The list is rebuilt only when the stack or first row changed; the owner's ship palette is
  // loaded for players only.
  if (new_stack || big_icon_first_row != built_row) {
    Build_Fltscrn_Big_Icon_Fields(small_ship_stack_ptr, big_icon_first_row);
    const int owner = Stack_First_Owner(small_ship_stack_ptr);
    if (owner >= 0 && owner < MAX_PLAYERS) Load_Player_Ship_Palette(owner);
  }
  // A new stack, or a list sent back to its top, has the thumb at the top;
  // a list that changed keeps its place on the bar as far as it reaches.
  s_scroll_bar& bar = fltscrn_scroll_bar;
  // A track of 0 marks a bar cleared by Allocate_Fltscrn_Next_Screen_Seg or never set up.
  if (new_stack || bar.track == 0 || (big_icon_first_row == 0 && bar.first != 0)) {
    Initialize_Scroll_Bar(&bar);
    // Initialize_Scroll_Bar also sends the first row to 0, so the built row is matched to it.
    built_row = 0;
  } else {
    bar.items = I16(std::max(Big_Icon_Rows(), 1));
    bar.thumb_height = I16(Get_Vertical_Scroll_Bar_Height(&bar));
  }
  Add_Fltscrn_Big_Icon_Fields();
  if (Big_Icon_List_Scrolls()) {
    scroll_bar = &bar;
    // The field spans the whole track and writes the bar's position.
    const std::int16_t field = I16(Add_Scroll_Field(x, y, 0, bar.track, 0, bar.track, width, height,
                                                    &bar.position, "", SOUND_WINDOW_CLICK));
    if (out_scroll_field != nullptr) *out_scroll_field = field;
  }
}

void Get_Fltscrn_Big_Icon_XY(int cell, std::int16_t* x, std::int16_t* y) {
  const int columns = std::max<int>(big_icon_display_columns, 1);
  *x = I16(big_icon_x_offset + (cell % columns) * BIG_ICON_CELL_WIDTH);
  *y = I16(big_icon_y_offset + (cell / columns) * BIG_ICON_CELL_HEIGHT);
}

// Only the player's own stack gets click fields, one per cell on the page, one pixel wider on the
// fleet screen; other icons hold -1000, which no field lookup matches.
void Add_Fltscrn_Big_Icon_Fields() {
  const int columns = std::max<int>(big_icon_display_columns, 1);
  const int first = big_icon_first_row * columns;
  const bool own = !Is_Other_Players_Stack();
  const int extra = Leaders_Screen() ? 0 : 1;
  Place_Big_Icon_Cells();
  for (int i = 0; i < n_fltscrn_big_icons; ++i) {
    s_fltscrn_big_icon& b = fltscrn_big_icon[i];
    b.field = -1000;
    const int cell = i - first;
    if (cell < 0 || cell >= big_icon_display_max_icons || !own) continue;
    b.field =
        I16(Add_Hidden_Field(b.x, b.y, b.x + kCell + extra, b.y + kCell, "", SOUND_WINDOW_CLICK));
  }
}

int Big_Icon_From_Field(int field) {
  // A field of 0 or below never matches.
  if (field <= 0) return -1;
  for (int i = 0; i < n_fltscrn_big_icons; ++i) {
    if (fltscrn_big_icon[i].field == field) return i;
  }
  return -1;
}

int Fleet_Screen_Icon_Ship_Id(int ship_index) {
  for (int i = 0; i < n_fltscrn_big_icons; ++i) {
    if (fltscrn_big_icon[i].ship == ship_index) return i;
  }
  return -1;
}

void Clear_All_Selection_Status() {
  Set_Fltscrn_Big_Icons(false);
}

void Set_Fltscrn_Big_Icons(bool on) {
  for (int i = 0; i < n_fltscrn_big_icons; ++i) fltscrn_big_icon[i].selected = on ? 1 : 0;
}

// Counts every selected icon, but only for the player's own stack; any other owner gives 0.
int Update_Selection_Flags() {
  if (fltscrn_stack_owner != PLAYER_NUM) return 0;
  int n = 0;
  for (int i = 0; i < n_fltscrn_big_icons; ++i) n += fltscrn_big_icon[i].selected != 0 ? 1 : 0;
  return n;
}

// Counts from the first shown row onward; selected icons on rows scrolled above are left out.
int N_Fltscrn_Ships_Selected() {
  const int first = big_icon_first_row * std::max<int>(big_icon_display_columns, 1);
  int n = 0;
  for (int i = std::max(first, 0); i < n_fltscrn_big_icons; ++i) {
    n += fltscrn_big_icon[i].selected != 0 ? 1 : 0;
  }
  return n;
}

// The first two selected ships in list order; true only when there are at least two.
bool Get_2_Selected_Fields(std::int16_t* first_ship, std::int16_t* second_ship) {
  *first_ship = *second_ship = -1;
  for (int i = 0; i < n_fltscrn_big_icons; ++i) {
    if (fltscrn_big_icon[i].selected == 0) continue;
    if (*first_ship < 0) {
      *first_ship = fltscrn_big_icon[i].ship;
    } else {
      *second_ship = fltscrn_big_icon[i].ship;
      return true;
    }
  }
  return false;
}

int First_Selected_Ship() {
  for (int i = 0; i < n_fltscrn_big_icons; ++i) {
    if (fltscrn_big_icon[i].selected != 0) return fltscrn_big_icon[i].ship;
  }
  return -1;
}

// Only the shown page is drawn. The scanned frame appears only on the fleet screen; the selected
// frame sits at a screen-specific offset. A picture 41 wide is centred at x + (57 - 41)/2 + 1 = x
// + 9. Warships get a damage bar.
void Draw_Fltscrn_Big_Ship_Icons(int, int) {
  const bool leaders = Leaders_Screen();
  const int columns = std::max<int>(big_icon_display_columns, 1);
  const int first = big_icon_first_row * columns;
  for (int i = first; i < n_fltscrn_big_icons && i < first + big_icon_display_max_icons; ++i) {
    const s_fltscrn_big_icon& b = fltscrn_big_icon[i];
    const int s = b.ship;
    if (!Valid_Ship(s)) continue;
    if (!leaders && i == scanned_big_ship && fltscrn_scanned_frame != nullptr) {
      Draw(b.x, b.y, fltscrn_scanned_frame);
    }
    if (b.selected != 0 && fltscrn_selected_frame != nullptr) {
      if (leaders) {
        Draw(I16(b.x - 1), I16(b.y - 1), fltscrn_selected_frame);
      } else {
        Draw(I16(b.x - 2), I16(b.y + 1), fltscrn_selected_frame);
      }
    }
    std::uint8_t* picture = Get_Ship_Id_Picture_Seg(s);
    if (picture != nullptr) {
      const s_animation_header h = Picture_Header(picture);
      Draw(I16(b.x + (kCell - h.ddx) / 2 + 1), I16(b.y + (kCell - h.ddy) / 2 + 2), picture);
    }
    if (ship[s].design.ship_type == SHIP_TYPE_WARSHIP) {
      Draw_Damage_Bar(b.x, b.y, leaders ? 57 : 56, Current_Ship_Hits(s), Max_Ship_Hits(s));
    }
  }
}

void Draw_Fltscrn_Ship_Destination_Lines(int, int, int, int) {
  for (int i = 0; i < Icon_Count(); ++i) {
    const int s = Icon_Valid_Ship(i);
    if (s < 0) continue;
    const int location = ship[s].location;
    // Moving means a location from LOCATION_IN_TRANSIT up to LOCATION_ORDERED + 500;
    // Absolute_Location turns it into the target star.
    const bool moving = location >= LOCATION_IN_TRANSIT && location < LOCATION_ORDERED + 500;
    if (!moving) continue;
    const int to = Absolute_Location(location);
    if (to < 0 || to >= NUM_STARS) continue;
    const bool own = ship[s].owner == PLAYER_NUM;
    // Other owners' lines are drawn only for stacks heading toward one of the player's colonies;
    // the player's own are green, others red.
    if (!own && !Enemy_Ship_Heading_Toward_Our_Colony(ship_icon[i].stack_head)) continue;
    std::int16_t sx, sy;
    Point_In_Box(star[to].x, star[to].y, &sx, &sy);
    const s_small_icon& si = fltscrn_small_icon[i];
    Draw_Ship_Destination_Line(
        sx, sy, si.x + si.width / 2, si.y + si.height / 2,
        own ? ship_direction_line_green_colors : ship_direction_line_red_colors);
  }
}

void Small_Map_Point(int map_px, int map_py, std::int16_t* out_x, std::int16_t* out_y) {
  Point_In_Box(map_px, map_py, out_x, out_y);
}

// Empty text for a bad icon or ship. An owner outside 0..OWNER_ZIRODOZ gets only the upper-cased
// race name; others get a header line, then support counts and hull counts, each followed by ", ".
void Galmap_Scanned_Ship_Text(int icon, char* out, int size) {
  if (size <= 0) return;
  out[0] = '\0';
  if (icon < 0 || icon >= Icon_Count()) return;
  const int s = Icon_Valid_Ship(icon);
  if (s < 0) return;
  const int owner = ship[s].owner;
  std::string race = Race_Name_String(owner);
  for (char& c : race) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (owner < 0 || owner > OWNER_ZIRODOZ) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", race.c_str());
    return;
  }
  char part[80];
  std::snprintf(part, sizeof part, Checked_Format(Q_Message(QS_FLEET_OWNER), "%s", "%s"),
                race.c_str());
  std::string text = part;
  text += "\r";
  s_ships_by_type counts{};
  N_Ships_By_Type_At_Location(ship[s].x, ship[s].y, owner, &counts);
  // The non-combat kinds in the counter's order, each with its pair of
  // texts (one ship, several).
  const struct {
    int n, one, many;
  } kinds[] = {{counts.colony_ships, QS_ONE_COLONY_SHIP, QS_COLONY_SHIPS},
               {counts.outpost_ships, QS_ONE_OUTPOST_SHIP, QS_OUTPOST_SHIPS},
               {counts.transports, QS_ONE_TRANSPORT, QS_TRANSPORTS}};
  for (const auto& k : kinds) {
    if (k.n <= 0) continue;
    if (k.n == 1) {
      std::snprintf(part, sizeof part, "%s", Q_Message(k.one));
    } else {
      std::snprintf(part, sizeof part, Checked_Format(Q_Message(k.many), "%d", "%d"), k.n);
    }
    text += part;
    text += ", ";
  }
  for (int h = 0; h < 6; ++h) {
    if (counts.by_hull[h] <= 0) continue;
    std::snprintf(part, sizeof part, "%d %s, ", static_cast<int>(counts.by_hull[h]),
                  Hull_Count_Name(h, counts.by_hull[h]));
    text += part;
  }
  // The last ", " is cut, so a line always ends on a count.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, ", ") == 0) text.resize(text.size() - 2);
  std::snprintf(out, static_cast<std::size_t>(size), "%s", text.c_str());
}

void Print_Galmap_Scanned_Ship(int icon, int x, int y, int width) {
  // The description's box is 21 pixels high: a text that does not fit in
  // the usual style takes the next smaller one.
  constexpr int kHeight = 21, kStyle = 1;
  // The attackers' stacks are told in a colour of their own.
  constexpr int kAttackersColor = 73;
  char text[300];
  Galmap_Scanned_Ship_Text(icon, text, sizeof text);
  if (text[0] == '\0') return;
  // A non-empty text means the icon has a valid ship, so the index is not -1 here.
  const int owner = ship[Icon_Valid_Ship(icon)].owner;
  const auto use_style = [owner](int style) {
    std::uint8_t colors[8];
    if (owner == OWNER_ZIRODOZ) {
      Get_Qov_Font_Colors(style, kAttackersColor, kAttackersColor, colors);
    } else {
      Get_Player_Font_Colors(owner, style, colors, 0);
    }
    Set_Font_Style(style, colors);
  };
  use_style(kStyle);
  // Measured with the usual style first; a paragraph taller than 21 pixels is set in style 0.
  if (_Get_Paragraph_Max_Height(width, text) > kHeight) use_style(kStyle - 1);
  Print_Paragraph_Centered(x, y, width, kHeight, text);
}
