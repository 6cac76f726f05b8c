// The network waiting screen, shown while the other machines finish their
// turn or a battle: the still main screen behind a panel with the waiting
// animation, every living human with his banner (or the mark of a finished
// turn), leader and race, the chat log in the senders' colours and the chat
// line. One input step of it (Chat_Box_Input_Loop) is what every wait of a
// network game runs.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/startup.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/screens/net_screens.h"
#include "game/multiplayer/screens/net_state.h"
#include "game/multiplayer/screens/screens.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"
#include "platform/clock.h"

namespace net_screens {

State scr;

namespace {

// The waiting panel's parts, relative to its origin.
constexpr int kAnimationX = 16, kAnimationY = 14;
constexpr int kGridX = 92, kGridColumn = 294, kGridY = 63, kGridRow = 36;
constexpr int kBannerDX = -36, kBannerDY = -4;
constexpr int kRaceRight = 190;  // where a race's name ends, from the name
constexpr int kNameRoom = 152;   // a race is shown beside a narrower name
constexpr int kChatAreaX = 10, kChatAreaY = 214;
constexpr int kChatX = 16, kChatLogY = 228;
constexpr int kChatPromptY = 404;
constexpr int kPromptDY = 3;  // the prompt's letters stand on the field's line
constexpr int kWaitTextStyle = 1;
constexpr int kNewsColors = MAX_PLAYERS;
// What a machine of the lobby is called before it has an empire: its net id.
constexpr char kLobbyUserName[] = "Player %d";
constexpr int kNameBytes = 40;

// Escape was pressed on an information screen and nobody has asked yet.
bool info_escape = false;

void Reset_Net_Screens() {
  scr = State{};
  info_escape = false;
}
Module_Reset_Registration reset_net_screens("network screens", Reset_Net_Screens);

bool Chat_Field_Is_Ours() {
  const int f = scr.chat_field;
  return f > 0 && f < fields_count && fields[f].type == FT_CONTINUOUS_STRING &&
         fields[f].string == scr.chat_line;
}

bool Living_Human(int p) {
  return p >= 0 && p < NUM_PLAYERS && p < MAX_PLAYERS && player[p].objective == OBJECTIVE_HUMAN &&
         player[p].eliminated == 0;
}

void Get_Net_Next_Turn_Player_Colors() {
  // Each empire's lines in its banner colour's text colours of the main
  // palette: the letters' edge in the first, the letters in the third.
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    std::uint8_t triple[3];
    Get_Main_Palette_Base_Colors(player != nullptr ? player[p].banner : p, triple);
    Get_Qov_Font_Colors(kWaitTextStyle, triple[0], triple[2], scr.colors[p]);
  }
  Get_Qov_Font_Colors(kWaitTextStyle, 154, 156, scr.colors[kNewsColors]);
}

// The still screen behind the panel, on the back page.
void Draw_Waiting_Back() {
  Set_Page_Off();
  if (player != nullptr && NUM_STARS > 0) {
    Draw_Mini_Main_Screen();
  } else {
    Fill(0, 0, 639, 479, 0);
  }
  Set_Page_Off();
  Draw(static_cast<std::int16_t>(scr.x), static_cast<std::int16_t>(scr.y), scr.panel);
  if (scr.chat_area != nullptr) {
    Draw(static_cast<std::int16_t>(scr.x + kChatAreaX),
         static_cast<std::int16_t>(scr.y + kChatAreaY), scr.chat_area);
  }
  Copy_Off_To_Back();
}

void Draw_Humans() {
  char text[64];
  int index = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!Living_Human(p)) continue;
    const int x = scr.x + kGridX + kGridColumn * (index % 2);
    const int y = scr.y + kGridY + kGridRow * (index / 2);
    ++index;
    std::uint8_t* mark = net.turn_done[p] != 0 ? scr.done_fill : scr.banner[p];
    if (mark != nullptr) {
      Draw(static_cast<std::int16_t>(x + kBannerDX), static_cast<std::int16_t>(y + kBannerDY),
           mark);
    }
    Set_Font_Style_Shadow_Down(kWaitTextStyle, scr.colors[p]);
    std::snprintf(text, sizeof text, "%s", player[p].emperor_name);
    const int width = Get_String_Width(text);
    Print(x, y, text);
    if (width < kNameRoom) {
      std::snprintf(text, sizeof text, "%s", player[p].race_name);
      Squeeze_Print_Right(x + width + 8, y, text, kRaceRight - width - 8);
    }
  }
}

