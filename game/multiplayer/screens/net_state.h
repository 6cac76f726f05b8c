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

constexpr int kPassTicks = 1;
constexpr int kFontColors = 16;
// The chat's lines: their spacing, the log's and the chat line's width, and
// the chat line's height.
constexpr int kChatLine = 12;
constexpr int kChatWidth = 570;
constexpr int kChatHeight = 17;

// The chat colours of an information screen.
constexpr int kLobbyColors = 0;
constexpr int kOwnLobbyColors = 1;

// Where a screen's chat goes: the log's first line (its last lines shown,
// as many as the rows), and the chat line's field.
struct Chat_Place {
  int x = 0;
  int log_y = 0;
  int rows = 0;
  int prompt_y = 0;
};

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
  // The set-up reads this information screen's input itself (and hands it
  // to Net_Info_Chat); else the wait step reads it for the chat.
  bool own_input = false;
  // The joining page: the modem's caller hung up and it answers again.
  bool call_lost = false;
  Chat_Place chat;
  char chat_line[NET_CHAT_TEXT] = {};
  int chat_field = FIELD_NONE;
  int screen_field = FIELD_NONE;
  int start_field = FIELD_NONE;
  int humans = 0;
  Auto_Function draw = nullptr;
  // The font colours of the chat's speakers: on the waiting screen each
  // empire's and the news'; on an information screen the other machines'
  // and this one's (kLobbyColors, kOwnLobbyColors).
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
// The chat log's last lines (the waiting screen's chat, or the lobby's on
// an information screen), each with its speaker's name, and the prompt with
// this machine's, at the screen's chat place.
void Draw_Chat();
// The chat line's field after the prompt.
void Add_Chat_Field();
// One step of the chat with the input read: Enter in the chat line (or a
// click on the waiting screen) sends what was typed, to the game's humans or
// to the lobby's machines, and clears it; the chat line then takes every key
// typed.
void Chat_Step(int input);

}  // namespace net_screens
