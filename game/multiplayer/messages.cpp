#include "game/multiplayer/messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/net/debuglog.h"
#include "engine/net/netapi.h"
#include "engine/sound/sound.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/battle_info.h"
#include "game/multiplayer/battle_link.h"
#include "game/multiplayer/dropout.h"
#include "game/multiplayer/election.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/players.h"
#include "game/multiplayer/record_bytes.h"
#include "game/multiplayer/setup/setup.h"
#include "game/multiplayer/talks.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/multiplayer.h"
#include "game/ui/boxes.h"
#include "platform/clock.h"

s_net net;
namespace {
constexpr char kVersion[] = "Dec 14 2026";
static_assert(sizeof kVersion <= NET_BUILD_DATE_BYTES);
}  // namespace
const char* const NET_VERSION_TEXT = kVersion;
s_chat_info* chat_info;
std::uint8_t in_receive_message;
std::uint8_t net_battle_record[NET_BATTLE_RECORD_SIZE];

namespace {

// The reassembly block of a chunked reception (empty while none is under
// way; its room is kept for the next), and who sends it.
std::vector<std::uint8_t> chunk_block;
std::int16_t chunk_sender = NET_ID_NONE;

bool told_eliminated;
// A send the link refused, not yet told where a person plays; and whether
// one was told since a send last went through.
bool send_refusal_untold;
bool send_refusal_told;

// Longest wait for the link to be idle before a send or a chunk (seconds):
// the link itself gives up on a silent receiver within 90 seconds.
constexpr std::uint64_t kIdleWaitUs = 120ull * 1000 * 1000;

void Service_Step() {
  Sound_Update();
  if (in_receive_message == 0) Net_Update();
}

// Waits, servicing, until the link is idle; a handler cannot wait (the
// link queues its sends for the next pump step). False when the game gave
// the send up meanwhile (the human left the set-up): it is not made.
bool Wait_Idle(void (*wait_step)()) {
  if (in_receive_message != 0) return true;
  const std::uint64_t end = plat::clock::now_us() + kIdleWaitUs;
  const std::uint32_t since = Net_Clock();
  while (Net_Is_Sending() != 0 && plat::clock::now_us() < end) {
    if (Net_Send_Given_Up(since)) return false;
    Service_Step();
    if (wait_step != nullptr) wait_step();
    plat::clock::idle();
  }
  return true;
}

bool Send_Refused(std::int16_t dest, std::uint16_t id) {
  OutputDebugString("Message %u to %d refused.\n", id, dest);
  // A send the game gave up is no news to tell.
  if (!send_refusal_told && !Net_Send_Given_Up(Net_Clock())) send_refusal_untold = true;
  return false;
}

bool Send_One(std::int16_t dest, std::uint16_t id, const void* data, std::uint16_t length) {
  Service_Step();
  const int sent = Net_Send_Message(dest, id, data, length);
  Service_Step();
  if (sent != 0) send_refusal_told = false;
  return sent != 0 || Send_Refused(dest, id);
}

// Lengths each id may have: the data of a message without data travels as
// one byte; texts need their zero.
struct Length_Rule {
  std::uint16_t min;
  std::uint16_t max;
};
constexpr Length_Rule kNone{0, 1};
constexpr Length_Rule Exactly(std::uint16_t n) {
  return {n, n};
}
constexpr Length_Rule kChunk{1, NET_CHUNK_SIZE};
constexpr Length_Rule kText{1, 0xFFFF};

bool Length_Fits(std::uint16_t id, std::uint16_t length) {
  Length_Rule rule = kNone;
  switch (id) {
    case MSG_HEADER:
    case MSG_LOAD_HEADER:
      rule = Exactly(sizeof(s_net_header));
      break;
    case MSG_PLAYER_RECORD:
      rule = Exactly(sizeof(s_player));
      break;
    case MSG_IMAGE_COUNT:
    case MSG_ORDERS_COUNT:
    case MSG_PICK_TARGET_COUNT:
    case MSG_RESULTS_COUNT:
    case MSG_TARGET_COUNT:
    case MSG_BANNER:
    case MSG_RACE:
    case MSG_DECLARE_WAR:
      rule = Exactly(2);
      break;
    case MSG_IMAGE_CHUNK:
    case MSG_ORDERS_CHUNK:
    case MSG_PICK_TARGET_CHUNK:
    case MSG_RESULTS_CHUNK:
    case MSG_TARGET_CHUNK:
      rule = kChunk;
      break;
    case MSG_HOST_VOTE:
      rule = Exactly(5);
      break;
    case MSG_TARGET_CHOICE:
      rule = Exactly(COMBAT_SLOT_CHOICE_BYTES);
      break;
    case MSG_BATTLE_RECORD:
    case MSG_BATTLE_RECORD_BACK:
      rule = Exactly(NET_BATTLE_RECORD_SIZE);
      break;
    case MSG_PLAYER_RECORDS:
      rule = {static_cast<std::uint16_t>(2 + sizeof(s_player)), 0xFFFF};
      break;
    case MSG_SEAT_CLAIM:
    case MSG_MONSTER_ATTACK:
    case MSG_MONSTER_VALUE:
    case MSG_NEBULAE:
      rule = Exactly(4);
      break;
    case MSG_CHAT:
    case MSG_NEWS:
      rule = kText;
      break;
    case MSG_BANNER_ASK:
    case MSG_RACE_ASK:
    case MSG_RACE_RELEASED:
    case MSG_RACE_RELEASE:
      rule = Exactly(1);
      break;
    case MSG_MONSTER_UPDATE:
    case MSG_RELATIONS:
      rule = Exactly(12);
      break;
    case MSG_TACTICAL_BEFORE:
      // The attacker's machine sends its random seed.
      rule = {1, 4};
      break;
    case MSG_AI_TALK_END:
    case MSG_AI_TALK_RECORDS:
      rule = Exactly(sizeof(s_ai_talk_record));
      break;
    case MSG_HUMAN_TALK_ASK:
      rule = Exactly(sizeof(s_talk_request_record));
      break;
    case MSG_HUMAN_TALK_ACCEPT:
    case MSG_PARTNER_RECORD:
      rule = Exactly(sizeof(s_player));
      break;
    case MSG_PICK_TARGET:
      rule = {2 + BATTLE_TARGET_BYTES, NET_MAX_MESSAGE};
      break;
    case MSG_YOU_ARE_TARGET:
    case MSG_BATTLE_RESULTS:
      rule = {8, NET_MAX_MESSAGE};
      break;
    case MSG_ABDICATE:
    case MSG_SURRENDER:
      rule = Exactly(NET_DROP_OUT_BYTES);
      break;
    default:
      break;
  }
  return length >= rule.min && length <= rule.max;
}

// A count message: false (and nothing announced) for a count the block
// cannot hold.
bool Start_Chunks(std::uint16_t sender, const std::uint8_t* data) {
  const std::uint16_t count = Record_At<std::uint16_t>(data);
  // One reception at a time.
  if (count == 0 || count > NET_MAX_CHUNKS || net.chunk_total != 0) return false;
  chunk_block.assign(static_cast<std::size_t>(NET_CHUNK_BLOCK), 0);
  chunk_sender = static_cast<std::int16_t>(sender);
  net.chunk_total = static_cast<std::int16_t>(count);
  net.chunks_received = 0;
  net.chunk_bytes = 0;
  return true;
}

// A chunk of the reception in progress, from its sender; every chunk but
// the last is whole. False when it was not taken.
bool Add_Chunk(std::uint16_t sender, const std::uint8_t* data, std::uint16_t length) {
  if (net.chunk_total == 0 || chunk_block.empty() || sender != chunk_sender ||
      net.chunks_received >= net.chunk_total) {
    return false;
  }
  if (net.chunks_received + 1 < net.chunk_total && length != NET_CHUNK_SIZE) return false;
  std::memcpy(chunk_block.data() + static_cast<std::size_t>(net.chunks_received) * NET_CHUNK_SIZE,
              data, length);
  ++net.chunks_received;
  net.chunk_bytes += length;
  return true;
}

// The text of a chat or news message: it ends at its zero or at the
// message's end, whichever first, and at 80 characters.
void Chat_Text(const std::uint8_t* data, std::uint16_t length, char (&text)[NET_CHAT_TEXT]) {
  std::memset(text, 0, sizeof text);
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(data, 0, length));
  const std::size_t n = std::min<std::size_t>(
      end != nullptr ? static_cast<std::size_t>(end - data) : length, NET_CHAT_TEXT - 1);
  std::memcpy(text, data, n);
}

