// The battles of a network or modem game's turn. The turn host runs the
// battle search one battle at a time from its network pump; a battle with a
// human side is fought on that human's machine, which reports the outcome
// back. Every machine, the turn host included, sits in its battle loop until
// the turn host has found no battle left and every human is idle. Every wait
// is bounded: a machine silent past the answer wait counts as gone.
#include "game/multiplayer/battles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/fields/fields.h"
#include "engine/init/reset.h"
#include "engine/net/debuglog.h"
#include "engine/net/netapi.h"
#include "engine/special/random.h"
#include "game/model/access/planets.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/music/music.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/battle_info.h"
#include "game/multiplayer/battle_states.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/players.h"
#include "game/multiplayer/turn.h"
#include "game/services/combat.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "game/ui/boxes.h"
#include "game/ui/sounds.h"
#include "platform/clock.h"

namespace {

bool host_step_busy;
// This machine's own battle step (a choice, a battle, its screens) is under
// way: the battle search waits, so that no battle runs inside another.
bool own_step_busy;
// No battle could start: the search waits until a battle ends.
bool waiting_for_battle;
// The battles the search has handed out this turn: the turn host's
// measure that the search moves on.
std::int32_t battles_started;
// The star whose monster this machine's human offered to pay off in this
// turn's battles, -1 none. The turn host's copy of the treasury decides:
// short of the price there, the monster attacks after all.
std::int16_t bribe_offered_star;

std::int16_t Get16(const std::uint8_t* slot, int at) {
  std::int16_t v;
  std::memcpy(&v, slot + at, sizeof v);
  return v;
}
void Set16(std::uint8_t* slot, int at, int value) {
  const auto v = static_cast<std::int16_t>(value);
  std::memcpy(slot + at, &v, sizeof v);
}

std::uint8_t* Slot(int p) {
  return net.combat_slot[p];
}

void Send_To(int p, std::uint16_t id, const void* data = nullptr, std::uint16_t length = 0) {
  if (!Mp_Is_Player(p) || player[p].net_user_id == NET_ID_NONE) return;
  Qov_Send_Message(player[p].net_user_id, id, data, length);
}

// Every slot marked busy with the attacker is free again, but the kept ones.
void Free_Busy_With(int attacker, int keep_a = -1, int keep_b = -1) {
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (p == keep_a || p == keep_b) continue;
    if (Slot(p)[COMBAT_SLOT_OPPONENT] == static_cast<std::uint8_t>(attacker)) {
      Slot(p)[COMBAT_SLOT_OPPONENT] = NET_NO_PLAYER;
    }
  }
}

void Set_Choice(std::uint8_t* slot, int star_index, int who, int planet_index, int defender) {
  slot[COMBAT_SLOT_STAR] = static_cast<std::uint8_t>(star_index);
  Set16(slot, COMBAT_SLOT_TARGET, who);
  Set16(slot, COMBAT_SLOT_PLANET, planet_index);
  Set16(slot, COMBAT_SLOT_DEFENDER, defender);
}

void Copy_Choice(int from, int to) {
  std::memcpy(Slot(to) + COMBAT_SLOT_STAR, Slot(from) + COMBAT_SLOT_STAR,
              COMBAT_SLOT_OPPONENT - COMBAT_SLOT_STAR + 1);
}

const char* Side_Name(int owner) {
  if (owner >= 0 && owner < MAX_PLAYERS) return player[owner].race_name;
  return Get_Non_Player_Name(owner);
}

int Colony_Of(int planet_index) {
  return Target_Planet_To_Colony(planet_index);
}

