/*
 * Carries talks between machines in two ways. For a computer empire, the arbiter (net.ai_host_id)
 * keeps one slot per human in net.combat_slot and grants one talker at a time through
 * Get_Next_AI_Talker; when a talk ends, the computer's record is owed to every human and
 * Serve_AI_Talk_Records hands it out one record per call. Two humans settle a talk by a hand-shake
 * that moves net.net_phase from asked to accepted to talking. Every incoming record first goes
 * through Sound, which places it into a copy of the saved game and validates that copy, and only
 * then through Keep.
 */
#include "game/multiplayer/talks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/net/debuglog.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/rules/choice.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/peer_cases.h"
#include "game/multiplayer/players.h"
#include "game/multiplayer/record_bytes.h"
#include "game/multiplayer/turn.h"
#include "game/services/diplomacy.h"
#include "game/services/multiplayer.h"
#include "game/ui/boxes.h"
#include "platform/clock.h"

namespace {

// Talk priority: a charismatic race first, then a race without either
// trait, a repulsive race last.
constexpr std::uint8_t kWeightCharismatic = 3;
// Only the order of the three values matters: Get_Next_AI_Talker zeroes every weight below the
// highest one present, so the humans left to draw from all carry the same weight.
constexpr std::uint8_t kWeightPlain = 2;
constexpr std::uint8_t kWeightRepulsive = 1;

bool Net_Game() {
  return game_type == GAME_NETWORK || game_type == GAME_MODEM;
}

// Player_Flag(p) is used as p's bit in an 8-bit set; the cast brings the result back to a byte
// after ~ widened it to int.
void Clear_Bit(std::uint8_t& bits, int p) {
  bits = static_cast<std::uint8_t>(bits & ~Player_Flag(p));
}

// ------------------------------------------------------------ the records

// One player record and its stars' surrender bytes from a peer.
struct Incoming {
  // The seat the record belongs to; Sound checks that it is a seat before the record is used.
  int p;
  const s_player* record;
  const std::int8_t* stars;  // null: the record comes without them
};

// The records may be kept only when the game with them in place still holds
// as a saved game does; the seat's identity (its machine and who plays it)
// is this machine's and stays, and the game is checked with it so.
bool Sound(std::initializer_list<Incoming> records) {
  // Each incoming record is placed into a fresh save image of the current game, so a refused set
  // leaves the live game untouched.
  std::vector<std::uint8_t> save(SAVE_GAME_SIZE);
  Build_Save_Image(save.data(), "");
  for (const Incoming& in : records) {
    // One bad seat refuses the whole set, so no record of the set is kept.
    if (!Mp_Is_Player(in.p)) return false;
    // The record is copied out first, so its identity fields can be overwritten without writing
    // into the peer's buffer.
    s_player r;
    std::memcpy(&r, in.record, sizeof r);
    // An empire of a running game has a race and a colour: "none yet" is the
    // set-up's alone.
    if (r.race >= NET_NO_RACE || r.banner >= NET_NO_BANNER || r.eliminated > 1) return false;
    // The peer's net_user_id and objective are replaced by this machine's, matching what Keep
    // restores.
    r.net_user_id = player[in.p].net_user_id;
    r.objective = player[in.p].objective;
    std::memcpy(save.data() + SAVE_OFS_PLAYERS + in.p * sizeof(s_player), &r, sizeof r);
    if (in.stars == nullptr) continue;
    // The surrender bytes are only range-checked here: -1 or a seat of the game. They are not
    // written into the image.
    for (int s = 0; s < NUM_STARS; ++s) {
      // Nobody, or an empire of the game.
      if (in.stars[s] != -1 && !Mp_Is_Player(in.stars[s])) return false;
    }
  }
  // The image is validated only once every record is in place, so a computer's and a human's
  // record from one talk are judged as a single game.
  return Save_Image_Is_Valid(save.data(), SAVE_GAME_SIZE);
}

// Keep checks nothing itself: callers run Sound first. It overwrites the live seat, puts back its
// identity fields, then sets surrendered_to for that seat at each star.
void Keep(const Incoming& in) {
  const std::int16_t net_id = player[in.p].net_user_id;
  const std::uint8_t objective = player[in.p].objective;
  std::memcpy(&player[in.p], in.record, sizeof(s_player));
  player[in.p].net_user_id = net_id;
  player[in.p].objective = objective;
  if (in.stars == nullptr) return;
  for (int s = 0; s < NUM_STARS; ++s) star[s].surrendered_to[in.p] = in.stars[s];
}

// A computer's talk record (messages 10 and 34): the computer and the human
// it talked with. False, and nothing kept, for one this machine refuses.
bool Take_AI_Talk_Record(const std::uint8_t* data, int* computer, int* human) {
  // Sound and Keep are handed pointers into this local copy, not into the message.
  s_ai_talk_record r;
  std::memcpy(&r, data, sizeof r);
  const int c = r.computer;
  const int h = r.human;
  // Refused when c or h is not a seat, h is not human, c is human, or both name the same seat.
  if (!Mp_Is_Player(c) || !Mp_Is_Human(h) || c == h || Mp_Is_Human(c)) return false;
  const Incoming in_c{c, &r.computer_record, r.computer_stars};
  // The human's half carries no surrender bytes, so only the computer's stars are checked and
  // kept.
  const Incoming in_h{h, &r.human_record, nullptr};
  if (!Sound({in_c, in_h})) {
    OutputDebugString("Talk record of %d and %d refused.\n", c, h);
    return false;
  }
  Keep(in_c);
  Keep(in_h);
  *computer = c;
  *human = h;
  return true;
}

// A finished talk the arbiter passes on (message 34): the computer's record
// and the record of the human it talked with, who is never this machine's
// (its own talk's records it has: the arbiter sends them to every human but
// the partner). A record naming this machine's empire is refused: it would
// rewrite the empire this machine plays.
bool Take_Passed_On_Talk_Record(const std::uint8_t* data) {
  // Only the human field is read, at its fixed offset, before the full record is taken.
  const std::int32_t h = Record_At<std::int32_t>(data + offsetof(s_ai_talk_record, human));
  if (h == PLAYER_NUM) {
    OutputDebugString("Talk record naming this machine's empire %d refused.\n", h);
    return false;
  }
  // The seats found are not needed here; only the records kept matter for a passed-on talk.
  int c = -1, human = -1;
  return Take_AI_Talk_Record(data, &c, &human);
}

// ------------------------------------------------------- the arbiter's side

void Grant(int p) {
  // While p's slot is in the talking state, Get_Next_AI_Talker returns -1 for that computer, which
  // holds every other human back until End_Slot.
  net.ai_talk_granted = static_cast<std::uint8_t>(net.ai_talk_granted | Player_Flag(p));
  net.combat_slot[p][COMBAT_SLOT_STATE] = COMBAT_SLOT_TALKING;
}

// No grant is made when the draw gives -1, which means nobody waits for c or someone still talks
// with it.
void Grant_Next(int c) {
  const int next = Get_Next_AI_Talker(c);
  if (next >= 0) Grant(next);
}

void End_Slot(int p) {
  net.combat_slot[p][COMBAT_SLOT_AI_TALK] = NET_NO_PLAYER;
  net.combat_slot[p][COMBAT_SLOT_STATE] = COMBAT_SLOT_NO_TALK;
  Clear_Bit(net.ai_talk_granted, p);
}

// The slot is marked waiting before the draw, so h is always among the candidates. A -1 from the
// draw therefore means another human is already talking with c.
void Take_AI_Talk_Ask(int h, std::uint8_t c) {
  if (!Mp_Is_Human(h) || !Mp_Is_Player(c) || Mp_Is_Human(c) || c == h) return;
  std::uint8_t* slot = net.combat_slot[h];
  slot[COMBAT_SLOT_AI_TALK] = c;
  slot[COMBAT_SLOT_STATE] = COMBAT_SLOT_TALK_WAITING;
  if (Get_Next_AI_Talker(c) < 0) {
    // h stays waiting with its bit set in ai_talk_refused, to be granted later by a Grant_Next.
    // Otherwise h itself is granted; the draw only told whether anyone was talking.
    net.ai_talk_refused = static_cast<std::uint8_t>(net.ai_talk_refused | Player_Flag(h));
  } else {
    Grant(h);
  }
}

void Take_AI_Talk_Withdraw(int h) {
  if (!Mp_Is_Player(h)) return;
  std::uint8_t* slot = net.combat_slot[h];
  const std::uint8_t c = slot[COMBAT_SLOT_AI_TALK];
  const std::uint8_t state = slot[COMBAT_SLOT_STATE];
  // Only a talk asked for or granted is withdrawn: a slot in a battle's
  // state keeps it. The slot is freed before the next talker is chosen: a
  // granted slot still naming the computer would hold every other human
  // back.
  if (Mp_Is_Player(c) && (state == COMBAT_SLOT_TALK_WAITING || state == COMBAT_SLOT_TALKING)) {
    End_Slot(h);
    if (state == COMBAT_SLOT_TALKING) Grant_Next(c);
  }
  // h's bit in ai_talk_closed is set whether or not a slot was freed.
  net.ai_talk_closed = static_cast<std::uint8_t>(net.ai_talk_closed | Player_Flag(h));
}

bool Take_AI_Talk_End(int h, const std::uint8_t* data) {
  // The record must name the sender as its human and the computer its slot holds. A record from
  // another talk is dropped without ending anything.
  if (!Mp_Is_Human(h) || Record_At<std::int32_t>(data + offsetof(s_ai_talk_record, human)) != h) {
    return false;
  }
  const std::int32_t named = Record_At<std::int32_t>(data);
  if (!Mp_Is_Player(named) || net.combat_slot[h][COMBAT_SLOT_AI_TALK] != named) return false;
  int c = -1, human = -1;
  if (!Take_AI_Talk_Record(data, &c, &human)) return false;
  End_Slot(h);
  net.ai_record_pending[c] = 0xFF;  // every human is owed the new record
  // ai_partner is the human placed in each record passed on, and Serve_AI_Talk_Records skips it
  // because that human already holds the record.
  net.ai_partner[c] = static_cast<std::uint8_t>(h);
  Grant_Next(c);
  return true;
}

// --------------------------------------------------- the requester's side

void Take_AI_Talk_Answer(std::uint16_t sender, std::uint16_t id, std::uint8_t c) {
  // Answers count only from the arbiter. Each moves the phase only out of the phase it answers, so
  // a late or repeated answer changes nothing.
  if (sender != static_cast<std::uint16_t>(net.ai_host_id)) return;
  switch (id) {
    case MSG_AI_TALK_WAIT:
      if (net.net_phase == NET_PHASE_AI_TALK_ASKED && c == net.human_partner) {
        net.net_phase = NET_PHASE_AI_TALK_WAIT;
      }
      break;
    case MSG_AI_TALK_GRANTED:
      if ((net.net_phase == NET_PHASE_AI_TALK_ASKED || net.net_phase == NET_PHASE_AI_TALK_WAIT) &&
          c == static_cast<std::uint8_t>(net.human_partner)) {
        net.net_phase = NET_PHASE_AI_TALK_GRANTED;
      }
      break;
    case MSG_AI_TALK_CLOSED:
      if (net.net_phase == NET_PHASE_AI_TALK_WITHDRAWN) net.net_phase = NET_PHASE_RUNNING;
      break;
    default:
      break;
  }
}

// ------------------------------------------------------ talks of humans

void Clear_Requests(int p) {
  // The request and its not-yet-offered mark go together, so the main screen never offers a
  // request that is already settled.
  Clear_Bit(net.human_requests, p);
  Clear_Bit(net.human_talk_flags[TALK_NOT_OFFERED], p);
}

void Records_Going_To(int p) {
  // The talk itself starts only when p's own record arrives in Take_Partner_Record.
  net.send_record_to = static_cast<std::int8_t>(p);
  Clear_Requests(p);
  net.net_phase = NET_PHASE_HUMAN_TALK_ACCEPTED;
}

// A request of human a reaching this machine: refused at once when this
// human refuses a's requests, else offered on the main screen.
void Request_Or_Refusal(int a) {
  // Bit a of ignore_flags is set by Refuse_Diplomacy_Request and cleared when this human asks a.
  if (((player[PLAYER_NUM].ignore_flags >> a) & 1u) != 0) {
    net.human_talk_refused = static_cast<std::uint8_t>(net.human_talk_refused | Player_Flag(a));
  } else {
    net.human_requests = static_cast<std::uint8_t>(net.human_requests | Player_Flag(a));
    net.human_talk_flags[TALK_NOT_OFFERED] =
        static_cast<std::uint8_t>(net.human_talk_flags[TALK_NOT_OFFERED] | Player_Flag(a));
  }
}

bool Asking(int p) {
  return net.net_phase == NET_PHASE_HUMAN_TALK_ASKED && net.human_partner == p;
}

bool Another_Human(int p) {
  // This machine must still hold a seat itself.
  return Mp_Is_Human(p) && Mp_Is_Player(PLAYER_NUM) && p != PLAYER_NUM;
}

void Take_Human_Talk_Ask(int a, const std::uint8_t* data) {
  // Requests are dropped once this human has ended his turn.
  if (!Another_Human(a) || net.turn_done[PLAYER_NUM] != 0) return;
  s_talk_request_record r;
  std::memcpy(&r, data, sizeof r);
  const Incoming in{a, &r.record, r.stars};
  if (!Sound({in})) return;
  // a's record is kept before anything else, so the diplomacy screen shows a's current empire.
  Keep(in);
  if (Asking(a)) {
    // Both asked: both talk, the lower seat speaking first.
    Records_Going_To(a);
    // Example: with this machine at seat 1 and a at seat 3, a > 1 gives 1, so this machine speaks
    // first.
    net.human_talk_flags[TALK_SPEAKS_FIRST] = a > PLAYER_NUM ? 1 : 0;
  } else {
    Request_Or_Refusal(a);
  }
}

void Take_Human_Talk_Accept(int b, const std::uint8_t* data) {
  if (!Another_Human(b)) return;
  // An accept carries only the bare player record, with no surrender bytes.
  const Incoming in{b, reinterpret_cast<const s_player*>(data), nullptr};
  if (!Sound({in})) return;
  Keep(in);
  // An accept of a request this machine made completes the hand-shake, and the asker speaks first.
  // An accept nobody asked for is handled like a request from b.
  if (Asking(b)) {
    Records_Going_To(b);
    net.human_talk_flags[TALK_SPEAKS_FIRST] = 1;
  } else {
    Request_Or_Refusal(b);
  }
}

void Take_Human_Talk_Leave(int x) {
  if (!Mp_Is_Player(x)) return;
  Clear_Requests(x);
  if (net.human_partner != x) return;
  if (net.net_phase == NET_PHASE_HUMAN_TALKING) {
    net.net_phase = NET_PHASE_RUNNING;
    net.human_partner = -1;
    net.human_talk_open = 0;
  } else if (net.net_phase == NET_PHASE_HUMAN_TALK_ACCEPTED) {
    // human_talk_open is 1 when this machine accepted x's request, so the talk simply ends. It is
    // 0 when x accepted ours, and the phase returns to asked, so the wait goes on until its limit.
    if (net.human_talk_open != 0) {
      net.net_phase = NET_PHASE_RUNNING;
      net.human_partner = -1;
    } else {
      net.net_phase = NET_PHASE_HUMAN_TALK_ASKED;
    }
    net.human_talk_open = 0;
    net.send_record_to = -1;
  }
}

void Take_Partner_Record(int x, const std::uint8_t* data) {
  // Only the partner of the talk being agreed sends its record.
  if (!Another_Human(x) || net.human_partner != x) return;
  const Incoming in{x, reinterpret_cast<const s_player*>(data), nullptr};
  if (!Sound({in})) return;
  Keep(in);
  // The partner's record is kept in any phase, but only in the accepted phase does it start the
  // talk.
  if (net.net_phase == NET_PHASE_HUMAN_TALK_ACCEPTED) {
    net.net_phase = NET_PHASE_HUMAN_TALKING;
    Clear_Requests(x);
  }
}

void Send_Own_Record(int to, std::uint16_t id) {
  // This machine's current record goes out as it is, without surrender bytes.
  Qov_Send_Message(player[to].net_user_id, id, &player[PLAYER_NUM], sizeof(s_player));
}

bool Wait_While_Agreeing() {
  // Qov_Update is pumped until the phase leaves asked and accepted. The result is false when
  // net_answer_wait_seconds pass first; callers look at the phase either way.
  const std::uint64_t end =
      plat::clock::now_us() + std::uint64_t{net_answer_wait_seconds} * 1000000u;
  while (net.net_phase == NET_PHASE_HUMAN_TALK_ASKED ||
         net.net_phase == NET_PHASE_HUMAN_TALK_ACCEPTED) {
    if (plat::clock::now_us() >= end) return false;
    Qov_Update();
    plat::clock::idle();
  }
  return true;
}

void Ambassador_Left(int a) {
  char text[160];
  // snprintf cuts the text to fit 160 bytes.
  std::snprintf(text, sizeof text, Module_String(LS_ambassador_left_before_you_arrived_fmt),
                player[a].race_name);
  Message_Box(text);
}

}  // namespace

