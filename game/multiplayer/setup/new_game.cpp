// A new network or modem game: the set-up host waits for the joiners, seats
// them, chooses its race and sends them the header; each joiner takes its
// seat and chooses its race; the host makes the galaxy and sends every
// joiner the whole game.
#include "game/model/newgame/new_game.h"

#include <algorithm>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/modem/modem.h"
#include "engine/net/debuglog.h"
#include "engine/net/netapi.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/election.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/screens/net_screens.h"
#include "game/multiplayer/setup/common.h"
#include "game/multiplayer/setup/setup.h"
#include "game/multiplayer/turn.h"
#include "game/services/multiplayer.h"
#include "game/ui/boxes.h"

namespace {

// A game of several humans has two players at the least.
int Game_Players() {
  return std::clamp<int>(settings.num_players, 2, MAX_PLAYERS);
}

// The lobby until the start field is accepted or it holds the game's
// player count; false when the set-up was left.
bool Wait_For_Joiners() {
  Reload_Waiting_For_Joiners_Screen();
  const int start_field = Add_Waiting_For_Joiners_Field();
  int enough = Game_Players();
  if (!Input_Can_Come() && net_setup_start_users > 0) {
    enough = std::min(enough, net_setup_start_users);
  }
  const std::uint64_t end =
      plat::clock::now_us() + std::uint64_t{net_setup_wait_seconds} * 1000000u;
  for (;;) {
    const int users = Net_Get_Users(nullptr);
    if (users >= enough) return true;
    const int input = Input_Can_Come() ? Net_Info_Chat(Get_Input()) : 0;
    if (input == -1) return false;
    const bool timed_out = plat::clock::now_us() >= end;
    // A wait that nobody ends by hand ends as if the start were accepted.
    if ((input > 0 && input == start_field) || timed_out) {
      if (users > 1) return true;
      if (Confirmation_Box(Module_String(LS_really_start_with_only_1_msg))) return true;
      if (timed_out) return false;
      Reload_Waiting_For_Joiners_Screen();
    }
    net_wait_step();
  }
}

// The seats: player i the lobby's user i (the cable's two ends), this
// machine player 0 when it has no seat of its own.
void Seat_Humans(s_net_header* header) {
  std::uint8_t users[MAX_PLAYERS * 8] = {};
  const int listed = Net_Get_Users(users);
  const int humans = std::clamp(std::min(listed, Game_Players()), 1, MAX_PLAYERS);
  net.living_humans = static_cast<std::uint8_t>(humans);
  net.net_phase = NET_PHASE_HOST_WAITING;
  Clear_New_Game_Records();
  PLAYER_NUM = -1;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    player[p].home_planet = -1;
    player[p].net_user_id = p < humans ? static_cast<std::int16_t>(users[p]) : NET_ID_NONE;
    if (player[p].net_user_id == net.my_net_id && PLAYER_NUM < 0) {
      PLAYER_NUM = static_cast<std::int16_t>(p);
    }
  }
  if (PLAYER_NUM < 0) {
    player[0].net_user_id = net.my_net_id;
    PLAYER_NUM = 0;
  }
  NUM_PLAYERS = static_cast<std::int16_t>(Game_Players());
  *header = {};
  header->setup_host = net.my_net_id;
  header->humans = net.living_humans;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    header->net_ids[p] = player[p].net_user_id == NET_ID_NONE ? 0 : player[p].net_user_id;
  }
  const std::uint8_t game[8] = {
      settings.random_events, settings.difficulty, static_cast<std::uint8_t>(NUM_PLAYERS),
      settings.galaxy_size,   settings.galaxy_age, settings.strategic_combat,
      settings.tech_level,    settings.zirodozs};
  std::memcpy(header->settings, game, sizeof header->settings);
  std::strncpy(header->build_date, NET_VERSION_TEXT, sizeof header->build_date - 1);
}

// The humans still seated have sent their records; a seat whose record
// never came goes to the computer.
bool Records_In() {
  for (int p = 0; p < net.living_humans && p < MAX_PLAYERS; ++p) {
    if (player[p].net_user_id != NET_ID_NONE && net.record_received[p] == 0) return false;
  }
  return true;
}

// Every grant and release of a colour or race has gone to the machines (the
// pump sends them one a call while the link is idle).
bool Choices_Told() {
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (net.banner_pending[p] != 0 || net.race_pending[p] != 0 || net.release_pending[p] != 0 ||
        net.release_ack_pending[p] != 0) {
      return false;
    }
  }
  return true;
}

void Seat_Missing_Records() {
  int humans = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (p < net.living_humans && net.record_received[p] != 0) {
      player[p].objective = OBJECTIVE_HUMAN;
      ++humans;
      continue;
    }
    if (player[p].net_user_id != NET_ID_NONE) {
      OutputDebugString("Player %d sent no race: the computer plays it.\n", p);
    }
    player[p].net_user_id = NET_ID_NONE;
    player[p].objective = 0;
    if (player[p].race < NET_RACE_FLAGS) race_flag[player[p].race] = 0;
    player[p].race = 0;
    player[p].banner = NET_NO_BANNER;
  }
  net.living_humans = static_cast<std::uint8_t>(humans);
}

void Clear_Choices() {
  std::memset(net.record_received, 0, sizeof net.record_received);
  std::memset(color_flag, 0, sizeof color_flag);
  std::memset(race_flag, 0, sizeof race_flag);
  std::memset(net.banner_pending, 0, sizeof net.banner_pending);
  std::memset(net.race_pending, 0, sizeof net.race_pending);
  std::memset(net.release_pending, 0, sizeof net.release_pending);
  std::memset(net.release_ack_pending, 0, sizeof net.release_ack_pending);
  net.release_wait = 0;
}

}  // namespace

