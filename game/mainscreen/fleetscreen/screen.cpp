// The fleet screen (screen 4): the ships of one stack as big pictures beside
// a small galaxy map of every stack; selecting ships, sending them to a
// star, scrapping them, the relocation targets of new ships, the filters and
// the data of the ship under the pointer.
#include "game/ui/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/mainscreen/fleetscreen/fleet_screen.h"
#include "game/mainscreen/map/icon_draw.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/access/stars.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/leaders/hiring.h"
#include "game/model/moveable_box.h"
#include "game/model/screens.h"
#include "game/model/ships/route.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/fleet_icons.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

namespace {

// The small galaxy map's rectangle; the same four values go to icon placement, the map's fields
// and every map draw, so clicks land on what is drawn.
constexpr int kMapX = 15, kMapY = 52, kMapWidth = 305, kMapHeight = 182;
// Palette loaded for the whole screen; Fix_Palette then applies the shown stack owner's ship
// colours over it.
constexpr int kFleetPalette = 8;

// Entries of FLEET_ARCHIVE: 0–18 are single pictures, small icons start at 19 (eight entries),
// further icons at 27, map stars at 34, and officer portraits at 45 plus the portrait number.
enum : int {
  FLEET_BACKGROUND = 0,
  FLEET_THUMB = 1,
  FLEET_SCROLL_UP = 2,
  FLEET_PREVIOUS = 3,
  FLEET_NEXT = 4,
  FLEET_SCROLL_DOWN = 5,
  FLEET_ALL = 6,
  FLEET_RELOCATE = 7,
  FLEET_SCRAP = 8,
  FLEET_SUPPORT = 9,
  FLEET_COMBAT = 10,
  FLEET_LEADERS = 11,
  FLEET_RETURN = 12,
  FLEET_ALL_DIM = 13,
  FLEET_RELOCATE_DIM = 14,
  FLEET_SCRAP_DIM = 15,
  FLEET_LEADERS_DIM = 16,
  FLEET_SELECTED_FRAME = 17,
  FLEET_SCANNED_FRAME = 18,
  FLEET_SMALL_ICONS = 19,
  FLEET_OTHER_ICONS = 27,
  FLEET_MAP_STARS = 34,
  FLEET_PORTRAITS = 45,
  // The count of leading entries kept in pictures; it shares its value with FLEET_SMALL_ICONS
  // because the icons begin right after them.
  FLEET_PICTURES = 19,
};

// Pointers into screen_seg, filled by Load_Fleet_Pictures and cleared when Fleet_Screen ends;
// Draw_Picture skips a null one.
std::uint8_t* pictures[FLEET_PICTURES];

// Field numbers of this screen's buttons; a button not added this rebuild holds FIELD_NONE or the
// -1 left by the memset, and Draw_Fleet_Screen draws the dimmed picture for any that is not
// positive.
struct s_fleet_fields {
  std::int16_t scrap, all, back, up, down, previous, next, relocate, leaders, support, combat;
};
s_fleet_fields f;
// Ships the player owns with a status below SHIP_REFIT; it gates the scroll, previous/next and
// filter fields and is recounted after scrapping.
std::int16_t n_player_ships = 0;
// Refreshed each loop step from Update_Selection_Flags after input is handled, so the Scrap button
// and the destination line follow a new selection in the same step.
int selected_count = 0;
// Set by the Return and Leaders buttons; the input loop leaves on the next check.
bool done = false;
// The selection a held left button paints over the cells it passes: the
// opposite of the pressed cell's, -1 while no button is held over a cell;
// and whether the press now ending painted any (its click then changes
// nothing more).
std::int16_t fleet_ship_selection_status = -1;
bool painted_this_press = false;

// Only a positive field number can match, so a button slot holding a non-positive value never
// reacts to an input of 0 or to a negative input.
bool Is_Fleet_Field(int input, int field) {
  return field > 0 && input == field;
}

// An entry out of range or not loaded draws nothing; the frame chosen first picks e.g. the pressed
// look of Relocate (1 while choosing) or of an active filter.
void Draw_Picture(int x, int y, int entry, int frame = 0) {
  if (entry < 0 || entry >= FLEET_PICTURES || pictures[entry] == nullptr) return;
  Set_Animation_Frame(pictures[entry], static_cast<std::int16_t>(frame));
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), pictures[entry]);
}

bool Own_Stack() {
  return !Is_Other_Players_Stack();
}