void Chat_Line(std::uint8_t sender, const std::uint8_t* data, std::uint16_t length) {
  char text[NET_CHAT_TEXT];
  Chat_Text(data, length, text);
  Receive_Chat_Msg(sender, text);
}

// A line to a history: the fifteenth pushes out the oldest.
void Add_Chat_Line(s_chat_info* history, std::uint8_t sender, const char* text) {
  if (history->count < 0 || history->count > NET_CHAT_LINES) history->count = 0;
  if (history->count == NET_CHAT_LINES) {
    std::memmove(&history->line[0], &history->line[1], sizeof(s_chat_line) * (NET_CHAT_LINES - 1));
    history->count = NET_CHAT_LINES - 1;
  }
  s_chat_line& line = history->line[history->count++];
  line.sender = sender;
  std::memset(line.text, 0, sizeof line.text);
  std::memcpy(line.text, text, strnlen(text, sizeof line.text - 1));
}

// The other humans' lines that came while this machine's human still
// played his turn (no waiting screen ran): his next waiting screen begins
// with them, so that no line typed to him is lost.
s_chat_info held_chat{};

void Hold_Chat_Line(std::uint8_t sender, const std::uint8_t* data, std::uint16_t length) {
  char text[NET_CHAT_TEXT];
  Chat_Text(data, length, text);
  Add_Chat_Line(&held_chat, sender, text);
}