// ================================================================ arbiter

int Get_Next_AI_Talker(int c) {
  if (!Mp_Is_Player(c)) return -1;
  // The arbiter answers the humans' messages as they come, out of the
  // turn's order: its choice leaves the game's random numbers as they were.
  const Kept_Random_State kept_random;
  // The loop is bounded by the seat arrays even when NUM_PLAYERS is larger.
  const int players = std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
  std::uint8_t weights[MAX_PLAYERS] = {};
  std::uint8_t best = 0;
  for (int p = 0; p < players; ++p) {
    const std::uint8_t* slot = net.combat_slot[p];
    if (slot[COMBAT_SLOT_AI_TALK] != c) continue;
    // A computer talks with one human at a time, so one slot in the talking state ends the search.
    if (slot[COMBAT_SLOT_STATE] == COMBAT_SLOT_TALKING) return -1;
    const auto& traits = player[p].race_specials;
    weights[p] = traits[RACE_TRAIT_CHARISMATIC] != 0 ? kWeightCharismatic
                 : traits[RACE_TRAIT_REPULSIVE] != 0 ? kWeightRepulsive
                                                     : kWeightPlain;
    best = std::max(best, weights[p]);
  }
  // Example: weights {2,3,0,3} become {0,3,0,3}, and only seats 1 and 3 stay in the draw.
  for (auto& w : weights) {
    if (w != best) w = 0;
  }
  return best == 0 ? -1 : Get_Weighted_Choice_Char(weights, players);
}