// A monster or computer empire attacks the human d, whose slot holds the
// battle.
void Do_Nonhuman_Attack_Against_Human(int d) {
  std::uint8_t* slot = Slot(d);
  const int a = slot[COMBAT_SLOT_OPPONENT];
  const int s = slot[COMBAT_SLOT_STAR];
  const int who = Get16(slot, COMBAT_SLOT_TARGET);
  const int pl = Get16(slot, COMBAT_SLOT_PLANET);
  GNN_Reports_Combat(a, d);
  // The slot waits for the human's word before the message goes: over the
  // cable a send returns only once confirmed, and the word may come first.
  if (settings.strategic_combat == 0) {
    slot[COMBAT_SLOT_STATE] = BATTLE_DEFEND_COMPUTER;
    Send_You_Are_Target_Info(d, a, who, Colony_Of(pl), s);
    return;
  }
  std::uint8_t record[BATTLE_RECORD_BYTES] = {};
  std::memcpy(record, slot, NET_COMBAT_SLOT_BYTES);
  Set16(record, BATTLE_RECORD_PLANET, pl);
  Do_1_Combat_Record(s, a, who, pl, record);
  Update_Player_Needs_To_Attack(s, a, d);
  waiting_for_battle = false;
  if (Mp_Is_Player(a)) Slot(a)[COMBAT_SLOT_OPPONENT] = NET_NO_PLAYER;
  slot[COMBAT_SLOT_STATE] = BATTLE_DEFEND_COMPUTED;
  Send_To(d, MSG_BATTLE_RECORD, record, BATTLE_RECORD_BYTES);
}

// Player p answered its target choice.
void Target_Chosen(int p) {
  std::uint8_t* slot = Slot(p);
  const int s = slot[COMBAT_SLOT_STAR];
  const int d = Get16(slot, COMBAT_SLOT_DEFENDER);
  if (d < 0) {
    slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_IDLE;
    Free_Busy_With(p);
    waiting_for_battle = false;
    if (s < NUM_STARS) star[s].ignore_combat = With_Player_Bit(star[s].ignore_combat, p, true);
    return;
  }
  if (s < NUM_STARS) star[s].ignore_combat = 0;
  if (Mp_Is_Player(d)) Copy_Choice(p, d);
  Free_Busy_With(p, p, d);
  GNN_Reports_Combat(p, d);
  if (settings.strategic_combat != 0) {
    slot[COMBAT_SLOT_STATE] = NET_PHASE_FIGHT_COMPUTED;
    if (Mp_Seated_Human(d)) Slot(d)[COMBAT_SLOT_STATE] = BATTLE_DEFEND_COMPUTED;
  } else if (!Mp_Seated_Human(d)) {
    slot[COMBAT_SLOT_STATE] = NET_PHASE_FIGHT_COMPUTER;
  } else {
    slot[COMBAT_SLOT_STATE] = NET_PHASE_FIGHT_HUMAN;
    Slot(d)[COMBAT_SLOT_STATE] = BATTLE_DEFEND_HUMAN;
    Send_You_Are_Target_Info(d, p, Get16(slot, COMBAT_SLOT_TARGET),
                             Colony_Of(Get16(slot, COMBAT_SLOT_PLANET)), s);
  }
  Send_To(p, MSG_FIGHT);
}

void Battle_Reported(int p) {
  std::uint8_t* slot = Slot(p);
  const int a = slot[COMBAT_SLOT_OPPONENT];
  const int d = Get16(slot, COMBAT_SLOT_DEFENDER);
  if (a != NET_NO_PLAYER) Update_Player_Needs_To_Attack(slot[COMBAT_SLOT_STAR], a, d);
  slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_IDLE;
  slot[COMBAT_SLOT_OPPONENT] = NET_NO_PLAYER;
  waiting_for_battle = false;
}

