// The program's start-up road, the command line and the data-path file.
#include "game/shell/startup/start_up.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/allocate/allocate.h"
#include "engine/dos/dos.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/model/game_file.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/music/music.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/multiplayer.h"
#include "game/shell/logos/logos.h"
#include "game/shell/loop/screen_control.h"
#include "game/shell/startup/screen_notices.h"
#include "game/ui/boxes.h"
#include "game/ui/text.h"
#include "platform/fs.h"

std::uint8_t skip_intro;
std::uint8_t quick_start;
int maps_to_generate;
int n_stats_to_generate;
std::uint8_t* sound_buffer;
char leave_game_message[100];

namespace {

// Texts by language (0 English, 1 German, 2 French, 3 Spanish, 4 Italian);
// other values use the English text. Code page 437.
const char* const thank_you_texts[5] = {
    "Thanks for playing Astrarch",          "Danke, da\xE1 Sie Astrarch gew\x84hlt haben.",
    "Merci de jouer \x85 Astrarch",         "Gracias por jugar con Astrarch",
    "Grazie per aver giocato a Astrarch !",
};
const char* const loading_texts[5] = {
    "Loading Astrarch, please wait....",
    "Astrarch wird geladen, bitte warten....",
    "Chargement de Astrarch en cours, veuillez patienter....",
    "Cargando Astrarch, espera, por favor...",
    "Caricamento di Astrarch. Attendere, prego...",
};

// The first line of a small text file, at most 60 characters, without its
// line end. False when the file does not open.
bool Read_First_Line(const char* name, char* line, int size) {
  std::FILE* f = plat::fs::open(name, "r");
  if (f == nullptr) return false;
  line[0] = '\0';
  if (std::fgets(line, size, f) == nullptr) line[0] = '\0';
  std::fclose(f);
  // Either order of carriage return and line feed ends the line.
  std::size_t n = std::strlen(line);
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
  return true;
}

[[noreturn]] void Export_Settings(int file_number) {
  char text[96];
  char name[24];
  std::snprintf(name, sizeof name, "SAVE%d.GAM", file_number);
  if (!File_Exists(name)) {
    std::snprintf(text, sizeof text, "Unable to open SAVE%d.GAM", file_number);
    Exit_With_Message(text);
  }
  if (Save_Out_Settings_To_Temp_File(file_number, SETTINGS_EXPORT_FILE_NAME) == 0) {
    std::snprintf(text, sizeof text, "Unable to convert settings saved in SAVE%d.GAM", file_number);
    Exit_With_Message(text);
  }
  std::snprintf(text, sizeof text, "settings from SAVE%d.GAM saved to SET.TMP", file_number);
  Exit_With_Message(text, 0);
}

}  // namespace

const char* const BUILD_DATE_TEXT = "Mar 26 1997";

const char* Thank_You_Text(int language) {
  return (language >= 0 && language < 5) ? thank_you_texts[language] : thank_you_texts[0];
}

const char* Loading_Text(int language) {
  return (language >= 0 && language < 5) ? loading_texts[language] : loading_texts[0];
}

namespace {

// The characters of the argument after its first strlen(key), at most 200.
void Value_Text(const char* key, const char* argument, char (&digits)[201]) {
  digits[0] = '\0';
  const std::size_t skip = std::strlen(key);
  if (std::strlen(argument) <= skip) return;
  std::snprintf(digits, sizeof digits, "%s", argument + skip);
}

// The number of the argument does not fit the 32 bits it is read into.
bool Value_Out_Of_Range(const char* key, const char* argument) {
  char digits[201];
  Value_Text(key, argument, digits);
  errno = 0;
  const long long value = std::strtoll(digits, nullptr, 10);
  return errno == ERANGE || value < INT32_MIN || value > INT32_MAX;
}

}  // namespace

std::int32_t Get_Value_From_String(const char* key, const char* argument) {
  char digits[201];
  Value_Text(key, argument, digits);
  if (digits[0] == '\0') return 0;
  return static_cast<std::int32_t>(std::atol(digits));
}