bool Serve_AI_Talk_Records(int p) {
  if (!Mp_Is_Player(p)) return false;
  const int players = std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
  // A computer seat, or a human whose net_user_id is gone, cannot be sent anything.
  const bool has_machine = Mp_Is_Human(p) && player[p].net_user_id != NET_ID_NONE;
  for (int c = 0; c < players; ++c) {
    if ((net.ai_record_pending[c] & Player_Flag(p)) == 0) continue;
    // Nothing to send: this machine and the partner have the record, and a
    // computer or a departed human has no machine.
    if (p == PLAYER_NUM || p == net.ai_partner[c] || !has_machine) {
      Clear_Bit(net.ai_record_pending[c], p);
    }
  }
  // Records for a player that is not present stay owed until it is.
  if (net.present[p] == 0) return false;
  // The highest computer player first.
  for (int c = players - 1; c >= 0; --c) {
    if ((net.ai_record_pending[c] & Player_Flag(p)) == 0) continue;
    s_ai_talk_record r;
    Build_AI_Talk_Record(c, net.ai_partner[c], &r);
    Qov_Send_Message(player[p].net_user_id, MSG_AI_TALK_RECORDS, &r, sizeof r);
    Clear_Bit(net.ai_record_pending[c], p);
    return true;
  }
  return false;
}