// The next battle of the search, if one can start.
void Start_Next_Battle() {
  std::int16_t s = -1, a = -1;
  Pick_Star_And_Attacker(&s, &a);
  if (s < 0) {
    waiting_for_battle = true;
    return;
  }
  ++battles_started;
  // Everyone the attacker may strike is busy with this battle.
  const std::uint8_t* t = Battle_Target_Bytes();
  auto mark = [&](int p) {
    if (!Mp_Is_Player(p)) return;
    Slot(p)[COMBAT_SLOT_STAR] = static_cast<std::uint8_t>(s);
    Slot(p)[COMBAT_SLOT_OPPONENT] = static_cast<std::uint8_t>(a);
  };
  if (t != nullptr) {
    std::int16_t n_colonies, n_owners;
    std::memcpy(&n_colonies, t + 10, 2);
    std::memcpy(&n_owners, t + 42, 2);
    for (int k = 0; k < n_owners && k < 15; ++k) mark(Get16(t, 12 + 2 * k));
    for (int k = 0; k < n_colonies && k < 5; ++k) {
      const int c = Get16(t, 2 * k);
      if (c >= 0 && c < NUM_COLONIES && c < MAX_COLONIES) mark(colony[c].owner);
    }
  }
  mark(a);
  const bool declined = s < NUM_STARS && Player_Bit(star[s].ignore_combat, a);
  if (Mp_Seated_Human(a) && !declined) {
    Slot(a)[COMBAT_SLOT_STATE] = NET_PHASE_PICK_TARGET_IN;
    Send_Pick_Target_Info(a, s, t);
    return;
  }
  std::int16_t who = -1, colony_target = -1, sneak = 0;
  if (Mp_Is_Human(a)) {
    // Declined here, or its machine is gone: it does not attack.
  } else if (a >= OWNER_ZIRODOZ) {
    Get_NPC_Target(s, a, &who, &colony_target);
  } else {
    Get_AI_Target(s, a, &who, &colony_target, &sneak);
  }
  int d = who;
  int pl = -1;
  if (colony_target >= 0 && colony_target < MAX_COLONIES && colony[colony_target].owner >= 0) {
    d = colony[colony_target].owner;
    pl = colony[colony_target].planet;
    player[d].last_attacker = static_cast<std::uint8_t>(a);
  }
  if (d < 0) {
    waiting_for_battle = false;
    Free_Busy_With(a);
    return;
  }
  if (s < NUM_STARS) star[s].ignore_combat = 0;
  std::uint8_t choice[NET_COMBAT_SLOT_BYTES] = {};
  Set_Choice(choice, s, who, pl, d);
  if (Mp_Is_Player(a)) Set_Choice(Slot(a), s, who, pl, d);
  if (Mp_Is_Player(d)) Set_Choice(Slot(d), s, who, pl, d);
  Free_Busy_With(a, a, d);
  if (!Mp_Seated_Human(d)) {
    Do_1_Combat_Record(s, a, who, pl, nullptr);
    Update_Player_Needs_To_Attack(s, a, d);
    waiting_for_battle = false;
    if (Mp_Is_Player(a)) Slot(a)[COMBAT_SLOT_OPPONENT] = NET_NO_PLAYER;
    if (Mp_Is_Player(d)) Slot(d)[COMBAT_SLOT_OPPONENT] = NET_NO_PLAYER;
  } else if (a == OWNER_DRAGON && colony_target >= 0) {
    Slot(d)[COMBAT_SLOT_STATE] = NET_PHASE_MONSTER_ATTACK;
    Send_Dragon_Info(colony_target);
  } else {
    Do_Nonhuman_Attack_Against_Human(d);
  }
}

bool Everyone_Idle() {
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (Mp_Seated_Human(p) && Slot(p)[COMBAT_SLOT_STATE] != COMBAT_SLOT_IDLE) return false;
  }
  return true;
}

bool Turn_Host() {
  return net.turn_host_id != NET_ID_NONE && net.turn_host_id == net.my_net_id;
}

std::uint8_t& Local_State() {
  return net.net_phase;
}

// The battle this machine's human takes part in, as its machine knows it.
struct Own_Battle {
  int star;
  int who;
  int planet;
  int defender;
  int attacker;
};
Own_Battle Own() {
  std::int16_t who;
  std::memcpy(&who, net.battle_choice, sizeof who);
  return {net.battle_star, who, net.battle_planet, net.attacked_player,
          net.orders_sent_mark == NET_NO_PLAYER ? -1 : int{net.orders_sent_mark}};
}

void Build_Record(std::uint8_t* record, const Own_Battle& b) {
  std::memset(record, 0, BATTLE_RECORD_BYTES);
  record[COMBAT_SLOT_STATE] = Local_State();
  Set_Choice(record, b.star, b.who, b.planet, b.defender);
  Set16(record, BATTLE_RECORD_PLANET, b.planet);
}

// Waits with the pump until done() holds, the turn host is gone or the
// answer wait has passed; false unless done.
template <class Done>
bool Wait_Bounded(Done done) {
  const std::uint64_t end =
      plat::clock::now_us() + std::uint64_t{net_answer_wait_seconds} * 1000000u;
  while (!done()) {
    if (plat::clock::now_us() >= end || Net_Id_To_Player_Id(net.turn_host_id) < 0) return false;
    net_wait_step();
  }
  return true;
}

