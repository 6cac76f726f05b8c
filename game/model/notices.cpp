// The screens' notices of the rules, and their neutral answers. A neutral
// answer is recorded in the service log under the name of the screen it
// stands for, and a test may queue the answer of a question there.
#include "game/model/notices.h"

#include "engine/init/reset.h"
#include "game/model/service_log.h"

s_screen_notices screen_notices = {};

namespace {
const Initial_Values initial_notices{screen_notices};
}  // namespace

void Show_Message(const char* text) {
  if (screen_notices.message_box == nullptr) return Log_Service_Call("Message_Box", {}, text);
  screen_notices.message_box(text);
}

void Show_Warning(const char* text) {
  if (screen_notices.warning_box == nullptr) return Log_Service_Call("Warning_Box", {}, text);
  screen_notices.warning_box(text);
}

void Show_Text(const char* title, const char* text) {
  if (screen_notices.text_box == nullptr) return Log_Service_Call("Text_Box", {}, text);
  screen_notices.text_box(title, text);
}

void Show_User_Box_Message(const char* text) {
  if (screen_notices.user_box_message == nullptr) return Log_Service_Call("Message_Box", {}, text);
  screen_notices.user_box_message(text);
}

std::int16_t Choose_Number(int minimum, int maximum, int start, const char* title) {
  if (screen_notices.choose_number == nullptr) {
    Log_Service_Call("Slider_Popup", {minimum, maximum, start}, title);
    std::int32_t scripted = -1;
    Next_Scripted_Answer("Slider_Popup", &scripted);
    return static_cast<std::int16_t>(scripted);
  }
  return screen_notices.choose_number(minimum, maximum, start, title);
}

void Tell_Leader_Gained_Level(int place, int leader) {
  if (screen_notices.leader_gained_level == nullptr) {
    return Log_Service_Call("Officer_Gains_Level_Popup", {place, leader});
  }
  screen_notices.leader_gained_level(place, leader);
}

void Tell_Game_Loaded() {
  if (screen_notices.game_loaded != nullptr) screen_notices.game_loaded();
}

void Tell_Game_Defaults() {
  if (screen_notices.game_defaults != nullptr) screen_notices.game_defaults();
}
