// The settings record: the player's preferences and the parameters of the
// galaxy being played, stored alone as "QOV.SET" and inside every saved game.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/modem_settings.h"

constexpr int SETTINGS_VERSION = 130;
constexpr int SETTINGS_SIZE = 553;
constexpr int NUM_LANGUAGES = 6;  // values of the language byte (210)

#pragma pack(push, 1)

struct s_settings {
  // Game options (toggles of the options popup); bytes 0..13.
  std::uint8_t option_turn_reports;  // 0: toggle 1, read by the turn reports
  std::uint8_t option_turn_flow;     // 1: toggle 2, end/begin of turn on the main screen
  std::uint8_t random_events;        // 2: galaxy parameter
  std::uint8_t option_toggle_3;      // 3
  std::uint8_t option_main_popups;   // 4: main-screen popups and fades
  std::uint8_t option_fleet_box;     // 5: fleet movement box
  std::uint8_t option_animations;    // 6: full-screen animated scenes
  std::uint8_t colony_auto_select;   // 7
  std::uint8_t relocation_links;     // 8
  std::uint8_t show_event_reports;   // 9
  std::uint8_t option_build_queue;   // 10: colony screen build-queue input
  std::uint8_t autosave;             // 11
  std::uint8_t option_toggle_12;     // 12: read by the turn reports
  std::uint8_t option_toggle_13;     // 13: tactical combat
  std::uint8_t reserved_14[3];
  std::uint8_t sound_effects;           // 17
  std::uint8_t sound_volume;            // 18
  std::uint8_t music;                   // 19
  std::uint8_t music_volume;            // 20
  std::uint8_t last_save_slot;          // 21: 0..9, 255 none
  std::uint8_t multiplayer_connection;  // 22
  char game_name[9];                    // 23
  s_modem_comm modem_comm;              // 32
  s_modem_init_string modem_init;       // 49
  std::uint8_t combat_options[5];       // 180: tactical combat options
  std::uint8_t reserved_185[25];
  std::uint8_t language;  // 210: 0 English .. 5 Polish
  // Galaxy parameters (with byte 2), taken back from a saved game.
  std::uint8_t zirodozs;          // 211: attackers from beyond active
  std::uint8_t difficulty;        // 212: 0..4
  std::uint8_t num_players;       // 213: 2..8
  std::uint8_t galaxy_size;       // 214: 0..3
  std::uint8_t galaxy_age;        // 215: 0..2
  std::uint8_t strategic_combat;  // 216
  std::uint8_t tech_level;        // 217: 0..2
  std::uint32_t galaxy_seed;      // 218
  std::int16_t reserved_222;      // 2 in the defaults
  std::int16_t reserved_224;      // 1 in the defaults
  std::int16_t version;           // 226
  std::uint8_t reserved_228[325];
};

#pragma pack(pop)

static_assert(sizeof(s_settings) == SETTINGS_SIZE);
static_assert(offsetof(s_settings, random_events) == 2);
static_assert(offsetof(s_settings, colony_auto_select) == 7);
static_assert(offsetof(s_settings, autosave) == 11);
static_assert(offsetof(s_settings, sound_effects) == 17);
static_assert(offsetof(s_settings, music_volume) == 20);
static_assert(offsetof(s_settings, last_save_slot) == 21);
static_assert(offsetof(s_settings, game_name) == 23);
static_assert(offsetof(s_settings, modem_comm) == 32);
static_assert(offsetof(s_settings, modem_init) == 49);
static_assert(offsetof(s_settings, combat_options) == 180);
static_assert(offsetof(s_settings, language) == 210);
static_assert(offsetof(s_settings, zirodozs) == 211);
static_assert(offsetof(s_settings, difficulty) == 212);
static_assert(offsetof(s_settings, num_players) == 213);
static_assert(offsetof(s_settings, tech_level) == 217);
static_assert(offsetof(s_settings, galaxy_seed) == 218);
static_assert(offsetof(s_settings, reserved_222) == 222);
static_assert(offsetof(s_settings, reserved_224) == 224);
static_assert(offsetof(s_settings, version) == 226);

// Offsets of the settings bytes that travel with a game.
constexpr int SETTINGS_USER_PART_END = 210;  // bytes 0..210 are the user's
constexpr int SETTINGS_GALAXY_FIRST = 211;   // 211..221 and byte 2 the galaxy's
constexpr int SETTINGS_GALAXY_LAST = 221;

extern s_settings settings;

// The settings file name as it is written and read.
extern const char* const SETTINGS_FILE_NAME;  // "QOV.SET"
// The multiplayer game's default name: the stem and a digit ("QOV-4").
inline constexpr char DEFAULT_GAME_NAME_FORMAT[] = "QOV-%d";
// The first word of the name of a multiplayer game whose name was emptied:
// it, a blank and a letter ("Galaxy k"), within the 8 characters.
inline constexpr char DEFAULT_GAME_NAME_STEM[] = "Galaxy";

// Clears the record, writes the defaults, clears the save-slot descriptions,
// names the multiplayer game and writes "QOV.SET" (as Write_Game_Settings).
void Set_Default_Game_Settings();
// Writes "QOV.SET". A file that cannot be written (a folder the player may
// not write, a folder under its name) leaves the settings to this session:
// what is wrong and where is noted for Tell_Settings_Fault.
void Write_Game_Settings();
// Writes "QOV.SET"; 1 on success, 0 when it cannot be written.
std::uint8_t Save_Game_Settings();
// Reads "QOV.SET" over the record (a short file leaves the defaults for what
// it lacks), checks every byte that indexes a table, then applies the volumes.
// A file that cannot be read gives the defaults, and the cause is noted for
// Tell_Settings_Fault.
void Load_Game_Settings();
// Stamps the version 130 into "QOV.SET", keeping the rest of the file.
void Update_Game_Settings_Version_Number();
// Writes the user's part (bytes 0..210) of the live record over "QOV.SET",
// keeping the galaxy parameters stored there. A file that cannot be written
// is told (Tell_Settings_Fault) and the game goes on.
void Save_Session_Related_Settings();
// Shows, once in a session, the message box that tells what kept the
// settings file from being read or written and where, and that the
// settings are kept for this game only; nothing when nothing did.
void Tell_Settings_Fault();
// Copies the galaxy parameters (byte 2, bytes 211..221) of source.
void Copy_Over_Game_Universe_Settings(const s_settings* source);
// The same copy into any record, without the clamping.
void Copy_Game_Universe_Settings(const s_settings* source, s_settings* destination);
// Reads the settings stored in saved-game slot (0..9); 1 when read.
std::uint8_t Read_Settings_From_Save_File(int slot, s_settings* destination);
// Copies the settings of "SAVE<file_number>.GAM" to export_name; 1 on success.
std::uint8_t Save_Out_Settings_To_Temp_File(int file_number, const char* export_name);
// Puts every byte that indexes a table back in its range.
void Clamp_Game_Settings(s_settings* s);
// Applies the sound and music settings (bytes 17..20) to the sound layer.
void Set_Sound_Volume_To_Settings();
void Assert_Settings();