// Ships with a status of SHIP_REFIT or above are not counted.
int Count_Player_Ships() {
  int n = 0;
  for (int s = 0; s < MAX_SHIPS; ++s) {
    if (ship[s].owner == PLAYER_NUM && ship[s].status < SHIP_REFIT) ++n;
  }
  return n;
}

// Every pointer set here refers into screen_seg, which Allocate_First_Block prepares before the
// first load; Fleet_Screen clears all of them on leaving.
void Load_Fleet_Pictures() {
  Allocate_First_Block(screen_seg, 1);
  for (int e = 0; e < FLEET_PICTURES; ++e)
    pictures[e] = Far_Reload_Next(FLEET_ARCHIVE, e, screen_seg);
  for (int k = 0; k < SMALL_ICON_SLOTS; ++k) {
    const int entry = k < 8 ? FLEET_SMALL_ICONS + k : FLEET_OTHER_ICONS + k - 8;
    fltscrn_small_icon_picture[k] = Far_Reload_Next(FLEET_ARCHIVE, entry, screen_seg);
    // The same entry is loaded a second time so the flashing icon has its own copy beside the
    // normal one.
    fltscrn_flash_icon_picture[k] = Far_Reload_Next(FLEET_ARCHIVE, entry, screen_seg);
  }
  for (int k = 0; k < GALAXY_MAP_STAR_PICTURES; ++k) {
    fleet_galaxy_star_seg[k] = Far_Reload_Next(FLEET_ARCHIVE, FLEET_MAP_STARS + k, screen_seg);
  }
  fltscrn_selected_frame = pictures[FLEET_SELECTED_FRAME];
  fltscrn_scanned_frame = pictures[FLEET_SCANNED_FRAME];
  fltscrn_scroll_thumb = pictures[FLEET_THUMB];
  // Portraits are loaded only for the player's ship officers in the pool or assigned, with a
  // portrait number below NUM_LEADERS; every other slot stays null and Draw_Captains_Picture then
  // draws the frame at a default size.
  for (int l = 0; l < NUM_LEADERS; ++l) {
    fltscrn_officer_portraits[l] = nullptr;
    const s_leader& r = leaders[l];
    if (r.owner != PLAYER_NUM || r.kind != LEADER_SHIP_OFFICER || r.portrait >= NUM_LEADERS)
      continue;
    if (r.status != LEADER_STATUS_POOL && r.status != LEADER_STATUS_ASSIGNED) continue;
    fltscrn_officer_portraits[l] = Load_Fltscrn_Officer_Picture(l, screen_seg);
  }
}

// Four columns by five rows; the maximum must stay 4 × 5 = 20, since the scroll buttons appear
// only when a stack has more icons than that.
void Place_Grid() {
  big_icon_x_offset = 347;
  big_icon_y_offset = 53;
  big_icon_display_columns = 4;
  big_icon_display_rows = 5;
  big_icon_display_max_icons = 20;
}

// Resets the scroll and the scanned cell because an old cell index would point into the previous
// stack's list.
void Show_Stack(int stack) {
  small_ship_stack_ptr = static_cast<std::int16_t>(stack);
  big_icon_first_row = 0;
  scanned_big_ship = -1;
}

// After the stacks were rebuilt: the stack holding one of the listed ships,
// else the one the screen opens on.
void Find_Shown_Stack_Again(const std::int16_t* ships, int count) {
  for (int k = 0; k < count; ++k) {
    const int stack = Stack_Holding_Ship(ships[k]);
    if (stack >= 0) {
      // A found stack keeps the current scroll row and scanned cell; only the fallback below
      // resets them.
      small_ship_stack_ptr = static_cast<std::int16_t>(stack);
      return;
    }
  }
  // Reached when no listed ship is in any stack, e.g. all were scrapped or moved away, or the list
  // was empty.
  Set_Initial_Stack_Pointer();
  Show_Stack(small_ship_stack_ptr);
}