// The lobby's lines, while a set-up runs.
s_chat_info lobby_chat{};

// A machine of the lobby this machine is in (this one included).
bool Lobby_User(std::uint16_t id) {
  std::uint8_t users[NET_MAXIMUM_STATIONS] = {};
  const int n = std::min(Net_Get_Users(users), NET_MAXIMUM_STATIONS);
  return id != 0 && std::find(users, users + n, id) != users + n;
}

// A line from another machine of the lobby; a machine outside it, or one
// speaking for this machine, is not heard.
void Lobby_Chat_Line(std::uint16_t sender, const std::uint8_t* data, std::uint16_t length) {
  if (sender == static_cast<std::uint16_t>(net.my_net_id) || sender > 0xFF || !Lobby_User(sender)) {
    return;
  }
  char text[NET_CHAT_TEXT];
  Chat_Text(data, length, text);
  Add_Chat_Line(&lobby_chat, static_cast<std::uint8_t>(sender), text);
}

// Orders count only from the machine the turn host is fetching them from.
bool Orders_Awaited(int p) {
  return net.net_phase == NET_PHASE_FETCHING_ORDERS && p >= 0 && p == net.orders_from &&
         net.orders_done[p] == 0;
}

void Take_Orders_Chunk(int p, std::uint16_t sender, const std::uint8_t* data,
                       std::uint16_t length) {
  if (!Orders_Awaited(p) || !Add_Chunk(sender, data, length)) return;
  if (net.chunks_received < net.chunk_total) return;
  ++net.orders_collected;
  net.net_phase = net.orders_collected >= NUM_PLAYERS ? NET_PHASE_ORDERS_IN : NET_PHASE_MORE_ORDERS;
}

void Take_Vote(int p, const std::uint8_t* data) {
  const std::int32_t vote = Record_At<std::int32_t>(data);
  if (!Mp_Is_Player(p) || vote < -1 || vote >= NUM_PLAYERS) return;
  // A machine votes once it holds the turn's image: it is there as surely
  // as if it had announced itself (its announcement may never come when its
  // turn ends at once).
  net.present[p] = 1;
  net.host_vote[p] = static_cast<std::int8_t>(vote);
  net.turn_done[p] = data[4] != 0 ? 1 : 0;
  if (!Mp_Is_Player(PLAYER_NUM) || vote < 0) return;
  // A human votes for himself unless a lower vote came: one who has not
  // ended his turn yet counts as voting for himself, so that the lowest
  // human runs the turn whoever ends first.
  std::int8_t& own = net.host_vote[PLAYER_NUM];
  const int mine = own == -1 ? PLAYER_NUM : own;
  if (vote <= mine && (own == -1 || vote < own)) own = static_cast<std::int8_t>(vote);
}

