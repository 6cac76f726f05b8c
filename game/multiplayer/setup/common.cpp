#include "game/multiplayer/setup/common.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/init/reset.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/net/debuglog.h"
#include "engine/net/netapi.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/new_game.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/battle_states.h"
#include "game/multiplayer/election.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/screens/net_screens.h"
#include "game/multiplayer/setup/setup.h"
#include "game/multiplayer/turn.h"
#include "game/services/mainscreen.h"
#include "game/services/newgame.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"

namespace {
// A send's wait on the link that Escape may end (ticks of the link).
constexpr std::uint32_t kSendEscapeTicks = 100;
bool setup_escaped = false;

// The sends whose waits the give-up check saw lately, each by the link
// time its wait began, with the key ring's write position then: only an
// Escape typed while a send waits is taken as leaving. A few are kept, so
// that a check made within another send's wait (a refused send asks too)
// does not make that send forget its own.
struct Watched_Send {
  bool watching = false;
  std::uint32_t since = 0;
  std::uint8_t keys_from = 0;
  std::uint32_t used = 0;  // when last asked, in checks
};
struct Watched_Sends {
  std::array<Watched_Send, 4> sends{};
  std::uint32_t checks = 0;
};
Watched_Sends watched;

// The send whose wait began at since, watched from now on if it is new (in
// the place of the one asked about longest ago).
const Watched_Send& Watch_Send(std::uint32_t since) {
  ++watched.checks;
  Watched_Send* oldest = &watched.sends[0];
  for (Watched_Send& w : watched.sends) {
    if (w.watching && w.since == since) {
      w.used = watched.checks;
      return w;
    }
    if (!w.watching || (oldest->watching && w.used < oldest->used)) oldest = &w;
  }
  *oldest = Watched_Send{true, since, key_write, watched.checks};
  return *oldest;
}

// The header that seats the game's humans, as the set-up host sent it, and
// the machines that were counted in the game since (each seated by it or
// told it is not), by id: each is told once in a set-up, however often it
// leaves and comes back.
struct Kept_Header {
  bool kept = false;
  std::uint16_t id = 0;
  s_net_header header{};
  std::array<bool, 256> known{};
};
Kept_Header kept_header;

const Initial_Values initial_setup{setup_escaped, watched, kept_header};
}  // namespace

void Begin_Setup(std::uint8_t phase) {
  setup_escaped = false;
  watched = Watched_Sends{};
  kept_header = Kept_Header{};
  Take_Net_Info_Escape();
  net_setting_up = true;
  net.net_phase = phase;
  Drop_Lobby_Chat();
  Net_Release_Chunks();
  Net_Init_Host_Election();
  Reload_Initializing_Net_Info();
}

void Start_Combat_Slots() {
  for (auto& slot : net.combat_slot) {
    slot[COMBAT_SLOT_STATE] = BATTLE_BETWEEN_TURNS;
    slot[COMBAT_SLOT_AI_TALK] = NET_NO_PLAYER;
  }
}

void Setup_Frame() {
  if (Input_Can_Come()) {
    Chat_Box_Input_Loop();
    // Under a screen of its own (the race or banner page asking the set-up
    // host) nothing reads the keys while the set-up waits: Escape typed
    // meanwhile leaves the set-up, the other keys are dropped.
    if (!Net_Screen_Up()) {
      while (Keyboard_Status() != 0) {
        if (Read_Key() == KEY_ESC) setup_escaped = true;
      }
    }
  }
  if (Take_Net_Info_Escape()) setup_escaped = true;
  net_wait_step();
}

bool Setup_Escaped() {
  return setup_escaped;
}

bool Setup_Gives_Up_Send(std::uint32_t since, std::uint32_t waited_ticks) {
  // Once the game runs, every send goes, whatever was typed.
  if (!net_setting_up || net.net_phase == NET_PHASE_RUNNING) return false;
  const Watched_Send& send = Watch_Send(since);
  if (!setup_escaped && waited_ticks >= kSendEscapeTicks &&
      Key_In_Ring_Since(KEY_ESC, send.keys_from)) {
    OutputDebugString("Escape while a send waited: the set-up is left.\n");
    setup_escaped = true;
  }
  return setup_escaped;
}

int Leave_Setup(const char* text, bool close) {
  OutputDebugString("Set-up left: %s\n", text != nullptr ? text : "cancelled");
  // Left with Escape while a send held a page: the key (and what was typed
  // with it) goes with the set-up, not to the menu.
  if (setup_escaped) {
    while (Keyboard_Status() != 0) Read_Key();
  }
  if (close) Qov_Net_Uninit();
  if (text != nullptr) Message_Box(text);
  Net_Release_Chunks();
  net.net_phase = NET_PHASE_NONE;
  net_setting_up = false;
  Drop_Lobby_Chat();
  Deactivate_Auto_Function();
  Clear_Fields();
  current_screen = SCREEN_MULTIPLAYER;
  return 0;
}

