// The network record: what every part of a network or modem game shares
// about the machines, the turn and the battles in progress. One record for
// the whole run, zero at load.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/modem_settings.h"
#include "game/model/player.h"

// A net id that names no machine; a net id field holding it is unset.
constexpr std::int16_t NET_ID_NONE = -1;
// The destination of a message to every other machine of the game.
constexpr std::int16_t NET_TO_ALL = 32766;
// Each player's slot in the combat area is this many bytes long; the COMBAT_SLOT_* constants below
// are offsets within one slot.
constexpr int NET_COMBAT_SLOT_BYTES = 12;
// The static_asserts fix combat_slot at offset 199 and net_phase at 379, so the area is 180 bytes.
// With eight players (record_received's eight bytes end at 164), the slots take 8 × 12 = 96 bytes
// and combat_more takes the remaining 84.
constexpr int NET_COMBAT_BYTES = 180;  // the slots and what follows them
// Stored in a signed byte such as human_partner, 255 reads back as -1.
constexpr std::uint8_t NET_NO_PLAYER = 255;
// A banner colour not chosen yet, and a race not chosen yet.
constexpr std::uint8_t NET_NO_BANNER = 8;
// A race byte holding 14 has no race chosen yet; check for it before using the byte as a race.
constexpr std::uint8_t NET_NO_RACE = 14;
// lobby_name holds this many bytes: offsets 446 to 454, with banner_pending asserted at 455.
// Changing the count moves every later field.
constexpr int NET_LOBBY_NAME_BYTES = 9;

// net_phase values.
enum Net_Phase : std::uint8_t {
  // net_phase is a plain byte, not this enum, so it is compared with these values through implicit
  // conversion. The numbering has gaps (12, 17, 19, 21 and others), so the values cannot be used
  // as a dense table index.
  NET_PHASE_NONE = 0,
  NET_PHASE_HOST_CREATING = 1,
  NET_PHASE_HOST_WAITING = 2,
  NET_PHASE_HOST_RACES = 3,
  NET_PHASE_RUNNING = 4,
  NET_PHASE_WAIT_HEADER = 5,
  NET_PHASE_HEADER_IN = 6,
  NET_PHASE_BATTLES_OVER = 7,
  NET_PHASE_ELECTING = 8,
  NET_PHASE_MORE_ORDERS = 9,
  NET_PHASE_FETCHING_ORDERS = 10,
  NET_PHASE_ORDERS_IN = 11,
  NET_PHASE_ORDERS_ASKED = 13,
  NET_PHASE_BATTLE_IDLE = 14,
  NET_PHASE_PICK_TARGET_CHUNKS = 15,
  NET_PHASE_PICK_TARGET_IN = 16,
  NET_PHASE_TARGET_CHUNKS = 18,
  NET_PHASE_FIGHT_HUMAN = 20,
  NET_PHASE_FIGHT_COMPUTER = 22,
  NET_PHASE_FIGHT_COMPUTED = 24,
  NET_PHASE_BATTLE_RECORD_IN = 25,
  NET_PHASE_BATTLE_RECORD_BACK = 26,
  NET_PHASE_MONSTER_ATTACK = 28,
  NET_PHASE_SEND_RESULTS = 32,
  NET_PHASE_RESULT_CHUNKS = 34,
  NET_PHASE_LOADING = 36,
  NET_PHASE_AI_TALK_ASKED = 37,
  NET_PHASE_AI_TALK_WAIT = 38,
  NET_PHASE_AI_TALK_WITHDRAWN = 39,
  NET_PHASE_AI_TALK_GRANTED = 40,
  NET_PHASE_HUMAN_TALK_ASKED = 41,
  NET_PHASE_HUMAN_TALK_REFUSED = 42,
  NET_PHASE_HUMAN_TALKING = 43,
  NET_PHASE_POSITIONS_IN = 44,
  NET_PHASE_NO_SEAT = 45,
  NET_PHASE_HUMAN_TALK_ACCEPTED = 46,
};
// The first and last phases of the battle hand-over.
constexpr std::uint8_t NET_PHASE_BATTLE_FIRST = 14;
// The bounds equal NET_PHASE_BATTLE_IDLE and NET_PHASE_RESULT_CHUNKS. A check from 14 to 34 also
// takes in the unnamed gaps between them.
constexpr std::uint8_t NET_PHASE_BATTLE_LAST = 34;