void Check_Command_Line_Parameters(int argc, char** argv) {
  quick_start = 0;
  skip_intro = 0;
  cmd_line_seed = 0;
  maps_to_generate = 0;
  disallow_saves_code = 0;
  n_stats_to_generate = 0;
  // Options follow the program's path (which may itself contain "/date").
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg == nullptr) continue;
    if (std::strstr(arg, "/saveset=") != nullptr) {
      // A number too large for a save file's is refused, not wrapped into
      // another file's number.
      if (Value_Out_Of_Range("/saveset=", arg)) {
        char text[120];
        std::snprintf(text, sizeof text, "The save file number in %.60s is out of range", arg);
        Exit_With_Message(text);
      }
      Export_Settings(Get_Value_From_String("/saveset=", arg));
    } else if (std::strstr(arg, "/maps=") != nullptr) {
    } else if (std::strstr(arg, "/seed=") != nullptr) {
      cmd_line_seed = Get_Value_From_String("/seed=", arg);
    } else if (std::strstr(arg, "/nolog") != nullptr) {
      net_log_enabled = 0;
    } else if (std::strstr(arg, "/net=") != nullptr) {
    } else if (std::strstr(arg, "/nosaves=") != nullptr) {
    } else if (std::strstr(arg, "/stats=") != nullptr) {
    } else if (std::strstr(arg, "/quickstart") != nullptr) {
    } else if (std::strstr(arg, "/skipintro") != nullptr) {
      skip_intro = 1;
    } else if (std::strstr(arg, "/monsters=") != nullptr) {
      user_wants_n_space_monsters =
          static_cast<std::uint8_t>(Get_Value_From_String("/monsters=", arg) & 0xFF);
    } else if (std::strstr(arg, "/date") != nullptr) {
      Exit_With_Message(BUILD_DATE_TEXT, 0);
    }
  }
}

void Set_Qov_Alt_Path() {
  if (!File_Exists("dodedaz.ini")) {
    Exit_With_Message("DODEDAZ.INI not found. Please Re-Install Astrarch.");
  }
  char line[61];
  Read_First_Line("dodedaz.ini", line, sizeof line);
  Set_Alternate_Path(line);
  if (File_Exists("diplomat.lbx")) return;
  // The directory as the archive readers will use it (empty when the line
  // was refused), so that the check and the readers agree.
  if (secondary_drive_path[0] != '\0') {
    char name[SECONDARY_DRIVE_PATH_SIZE + 16];
    std::snprintf(name, sizeof name, "%sdiplomat.lbx", secondary_drive_path);
    if (plat::fs::exists(name)) return;
  }
  Exit_With_Message("Cannot locate all game files.  Please insert CD or re-install.");
}

void Check_Data_Directory(const char* font_name) {
  if (File_Exists(font_name)) return;
  std::string looked = plat::fs::current_dir() + " (the directory the game started in)";
  if (secondary_drive_path[0] != '\0') {
    if (plat::fs::exists(std::string(secondary_drive_path) + font_name)) return;
    looked += " or in " + plat::fs::resolve(secondary_drive_path) + " (named by DODEDAZ.INI)";
  }
  const std::string text = std::string("The game's data was not found: no ") + font_name + " in " +
                           looked +
                           ".\nStart astrarch in a data directory or name one with --data DIR; "
                           "scripts/run makes the stand-in data set and starts the game in it.";
  Exit_With_Message(text.c_str());
}

void Set_Qov_Language() {
  char line[61];
  if (File_Exists("language.ini") && Read_First_Line("language.ini", line, sizeof line)) {
    int language = std::atoi(line);
    if (language < 0 || language >= NUM_LANGUAGES) language = 0;
    settings.language = static_cast<std::uint8_t>(language);
  }
  // The program always runs in English.
  settings.language = 0;
}

void Load_Qov_Global_Strings() {
  Load_Q_Strings();
  Load_Lumo_Strings();
  Load_Z_Strings();
}

void Load_Pictures() {
  Load_Main_Screen_Pictures();
  Qov_Update();
  Load_Colony_Anims();
  Qov_Update();
  Init_Tech();
  Qov_Update();
  const std::int32_t room = (Get_Remaining_Block_Space(global_screen_seg) - BLOCK_HEADER_SIZE) & ~3;
  screen_seg = Allocate_Next_Block(global_screen_seg, room);
  std::memset(screen_seg, 0, 20);
}

