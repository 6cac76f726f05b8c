// Drawing the fleet box: frame, action buttons, title, the ships of the
// visible rows with their selection frames and damage bars, the status line
// and the scroll bar.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/special/int16.h"
#include "engine/special/random.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetbox/internal.h"
#include "game/mainscreen/fleetbox/pictures.h"
#include "game/mainscreen/fleetbox/stack_walk.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/main_pictures.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/ai.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/field_kit.h"
#include "game/ui/text.h"

namespace {

constexpr int kTitleStyle = 4;
// Offset from the box's top to the scroll track's top; Draw_Thumb adds it to the drawn y, and
// Add_Fleet_Movement_Box_Fields places the scroll field one row above it, at y + 66.
constexpr int kBarTop = 67;
constexpr int kThumbX = 192;
// The thumb is drawn as this many one-pixel vertical lines, and kThumbColors gives one palette
// index per line, from left to right.
constexpr int kThumbLines = 9;
constexpr std::uint8_t kThumbColors[kThumbLines] = {116, 115, 115, 114, 114, 113, 113, 112, 112};
// Insets of the interior fill in Draw_Frame: 6 pixels in from each side, from 41 below the top
// down to 29 past base_height, which the clip window then cuts at the frame's bottom.
constexpr int kFrameFillLeft = 6;
constexpr int kFrameFillTop = 41;
constexpr int kFrameFillBelow = 29;
constexpr int kNameFallbackStyle = 0;

// Screen position of the box including its drag offset; every drawing and field placement starts
// from these.
int Box_X() {
  return Fleet_Box_Draw_X();
}
int Box_Y() {
  return Fleet_Box_Draw_Y();
}

// Entries without a picture are skipped, so a missing picture leaves a gap instead of a failed
// draw.
void Draw_Entry(int entry, int x, int y) {
  const std::uint8_t* p = Fleet_Picture(entry);
  if (p != nullptr) Draw(I16(x), I16(y), const_cast<std::uint8_t*>(p));
}

// Clears the interior, then stacks the name picture, the grid under it and the bottom picture at
// grid_height below the grid. Example: y = 100, name height 40, grid_height 56 puts the grid at
// 140 and the bottom at 196.
void Draw_Frame(int x, int y) {
  const bool small = fleet_box.small_frame != 0;
  const int name_entry = small ? FLEET_BOX_SMALL_NAME_PICTURE : FLEET_BOX_LARGE_NAME_PICTURE;
  const int grid_entry = small ? FLEET_BOX_SMALL_GRID_PICTURE : FLEET_BOX_LARGE_GRID_PICTURE;
  const int bottom_entry = small ? FLEET_BOX_SMALL_BOTTOM_PICTURE : FLEET_BOX_LARGE_BOTTOM_PICTURE;
  const int name_height = Fleet_Picture_Height(name_entry);
  // The frame never draws past the box area's lower edge, even when the box is dragged low.
  const int bottom_y = std::min(y + fleet_box.base_height, BOX_AREA_Y2);
  Set_Window(I16(x), I16(y), I16(x + fleet_box.width), I16(bottom_y));
  Clip_On();
  Fill(I16(x + kFrameFillLeft), I16(y + kFrameFillTop), I16(x + fleet_box.width - kFrameFillLeft),
       I16(y + fleet_box.base_height + kFrameFillBelow), 0);
  Draw_Entry(name_entry, x, y);
  const int grid_y = y + name_height;
  // The small grid picture is full height, so a narrower window cuts it at grid_height; the full
  // window comes back before the bottom picture is drawn.
  if (small) {
    // The small grid shows only the rows in use.
    Set_Window(I16(x), I16(grid_y), I16(x + fleet_box.width),
               I16(std::min(grid_y + fleet_box.grid_height - 1, bottom_y)));
    Draw_Entry(grid_entry, x, grid_y);
    Set_Window(I16(x), I16(y), I16(x + fleet_box.width), I16(bottom_y));
  } else {
    Draw_Entry(grid_entry, x, grid_y);
  }
  Draw_Entry(bottom_entry, x, grid_y + fleet_box.grid_height);
  // Clipping and the window are reset so later drawing is not cut to the box.
  Clip_Off();
  Reset_Window();
}

}  // namespace