void Draw_Free_Banners() {
  for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
    if (player[p].banner != NET_NO_BANNER) continue;
    int chosen = -1;
    int k = 0;
    for (int c = NET_COLOR_FLAGS - 1; c >= 0; --c) {
      bool held = false;
      for (int q = 0; q < NUM_PLAYERS && q < MAX_PLAYERS; ++q) held = held || player[q].banner == c;
      if (held) continue;
      ++k;
      if (Random(k) == 1) chosen = c;
    }
    if (chosen >= 0) player[p].banner = static_cast<std::uint8_t>(chosen);
  }
}

int Start_Net_Screen() {
  Begin_Setup(NET_PHASE_HOST_CREATING);
  if (Open_Net_Link(true) == 0) return 0;
  if (net.link_kind == NET_LINK_IPX) {
    if (!Wait_For_Joiners()) return Leave_Setup(nullptr, true);
    Net_Disable_New_Players();
  }
  s_net_header header;
  Seat_Humans(&header);
  Clear_Choices();
  net.net_phase = NET_PHASE_HOST_RACES;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    player[p].banner = NET_NO_BANNER;
    player[p].race = NET_NO_RACE;
  }
  if (!Net_Choose_Race(&player[PLAYER_NUM]) || player[PLAYER_NUM].race >= NET_RACE_FLAGS ||
      Setup_Escaped()) {
    return Leave_Setup(nullptr, true);
  }
  player[PLAYER_NUM].objective = OBJECTIVE_HUMAN;
  // The waiting page shows while the header goes: a partner that does not
  // answer holds the send up to the link's silence limit.
  net.record_received[PLAYER_NUM] = 1;
  Reload_Wait_For_Race_Info();
  Qov_Send_Message(NET_TO_ALL, MSG_HEADER, &header, sizeof header);
  Tell_Unseated_Users(MSG_HEADER, header);
  // The own choices reach the joiners after the header that seats them.
  net.banner_pending[PLAYER_NUM] = 1;
  net.race_pending[PLAYER_NUM] = 1;
  if (!Setup_Wait(Records_In, net_setup_wait_seconds)) {
    if (Setup_Escaped()) return Leave_Setup(nullptr, true);
    OutputDebugString("Not every joiner chose a race in time.\n");
  }
  // The last grants go out before the game: a machine never hears of a
  // choice after the image, nor misses one.
  if (!Setup_Wait(Choices_Told, net_answer_wait_seconds)) {
    if (Setup_Escaped()) return Leave_Setup(nullptr, true);
    OutputDebugString("The last colour and race grants could not be sent.\n");
  }
  Seat_Missing_Records();
  Reload_Generating_Map_Info();
  const std::int16_t own = PLAYER_NUM;
  Init_New_Game(settings.difficulty, settings.galaxy_size, settings.galaxy_age, NUM_PLAYERS,
                settings.strategic_combat, settings.tech_level);
  PLAYER_NUM = own;
  Draw_Free_Banners();
  Reload_Sending_Data_Info();
  if (net.nebulae_allowed == 0) NUM_NEBULAS = 0;
  Start_Combat_Slots();
  return Send_Whole_Game();
}

int Net_Select_Race() {
  if (!Net_Choose_Race(&player[PLAYER_NUM]) || Setup_Escaped()) {
    return Leave_Setup(nullptr, true);
  }
  if (Setup_Host_Lost() || player[PLAYER_NUM].race >= NET_RACE_FLAGS) {
    return Leave_Setup(Module_String(LS_lost_net_user_error), true);
  }
  player[PLAYER_NUM].objective = OBJECTIVE_HUMAN;
  Reload_Generating_Map_Info();
  Net_Release_Chunks();
  net.net_phase = NET_PHASE_BATTLES_OVER;
  Qov_Send_Message(net.setup_host_id, MSG_PLAYER_RECORD, &player[PLAYER_NUM], sizeof(s_player));
  if (!Receive_Whole_Game()) return 0;
  net.net_phase = NET_PHASE_RUNNING;
  Init_New_Session();
  Prepare_Main_Screen();
  return 1;
}

int Join_Net_Screen() {
  Begin_Setup(NET_PHASE_WAIT_HEADER);
  for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = NET_ID_NONE;
  if (Open_Net_Link(false) == 0) return 0;
  Reload_Join_Net_Screen();
  std::memset(color_flag, 0, sizeof color_flag);
  std::memset(race_flag, 0, sizeof race_flag);
  Setup_Wait(
      [] {
        // A modem's caller that hangs up leaves its modem answering the
        // next call: the page says so until one comes.
        if (net.link_kind == NET_LINK_MODEM) Set_Join_Call_Lost(Modem_Connected() == 0);
        return net.net_phase != NET_PHASE_WAIT_HEADER;
      },
      net_setup_wait_seconds);
  if (Setup_Escaped()) return Leave_Setup(nullptr, true);
  const std::int32_t nebulae = nebula_screen_seg != nullptr ? 1 : 0;
  switch (net.net_phase) {
    case NET_PHASE_HEADER_IN:
      Qov_Send_Message(net.setup_host_id, MSG_NEBULAE, &nebulae, sizeof nebulae);
      return Net_Select_Race();
    case NET_PHASE_POSITIONS_IN:
      Qov_Send_Message(net.setup_host_id, MSG_NEBULAE, &nebulae, sizeof nebulae);
      return Net_Pick_Position();
    case NET_PHASE_NO_SEAT:
      return Leave_Setup(Module_String(LS_no_more_player_slots_error), true);
    default:
      // No game spoke to this machine.
      return Leave_Setup(Module_String(LS_comm_failure_string), true);
  }
}
