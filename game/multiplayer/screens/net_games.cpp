// The list of the network's games to join: up to ten games the lobby
// offers, the one under the pointer pulsing; a click joins it, cancel
// leaves the network.
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/net/netapi.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/inner_screens.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/screens/net_screens.h"
#include "game/multiplayer/screens/net_state.h"
#include "game/multiplayer/screens/screens.h"
#include "game/services/multiplayer.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

namespace {

constexpr int kPassTicks = 2;
constexpr int kListedGames = 10;
constexpr int kFirstRowY = 67;
constexpr int kRowHeight = 27;
constexpr int kRowX1 = 38, kRowX2 = 400;
constexpr int kRowFieldHeight = 22;
constexpr int kTextX = 46;
constexpr int kTextWidth = 340;
constexpr int kCancelX = 175, kCancelY = 342;
constexpr int kPulseSteps = 5;

struct Game_List {
  std::uint8_t* background = nullptr;
  std::uint8_t* panel = nullptr;
  std::uint8_t* cancel = nullptr;
  std::int16_t row_field[kListedGames] = {};
  std::int16_t cancel_field = FIELD_NONE;
  char names[kListedGames][NET_LOBBY_NAME_BYTES] = {};
  int games = 0;
  int x = 0, y = 0;
  int pulse = 0, pulse_step = 1;
};

Game_List list;

void Reset_Game_List() {
  list = Game_List{};
}
Module_Reset_Registration reset_game_list("network game list", Reset_Game_List);

void Draw_Back() {
  Fill(0, 0, 639, 479, 0);
  if (list.background != nullptr) Draw(0, 0, list.background);
  Draw(static_cast<std::int16_t>(list.x), static_cast<std::int16_t>(list.y), list.panel);
}

// The lobby's games as they are now: their names, and a field for each row
// that holds one.
void Read_Games() {
  const int count = Net_Get_Game_Count();
  int games = 0;
  for (int i = 0; i < count && games < kListedGames; ++i) {
    const char* name = Net_Get_Game_Name(i);
    if (name == nullptr || name[0] == '\0') continue;
    std::memset(list.names[games], 0, sizeof list.names[games]);
    std::strncpy(list.names[games], name, sizeof list.names[games] - 1);
    ++games;
  }
  if (games == list.games) return;
  list.games = games;
  Clear_Fields();
  for (int row = 0; row < kListedGames; ++row) {
    list.row_field[row] = FIELD_NONE;
    if (row >= games) continue;
    const int y = list.y + kFirstRowY + kRowHeight * row;
    list.row_field[row] = static_cast<std::int16_t>(
        Add_Hidden_Field(list.x + kRowX1, y, list.x + kRowX2, y + kRowFieldHeight, "", -1));
  }
  list.cancel_field = static_cast<std::int16_t>(
      Add_Button_Field(list.x + kCancelX, list.y + kCancelY, "", list.cancel, "\x1b", -1));
}

// Leaving the list without a game: the menu, and no network.
int Cancelled() {
  current_screen = SCREEN_MULTIPLAYER;
  Net_Uninit();
  std::memset(net.lobby_name, 0, sizeof net.lobby_name);
  return -1;
}

}  // namespace

void Draw_Net_Game_List_Screen() {
  Set_Page_Off();
  Copy_Back_To_Off();
  const int under = Scan_Field();
  list.pulse += list.pulse_step;
  if (list.pulse <= 0 || list.pulse >= kPulseSteps - 1) list.pulse_step = -list.pulse_step;
  for (int row = 0; row < list.games; ++row) {
    const int y = list.y + kFirstRowY + kRowHeight * row;
    const bool lit = list.row_field[row] == under;
    Set_Font_Style(1, Font_Colors2(1, MP_TEXT_EDGE, MP_TEXT_PULSE + (lit ? list.pulse : 0)));
    Squeeze_Print(list.x + kTextX, y + 6, list.names[row], kTextWidth);
  }
}

int Choose_Multi_Network_Game_Screen() {
  // Where no one can choose, no game is joined.
  if (!net_screens::Can_Show()) return Cancelled();
  const std::int16_t outer = running_inner_screen;
  running_inner_screen = INNER_SCREEN_NET_GAMES;
  Set_Refresh_Full();
  list.background = Far_Reload(MULTIGM_ARCHIVE, MP_BACKGROUND_ENTRY, screen_seg);
  list.panel = Far_Reload_Next(MULTIGM_ARCHIVE, MP_GAME_LIST_ENTRY, screen_seg);
  list.cancel = Far_Reload_Next(MULTIGM_ARCHIVE, MP_LIST_CANCEL_ENTRY, screen_seg);
  const s_animation_header h = Picture_Header(list.panel);
  list.x = (640 - h.ddx) / 2 > 0 ? (640 - h.ddx) / 2 : 0;
  list.y = (480 - h.ddy) / 2 > 0 ? (480 - h.ddy) / 2 : 0;
  Fade_Into_Screen(Draw_Back, nullptr, MULTIPLAYER_PALETTE);
  Set_Page_Back();
  Draw_Back();
  Set_Page_Off();
  list.games = -1;
  Read_Games();
  Set_Mouse_List(mouse_list_arrow, 1);
  Assign_Auto_Function(Draw_Net_Game_List_Screen, kPassTicks);
  int result = 1;
  Run_Input_Loop(kPassTicks, [&](int input) {
    if (input == -1 || (input > 0 && input == list.cancel_field)) {
      result = -1;
      return Loop_Step::kLeave;
    }
    for (int row = 0; row < list.games && input > 0; ++row) {
      if (input != list.row_field[row]) continue;
      std::memset(net.lobby_name, 0, sizeof net.lobby_name);
      std::memcpy(net.lobby_name, list.names[row], sizeof net.lobby_name - 1);
      result = 0;
    }
    if (result <= 0) return Loop_Step::kLeave;
    Read_Games();
    Draw_Net_Game_List_Screen();
    return Loop_Step::kPresent;
  });
  Deactivate_Auto_Function();
  Clear_Fields();
  running_inner_screen = outer;
  Reset_Game_List();
  return result < 0 ? Cancelled() : 0;
}