void Choose_First_Screen(int argc, char** argv) {
  if (argc >= 2 && argv[1] != nullptr) {
    std::snprintf(temp_string, sizeof temp_string, "%s", argv[1]);
  } else {
    temp_string[0] = '\0';
  }
  if (temp_string[0] == 'q' && File_Exists("save10.gam") && Load_Game(AUTOSAVE_SLOT) != 0) {
    if (game_type == GAME_HOTSEAT) current_screen = SCREEN_HOTSEAT_SELECT;
    return;
  }
  current_screen = SCREEN_MAIN_MENU;
}

void Start_Up(int argc, char** argv) {
  previous_screen = 255;
  user_wants_n_space_monsters = 255;
  Check_Command_Line_Parameters(argc, argv);
  net_uninit_hook = Net_Uninit;
  Qov_Update();
  Release_Version();
  // The second data directory is known before anything is read, so that the
  // font archive, too, may live there; a directory without the game's data
  // is told before the settings file is written into it.
  char data_path[61];
  if (File_Exists("dodedaz.ini") && Read_First_Line("dodedaz.ini", data_path, sizeof data_path)) {
    Set_Alternate_Path(data_path);
  }
  Check_Data_Directory(Get_Font_File());
  sound_buffer = Allocate_Space(SOUND_BUFFER_SIZE);
  if (File_Exists(SETTINGS_FILE_NAME)) {
    Load_Game_Settings();
    if (settings.version != SETTINGS_VERSION) Update_Game_Settings_Version_Number();
  } else {
    Set_Default_Game_Settings();
  }
  Set_Qov_Language();
  char font_name[32];
  std::snprintf(font_name, sizeof font_name, "%s", Get_Font_File());
  Set_Audio_Buffer(sound_buffer);
  Init_Drivers(4, font_name);
  draw_help_entry_hook = Draw_Help_Entry;
  Set_Qov_Alt_Path();
  Assign_Update_Function(Qov_Update);
  Load_Palette(5, 0, 255);
  Set_Mouse_List(mouse_list_arrow, 1);
  Set_PSTR_Style(2);
  game_type = GAME_SINGLE;
  Set_Sound_Volume_To_Settings();
  Allocate_Data_Space();
  // The main menu opens with its animation, the intro skipped or not.
  pan_main_menu_panel = 1;
  if (!skip_intro) {
    Draw_Logos();
    Assign_Update_Function(Qov_Update);
    Load_Palette(5, 0, 255);
    Set_Mouse_List(mouse_list_arrow, 1);
  }
  Play_Background_Music();
  Qov_Update();
  if (cmd_line_seed != 0) {
    Set_Random_Seed(static_cast<std::uint32_t>(cmd_line_seed));
  } else {
    Randomize();
  }
  refresh_mode = 0;
  Set_Refresh_Full();
  qov_font_colors_offset = 117;
  Set_Font_Style(4, Font_Colors2(4, 211, 220));
  Set_Page_Off();
  Print(5, 10, Loading_Text(settings.language));
  Qov_Update();
  Toggle_Pages();
  Load_Pictures();
  Load_Q_Strings();
  Load_Lumo_Strings();
  Load_Z_Strings();
  Qov_Update();
  // The screens can show a box now: a settings file that could not be read
  // or written is told before the first screen.
  Tell_Settings_Fault();
  Choose_First_Screen(argc, argv);
}

void main2(int argc, char** argv) {
  Install_Screen_Table();
  Install_Screen_Notices();
  Start_Up(argc, argv);
  Pel_Defaults(0);
  Screen_Control();
  std::snprintf(leave_game_message, sizeof leave_game_message, "%s",
                Thank_You_Text(settings.language));
  Exit_With_Message(leave_game_message, 0);
}

namespace {
void Reset_Start_Up() {
  skip_intro = quick_start = 0;
  maps_to_generate = n_stats_to_generate = 0;
  sound_buffer = nullptr;
  leave_game_message[0] = '\0';
}
Module_Reset_Registration reset_start_up("start-up", Reset_Start_Up);
}  // namespace
