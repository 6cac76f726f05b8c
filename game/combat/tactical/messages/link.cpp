// A battle fought on two machines, each side commanded on its own human's
// machine: every command performed here for the local side goes to the
// other machine, whose commands for its side wait here in the order they
// came until that side acts. The relay keeps the machines in lockstep: both
// perform the same commands in the same order, each from the random seed
// it carries, and a combatant of the other side acts only on its command;
// each waits for the other side's next command, which is its word that its
// combatant has finished acting there (Wait_Until_Net_Opponent_Finished),
// and the machines meet before and after the battle (the multiplayer
// layer's messages); no other barrier is needed. A peer's message is
// hostile input: it counts only from the other side's machine while the
// battle is fought, and a command is performed only when it is one the
// acting combatant may be given now. Local options (double speed, fast
// mode, the log's impact warning entry) never come from a peer; a side
// handed back from automatic combat is told to the other machine (message
// 1002), and that and the missile-impact warning of the machine that
// commands (1003) take effect on the other machine at the same place among
// the commands, whenever the warning came.
#include <deque>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/services/multiplayer.h"
#include "platform/clock.h"

std::int16_t tactical_peer = -1;
std::uint32_t tactical_peer_refused;
std::vector<std::uint32_t> tactical_link_digests;

namespace {

// At most this many of the peer's messages wait (a flood is dropped).
constexpr std::size_t kMaxWaiting = 4096;
// Waiting entries that carry the peer's missile-impact warning option and
// the peer's side handed back from automatic combat.
constexpr std::int16_t kPeerWarningEntry = MSG_TACTICAL_IMPACT_WARNING;
constexpr std::int16_t kPeerAutoOffEntry = MSG_TACTICAL_AUTO_OFF;

std::deque<s_tactical_action> waiting;
bool lost = false;
bool performing_peer_command = false;
// The peer's options: its initiative setting and its missile-impact warning
// (each once it came); the warning value last sent to it.
bool peer_initiative_known = false;
std::int16_t peer_initiative = 0;
bool peer_warning_known = false;
std::int16_t peer_warning = 0;
std::int16_t warning_sent = -1;

// What one battle's link holds.
void Clear_Battle_Link() {
  tactical_peer = -1;
  waiting.clear();
  lost = false;
  performing_peer_command = false;
  peer_initiative_known = peer_warning_known = false;
  peer_initiative = peer_warning = 0;
  warning_sent = -1;
}

void Reset_Link() {
  Clear_Battle_Link();
  tactical_peer_refused = 0;
  tactical_link_digests.clear();
}
const Module_Reset_Registration reset_link("tactical link", Reset_Link);

bool Linked() {
  return tactical_peer >= 0 && !lost;
}

void Send_Value(int id, std::int16_t value) {
  std::uint8_t b[2];
  Put16(b, value);
  Net_Send_To_Player(tactical_peer, static_cast<std::uint16_t>(id), b, sizeof b);
}

// Input of the machine it was given on alone.
bool Local_Only(std::int16_t code) {
  return code == CMD_DOUBLE_SPEED || code == CMD_FAST_MODE || code == CMD_AUTO_OFF ||
         code == CMD_IMPACT_WARNING;
}

bool Notice(const s_tactical_action& entry) {
  return entry.code == kPeerWarningEntry || entry.code == kPeerAutoOffEntry;
}

// A notice takes effect: the peer's warning option for its commands, or its
// side back in its human's hands.
void Apply_Notice(const s_tactical_action& entry) {
  if (entry.code == kPeerWarningEntry) {
    peer_warning = entry.arg1;
    peer_warning_known = true;
    return;
  }
  const int side = entry.arg1;
  if (side < 0 || side > 1) return;
  auto_combat_flag[side] = 0;
  if (cur_ship >= 0 && cur_ship < combat_total_ship_count) {
    const int acting_side = combat_data[cur_ship].owner == combat_attacker_player ? 0 : 1;
    if (acting_side == side) auto_combat = 0;
  }
}

// The notices at the front of the queue: every command before them has been
// performed here.
void Apply_Leading_Notices() {
  while (!waiting.empty() && Notice(waiting.front())) {
    const s_tactical_action entry = waiting.front();
    waiting.pop_front();
    Apply_Notice(entry);
  }
}

// Waits with the link serviced until done() holds, the battle on the screen
// with the waiting text when shown; false, and the link lost, when the
// peer's machine left or stayed silent past the wait.
template <class Done>
bool Wait_For_Peer(Done done, bool show) {
  const std::uint64_t wait_us = std::uint64_t{Net_Human_Wait_Seconds()} * 1000000u;
  std::uint64_t until = plat::clock::now_us() + wait_us;
  std::size_t heard = waiting.size();
  while (!done()) {
    if (!Net_Player_Has_Machine(tactical_peer) || plat::clock::now_us() >= until) {
      lost = true;
      return false;
    }
    // The battle stays on the screen while the other side commands.
    if (show && combat_screen_open != 0) {
      Wait_For_Peer_Frame();
    } else {
      Net_Wait_Step();
    }
    // Every message heard gives the peer the whole wait again.
    if (waiting.size() != heard) {
      heard = waiting.size();
      until = plat::clock::now_us() + wait_us;
    }
  }
  return true;
}

}  // namespace

