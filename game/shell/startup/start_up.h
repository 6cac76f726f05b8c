// The program's start-up road, the command line and the data-path file.
#pragma once
#include <cstdint>

// Command-line state the road alone reads.
extern std::uint8_t skip_intro;
extern std::uint8_t quick_start;
extern int maps_to_generate;
extern int n_stats_to_generate;
extern std::uint8_t* sound_buffer;
extern char leave_game_message[100];
// The build date "/date" prints. A network game's header carries the
// program's version instead, so that machines of two versions never meet.
extern const char* const BUILD_DATE_TEXT;

constexpr std::int32_t SOUND_BUFFER_SIZE = 409600;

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
void Load_Pictures();
void Load_Qov_Global_Strings();

// The texts shown at the normal end of the program, by language.
const char* Thank_You_Text(int language);
const char* Loading_Text(int language);