void Fight() {
  if (settings.strategic_combat != 0) {
    net.net_phase = NET_PHASE_FIGHT_COMPUTED;
  } else if (Mp_Is_Player(net.attacked_player) &&
             player[net.attacked_player].objective == OBJECTIVE_HUMAN) {
    net.net_phase = NET_PHASE_FIGHT_HUMAN;
  } else {
    net.net_phase = NET_PHASE_FIGHT_COMPUTER;
  }
}

// A human's choice at the star: a player or monster (-1 none), a planet
// there (-1 none), the defender (-1 none).
bool Sound_Target_Choice(int star_index, const std::uint8_t* data) {
  const std::int16_t who = Record_At<std::int16_t>(data);
  const std::int16_t pl = Record_At<std::int16_t>(data + 2);
  const std::int16_t defender = Record_At<std::int16_t>(data + 4);
  // An empire of the game or a side that is none, or nobody.
  const auto side = [](int o) {
    return o == -1 || Mp_Is_Player(o) || (o >= OWNER_FIRST_NONPLAYER && o <= OWNER_HYDRA);
  };
  if (!side(who) || !side(defender)) return false;
  return pl == -1 || (pl >= 0 && pl < planet_count && planet[pl].star == star_index);
}

// Where a human sends the monster he pays off: a star of the game other
// than the one it threatens.
bool Bribe_Destination(int threatened_star, const std::uint8_t* data) {
  const std::int32_t to = Record_At<std::int32_t>(data);
  return to >= 0 && to < NUM_STARS && to < MAX_STARS && to != threatened_star;
}

void Take_Monster_Attack(const std::uint8_t* data) {
  const std::int32_t c = Record_At<std::int32_t>(data);
  if (c < 0 || c >= NUM_COLONIES || c >= MAX_COLONIES) return;
  const int planet_index = colony[c].planet;
  if (planet_index < 0 || planet_index >= planet_count) return;
  net.battle_planet = static_cast<std::int16_t>(planet_index);
  net.battle_star = static_cast<std::uint8_t>(planet[planet_index].star);
  net.net_phase = NET_PHASE_MONSTER_ATTACK;
}

// A monster's news from a battle: the monster (owners 10..14), the planet
// it attacked or -1, the empire that destroyed it or -1 (both -1: it left
// without a victor).
void Take_Monster_Update(const std::uint8_t* data) {
  const std::int16_t monster = Record_At<std::int16_t>(data);
  const std::int16_t planet_index = Record_At<std::int16_t>(data + 4);
  const std::int16_t owner = Record_At<std::int16_t>(data + 8);
  if (monster < OWNER_AMOEBA || monster > OWNER_HYDRA) return;
  if (planet_index != -1 && (planet_index < 0 || planet_index >= planet_count)) return;
  if (owner != -1 && !Mp_Is_Player(owner)) return;
  Event_Monster_Update(monster, planet_index, owner);
}

void Take_Relations(const std::uint8_t* data) {
  std::int16_t v[6];
  for (int i = 0; i < 6; ++i) v[i] = Record_At<std::int16_t>(data + 2 * i);
  if (!Mp_Is_Player(v[1]) || !Mp_Is_Player(v[2]) || v[1] == v[2]) return;
  Change_Relations(v[0], v[1], v[2], v[3], v[4], v[5]);
}

}  // namespace

int Net_Id_To_Player_Id(int net_id) {
  // The seats without a machine are no machine's: a turn host forgotten
  // (between turns) is not found in a computer player's seat.
  if (net_id == NET_ID_NONE) return -1;
  for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
    if (player[p].net_user_id == net_id) return p;
  }
  return -1;
}

