#include "game/multiplayer/turn.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/init/reset.h"
#include "engine/net/debuglog.h"
#include "engine/net/netapi.h"
#include "engine/special/random.h"
#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/music/music.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/model/turn/next_turn.h"
#include "game/multiplayer/battle_states.h"
#include "game/multiplayer/battles.h"
#include "game/multiplayer/election.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/orders.h"
#include "game/multiplayer/players.h"
#include "game/multiplayer/screens/net_screens.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/services/multiplayer.h"
#include "game/services/shell.h"
#include "game/ui/boxes.h"
#include "game/ui/sounds.h"
#include "platform/clock.h"

namespace {

// A line in the link's log of how the turn goes.
void Trace(const char* what, int a = 0, int b = 0) {
  OutputDebugString("Seat %d, phase %d: %s %d %d.\n", PLAYER_NUM, net.net_phase, what, a, b);
}

// The bounds of the waits for another machine. Both are longer than the
// link takes to drop a machine it has not heard from (60 to 90 seconds): a
// machine is gone when the link says so, or when it still speaks but does
// not answer for this long.
constexpr std::uint32_t kAnswerWaitSeconds = 180;
// The turn host this client hands its orders to.
std::int16_t client_turn_host = NET_ID_NONE;
constexpr std::uint32_t kTurnWaitSeconds = 1800;

// Runs the wait step until done() holds; false when the limit passed first.
template <class Done>
bool Wait_Until(Done done, std::uint32_t seconds) {
  const std::uint64_t end = plat::clock::now_us() + std::uint64_t{seconds} * 1000000u;
  while (!done()) {
    if (plat::clock::now_us() >= end) return false;
    const Paced_Loop paced;
    net_wait_step();
  }
  return true;
}

bool Turn_Host_Gone() {
  return client_turn_host == NET_ID_NONE || Net_Id_To_Player_Id(client_turn_host) < 0;
}

bool Own_Eliminated() {
  return Mp_Is_Player(PLAYER_NUM) && (player[PLAYER_NUM].eliminated != 0 || Net_Told_Eliminated());
}

void Reset_Combat_Slots(std::uint8_t state) {
  for (auto& slot : net.combat_slot) {
    slot[COMBAT_SLOT_STATE] = state;
    slot[COMBAT_SLOT_AI_TALK] = NET_NO_PLAYER;
  }
}

// A machine that did not answer in time counts as gone, as if the link
// had reported it.
void Give_Up_On(int p) {
  if (!Mp_Is_Player(p) || player[p].net_user_id == NET_ID_NONE) return;
  OutputDebugString("Player %d did not answer in time.\n", p);
  const std::int16_t id = player[p].net_user_id;
  Net_Drop_User(id);
  // Without a link to tell, the game forgets the machine itself.
  if (player[p].net_user_id == id) Net_Peer_Lost(static_cast<std::uint16_t>(id));
}

// This machine leaves the game with the text.
Net_Turn_Result Leave(const char* text) {
  Trace(text);
  OutputDebugString("Leaving the game: %s\n", text);
  std::snprintf(temp_string, sizeof temp_string, "%s", text);
  Qov_Net_Uninit();
  game_type = GAME_SINGLE;
  return NET_TURN_LEFT;
}

// The election: this machine's vote goes out and the votes must agree.
bool Elect_Turn_Host() {
  net.net_phase = NET_PHASE_ELECTING;
  net.turn_done[PLAYER_NUM] = 1;
  if (net.host_vote[PLAYER_NUM] == -1)
    net.host_vote[PLAYER_NUM] = static_cast<std::int8_t>(PLAYER_NUM);
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (p == PLAYER_NUM || !Mp_Seated_Human(p)) continue;
    // The vote as it stands now: a lower one may have come meanwhile.
    std::uint8_t vote[5];
    const std::int32_t v = net.host_vote[PLAYER_NUM];
    std::memcpy(vote, &v, sizeof v);
    vote[4] = 1;
    net.vote_sent[p] = static_cast<std::int8_t>(v);
    Qov_Send_Message(player[p].net_user_id, MSG_HOST_VOTE, vote, sizeof vote);
    net_wait_step();
  }
  Trace("votes sent");
  const bool agreed = Wait_Until(
      [] {
        Net_Withdraw_Departed_Votes();
        return Net_Votes_Agree();
      },
      net_turn_wait_seconds);
  Trace("election", agreed, net.turn_host_id);
  if (!agreed) {
    // The humans that never voted are gone.
    for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
      if (p != PLAYER_NUM && Mp_Seated_Human(p) && net.host_vote[p] == -1) Give_Up_On(p);
    }
    Net_Withdraw_Departed_Votes();
    return Wait_Until(Net_Votes_Agree, net_answer_wait_seconds);
  }
  return true;
}

