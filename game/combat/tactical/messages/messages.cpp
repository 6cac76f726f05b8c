// The action messages of a battle: their byte layout, the log of the
// commands performed, the script of commands still to come, and the
// receiver that checks a peer's message before anything acts on it.
#include <cstring>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"

std::vector<s_tactical_action> tactical_log;
std::vector<s_tactical_action> tactical_script;
std::size_t tactical_script_next;
std::uint8_t tactical_log_initiative, tactical_log_double_speed, tactical_log_impact_warning;
std::uint32_t tactical_last_digest;
std::int16_t tactical_log_replay;
Tactical_Commander tactical_commander;
void (*tactical_command_observer)() = nullptr;

namespace {

// The missile-impact warning the log's last command was performed with;
// before any warning is logged, the one the battle began with.
constexpr std::int16_t kWarningAsBegun = -1;
std::int16_t logged_warning = kWarningAsBegun;

std::int16_t Logged_Impact_Warning() {
  return logged_warning == kWarningAsBegun ? tactical_log_impact_warning : logged_warning;
}

void Reset_Tactical_Messages() {
  tactical_log.clear();
  logged_warning = kWarningAsBegun;
  tactical_script.clear();
  tactical_script_next = 0;
  tactical_commander = nullptr;
  tactical_command_observer = nullptr;
  tactical_log_initiative = tactical_log_double_speed = tactical_log_impact_warning = 0;
  tactical_last_digest = 0;
  tactical_log_replay = 0;
}
const Module_Reset_Registration reset_tactical_messages("tactical_messages",
                                                        Reset_Tactical_Messages);

std::int16_t Get16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

constexpr std::uint32_t kFnvBasis = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

void Mix(std::uint32_t* h, const void* data, std::size_t size) {
  const auto* b = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    *h ^= b[i];
    *h *= kFnvPrime;
  }
}

}  // namespace

void Encode_Tactical_Action(const s_tactical_action& action,
                            std::uint8_t out[TACTICAL_ACTION_SIZE]) {
  Put16(out + 0, action.window_x);
  Put16(out + 2, action.window_y);
  const auto seed = static_cast<std::uint32_t>(action.seed);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(seed >> (8 * i));
  Put16(out + 8, action.code);
  Put16(out + 10, action.arg1);
  Put16(out + 12, action.arg2);
  Put16(out + 14, action.arg3);
}

void Decode_Tactical_Action(const std::uint8_t in[TACTICAL_ACTION_SIZE],
                            s_tactical_action* action) {
  action->window_x = Get16(in + 0);
  action->window_y = Get16(in + 2);
  std::uint32_t seed = 0;
  for (int i = 0; i < 4; ++i) seed |= static_cast<std::uint32_t>(in[4 + i]) << (8 * i);
  action->seed = static_cast<std::int32_t>(seed);
  action->code = Get16(in + 8);
  action->arg1 = Get16(in + 10);
  action->arg2 = Get16(in + 12);
  action->arg3 = Get16(in + 14);
}

void Clear_Tactical_Log() {
  tactical_log.clear();
  logged_warning = kWarningAsBegun;
}

void Send_Tactical_Combat_Message(int /*player_index*/, std::int16_t code, std::int16_t a1,
                                  std::int16_t a2, std::int16_t a3) {
  s_tactical_action action{};
  action.window_x = cur_combat_x;
  action.window_y = cur_combat_y;
  action.seed = static_cast<std::int32_t>(Get_Random_Seed());
  // A command performed with another missile-impact warning than the one
  // logged last has the warning logged before it.
  if (code != CMD_IMPACT_WARNING && msl_impact_warning_flag != Logged_Impact_Warning()) {
    action.code = CMD_IMPACT_WARNING;
    action.arg1 = msl_impact_warning_flag;
    tactical_log.push_back(action);
  }
  logged_warning = code == CMD_IMPACT_WARNING ? a1 : msl_impact_warning_flag;
  action.code = code;
  action.arg1 = a1;
  action.arg2 = a2;
  action.arg3 = a3;
  tactical_log.push_back(action);
  Send_To_Peer(action);
}

bool Next_Scripted_Command(s_tactical_action* action) {
  if (tactical_script_next >= tactical_script.size()) return false;
  *action = tactical_script[tactical_script_next++];
  return true;
}

int Tactical_Combat_Receive_Message(int sender, int id, const std::uint8_t* data, int length) {
  // Only the other side's machine of the battle being fought is heard.
  if (tactical_peer < 0 || sender != tactical_peer) return 0;
  if (data == nullptr && length > 0) return 0;
  switch (id) {
    case MSG_TACTICAL_ACTION: {
      if (length != TACTICAL_ACTION_SIZE) return 0;
      s_tactical_action action{};
      Decode_Tactical_Action(data, &action);
      if (action.code < CMD_SELF_DESTRUCT || action.code > CMD_END_OF_TURN) return 0;
      if (!Take_Peer_Message(id, &action, 0)) return 0;
      new_message = action;
      tactical_net_choice = action.code;
      return 1;
    }
    case MSG_TACTICAL_AUTO_OFF: {
      if (length != 2) return 0;
      // The peer hands back its own side only.
      const int side = Get16(data);
      const int peer_side = tactical_peer == combat_attacker_player ? 0 : 1;
      if (side != peer_side) return 0;
      return Take_Peer_Message(id, nullptr, static_cast<std::int16_t>(side)) ? 1 : 0;
    }
    case MSG_TACTICAL_IMPACT_WARNING:
    case MSG_TACTICAL_INITIATIVE:
      if (length != 2) return 0;
      return Take_Peer_Message(id, nullptr, Get16(data)) ? 1 : 0;
    default:
      return 0;
  }
}

std::uint32_t Tactical_Battle_Digest() {
  std::uint32_t h = kFnvBasis;
  Mix(&h, &combat_total_ship_count, sizeof combat_total_ship_count);
  // The picture a combatant is drawn with is the screen's, not the battle's.
  for (int i = 0; i < combat_total_ship_count && i < MAX_COMBAT_SLOTS; ++i) {
    s_combat_ship c = combat_data[i];
    c.picture_handle = 0;
    Mix(&h, &c, sizeof c);
  }
  Mix(&h, missile, sizeof missile);
  Mix(&h, &combat_turn, sizeof combat_turn);
  return h;
}
