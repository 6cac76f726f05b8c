// The program's run-time state set at start-up (the start-up road itself is
// the shell's, game/shell/startup): the command-line values the game reads,
// the shared text and screen block, the pointers, the page flip and the
// update hook that keeps music and network alive.
#pragma once
#include <cstdint>

struct s_mouse_list;

// Command-line and start-up state.
extern std::int32_t cmd_line_seed;                // 0 = none
extern std::uint8_t user_wants_n_space_monsters;  // 255 = the game's own choice
extern std::int16_t disallow_saves_code;
extern char temp_string[201];
extern std::uint8_t pan_main_menu_panel;
extern std::uint8_t* screen_seg;
extern std::uint8_t refresh_mode;  // 0 full, 1 differential, 2 stencil
extern std::uint8_t qov_font_colors_offset;

// The normal pointer: the arrow over the whole screen; the busy pointer's
// four clock faces, the next one shown, and the step to it.
extern s_mouse_list mouse_list_arrow[1];
extern s_mouse_list mouse_list_clock[4][1];
extern std::uint8_t mouse_clock_image_num;
void Increment_Mouse_Clock_Image();

// The update hook: sound streaming, then network polling.
void Qov_Update();
void _TOGGLE_PAGES();
void Set_Refresh();
void Set_Game_Random_Seed();
void Null_Autofunction();
int Pel_Defaults(int value);
int Pel_Init(int value);
void Load_Main_Screen_Pictures();

// The library's auto (redraw) function, kept aside and restored by popups.
using Auto_Function_Ptr = void (*)();
void Get_Auto_Function(Auto_Function_Ptr* out);
void Put_Auto_Function(Auto_Function_Ptr saved);
void Execute_Auto_Function(Auto_Function_Ptr saved);