void Apply_Collected_Orders(int p) {
  const std::uint8_t* block = Net_Chunk_Data();
  if (block != nullptr && Net_Chunks_Complete()) {
    if (!Decode_Game_Orders(block, Net_Chunk_Bytes(), p)) {
      OutputDebugString("The orders of player %d count as none.\n", p);
    }
  }
  Net_Release_Chunks();
  net.orders_done[p] = 1;
  net.orders_from = -1;
}

void Collect_Orders() {
  int in = 0;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (player[p].objective != OBJECTIVE_HUMAN || p == PLAYER_NUM || player[p].eliminated != 0) {
      net.orders_done[p] = 1;
      ++in;
    }
  }
  net.orders_collected = static_cast<std::uint8_t>(in);
  net.net_phase = in >= NUM_PLAYERS ? NET_PHASE_ORDERS_IN : NET_PHASE_MORE_ORDERS;
  while (net.net_phase != NET_PHASE_ORDERS_IN) {
    int from = -1;
    const bool someone = Wait_Until(
        [&from] {
          if (net.net_phase == NET_PHASE_ORDERS_IN) return true;
          for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
            if (net.orders_done[p] == 0 && net.turn_done[p] != 0 && net.client_ready[p] != 0) {
              from = p;
              return true;
            }
          }
          return false;
        },
        net_turn_wait_seconds);
    if (net.net_phase == NET_PHASE_ORDERS_IN) break;
    if (!someone) {
      // Whoever never came forward is gone.
      for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
        if (net.orders_done[p] == 0) Give_Up_On(p);
      }
      for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
        if (net.orders_done[p] == 0) {
          net.orders_done[p] = 1;
          ++net.orders_collected;
        }
      }
      net.net_phase = NET_PHASE_ORDERS_IN;
      break;
    }
    Trace("fetching orders of", from);
    net.client_ready[from] = 0;
    net.orders_from = static_cast<std::int8_t>(from);
    Net_Release_Chunks();
    net.net_phase = NET_PHASE_FETCHING_ORDERS;
    Qov_Send_Message(player[from].net_user_id, MSG_SEND_ORDERS, nullptr, 0);
    if (!Wait_Until([] { return net.net_phase != NET_PHASE_FETCHING_ORDERS; },
                    net_answer_wait_seconds)) {
      Give_Up_On(from);
    }
    if (net.orders_from == from && net.orders_done[from] == 0) {
      Apply_Collected_Orders(from);
    } else {
      // Its machine was lost meanwhile: nothing of it counts.
      Net_Release_Chunks();
    }
  }
}

void Reset_Turn() {
  net_wait_step = Chat_Box_Input_Loop;
}
Module_Reset_Registration reset_turn("network end of turn", Reset_Turn);
const Initial_Values initial_turn{client_turn_host, net_answer_wait_seconds, net_turn_wait_seconds};

}  // namespace

void (*net_wait_step)() = Chat_Box_Input_Loop;
std::uint32_t net_answer_wait_seconds = kAnswerWaitSeconds;
std::uint32_t net_turn_wait_seconds = kTurnWaitSeconds;

void Net_Withdraw_Departed_Votes() {
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    const int vote = net.host_vote[p];
    if (vote == -1 || Mp_Seated_Human(vote)) continue;
    net.host_vote[p] = static_cast<std::int8_t>(p == PLAYER_NUM ? PLAYER_NUM : -1);
  }
}

bool Net_Votes_Agree() {
  int agreed = -1;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (!Mp_Seated_Human(p)) continue;
    const int vote = net.host_vote[p];
    if (vote == -1 || (agreed != -1 && vote != agreed)) return false;
    agreed = vote;
  }
  if (!Mp_Seated_Human(agreed)) return false;
  net.turn_host_id = player[agreed].net_user_id;
  return true;
}