// The drag offset is kept in the moveable box's values and added to the record's position.
int Fleet_Box_Draw_X() {
  return fleet_box.x + moveable_box[FLEET_BOX].value[BOX_DRAG_DX];
}

int Fleet_Box_Draw_Y() {
  return fleet_box.y + moveable_box[FLEET_BOX].value[BOX_DRAG_DY];
}

// Fills pictures and kinds with the enabled buttons in the fixed order outpost, colonise, engage,
// transport, attack (kinds 0 to 4) and returns their count, so callers need room for 5.
// Draw_Buttons, the field setup and the help setup all call it, so button positions, fields and
// help slots line up.
int Fleet_Box_Action_Buttons(std::uint8_t** pictures, int* kinds) {
  const bool small = fleet_box.small_frame != 0;
  const struct {
    std::uint8_t on;
    int large, small_picture, kind;
  } rows[] = {
      {fleet_box.outpost_button_on, FLEET_BUTTON_LARGE_OUTPOST, FLEET_BUTTON_SMALL_OUTPOST, 0},
      {fleet_box.colonize_button_on, FLEET_BUTTON_LARGE_COLONIZE, FLEET_BUTTON_SMALL_COLONIZE, 1},
      {fleet_box.engage_button_on, FLEET_BUTTON_LARGE_ENGAGE, FLEET_BUTTON_SMALL_ENGAGE, 2},
      {fleet_box.transport_button_on, FLEET_BUTTON_LARGE_TRANSPORT, FLEET_BUTTON_SMALL_TRANSPORT,
       3},
      {fleet_box.attack_button_on, FLEET_BUTTON_LARGE_ATTACK, FLEET_BUTTON_SMALL_ATTACK, 4},
  };
  int n = 0;
  for (const auto& r : rows) {
    if (r.on == 0) continue;
    pictures[n] = Fleet_Button(small ? r.small_picture : r.large);
    kinds[n] = r.kind;
    ++n;
  }
  return n;
}

// Draws a 5-row bar at cy + 48: the intact part is current/maximum of width - 4 pixels, kept
// between 2 and the full length, with the damaged rest after a one-pixel gap. Example: width 53,
// current 30, maximum 60 gives a length of 49, an intact part of 24 and a damaged part of 25.
void Draw_Damage_Bar(int cx, int cy, int width, int current, int maximum) {
  if (current == maximum || maximum <= 0) return;
  const int length = width - 4;
  const int x0 = cx + 3;
  const int top = cy + 48;
  // The 64-bit product keeps current × length from overflowing, and a negative current counts as
  // 0, so the bar still shows its 2-pixel minimum.
  int g = static_cast<int>(static_cast<std::int64_t>(current < 0 ? 0 : current) * length / maximum);
  if (g < 2) g = 2;
  if (g > length) g = length;
  int d = length - g;
  // A one-pixel remainder would be too thin to draw, so it becomes 2 pixels and the intact part
  // shrinks to width - 6.
  if (d == 1) {
    d = 2;
    g = width - 6;
  }
  // The intact part.
  Fill(I16(x0), I16(top), I16(x0 + g - 1), I16(top + 4), 113);
  // Top and left edges take one colour and bottom and right another, giving each part a bevelled
  // frame.
  Line(x0, top, x0 + g - 1, top, 112);
  Line(x0, top, x0, top + 4, 112);
  Line(x0 + g - 1, top, x0 + g - 1, top + 4, 114);
  Line(x0, top + 4, x0 + g - 1, top + 4, 114);
  // A current above the maximum clamps the intact part to the full length, leaving no damaged part
  // to draw.
  if (d <= 1) return;
  const int dx = x0 + g + 1;
  Fill(I16(dx), I16(top), I16(dx + d - 1), I16(top + 4), 77);
  Line(dx, top, dx + d - 1, top, 75);
  Line(dx, top, dx, top + 4, 75);
  Line(dx + d - 1, top, dx + d - 1, top + 4, 78);
  Line(dx, top + 4, dx + d - 1, top + 4, 78);
}

