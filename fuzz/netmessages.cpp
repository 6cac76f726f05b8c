// The game messages of a network game as the other machines send them, one
// after another: each from the other human's machine, from this machine
// itself or from a station without a seat, with any id (the game's own, a
// battle's on the grid, a talk's or none) and any length. The first byte
// picks the state they meet (running, electing, fetching orders, a battle's
// hand-over, a talk, a set-up), whether this machine runs the turn and
// whether a waiting screen keeps the chat. After every message the network
// record, the game's counts, races and colours and the chat stay within what
// the game knows; a reception made whole is taken as the game takes it (a
// client's orders, else an image), and past the set-up the game still makes
// an image that holds and keeps the rules' invariants (after a battle's
// forces in the middle of a turn, the records' own). The first inputs of
// a process check that each meets the game as made for the first,
// saved-game byte for byte: what one input left behind must not reach the
// next.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "fuzz/harness.h"
#include "fuzz/netgame.h"
#include "game/model/gamedata.h"
#include "game/model/queries/invariants.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/orders.h"
#include "game/multiplayer/setup/setup.h"
#include "game/services/multiplayer.h"

namespace {

constexpr std::uint8_t kPhases[] = {
    NET_PHASE_RUNNING,         NET_PHASE_ELECTING,       NET_PHASE_FETCHING_ORDERS,
    NET_PHASE_BATTLE_IDLE,     NET_PHASE_PICK_TARGET_IN, NET_PHASE_FIGHT_HUMAN,
    NET_PHASE_BATTLES_OVER,    NET_PHASE_AI_TALK_ASKED,  NET_PHASE_HUMAN_TALKING,
    NET_PHASE_HOST_RACES,      NET_PHASE_WAIT_HEADER,    NET_PHASE_LOADING,
    NET_PHASE_ORDERS_ASKED,    NET_PHASE_MONSTER_ATTACK, NET_PHASE_SEND_RESULTS,
    NET_PHASE_HUMAN_TALK_ASKED};

constexpr std::uint16_t kOwnId = 1;
constexpr std::uint16_t kOtherId = 2;    // player 1's machine
constexpr std::uint16_t kNoSeatId = 3;   // a station of the game without a seat
constexpr std::uint8_t kLastPhase = 46;  // the highest network phase

// Selector bytes past the game's own ids name the other ranges.
std::uint16_t Message_Id(std::uint8_t selector) {
  if (selector <= MSG_LAST_GAME_CONTROL) return selector;
  if (selector < 107) return static_cast<std::uint16_t>(MSG_FIRST_TACTICAL + selector - 101);
  if (selector == 107) return MSG_FIRST_DIPLOMACY;
  if (selector == 108) return 2100;
  return selector;  // an id the game does not use
}

bool Setting_Up(std::uint8_t phase) {
  return phase == NET_PHASE_HOST_RACES || phase == NET_PHASE_WAIT_HEADER ||
         phase == NET_PHASE_LOADING;
}

void Check_Bounds(const s_chat_info& history) {
  const bool chunks_hold = net.chunk_total >= 0 && net.chunk_total <= NET_MAX_CHUNKS &&
                           net.chunks_received >= 0 && net.chunks_received <= net.chunk_total &&
                           net.chunk_bytes >= 0 &&
                           net.chunk_bytes <= net.chunks_received * NET_CHUNK_SIZE;
  const bool counts_hold = NUM_PLAYERS >= 0 && NUM_PLAYERS <= MAX_PLAYERS && PLAYER_NUM >= -1 &&
                           PLAYER_NUM < MAX_PLAYERS && NUM_SHIPS >= 0 && NUM_SHIPS <= MAX_SHIPS &&
                           NUM_COLONIES >= 0 && NUM_COLONIES <= MAX_COLONIES;
  if (!chunks_hold || !counts_hold || net.net_phase > kLastPhase || history.count < 0 ||
      history.count > NET_CHAT_LINES) {
    std::abort();
  }
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (net.host_vote[p] < -1 || net.host_vote[p] >= MAX_PLAYERS) std::abort();
    if (p < NUM_PLAYERS && (player[p].race > NET_NO_RACE || player[p].banner > NET_NO_BANNER)) {
      std::abort();
    }
  }
  for (std::uint8_t f : race_flag) {
    if (f > 1) std::abort();
  }
  for (std::uint8_t f : color_flag) {
    if (f > 1) std::abort();
  }
}

constexpr int kCheckedInputs = 16;

