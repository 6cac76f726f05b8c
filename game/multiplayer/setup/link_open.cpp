// Opening the link of a set-up: the network's lobby game, the modem's call
// or the cable. Each failure says why, closes what was opened and leaves
// the set-up.
#include <cstdio>
#include <cstring>

#include "engine/dos/dos.h"
#include "engine/fields/fields.h"
#include "engine/modem/modem.h"
#include "engine/net/debuglog.h"
#include "engine/net/link.h"
#include "engine/net/netapi.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/screens/net_screens.h"
#include "game/multiplayer/screens/screens.h"
#include "game/multiplayer/setup/common.h"
#include "game/multiplayer/setup/setup.h"
#include "game/ui/boxes.h"

namespace {

constexpr char kLobbyPassword[] = "";
constexpr char kLobbyPlayerName[] = "myname";
constexpr int kLobbyPlayers = 8;
// A modem error line longer than this says what went wrong.
constexpr std::size_t kModemErrorMin = 1;

// The ticks of 1/100 s the modem waits are counted in.
std::uint32_t Ticks() {
  return Net_Clock();
}

// Runs the pump until the modem has a carrier or the wait is over.
bool Wait_For_Carrier() {
  const std::uint32_t start = Ticks();
  while (Modem_Connected() == 0) {
    if (Ticks() - start >= NET_CARRIER_WAIT_TICKS) return false;
    Qov_Update();
    plat::clock::idle();
  }
  return true;
}

// The game's name in the lobby: the one the settings hold, else the one
// the load page gave a saved game, else a new game's name from the clock.
void Set_Lobby_Name() {
  char name[NET_LOBBY_NAME_BYTES] = {};
  if (settings.game_name[0] != '\0') {
    std::memcpy(name, settings.game_name, sizeof name - 1);
  } else if (net.lobby_name[0] != '\0') {
    std::memcpy(name, net.lobby_name, sizeof name - 1);
  } else {
    Name_Game_From_Clock(name, sizeof name, MP_NEW_GAME_NAME_STEM, MP_NEW_GAME_NAME_LETTERS);
  }
  std::memcpy(net.lobby_name, name, sizeof net.lobby_name);
  net.lobby_name[NET_LOBBY_NAME_BYTES - 1] = '\0';
}

// Where nobody can choose from the list: the game of the set name when it
// is listed, else the first game listed, within the wait.
int Choose_Listed_Game() {
  const bool listed = Setup_Wait(
      [] {
        const int n = Net_Update_Game_List();
        for (int i = 0; i < n; ++i) {
          if (net.lobby_name[0] == '\0' ||
              std::strncmp(Net_Get_Game_Name(i), net.lobby_name, NET_LOBBY_NAME_BYTES - 1) == 0) {
            std::snprintf(net.lobby_name, sizeof net.lobby_name, "%s", Net_Get_Game_Name(i));
            return true;
          }
        }
        return false;
      },
      net_setup_wait_seconds);
  return listed ? 0 : -1;
}

int Open_Lobby_Game(bool setup_host) {
  if (setup_host) {
    Set_Lobby_Name();
    if (Lumo_Net_Create_Game(NET_GAME_ID, net.lobby_name, kLobbyPlayers, kLobbyPassword,
                             kLobbyPlayerName) == 0) {
      return Leave_Setup(Module_String(LS_comm_failure_string), true);
    }
    return 1;
  }
  const int chosen = Input_Can_Come() ? Choose_Multi_Network_Game_Screen() : Choose_Listed_Game();
  if (chosen != 0 || net.lobby_name[0] == '\0') return Leave_Setup(nullptr, true);
  if (Net_Join_Game(net.lobby_name, kLobbyPassword, kLobbyPlayerName) == 0) {
    return Leave_Setup(Module_String(LS_game_full_string), true);
  }
  return 1;
}

int Open_Serial(bool setup_host) {
  if (setup_host) {
    Set_Null_Modem_Host();
  } else {
    Set_Null_Modem_Slave();
  }
  if (net.link_kind == NET_LINK_MODEM) {
    const int called = setup_host ? Do_Dial(&net.modem_init) : Do_Answer();
    if (called == 0) return Leave_Setup(nullptr, false);
    return 1;
  }
  // The cable's other end may not be there yet.
  if (!Wait_For_Carrier()) return Leave_Setup(Module_String(LS_comm_failure_string), true);
  return 1;
}

}  // namespace

int Open_Net_Link(bool setup_host) {
  if (net.link_kind == NET_LINK_IPX && Windows_Check() != 0) {
    return Leave_Setup(Module_String(LS_windows_string), false);
  }
  if (Lumo_Net_Init() == 0) {
    Net_Uninit();
    return Leave_Setup(Module_String(LS_comm_failure_string), false);
  }
  Net_Set_Give_Up_Check(Setup_Gives_Up_Send);
  const int opened =
      net.link_kind == NET_LINK_IPX ? Open_Lobby_Game(setup_host) : Open_Serial(setup_host);
  if (opened == 0) return 0;
  net.link_open = 1;
  Take_Link_Id();
  if (setup_host) {
    net.setup_host_id = net.my_net_id;
    net.nebulae_allowed = nebula_screen_seg != nullptr ? 1 : 0;
  }
  OutputDebugString("Link open: machine %d, kind %d.\n", net.my_net_id, net.link_kind);
  return 1;
}

int Do_Dial(const s_modem_init_string* strings) {
  if (strings == nullptr || Modem_Dial_Number(strings) == 0) {
    Message_Box(Module_String(LS_dialing_failed_error));
    Net_Uninit();
    return 0;
  }
  char error[96] = {};
  Get_Modem_Error(error);
  if (std::strlen(error) > kModemErrorMin) {
    Message_Box(error);
    Net_Uninit();
    return 0;
  }
  if (!Wait_For_Carrier()) {
    Message_Box(Module_String(LS_dialing_failed_error));
    Net_Uninit();
    return 0;
  }
  return 1;
}

int Do_Answer() {
  if (Modem_Reset(&net.modem_init) == 0 || Modem_Answer() == 0 || !Wait_For_Carrier()) {
    Message_Box(Module_String(LS_answering_failed_error));
    Net_Uninit();
    return 0;
  }
  return 1;
}