namespace {

// Titles the box from its first ship: a race-owned stack shows the race name in the fleet title
// message; any other owner shows the first ship's design name in capitals. Both use the outlined
// title style with owner-specific colours.
void Draw_Title(int x, int y) {
  const int first = Fleet_Box_First_Ship();
  if (first < 0) return;
  // snprintf truncates longer titles to the 80-character buffer.
  char title[80];
  std::uint8_t colors[8];
  const int owner = ship[first].owner;
  if (owner >= 0 && owner <= OWNER_ZIRODOZ) {
    std::snprintf(title, sizeof title, Checked_Format(Q_Message(QS_FLEET_TITLE), "%s", "%s"),
                  Race_Name_String(owner));
    Get_Qov_Font_Colors(kTitleStyle, 0x6F, 0x73, colors);
    Set_Font_Style_Outline(kTitleStyle, colors);
    Set_Font_Spacing(1);
  } else {
    std::snprintf(title, sizeof title, "%s", ship[first].design.name);
    for (char* c = title; *c != '\0'; ++c) *c = static_cast<char>(std::toupper(*c));
    Get_Qov_Font_Colors(kTitleStyle, 0x4B, 0x4E, colors);
    Set_Font_Style_Outline(kTitleStyle, colors);
  }
  Print_Centered(x + fleet_box.width / 2, y + 14, title);
}

// The close button sits at the bottom of the base frame, and each enabled action button is one
// close-button height lower. The large close button's height is used for both frames, matching
// Add_Fleet_Movement_Box_Fields so the drawn buttons and their fields coincide.
void Draw_Buttons(int x, int y) {
  const int c = Fleet_Button_Height(FLEET_BUTTON_LARGE_CLOSE);
  const bool small = fleet_box.small_frame != 0;
  std::uint8_t* close = Fleet_Button(small ? FLEET_BUTTON_SMALL_CLOSE : FLEET_BUTTON_LARGE_CLOSE);
  int by = y + fleet_box.base_height - c;
  if (close != nullptr) Draw(I16(x + 2), I16(by), close);
  std::uint8_t* pictures[5];
  int kinds[5];
  const int n = Fleet_Box_Action_Buttons(pictures, kinds);
  for (int i = 0; i < n; ++i) {
    by += c;
    if (pictures[i] != nullptr) Draw(I16(x + 2), I16(by), pictures[i]);
  }
}

// Draws one visible cell: the selection frame if chosen, the ship picture (or its name when there
// is no picture) and, for the player's warships, a damage bar.
void Draw_Ship_Cell(int entry, int cell, int x, int y) {
  std::int16_t ox, oy;
  Get_Fleet_Icon_Button_XY(cell, &ox, &oy);
  const int cx = x + ox, cy = y + oy;
  // The cell's screen position is stored before the ship is checked, so even an entry with no
  // valid ship keeps current coordinates.
  fleet_movement_icon[entry].x = I16(cx);
  fleet_movement_icon[entry].y = I16(cy);
  const int s = Fleet_Movement_Ship_Id(entry);
  if (s < 0 || s >= MAX_SHIPS) return;
  if (Fleet_Movement_Icon_Selected(entry) != 0 && fleet_box_selection_seg != nullptr) {
    // In the small frame the selection frame sits one pixel further right.
    Draw(I16(cx + (fleet_box.small_frame != 0 ? 1 : 0)), I16(cy), fleet_box_selection_seg);
  }
  std::uint8_t* picture = Get_Ship_Id_Picture_Seg(s);
  if (picture != nullptr) {
    // Hull 5 pictures are drawn 2 pixels higher than the others.
    Draw(I16(cx + 2), I16(cy + (ship[s].design.hull == 5 ? 0 : 2)), picture);
  } else {
    // Without ship pictures the cell names its ship.
    std::uint8_t colors[8];
    Get_Qov_Font_Colors(kNameFallbackStyle, 5, 4, colors);
    Set_Font_Style(kNameFallbackStyle, colors);
    Print_Paragraph_Centered(cx + 2, cy + 14, FLEET_BOX_CELL_WIDTH - 4, 24, ship[s].design.name);
  }
  if (ship[s].owner == PLAYER_NUM && ship[s].design.ship_type == SHIP_TYPE_WARSHIP) {
    Draw_Damage_Bar(cx, cy, FLEET_BOX_CELL_WIDTH, Current_Ship_Hits(s), Max_Ship_Hits(s));
  }
}

// Position counts upward from the track's bottom. Example: with thumb_height 20, the starting
// position 92 gives top = y + 67 + (102 - 102), the track's top.
void Draw_Thumb() {
  const s_scroll_bar& bar = fltpop_scroll_bar;
  const int x = Box_X(), y = Box_Y();
  const int top = y + kBarTop + (FLEET_BOX_BAR_TRACK - (bar.position + bar.thumb_height / 2));
  for (int i = 0; i < kThumbLines; ++i) {
    Line(x + kThumbX + i, top, x + kThumbX + i, top + bar.thumb_height - 1, kThumbColors[i]);
  }
  Draw_Entry(FLEET_BOX_THUMB_PICTURE, x + 189, y + 66);
}

// The scroll bar over rows of three ships.
void Set_Up_Scroll_Bar(int n) {
  s_scroll_bar& bar = fltpop_scroll_bar;
  // The whole bar is reset first, so nothing from the previous stack's bar survives.
  bar = s_scroll_bar{};
  bar.items = I16(std::max((n + 2) / FLEET_BOX_COLUMNS, 1));
  bar.visible = FLEET_BOX_CELLS / FLEET_BOX_COLUMNS;
  bar.track = FLEET_BOX_BAR_TRACK;
  bar.first = 0;
  // An arrow moves one row of three ships.
  bar.step = 1;
  bar.last_position = -1;
  bar.thumb_height = I16(Get_Vertical_Scroll_Bar_Height(&bar));
  // This starting position puts the thumb at the track's top, which is the first row.
  bar.position = I16(bar.track - bar.thumb_height / 2);
}

}  // namespace