void Open_Tactical_Link(int peer) {
  Clear_Battle_Link();
  tactical_peer = static_cast<std::int16_t>(peer);
}

void Close_Tactical_Link() {
  Clear_Battle_Link();
}

void Lose_Tactical_Link() {
  lost = true;
}

bool Tactical_Link_Lost() {
  return lost;
}

bool Peer_Commands(int slot) {
  return Linked() && slot >= 0 && slot < combat_total_ship_count &&
         combat_data[slot].owner == tactical_peer;
}

void Exchange_Battle_Options() {
  if (!Linked()) return;
  Send_Value(MSG_TACTICAL_INITIATIVE, combat_init);
  Send_Value(MSG_TACTICAL_IMPACT_WARNING, msl_impact_warning_flag);
  warning_sent = msl_impact_warning_flag;
  // Until the peer's own warning comes its commands are forecast with this
  // machine's; one that came before this machine entered the battle stays.
  if (!peer_warning_known) peer_warning = msl_impact_warning_flag;
  if (!Wait_For_Peer([] { return peer_initiative_known; }, true)) return;
  // Initiative mode holds when either machine has it on.
  if (peer_initiative == 1) combat_init = 1;
}

void Send_To_Peer(const s_tactical_action& action) {
  if (!Linked() || performing_peer_command || Local_Only(action.code)) return;
  if (msl_impact_warning_flag != warning_sent) {
    Send_Value(MSG_TACTICAL_IMPACT_WARNING, msl_impact_warning_flag);
    warning_sent = msl_impact_warning_flag;
  }
  std::uint8_t b[TACTICAL_ACTION_SIZE];
  Encode_Tactical_Action(action, b);
  Net_Send_To_Player(tactical_peer, MSG_TACTICAL_ACTION, b, sizeof b);
}

bool Wait_Until_Net_Opponent_Finished(int show) {
  return Wait_For_Peer([] { return !waiting.empty(); }, show != 0);
}

bool Next_Peer_Command(s_tactical_action* action) {
  for (;;) {
    if (!Linked()) return false;
    if (waiting.empty() && !Wait_Until_Net_Opponent_Finished(combat_screen_open != 0 ? 1 : 0))
      return false;
    const s_tactical_action next = waiting.front();
    waiting.pop_front();
    if (Notice(next)) {
      Apply_Notice(next);
      continue;
    }
    *action = next;
    return true;
  }
}

void Send_Auto_Combat_Off(int player_index, int side) {
  if (!Linked() || player_index != tactical_peer) return;
  Send_Value(MSG_TACTICAL_AUTO_OFF, static_cast<std::int16_t>(side));
}

bool Perform_Peer_Command(const s_tactical_action& a) {
  bool performed = false;
  if (Local_Only(a.code) || !Tactical_Command_Is_Valid(a.code, a.arg1, a.arg2, a.arg3)) {
    ++tactical_peer_refused;
  } else {
    Show_Peer_Window(a.window_x, a.window_y);
    Set_Random_Seed(static_cast<std::uint32_t>(a.seed));
    const std::int16_t own_warning = msl_impact_warning_flag;
    msl_impact_warning_flag = peer_warning;
    performing_peer_command = true;
    Perform_Tactical_Command(a.code, a.arg1, a.arg2, a.arg3);
    performing_peer_command = false;
    msl_impact_warning_flag = own_warning;
    performed = true;
  }
  // What came behind the command takes effect now that it is done with.
  Apply_Leading_Notices();
  return performed;
}

bool Take_Peer_Message(int id, const s_tactical_action* action, std::int16_t value) {
  if (tactical_peer < 0 || waiting.size() >= kMaxWaiting) return false;
  switch (id) {
    case MSG_TACTICAL_ACTION:
      waiting.push_back(*action);
      return true;
    case MSG_TACTICAL_IMPACT_WARNING:
    case MSG_TACTICAL_AUTO_OFF: {
      s_tactical_action entry{};
      entry.code = static_cast<std::int16_t>(id);
      entry.arg1 = id == MSG_TACTICAL_AUTO_OFF ? value : (value != 0 ? 1 : 0);
      waiting.push_back(entry);
      Apply_Leading_Notices();
      return true;
    }
    case MSG_TACTICAL_INITIATIVE:
      peer_initiative_known = true;
      peer_initiative = value == 1 ? 1 : 0;
      return true;
    default:
      return false;
  }
}
