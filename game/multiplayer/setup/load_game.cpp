// A saved network or modem game opened again: the set-up host takes its
// seat, offers the saved game's seats to each machine of the lobby in turn
// (one claim at a time), gives the seats nobody took to the computer and
// sends every machine the whole game.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/net/debuglog.h"
#include "engine/net/netapi.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/empires.h"
#include "game/model/newgame/new_game.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/players.h"
#include "game/multiplayer/screens/net_screens.h"
#include "game/multiplayer/setup/common.h"
#include "game/multiplayer/setup/setup.h"
#include "game/multiplayer/turn.h"
#include "game/ui/boxes.h"

namespace {

bool Free_Human_Seat(int p, const std::uint8_t taken[MAX_PLAYERS]) {
  return p >= 0 && p < Mp_Players() && player[p].objective == OBJECTIVE_HUMAN && taken[p] == 0 &&
         player[p].eliminated == 0;
}

// A seat of the loaded game for this machine's human: chosen on the screen
// where a human can, within the set-up's wait, else (no input can come, or
// it ended while the screen was up) the first human seat free; -1 none.
int Choose_Seat(const std::uint8_t taken[MAX_PLAYERS], const Net_Choice_Wait& wait) {
  int choice = -1;
  if (Input_Can_Come()) Choose_Network_Plyrs_Screen(taken, &choice, 0, 1, &wait);
  if (choice < 0 && !Input_Can_Come()) {
    for (int p = 0; p < Mp_Players() && choice < 0; ++p) {
      if (Free_Human_Seat(p, taken)) choice = p;
    }
  }
  return Free_Human_Seat(choice, taken) ? choice : -1;
}

// The set-up host's own choice ends with its link; the lobby's machines
// wait for the game's header no longer than the set-up's wait.
bool Host_Link_Gone() {
  return net.link_open == 0;
}

// A joiner's choice ends when the offer is over: the host went on without
// it (or started), or is gone. The host holds the offer for the answer wait.
bool Offer_Over() {
  return net.net_phase != NET_PHASE_POSITIONS_IN || Setup_Host_Lost();
}

int Human_Seats() {
  int n = 0;
  for (int p = 0; p < Mp_Players(); ++p) n += player[p].objective == OBJECTIVE_HUMAN ? 1 : 0;
  return n;
}

bool Seated(std::int16_t id) {
  return Net_Id_To_Player_Id(id) >= 0;
}

// The lobby's next machine without a seat that has not turned the seats
// down; -1 none.
std::int16_t Next_Unseated(const std::vector<std::int16_t>& declined) {
  std::uint8_t users[MAX_PLAYERS * 8] = {};
  const int n = Net_Get_Users(users);
  for (int i = n - 1; i >= 0; --i) {
    const auto id = static_cast<std::int16_t>(users[i]);
    if (id == net.my_net_id || Seated(id)) continue;
    if (std::find(declined.begin(), declined.end(), id) != declined.end()) continue;
    return id;
  }
  return NET_ID_NONE;
}

// The wait for the joiners' claims; false when the set-up was left.
bool Seat_Joiners() {
  Reload_Waiting_For_Joiners_Screen();
  const int start_field = Add_Waiting_For_Joiners_Field();
  const int humans = Human_Seats();
  int enough = humans;
  if (!Input_Can_Come() && net_setup_start_users > 0) {
    enough = std::min(enough, net_setup_start_users);
  }
  const bool serial = net.link_kind != NET_LINK_IPX;
  int seated = 1;
  std::vector<std::int16_t> declined;
  std::int16_t claimant = NET_ID_NONE;
  std::uint64_t claim_end = 0;
  const std::uint64_t end =
      plat::clock::now_us() + std::uint64_t{net_setup_wait_seconds} * 1000000u;
  for (;;) {
    const std::uint64_t now = plat::clock::now_us();
    if (claimant != NET_ID_NONE) {
      // The claim is answered, given up, or its machine gone silent.
      const bool lost = net.link_kind == NET_LINK_IPX && Net_Is_User_Valid(claimant) == 0;
      if (net.position_claim == -1 || lost || now >= claim_end) {
        if (!Seated(claimant)) {
          // The seat it counted is free again.
          --seated;
          declined.push_back(claimant);
        }
        net.position_claim = -1;
        claimant = NET_ID_NONE;
      }
    }
    if (claimant == NET_ID_NONE) {
      if (seated >= enough || (serial && seated >= 2)) return true;
      const std::int16_t next = Next_Unseated(declined);
      if (next != NET_ID_NONE) {
        claimant = next;
        ++seated;
        claim_end = now + std::uint64_t{net_answer_wait_seconds} * 1000000u;
        net.position_claim = next;
        Send_Pick_Your_Position(next);
        continue;
      }
    }
    const int input = Input_Can_Come() ? Net_Info_Chat(Get_Input()) : 0;
    if (input == -1) return false;
    const bool timed_out = now >= end;
    if (claimant == NET_ID_NONE && ((input > 0 && input == start_field) || timed_out)) {
      if (seated >= humans ||
          Confirmation_Box(Module_String(LS_really_begin_game_with_unused_slots_msg))) {
        return true;
      }
      if (timed_out) return false;
      Reload_Waiting_For_Joiners_Screen();
    }
    net_wait_step();
  }
}

// Seats nobody took go to the computer; every seat with a machine is a
// human's.
void Hand_Empty_Seats_To_Computer() {
  int humans = 0;
  for (int p = 0; p < Mp_Players(); ++p) {
    if (player[p].net_user_id != NET_ID_NONE) {
      player[p].objective = OBJECTIVE_HUMAN;
      ++humans;
    } else if (player[p].objective == OBJECTIVE_HUMAN) {
      Make_Player_Into_AI(p);
    }
  }
  net.living_humans = static_cast<std::uint8_t>(humans);
  for (int p = 0; p < Mp_Players(); ++p) Do_Player_Colony_Calculations(p);
}

void Send_Load_Header() {
  s_net_header header{};
  header.settings[NET_HEADER_PLAYERS_BYTE] = static_cast<std::uint8_t>(Mp_Players());
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    header.net_ids[p] =
        p < Mp_Players() && player[p].net_user_id != NET_ID_NONE ? player[p].net_user_id : 0;
  }
  std::strncpy(header.build_date, NET_VERSION_TEXT, sizeof header.build_date - 1);
  Qov_Send_Message(NET_TO_ALL, MSG_LOAD_HEADER, &header, sizeof header);
  Tell_Unseated_Users(MSG_LOAD_HEADER, header);
}

}  // namespace