void Build_AI_Talk_Record(int c, int h, s_ai_talk_record* out) {
  // With an invalid c or h, that half stays zeroed apart from its index.
  std::memset(out, 0, sizeof *out);
  out->computer = c;
  out->human = h;
  if (Mp_Is_Player(c)) {
    out->computer_record = player[c];
    // The loop stops at both NUM_STARS and MAX_STARS, so the fixed array is never overrun.
    for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
      out->computer_stars[s] = star[s].surrendered_to[c];
    }
  }
  if (Mp_Is_Player(h)) out->human_record = player[h];
}

void Build_Talk_Request_Record(int p, s_talk_request_record* out) {
  std::memset(out, 0, sizeof *out);
  if (!Mp_Is_Player(p)) return;
  out->record = player[p];
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) out->stars[s] = star[s].surrendered_to[p];
}

bool Take_Peer_Talk_Record(int sender_player, bool passed_on, const std::uint8_t* data) {
  return passed_on ? Take_Passed_On_Talk_Record(data) : Take_AI_Talk_End(sender_player, data);
}

bool Talk_Receive_Message(int p, std::uint16_t sender, std::uint16_t id, std::uint16_t,
                          const std::uint8_t* data) {
  // Every id handled here returns true even when its handler refused the message, so the caller
  // treats it as taken.
  switch (id) {
    case MSG_AI_TALK_ASK:
      Take_AI_Talk_Ask(p, data[0]);
      return true;
    case MSG_AI_TALK_WITHDRAW:
      Take_AI_Talk_Withdraw(p);
      return true;
    case MSG_AI_TALK_END:
      // The message is noted with Note_Peer_Message before it is taken, whatever the outcome.
      Note_Peer_Message(Peer_Kind::TALK_END, p, data, sizeof(s_ai_talk_record));
      Take_AI_Talk_End(p, data);
      return true;
    case MSG_AI_TALK_RECORDS: {
      // A records message from anyone but the arbiter is dropped but still counts as handled.
      if (sender != static_cast<std::uint16_t>(net.ai_host_id)) return true;
      Note_Peer_Message(Peer_Kind::TALK_PASSED, p, data, sizeof(s_ai_talk_record));
      Take_Passed_On_Talk_Record(data);
      return true;
    }
    case MSG_AI_TALK_GRANTED:
    case MSG_AI_TALK_WAIT:
    case MSG_AI_TALK_CLOSED:
      Take_AI_Talk_Answer(sender, id, data[0]);
      return true;
    case MSG_HUMAN_TALK_ASK:
      Take_Human_Talk_Ask(p, data);
      return true;
    case MSG_HUMAN_TALK_ACCEPT:
      Take_Human_Talk_Accept(p, data);
      return true;
    case MSG_HUMAN_TALK_REFUSE:
      // A refusal or a wait counts only from the human this machine is asking.
      if (Asking(p)) net.net_phase = NET_PHASE_HUMAN_TALK_REFUSED;
      return true;
    case MSG_HUMAN_TALK_WAIT:
      if (Asking(p)) net.human_talk_flags[TALK_ASKED_TO_WAIT] = 1;
      return true;
    case MSG_HUMAN_TALK_LEAVE:
      Take_Human_Talk_Leave(p);
      return true;
    case MSG_PARTNER_RECORD:
      Take_Partner_Record(p, data);
      return true;
    default:
      return false;
  }
}

