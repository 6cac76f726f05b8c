// The main screen's entry, its per-pass input loop and what it leaves
// behind; the clicks on stars and ship icons of the map.
#include "game/mainscreen/screen/main_screen.h"

#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetscreen/fleet_screen.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/panel/lights.h"
#include "game/model/access/stars.h"
#include "game/model/gamedata.h"
#include "game/model/map/saved_view.h"
#include "game/model/map/scale.h"
#include "game/model/moveable_box.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ships/route.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"

namespace {

// Kind selectors for Get_Mouse_Field: 0 reads the star entries of mouse_xy, 1 the ship-icon
// entries.
constexpr int kStarKind = 0;
constexpr int kIconKind = 1;
constexpr int kFieldOutlineColor = 20;
constexpr int kResearchScreen = SCREEN_RESEARCH;

// True only for an index inside the star array whose star is a black hole, so -1 ("none") and
// out-of-range indices give false and callers may pass them unchecked.
bool Black_Hole(int s) {
  return s >= 0 && s < MAX_STARS && star[s].spectral_class == SPECTRAL_BLACK_HOLE;
}

// Only network and modem games count here; hotseat and single-player games do not.
bool Network_Game() {
  return game_type == GAME_NETWORK || game_type == GAME_MODEM;
}

// A positive grid field number is taken as the left button (1) and a negative one as the right
// button (2): field 5 gives 1, field -5 gives 2. With the fleet box up, stars are tested first and
// ships only when no star was hit; otherwise ship icons come first and stars are tried only when
// no icon was hit.
void Click_Scan(int field) {
  const int button = field > 0 ? 1 : 2;
  const int x = MAP_WINDOW_X1 + main_screen_grid_x;
  const int y = MAP_WINDOW_Y1 + main_screen_grid_y;
  if (Moveable_Box_Selected(FLEET_BOX)) {
    Check_Stars_XY(x, y, button);
    if (mouse_xy.clicked_star < 0) Check_Ships_XY(x, y, button);
  } else {
    Check_Ships_XY(x, y, button);
    if (mouse_xy.clicked_icon < 0) Check_Stars_XY(x, y, button);
  }
}

// Turns the star result of Get_Mouse_Field (0 left click, 1 right click, 4 hover, -1 nothing) into
// a command; a right click on a star does nothing here.
void Star_Commands(std::int16_t* exit_flag) {
  std::int16_t hovered, clicked;
  const int r = Get_Mouse_Field(kStarKind, &hovered, &clicked);
  main_screen_scanned_star = hovered;
  // A fleet is being directed only when the fleet box is up and some ship icon in it is selected;
  // this is computed only for a left click or a hover.
  const bool selected =
      (r == 0 || r == 4) && Moveable_Box_Selected(FLEET_BOX) && Some_Icon_Selected();
  // Relocation-merge mode takes priority: a left click on any star but a black hole makes it the
  // target of all the player's relocations and ends the mode. A black hole leaves the mode on.
  if (r == 0 && merging_relocations != 0 && !Black_Hole(clicked)) {
    merging_relocations = 0;
    Set_Mouse_List(mouse_list_arrow, 1);
    Set_All_Star_Relocations(clicked, PLAYER_NUM);
    // snprintf truncates a long star name at 120 bytes instead of overrunning the buffer.
    char text[120];
    std::snprintf(text, sizeof text, Q_Message(QS_RELOCATIONS_MERGED), star[clicked].name);
    User_Box(&draw_main_screen_to_back, text, USER_BOX_MESSAGE);
  } else if (r == 0 && !selected) {
    // With colony auto-select on, a normal star opens the colony screen of the last colony
    // selected there; -1 (setting off, black hole, or no such colony) falls back to the system
    // popup.
    const int c = (settings.colony_auto_select != 0 && !Black_Hole(clicked))
                      ? Last_Colony_Selected(clicked, PLAYER_NUM)
                      : -1;
    if (c >= 0) {
      Do_Colony_Screen(c, exit_flag);
    } else {
      Do_System_Popup(clicked);
    }
  } else if (r == 0 && selected && !Black_Hole(clicked)) {
    Fleet_Box_Order_Move(clicked);
  } else if (r == 4 && selected) {
    Fleet_Box_Hover_Star(hovered);
  }
}

// Any hovered icon clears eta_star_id, and a left click opens the fleet popup; a right click on an
// icon is not handled here.
void Icon_Commands() {
  std::int16_t hovered, clicked;
  const int r = Get_Mouse_Field(kIconKind, &hovered, &clicked);
  main_screen_ship_icon_scanned = hovered;
  if (hovered >= 0) eta_star_id = -1;
  if (r == 0) Do_Fleet_Popup(clicked, true);
}

// The view follows a right click on the map.
void Scroll_To_Click() {
  // At or beyond the largest scale the map is not scrolled; otherwise the grid offset is scaled up
  // to map units and added to the current map origin.
  if (cur_map_scale >= max_map_scale) return;
  Scroll_Map(cur_map_x + Get_Up_Scaled_Value(main_screen_grid_x),
             cur_map_y + Get_Up_Scaled_Value(main_screen_grid_y));
}

// When skip_fields is set, the whole field list is rebuilt with the cheat words before the map
// fields; otherwise only the fields above last_field are cleared, so the cheat words keep their
// numbers. Either way the map fields are added again before drawing.
void Rebuild_Fields_And_Draw() {
  if (skip_fields != 0) {
    skip_fields = 0;
    Disable_Draw_All_Fields();
    Clear_Fields();
    Set_Main_Screen_Fields_To_Null();
    Add_Cheats();
  } else {
    Clear_Fields_Above(last_field);
    Enable_Draw_All_Fields();
    Enable_Mouse_Pressed_Field_Update();
  }
  Add_Map_Fields();
  if (zoom_in != 0) {
    Draw_Main_Screen_For_Zooming();
  } else {
    Draw_Main_Screen();
  }
  // The game's page flip runs the update hook: music streams and, in a
  // network game, the other machines' messages are taken in and answered
  // while the human plays his turn (else their sends to this machine wait).
  _TOGGLE_PAGES();
}

// Only in a network or modem game with a pending request: the field list is rebuilt and the screen
// is redrawn behind a fade. The system box's loaded star is reset to none before the redraw.
void Answer_Diplomacy_Requests() {
  if (!Network_Game() || !Check_For_Diplomacy_Request()) return;
  Assign_Auto_Function(Draw_Main_Screen, 1);
  Clear_Fields();
  Set_Main_Screen_Fields_To_Null();
  Add_Cheats();
  Fast_Fade_Out();
  Add_Map_Fields();
  if (Moveable_Box_Selected(SYSTEM_BOX)) system_star_id = -1;
  Set_Page_Off();
  Draw_Mini_Main_Screen();
  Fast_Fade_In();
}

void Enter_Main_Screen() {
  // A full redraw asked by a box over the screen left behind is not this
  // screen's: it is drawn whole on entry, and its first pass takes input.
  FULL_DRAW_SCREEN_FLAG = 0;
  // Cached because the fade decisions below read it more than once.
  mainscr_fade_palette_shared = Is_Main_Screen_Palette() ? 1 : 0;
  const bool shared = mainscr_fade_palette_shared != 0;
  moving_a_stack = 0;
  Assign_Auto_Function(Draw_Main_Screen, 1);
  Allocate_First_Screen_Seg();
  Clear_System_Display_Loaded_Flag();
  // The 0xFF fill sets every int16 entry to -1 ("none") and the button byte to 0xFF.
  std::memset(&mouse_xy, 0xFF, sizeof mouse_xy);
  Install_Main_Screen_Help();
  Clear_Twinkling_Star_Data();
  fleet_ship_scanned = galaxy_map_scanned_star = -1;
  Set_Field_Outline_Color(kFieldOutlineColor);
  Disable_Cancel();
  skip_fields = 0;
  zoom_box_increment_value = 1;
  officer_screen_return_screen = 0xFF;
  draw_system_display_without_button = 0;
  main_screen_scanned_star = -1;
  // Outside hotseat games, a fleet box whose stack cannot be recovered from the saved ship array
  // is closed.
  if (game_type != GAME_HOTSEAT && Moveable_Box_Selected(FLEET_BOX) &&
      !Get_Stack_Start_From_Saved_Ship_Array()) {
    Vanish_Fleet_Movement_Box();
  }
  ship_icon_player_id = -1;
  Set_Refresh_Stencil();
  draw_main_screen_to_back = 1;
  zoom_in_presses = 0;
  zoom_count = Map_Scale_To_Zoom_Level();
  Clear_Fields();
  Set_Main_Screen_Fields_To_Null();
  Add_Cheats();
  if (!shared && previous_screen == SCREEN_REPORTS && Moveable_Box_Selected(SYSTEM_BOX) &&
      at_least_one_report != 0) {
    skip_draw_system_planets = 1;
  }
  Update_Ship_Icons_In_Between_Turns();
  // When the last leave asked the fleet box to forget its stack, the box starts empty; otherwise
  // the selection saved by the previous run of Main_Screen is reloaded.
  if (clear_fleet_fields != 0) {
    first_node_ptr_in_stack = -1;
  } else if (Moveable_Box_Selected(FLEET_BOX)) {
    Reload_Ship_Selection_Status();
  }
  // A fade is forced by force_main_screen_fade. Without a shared palette it also happens after a
  // fade request or a tactical combat; every other entry loads the palette directly.
  if (force_main_screen_fade != 0 ||
      (!shared && (main_screen_fade_in_flag != 0 || at_least_one_tactical_combat != 0))) {
    Fade_Into_Main_Screen();
    draw_fleet_screen_to_back = 1;
  } else {
    if (Moveable_Box_Selected(SYSTEM_BOX)) system_star_id = -1;
    Load_Palette(MAIN_SCREEN_PALETTE, 0, MAIN_SCREEN_LAST_FILE_COLOR);
    // Coming back from the research screen, the small main screen is drawn off page and copied to
    // the back page before the first pass.
    if (previous_screen == kResearchScreen) {
      Set_Page_Off();
      Draw_Mini_Main_Screen();
      Copy_Off_To_Back();
    }
    Add_Map_Fields();
  }
  // The default for the next leave; code that wants the fleet box to keep its stack must clear
  // this after entry.
  clear_fleet_fields = 1;
  Offer_Home_Star_Rename();
  // Set so that the next entry without a shared palette fades in.
  main_screen_fade_in_flag = 1;
  at_least_one_tactical_combat = 0;
  // Outside single-player games, the local player's bit set by Do_Next_Turn is cleared before the
  // warning, so the warning is shown once per turn.
  if (game_type != GAME_SINGLE && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS &&
      ((warn_about_cheaters >> PLAYER_NUM) & 1) != 0) {
    warn_about_cheaters = static_cast<std::uint8_t>(warn_about_cheaters & ~(1u << PLAYER_NUM));
    Warn_About_Cheating_Players();
  }
}

void Leave_Main_Screen() {
  mainscr_palette = 101;
  ship_icon_player_id = -1;
  Deactivate_Auto_Function();
  first_fleet_movement_icon = 0;
  if (clear_fleet_fields != 0) first_node_ptr_in_stack = -1;
  eta_star_id = -1;
  stencil_box_id = -1;
  draw_main_screen_stencilled = 0;
  Clear_System_Display_Loaded_Flag();
  animated_star = -1;
  Deactivate_Help_List();
  already_faded_into_main_screen = 0;
  reloaded_ship_palette = 0;
}

}  // namespace