void Choose_Target() {
  ++net_battle_steps;
  Own_Battle b = Own();
  // The waiting screen stays still under the choice; the sound calls the
  // player to it.
  Auto_Function_Ptr below = nullptr;
  Get_Auto_Function(&below);
  Assign_Auto_Function(Null_Autofunction, 1);
  Qov_Play_Sound(SOUND_ATTENTION);
  std::int16_t who = -1, colony_target = -1;
  Get_Local_Human_Target(b.star, PLAYER_NUM, &who, &colony_target);
  Put_Auto_Function(below);
  Load_Net_Next_Turn_Screen(0);
  const int pl = Target_Colony_To_Planet(colony_target);
  int d = -1;
  if (colony_target >= 0 && pl >= 0) {
    d = colony[colony_target].owner;
  } else if (who >= 0) {
    d = who;
  }
  const std::int16_t choice[3] = {who, static_cast<std::int16_t>(pl), static_cast<std::int16_t>(d)};
  std::memcpy(net.battle_choice, &who, sizeof who);
  net.battle_planet = static_cast<std::int16_t>(pl);
  net.attacked_player = static_cast<std::int16_t>(d);
  Local_State() = d < 0 ? COMBAT_SLOT_IDLE : COMBAT_SLOT_TARGET_CHOSEN;
  Qov_Send_Message(net.turn_host_id, MSG_TARGET_CHOICE, choice, sizeof choice);
}

// Fights this machine's battle and reports it.
void Fight_Own(bool as_attacker, bool computed) {
  ++net_battle_steps;
  const Own_Battle b = Own();
  const int a = as_attacker ? PLAYER_NUM : b.attacker;
  const int d = as_attacker ? b.defender : PLAYER_NUM;
  std::uint8_t* record = net_battle_record;
  Build_Record(record, b);
  // The other human's word that it has left the battle ends this machine's
  // wait for it, whenever it comes: a send over the cable waits for its
  // confirmation and takes what the peer sends meanwhile, so the word may
  // come before the send of the record has returned.
  const bool with_human = as_attacker && Mp_Seated_Human(d) && !computed;
  if (with_human) Local_State() = NET_PHASE_FIGHT_HUMAN;
  const int outcome = Do_1_Combat_Record(b.star, a, b.who, b.planet, record);
  // Back to the waiting screen after what the battle showed (a computed
  // battle's popups, a computer's attack fought here).
  if (computed || !as_attacker) Load_Net_Next_Turn_Screen(1);
  if (as_attacker && Mp_Seated_Human(d)) {
    // The other human sees the battle from its record.
    Send_To(d, computed ? MSG_BATTLE_RECORD : MSG_BATTLE_RECORD_BACK, record, BATTLE_RECORD_BYTES);
    if (with_human) {
      // A machine given up meanwhile sends no word.
      Wait_Bounded([d] { return Local_State() == COMBAT_SLOT_IDLE || !Mp_Seated_Human(d); });
    }
  }
  Local_State() = COMBAT_SLOT_IDLE;
  Send_Battle_Results(b.star, a, d, b.who, b.planet, outcome);
}

// The human whose battle another human fought shows it from the record
// (the computed battle's result, unless the battle was fought here too).
void Show_Record(bool defended_against_human, bool fought_here = false) {
  if (!fought_here) ++net_battle_steps;
  const Own_Battle b = Own();
  const std::uint8_t* record = net_battle_record;
  if (!fought_here) Strategic_Results_Popup(record);
  Bomb_Results_Popups(record);
  Load_Net_Next_Turn_Screen(0);
  Local_State() = COMBAT_SLOT_IDLE;
  if (defended_against_human) {
    const int attacker = b.attacker;
    Send_To(attacker, MSG_BATTLE_LEFT);
    const auto outcome = static_cast<std::int8_t>(record[BATTLE_RECORD_OUTCOME]);
    Send_Battle_Results(b.star, attacker, PLAYER_NUM, b.who, b.planet, outcome);
  } else {
    Qov_Send_Message(net.turn_host_id, MSG_BATTLE_DONE, nullptr, 0);
  }
}

// Attacked by another human in a game of battles on the grid: this machine
// fights the battle with the attacker's, then waits for the attacker's
// record of it (what became of the colony), shows it and reports.
void Defend_Against_Human() {
  ++net_battle_steps;
  const Own_Battle b = Own();
  Do_1_Combat_Record(b.star, b.attacker, b.who, b.planet, nullptr);
  if (Local_State() != NET_PHASE_BATTLE_RECORD_BACK) Local_State() = COMBAT_SLOT_IDLE;
  // An attacker whose machine is gone sends no record.
  const int a = b.attacker;
  Wait_Bounded(
      [a] { return Local_State() == NET_PHASE_BATTLE_RECORD_BACK || !Mp_Seated_Human(a); });
  if (Local_State() != NET_PHASE_BATTLE_RECORD_BACK) {
    OutputDebugString("The attacker's record of the battle did not come.\n");
  }
  Show_Record(true, true);
}