// Rebuilds every field from nothing; Fleet_Screen's loop calls it after each input or requested
// full redraw, so each button's presence follows the current selection, stack and relocation mode.
void Add_Fleet_Screen_Fields() {
  Clear_Fields();
  // Filling with 0xFF makes every two-byte member -1 before the conditional buttons are set to
  // FIELD_NONE.
  std::memset(&f, 0xFF, sizeof f);
  const bool choosing = relocate_button_mode == RELOCATE_CHOOSING;
  const bool has_ships = n_player_ships > 0;
  f.scrap = f.all = f.up = f.down = f.previous = f.next = f.relocate = FIELD_NONE;
  f.support = f.combat = FIELD_NONE;
  // Scrap needs a selection on the player's own stack and is withheld while relocation targets are
  // being chosen.
  if (selected_count > 0 && Own_Stack() && !choosing) {
    f.scrap = static_cast<std::int16_t>(
        Add_Button_Field(549, 380, "", pictures[FLEET_SCRAP], "S", SOUND_BUTTON_CLICK));
  }
  if (n_fltscrn_big_icons > 0 && Own_Stack() && !choosing) {
    f.all = static_cast<std::int16_t>(
        Add_Button_Field(348, 380, "", pictures[FLEET_ALL], "A", SOUND_BUTTON_CLICK));
  }
  f.back = static_cast<std::int16_t>(
      Add_Button_Field(556, 430, "", pictures[FLEET_RETURN], "\x1b", SOUND_BUTTON_CLICK));
  // Scroll buttons appear only when the stack overflows the grid, e.g. 21 icons for 20 cells.
  if (has_ships && n_fltscrn_big_icons > big_icon_display_max_icons) {
    f.up = static_cast<std::int16_t>(
        Add_Button_Field(606, 59, "", pictures[FLEET_SCROLL_UP], "-", SOUND_BUTTON_CLICK));
    f.down = static_cast<std::int16_t>(
        Add_Button_Field(605, 325, "", pictures[FLEET_SCROLL_DOWN], "+", SOUND_BUTTON_CLICK));
  }
  if (has_ships) {
    f.previous = static_cast<std::int16_t>(
        Add_Button_Field(19, 249, "", pictures[FLEET_PREVIOUS], ",", SOUND_BUTTON_CLICK));
    f.next = static_cast<std::int16_t>(
        Add_Button_Field(283, 249, "", pictures[FLEET_NEXT], ".", SOUND_BUTTON_CLICK));
  }
  // A hidden field over the 100 × 23 pixel button; while merging it is left out so the dimmed
  // picture drawn there does not react.
  if (relocate_button_mode != RELOCATE_MERGING) {
    f.relocate = static_cast<std::int16_t>(
        Add_Hidden_Field(441, 380, 441 + 99, 380 + 22, "R", SOUND_BUTTON_CLICK));
  }
  if (At_Least_One_Officer(PLAYER_NUM)) {
    f.leaders = static_cast<std::int16_t>(
        Add_Button_Field(342, 430, "", pictures[FLEET_LEADERS], "L", SOUND_BUTTON_CLICK));
  } else {
    // The dimmed button's own area: a wider field would cover the support filter beside it.
    const s_animation_header h = Picture_Header(pictures[FLEET_LEADERS]);
    f.leaders = static_cast<std::int16_t>(
        Add_Hidden_Field(342, 430, 342 + h.ddx - 1, 430 + h.ddy - 1, "", SOUND_BUTTON_CLICK));
  }
  // Positions are set before the small icons' fields are added so each field covers its icon as
  // now placed.
  Set_Fltscrn_Small_Ship_Icon_XYs(kMapX, kMapY, kMapWidth, kMapHeight);
  Add_Fltscrn_Small_Icon_Fields(0);
  std::int16_t scroll = FIELD_NONE;
  Fleet_Screen_Big_Icon_Fields(&scroll, FLTSCRN_SCROLL_X, FLTSCRN_SCROLL_Y, FLTSCRN_SCROLL_WIDTH,
                               FLTSCRN_SCROLL_TRACK);
  Add_Galaxy_Map_Fields_2(kMapX, kMapY, kMapWidth, kMapHeight, 0, 0, 0, 0, 0, nullptr,
                          galaxy_map_star_field, nullptr);
  // The support and combat filters exist only while the player has ships.
  if (has_ships) {
    f.support = static_cast<std::int16_t>(
        Add_Hidden_Field(425, 435, 425 + 56, 435 + 16, "U", SOUND_WINDOW_CLICK));
    f.combat = static_cast<std::int16_t>(
        Add_Hidden_Field(487, 435, 487 + 56, 435 + 16, "C", SOUND_WINDOW_CLICK));
  }
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
  // Cells left after the rows scrolled past, e.g. 27 icons with first row 2 and 4 columns gives 27
  // − 8 = 19; clamped to 0–20 so the help list covers only visible cells.
  int shown = n_fltscrn_big_icons - big_icon_first_row * big_icon_display_columns;
  shown = std::clamp(shown, 0, static_cast<int>(big_icon_display_max_icons));
  Set_Fleet_Screen_Help_List(shown);
}

