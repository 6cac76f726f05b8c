// The game popup's working copy of the settings: the thirteen game options
// of the options page, the language, and the music and sound volume bars,
// which take effect as they move.
#include <algorithm>

#include "engine/sound/sound.h"
#include "game/model/music/music.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/newgame/gamemenu/game_popup.h"

namespace {

// The settings byte of each options-page line.
constexpr int option_settings_byte[NUM_GAME_OPTIONS] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// Line 1 is shown and kept only in single-player games.
constexpr int SINGLE_PLAYER_OPTION_LINE = 1;
// Below this volume a sound source is switched off.
constexpr int VOLUME_OFF_BELOW = 6;
// The languages the popup offers; others count as the first.
constexpr int POPUP_LANGUAGES = 5;
// The test sound of the sound bar.
constexpr int VOLUME_TEST_SOUND = 33;

std::uint8_t& Settings_Byte(int byte) {
  return reinterpret_cast<std::uint8_t*>(&settings)[byte];
}

}  // namespace

int Game_Option_Settings_Byte(int line) {
  return line >= 0 && line < NUM_GAME_OPTIONS ? option_settings_byte[line] : -1;
}

int Volume_Of_Bar_Position(int position) {
  return std::clamp(position, 0, VOLUME_BAR_MAX) * 100 / VOLUME_BAR_MAX;
}

int Bar_Position_Of_Volume(int volume) {
  return std::clamp(volume, 0, 100) * VOLUME_BAR_MAX / 100;
}

void Set_Current_Game_Option_Flags() {
  s_game_popup& g = game_popup;
  g.music_position = static_cast<std::int16_t>(Bar_Position_Of_Volume(settings.music_volume));
  g.sound_position = static_cast<std::int16_t>(Bar_Position_Of_Volume(settings.sound_volume));
  g.music_on = static_cast<std::int8_t>(settings.music != 0);
  g.sound_on = static_cast<std::int8_t>(settings.sound_effects != 0);
  for (int k = 0; k < NUM_GAME_OPTIONS; ++k) {
    g.option[k] = static_cast<std::int8_t>(Settings_Byte(option_settings_byte[k]) != 0);
  }
  if (game_type != GAME_SINGLE) g.option[SINGLE_PLAYER_OPTION_LINE] = 0;
  g.language =
      static_cast<std::int8_t>(settings.language < POPUP_LANGUAGES ? settings.language : 0);
}

void Update_Game_Settings() {
  const s_game_popup& g = game_popup;
  for (int k = 0; k < NUM_GAME_OPTIONS; ++k) {
    Settings_Byte(option_settings_byte[k]) = g.option[k] != 0 ? 1 : 0;
  }
  settings.language =
      static_cast<std::uint8_t>(std::clamp<int>(g.language, 0, POPUP_LANGUAGES - 1));
}

void Set_Music_For_Game_Popup() {
  s_game_popup& g = game_popup;
  int volume = Volume_Of_Bar_Position(g.music_position);
  if (volume < VOLUME_OFF_BELOW) {
    Stream_Off();
    Stop_Background_Music();
    g.music_on = 0;
    volume = 0;
  } else {
    if (g.music_on == 0) {
      g.music_on = 1;
      Stream_On();
      Play_Background_Music();
    }
  }
  settings.music_volume = static_cast<std::uint8_t>(volume);
  Set_Stream_Max_Volume(volume);
  Set_Stream_Volume(volume);
}

void Set_Sound_For_Game_Popup(int test_sound) {
  s_game_popup& g = game_popup;
  const int volume = Volume_Of_Bar_Position(g.sound_position);
  settings.sound_volume = static_cast<std::uint8_t>(volume);
  if (volume < VOLUME_OFF_BELOW) {
    settings.sound_volume = 0;
    Set_Sound_Max_Volume(0);
    g.sound_on = 0;
    return;
  }
  if (g.sound_on == 0) Sound_On();
  g.sound_on = 1;
  Set_Sound_Max_Volume(volume);
  if (test_sound != 0) Qov_Play_Sound(VOLUME_TEST_SOUND);
}
