// Screen 39, the start of the local human's turn: the pending reports shown
// one after the other over the still main screen (fading in again after
// those shown on a screen of their own), the boxes brought back, and the
// quiet single-player turn that ends itself unless the player clicks.
#include "game/model/reports/reports.h"

#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/records.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/mainscreen/system/system_display.h"
#include "game/mainscreen/turnstart/turn_start.h"
#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/moveable_box.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/screen.h"

std::uint8_t in_reports_phase;

namespace {

constexpr int kQuietTextStyle = 3;
constexpr int kMapWidth = 506;
constexpr int kMapHeight = 400;
constexpr int kMapLeft = 21;
constexpr int kQuietBoxPadX = 8;
constexpr int kQuietBoxPadY = 4;
constexpr int kQuietTextTop = 6;
constexpr int kReportScreenKind = REPORT_ITEM_SCREEN;

// The main screen fades in on a fresh field list (the fade adds the map's
// fields).
void Fade_In_On_Fresh_Fields() {
  Clear_Fields();
  Set_Main_Screen_Fields_To_Null();
  Fade_Into_Main_Screen();
}

std::uint8_t Pending_Report() {
  return Local_Human_Loaded() ? Must_Display_Reports(PLAYER_NUM) : 0;
}

// The fleet box follows the ships it showed; with none left it closes.
void Find_Fleet_Box_Stack_Again() {
  if (!Get_Stack_Start_From_Saved_Ship_Array()) {
    Vanish_Fleet_Movement_Box();
    saved_boxes[FLEET_BOX].state = box_off_flag[FLEET_BOX];
    saved_boxes[FLEET_BOX].was_open = 0;
  }
}

// The quiet turn's notice in a dimmed box centred in the map window, then
// the turn ends unless the player clicks.
void End_Quiet_Turn() {
  animated_star = -1;
  check_next_turn_exit_field = 1;
  Disable_Draw_All_Fields();
  Assign_Auto_Function(Draw_Mini_Main_Screen, 1);
  Set_Page_Off();
  Draw_Mini_Main_Screen();
  char text[200];
  Quiet_Turn_Text(text, sizeof text);
  std::uint8_t colors[8] = {};
  Get_Player_Font_Colors(Local_Human_Loaded() ? PLAYER_NUM : 0, kQuietTextStyle, colors, 0);
  Set_Font_Style(kQuietTextStyle, colors);
  const int width = Get_String_Width(text) + kQuietBoxPadX;
  const int height = Get_Font_Height() + kQuietBoxPadY;
  const int left = (kMapWidth - width) / 2 + kMapLeft;
  const int top = (kMapHeight - height) / 2 + kMapLeft;
  _Darken_Fill(left, top, left + width - 1, top + height - 1);
  Print(left + kQuietBoxPadX, top + kQuietTextTop, text);
  Toggle_Pages();
  // A click anywhere keeps the player on the turn.
  Clear_Fields();
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
  // The turn stays the button's: the quiet turns pass one after the other
  // until something happens or the player clicks.
  std::int16_t exit_flag = 0;
  Do_Next_Turn(&exit_flag, 1);
  Clear_Fields();
}

}  // namespace

bool Full_Screen_Report(int kind) {
  return kind == REPORT_ITEM_TECH || kind == REPORT_ITEM_DIPLOMACY ||
         kind == REPORT_ITEM_ATTACKERS ||
         (kind == REPORT_ITEM_NEWS && settings.show_event_reports != 0);
}

bool Reports_Fade_First(int kind, int previous) {
  bool fade;
  if (stardate_at_beg_of_turn == 0) {
    fade = !(Full_Screen_Report(kind) || kind == kReportScreenKind);
  } else {
    fade = previous_report == kReportScreenKind && kind != kReportScreenKind;
  }
  if (kind == kReportScreenKind && previous != SCREEN_MAIN_MENU) return false;
  if (at_least_one_tactical_combat != 0 && kind != 0) return true;
  return fade;
}

bool Quiet_Turn_Ends_Itself(bool report_shown) {
  return settings.option_turn_flow == 0 && !report_shown && auto_turn_exit == 0 &&
         Local_Human_Loaded() && something_interesting_happened[PLAYER_NUM] == 0 &&
         next_turn_hit != 0 && game_type == GAME_SINGLE && !Enemy_Ship_Going_To_My_Colony();
}

void Quiet_Turn_Text(char* out, int size) {
  const char* race = Local_Human_Loaded() ? player[PLAYER_NUM].race_name : "";
  std::snprintf(out, static_cast<std::size_t>(size), Q_Message(QS_QUIET_TURN), race,
                static_cast<int>(stardate / 10), static_cast<int>(stardate % 10));
}

