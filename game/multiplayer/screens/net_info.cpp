// The information screens shown while the machines of a network game
// connect: a panel over the multiplayer background telling what goes on
// (starting the network, waiting for players to join, for their races,
// making, sending or receiving the galaxy), with the number of players in
// the lobby or the progress of a transfer where there is one.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/net/netapi.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/screens/net_screens.h"
#include "game/multiplayer/screens/net_state.h"
#include "game/multiplayer/screens/screens.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

using namespace net_screens;

namespace {

constexpr int kInfoTextStyle = 4;
constexpr int kStatusX = 121, kStatusY = 65;
constexpr int kJoinersX = 120, kJoinersY = 71;
constexpr int kRacesX = 118, kRacesY = 73;
constexpr int kInfoStartX = 158, kStartY = 106;
constexpr int kInfoTextWidth = 260;
// The lobby's chat below the panel: its gaps to the panel, between its log
// and its line, and to the screen's foot; the margin of the box behind it;
// its text style.
constexpr int kChatGap = 16;
constexpr int kChatFoot = 16;
constexpr int kChatMargin = 6;
constexpr int kChatTextStyle = 1;

void Draw_Info_Back() {
  Fill(0, 0, 639, 479, 0);
  if (scr.background != nullptr) Draw(0, 0, scr.background);
  if (!scr.allow_chat) return;
  // The box the lobby's chat is printed in, its line set apart.
  const Chat_Place& at = scr.chat;
  const int x1 = at.x - kChatMargin, x2 = at.x + kChatWidth + kChatMargin;
  const int y1 = at.log_y - kChatMargin, y2 = at.prompt_y + kChatHeight + kChatMargin / 2;
  const int rule = at.prompt_y - kChatMargin / 2;
  const auto I16 = [](int v) { return static_cast<std::int16_t>(v); };
  Fill(I16(x1), I16(y1), I16(x2), I16(y2), MP_TEXT_BACK);
  Box(I16(x1), I16(y1), I16(x2 - x1 + 1), I16(y2 - y1 + 1), 1, MP_TEXT);
  Fill(I16(x1), I16(rule), I16(x2), I16(rule), MP_TEXT_DIM_EDGE);
}

// Whether chat may be typed on the next information screen set up.
bool allow_chat_mode = false;

// The lobby's chat under the panel, across the screen, its line at the
// foot; this machine's lines lighter than the others'.
void Place_Lobby_Chat() {
  scr.chat.x = (640 - kChatWidth) / 2;
  scr.chat.prompt_y = 480 - kChatFoot - kChatHeight;
  scr.chat.log_y = scr.y + Picture_Header(scr.panel).ddy + kChatGap;
  scr.chat.rows =
      std::clamp((scr.chat.prompt_y - kChatGap - scr.chat.log_y) / kChatLine, 0, NET_CHAT_LINES);
  Get_Qov_Font_Colors(kChatTextStyle, MP_TEXT_EDGE, MP_TEXT, scr.colors[kLobbyColors]);
  Get_Qov_Font_Colors(kChatTextStyle, MP_TEXT_EDGE, MP_TEXT_LIGHT, scr.colors[kOwnLobbyColors]);
}

// The set-up's screen anew: the background and the picture given, centred;
// chat allowed when Enable_Chat_Mode asked for it; draw is its frame.
// The same screen drawn again (after a question) keeps the fields the
// set-up gave it and the chat line; another starts without any.
void Reload_Generic_Net_Info(int entry, Auto_Function draw, bool fade) {
  const bool chat = allow_chat_mode;
  allow_chat_mode = false;
  const bool again = scr.kind == KIND_INFO && scr.draw == draw && scr.entry == entry;
  const State before = scr;
  scr = State{};
  if (!again) Clear_Fields();
  if (!Can_Show()) return;
  scr.entry = entry;
  scr.kind = KIND_INFO;
  scr.allow_chat = chat;
  scr.background = Far_Reload(MULTIGM_ARCHIVE, MP_BACKGROUND_ENTRY, screen_seg);
  scr.panel = Far_Reload_Next(MULTIGM_ARCHIVE, entry, screen_seg);
  if (entry == MP_WAIT_JOINERS_ENTRY) {
    scr.start_button = Far_Reload_Next(MULTIGM_ARCHIVE, MP_START_BUTTON_ENTRY, screen_seg);
  }
  // The panel is the picture that moves.
  scr.animation = scr.panel;
  scr.frame = 0;
  Center_Panel();
  if (chat) {
    Place_Lobby_Chat();
    if (again) {
      scr.chat_field = before.chat_field;
      scr.chat_started = before.chat_started;
      scr.own_input = before.own_input;
      scr.start_field = before.start_field;
      std::memcpy(scr.chat_line, before.chat_line, sizeof scr.chat_line);
    } else {
      Add_Chat_Field();
    }
  }
  scr.draw = draw;
  Set_Refresh_Full();
  if (fade) Fade_Into_Screen(Draw_Info_Back, nullptr, MULTIPLAYER_PALETTE);
  Set_Page_Back();
  Draw_Info_Back();
  Set_Page_Off();
  Set_Font_Style(kInfoTextStyle, Font_Colors2(kInfoTextStyle, MP_TEXT_EDGE, MP_TEXT));
  Set_Mouse_List(mouse_list_arrow, 1);
  Assign_Auto_Function(draw, kPassTicks);
  draw();
  Toggle_Pages();
}

// An information screen on which chat may be typed.
void Enable_Chat_Mode(int entry, Auto_Function draw) {
  allow_chat_mode = true;
  Reload_Generic_Net_Info(entry, draw, false);
}

void Draw_Info_Frame() {
  Set_Page_Off();
  Copy_Back_To_Off();
  Draw_Animation(scr.x, scr.y);
  if (scr.allow_chat) Draw_Chat();
}

void Print_Info(int x, int y, const char* text) {
  Set_Font_Style(kInfoTextStyle, Font_Colors2(kInfoTextStyle, MP_TEXT_EDGE, MP_TEXT));
  Squeeze_Print(scr.x + x, scr.y + y, text, kInfoTextWidth);
}

}  // namespace