int Qov_Send_Message(std::int16_t dest, std::uint16_t id, const void* data, std::uint16_t length) {
  static const std::uint8_t kNothing = 0;
  if (length == 0) {
    data = &kNothing;
    length = 1;
  }
  Service_Step();
  if (dest == net.my_net_id) {
    Receive_Message(static_cast<std::uint16_t>(dest), id, length,
                    static_cast<const std::uint8_t*>(data));
    return 1;
  }
  if (!Wait_Idle(nullptr)) {
    OutputDebugString("Message %u to %d given up.\n", id, dest);
    return 0;
  }
  if (dest == NET_TO_ALL) {
    int others = 0;
    std::int16_t only = NET_ID_NONE;
    for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
      const std::int16_t id_p = player[p].net_user_id;
      if (id_p == NET_ID_NONE || id_p == net.my_net_id) continue;
      ++others;
      if (only == NET_ID_NONE) only = id_p;
    }
    if (others == 0) return 1;
    if (others == 1) dest = only;
  }
  if (net.link_kind != NET_LINK_IPX || dest != NET_TO_ALL) {
    return Send_One(dest, id, data, length) ? 1 : 0;
  }
  // A machine the link refuses does not keep the message from the others.
  int all = 1;
  for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
    const std::int16_t id_p = player[p].net_user_id;
    if (id_p <= 0 || id_p == net.my_net_id) continue;
    if (!Send_One(id_p, id, data, length)) all = 0;
  }
  return all;
}

void Sends_Refused_Later(int count) {
  if (count > 0 && !send_refusal_told) send_refusal_untold = true;
}

void Tell_Send_Refusal() {
  if (!send_refusal_untold || in_receive_message != 0 || !Input_Can_Come()) return;
  send_refusal_untold = false;
  send_refusal_told = true;
  Message_Box(Module_String(LS_net_send_error));
}

void Receive_Message(std::uint16_t sender, std::uint16_t id, std::uint16_t length,
                     const std::uint8_t* data) {
  if (data == nullptr || length == 0) return;
  const int p = Net_Id_To_Player_Id(sender);
  const std::uint8_t was = in_receive_message;
  in_receive_message = 1;
  if (id >= MSG_FIRST_DIPLOMACY) {
    // Talk and chat count only from the human this one talks with.
    if (p >= 0 && p == net.human_partner && id <= MSG_LAST_DIPLOMACY) {
      Diplomacy_Receive_Message(data, length, id);
    }
  } else if (id >= MSG_FIRST_TACTICAL && id <= MSG_LAST_TACTICAL) {
    // The battle takes its messages only from the other side's machine.
    if (p >= 0) Tactical_Combat_Receive_Message(p, id, data, length);
  } else {
    Main_Receive_Message(p, sender, id, length, data);
  }
  in_receive_message = was;
}