void Send_Pick_Your_Position(std::int16_t net_id) {
  std::vector<std::uint8_t> data(2 + static_cast<std::size_t>(Mp_Players()) * sizeof(s_player));
  const auto count = static_cast<std::int16_t>(Mp_Players());
  std::memcpy(data.data(), &count, sizeof count);
  std::memcpy(data.data() + 2, player, static_cast<std::size_t>(Mp_Players()) * sizeof(s_player));
  Qov_Send_Message(net_id, MSG_PLAYER_RECORDS, data.data(),
                   static_cast<std::uint16_t>(data.size()));
}

int Load_Net_Screen() {
  Begin_Setup(NET_PHASE_LOADING);
  // The machines of the saved game are not this run's.
  for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = NET_ID_NONE;
  if (Open_Net_Link(true) == 0) return 0;
  Clear_Fields();
  Deactivate_Auto_Function();
  const std::uint8_t none[MAX_PLAYERS] = {};
  const int seat = Choose_Seat(none, {net_setup_wait_seconds, Host_Link_Gone});
  if (seat < 0) return Leave_Setup(nullptr, true);
  player[seat].net_user_id = net.my_net_id;
  PLAYER_NUM = static_cast<std::int16_t>(seat);
  net.position_claim = -1;
  if (!Seat_Joiners()) return Leave_Setup(nullptr, true);
  if (net.link_kind == NET_LINK_IPX) Net_Disable_New_Players();
  Hand_Empty_Seats_To_Computer();
  if (net.nebulae_allowed == 0) {
    NUM_NEBULAS = 0;
    for (int s = 0; s < MAX_STARS; ++s) star[s].in_nebula = 0;
  }
  Reload_Sending_Data_Info();
  Start_Combat_Slots();
  Send_Load_Header();
  return Send_Whole_Game();
}

int Net_Pick_Position() {
  std::uint8_t taken[MAX_PLAYERS] = {};
  for (int p = 0; p < Mp_Players(); ++p) taken[p] = player[p].net_user_id != NET_ID_NONE ? 1 : 0;
  const int seat = Choose_Seat(taken, {net_answer_wait_seconds, Offer_Over});
  // The game began while the seat was chosen, without this machine.
  if (net.net_phase == NET_PHASE_NO_SEAT) {
    return Leave_Setup(Module_String(LS_no_more_player_slots_error), true);
  }
  if (Setup_Host_Lost()) return Leave_Setup(Module_String(LS_lost_net_user_error), true);
  const std::int32_t claim = seat;
  Qov_Send_Message(net.setup_host_id, MSG_SEAT_CLAIM, &claim, sizeof claim);
  if (seat < 0) return Leave_Setup(nullptr, true);
  Clear_Fields();
  net.net_phase = NET_PHASE_BATTLES_OVER;
  if (!Receive_Whole_Game()) return 0;
  temp_string[0] = '\0';
  int humans = 0;
  PLAYER_NUM = -1;
  for (int p = 0; p < Mp_Players(); ++p) {
    if (player[p].objective != OBJECTIVE_HUMAN) continue;
    ++humans;
    if (player[p].net_user_id == net.my_net_id) PLAYER_NUM = static_cast<std::int16_t>(p);
  }
  net.living_humans = static_cast<std::uint8_t>(humans);
  // The host did not seat this machine after all.
  if (PLAYER_NUM < 0) return Leave_Setup(Module_String(LS_no_more_player_slots_error), true);
  net.net_phase = NET_PHASE_RUNNING;
  Init_New_Session();
  Prepare_Main_Screen();
  return 1;
}