void Monster_Threat() {
  const Own_Battle b = Own();
  const int to = Dragon_New_Star_Popup(PLAYER_NUM, b.star);
  Load_Net_Next_Turn_Screen(0);
  if (to < 0) {
    bribe_offered_star = -1;
    Local_State() = BATTLE_MONSTER_REFUSED;
    Qov_Send_Message(net.turn_host_id, MSG_MONSTER_ANSWER, nullptr, 0);
  } else {
    bribe_offered_star = static_cast<std::int16_t>(b.star);
    Local_State() = COMBAT_SLOT_IDLE;
    const std::int32_t value = to;
    Qov_Send_Message(net.turn_host_id, MSG_MONSTER_VALUE, &value, sizeof value);
  }
}

// The monster this machine's human paid off attacks the star after all:
// the turn host found the price missing from the treasury it keeps. He is
// told so before the battle (words only: no record or draw changes).
void Tell_Of_A_Refused_Bribe(int star_index, int attacker) {
  if (bribe_offered_star < 0 || attacker != OWNER_DRAGON || star_index != bribe_offered_star)
    return;
  bribe_offered_star = -1;
  Bribe_Refused_Popup(PLAYER_NUM, star_index);
}

// The human attacked in a battle on the grid is told by whom and where (the
// planet fought over, else the star) before he fights it.
void Tell_Of_The_Attack(const Own_Battle& b) {
  if (b.attacker < 0 || !Valid_Star(b.star)) return;
  std::string place = star[b.star].name;
  if (b.planet >= 0 && b.planet < Planet_Count()) place = Get_Planet_Name(b.planet);
  char text[200];
  std::snprintf(text, sizeof text, Module_String(LS_s_attacks_you_at_s_msg), Side_Name(b.attacker),
                place.c_str());
  Message_Box(text);
}

// One step of the battle loop by this machine's state.
void Client_Step() {
  switch (Local_State()) {
    case NET_PHASE_PICK_TARGET_CHUNKS:
    case NET_PHASE_TARGET_CHUNKS:
    case NET_PHASE_RESULT_CHUNKS:
      Decode_Chunked_Battle_Info();
      break;
    case NET_PHASE_PICK_TARGET_IN:
      Choose_Target();
      break;
    case BATTLE_ATTACKED: {
      const Own_Battle b = Own();
      Tell_Of_A_Refused_Bribe(b.star, b.attacker);
      Local_State() = Mp_Seated_Human(b.attacker) ? BATTLE_DEFEND_HUMAN : BATTLE_DEFEND_COMPUTER;
      Qov_Play_Sound(SOUND_ATTENTION);
      Tell_Of_The_Attack(b);
      break;
    }
    case NET_PHASE_FIGHT_HUMAN:
      Fight_Own(true, false);
      break;
    case BATTLE_DEFEND_HUMAN:
      Defend_Against_Human();
      break;
    case NET_PHASE_BATTLE_RECORD_BACK:
      Show_Record(true);
      break;
    case NET_PHASE_FIGHT_COMPUTER:
      Fight_Own(true, false);
      break;
    case BATTLE_DEFEND_COMPUTER:
      Fight_Own(false, false);
      break;
    case NET_PHASE_FIGHT_COMPUTED:
      Fight_Own(true, true);
      break;
    case NET_PHASE_BATTLE_RECORD_IN:
      Tell_Of_A_Refused_Bribe(net_battle_record[COMBAT_SLOT_STAR],
                              net_battle_record[COMBAT_SLOT_OPPONENT]);
      Show_Record(false);
      break;
    case NET_PHASE_MONSTER_ATTACK:
      Monster_Threat();
      break;
    default:
      break;
  }
}

