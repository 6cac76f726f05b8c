// Talks across the machines of a network or modem game. A computer empire
// talks with one human at a time: the machine that ran the last turn (the
// arbiter, ai_host_id) grants the talks in order of the humans' talk
// priority and, when one ends, owes every other human the computer's new
// record. Two humans agree to talk by a hand-shake of requests and records.
// Every record a peer sends is checked as a saved game's before it is kept.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/player.h"
#include "game/model/star.h"

#pragma pack(push, 1)
// A computer empire after a talk and the human it talked with (messages 10
// and 34).
struct s_ai_talk_record {
  std::int32_t computer;
  s_player computer_record;
  std::int8_t computer_stars[MAX_STARS];  // each star's surrendered_to[computer]
  std::int32_t human;
  s_player human_record;
};
// A human's record for another human (message 27, and the drop-out
// messages 55 and 56).
struct s_talk_request_record {
  s_player record;
  std::int8_t stars[MAX_STARS];  // each star's surrendered_to[sender]
};
#pragma pack(pop)
static_assert(sizeof(s_ai_talk_record) == 7586);
static_assert(offsetof(s_ai_talk_record, computer_stars) == 3757);
static_assert(offsetof(s_ai_talk_record, human) == 3829);
static_assert(offsetof(s_ai_talk_record, human_record) == 3833);
static_assert(sizeof(s_talk_request_record) == 3825);

// The handler of the talk messages (5..10, 27..31, 34, 38, 68); false for
// another id. The length was checked against the id.
bool Talk_Receive_Message(int player_index, std::uint16_t sender, std::uint16_t id,
                          std::uint16_t length, const std::uint8_t* data);
// The arbiter's choice of the human who talks with computer c next: -1 while
// one talks with it or none waits.
int Get_Next_AI_Talker(int computer);
// The pump's share: at most one computer record owed to player p goes out
// (message 34); true when one went. An owed record is struck off only when
// it is sent or that player has no machine to send it to.
bool Serve_AI_Talk_Records(int player_index);
// Human p left the game: its requests are forgotten, and a talk with it,
// agreed or still being agreed, ends here.
void Talk_Partner_Left(int player_index);
// A finished talk's record from the machine of sender_player: the human's
// own, to the arbiter (message 33), or the arbiter passing one on (message
// 34). True when it is checked and taken.
bool Take_Peer_Talk_Record(int sender_player, bool passed_on, const std::uint8_t* data);
// The records as they go on the wire.
void Build_AI_Talk_Record(int computer, int human, s_ai_talk_record* out);
void Build_Talk_Request_Record(int player_index, s_talk_request_record* out);
