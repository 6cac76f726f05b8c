// Ending the turn from the main screen, the fade into the screen, the
// warning about other players' cheats and the offer to rename the home
// star.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/records.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/moveable_box.h"
#include "game/model/newgame/new_game.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_box.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"

namespace {

void Upper(char* out, std::size_t size, const char* text) {
  std::snprintf(out, size, "%s", text);
  for (char* c = out; *c != 0; ++c)
    *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
}

}  // namespace

void Do_Next_Turn(std::int16_t* exit_flag, int automatic) {
  at_least_one_report = 0;
  previous_report = 0;
  just_moved_stack = 0;
  animated_star = -1;
  warn_about_cheaters = Local_Human_Seat() ? static_cast<std::uint8_t>(1u << PLAYER_NUM) : 0;
  if (game_type == GAME_HOTSEAT) {
    Save_Hotseat_Map_Info(PLAYER_NUM);
    current_screen = SCREEN_HOTSEAT_SELECT;
    if (Local_Human_Seat()) player[PLAYER_NUM].turn_done = 1;
  } else {
    current_screen = (game_type == GAME_NETWORK || game_type == GAME_MODEM) ? SCREEN_NET_NEXT_TURN
                                                                            : SCREEN_NEXT_TURN;
    return_screen = SCREEN_REPORTS;
  }
  mainscr_palette = 101;
  ship_icon_player_id = -1;
  Clear_System_Display_Loaded_Flag();
  if (automatic == 0) {
    in_auto_next_turn_mode = 0;
    Clear_Fields();
    Set_Main_Screen_Fields_To_Null();
    if (settings.option_turn_flow == 0) {
      global_exit_field =
          static_cast<std::int16_t>(Add_Hidden_Field(0, 0, 639, 479, "", SOUND_WINDOW_CLICK));
    }
  } else {
    in_auto_next_turn_mode = 1;
    Increment_Mouse_Clock_Image();
    // A click, or a button held while the quiet turn's notice was drawn,
    // keeps the player on the turn.
    const int input = Get_Input();
    if (input != 0 || auto_turn_exit != 0) {
      check_next_turn_exit_field = 0;
      Set_Mouse_List(mouse_list_arrow, 1);
      next_turn_hit = 0;
      Clear_Fields();
      current_screen = SCREEN_MAIN;
    }
  }
  *exit_flag = 1;
}

void Fade_Into_Main_Screen() {
  if (already_faded_into_main_screen != 0) {
    already_faded_into_main_screen = 0;
    return;
  }
  Qov_Update();
  main_screen_fade_in_flag = 0;
  force_main_screen_fade = 0;
  already_faded_into_main_screen = 1;
  Disable_Draw_All_Fields();
  Set_Refresh_Stencil();
  Set_Mouse_List(mouse_list_none, 1);
  Fast_Fade_Out();
  Qov_Update();
  Load_Palette(MAIN_SCREEN_PALETTE, 0, 255);
  Darken_Palette(100);
  Add_Map_Fields();
  if (Moveable_Box_Selected(SYSTEM_BOX)) {
    const std::uint8_t animations = settings.option_main_popups;
    settings.option_main_popups = 0;
    Do_System_Popup(moveable_box[SYSTEM_BOX].shown);
    settings.option_main_popups = animations;
  }
  Qov_Update();
  Set_Page_Off();
  Draw_Mini_Main_Screen();
  Clear_Palette_Changes(0, 255);
  // Shown at once (no fade): the colours go back while the black page is
  // still up. A palette is written in halves, a retrace apart: written
  // over the map, one frame would show half its colours black.
  const bool at_once = reloaded_ship_palette != 0 && !Moveable_Box_Selected(FLEET_BOX);
  if (at_once) {
    Darken_Palette(0);
    Clear_Palette_Changes(0, 255);
    Set_Fade_Percent(0);
  }
  // Flipped whole, so that the page the fade shows keeps its stars and
  // names: a stencilled flip takes them off the off page (the background
  // page holds the map without them). The buttons come with the page, not
  // after the fade.
  Set_Refresh_Full();
  Enable_Draw_All_Fields();
  Toggle_Pages();
  Set_Mouse_List(mouse_list_arrow, 1);
  if (!at_once) Fast_Fade_In();
  Set_Refresh_Stencil();
  reloaded_ship_palette = 0;
  Enable_Draw_All_Fields();
  Qov_Update();
}

void Warn_About_Cheating_Players() {
  if (!Local_Human_Seat()) return;
  s_player& me = player[PLAYER_NUM];
  for (int q = 0; q < NUM_PLAYERS && q < MAX_PLAYERS; ++q) {
    if (q == PLAYER_NUM || player[q].cheat_kind == 0 || ((me.cheat_warning >> q) & 1) != 0)
      continue;
    player[q].cheated = 1;
    char leader[64], race[64], text[200];
    Upper(leader, sizeof leader, player[q].emperor_name);
    Upper(race, sizeof race, player[q].race_name);
    std::snprintf(text, sizeof text, Q_Message(QS_CHEATER_WARNING), leader, race);
    User_Box(&draw_main_screen_to_back, text, USER_BOX_WARNING);
    me.cheat_warning = static_cast<std::uint8_t>(me.cheat_warning | (1u << q));
  }
  me.cheat_kind = 0;
}

void Offer_Home_Star_Rename() {
  if (!Local_Human_Seat()) return;
  const int home_planet = player[PLAYER_NUM].home_planet;
  if (given_chance_to_rename_home_star[PLAYER_NUM] == 0 && stardate == FIRST_STARDATE &&
      home_planet >= 0 && home_planet < MAX_PLANETS) {
    Deactivate_Help_List();
    // The popup stands over the map the player sees.
    Assign_Auto_Function(Draw_Mini_Main_Screen, 1);
    Change_Home_Star_Name_Popup(Star_Name_Popup_Screen_Center_X(),
                                Star_Name_Popup_Screen_Center_Y(), planet[home_planet].star);
    Set_Main_Screen_Help_List();
    Clear_Fields();
    Set_Main_Screen_Fields_To_Null();
    Add_Cheats();
    Add_Map_Fields();
    draw_main_screen_to_back = 1;
    Set_Page_Off();
    Draw_Mini_Main_Screen();
    Assign_Auto_Function(Draw_Main_Screen, 1);
  }
  given_chance_to_rename_home_star[PLAYER_NUM] = 1;
}