// ====================================================== computer empires

void Net_Request_AI_Diplomacy(int c) {
  net.human_partner = static_cast<std::int8_t>(c);
  net.net_phase = NET_PHASE_AI_TALK_ASKED;
  // With no arbiter, the phase stays asked until No_AI_Diplomacy_Allowed puts it back to running.
  if (net.ai_host_id != NET_ID_NONE) {
    Qov_Send_Byte(net.ai_host_id, MSG_AI_TALK_ASK, static_cast<std::uint8_t>(c));
  }
}

bool Net_May_Begin_AI_Diplomacy() {
  return net.net_phase == NET_PHASE_AI_TALK_GRANTED;
}

bool No_AI_Diplomacy_Allowed() {
  if (net.ai_host_id != NET_ID_NONE) return false;
  net.net_phase = NET_PHASE_RUNNING;
  return true;
}

void Net_End_AI_Diplomacy() {
  if (!Net_Game()) return;
  // The phase returns to running before any send, so the talk ends here even when the seat is bad
  // or no arbiter is known.
  const int c = net.human_partner;
  net.human_partner = -1;
  net.net_phase = NET_PHASE_RUNNING;
  if (!Mp_Is_Player(c) || !Mp_Is_Player(PLAYER_NUM) || net.ai_host_id == NET_ID_NONE) return;
  s_ai_talk_record r;
  Build_AI_Talk_Record(c, PLAYER_NUM, &r);
  Qov_Send_Message(net.ai_host_id, MSG_AI_TALK_END, &r, sizeof r);
}