// The turn host gives up on a human that has not moved on in its battle
// within the answer wait, and on the search itself when, with every human
// idle, no battle has started or ended for that long (a battle can only
// wait on a human).
struct Stall_Watch {
  std::int32_t started_seen = -1;
  std::uint64_t idle_since = 0;
  bool Search_Stalled() {
    const std::uint64_t now = plat::clock::now_us();
    if (!Everyone_Idle() || battles_started != started_seen) {
      started_seen = battles_started;
      idle_since = now;
      return false;
    }
    return now - idle_since >= std::uint64_t{net_answer_wait_seconds} * 1000000u;
  }
  std::uint8_t seen[MAX_PLAYERS] = {};
  std::uint64_t since[MAX_PLAYERS] = {};
  void Check() {
    const std::uint64_t now = plat::clock::now_us();
    for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
      const std::uint8_t state = Slot(p)[COMBAT_SLOT_STATE];
      if (state != seen[p] || state == COMBAT_SLOT_IDLE || p == PLAYER_NUM || !Mp_Seated_Human(p)) {
        seen[p] = state;
        since[p] = now;
        continue;
      }
      if (now - since[p] < std::uint64_t{net_answer_wait_seconds} * 1000000u) continue;
      OutputDebugString("Player %d did not finish its battle in time.\n", p);
      const std::int16_t id = player[p].net_user_id;
      if (id != NET_ID_NONE) Net_Drop_User(id);
      if (player[p].net_user_id == id && id != NET_ID_NONE)
        Net_Peer_Lost(static_cast<std::uint16_t>(id));
      since[p] = now;
    }
  }
};

void Reset_Battles() {
  host_step_busy = false;
  own_step_busy = false;
  waiting_for_battle = false;
  battles_started = 0;
  net_battle_steps = 0;
  bribe_offered_star = -1;
}
Module_Reset_Registration reset_battles("network battles", Reset_Battles);

}  // namespace

void Net_Battles_Begin() {
  std::memset(net.combat_slot, 0, NET_COMBAT_BYTES);
  for (auto& slot : net.combat_slot) {
    slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_IDLE;
    slot[COMBAT_SLOT_OPPONENT] = NET_NO_PLAYER;
  }
  net.net_phase = NET_PHASE_BATTLE_IDLE;
}

void Net_Battles_Player_Gone(int p) {
  if (!Mp_Is_Player(p)) return;
  std::uint8_t* slot = Slot(p);
  if (slot[COMBAT_SLOT_STATE] >= NET_PHASE_BATTLE_FIRST &&
      slot[COMBAT_SLOT_STATE] <= BATTLE_ALL_DONE) {
    slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_IDLE;
  }
  slot[COMBAT_SLOT_OPPONENT] = NET_NO_PLAYER;
  Free_Busy_With(p);
  waiting_for_battle = false;
}

void GNN_Reports_Combat(int a, int b) {
  char text[NET_NEWS_MAX + 1];
  // The news line's order of names is no rule of the game, and the line
  // goes out when the battle pump gets there, at the machine's pace.
  const bool b_first = Random_Kept(2) == 1;
  std::snprintf(text, sizeof text, Module_String(LS_combat_is_reported_between_s_and_s_msg),
                Side_Name(b_first ? b : a), Side_Name(b_first ? a : b));
  Send_GNN_Chat_Msg(text);
}

bool Some_Star_Player_Is_Busy(int star_index) {
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (!Mp_Is_Human(p) || !Star_Player_Present(star_index, p)) continue;
    if (Slot(p)[COMBAT_SLOT_OPPONENT] != NET_NO_PLAYER) return true;
    if (p == PLAYER_NUM && (Local_State() == BATTLE_HOST_RECEIVING ||
                            Local_State() == NET_PHASE_RESULT_CHUNKS || net.chunk_total != 0)) {
      return true;
    }
  }
  return false;
}