// Declared here because Draw_Fleet_Screen, defined outside this namespace, calls it before its
// definition.
void Paint_Selection();

}  // namespace

// Indexed by leader number, not portrait number.
std::uint8_t* fltscrn_officer_portraits[NUM_LEADERS];

// Loads the archive entry FLEET_PORTRAITS plus the leader's portrait number; an out-of-range
// leader or portrait yields nullptr.
std::uint8_t* Load_Fltscrn_Officer_Picture(int leader_index, std::uint8_t* block) {
  if (leader_index < 0 || leader_index >= NUM_LEADERS) return nullptr;
  const int portrait = leaders[leader_index].portrait;
  if (portrait < 0 || portrait >= NUM_LEADERS) return nullptr;
  return Far_Reload_Next(FLEET_ARCHIVE, FLEET_PORTRAITS + portrait, block);
}

// An owner outside 0 to MAX_PLAYERS − 1 skips the ship palette, but all 256 entries are still
// marked changed.
void Fix_Palette(int owner) {
  if (owner >= 0 && owner < MAX_PLAYERS) Load_Player_Ship_Palette(owner);
  Set_Palette_Changes(0, 255);
}

void Cant_Order_Ship_Message(int ship_index) {
  if (!Valid_Ship(ship_index)) return;
  char text[200];
  std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_CANT_ORDER_SHIP), "%s", "%s"),
                ship[ship_index].design.name);
  Fleet_Screen_Box(text, USER_BOX_MESSAGE);
}

// The background goes to the back page only when a full redraw is asked for; every other frame
// starts from a copy of that back page and draws the changing layers over it.
void Draw_Fleet_Screen() {
  if (draw_fleet_screen_to_back != 0 || FULL_DRAW_SCREEN_FLAG != 0) {
    Set_Page_Off();
    Fill(0, 0, 639, 479, 0);
    Draw_Picture(0, 0, FLEET_BACKGROUND);
    Copy_Off_To_Back();
    draw_fleet_screen_to_back = 0;
    FULL_DRAW_SCREEN_FLAG = 0;
  }
  Copy_Back_To_Off();
  // Runs before the cells are drawn so a selection painted by a held button shows in this frame.
  Paint_Selection();
  // Layers of the small map: the stacks' icons, the lines over them, the
  // stars over the lines' ends, the stack shown flashing on top.
  Draw_Fltscrn_Small_Ship_Icons(kMapX, kMapY, kMapWidth, kMapHeight);
  Draw_Fltscrn_Relocation_Lines(0);
  // Line from the first selected ship to the hovered star: green when the route is allowed and the
  // star is no black hole, red otherwise.
  if (selected_count > 0 && Valid_Star(galaxy_map_scanned_star) && Own_Stack()) {
    std::int16_t list[FLTSCRN_SHIP_LIST];
    if (Fltscrn_Selected_Ships(list) > 0) {
      const int first = list[0];
      std::int16_t sx, sy, ix, iy;
      Small_Map_Point(star[galaxy_map_scanned_star].x, star[galaxy_map_scanned_star].y, &sx, &sy);
      Small_Map_Point(ship[first].x, ship[first].y, &ix, &iy);
      s_ship_route route{};
      Ships_Try_To_Move_To(list, galaxy_map_scanned_star, &route);
      const bool ok =
          route.allowed != 0 && star[galaxy_map_scanned_star].spectral_class != SPECTRAL_BLACK_HOLE;
      Draw_Ship_Destination_Line(
          sx, sy, ix, iy, ok ? ship_direction_line_green_colors : ship_direction_line_red_colors);
    }
  }
  Draw_Fltscrn_Ship_Destination_Lines(kMapX, kMapY, kMapWidth, kMapHeight);
  Draw_Galaxy_Map_Box(nullptr, nullptr, kMapX, kMapY, kMapWidth, kMapHeight, 0, 0, 0, 0,
                      GALAXY_MAP_FLEET, 0);
  Draw_Flashing_Small_Ship_Icon();
  if (scanned_small_ship >= 0) Print_Galmap_Scanned_Ship(scanned_small_ship, 67, 248, 199);
  Print_Fltscrn_Scanned_Star_Name(galaxy_map_scanned_star);
  if (scanned_big_ship >= 0 && scanned_big_ship < n_fltscrn_big_icons) {
    Print_Scanned_Ship_Data(fltscrn_big_icon[scanned_big_ship].ship);
  }
  Draw_Fltscrn_Scroll_Bar();
  Draw_Fltscrn_Big_Ship_Icons(0, 0);
  if (relocate_button_mode == RELOCATE_MERGING) {
    Draw_Picture(441, 380, FLEET_RELOCATE_DIM);
  } else {
    Draw_Picture(441, 380, FLEET_RELOCATE, relocate_button_mode == RELOCATE_CHOOSING ? 1 : 0);
  }
  // Each dimmed picture is drawn where its field was not added in the last rebuild.
  if (f.scrap <= 0) Draw_Picture(549, 380, FLEET_SCRAP_DIM);
  if (f.all <= 0) Draw_Picture(348, 380, FLEET_ALL_DIM);
  if (!At_Least_One_Officer(PLAYER_NUM)) Draw_Picture(342, 430, FLEET_LEADERS_DIM);
  if (f.support > 0)
    Draw_Picture(425, 435, FLEET_SUPPORT, fltscrn_support_button_status != 0 ? 1 : 0);
  if (f.combat > 0) Draw_Picture(487, 435, FLEET_COMBAT, fltscrn_combat_button_status != 0 ? 1 : 0);
  // Cycles 0 to 7, one step per frame, to animate the coloured lines.
  multi_colored_line_start = static_cast<std::int16_t>((multi_colored_line_start + 1) % 8);
}