void Net_Cancel_AI_Diplomacy_Request() {
  net.human_partner = -1;
  // Without an arbiter the withdrawal is done at once. Otherwise the phase stays withdrawn until
  // the arbiter's closed answer returns it to running, which Net_Cancel_AI_Diplomacy_Confirmed
  // reports.
  net.net_phase = NET_PHASE_AI_TALK_WITHDRAWN;
  if (net.ai_host_id != NET_ID_NONE) {
    Qov_Send_Byte(net.ai_host_id, MSG_AI_TALK_WITHDRAW,
                  static_cast<std::uint8_t>(net.human_partner));
  } else {
    net.net_phase = NET_PHASE_RUNNING;
  }
}

bool Net_Cancel_AI_Diplomacy_Confirmed() {
  return net.net_phase == NET_PHASE_RUNNING;
}

// ================================================================= humans

void Net_Request_Human_Diplomacy(int b) {
  if (!Another_Human(b)) return;
  net.human_partner = static_cast<std::int8_t>(b);
  // Asking b ends this human's refusal of b's requests.
  Clear_Bit(player[PLAYER_NUM].ignore_flags, b);
  // Asking someone who has already asked becomes an acceptance. This machine then answers, so the
  // asker speaks first and 0 goes into the flag.
  if ((net.human_requests & Player_Flag(b)) != 0) {
    // b asked first: this is the acceptance.
    net.human_talk_open = 1;
    Records_Going_To(b);
    net.human_talk_flags[TALK_SPEAKS_FIRST] = 0;
    Send_Own_Record(b, MSG_HUMAN_TALK_ACCEPT);
    return;
  }
  net.net_phase = NET_PHASE_HUMAN_TALK_ASKED;
  net.human_talk_open = 0;
  // When b has ended its turn, no request is sent and the phase stays asked.
  if (net.turn_done[b] != 0) return;
  s_talk_request_record r;
  Build_Talk_Request_Record(PLAYER_NUM, &r);
  Qov_Send_Message(player[b].net_user_id, MSG_HUMAN_TALK_ASK, &r, sizeof r);
}

