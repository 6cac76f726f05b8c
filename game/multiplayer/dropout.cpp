#include "game/multiplayer/dropout.h"

#include <algorithm>
#include <cstring>

#include "engine/net/debuglog.h"
#include "engine/net/netapi.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/empires.h"
#include "game/model/queries/invariants.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/multiplayer/battle_states.h"
#include "game/multiplayer/battles.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/peer_cases.h"
#include "game/multiplayer/players.h"
#include "game/multiplayer/talks.h"
#include "game/multiplayer/turn.h"
#include "game/services/diplomacy.h"
#include "game/services/multiplayer.h"
#include "platform/clock.h"

static_assert(sizeof(s_player) + MAX_STARS == NET_DROP_OUT_BYTES);

namespace {

s_player Player_At(const std::uint8_t* bytes) {
  s_player r;
  std::memcpy(&r, bytes, sizeof r);
  return r;
}

// The leaver's record and star bytes, as a saved game would hold them once
// kept: the empire the computer's, its seat without a machine. The game
// must hold no worse with them than without (in the middle of a turn it
// may not hold whole: its battles settle further on).
bool Drop_Out_Sound(int p, const std::uint8_t* data) {
  s_player r = Player_At(data);
  // An empire of a running game has a race and a colour: "none yet" is the
  // set-up's alone.
  if (r.race >= NET_NO_RACE || r.banner >= NET_NO_BANNER || r.eliminated > 1) return false;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    const auto to = static_cast<std::int8_t>(data[sizeof(s_player) + s]);
    // Nobody, or an empire of the game.
    if (to != -1 && !Mp_Is_Player(to)) return false;
  }
  if (r.objective == OBJECTIVE_HUMAN) r.objective = player[p].objective;
  r.net_user_id = NET_ID_NONE;
  std::vector<std::uint8_t> save(SAVE_GAME_SIZE);
  Build_Save_Image(save.data(), "");
  std::memcpy(save.data() + SAVE_OFS_PLAYERS + static_cast<std::size_t>(p) * sizeof(s_player), &r,
              sizeof r);
  return Changed_Image_Is_Valid(save.data(), SAVE_GAME_SIZE, Invariant_Scope::WHOLE_GAME);
}

// The turn host stops waiting for what the leaver owed: its orders (once)
// and its battles.
void Release_Turn_Host_Waits(int p) {
  if (net.turn_host_id == NET_ID_NONE || net.turn_host_id != net.my_net_id) return;
  if (net.orders_from == p) net.orders_from = -1;
  net.client_ready[p] = 0;
  if (net.orders_done[p] == 0 &&
      (net.net_phase == NET_PHASE_MORE_ORDERS || net.net_phase == NET_PHASE_FETCHING_ORDERS)) {
    net.orders_done[p] = 1;
    ++net.orders_collected;
    // The fetch of another machine's orders goes on: they still count.
    if (net.net_phase != NET_PHASE_FETCHING_ORDERS || net.orders_from == -1) {
      net.net_phase =
          net.orders_collected >= NUM_PLAYERS ? NET_PHASE_ORDERS_IN : NET_PHASE_MORE_ORDERS;
    }
  }
  Net_Battles_Player_Gone(p);
}

}  // namespace

namespace {

// A machine leaves when each machine notices it, at its own pace: the
// personality its empire takes is drawn leaving the game's random numbers
// as they were.
void Human_Seat_To_Computer(int p) {
  const Kept_Random_State kept_random;
  Make_Player_Into_AI(p);
}

}  // namespace

void Build_Drop_Out_Info(int p, std::vector<std::uint8_t>* out) {
  out->assign(NET_DROP_OUT_BYTES, 0);
  if (!Mp_Is_Player(p)) return;
  std::memcpy(out->data(), &player[p], sizeof(s_player));
  for (int s = 0; s < MAX_STARS; ++s) {
    (*out)[sizeof(s_player) + s] =
        s < NUM_STARS ? static_cast<std::uint8_t>(star[s].surrendered_to[p]) : 0xFF;
  }
}

