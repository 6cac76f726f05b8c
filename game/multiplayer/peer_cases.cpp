/*
 * Writes and replays snapshots of peer messages as this machine received them. When
 * Keep_Peer_Cases has set a folder, Note_Peer_Message writes a file holding a 14-byte header, the
 * s_net record, a save image of the game and the raw message, keeping the first per_kind of each
 * kind and then those whose count is a power of two. Read_Peer_Case checks such bytes and, with
 * state, restores the game image, PLAYER_NUM and net record. Check_Peer_Case then hands the
 * message to the decoder for its kind. The folder, counters and failure flag are module state
 * cleared by the reset registration.
 */
#include "game/multiplayer/peer_cases.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/savegame.h"
#include "game/multiplayer/battle_info.h"
#include "game/multiplayer/dropout.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/orders.h"
#include "game/multiplayer/talks.h"
#include "platform/fs.h"

namespace {

// Every case file starts with these four bytes; Read_Peer_Case refuses any other start.
constexpr char kMagic[4] = {'A', 'P', 'M', 'C'};
constexpr std::uint8_t kPeerCaseVersion = 1;

#pragma pack(push, 1)
// Packed so the file layout is fixed; the asserts pin the size and the offsets that readers rely
// on.
struct s_peer_case_head {
  char magic[4];                // 0
  std::uint8_t version;         // 4
  std::uint8_t kind;            // 5
  std::int16_t sender;          // 6
  std::int16_t player_num;      // 8
  std::int32_t message_length;  // 10
};
#pragma pack(pop)
static_assert(sizeof(s_peer_case_head) == 14);
static_assert(offsetof(s_peer_case_head, kind) == 5);
static_assert(offsetof(s_peer_case_head, message_length) == 10);

// File layout: header, then the s_net record, then a SAVE_GAME_SIZE save image, then the message
// bytes to the end of the file.
constexpr std::size_t kNetAt = sizeof(s_peer_case_head);
constexpr std::size_t kImageAt = kNetAt + sizeof(s_net);
constexpr std::size_t kMessageAt = kImageAt + SAVE_GAME_SIZE;

// Empty means no cases are kept.
std::string keep_dir;
int keep_per_kind = 0;
// Messages seen of each kind since the last Keep_Peer_Cases, counted whether or not they were
// written.
int seen[PEER_KIND_COUNT] = {};
bool told_write_failure = false;

// A module reset turns keeping off and clears the counts.
const Module_Reset_Registration reset_peer_cases("peer cases", [] { Keep_Peer_Cases("", 0); });

}  // namespace

const char* Peer_Kind_Name(Peer_Kind kind) {
  switch (kind) {
    case Peer_Kind::PICK_TARGET:
      return "pick-target";
    case Peer_Kind::YOU_ARE_TARGET:
      return "you-are-target";
    case Peer_Kind::BATTLE_RESULTS:
      return "battle-results";
    case Peer_Kind::ORDERS:
      return "orders";
    case Peer_Kind::IMAGE:
      return "image";
    case Peer_Kind::DROP_OUT:
      return "drop-out";
    case Peer_Kind::TALK_END:
      return "talk-end";
    case Peer_Kind::TALK_PASSED:
      return "talk-passed";
  }
  // Reached only for a value outside the enum, such as a cast from a bad byte.
  return "unknown";
}

void Keep_Peer_Cases(const std::string& dir, int per_kind) {
  keep_dir = dir;
  keep_per_kind = per_kind;
  for (int& n : seen) n = 0;
  told_write_failure = false;
}