bool Setup_Host_Lost() {
  return net.link_open == 0 || net.setup_host_id == NET_ID_NONE ||
         Net_Id_To_Player_Id(net.setup_host_id) < 0;
}

void Tell_Unseated_Users(std::uint16_t id, const s_net_header& header) {
  kept_header = Kept_Header{};
  kept_header.kept = true;
  kept_header.id = id;
  kept_header.header = header;
  // The machines counted now, each once.
  for (int told = 0; told <= NET_MAXIMUM_STATIONS && Tell_Late_Unseated_User(); ++told) {
  }
}

bool Tell_Late_Unseated_User() {
  // Once the game has begun a machine that comes learns nothing of it.
  if (!net_setting_up || !kept_header.kept || net.link_open == 0) return false;
  std::uint8_t users[NET_MAXIMUM_STATIONS] = {};
  const int listed = std::clamp(Net_Get_Users(users), 0, NET_MAXIMUM_STATIONS);
  for (int i = 0; i < listed; ++i) {
    const auto user = static_cast<std::int16_t>(users[i]);
    if (user == net.my_net_id || kept_header.known[users[i]]) continue;
    kept_header.known[users[i]] = true;
    if (Net_Id_To_Player_Id(user) >= 0) continue;
    OutputDebugString("Machine %d is in the game without a seat: told.\n", user);
    Qov_Send_Message(user, kept_header.id, &kept_header.header, sizeof kept_header.header);
    return true;
  }
  return false;
}

bool Receive_Whole_Game() {
  std::snprintf(temp_string, sizeof temp_string, Module_String(LS_waiting_fmt), "");
  const bool announced = Setup_Wait(
      [] {
        return (net.chunk_total > 0 && Net_Chunk_Data() != nullptr) || Setup_Host_Lost() ||
               net.net_phase == NET_PHASE_NO_SEAT;
      },
      net_setup_wait_seconds);
  if (Setup_Escaped()) {
    Leave_Setup(nullptr, true);
    return false;
  }
  // The game began without this machine.
  if (net.net_phase == NET_PHASE_NO_SEAT) {
    Leave_Setup(Module_String(LS_no_more_player_slots_error), true);
    return false;
  }
  if (!announced || Setup_Host_Lost()) {
    Leave_Setup(Module_String(LS_lost_net_user_error), true);
    return false;
  }
  Reload_Getting_Data_Info();
  const bool all = Setup_Wait(
      [] {
        std::snprintf(temp_string, sizeof temp_string, Module_String(LS_receiving_chunk_d_of_d),
                      net.chunks_received + 1, net.chunk_total);
        return Net_Chunks_Complete() || Setup_Host_Lost();
      },
      net_setup_wait_seconds);
  // Escape typed as the last chunk came still leaves: the human asked to go.
  if (Setup_Escaped()) {
    Leave_Setup(nullptr, true);
    return false;
  }
  if (!all || !Net_Chunks_Complete()) {
    Leave_Setup(Module_String(LS_lost_net_user_error), true);
    return false;
  }
  const bool decoded =
      Decode_Broadcast_Game_Data_Differential(Net_Chunk_Data(), Net_Chunk_Bytes(), true);
  Net_Release_Chunks();
  if (!decoded) {
    Leave_Setup(Image_Fault_Text(Net_Image_Fault()), true);
    return false;
  }
  std::memset(net.presence_sent, 0, sizeof net.presence_sent);
  return true;
}

int Send_Whole_Game() {
  net.ai_host_id = net.my_net_id;
  if (!Broadcast_Game_Data_Differential(true)) {
    return Leave_Setup(Image_Fault_Text(Net_Image_Fault()), true);
  }
  // The human left while the game went to a machine that did not answer.
  if (Setup_Escaped()) return Leave_Setup(nullptr, true);
  net.present[PLAYER_NUM] = 1;
  std::memset(net.presence_sent, 0, sizeof net.presence_sent);
  net.net_phase = NET_PHASE_RUNNING;
  Prepare_Main_Screen();
  return 1;
}

void Prepare_Main_Screen() {
  Clear_Fields();
  Deactivate_Auto_Function();
  Init_Main_Screen();
  Kestin_Init();
  Set_Defaults();
  main_screen_fade_in_flag = 1;
  Update_Ship_Icons_In_Between_Turns();
  net_setting_up = false;
  Drop_Lobby_Chat();
}
