// The settings record and the settings file "QOV.SET".
#include "game/model/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/sound/sound.h"
#include "game/model/game_file.h"
#include "game/model/notices.h"
#include "game/model/savegame.h"
#include "game/model/startup.h"
#include "game/model/text_end.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/multiplayer.h"
#include "platform/fs.h"

s_settings settings;
const char* const SETTINGS_FILE_NAME = "QOV.SET";

namespace {

// The defaults, without touching the file or the slot descriptions.
void Fill_Default_Settings(s_settings* s) {
  std::memset(s, 0, sizeof *s);
  s->option_turn_reports = 1;
  s->option_turn_flow = 1;
  s->random_events = 1;
  s->option_fleet_box = 1;
  s->option_animations = 1;
  s->relocation_links = 1;
  s->show_event_reports = 1;
  s->autosave = 1;
  s->sound_effects = 1;
  s->sound_volume = 50;
  s->music = 1;
  s->music_volume = 50;
  s->last_save_slot = 255;
  // A game seeded on the command line takes nothing from the clock.
  const int digit = cmd_line_seed != 0
                        ? static_cast<int>(static_cast<std::uint32_t>(cmd_line_seed) % 10)
                        : static_cast<int>(std::clock() % 10);
  std::snprintf(s->game_name, sizeof s->game_name, DEFAULT_GAME_NAME_FORMAT, digit);
  s->combat_options[2] = 1;
  s->zirodozs = 1;
  s->num_players = 5;
  s->galaxy_size = 1;
  s->galaxy_age = 1;
  s->strategic_combat = 1;
  s->tech_level = 1;
  s->reserved_222 = 2;
  s->reserved_224 = 1;
  s->version = SETTINGS_VERSION;
  s_modem_comm comm;
  s_modem_init_string init;
  Default_Modem_Settings(&comm, &init);
  s->modem_comm = comm;
  s->modem_init = init;
}

// What keeps the settings from their file, told once in a box (empty while
// nothing has, or once it was told).
std::string settings_fault;
bool settings_fault_told = false;

// The longest folder a line of the box shows whole; a longer one is shown
// by its end.
constexpr std::size_t kShownFolder = 34;

std::string Shown_Folder() {
  const std::string dir = plat::fs::current_dir();
  if (dir.size() <= kShownFolder) return dir;
  return "..." + dir.substr(dir.size() - (kShownFolder - 3));
}

// Notes the first thing that kept the settings file from being read or
// written: what it is and where (also on the error output at once).
void Note_Settings_Fault(int error, bool reading) {
  if (!settings_fault.empty() || settings_fault_told) return;
  const std::string dir = Shown_Folder();
  const std::string cause = Game_File_Error_Text(error);
  const std::string file = std::string(SETTINGS_FILE_NAME);
  const char* kept = "The settings are kept for this game but cannot be saved.";
  if (plat::fs::kind(SETTINGS_FILE_NAME) == plat::fs::Kind::directory) {
    settings_fault = file + " in " + dir + " is a folder, not a file.\n" + kept;
  } else if (reading) {
    settings_fault =
        file + " in " + dir + " cannot be read (" + cause + ").\nThe default settings are used.";
  } else if (error == EACCES || error == EPERM || error == EROFS) {
    settings_fault = "The folder " + dir + " cannot be written (" + cause + ").\n" + kept;
  } else {
    settings_fault = file + " in " + dir + " cannot be written (" + cause + ").\n" + kept;
  }
  std::fprintf(stderr, "astrarch: %s in %s: %s: %s\n", SETTINGS_FILE_NAME,
               plat::fs::current_dir().c_str(), reading ? "cannot be read" : "cannot be written",
               cause.c_str());
}

// Reads "QOV.SET" over *s; the bytes the file lacks keep what *s held.
// Returns the number of bytes read, -1 when the file does not open.
std::int64_t Read_Settings_File(s_settings* s) {
  std::uint8_t bytes[SETTINGS_SIZE];
  std::memcpy(bytes, s, sizeof bytes);
  errno = 0;
  const std::int64_t got = Read_Game_File(SETTINGS_FILE_NAME, bytes, sizeof bytes);
  const int error = errno;
  if (got > 0) std::memcpy(s, bytes, static_cast<std::size_t>(got));
  errno = error;
  return got;
}

}  // namespace

void Clamp_Game_Settings(s_settings* s) {
  s_settings d;
  Fill_Default_Settings(&d);
  if (s->language >= NUM_LANGUAGES) s->language = 0;
  if (s->difficulty > 4) s->difficulty = d.difficulty;
  if (s->num_players < 2 || s->num_players > 8) s->num_players = d.num_players;
  if (s->galaxy_size > 3) s->galaxy_size = d.galaxy_size;
  if (s->galaxy_age > 2) s->galaxy_age = d.galaxy_age;
  if (s->tech_level > 2) s->tech_level = d.tech_level;
  if (s->last_save_slot > 9 && s->last_save_slot != 255) s->last_save_slot = 255;
  if (s->multiplayer_connection > 4) s->multiplayer_connection = 0;
  if (s->sound_volume > 100) s->sound_volume = 100;
  if (s->music_volume > 100) s->music_volume = 100;
  Terminate(s->game_name);
  Terminate(s->modem_init.clear);
  Terminate(s->modem_init.init);
  Terminate(s->modem_init.hang_up);
  Terminate(s->modem_init.number);
}