bool Net_May_Begin_Human_Diplomacy() {
  return net.net_phase == NET_PHASE_HUMAN_TALKING;
}

bool Net_Human_Rejected_Diplomacy() {
  // The refusal is used up: the phase goes back to running, so it is reported once.
  if (net.net_phase != NET_PHASE_HUMAN_TALK_REFUSED) return false;
  net.net_phase = NET_PHASE_RUNNING;
  return true;
}

bool Human_Hit_Next_Turn(int p) {
  return Mp_Is_Player(p) && net.turn_done[p] != 0;
}

bool Allowed_To_Cancel_Human_Diplomacy() {
  return net.net_phase == NET_PHASE_HUMAN_TALK_ASKED;
}

bool Human_Diplomat_Says_Wait() {
  // The flag is read and cleared, so each wait request is reported once.
  const bool wait = net.human_talk_flags[TALK_ASKED_TO_WAIT] != 0;
  net.human_talk_flags[TALK_ASKED_TO_WAIT] = 0;
  return wait;
}

void Net_Cancel_Human_Diplomacy_Request() {
  if (!Net_Game()) return;
  const int was = net.human_partner;
  net.net_phase = NET_PHASE_RUNNING;
  net.human_partner = -1;
  // The partner is told to leave only while it still has a machine.
  if (Mp_Is_Player(was) && player[was].net_user_id != NET_ID_NONE) {
    Qov_Send_Message(player[was].net_user_id, MSG_HUMAN_TALK_LEAVE, nullptr, 0);
  }
}

void Net_End_Human_Diplomacy() {
  net.human_partner = -1;
  net.net_phase = NET_PHASE_RUNNING;
}

int Net_Diplomacy_With() {
  return Mp_Is_Player(net.human_partner) ? net.human_partner : -1;
}

std::uint8_t Humans_Requesting_Diplomacy() {
  return net.human_requests;
}