bool Decode_Drop_Out_Info(int p, const std::uint8_t* data, std::int32_t length) {
  if (!Mp_Is_Player(p) || p == PLAYER_NUM) return false;
  if (data != nullptr) Note_Peer_Message(Peer_Kind::DROP_OUT, p, data, length);
  const bool was_human = player[p].objective == OBJECTIVE_HUMAN;
  const std::int16_t id = player[p].net_user_id;
  if (id != NET_ID_NONE && net.ai_host_id == id) net.ai_host_id = NET_ID_NONE;
  if (was_human) Human_Seat_To_Computer(p);
  const std::uint8_t objective = player[p].objective;
  bool taken = true;
  if (data != nullptr && length == NET_DROP_OUT_BYTES && Drop_Out_Sound(p, data)) {
    std::memcpy(&player[p], data, sizeof(s_player));
    for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
      star[s].surrendered_to[p] = static_cast<std::int8_t>(data[sizeof(s_player) + s]);
    }
    // The empire is the computer's now, whatever the record says.
    if (player[p].objective == OBJECTIVE_HUMAN) player[p].objective = objective;
  } else if (data != nullptr) {
    OutputDebugString("The leaving record of player %d (%d bytes) refused.\n", p, length);
    taken = false;
  }
  player[p].net_user_id = NET_ID_NONE;
  // No one is left at that machine to talk with.
  Talk_Partner_Left(p);
  if (was_human && net.living_humans > 0) --net.living_humans;
  net.turn_done[p] = 1;
  Release_Turn_Host_Waits(p);
  return taken;
}

void Send_Drop_Out_Info(int p, std::uint16_t id) {
  if (!Mp_Is_Player(p)) return;
  player[p].net_user_id = NET_ID_NONE;
  Human_Seat_To_Computer(p);
  std::vector<std::uint8_t> record;
  Build_Drop_Out_Info(p, &record);
  bool marked[MAX_PLAYERS] = {};
  for (int q = 0; q < NUM_PLAYERS && q < MAX_PLAYERS; ++q) marked[q] = q != p;
  // A machine that has not announced itself this turn gets the record as
  // soon as it does, within the answer wait.
  const std::uint64_t end =
      plat::clock::now_us() + std::uint64_t{net_answer_wait_seconds} * 1000000u;
  for (bool any = true; any;) {
    any = false;
    for (int q = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; q >= 0; --q) {
      if (!marked[q]) continue;
      if (player[q].net_user_id == NET_ID_NONE) {
        marked[q] = false;
      } else if (net.present[q] != 0) {
        Qov_Send_Message(player[q].net_user_id, id, record.data(), NET_DROP_OUT_BYTES);
        const std::uint64_t idle_end = plat::clock::now_us() + 10ull * 1000000u;
        while (Net_Is_Sending() != 0 && plat::clock::now_us() < idle_end) {
          Qov_Update();
          plat::clock::idle();
        }
        marked[q] = false;
      } else {
        any = true;
      }
    }
    if (any) {
      if (plat::clock::now_us() >= end) break;
      Qov_Update();
      plat::clock::idle();
    }
  }
}

void Human_Abdicates(int player_index) {
  if (game_type != GAME_NETWORK && game_type != GAME_MODEM) return;
  Send_Drop_Out_Info(player_index, MSG_ABDICATE);
}

void Human_Surrenders(int player_index) {
  if (game_type != GAME_NETWORK && game_type != GAME_MODEM) return;
  Send_Drop_Out_Info(player_index, MSG_SURRENDER);
}

void Lumo_Event_Monster_Update(int monster, int planet_index, int player_index) {
  if ((game_type != GAME_NETWORK && game_type != GAME_MODEM) || net.turn_host_id == NET_ID_NONE) {
    Event_Monster_Update(monster, planet_index, player_index);
    return;
  }
  const std::int32_t values[3] = {monster, planet_index, player_index};
  Qov_Send_Message(net.turn_host_id, MSG_MONSTER_UPDATE, values, sizeof values);
}

void Lumo_Change_Relations(int amount, int empire_a, int empire_b, int reason, int value_1,
                           int value_2) {
  if ((game_type != GAME_NETWORK && game_type != GAME_MODEM) || net.turn_host_id == NET_ID_NONE) {
    Change_Relations(amount, empire_a, empire_b, reason, value_1, value_2);
    return;
  }
  const std::int16_t values[6] = {
      static_cast<std::int16_t>(amount),   static_cast<std::int16_t>(empire_a),
      static_cast<std::int16_t>(empire_b), static_cast<std::int16_t>(reason),
      static_cast<std::int16_t>(value_1),  static_cast<std::int16_t>(value_2)};
  Qov_Send_Message(net.turn_host_id, MSG_RELATIONS, values, sizeof values);
}