// The chat the screen up now shows: the waiting screen's, or the lobby's
// on an information screen.
const s_chat_info* Shown_Chat() {
  return scr.kind == KIND_INFO ? &Lobby_Chat() : chat_info;
}

// This machine as a speaker of the screen's chat (its empire, or its net id
// in the lobby); -1 when it has none.
int Own_Speaker() {
  if (scr.kind == KIND_INFO) return net.my_net_id > 0 ? net.my_net_id : -1;
  return PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS ? PLAYER_NUM : -1;
}

// A speaker's name on the screen up now into name; false for the news.
bool Speaker_Name(int sender, char (&name)[kNameBytes]) {
  if (scr.kind == KIND_INFO) {
    std::snprintf(name, sizeof name, kLobbyUserName, sender);
    return true;
  }
  if (sender < 0 || sender >= MAX_PLAYERS) return false;
  std::snprintf(name, sizeof name, "%s", player[sender].emperor_name);
  return true;
}

const std::uint8_t* Speaker_Colors(int sender) {
  if (scr.kind == KIND_INFO)
    return scr.colors[sender == net.my_net_id ? kOwnLobbyColors : kLobbyColors];
  return scr.colors[sender >= 0 && sender < MAX_PLAYERS ? sender : kNewsColors];
}

void Send_Chat_Line(const char* text) {
  if (scr.kind == KIND_INFO) {
    Send_Lobby_Chat_Msg(text);
  } else {
    Send_Chat_Msg(text);
  }
}

}  // namespace

bool Can_Show() {
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(MULTIGM_ARCHIVE) != 0;
}

void Center_Panel() {
  const s_animation_header h = Picture_Header(scr.panel);
  scr.x = (640 - h.ddx) / 2 > 0 ? (640 - h.ddx) / 2 : 0;
  scr.y = (480 - h.ddy) / 2 > 0 ? (480 - h.ddy) / 2 : 0;
}

void Draw_Animation(int x, int y) {
  if (scr.animation == nullptr) return;
  const int frames = Picture_Header(scr.animation).total_frames;
  if (frames <= 0) return;
  if (scr.frame < 0 || scr.frame >= frames) scr.frame = 0;
  // Frames build on the ones before them: all up to the counter are drawn.
  for (int f = 0; f <= scr.frame; ++f) {
    Set_Animation_Frame(scr.animation, static_cast<std::int16_t>(f));
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), scr.animation);
  }
  scr.frame = (scr.frame + 1) % frames;
}

void Draw_Chat() {
  char text[NET_CHAT_TEXT + kNameBytes + 8];
  char name[kNameBytes];
  const Chat_Place& at = scr.chat;
  if (const s_chat_info* history = Shown_Chat(); history != nullptr) {
    const int count = std::clamp<int>(history->count, 0, NET_CHAT_LINES);
    const int first = std::max(0, count - std::clamp(at.rows, 0, NET_CHAT_LINES));
    for (int i = first; i < count; ++i) {
      const s_chat_line& line = history->line[i];
      char said[NET_CHAT_TEXT];
      std::memcpy(said, line.text, sizeof said);
      said[sizeof said - 1] = '\0';
      if (Speaker_Name(line.sender, name)) {
        std::snprintf(text, sizeof text, "(%s)  %s", name, said);
      } else {
        std::snprintf(text, sizeof text, "( GNN )  %s", said);
      }
      Set_Font_Style(kWaitTextStyle, Speaker_Colors(line.sender));
      Squeeze_Print(at.x, at.log_y + kChatLine * (i - first), text, kChatWidth);
    }
  }
  const int own = Own_Speaker();
  if (scr.chat_field == FIELD_NONE || own < 0 || !Speaker_Name(own, name)) return;
  std::snprintf(text, sizeof text, "(%s)  ", name);
  Set_Font_Style(kWaitTextStyle, Speaker_Colors(own));
  Print(at.x, at.prompt_y + kPromptDY, text);
}

