// Peer cases: a peer's message as this machine received it, with what the
// check of it reads (the game as a saved game holds it, the local player
// and the network record), so that the check can be run on it again
// anywhere. A machine asked to keep them writes the first few of each kind
// into a folder; a reader puts such a case back and runs its check.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class Peer_Kind : std::uint8_t {
  PICK_TARGET = 0,
  YOU_ARE_TARGET = 1,
  BATTLE_RESULTS = 2,
  ORDERS = 3,
  IMAGE = 4,  // decoded from its difference
  DROP_OUT = 5,
  TALK_END = 6,     // a human's finished talk with a computer, to the arbiter
  TALK_PASSED = 7,  // the arbiter passing a finished talk on
};
constexpr int PEER_KIND_COUNT = 8;

// "pick-target", "orders", ...: the start of a case's file name.
const char* Peer_Kind_Name(Peer_Kind kind);

// Keeps the first per_kind cases of each kind in dir from now on, and after
// them the 2^n-th (named KIND-N.case, N the message's count of its kind);
// an empty dir keeps none (the default). A case that cannot be written is told once
// on the error output and the game goes on.
void Keep_Peer_Cases(const std::string& dir, int per_kind);

// Called by each reader of a peer's message before it checks it: keeps the
// case when cases are kept and its count is one kept. The game and the
// random numbers are left as they were.
void Note_Peer_Message(Peer_Kind kind, int sender_player, const std::uint8_t* data,
                       std::int32_t length);

struct Peer_Case {
  Peer_Kind kind = Peer_Kind::PICK_TARGET;
  int sender = -1;
  std::vector<std::uint8_t> message;
};

// Reads a case's file bytes: false for anything not a whole case. With
// state, the receiver's game and network record are put in place.
bool Read_Peer_Case(const std::vector<std::uint8_t>& bytes, Peer_Case* out, bool state);
// Runs the receiver's check of the case's message over the state put in
// place (taking the message when it passes, as the receiver does): true
// when the check takes it.
bool Check_Peer_Case(const Peer_Case& c);