void Main_Receive_Message(int p, std::uint16_t sender, std::uint16_t id, std::uint16_t length,
                          const std::uint8_t* data) {
  if (id > MSG_LAST_GAME_CONTROL || !Length_Fits(id, length)) return;
  if (Talk_Receive_Message(p, sender, id, length, data)) return;
  if (Setup_Receive_Message(p, sender, id, length, data)) return;
  // Before the game begins the machines of the lobby talk on the set-up's
  // screens, seated or not.
  if (id == MSG_CHAT && net_setting_up) {
    Lobby_Chat_Line(sender, data, length);
    return;
  }
  // Past the set-up a machine without a seat speaks for nobody: every
  // message below is about the sender's own seat.
  if (!Mp_Is_Player(p)) return;
  std::uint8_t* slot = net.combat_slot[p];
  // The battle hand-over's orders come from the turn host, its reports go
  // to it.
  const bool from_turn_host = sender == static_cast<std::uint16_t>(net.turn_host_id);
  const bool turn_host = net.turn_host_id != NET_ID_NONE && net.turn_host_id == net.my_net_id;
  switch (id) {
    case MSG_IMAGE_COUNT:
      // From the turn host, or from the set-up host to a joiner.
      if (sender != net.turn_host_id &&
          !(net.net_phase == NET_PHASE_BATTLES_OVER && sender == net.setup_host_id)) {
        break;
      }
      if (!Start_Chunks(sender, data)) break;
      net.ai_host_id = static_cast<std::int16_t>(sender);
      Net_Init_Host_Election();
      break;
    case MSG_ORDERS_COUNT:
      if (Orders_Awaited(p)) Start_Chunks(sender, data);
      break;
    case MSG_PICK_TARGET_COUNT:
      if (from_turn_host && Start_Chunks(sender, data)) {
        net.net_phase = NET_PHASE_PICK_TARGET_CHUNKS;
      }
      break;
    case MSG_TARGET_COUNT:
      if (from_turn_host && Start_Chunks(sender, data)) net.net_phase = NET_PHASE_TARGET_CHUNKS;
      break;
    case MSG_RESULTS_COUNT:
      if (turn_host && Start_Chunks(sender, data)) {
        net.net_phase = NET_PHASE_RESULT_CHUNKS;
      }
      break;
    case MSG_PICK_TARGET:
      if (from_turn_host) Decode_Pick_Target_Info(data, length);
      break;
    case MSG_YOU_ARE_TARGET:
      if (from_turn_host) Decode_You_Are_Target_Info(data, length);
      break;
    case MSG_BATTLE_RESULTS:
      if (turn_host) Decode_Battle_Results(data, length, p);
      break;
    case MSG_ABDICATE:
    case MSG_SURRENDER:
      Decode_Drop_Out_Info(p, data, length);
      break;
    case MSG_IMAGE_CHUNK:
    case MSG_PICK_TARGET_CHUNK:
    case MSG_TARGET_CHUNK:
    case MSG_RESULTS_CHUNK:
      Add_Chunk(sender, data, length);
      break;
    case MSG_ORDERS_CHUNK:
      Take_Orders_Chunk(p, sender, data, length);
      break;
    case MSG_HOST_VOTE:
      Take_Vote(p, data);
      break;
    case MSG_CLIENT_READY:
      net.client_ready[p] = 1;
      break;
    case MSG_SEND_ORDERS:
      net.net_phase = NET_PHASE_ORDERS_ASKED;
      break;
    case MSG_PRESENT:
      net.present[p] = 1;
      break;
    case MSG_ELIMINATED:
      // Only the machine that ran the turn may say so.
      if (Mp_Is_Player(PLAYER_NUM) && (sender == net.turn_host_id || sender == net.ai_host_id)) {
        told_eliminated = true;
      }
      break;
    case MSG_CHAT:
      if (chat_info != nullptr) {
        Chat_Line(static_cast<std::uint8_t>(p), data, length);
      } else if (p != PLAYER_NUM) {
        Hold_Chat_Line(static_cast<std::uint8_t>(p), data, length);
      }
      break;
    case MSG_NEWS:
      if (chat_info != nullptr) Chat_Line(NET_NEWS_SENDER, data, length);
      break;
    case MSG_COMBAT_CLEAR:
      if (!from_turn_host) break;
      std::memset(net.combat_slot, 0, NET_COMBAT_BYTES);
      net.net_phase = NET_PHASE_BATTLE_IDLE;
      break;
    case MSG_TARGET_CHOICE:
      // Only the answer the turn host asked for, naming what is there.
      if (!turn_host || slot[COMBAT_SLOT_STATE] != NET_PHASE_PICK_TARGET_IN ||
          !Sound_Target_Choice(slot[COMBAT_SLOT_STAR], data)) {
        break;
      }
      std::memcpy(slot + COMBAT_SLOT_CHOICE, data, COMBAT_SLOT_CHOICE_BYTES);
      slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_TARGET_CHOSEN;
      break;
    case MSG_FIGHT_READY:
      if (from_turn_host) net.net_phase = NET_PHASE_FIGHT_HUMAN;
      break;
    case MSG_FIGHT:
      if (from_turn_host) Fight();
      break;
    case MSG_BATTLE_RECORD:
    case MSG_BATTLE_RECORD_BACK:
      std::memcpy(net_battle_record, data, NET_BATTLE_RECORD_SIZE);
      net.net_phase =
          id == MSG_BATTLE_RECORD ? NET_PHASE_BATTLE_RECORD_IN : NET_PHASE_BATTLE_RECORD_BACK;
      break;
    case MSG_BATTLE_DONE:
      slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_IDLE;
      slot[COMBAT_SLOT_OPPONENT] = NET_NO_PLAYER;
      net.battle_talk = 0;
      break;
    case MSG_BATTLE_LEFT:
      net.net_phase = NET_PHASE_BATTLE_IDLE;
      break;
    case MSG_BATTLES_OVER:
      if (from_turn_host) net.net_phase = NET_PHASE_BATTLES_OVER;
      break;
    case MSG_MONSTER_ATTACK:
      if (from_turn_host) Take_Monster_Attack(data);
      break;
    case MSG_MONSTER_ANSWER:
      if (turn_host && slot[COMBAT_SLOT_STATE] == NET_PHASE_MONSTER_ATTACK) {
        slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_MONSTER_ANSWERED;
      }
      break;
    case MSG_MONSTER_VALUE:
      // Only the answer the turn host asked for, naming a star of the game
      // other than the threatened one. A payer without the price in the
      // treasury the turn runs on cannot pay: the monster attacks as if
      // refused, and no empire goes into debt on a peer's word.
      if (turn_host && slot[COMBAT_SLOT_STATE] == NET_PHASE_MONSTER_ATTACK &&
          Bribe_Destination(slot[COMBAT_SLOT_STAR], data)) {
        if (player[p].treasury < MONSTER_BRIBE) {
          slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_MONSTER_ANSWERED;
          break;
        }
        slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_MONSTER_VALUE;
        net.monster_value = data[0];
      }
      break;
    case MSG_RESULTS_COMING:
      slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_RESULTS_COMING;
      break;
    case MSG_RESULTS_GO:
      if (from_turn_host) net.net_phase = NET_PHASE_SEND_RESULTS;
      break;
    case MSG_TACTICAL_BEFORE:
      Take_Tactical_Before(p, data, length);
      break;
    case MSG_TACTICAL_AFTER:
      Take_Tactical_After(p);
      break;
    case MSG_MONSTER_UPDATE:
      if (turn_host) Take_Monster_Update(data);
      break;
    case MSG_RELATIONS:
      if (turn_host) Take_Relations(data);
      break;
    case MSG_DECLARE_WAR: {
      const std::int16_t victim = Record_At<std::int16_t>(data);
      if (Mp_Is_Player(victim) && victim != p) Declare_War(p, victim);
      break;
    }
    default:
      // Ids without a handler here are ignored.
      break;
  }
}