int Must_Broadcast_AI_Player_Data() {
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const unsigned seats = (1u << static_cast<unsigned>(NUM_PLAYERS)) - 1u;
    if ((net.ai_record_pending[p] & seats) != 0) return 1;
  }
  return 0;
}

Net_Turn_Result Host_Next_Turn(void (*run_turn)()) {
  Net_Forget_Eliminated();
  Collect_Orders();
  Update_Ship_Icons_In_Between_Turns();
  Rebuild_WFI_List();
  net.battle_talk = 0;
  Net_Battles_Begin();
  Trace("orders in");
  battles_over_sent = false;
  run_turn();
  Trace("turn run");
  // A turn without the battle search still ends the clients' battles.
  if (!battles_over_sent) Qov_Send_Message(NET_TO_ALL, MSG_BATTLES_OVER, nullptr, 0);
  net.ai_host_id = net.my_net_id;
  Net_Init_Host_Election();
  for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
    if (p == PLAYER_NUM || player[p].net_user_id == NET_ID_NONE || player[p].eliminated == 0) {
      continue;
    }
    Qov_Send_Message(player[p].net_user_id, MSG_ELIMINATED, nullptr, 0);
    player[p].objective = 0;
    player[p].net_user_id = NET_ID_NONE;
    if (net.living_humans > 0) --net.living_humans;
    Qov_Update();
  }
  // A turn host whose own human went out in this turn plays no turn after
  // this one: its game ends as the image has it, whoever the link loses
  // while the image goes out.
  if (Own_Eliminated()) Net_Hold_Last_Image();
  if (!Broadcast_Game_Data_Differential(false)) return Leave(Image_Fault_Text(Net_Image_Fault()));
  // The game as the others hold it once they have taken the image.
  Net_Release_Eliminated_Seats();
  if (Own_Eliminated()) return NET_TURN_ELIMINATED;
  net.present[PLAYER_NUM] = 1;
  std::memset(net.presence_sent, 0, sizeof net.presence_sent);
  net.net_phase = NET_PHASE_RUNNING;
  Reset_Combat_Slots(BATTLE_BETWEEN_TURNS);
  Update_Ship_Icons_In_Between_Turns();
  if (net.living_humans <= 1) {
    // The humans eliminated in this turn take its image before the link
    // closes.
    Wait_Until([] { return Net_Is_Sending() == 0; }, net_answer_wait_seconds);
    Qov_Net_Uninit();
    game_type = GAME_SINGLE;
    something_interesting_happened[PLAYER_NUM] = 1;
  }
  return NET_TURN_PLAYED;
}