// Converts the scroll bar's first row into the first entry shown: row 2 gives entry 6. A negative
// row counts as 0, and a row past the ship count (say 6 with 5 ships) falls back to entry 0.
int First_Fleet_Box_Entry() {
  const int rows = fltpop_scroll_bar.first < 0 ? 0 : fltpop_scroll_bar.first;
  int first = FLEET_BOX_COLUMNS * rows;
  if (first >= fleet_box.ship_count) first = 0;
  return first;
}

// Draws the box for the stack under the first node, rebuilding its data, scroll bar and icon rows
// only when that stack differs from the one last drawn. When draw_expanding_box is set, the frame
// and cells are skipped, the plasma animation grows from the stack's map icon to the box, and the
// function calls itself once to draw the box normally.
void Draw_Fleet_Movement_Box() {
  const int first_node = Fleet_Box_First_Node();
  // With no stack left to show, the box is removed instead of drawn.
  if (first_node < 0) {
    Vanish_Fleet_Movement_Box();
    return;
  }
  const bool new_stack = first_node != first_node_ptr_in_stack;
  if (new_stack) {
    const int n = N_Fleet_Icons(first_node);
    Fleet_Box_Data(n);
    Set_Up_Scroll_Bar(n);
    Clear_Fleet_Selection_Status_Flags();
  }
  const int first_ship = Fleet_Box_First_Ship();
  const int owner = ship[first_ship].owner;
  // The owner's ship palette is loaded when another one (or none) is.
  const bool reload_palette = ship_icon_player_id != owner || mainscr_palette != 2;
  ship_icon_player_id = static_cast<std::int16_t>(owner);
  const int x = Box_X(), y = Box_Y();
  if (draw_expanding_box == 0) {
    Draw_Frame(x, y);
    Draw_Buttons(x, y);
    Draw_Title(x, y);
  }
  if (new_stack) {
    // Every row is cleared to no node and no field, then filled in stack order. Stacks longer than
    // MAX_FLEET_MOVEMENT_ICONS are cut off, and the count of cells in use is capped at 9.
    for (auto& r : fleet_movement_icon) r = {0, 0, NO_BOX_FIELD, -1};
    fleet_icon_buttons_added = 0;
    int count = 0;
    For_Each_Stack_Node(first_node, [&](int node) {
      if (count >= MAX_FLEET_MOVEMENT_ICONS) return;
      fleet_movement_icon[count] = {0, 0, NO_BOX_FIELD, I16(node)};
      ++count;
    });
    fleet_icon_buttons_added = I16(std::min(count, FLEET_BOX_CELLS));
  }
  // Only on the first draw after opening, with the fleet box option on, and for the player's own
  // stack, are the ships the box would choose selected automatically.
  if (first_time != 0 && settings.option_fleet_box != 0 && ship[first_ship].owner == PLAYER_NUM) {
    Set_Fleet_Movement_Icon_Selections(1, true);
  }
  // Runs only for a new stack, after its rows are rebuilt.
  if (new_stack) Build_Saved_Ship_Array();
  // A scroll bar is drawn only when the stack holds more ships than the small frame's 9 cells.
  if (fleet_box.ship_count > FLEET_BOX_SMALL_MAX) {
    scroll_bar = &fltpop_scroll_bar;
    Draw_Generic_Vertical_Scroll_Bar(&fltpop_scroll_bar, nullptr);
  }
  first_fleet_movement_icon = I16(First_Fleet_Box_Entry());
  if (draw_expanding_box == 0) {
    // Cell k shows entry first + k and records that entry in fleet_movement_box_ptr. Drawing stops
    // at the last ship, so the trailing cells of the last page stay empty.
    for (int k = 0; k < FLEET_BOX_CELLS; ++k) {
      const int entry = first_fleet_movement_icon + k;
      if (entry >= fleet_box.ship_count) break;
      fleet_movement_box_ptr[k] = I16(entry);
      Draw_Ship_Cell(entry, k, x, y);
    }
  }
  if (reload_palette) Reload_Fleet_Box_Palette(owner);
  // Recorded after drawing, so the recursive call below and later field setup see this stack as
  // already built.
  first_node_ptr_in_stack = I16(first_node);
  if (draw_expanding_box == 0) {
    Print_Fleet_Box_Info();
    if (fleet_box.ship_count > FLEET_BOX_SMALL_MAX) Draw_Thumb();
  }
  const bool opening = first_time != 0;
  // Cleared before the recursive call so that call neither auto-selects again nor installs help;
  // opening keeps the earlier value so the outer call installs help once.
  first_time = 0;
  if (draw_expanding_box != 0) {
    draw_expanding_box = 0;
    std::int16_t ix = 0, iy = 0;
    Get_Ship_Icon_Coords(Ship_Icon_Id_From_Node_Ptr(first_node), &ix, &iy);
    Draw_Exploding_Plasma_Box(ix + 3, iy + 3, moveable_box[FLEET_BOX].x, moveable_box[FLEET_BOX].y,
                              moveable_box[FLEET_BOX].width, moveable_box[FLEET_BOX].height,
                              FLEET_BOX);
    Draw_Fleet_Movement_Box();
  }
  if (opening) Install_Fleet_Box_Help();
}