namespace {

// Flips one filter; if both would end off the other is turned on, so at least one stays active,
// e.g. support on and combat off, clicking support leaves combat on. A stack left empty by the
// filters is replaced by the next one.
void Toggle_Filter(bool combat) {
  std::int16_t& mine = combat ? fltscrn_combat_button_status : fltscrn_support_button_status;
  std::int16_t& other = combat ? fltscrn_support_button_status : fltscrn_combat_button_status;
  mine = mine != 0 ? 0 : 1;
  if (mine == 0 && other == 0) other = 1;
  Allocate_Fltscrn_Next_Screen_Seg();
  big_icon_first_row = 0;
  if (Fltscrn_Ships_To_Be_Displayed(small_ship_stack_ptr) <= 0) {
    Show_Stack(Next_Ship_Icon(small_ship_stack_ptr));
  }
}

// The relocation mode decides what a star click means; only with relocation off does a left click
// move the selected ships there, after rejecting black holes and ships the player cannot order.
void Star_Clicked(int star_index, bool right) {
  char text[200];
  if (right) {
    if (relocate_button_mode == RELOCATE_CHOOSING) Cancel_Star_Relocation(star_index);
    return;
  }
  // Merging sends every relocation target to this star in one step.
  if (relocate_button_mode == RELOCATE_MERGING) {
    Set_All_Star_Relocations(star_index, PLAYER_NUM);
    std::snprintf(text, sizeof text,
                  Checked_Format(Q_Message(QS_FLEET_RELOCATIONS_MERGED), "%s", "%s"),
                  star[star_index].name);
    Fleet_Screen_Box(text, USER_BOX_MESSAGE);
    return;
  }
  if (relocate_button_mode == RELOCATE_CHOOSING) {
    // Star_Relocation takes the source on one click and the target on the next.
    Star_Relocation(&relocation_source, &relocation_target, star_index);
    return;
  }
  if (star[star_index].spectral_class == SPECTRAL_BLACK_HOLE) {
    Fleet_Screen_Box(Q_Message(QS_NO_BLACK_HOLE_ORDERS), USER_BOX_WARNING);
    return;
  }
  const int first = First_Selected_Ship();
  if (!Valid_Ship(first) || !Own_Stack()) return;
  if (!Player_Can_Order_Ship(PLAYER_NUM, first)) {
    Cant_Order_Ship_Message(first);
    return;
  }
  // The unselected ships are listed before the move so the screen can stay on the stack they
  // remain in.
  std::int16_t remaining[MAX_FLTSCRN_BIG_ICONS];
  int n = 0;
  for (int i = 0; i < n_fltscrn_big_icons; ++i) {
    if (fltscrn_big_icon[i].selected == 0 && Valid_Ship(fltscrn_big_icon[i].ship)) {
      remaining[n++] = fltscrn_big_icon[i].ship;
    }
  }
  if (Fltscrn_Move_Ships(star_index)) {
    Find_Shown_Stack_Again(remaining, n);
    Allocate_Fltscrn_Next_Screen_Seg();
    Clear_All_Selection_Status();
  }
}

// Only a non-empty scrap list proceeds; the stacks and icon positions are rebuilt before finding
// the shown stack again, and the recount can remove ship-dependent buttons at the next rebuild.
void Scrap_Selected() {
  std::int16_t list[MAX_FLTSCRN_BIG_ICONS];
  int count = 0;
  Build_Scrap_List(list, &count);
  if (count == 0) return;
  std::int16_t remaining[MAX_FLTSCRN_BIG_ICONS];
  int n_remaining = 0;
  for (int i = 0; i < n_fltscrn_big_icons; ++i) {
    if (fltscrn_big_icon[i].selected == 0 && Valid_Ship(fltscrn_big_icon[i].ship)) {
      remaining[n_remaining++] = fltscrn_big_icon[i].ship;
    }
  }
  if (!Scrap_Ships(PLAYER_NUM, list, count, true)) return;
  Build_Ship_Icons();
  Set_Ship_Icon_XYs();
  Allocate_Fltscrn_Next_Screen_Seg();
  Find_Shown_Stack_Again(remaining, n_remaining);
  n_player_ships = static_cast<std::int16_t>(Count_Player_Ships());
}

// The pointer tells which click a relocation expects: a source star, then
// its target (or, merging, the star every target moves to).
void Set_Relocation_Pointer() {
  s_mouse_list* wanted = mouse_list_arrow;
  if (relocate_button_mode == RELOCATE_MERGING) {
    wanted = mouse_list_all_to;
  } else if (relocate_button_mode == RELOCATE_CHOOSING) {
    wanted = relocation_source < 0 ? mouse_list_from : mouse_list_to;
  }
  // Switching only on a change avoids resetting the pointer every step.
  if (current_mouse_list != wanted) Set_Mouse_List(wanted, 1);
}

// The visible own cell under the point, -1 none.
int Big_Icon_At(int x, int y) {
  // Bounds are inclusive, so each cell spans 58 pixels from its corner; cells without a positive
  // field, i.e. not visible, are skipped.
  constexpr int kCellSize = 57;
  for (int i = 0; i < n_fltscrn_big_icons && i < MAX_FLTSCRN_BIG_ICONS; ++i) {
    const s_fltscrn_big_icon& b = fltscrn_big_icon[i];
    if (b.field <= 0) continue;
    if (x >= b.x && x <= b.x + kCellSize && y >= b.y && y <= b.y + kCellSize) return i;
  }
  return -1;
}

// A held left button paints the selection over the cells it passes, starting
// with the opposite of the pressed cell's.
void Paint_Selection() {
  const bool held = (Mouse_Button() & 1) != 0;
  // Painting stops and forgets its value once the button is released, while another auto function
  // runs, while relocation targets are chosen, or on another player's stack.
  if (!held || function != Draw_Fleet_Screen || relocate_button_mode == RELOCATE_CHOOSING ||
      !Own_Stack()) {
    fleet_ship_selection_status = -1;
    return;
  }
  const int cell = Big_Icon_At(Pointer_X(), Pointer_Y());
  if (cell < 0) return;
  // The first cell fixes the painted value: pressing on a selected cell deselects every cell
  // passed over, pressing on an unselected one selects them.
  if (fleet_ship_selection_status < 0) {
    fleet_ship_selection_status = fltscrn_big_icon[cell].selected != 0 ? 0 : 1;
  }
  fltscrn_big_icon[cell].selected = static_cast<std::uint8_t>(fleet_ship_selection_status);
  scanned_big_ship = static_cast<std::int16_t>(cell);
  // Tells Handle_Input to skip the click's toggle, which would undo the painting; the loop clears
  // it once the button is up.
  painted_this_press = true;
}

void Handle_Input(int input, int hovered) {
  // A negative input above -1000 carries a field number negated and is treated as a right click;
  // while choosing, one on a star cancels that star's relocation and any other ends choosing.
  if (input < 0 && relocate_button_mode == RELOCATE_CHOOSING && input > -1000) {
    // A right click on a star cancels its relocation below; any other
    // negative input ends the choosing.
    std::int16_t hovered_star = -1, clicked_star = -1;
    Scan_Galaxy_Map_Fields(-input, -input, &hovered_star, &clicked_star);
    if (clicked_star >= 0) {
      Star_Clicked(clicked_star, true);
    } else {
      relocate_button_mode = RELOCATE_OFF;
      relocation_source = relocation_target = -1;
    }
    return;
  }
  // The key at FIELD_ALT_F1 − 4 clears every relocation of the player; FIELD_F1 − 4 toggles
  // merging.
  if (input == FIELD_ALT_F1 - 4) {
    Clear_All_Star_Relocations(PLAYER_NUM);
    Fleet_Screen_Box(Q_Message(QS_RELOCATIONS_CLEARED), USER_BOX_MESSAGE);
    return;
  }
  if (input == FIELD_F1 - 4) {
    relocate_button_mode =
        relocate_button_mode == RELOCATE_MERGING ? RELOCATE_OFF : RELOCATE_MERGING;
    return;
  }
  // FIELD_F1 steps to the previous stack, FIELD_F1 − 1 to the next.
  if (input == FIELD_F1 || input == FIELD_F1 - 1) {
    Show_Stack(input == FIELD_F1 ? Previous_Ship_Icon(small_ship_stack_ptr)
                                 : Next_Ship_Icon(small_ship_stack_ptr));
    return;
  }
  // The big icons.
  scanned_big_ship = -1;
  if (Own_Stack()) {
    const int entry = Big_Icon_From_Field(hovered);
    if (entry >= 0) scanned_big_ship = static_cast<std::int16_t>(entry);
    // A right click on an own cell opens the detailed view; the full background is redrawn
    // afterwards.
    if (input < -1 && input > -1000) {
      const int right = Big_Icon_From_Field(-input);
      if (right >= 0) {
        Detailed_View_Ship(fltscrn_big_icon[right].ship);
        draw_fleet_screen_to_back = 1;
        return;
      }
    }
    const int clicked = Big_Icon_From_Field(input);
    // While relocation targets are chosen, clicks on cells fall through to the stars and small
    // icons.
    if (clicked >= 0 && relocate_button_mode != RELOCATE_CHOOSING) {
      // A press held over the cells has painted them already.
      if (!painted_this_press) {
        fltscrn_big_icon[clicked].selected = fltscrn_big_icon[clicked].selected != 0 ? 0 : 1;
      }
      return;
    }
  }
  // The stars.
  std::int16_t hovered_star = -1, clicked_star = -1;
  Scan_Galaxy_Map_Fields(hovered, input, &hovered_star, &clicked_star);
  // The hovered star feeds the destination line and the route text under the map.
  galaxy_map_scanned_star = hovered_star;
  if (clicked_star >= 0) {
    Star_Clicked(clicked_star, false);
    return;
  }
  // The small icons.
  std::int16_t icon = -1, hovered_icon = -1;
  Scan_Small_Ship_Icons(hovered, input, &icon, &hovered_icon);
  scanned_small_ship = hovered_icon;
  if (icon >= 0) {
    const int stack = Ship_Stack_From_Ship_Icon(icon);
    // The stack index is checked against ship_stack_count before it is shown.
    if (stack >= 0 && stack < ship_stack_count) Show_Stack(stack);
    return;
  }
  if (Is_Fleet_Field(input, f.all)) {
    // Selects all unless all are selected already, then clears all: 3 of 5 selected gives select
    // all, 5 of 5 clears.
    Set_Fltscrn_Big_Icons(Update_Selection_Flags() != n_fltscrn_big_icons);
  } else if (Is_Fleet_Field(input, f.back)) {
    current_screen = SCREEN_MAIN;
    // Leaders in limbo are moved to the pool before the main screen returns.
    Move_From_Limbo_To_Pool();
    done = true;
  } else if (Is_Fleet_Field(input, f.scrap)) {
    Scrap_Selected();
  } else if (Is_Fleet_Field(input, f.leaders)) {
    if (!At_Least_One_Officer(PLAYER_NUM)) {
      Fleet_Screen_Box(Q_Message(QS_NO_SHIP_OFFICERS), USER_BOX_MESSAGE);
    } else {
      current_screen = SCREEN_LEADERS;
      return_screen = SCREEN_FLEETS;
      officer_screen_return_screen = SCREEN_FLEETS;
      // The leaders screen receives the shown stack when officer_scrn_type is 0, otherwise
      // system_star_id.
      screen_data[4] = officer_scrn_type == 0 ? small_ship_stack_ptr : system_star_id;
      done = true;
    }
  } else if (Is_Fleet_Field(input, f.up)) {
    Fltscrn_Scroll_Up();
  } else if (Is_Fleet_Field(input, f.down)) {
    Fltscrn_Scroll_Down();
  } else if (Is_Fleet_Field(input, f.relocate)) {
    // Either way the source and target are reset, so a new choice starts with a source star.
    relocate_button_mode =
        relocate_button_mode == RELOCATE_CHOOSING ? RELOCATE_OFF : RELOCATE_CHOOSING;
    relocation_source = relocation_target = -1;
  } else if (Is_Fleet_Field(input, f.previous) || Is_Fleet_Field(input, f.next)) {
    Show_Stack(Is_Fleet_Field(input, f.next) ? Next_Ship_Icon(small_ship_stack_ptr)
                                             : Previous_Ship_Icon(small_ship_stack_ptr));
  } else if (Is_Fleet_Field(input, f.support)) {
    Toggle_Filter(false);
  } else if (Is_Fleet_Field(input, f.combat)) {
    Toggle_Filter(true);
  }
}

// Without the buffers, input, the archive or a valid player the screen is not opened and control
// returns to the main screen.
bool Fleet_Screen_Can_Show() {
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(FLEET_ARCHIVE) != 0 && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS;
}

}  // namespace

