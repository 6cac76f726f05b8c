// The main screen (screen 0): its state, its field list, the commands of
// its buttons, function keys, hot keys and cheat words, the zoom commands,
// the next-turn command and the fade into the screen. Main_Screen itself
// and the calls other subsystems make are services (game/services/mainscreen.h).
#pragma once
#include <cstdint>

#include "engine/mouse/mouse.h"
#include "game/model/turn/next_turn.h"  // in_auto_next_turn_mode
#include "game/services/shell.h"        // officer_screen_return_screen
#include "game/services/shell/main_screen_state.h"

#pragma pack(push, 1)
// What the pointer clicked or rests on this pass.
struct s_mouse_xy {
  std::int16_t clicked_icon;  // -1 none
  std::int16_t hovered_icon;
  std::int16_t clicked_star;
  std::int16_t hovered_star;
  std::uint8_t button;  // 1 left, 2 right, 0 hovering
};
#pragma pack(pop)
static_assert(sizeof(s_mouse_xy) == 9);
extern s_mouse_xy mouse_xy;

// Field numbers of the screen.
extern std::int16_t game_button, next_button, zoom_in_button, zoom_out_button;
extern std::int16_t colonies_button, planets_button, fleets_button, leaders_button;
extern std::int16_t races_button, info_button;
extern std::int16_t treasury_window_field, command_points_window_field, food_window_field;
extern std::int16_t freighters_window_field, research_window_field, whole_screen_field;
extern std::int16_t exit_game_hot_key, main_screen_grid_field;
extern std::int16_t all_tech_cheat, more_money_cheat, get_tech_cheat, omniscience_cheat,
    hi_score_cheat;
// The last cheat field: the fields above it are rebuilt every pass.
extern std::int16_t last_field;
// The map grid cell last reported.
extern std::int16_t main_screen_grid_x, main_screen_grid_y;

// Pass state.
extern std::uint8_t zoom_in;              // the zoom-box mode is on
extern std::int16_t zoom_in_presses;      // zoom-in presses of the current selection
extern std::uint8_t merging_relocations;  // picking the star relocations merge into
extern std::int16_t main_screen_scanned_star;
extern std::uint8_t clear_fleet_fields;   // the fleet box forgets its stack on leaving
extern std::int16_t moving_a_stack;       // the hover scan computed a route
extern std::uint8_t warn_about_cheaters;  // one bit per player
extern std::uint8_t check_next_turn_exit_field;
extern std::int16_t global_exit_field;
extern std::uint8_t force_main_screen_fade, at_least_one_tactical_combat;
extern std::uint8_t mainscr_fade_palette_shared;  // the previous screen shared the palette
extern std::int16_t system_star_id_for_auto_select;
extern std::int16_t system_star_id;  // the star the system box has loaded, -1 none
extern std::uint8_t at_least_one_report;
extern std::uint8_t skip_draw_system_planets;
// The pointer lists of the screen's modes.
extern s_mouse_list mouse_list_zoom[1];
extern s_mouse_list mouse_list_first_star[1];
extern s_mouse_list mouse_list_second_star[1];

// The screen block's first sub-blocks: other players' ship pictures and a
// 60 by 60 bitmap.
constexpr int OTHER_SHIP_PICTURES_SIZE = 76000;
constexpr int MAIN_SCREEN_BITMAP_SIZE = 60;
extern std::uint8_t* other_ship_pictures_seg;
extern std::uint8_t* main_screen_bitmap_seg;

// Field list.
void Set_Main_Screen_Fields_To_Null();
void Add_Cheats();
void Add_Map_Fields();

// Commands.
void Check_Function_Keys(int field, std::int16_t* exit_flag);
void Check_Hot_Keys(int field);
void Toggle_Game_Option(int option);
void Do_Colony_Screen(int colony_index, std::int16_t* exit_flag);
// Kind 0 stars, 1 ship icons: 0 left click, 1 right click (clicked index),
// 4 resting on one (hovered index), -1 nothing.
int Get_Mouse_Field(int kind, std::int16_t* out_hovered, std::int16_t* out_clicked);
void Warn_About_Cheating_Players();
// The star for the leaders screen's colony-leader view.
int Leaders_Screen_Star();
// The lowest stack whose first ship is the local human's, -1 none.
int First_Stack_Of_Local_Human();
// Zoom commands of a pass.
void Do_Zoom_Commands(int field);
// The command table of a pass (buttons, windows, Alt+Q, Alt+F9, Alt+F10).
void Do_Main_Screen_Commands(int field, std::int16_t* exit_flag);
// The zoom-box mode.
void Start_Zoom_Box_Mode();
void End_Zoom_Box_Mode();
// The one-time offer to rename the home star.
void Offer_Home_Star_Rename();
// A message, warning or yes-or-no box over the main screen.
void Main_Screen_Message(int message, int type);