void Do_Net_Combat_Update() {
  if (host_step_busy || own_step_busy || !Battle_Tables_Open()) return;
  host_step_busy = true;
  // The turn host's battles are rule steps, each taken when the one before
  // it has ended (whenever the pump gets there): their draws are the game's
  // own, in the game's order. The pump's waits inside stay paced.
  const Rule_Step rules;
  Qov_Update();
  for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
    std::uint8_t* slot = Slot(p);
    switch (slot[COMBAT_SLOT_STATE]) {
      case COMBAT_SLOT_TARGET_CHOSEN:
        Target_Chosen(p);
        break;
      case BATTLE_REPORTED:
        Battle_Reported(p);
        break;
      case BATTLE_MONSTER_REFUSED:
        // The attack puts the slot in its wait itself, before the human's
        // word can come.
        Do_Nonhuman_Attack_Against_Human(p);
        Clear_Star_Monster(slot[COMBAT_SLOT_STAR], OWNER_DRAGON);
        waiting_for_battle = false;
        net.monster_value = NET_NO_PLAYER;
        break;
      case BATTLE_MONSTER_PAID:
        Do_Dragon_Bribe(p, slot[COMBAT_SLOT_STAR], net.monster_value);
        slot[COMBAT_SLOT_OPPONENT] = NET_NO_PLAYER;
        slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_IDLE;
        waiting_for_battle = false;
        net.monster_value = NET_NO_PLAYER;
        break;
      case COMBAT_SLOT_RESULTS_COMING:
        if (Local_State() == COMBAT_SLOT_IDLE) {
          Local_State() = BATTLE_HOST_RECEIVING;
          slot[COMBAT_SLOT_STATE] = NET_PHASE_SEND_RESULTS;
          Send_To(p, MSG_RESULTS_GO);
        }
        break;
      default:
        break;
    }
    Qov_Update();
  }
  // One battle at a time: the next starts once every human's battle has
  // ended. Were a battle started while another is fought on a human's
  // machine, which comes first (and so the game's draws, and what each
  // battle finds at its star) would follow the machines' pace.
  if (!Battle_Stars_Left()) {
    if (Everyone_Idle()) Local_State() = BATTLE_ALL_DONE;
  } else if (!waiting_for_battle && Everyone_Idle() && Mp_Is_Player(PLAYER_NUM) &&
             Slot(PLAYER_NUM)[COMBAT_SLOT_STATE] != NET_PHASE_PICK_TARGET_CHUNKS &&
             Slot(PLAYER_NUM)[COMBAT_SLOT_STATE] != NET_PHASE_PICK_TARGET_IN) {
    Start_Next_Battle();
  } else if (waiting_for_battle && Everyone_Idle()) {
    // Nothing runs that could free a star: the search looks again.
    waiting_for_battle = false;
  }
  host_step_busy = false;
}

void Client_Combat_Loop() {
  // Without a link there is no one to fight with.
  if (net.link_open == 0) return;
  const bool own_tables = !Battle_Tables_Open();
  if (own_tables) Open_Net_Battle_Tables();
  std::memset(net_battle_record, 0, sizeof net_battle_record);
  if (Local_State() < NET_PHASE_BATTLE_FIRST || Local_State() > NET_PHASE_BATTLE_LAST) {
    Local_State() = COMBAT_SLOT_IDLE;
  }
  bribe_offered_star = -1;
  Stall_Watch watch;
  // A machine that is not the turn host leaves when the turn host is gone
  // or silent for the turn's wait, counted from this machine's last battle
  // step (a battle on the grid may last longer than the wait).
  const std::uint64_t turn_wait_us = std::uint64_t{net_turn_wait_seconds} * 1000000u;
  std::uint64_t end = plat::clock::now_us() + turn_wait_us;
  while (Local_State() >= NET_PHASE_BATTLE_FIRST && Local_State() <= NET_PHASE_BATTLE_LAST) {
    net_wait_step();
    if (Local_State() < NET_PHASE_BATTLE_FIRST || Local_State() > NET_PHASE_BATTLE_LAST) break;
    own_step_busy = true;
    const std::int32_t steps = net_battle_steps;
    Client_Step();
    own_step_busy = false;
    if (net_battle_steps != steps) end = plat::clock::now_us() + turn_wait_us;
    if (Turn_Host()) {
      watch.Check();
      if (watch.Search_Stalled()) {
        OutputDebugString("The battle search found no battle to start in time.\n");
        Local_State() = BATTLE_ALL_DONE;
        break;
      }
    } else if (Net_Id_To_Player_Id(net.turn_host_id) < 0 || plat::clock::now_us() >= end) {
      OutputDebugString("The battles end without the turn host.\n");
      break;
    }
  }
  std::memset(net_battle_record, 0, sizeof net_battle_record);
  if (own_tables) Close_Net_Battle_Tables();
}

void Send_Battles_Over() {
  if (net.link_open == 0) return;
  Qov_Send_Message(NET_TO_ALL, MSG_BATTLES_OVER, nullptr, 0);
  battles_over_sent = true;
}

bool battles_over_sent = false;
std::int32_t net_battle_steps;
