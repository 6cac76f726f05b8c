// What the rules tell the screens, and what they ask a human through them.
// The shell installs the screens' answers when the program starts
// (Install_Screen_Notices, game/shell/startup/screen_notices.h); where none
// is installed (the headless game runner, the rule tests) each call takes its
// neutral answer at once: nothing is shown, a question is declined, and the
// screens' own state stays as it is. A module reset removes them.
#pragma once
#include <cstdint>

struct s_screen_notices {
  // Boxes a human reads before the game goes on: a message, a warning, a
  // text under a title.
  void (*message_box)(const char* text);
  void (*warning_box)(const char* text);
  void (*text_box)(const char* title, const char* text);
  // A message box with the whole screen refreshed around it (User_Box's
  // message); the main screen redraws everything after it.
  void (*user_box_message)(const char* text);
  // A number between minimum and maximum chosen by the human; -1 when he
  // cancels.
  std::int16_t (*choose_number)(int minimum, int maximum, int start, const char* title);
  // The human's leader gained a level at the place (a star, -1 none).
  void (*leader_gained_level)(int place, int leader);
  // A game was loaded: the screens take up its view (the fleet box follows
  // the stack it showed).
  void (*game_loaded)();
  // A game was created or loaded: the screens' per-game state starts anew.
  void (*game_defaults)();
};

extern s_screen_notices screen_notices;

// The calls of the rules; each does nothing (or answers -1) without its
// screen, but for the service log of a test (game/model/service_log.h),
// which records it under the name of the screen it stands for and may
// queue the answer to Choose_Number ("Slider_Popup").
void Show_Message(const char* text);
void Show_Warning(const char* text);
void Show_Text(const char* title, const char* text);
void Show_User_Box_Message(const char* text);
std::int16_t Choose_Number(int minimum, int maximum, int start, const char* title);
void Tell_Leader_Gained_Level(int place, int leader);
void Tell_Game_Loaded();
void Tell_Game_Defaults();