// Runs the screen until Return or Leaders; the map scale is forced to maximum for the small map
// and restored at the end, and every picture pointer is cleared.
void Fleet_Screen() {
  if (!Fleet_Screen_Can_Show()) {
    current_screen = SCREEN_MAIN;
    return_screen = SCREEN_FLEETS;
    return;
  }
  const std::int16_t saved_scale = cur_map_scale;
  cur_map_scale = max_map_scale;
  done = false;
  relocate_button_mode = RELOCATE_OFF;
  relocation_source = relocation_target = -1;
  fleet_ship_selection_status = -1;
  painted_this_press = false;
  scanned_small_ship = scanned_big_ship = galaxy_map_scanned_star = -1;
  Place_Grid();
  // Pictures must be loaded before the fields, since the buttons use their pointers.
  Load_Fleet_Pictures();
  n_player_ships = static_cast<std::int16_t>(Count_Player_Ships());
  Build_Ship_Icons();
  Set_Fltscrn_Small_Ship_Icon_XYs(kMapX, kMapY, kMapWidth, kMapHeight);
  Allocate_Fltscrn_Next_Screen_Seg();
  Set_Small_Ship_Stack_Pointer(1);
  big_icon_first_row = 0;
  selected_count = 0;
  // Fields come before the first draw, which picks dimmed pictures from them.
  Add_Fleet_Screen_Fields();
  Fast_Fade_Out();
  // The palette changes after the fade-out so the switch is never seen.
  Load_Palette(kFleetPalette, 0, 255);
  Fix_Palette(fltscrn_stack_owner);
  draw_fleet_screen_to_back = 1;
  Draw_Fleet_Screen();
  Fade_In_Drawn_Page();
  Assign_Auto_Function(Draw_Fleet_Screen, 1);
  if (!done) {
    // Each step handles input, drops the painted flag once the button is up, updates the pointer
    // and selection count, then rebuilds fields only after input or a full-redraw request and
    // draws.
    Run_Input_Loop(1, [&](int input) {
      const int hovered = Scan_Input();
      Handle_Input(input, hovered);
      if ((Mouse_Button() & 1) == 0) painted_this_press = false;
      Set_Relocation_Pointer();
      selected_count = Update_Selection_Flags();
      if (done) return Loop_Step::kLeave;
      if (input != 0 || draw_fleet_screen_to_back != 0) Add_Fleet_Screen_Fields();
      Draw_Fleet_Screen();
      return Loop_Step::kPresent;
    });
  }
  // The fleet box follows the stack last shown.
  if (Moveable_Box_Selected(FLEET_BOX)) {
    // An invalid stack pointer hides the fleet movement box instead of pointing it at a missing
    // stack.
    if (small_ship_stack_ptr >= 0 && small_ship_stack_ptr < ship_stack_count) {
      fleet_box_ship_stack = small_ship_stack_ptr;
    } else {
      Vanish_Fleet_Movement_Box();
    }
  }
  Clear_Fields();
  Deactivate_Auto_Function();
  Deactivate_Help_List();
  Set_Mouse_List(mouse_list_arrow, 1);
  // Cleared so no later draw uses a picture of this screen left in screen_seg.
  for (auto& p : pictures) p = nullptr;
  for (auto& p : fltscrn_officer_portraits) p = nullptr;
  for (auto& p : fltscrn_small_icon_picture) p = nullptr;
  for (auto& p : fltscrn_flash_icon_picture) p = nullptr;
  for (auto& p : fleet_galaxy_star_seg) p = nullptr;
  fltscrn_selected_frame = fltscrn_scanned_frame = nullptr;
  fltscrn_scroll_thumb = nullptr;
  cur_map_scale = saved_scale;
}