void Reload_Waiting_For_Joiners_Screen() {
  Enable_Chat_Mode(MP_WAIT_JOINERS_ENTRY, Draw_Wait_For_New_Joiners_Screen);
}

void Reload_Join_Net_Screen() {
  Enable_Chat_Mode(MP_JOINING_ENTRY, Draw_Join_Net_Screen);
}

void Reload_Wait_For_Race_Info() {
  Enable_Chat_Mode(MP_WAIT_RACES_ENTRY, Draw_Wait_For_Race_Info_Screen);
}

void Reload_Initializing_Net_Info() {
  Reload_Generic_Net_Info(MP_INITIALIZING_ENTRY, Draw_Generic_Net_Info_Screen, false);
}

void Reload_Sending_Data_Info() {
  Reload_Generic_Net_Info(MP_SENDING_ENTRY, Draw_SendGet_Net_Info_Screen, true);
}

void Reload_Generating_Map_Info() {
  Enable_Chat_Mode(MP_GENERATING_ENTRY, Draw_Generic_Net_Info_Screen);
}

void Reload_Getting_Data_Info() {
  Reload_Generic_Net_Info(MP_GETTING_ENTRY, Draw_SendGet_Net_Info_Screen, false);
}

void Draw_Generic_Net_Info_Screen() {
  if (scr.kind != KIND_INFO) return;
  Draw_Info_Frame();
}

void Set_Join_Call_Lost(bool lost) {
  if (scr.kind == KIND_INFO && scr.draw == Draw_Join_Net_Screen) scr.call_lost = lost;
}

const char* Join_Screen_Status() {
  if (scr.kind != KIND_INFO || !scr.call_lost) return "";
  return Module_String(LS_caller_hung_up_msg);
}

void Draw_Join_Net_Screen() {
  if (scr.kind != KIND_INFO) return;
  Draw_Info_Frame();
  const char* status = Join_Screen_Status();
  if (status[0] != '\0') Print_Info(kStatusX, kStatusY, status);
}

void Draw_SendGet_Net_Info_Screen() {
  if (scr.kind != KIND_INFO) return;
  Draw_Info_Frame();
  char status[sizeof temp_string];
  std::memcpy(status, temp_string, sizeof status);
  status[sizeof status - 1] = '\0';
  Print_Info(kStatusX, kStatusY, status);
}

void Draw_Wait_For_New_Joiners_Screen() {
  if (scr.kind != KIND_INFO) return;
  Draw_Info_Frame();
  const int users = Net_Get_Users(nullptr);
  char text[128];
  if (users == 1) {
    Format_Message(text, sizeof text, QS_WAITING_FOR_ONE, "%d", "%d player in the game so far",
                   users);
  } else {
    Format_Message(text, sizeof text, QS_WAITING_FOR_SEVERAL, "%d", "%d players in the game so far",
                   users);
  }
  Print_Info(kJoinersX, kJoinersY, text);
}

void Draw_Wait_For_Race_Info_Screen() {
  if (scr.kind != KIND_INFO) return;
  Draw_Info_Frame();
  int received = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p)
    if (net.record_received[p] != 0) ++received;
  char text[128];
  Format_Message(text, sizeof text, QS_RACES_RECEIVED, "%d%d", "Races chosen: %d of %d players",
                 received, Net_Get_Users(nullptr));
  Print_Info(kRacesX, kRacesY, text);
}

int Add_Waiting_For_Joiners_Field() {
  if (scr.kind != KIND_INFO || scr.start_button == nullptr) return FIELD_NONE;
  scr.start_field =
      Add_Button_Field(scr.x + kInfoStartX, scr.y + kStartY, "", scr.start_button, "S", -1);
  // The wait for the start reads the screen's input.
  scr.own_input = true;
  return scr.start_field;
}

int Net_Info_Chat(int input) {
  if (scr.kind != KIND_INFO || scr.chat_field == FIELD_NONE) return input;
  Chat_Step(input);
  return input == scr.chat_field ? 0 : input;
}