void Note_Peer_Message(Peer_Kind kind, int sender_player, const std::uint8_t* data,
                       std::int32_t length) {
  const auto k = static_cast<int>(kind);
  if (keep_dir.empty() || k < 0 || k >= PEER_KIND_COUNT || length < 0 ||
      (data == nullptr && length > 0)) {
    return;
  }
  // The first few, then the 2^n-th: a long game's late messages too, in
  // files few for any length of game.
  const int n = ++seen[k];
  // With per_kind 3: counts 1, 2 and 3 are kept, then 4 (4 & 3 == 0) and 8, while 5 is skipped (5
  // & 4 == 4).
  if (n > keep_per_kind && (n & (n - 1)) != 0) return;
  // Lives for the whole write, so that, as the header promises, the random numbers are left as
  // they were.
  const Kept_Random_State kept_random;
  std::vector<std::uint8_t> bytes(kMessageAt + static_cast<std::size_t>(length));
  s_peer_case_head head{};
  std::memcpy(head.magic, kMagic, sizeof kMagic);
  head.version = kPeerCaseVersion;
  head.kind = static_cast<std::uint8_t>(kind);
  head.sender = static_cast<std::int16_t>(sender_player);
  head.player_num = PLAYER_NUM;
  head.message_length = length;
  std::memcpy(bytes.data(), &head, sizeof head);
  std::memcpy(bytes.data() + kNetAt, &net, sizeof(s_net));
  // Callers note before checking, so this image is the game the check will see.
  Build_Save_Image(bytes.data() + kImageAt, "");
  if (length > 0) std::memcpy(bytes.data() + kMessageAt, data, static_cast<std::size_t>(length));
  const std::string name =
      keep_dir + "/" + Peer_Kind_Name(kind) + "-" + std::to_string(n) + ".case";
  // Only the first failure after Keep_Peer_Cases is printed; the game goes on either way.
  if (plat::fs::write_whole(name, bytes.data(), bytes.size(), false) != 0 && !told_write_failure) {
    told_write_failure = true;
    std::fprintf(stderr, "peer case %s not written\n", name.c_str());
  }
}

bool Read_Peer_Case(const std::vector<std::uint8_t>& bytes, Peer_Case* out, bool state) {
  // Too short to hold the header, the net record and the image.
  if (bytes.size() < kMessageAt) return false;
  s_peer_case_head head{};
  std::memcpy(&head, bytes.data(), sizeof head);
  // The stored length must match the bytes left exactly, so cut or padded files are refused.
  if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.version != kPeerCaseVersion ||
      head.kind >= PEER_KIND_COUNT || head.message_length < 0 ||
      bytes.size() - kMessageAt != static_cast<std::size_t>(head.message_length)) {
    return false;
  }
  out->kind = static_cast<Peer_Kind>(head.kind);
  out->sender = head.sender;
  out->message.assign(bytes.begin() + static_cast<std::ptrdiff_t>(kMessageAt), bytes.end());
  if (!state) return true;
  Restore_Game_Image(bytes.data() + kImageAt);
  // The decoders then judge the message as the receiving seat did.
  PLAYER_NUM = head.player_num;
  // The blocks the record points into are this process's own.
  const std::uint32_t chunk_slot = net.chunk_buffer_slot;
  const std::uint32_t record_slot = net.battle_record_slot;
  std::memcpy(&net, bytes.data() + kNetAt, sizeof(s_net));
  net.chunk_buffer_slot = chunk_slot;
  net.battle_record_slot = record_slot;
  return true;
}

bool Check_Peer_Case(const Peer_Case& c) {
  // An empty message is passed as null with length 0, as a receiver would pass it.
  const std::uint8_t* data = c.message.empty() ? nullptr : c.message.data();
  const auto length = static_cast<std::int32_t>(c.message.size());
  switch (c.kind) {
    case Peer_Kind::PICK_TARGET:
      return Decode_Pick_Target_Info(data, length);
    case Peer_Kind::YOU_ARE_TARGET:
      return Decode_You_Are_Target_Info(data, length);
    case Peer_Kind::BATTLE_RESULTS:
      return Decode_Battle_Results(data, length, c.sender);
    case Peer_Kind::ORDERS:
      return Decode_Game_Orders(data, length, c.sender);
    case Peer_Kind::IMAGE:
      return Apply_Net_Game_Image(data, length);
    case Peer_Kind::DROP_OUT:
      return Decode_Drop_Out_Info(c.sender, data, length);
    case Peer_Kind::TALK_END:
    case Peer_Kind::TALK_PASSED:
      // A talk record must be exactly one s_ai_talk_record; the flag tells the arbiter's
      // passing-on from a finished talk.
      return length == static_cast<std::int32_t>(sizeof(s_ai_talk_record)) &&
             Take_Peer_Talk_Record(c.sender, c.kind == Peer_Kind::TALK_PASSED, data);
  }
  return false;
}
