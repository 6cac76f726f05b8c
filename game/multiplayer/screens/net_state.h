// What the network waiting screen and the set-up's information screens
// share: the screen up now, its pictures and panel, the animation, the chat
// line being typed, and the empire colours of the chat log. Private to the
// multiplayer screens.
#pragma once
#include <cstdint>

#include "engine/fields/fields.h"
#include "game/model/player.h"
#include "game/multiplayer/messages.h"

namespace net_screens {

enum Kind : std::uint8_t {
  KIND_NONE = 0,
  KIND_WAIT = 1,  // the waiting screen of a turn or a battle
  KIND_INFO = 2,  // an information screen of the set-up
};

constexpr int kNoField = -1000;
constexpr int kPassTicks = 1;
constexpr int kFontColors = 16;

struct State {
  Kind kind = KIND_NONE;
  int entry = -1;  // the information screen's picture
  std::uint8_t* background = nullptr;
  std::uint8_t* panel = nullptr;
  std::uint8_t* animation = nullptr;
  std::uint8_t* chat_area = nullptr;
  std::uint8_t* done_fill = nullptr;
  std::uint8_t* start_button = nullptr;
  std::uint8_t* banner[MAX_PLAYERS] = {};
  int x = 0, y = 0;  // the panel's origin
  int frame = 0;     // the animation's counter
  bool full_redraw = true;
  bool allow_chat = false;
  bool chat_started = false;
  char chat_line[NET_CHAT_TEXT] = {};
  int chat_field = kNoField;
  int screen_field = kNoField;
  int start_field = kNoField;
  int humans = 0;
  Auto_Function draw = nullptr;
  // The font colours of each empire's chat lines and of the news.
  std::uint8_t colors[MAX_PLAYERS + 1][kFontColors] = {};
};

extern State scr;

// Whether a screen can be shown: a page, input that can come and the
// pictures' archive.
bool Can_Show();
// The panel's picture loaded as the next sub-block and centred.
void Center_Panel();
// The animation's frames up to the counter drawn at the point; the counter
// moves on and wraps.
void Draw_Animation(int x, int y);
// The chat log's lines and the chat prompt, from the panel's point given.
void Draw_Chat(int x, int y);
// The chat prompt's field after the prompt at the point given.
void Add_Chat_Field(int x, int y);

}  // namespace net_screens