Net_Turn_Result Client_Next_Turn() {
  Net_Forget_Eliminated();
  client_turn_host = net.turn_host_id;
  Qov_Send_Message(client_turn_host, MSG_CLIENT_READY, nullptr, 0);
  if (!Wait_Until([] { return net.net_phase != NET_PHASE_ELECTING || Turn_Host_Gone(); },
                  net_turn_wait_seconds) ||
      Turn_Host_Gone()) {
    return Leave(Module_String(LS_lost_net_user_error));
  }
  Trace("asked for orders");
  Wait_Until([] { return Must_Broadcast_AI_Player_Data() == 0; }, net_answer_wait_seconds);
  // The battles may begin as soon as the turn host has the orders.
  net.net_phase = NET_PHASE_BATTLE_IDLE;
  net.orders_sent_mark = NET_NO_PLAYER;
  Send_Game_Orders();
  Trace("orders sent");
  // A send over a cable waits for its confirmation: when that comes late
  // the turn host may have fought the turn's battles meanwhile, and their
  // end has come already.
  if (net.net_phase != NET_PHASE_BATTLES_OVER) Client_Combat_Loop();
  Trace("battles over");
  if (Turn_Host_Gone()) return Leave(Module_String(LS_lost_net_user_error));
  // The turn host runs the turn; its image's chunk count ends the wait. A
  // human eliminated in the turn is told so before the image, and takes the
  // image all the same: the turn ends with the same records on every
  // machine, his own included.
  std::snprintf(temp_string, sizeof temp_string, Module_String(LS_waiting_fmt), "");
  const bool image = Wait_Until(
      [] { return (net.chunk_total > 0 && Net_Chunk_Data() != nullptr) || Turn_Host_Gone(); },
      net_turn_wait_seconds);
  Trace("image count", image, Turn_Host_Gone());
  if (Own_Eliminated() && (!image || Turn_Host_Gone())) return NET_TURN_ELIMINATED;
  if (!image || Turn_Host_Gone()) return Leave(Module_String(LS_lost_net_user_error));
  const bool all = Wait_Until(
      [] {
        std::snprintf(temp_string, sizeof temp_string, Module_String(LS_have_d_of_d_chunks_fmt),
                      net.chunks_received, net.chunk_total);
        return Net_Chunks_Complete() || Turn_Host_Gone();
      },
      net_answer_wait_seconds);
  if (!all || !Net_Chunks_Complete()) {
    if (Own_Eliminated()) return NET_TURN_ELIMINATED;
    return Leave(Module_String(LS_lost_net_user_error));
  }
  const bool decoded =
      Decode_Broadcast_Game_Data_Differential(Net_Chunk_Data(), Net_Chunk_Bytes(), false);
  Net_Release_Chunks();
  if (!decoded) return Leave(Image_Fault_Text(Net_Image_Fault()));
  if (Own_Eliminated()) return NET_TURN_ELIMINATED;
  std::memset(net.presence_sent, 0, sizeof net.presence_sent);
  net.net_phase = NET_PHASE_RUNNING;
  Update_Ship_Icons_In_Between_Turns();
  if (net.living_humans <= 1) {
    Qov_Net_Uninit();
    game_type = GAME_SINGLE;
  }
  return NET_TURN_PLAYED;
}

Net_Turn_Result Net_Turn_Exchange(void (*run_turn)()) {
  if (!Mp_Is_Player(PLAYER_NUM)) return Leave(Module_String(LS_lost_net_user_error));
  std::memset(net.human_talk_flags, 0, sizeof net.human_talk_flags);
  net.human_requests = 0;
  if (!Elect_Turn_Host()) return Leave(Module_String(LS_lost_net_user_error));
  if (net.turn_host_id == net.my_net_id) return Host_Next_Turn(run_turn);
  return Client_Next_Turn();
}

bool Net_Surrendered_Leaves() {
  if (!Mp_Is_Player(PLAYER_NUM) || player[PLAYER_NUM].surrender_to == -1) return false;
  Trace("surrenders to", player[PLAYER_NUM].surrender_to);
  Human_Surrenders(PLAYER_NUM);
  Qov_Net_Uninit();
  return true;
}

void Net_Next_Turn() {
  // A human who surrendered leaves the game for the main menu.
  if (Net_Surrendered_Leaves()) {
    current_screen = SCREEN_MAIN_MENU;
    return_screen = SCREEN_MAIN_MENU;
    previous_screen = SCREEN_MAIN_MENU;
    return;
  }
  s_chat_info history{};
  chat_info = &history;
  // What the others said while this human played his turn.
  Take_Held_Chat_Lines();
  // The other humans show on the waiting screen, with the chat, until the
  // turn's image is in.
  Load_Net_Next_Turn_Screen(1);
  const Net_Turn_Result result = Net_Turn_Exchange(Next_Turn);
  Net_Screens_Off();
  chat_info = nullptr;
  net.human_requests = 0;
  previous_screen = SCREEN_NET_NEXT_TURN;
  switch (result) {
    case NET_TURN_PLAYED:
      Qov_Play_Sound(SOUND_ATTENTION);  // the image is in, the reports follow
      current_screen = SCREEN_REPORTS;
      break;
    case NET_TURN_ELIMINATED:
      Play_Loose_Flic();
      Wait_Until([] { return Net_Is_Sending() == 0; }, net_answer_wait_seconds);
      Qov_Net_Uninit();
      game_type = GAME_SINGLE;
      current_screen = SCREEN_MAIN_MENU;
      break;
    case NET_TURN_LEFT:
      Message_Box(temp_string);
      current_screen = SCREEN_MAIN_MENU;
      return_screen = SCREEN_MAIN_MENU;
      break;
  }
}