bool Main_Screen_Report_Handler() {
  const bool shown = Pending_Report() != 0;
  if (stardate_at_beg_of_turn != stardate) already_faded_into_main_screen = 0;
  if (!shown) {
    if (at_least_one_tactical_combat != 0) {
      if (Moveable_Box_Selected(FLEET_BOX) || Moveable_Box_Selected(SYSTEM_BOX))
        force_main_screen_fade = 1;
      at_least_one_tactical_combat = 0;
    }
    return false;
  }
  at_least_one_report = 1;
  mainscr_palette = 255;
  Assign_Auto_Function(Draw_Mini_Main_Screen, 1);
  if (stardate_at_beg_of_turn != stardate) {
    if (Is_Main_Screen_Palette()) {
      Set_Page_Off();
      Draw_Mini_Main_Screen();
      Toggle_Pages();
    } else {
      Fade_In_On_Fresh_Fields();
    }
    stardate_at_beg_of_turn = stardate;
  }
  // Each report takes one item off the list; the count bounds a list that
  // would never empty.
  for (int guard = 0; guard < 1000 && Pending_Report() != 0; ++guard) {
    already_faded_into_main_screen = 0;
    Clear_System_Display_Loaded_Flag();
    system_display_ship_scanned = -1;
    Allocate_First_Screen_Seg();
    previous_report = Display_Report(PLAYER_NUM);
    if (global_esc == 1) return true;
    if (previous_report == REPORT_ITEM_NONE) break;  // nothing could be shown
    if (Full_Screen_Report(previous_report) && Pending_Report() != kReportScreenKind) {
      if (Moveable_Box_Selected(SYSTEM_BOX)) skip_draw_system_planets = 1;
      Fade_In_On_Fresh_Fields();
      already_faded_into_main_screen = 1;
    }
  }
  Assign_Auto_Function(Draw_Main_Screen, TURN_START_DRAW_TICKS);
  return true;
}

bool Begin_Of_Turn() {
  const bool shown = Main_Screen_Report_Handler();
  if (global_esc == 1) return shown;
  Allocate_First_Screen_Seg();
  ship_icon_player_id = eta_star_id = icon_overlay_x = icon_overlay_y = -1;
  Set_Main_Screen_Fields_To_Null();
  Update_Star_Owners();
  Update_Ship_Icons_In_Between_Turns();
  const bool fleet_box_saved = Box_Was_Open(FLEET_BOX);
  if (game_type != GAME_HOTSEAT && (fleet_box_saved || Moveable_Box_Selected(FLEET_BOX))) {
    Find_Fleet_Box_Stack_Again();
  }
  Disable_Draw_All_Fields();
  Assign_Auto_Function(Draw_Main_Screen, TURN_START_DRAW_TICKS);
  const bool saved_open = Box_Was_Open(FLEET_BOX);
  Restore_Boxes();
  if (saved_open || Moveable_Box_Selected(FLEET_BOX)) Reload_Ship_Selection_Status();
  if (saved_open) {
    if (!Get_Stack_Start_From_Saved_Ship_Array()) {
      Vanish_Fleet_Movement_Box();
    } else {
      moveable_box[FLEET_BOX].shown = 1;
      Fade_In_On_Fresh_Fields();
      force_main_screen_fade = 0;
    }
  }
  Enable_Draw_All_Fields();
  return shown;
}

void Do_Begin_Of_Turn() {
  in_reports_phase = 1;
  const bool shown = Begin_Of_Turn();
  officer_screen_return_screen = SCREEN_REPORTS;
  if (Quiet_Turn_Ends_Itself(shown)) {
    End_Quiet_Turn();
  } else {
    check_next_turn_exit_field = 0;
    Set_Mouse_List(mouse_list_arrow, 1);
    next_turn_hit = 0;
    Clear_Fields();
  }
  in_reports_phase = 0;
}

void Reports_Screen() {
  // The reports show over the main screen: the boxes and popups they open
  // stand over the map as they do on it. A report or the quiet turn may
  // choose another screen.
  current_screen = SCREEN_MAIN;
  if (!Local_Human_Loaded()) return;  // no game: nothing to report
  const int kind = Pending_Report();
  if (kind != 0) Set_Mouse_List(mouse_list_arrow, 1);
  Set_Refresh_Stencil();
  Assign_Auto_Function(Draw_Mini_Main_Screen, 1);
  if (Reports_Fade_First(kind, previous_screen) && already_faded_into_main_screen == 0) {
    at_least_one_tactical_combat = 0;
    Allocate_First_Screen_Seg();
    Update_Star_Owners();
    Update_Ship_Icons_In_Between_Turns();
    Fast_Fade_Out();
    Fade_In_On_Fresh_Fields();
  }
  Do_Begin_Of_Turn();
  if (current_screen == SCREEN_COLONY) return_screen = SCREEN_REPORTS;
  main_screen_fade_in_flag = at_least_one_report;
  if (Moveable_Box_Selected(FLEET_BOX) && at_least_one_report != 0) {
    force_main_screen_fade = 1;
    reloaded_ship_palette = 1;
  }
  if (kind == 0) stardate_at_beg_of_turn = stardate;
  Deactivate_Auto_Function();
}

namespace {
void Reset_Turn_Start() {
  in_reports_phase = 0;
}
Module_Reset_Registration reset_turn_start("turn start", Reset_Turn_Start);
}  // namespace