// Both outputs start at -1, and a click outranks a hover. Button 2 gives 1 and any other button 0:
// clicked_star 7 with button 2 sets *out_clicked to 7 and returns 1.
int Get_Mouse_Field(int kind, std::int16_t* out_hovered, std::int16_t* out_clicked) {
  *out_hovered = *out_clicked = -1;
  const std::int16_t clicked = kind == kStarKind ? mouse_xy.clicked_star : mouse_xy.clicked_icon;
  const std::int16_t hovered = kind == kStarKind ? mouse_xy.hovered_star : mouse_xy.hovered_icon;
  if (clicked >= 0) {
    *out_clicked = clicked;
    return mouse_xy.button == 2 ? 1 : 0;
  }
  if (hovered >= 0) {
    *out_hovered = hovered;
    return 4;
  }
  return -1;
}

void Main_Screen_Message(int message, int type) {
  User_Box(&draw_main_screen_to_back, Q_Message(message), type);
}

void Main_Screen() {
  Enter_Main_Screen();
  std::int16_t exit_flag = 0;
  // Each pass handles requests, reads input, runs the star, box, icon, key, command and zoom
  // handlers in that order, then redraws; it ends when a command sets exit_flag or global_esc is
  // set.
  while (exit_flag == 0 && global_esc == 0) {
    Answer_Diplomacy_Requests();
    Mark_Time();
    int field = Get_Input();
    // A negative input cancels relocation-merge mode, restoring the arrow pointer, and ends the
    // zoom-box mode.
    if (field < 0) {
      if (merging_relocations != 0) {
        merging_relocations = 0;
        Set_Mouse_List(mouse_list_arrow, 1);
      }
      if (zoom_in != 0) End_Zoom_Box_Mode();
    }
    // In an all-AI game, or once the local player has surrendered, the screen is redrawn and the
    // input is replaced by the next-turn button, so the turn ends without the human.
    if (all_ai_game != 0 ||
        (PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS && player[PLAYER_NUM].surrender_to >= 0)) {
      Set_Page_Off();
      Draw_Main_Screen();
      Toggle_Pages();
      field = next_button;
    }
    const int scanned = Scan_Input();
    // Only a hit on the grid, left or right, scans for stars and icons; any other input clears the
    // click entries so no command acts on an earlier click, while the hover entries stay.
    if (main_screen_grid_field > 0 &&
        (field == main_screen_grid_field || field == -main_screen_grid_field)) {
      Click_Scan(field);
    } else {
      mouse_xy.clicked_icon = mouse_xy.clicked_star = -1;
    }
    if (skip_fields == 0) Star_Commands(&exit_flag);
    // Copied to an int because Scan_Moveable_Box_Fields takes an int pointer.
    int box_exit = exit_flag;
    Scan_Moveable_Box_Fields(skip_fields != 0, field, scanned, &box_exit);
    exit_flag = static_cast<std::int16_t>(box_exit);
    if (skip_fields == 0) {
      Icon_Commands();
      Check_Function_Keys(field, &exit_flag);
      Check_Hot_Keys(field);
    }
    Do_Main_Screen_Commands(field, &exit_flag);
    Do_Zoom_Commands(field);
    // A right click on the grid scrolls the map only after all commands of the pass have run.
    if (skip_fields == 0 && main_screen_grid_field > 0 && field == -main_screen_grid_field) {
      Scroll_To_Click();
    }
    // No redraw on the pass that leaves the screen.
    if (exit_flag == 0 && global_esc == 0) Rebuild_Fields_And_Draw();
    // Saving the selection every pass lets the next Enter_Main_Screen reload it.
    if (Moveable_Box_Selected(FLEET_BOX)) {
      End_Fleet_Selection_Painting();
      Save_Ship_Selection_Status();
      if (!Some_Icon_Selected()) eta_star_id = -1;
    }
    Release_Time(1);
  }
  Leave_Main_Screen();
}