void Set_Default_Game_Settings() {
  Fill_Default_Settings(&settings);
  for (auto& description : save_game_description) description[0] = '\0';
  Write_Game_Settings();
}

void Write_Game_Settings() {
  Assert_Settings();
  // A folder the player may not write, or a folder under the file's name,
  // costs the saving of the settings, not the game.
  const int error = Write_Game_File(SETTINGS_FILE_NAME, &settings, sizeof settings);
  if (error != 0) Note_Settings_Fault(error, false);
}

std::uint8_t Save_Game_Settings() {
  return Write_Game_File(SETTINGS_FILE_NAME, &settings, sizeof settings) == 0 ? 1 : 0;
}

void Load_Game_Settings() {
  s_settings loaded;
  Fill_Default_Settings(&loaded);
  const std::int64_t got = Read_Settings_File(&loaded);
  if (got >= 0) {
    Clamp_Game_Settings(&loaded);
    settings = loaded;
    // A short file gets the defaults for what it lacks, written back whole.
    if (got < SETTINGS_SIZE) Save_Game_Settings();
  } else {
    // A file that is there but cannot be read: the defaults, and the player
    // told why.
    Note_Settings_Fault(errno != 0 ? errno : EIO, true);
    settings = loaded;
  }
  Set_Sound_Volume_To_Settings();
}

void Update_Game_Settings_Version_Number() {
  s_settings stored;
  Fill_Default_Settings(&stored);
  if (Read_Settings_File(&stored) < 0) {
    Set_Default_Game_Settings();
    return;
  }
  stored.version = SETTINGS_VERSION;
  if (Write_Game_File(SETTINGS_FILE_NAME, &stored, sizeof stored) != 0) {
    Set_Default_Game_Settings();
    return;
  }
  settings.version = SETTINGS_VERSION;
}

void Save_Session_Related_Settings() {
  // A missing file is made again from the live record; a short one keeps the
  // bytes it has.
  s_settings stored = settings;
  Read_Settings_File(&stored);
  std::memcpy(&stored, &settings, SETTINGS_USER_PART_END + 1);
  // A file that cannot be written (a full disk, a directory the player may
  // not write) costs the options of this session, not the game: the player
  // is told once and plays on.
  const int error = Write_Game_File(SETTINGS_FILE_NAME, &stored, sizeof stored);
  if (error != 0) {
    Note_Settings_Fault(error, false);
    Tell_Settings_Fault();
  }
}

void Tell_Settings_Fault() {
  if (settings_fault.empty() || settings_fault_told) return;
  settings_fault_told = true;
  const std::string text = settings_fault;
  settings_fault.clear();
  Show_Message(text.c_str());
}

void Copy_Game_Universe_Settings(const s_settings* source, s_settings* destination) {
  destination->random_events = source->random_events;
  destination->zirodozs = source->zirodozs;
  destination->difficulty = source->difficulty;
  destination->num_players = source->num_players;
  destination->galaxy_size = source->galaxy_size;
  destination->galaxy_age = source->galaxy_age;
  destination->strategic_combat = source->strategic_combat;
  destination->tech_level = source->tech_level;
  destination->galaxy_seed = source->galaxy_seed;
}

void Copy_Over_Game_Universe_Settings(const s_settings* source) {
  Copy_Game_Universe_Settings(source, &settings);
  Clamp_Game_Settings(&settings);
}

std::uint8_t Read_Settings_From_Save_File(int slot, s_settings* destination) {
  char name[24];
  Save_Game_File_Name(slot, name, sizeof name);
  s_settings read;
  if (!Read_Game_File_At(name, SAVE_OFS_SETTINGS, &read, sizeof read)) return 0;
  *destination = read;
  return 1;
}

std::uint8_t Save_Out_Settings_To_Temp_File(int file_number, const char* export_name) {
  char name[24];
  std::snprintf(name, sizeof name, "SAVE%d.GAM", file_number);
  std::uint8_t bytes[SETTINGS_SIZE];
  if (!Read_Game_File_At(name, SAVE_OFS_SETTINGS, bytes, sizeof bytes)) return 0;
  return Write_Game_File(export_name, bytes, sizeof bytes) == 0 ? 1 : 0;
}

void Set_Sound_Volume_To_Settings() {
  const int music_volume = settings.music_volume > 100 ? 100 : settings.music_volume;
  if (settings.music != 0) {
    Stream_On();
  } else {
    Stream_Off();
  }
  Set_Stream_Max_Volume(music_volume);
  Set_Stream_Volume(music_volume);
  if (settings.sound_effects != 0) {
    Sound_On();
    Resume_Sound(-1);
  } else {
    Stop_All_Sounds();
  }
  Set_Sound_Max_Volume(settings.sound_volume);
}

void Assert_Settings() {}

namespace {
void Reset_Settings() {
  settings = {};
  settings_fault.clear();
  settings_fault_told = false;
}
Module_Reset_Registration reset_settings("settings", Reset_Settings);
}  // namespace