void Add_Chat_Field() {
  char name[kNameBytes];
  const int own = Own_Speaker();
  if (own < 0 || !Speaker_Name(own, name)) return;
  char prompt[kNameBytes + 8];
  std::snprintf(prompt, sizeof prompt, "(%s)  ", name);
  Set_Font_Style(kWaitTextStyle, Speaker_Colors(own));
  const int pw = Get_String_Width(prompt);
  scr.chat_field = Add_Continuous_String_Input_Field(
      scr.chat.x + pw, scr.chat.prompt_y, kChatWidth - pw - 3, kChatHeight, scr.chat_line,
      NET_CHAT_TEXT, 0, nullptr, -1, 0);
  scr.chat_started = false;
}

void Chat_Step(int input) {
  if (scr.chat_field == FIELD_NONE) return;
  const bool editing = input_field_active != 0 && active_input_field_number == scr.chat_field;
  if (input > 0 && (input == scr.chat_field || input == scr.screen_field)) {
    if (editing) Copy_Continuous_String();
    if (scr.chat_line[0] != '\0') Send_Chat_Line(scr.chat_line);
    std::memset(scr.chat_line, 0, sizeof scr.chat_line);
    input_field_active = 0;
    active_input_field_number = -1;
    scr.chat_started = false;
  }
  if (!scr.chat_started || (input_field_active == 0 && active_input_field_number == -1)) {
    input_field_active = 1;
    active_input_field_number = static_cast<std::int16_t>(scr.chat_field);
    // A line begun before a box took the input goes on.
    std::memset(continuous_string, 0, sizeof continuous_string);
    std::memcpy(continuous_string, scr.chat_line, strnlen(scr.chat_line, NET_CHAT_TEXT - 1));
    cursor_count = cursor_on = 0;
    active_input_field_first = 0;
    scr.chat_started = true;
  }
}

}  // namespace net_screens

using namespace net_screens;

void Load_Net_Next_Turn_Screen(int fade) {
  if (!Can_Show() || player == nullptr) return;
  scr = State{};
  scr.kind = KIND_WAIT;
  scr.allow_chat = true;
  std::memset(scr.chat_line, 0, sizeof scr.chat_line);
  scr.animation = Far_Reload(MULTIGM_ARCHIVE, MP_WAIT_ANIMATION_ENTRY, screen_seg);
  scr.panel = Far_Reload_Next(MULTIGM_ARCHIVE, MP_WAIT_PANEL_ENTRY, screen_seg);
  scr.chat_area = Far_Reload_Next(MULTIGM_ARCHIVE, MP_CHAT_AREA_ENTRY, screen_seg);
  scr.done_fill = Far_Reload_Next(MULTIGM_ARCHIVE, MP_TURN_DONE_ENTRY, screen_seg);
  scr.background = nullptr;
  scr.start_button = nullptr;
  scr.humans = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    scr.banner[p] = nullptr;
    if (!Living_Human(p)) continue;
    ++scr.humans;
    scr.banner[p] = Far_Reload_Next(MULTIGM_ARCHIVE, Mp_Small_Banner_Entry(p), screen_seg);
  }
  Get_Net_Next_Turn_Player_Colors();
  Center_Panel();
  scr.chat.x = scr.x + kChatX;
  scr.chat.log_y = scr.y + kChatLogY;
  scr.chat.rows = NET_CHAT_LINES;
  scr.chat.prompt_y = scr.y + kChatPromptY;
  scr.frame = 0;
  scr.full_redraw = true;
  scr.draw = Draw_Net_Next_Turn_Screen;
  Set_Refresh_Full();
  if (fade != 0) Fast_Fade_Out();
  Draw_Net_Next_Turn_Screen();
  if (fade != 0) {
    Fade_In_Drawn_Page();
  } else {
    Toggle_Pages();
  }
  Set_Mouse_List(mouse_list_arrow, 1);
  Assign_Auto_Function(Draw_Net_Next_Turn_Screen, kPassTicks);
  Add_Net_Next_Turn_Fields();
}