int Human_Requesting_Diplomacy() {
  // Which request the main screen offers first is no rule of the game.
  const Kept_Random_State kept_random;
  int chosen = -1;
  int k = 0;
  // Seats are walked from MAX_PLAYERS-1 down, and the k-th flagged seat replaces the choice when
  // Random(k) returns 1. Only the seat returned loses its not-offered mark; the rest wait to be
  // offered later.
  for (int p = MAX_PLAYERS - 1; p >= 0; --p) {
    if ((net.human_talk_flags[TALK_NOT_OFFERED] & Player_Flag(p)) == 0) continue;
    ++k;
    if (Random(static_cast<std::uint32_t>(k)) == 1) chosen = p;
  }
  if (chosen >= 0) Clear_Bit(net.human_talk_flags[TALK_NOT_OFFERED], chosen);
  return chosen;
}

void Accept_Diplomacy_Request(int a) {
  if (!Another_Human(a)) return;
  // The request was withdrawn before it was accepted, so only the notice is shown.
  if ((net.human_requests & Player_Flag(a)) == 0) {
    Ambassador_Left(a);
    return;
  }
  net.human_partner = static_cast<std::int8_t>(a);
  net.human_talk_open = 1;
  Records_Going_To(a);
  net.human_talk_flags[TALK_SPEAKS_FIRST] = 0;
  Send_Own_Record(a, MSG_HUMAN_TALK_ACCEPT);
  // The wait's result is not needed: the phase alone tells whether the talk began.
  Wait_While_Agreeing();
  if (net.net_phase == NET_PHASE_HUMAN_TALKING) {
    Diplomacy_Screen(a);
    net.human_partner = -1;
    net.net_phase = NET_PHASE_RUNNING;
    return;
  }
  Ambassador_Left(a);
  // human_partner is set back to a so that the cancel tells a to leave.
  net.human_partner = static_cast<std::int8_t>(a);
  Net_Cancel_Human_Diplomacy_Request();
}

void Refuse_Diplomacy_Request(int a) {
  if (!Another_Human(a)) return;
  // From now on a's requests are refused at once by Request_Or_Refusal, until this human asks a.
  player[PLAYER_NUM].ignore_flags =
      static_cast<std::uint8_t>(player[PLAYER_NUM].ignore_flags | Player_Flag(a));
  Clear_Requests(a);
  if (player[a].net_user_id != NET_ID_NONE) {
    Qov_Send_Message(player[a].net_user_id, MSG_HUMAN_TALK_REFUSE, nullptr, 0);
  }
}

void Tell_Diplomacy_Requester_To_Wait(int a) {
  if (!Another_Human(a) || player[a].net_user_id == NET_ID_NONE) return;
  Qov_Send_Message(player[a].net_user_id, MSG_HUMAN_TALK_WAIT, nullptr, 0);
}

// ============================================================ the talk link

void Net_Send_Talk(int to, std::uint16_t id, const void* data, std::uint16_t length) {
  // Talk data goes only to a seat that still has a machine.
  if (!Mp_Is_Player(to) || player[to].net_user_id == NET_ID_NONE) return;
  Qov_Send_Message(player[to].net_user_id, id, data, length);
}

bool Net_Talk_Speaks_First() {
  return net.human_talk_flags[TALK_SPEAKS_FIRST] != 0;
}

void Talk_Partner_Left(int p) {
  if (!Mp_Is_Player(p)) return;
  Clear_Requests(p);
  // A pending record send to p is dropped even when p was not the current partner.
  if (net.send_record_to == p) net.send_record_to = -1;
  if (net.human_partner != p) return;
  net.human_partner = -1;
  net.human_talk_open = 0;
  // Only a human-talk phase returns to running; a computer talk's phase is left as it is.
  switch (net.net_phase) {
    case NET_PHASE_HUMAN_TALK_ASKED:
    case NET_PHASE_HUMAN_TALK_REFUSED:
    case NET_PHASE_HUMAN_TALKING:
    case NET_PHASE_HUMAN_TALK_ACCEPTED:
      net.net_phase = NET_PHASE_RUNNING;
      break;
    default:
      break;
  }
}