// The game as made for this input against the one made for the first.
void Check_Made_Alike() {
  static std::vector<std::uint8_t> first;
  static int checked = 0;
  if (checked >= kCheckedInputs) return;
  ++checked;
  std::vector<std::uint8_t> made(SAVE_GAME_SIZE);
  Build_Save_Image(made.data(), "");
  if (first.empty()) {
    first = std::move(made);
    return;
  }
  if (made != first) {
    std::fprintf(stderr, "netmessages: the game made for an input differs from the first's\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  s_chat_info history{};
  fuzz::Guarded([&] {
    fuzz::Make_Net_Game();
    Check_Made_Alike();
    fuzz::Reader in{data, size};
    const std::uint8_t role = in.Byte();
    game_type = GAME_NETWORK;
    net.link_open = 1;
    net.my_net_id = kOwnId;
    net.send_record_to = -1;
    net.human_partner = 1;
    for (int p = 0; p < NUM_PLAYERS; ++p) {
      player[p].objective = OBJECTIVE_HUMAN;
      net.host_vote[p] = -1;
    }
    net.living_humans = 2;
    net.net_phase = kPhases[role % std::size(kPhases)];
    const bool turn_host = (role & 0x10) != 0;
    net.turn_host_id = static_cast<std::int16_t>(turn_host ? kOwnId : kOtherId);
    net.ai_host_id = net.turn_host_id;
    net.setup_host_id = net.turn_host_id;
    net.orders_from = 1;
    net.position_claim = kOtherId;
    net_setting_up = (role & 0x20) != 0;
    if ((role & 0x40) != 0) chat_info = &history;
    if ((role & 0x80) != 0) player[1].net_user_id = NET_ID_NONE;
    const std::uint8_t first_phase = net.net_phase;
    // A battle's forces or results came: the game is in the middle of a
    // turn, where the records the battle carried replace others and the
    // links between them wait for the turn's image.
    bool battle_forces = false;
    while (in.size >= 4) {
      const std::uint16_t id = Message_Id(in.Byte());
      const std::uint8_t from = in.Byte();
      const std::uint16_t sender = from % 3 == 0 ? kOtherId : from % 3 == 1 ? kOwnId : kNoSeatId;
      std::size_t length = in.Byte();
      length |= static_cast<std::size_t>(in.Byte()) << 8;
      if (length > in.size) length = in.size;
      const fuzz::Bytes payload(in.data, in.data + length);
      in.data += length;
      in.size -= length;
      battle_forces = battle_forces || id == MSG_PICK_TARGET || id == MSG_YOU_ARE_TARGET ||
                      id == MSG_BATTLE_RESULTS;
      Receive_Message(sender, id, static_cast<std::uint16_t>(payload.size()), payload.data());
      Check_Bounds(history);
    }
    if (Net_Chunks_Complete()) {
      const auto n = Net_Chunk_Bytes();
      if (first_phase == NET_PHASE_FETCHING_ORDERS && turn_host) {
        Decode_Game_Orders(Net_Chunk_Data(), n, net.orders_from);
      } else {
        Decode_Broadcast_Game_Data_Differential(Net_Chunk_Data(), n, true);
      }
      Net_Release_Chunks();
      Check_Bounds(history);
    }
    // Past the set-up (where a header may name seats whose records are yet
    // to come) the game holds as an image, and the rules' invariants hold
    // over it: whatever a peer says, what the game keeps of it leaves a game
    // the load check takes. After a battle's forces, the records' own
    // invariants (their counts, codes and ranges) hold.
    if (Setting_Up(first_phase)) return;
    if (battle_forces) {
      const std::vector<s_broken_invariant> broken =
          Check_Game_Invariants(Invariant_Scope::RECORDS_ALONE);
      if (!broken.empty()) {
        std::fprintf(stderr, "netmessages: a battle's records broke %s: %s\n",
                     broken.front().name.c_str(), broken.front().detail.c_str());
        std::abort();
      }
    }
    std::vector<std::uint8_t> image;
    Build_Net_Game_Image(&image);
    const bool checked = Set_Load_Checks_Invariants(!battle_forces);
    const bool applied =
        Apply_Net_Game_Image(image.data(), static_cast<std::int32_t>(image.size()));
    Set_Load_Checks_Invariants(checked);
    if (!applied) {
      std::fprintf(stderr, "netmessages: the game's own image was refused: %s\n",
                   Save_Image_Fault());
      std::abort();
    }
  });
  chat_info = nullptr;
  net_setting_up = false;
  return 0;
}