void Add_Net_Next_Turn_Fields() {
  Clear_Fields();
  scr.chat_field = scr.screen_field = scr.start_field = FIELD_NONE;
  if (scr.kind != KIND_WAIT) return;
  Add_Chat_Field();
  scr.screen_field = Add_Hidden_Field(0, 0, 639, 479, "", -1);
}

void Draw_Net_Next_Turn_Screen() {
  if (scr.kind != KIND_WAIT) return;
  if (scr.full_redraw || FULL_DRAW_SCREEN_FLAG != 0) {
    Draw_Waiting_Back();
    scr.full_redraw = false;
    FULL_DRAW_SCREEN_FLAG = 0;
  }
  Set_Page_Off();
  Copy_Back_To_Off();
  Draw_Animation(scr.x + kAnimationX, scr.y + kAnimationY);
  Draw_Humans();
  Draw_Chat();
}

void Chat_Box_Input_Loop() {
  // An information screen whose set-up has gone on to other screens is
  // gone.
  if (scr.kind == KIND_INFO && (auto_active_flag == 0 || function != scr.draw)) scr = State{};
  // Without a screen (headless, the game runner, before one is loaded) a
  // wait step only runs the pump.
  if (scr.kind == KIND_NONE || scr.draw == nullptr || !Input_Can_Come() ||
      off_page_buffer == nullptr) {
    Qov_Update();
    plat::clock::idle();
    return;
  }
  // A popup or a battle shown meanwhile took the fields and the page: the
  // waiting screen's come back.
  if (scr.kind == KIND_WAIT && !Chat_Field_Is_Ours()) {
    Add_Net_Next_Turn_Fields();
    scr.full_redraw = true;
    Assign_Auto_Function(Draw_Net_Next_Turn_Screen, kPassTicks);
  }
  const std::int16_t outer = running_inner_screen;
  running_inner_screen = static_cast<std::int16_t>(scr.kind == KIND_WAIT ? INNER_SCREEN_NET_WAIT
                                                                         : INNER_SCREEN_NET_INFO);
  Mark_Time();
  // An information screen's input is the chat's, unless its set-up reads
  // it itself; one without chat takes none.
  if (scr.kind == KIND_WAIT || (scr.chat_field != FIELD_NONE && !scr.own_input)) {
    const int input = Get_Input();
    // Escape on a set-up's information screen is the human leaving it.
    if (input == -1 && scr.kind == KIND_INFO) info_escape = true;
    Chat_Step(input);
  }
  scr.draw();
  _TOGGLE_PAGES();
  Release_Time(kPassTicks);
  running_inner_screen = outer;
}

bool Net_Screen_Up() {
  return scr.kind != KIND_NONE && scr.draw != nullptr;
}

bool Take_Net_Info_Escape() {
  const bool taken = info_escape;
  info_escape = false;
  return taken;
}

void Net_Screens_Off() {
  if (scr.kind == KIND_NONE) return;
  if (input_field_active != 0 && active_input_field_number == scr.chat_field) {
    input_field_active = 0;
    active_input_field_number = -1;
  }
  Deactivate_Auto_Function();
  Clear_Fields();
  scr = State{};
}