void Net_Send_Chunked(std::int16_t dest, std::uint16_t count_id, std::uint16_t chunk_id,
                      const std::uint8_t* data, std::int32_t size, void (*wait_step)()) {
  if (size < 0) size = 0;
  const std::int32_t count =
      std::max<std::int32_t>(1, (size + NET_CHUNK_SIZE - 1) / NET_CHUNK_SIZE);
  const auto count16 = static_cast<std::uint16_t>(count);
  Qov_Send_Message(dest, count_id, &count16, sizeof count16);
  for (std::int32_t k = 0; k < count; ++k) {
    std::snprintf(temp_string, sizeof temp_string, Module_String(LS_sending_chunk_d_of_d_fmt),
                  k + 1, count);
    if (!Wait_Idle(wait_step)) return;
    const std::int32_t offset = k * NET_CHUNK_SIZE;
    const std::int32_t n = std::min(NET_CHUNK_SIZE, size - offset);
    Qov_Send_Message(dest, chunk_id, data + offset, static_cast<std::uint16_t>(std::max(n, 0)));
  }
}

bool Net_Chunks_Complete() {
  return net.chunk_total > 0 && net.chunks_received >= net.chunk_total;
}

const std::uint8_t* Net_Chunk_Data() {
  return chunk_block.empty() ? nullptr : chunk_block.data();
}

std::int32_t Net_Chunk_Bytes() {
  return net.chunk_bytes;
}

std::int16_t Net_Chunk_Sender() {
  return chunk_sender;
}

bool Net_Told_Eliminated() {
  return told_eliminated;
}

void Net_Forget_Eliminated() {
  told_eliminated = false;
}

void Net_Release_Chunks() {
  chunk_block.clear();
  chunk_sender = NET_ID_NONE;
  net.chunk_total = 0;
  net.chunks_received = 0;
  net.chunk_bytes = 0;
}

