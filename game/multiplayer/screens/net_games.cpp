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

constexpr int kGamesPassTicks = 2;
// At most ten of the lobby's games are shown; later ones are not read.
constexpr int kGamesListedGames = 10;
constexpr int kGamesFirstRowY = 67;
constexpr int kGamesRowHeight = 27;
constexpr int kGamesRowX1 = 38, kGamesRowX2 = 400;
constexpr int kGamesRowFieldHeight = 22;
constexpr int kGamesTextX = 46;
constexpr int kGamesTextWidth = 340;
constexpr int kGamesCancelX = 175, kGamesCancelY = 342;
constexpr int kGamesPulseSteps = 5;

// The list's pictures, names, fields and pulse are shared by the reader, the frame function and
// the loop, and cleared after each run.
struct Game_List {
  std::uint8_t* background = nullptr;
  std::uint8_t* panel = nullptr;
  std::uint8_t* cancel = nullptr;
  std::int16_t row_field[kGamesListedGames] = {};
  std::int16_t cancel_field = FIELD_NONE;
  // Names are copied from the lobby with the last byte left at zero, so each one stays terminated.
  char names[kGamesListedGames][NET_LOBBY_NAME_BYTES] = {};
  int games = 0;
  int x = 0, y = 0;
  int pulse = 0, pulse_step = 1;
};

Game_List game_list;

void Reset_Game_List() {
  game_list = Game_List{};
}
Module_Reset_Registration reset_game_list("network game list", Reset_Game_List);

void Draw_Game_List() {
  Fill(0, 0, 639, 479, 0);
  if (game_list.background != nullptr) Draw(0, 0, game_list.background);
  Draw(static_cast<std::int16_t>(game_list.x), static_cast<std::int16_t>(game_list.y),
       game_list.panel);
}

// The lobby's games as they are now: their names, and a field for each row
// that holds one.
void Read_Games() {
  // Games with a null or empty name are skipped and the rest move up, so rows have no gaps. Names
  // are refreshed on every call.
  const int count = Net_Get_Game_Count();
  int games = 0;
  for (int i = 0; i < count && games < kGamesListedGames; ++i) {
    const char* name = Net_Get_Game_Name(i);
    if (name == nullptr || name[0] == '\0') continue;
    std::memset(game_list.names[games], 0, sizeof game_list.names[games]);
    std::strncpy(game_list.names[games], name, sizeof game_list.names[games] - 1);
    ++games;
  }
  // Fields are rebuilt only when the count of games changes. The setup sets the count to −1, so
  // the first call always builds them, even for zero games.
  if (games == game_list.games) return;
  game_list.games = games;
  // Clearing the fields also removes the cancel button, so it is added again after the rows.
  Clear_Fields();
  for (int row = 0; row < kGamesListedGames; ++row) {
    game_list.row_field[row] = FIELD_NONE;
    if (row >= games) continue;
    // With the panel at y = 0, row 2 starts at 67 + 2 × 27 = 121, and its field reaches 121 + 22 =
    // 143.
    const int y = game_list.y + kGamesFirstRowY + kGamesRowHeight * row;
    game_list.row_field[row] = static_cast<std::int16_t>(Add_Hidden_Field(
        game_list.x + kGamesRowX1, y, game_list.x + kGamesRowX2, y + kGamesRowFieldHeight, "", -1));
  }
  game_list.cancel_field = static_cast<std::int16_t>(Add_Button_Field(
      game_list.x + kGamesCancelX, game_list.y + kGamesCancelY, "", game_list.cancel, "\x1b", -1));
}

// Leaving the list without a game: the menu, and no network.
int Cancelled() {
  // The next screen is the multiplayer menu. The network is shut down and the lobby name zeroed,
  // and the function returns −1.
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
  // The same bounce as the empire list: 0 up to 4 and back.
  game_list.pulse += game_list.pulse_step;
  if (game_list.pulse <= 0 || game_list.pulse >= kGamesPulseSteps - 1)
    game_list.pulse_step = -game_list.pulse_step;
  for (int row = 0; row < game_list.games; ++row) {
    const int y = game_list.y + kGamesFirstRowY + kGamesRowHeight * row;
    const bool lit = game_list.row_field[row] == under;
    Set_Font_Style(1, Font_Colors2(1, MP_TEXT_EDGE, MP_TEXT_PULSE + (lit ? game_list.pulse : 0)));
    Squeeze_Print(game_list.x + kGamesTextX, y + 6, game_list.names[row], kGamesTextWidth);
  }
}

int Choose_Multi_Network_Game_Screen() {
  // Where no one can choose, no game is joined.
  if (!net_screens::Can_Show()) return Cancelled();
  const std::int16_t outer = running_inner_screen;
  running_inner_screen = INNER_SCREEN_NET_GAMES;
  Set_Refresh_Full();
  game_list.background = Far_Reload(MULTIGM_ARCHIVE, MP_BACKGROUND_ENTRY, screen_seg);
  game_list.panel = Far_Reload_Next(MULTIGM_ARCHIVE, MP_GAME_LIST_ENTRY, screen_seg);
  game_list.cancel = Far_Reload_Next(MULTIGM_ARCHIVE, MP_LIST_CANCEL_ENTRY, screen_seg);
  // The panel is centred from its header size, and each coordinate is held at 0 or more.
  const s_animation_header h = Picture_Header(game_list.panel);
  game_list.x = (640 - h.ddx) / 2 > 0 ? (640 - h.ddx) / 2 : 0;
  game_list.y = (480 - h.ddy) / 2 > 0 ? (480 - h.ddy) / 2 : 0;
  Fade_Into_Screen(Draw_Game_List, nullptr, MULTIPLAYER_PALETTE);
  Set_Page_Back();
  Draw_Game_List();
  Set_Page_Off();
  // Setting the count to −1 forces Read_Games to build the fields.
  game_list.games = -1;
  Read_Games();
  Set_Mouse_List(mouse_list_arrow, 1);
  Assign_Auto_Function(Draw_Net_Game_List_Screen, kGamesPassTicks);
  // result stays 1 while the list is up. It becomes −1 on cancel and 0 when a game is chosen.
  int result = 1;
  Run_Input_Loop(kGamesPassTicks, [&](int input) {
    if (input == -1 || (input > 0 && input == game_list.cancel_field)) {
      result = -1;
      return Loop_Step::kLeave;
    }
    for (int row = 0; row < game_list.games && input > 0; ++row) {
      if (input != game_list.row_field[row]) continue;
      // The lobby name is zeroed before the copy, which leaves out its last byte, so the name
      // always ends in a terminator.
      std::memset(net.lobby_name, 0, sizeof net.lobby_name);
      std::memcpy(net.lobby_name, game_list.names[row], sizeof net.lobby_name - 1);
      result = 0;
    }
    // While nothing is chosen, the lobby is read again each step, so the list follows games that
    // come and go.
    if (result <= 0) return Loop_Step::kLeave;
    Read_Games();
    Draw_Net_Game_List_Screen();
    return Loop_Step::kPresent;
  });
  Deactivate_Auto_Function();
  Clear_Fields();
  running_inner_screen = outer;
  Reset_Game_List();
  // On cancel, Cancelled runs after the screen is torn down; a chosen game returns 0.
  return result < 0 ? Cancelled() : 0;
}