#pragma pack(push, 1)
// The struct is packed, so each field sits at the offset its comment gives. The static_asserts
// below hold those offsets, so inserting or resizing a field shifts every later field and fails
// them.
struct s_net {
  // modem_comm occupies 17 bytes and modem_init the 131 bytes from 17 to 147; the assert on
  // link_kind at 148 ties both sizes.
  s_modem_comm modem_comm;                    // 0
  s_modem_init_string modem_init;             // 17
  std::uint8_t link_kind;                     // 148: 0 network, 1 modem, 2 null modem
  // This field is four bytes wide; -1 marks a seat claim that has come in.
  std::int32_t position_claim;                // 149: -1 when a seat claim came in
  std::uint8_t living_humans;                 // 153
  std::int16_t my_net_id;                     // 154
  std::uint8_t record_received[MAX_PLAYERS];  // 156
  std::int16_t setup_host_id;                 // 164
  std::int32_t chunk_bytes;                   // 166
  std::int16_t chunks_received;               // 170
  // Read together with chunks_received; zero means no count has arrived, so no reception can be
  // complete.
  std::int16_t chunk_total;                   // 172: 0 = nothing announced
  std::uint32_t chunk_buffer_slot;            // 174: the block is held outside
  // Each entry is a player index or -1. The signed type lets -1 be stored directly.
  std::int8_t host_vote[MAX_PLAYERS];         // 178: player index, -1 none
  std::uint8_t turn_done[MAX_PLAYERS];        // 186
  std::int16_t turn_host_id;                  // 194: -1 undecided
  std::int8_t orders_from;                    // 196: -1 none
  std::uint8_t orders_collected;              // 197
  std::uint8_t election_mark;                 // 198
  // The first index is a player and the second a COMBAT_SLOT_* byte offset. The choice bytes run
  // from 2 to 7; bytes 8 and 10 have no name.
  std::uint8_t combat_slot[MAX_PLAYERS][NET_COMBAT_SLOT_BYTES];                      // 199
  std::uint8_t combat_more[NET_COMBAT_BYTES - MAX_PLAYERS * NET_COMBAT_SLOT_BYTES];  // 295
  // This holds a Net_Phase value.
  std::uint8_t net_phase;                                                            // 379
  std::uint8_t battle_star;                                                          // 380
  std::uint8_t battle_choice[2];                                                     // 381
  std::int16_t battle_planet;                                                        // 383
  std::int16_t attacked_player;                                                      // 385
  std::uint8_t battle_byte_387;                                                      // 387
  std::uint8_t orders_sent_mark;                                                     // 388
  std::uint8_t battle_byte_389;                                                      // 389
  // A signed byte, so the 255 of NET_NO_PLAYER reads back as -1.
  std::int8_t human_partner;                      // 390: 255 (-1) none
  std::uint8_t battle_talk;                       // 391
  std::uint32_t battle_record_slot;               // 392: the record is held outside
  // Each bit stands for one human. With eight players, one byte covers them all.
  std::uint8_t ai_talk_refused;                   // 396: bits of humans
  std::uint8_t ai_talk_granted;                   // 397
  std::uint8_t ai_talk_closed;                    // 398
  std::uint8_t human_talk_refused;                // 399
  std::uint8_t human_requests;                    // 400
  // Each entry is a bit mask over the humans, like ai_talk_refused.
  std::uint8_t ai_record_pending[MAX_PLAYERS];    // 401: bits of humans
  std::uint8_t ai_partner[MAX_PLAYERS];           // 409
  std::uint8_t reserved_417;                      // 417
  // Indexed by the TALK_* constants; byte 2 has no name.
  std::uint8_t human_talk_flags[4];               // 418
  std::uint8_t orders_done[MAX_PLAYERS];          // 422
  std::uint8_t client_ready[MAX_PLAYERS];         // 430
  std::int8_t vote_sent[MAX_PLAYERS];             // 438
  char lobby_name[NET_LOBBY_NAME_BYTES];          // 446
  std::uint8_t banner_pending[MAX_PLAYERS];       // 455
  std::uint8_t reserved_463;                      // 463
  std::uint8_t present[MAX_PLAYERS];              // 464
  std::int16_t ai_host_id;                        // 472
  std::uint8_t link_open;                         // 474
  std::uint8_t presence_sent[MAX_PLAYERS];        // 475
  std::uint8_t race_pending[MAX_PLAYERS];         // 483
  std::uint8_t release_pending[MAX_PLAYERS];      // 491
  std::uint8_t release_ack_pending[MAX_PLAYERS];  // 499
  std::uint8_t release_wait;                      // 507
  // Zero is neither of the two states.
  std::uint8_t combat_decision;                   // 508: 1 before, 2 after a tactical battle
  std::uint8_t nebulae_allowed;                   // 509
  std::uint8_t reserved_510[9];                   // 510
  // Signed so that -1 means no record is to be sent.
  std::int8_t send_record_to;                     // 519: -1 none
  std::uint8_t human_talk_open;                   // 520
  std::uint8_t monster_value;                     // 521
};
#pragma pack(pop)
// The full record is 522 bytes, the end of monster_value at 521 plus one. Any field added or
// resized fails this assert.
static_assert(sizeof(s_net) == 522);
static_assert(offsetof(s_net, link_kind) == 148);
static_assert(offsetof(s_net, living_humans) == 153);
static_assert(offsetof(s_net, my_net_id) == 154);
static_assert(offsetof(s_net, setup_host_id) == 164);
static_assert(offsetof(s_net, chunk_bytes) == 166);
static_assert(offsetof(s_net, host_vote) == 178);
static_assert(offsetof(s_net, turn_host_id) == 194);
static_assert(offsetof(s_net, combat_slot) == 199);
static_assert(offsetof(s_net, net_phase) == 379);
static_assert(offsetof(s_net, battle_planet) == 383);
static_assert(offsetof(s_net, human_partner) == 390);
static_assert(offsetof(s_net, battle_record_slot) == 392);
static_assert(offsetof(s_net, ai_talk_refused) == 396);
static_assert(offsetof(s_net, ai_record_pending) == 401);
static_assert(offsetof(s_net, ai_partner) == 409);
static_assert(offsetof(s_net, orders_done) == 422);
static_assert(offsetof(s_net, client_ready) == 430);
static_assert(offsetof(s_net, vote_sent) == 438);
static_assert(offsetof(s_net, lobby_name) == 446);
static_assert(offsetof(s_net, banner_pending) == 455);
static_assert(offsetof(s_net, present) == 464);
static_assert(offsetof(s_net, ai_host_id) == 472);
static_assert(offsetof(s_net, link_open) == 474);
static_assert(offsetof(s_net, presence_sent) == 475);
static_assert(offsetof(s_net, race_pending) == 483);
static_assert(offsetof(s_net, release_pending) == 491);
static_assert(offsetof(s_net, release_ack_pending) == 499);
static_assert(offsetof(s_net, release_wait) == 507);
static_assert(offsetof(s_net, send_record_to) == 519);