void Receive_Chat_Msg(std::uint8_t sender, const char* text) {
  if (chat_info != nullptr) Add_Chat_Line(chat_info, sender, text);
}

void Take_Held_Chat_Lines() {
  if (chat_info != nullptr) {
    const int count = std::clamp<int>(held_chat.count, 0, NET_CHAT_LINES);
    for (int i = 0; i < count; ++i) {
      Add_Chat_Line(chat_info, held_chat.line[i].sender, held_chat.line[i].text);
    }
  }
  Drop_Held_Chat_Lines();
}

void Drop_Held_Chat_Lines() {
  held_chat = s_chat_info{};
}

bool Net_Chat_Heard(const char* text) {
  if (text == nullptr) return false;
  // Whether a line of the history from another speaker holds the text.
  const auto holds = [text](const s_chat_info* history, auto other_speaker) {
    if (history == nullptr) return false;
    const int count = std::clamp<int>(history->count, 0, NET_CHAT_LINES);
    for (int i = 0; i < count; ++i) {
      const s_chat_line& line = history->line[i];
      char said[NET_CHAT_TEXT];
      std::memcpy(said, line.text, sizeof said);
      said[sizeof said - 1] = '\0';
      if (other_speaker(line.sender) && std::strstr(said, text) != nullptr) return true;
    }
    return false;
  };
  // In a game the speakers are the empires; in the lobby its machines.
  const auto other_empire = [](int sender) { return sender < MAX_PLAYERS && sender != PLAYER_NUM; };
  const auto other_machine = [](int sender) { return sender != net.my_net_id; };
  return holds(&held_chat, other_empire) || holds(chat_info, other_empire) ||
         holds(&lobby_chat, other_machine);
}

const s_chat_info& Lobby_Chat() {
  return lobby_chat;
}

void Send_Lobby_Chat_Msg(const char* text) {
  char line[NET_CHAT_TEXT] = {};
  std::strncpy(line, text, sizeof line - 1);
  const auto length = static_cast<std::uint16_t>(std::strlen(line) + 1);
  std::uint8_t users[NET_MAXIMUM_STATIONS] = {};
  const int n = std::min(Net_Get_Users(users), NET_MAXIMUM_STATIONS);
  for (int i = 0; i < n; ++i) {
    if (users[i] == net.my_net_id) continue;
    Qov_Send_Message(users[i], MSG_CHAT, line, length);
    Qov_Update();
  }
  Add_Chat_Line(&lobby_chat, static_cast<std::uint8_t>(net.my_net_id), line);
}

void Drop_Lobby_Chat() {
  lobby_chat = s_chat_info{};
}

namespace {
void Send_To_Humans(std::uint16_t id, const char* text, std::size_t length) {
  for (int p = 0; p < std::min<int>(NUM_PLAYERS, MAX_PLAYERS); ++p) {
    if (player[p].objective != OBJECTIVE_HUMAN || player[p].net_user_id == NET_ID_NONE) continue;
    Qov_Send_Message(player[p].net_user_id, id, text, static_cast<std::uint16_t>(length));
    Qov_Update();
  }
}
}  // namespace

void Send_Chat_Msg(const char* text) {
  char line[NET_CHAT_TEXT] = {};
  std::strncpy(line, text, sizeof line - 1);
  Send_To_Humans(MSG_CHAT, line, std::strlen(line) + 1);
}

void Send_GNN_Chat_Msg(const char* text) {
  char line[NET_NEWS_MAX + 1] = {};
  std::strncpy(line, text, NET_NEWS_MAX);
  Send_To_Humans(MSG_NEWS, line, std::strlen(line) + 1);
}

namespace {
void Reset_Messages() {
  std::memset(&net, 0, sizeof net);
  chat_info = nullptr;
  Drop_Held_Chat_Lines();
  Drop_Lobby_Chat();
  in_receive_message = 0;
  std::memset(net_battle_record, 0, sizeof net_battle_record);
  Net_Release_Chunks();
  told_eliminated = false;
  send_refusal_untold = false;
  send_refusal_told = false;
}
Module_Reset_Registration reset_messages("game messages", Reset_Messages);
}  // namespace
