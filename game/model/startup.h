// The program's start-up road, the command line, the data-path file and the
// update hook that keeps music and network alive.
#pragma once
#include <cstdint>

struct s_mouse_list;

// Command-line and start-up state.
extern std::uint8_t skip_intro;
extern std::uint8_t quick_start;
extern std::int32_t cmd_line_seed;                // 0 = none
extern std::uint8_t user_wants_n_space_monsters;  // 255 = the game's own choice
extern int maps_to_generate;
extern int n_stats_to_generate;
extern std::int16_t disallow_saves_code;
extern char temp_string[201];
extern std::uint8_t pan_main_menu_panel;
extern std::uint8_t* sound_buffer;
extern std::uint8_t* screen_seg;
extern std::uint8_t refresh_mode;  // 0 full, 1 differential, 2 stencil
extern std::uint8_t qov_font_colors_offset;
extern char leave_game_message[100];
// The build date "/date" prints. A network game's header carries the
// program's version instead, so that machines of two versions never meet.
extern const char* const BUILD_DATE_TEXT;

constexpr std::int32_t SOUND_BUFFER_SIZE = 409600;

// The normal pointer: the arrow over the whole screen.
extern s_mouse_list mouse_list_arrow[1];

// The program's entry: the start-up road, the screen loop and the thank-you
// text; ends the program with exit code 0.
[[noreturn]] void main2(int argc, char** argv);
// The start-up road up to the choice of the first screen (current_screen).
void Start_Up(int argc, char** argv);
// The first screen: the autosave when the first argument begins with "q" and
// "save10.gam" exists (17 for a hot-seat game), else the main menu.
void Choose_First_Screen(int argc, char** argv);
void Check_Command_Line_Parameters(int argc, char** argv);
std::int32_t Get_Value_From_String(const char* key, const char* argument);
// Reads "DODEDAZ.INI" and checks that "diplomat.lbx" can be found.
void Set_Qov_Alt_Path();
// Ends the program, saying where it looked and how to name a data directory,
// when the font archive is neither in the starting directory nor in the
// second directory.
void Check_Data_Directory(const char* font_name);
void Set_Qov_Language();
// The update hook: sound streaming, then network polling.
void Qov_Update();
void _TOGGLE_PAGES();
void Set_Refresh();
void Set_Game_Random_Seed();
void Null_Autofunction();
int Pel_Defaults(int value);
int Pel_Init(int value);
void Load_Pictures();
void Load_Main_Screen_Pictures();
void Load_Qov_Global_Strings();

// The library's auto (redraw) function, kept aside and restored by popups.
using Auto_Function_Ptr = void (*)();
void Get_Auto_Function(Auto_Function_Ptr* out);
void Put_Auto_Function(Auto_Function_Ptr saved);
void Execute_Auto_Function(Auto_Function_Ptr saved);

// The texts shown at the normal end of the program, by language.
const char* Thank_You_Text(int language);
const char* Loading_Text(int language);