// Combat slot bytes.
constexpr int COMBAT_SLOT_STATE = 0;
constexpr int COMBAT_SLOT_STAR = 1;
constexpr int COMBAT_SLOT_CHOICE = 2;
// The choice starts at COMBAT_SLOT_CHOICE and spans six bytes, ending just before byte 8.
constexpr int COMBAT_SLOT_CHOICE_BYTES = 6;
constexpr int COMBAT_SLOT_OPPONENT = 9;
constexpr int COMBAT_SLOT_AI_TALK = 11;
// Slot states set by the messages.
constexpr std::uint8_t COMBAT_SLOT_NO_TALK = 4;
constexpr std::uint8_t COMBAT_SLOT_TALK_WAITING = 38;
constexpr std::uint8_t COMBAT_SLOT_TALKING = 40;
constexpr std::uint8_t COMBAT_SLOT_IDLE = 14;
constexpr std::uint8_t COMBAT_SLOT_TARGET_CHOSEN = 17;
constexpr std::uint8_t COMBAT_SLOT_MONSTER_ANSWERED = 29;
constexpr std::uint8_t COMBAT_SLOT_MONSTER_VALUE = 30;
constexpr std::uint8_t COMBAT_SLOT_RESULTS_COMING = 31;

// The bytes of human_talk_flags: this machine speaks first in a talk
// between two humans, the partner asked to wait, and the requests the main
// screen has not offered yet.
constexpr int TALK_SPEAKS_FIRST = 0;
constexpr int TALK_ASKED_TO_WAIT = 1;
// Byte 2 of human_talk_flags has no name here.
constexpr int TALK_NOT_OFFERED = 3;

// This is a declaration only. One source file defines the object, and every file that includes
// this header shares it.
extern s_net net;
