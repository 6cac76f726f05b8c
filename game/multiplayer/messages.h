// The game's side of the conversation between the machines of a network or
// modem game: one send for numbered game messages (to a machine, to every
// other machine, or to this one, which handles it at once), the dispatcher
// of what arrives, payloads cut into chunks, and the chat and news lines of
// the network wait screens. Every message is a peer's word: its length is
// checked against its id and every index in it against the game before it
// touches a record.
#pragma once
#include <cstdint>

#include "game/multiplayer/netrecord.h"

constexpr std::int32_t NET_CHUNK_SIZE = 30720;
constexpr std::int32_t NET_CHUNK_BLOCK = 921600;
constexpr std::int32_t NET_MAX_CHUNKS = NET_CHUNK_BLOCK / NET_CHUNK_SIZE;
constexpr std::int32_t NET_MAX_MESSAGE = 32768;
constexpr int NET_BATTLE_RECORD_SIZE = 1742;
constexpr int NET_CHAT_LINES = 14;
constexpr int NET_CHAT_TEXT = 81;  // 80 characters and the zero
constexpr int NET_NEWS_MAX = 80;
constexpr std::uint8_t NET_NEWS_SENDER = 8;
constexpr int NET_BUILD_DATE_BYTES = 12;
// This program's version as a game's header carries it, in the header's
// date form (the day of the release): machines of other versions may play by
// other rules and do not join each other's games. A fixed text, not the day
// of the build, so that the same source built on two machines plays together;
// it changes with the game's rules, records or messages.
extern const char* const NET_VERSION_TEXT;

#pragma pack(push, 1)
// The header of a new or loaded game (messages 0 and 42).
struct s_net_header {
  std::int32_t setup_host;            // 0: low 16 bits
  std::uint16_t humans;               // 4
  std::int32_t net_ids[MAX_PLAYERS];  // 6: 0 without a player
  // 38: random events, difficulty, players, galaxy size and age,
  // strategic combat, technology level, attackers from beyond.
  std::uint8_t settings[8];
  char build_date[NET_BUILD_DATE_BYTES];  // 46
  std::uint8_t unused[38];                // 58
};
struct s_chat_line {
  std::uint8_t sender;  // player, 8 = news
  char text[NET_CHAT_TEXT];
};
struct s_chat_info {
  s_chat_line line[NET_CHAT_LINES];
  std::int32_t count;
};
#pragma pack(pop)
static_assert(sizeof(s_net_header) == 96);
static_assert(offsetof(s_net_header, settings) == 38);
static_assert(offsetof(s_net_header, build_date) == 46);
static_assert(sizeof(s_chat_line) == 82);
static_assert(sizeof(s_chat_info) == 14 * 82 + 4);
// Header byte 40: the number of players.
constexpr int NET_HEADER_PLAYERS_BYTE = 2;

// The chat history of the network wait screens; null elsewhere.
extern s_chat_info* chat_info;
// Set while a received message is handled.
extern std::uint8_t in_receive_message;
// The battle record handed between the two humans of a battle.
extern std::uint8_t net_battle_record[NET_BATTLE_RECORD_SIZE];

// Sends one game message to a machine's net id, to NET_TO_ALL or to this
// machine (handled before the call returns). 1 when sent (or nothing was to
// be sent); 0 when the link refused it to a machine (written to the link's
// log; the others still get it). The game goes on.
int Qov_Send_Message(std::int16_t dest, std::uint16_t id, const void* data, std::uint16_t length);
// A message whose data is one byte.
inline void Qov_Send_Byte(std::int16_t dest, std::uint16_t id, std::uint8_t value) {
  Qov_Send_Message(dest, id, &value, 1);
}
// Where a person plays, a send the link refused is told in a box (the
// network's "could not send" text), once until a send goes through again;
// headless runs have the link's log. The pump calls it where a box may
// open: outside its own step and outside a message's handling.
void Tell_Send_Refusal();
// Sends the link took to send later (made while a message was handled) and
// then refused: told as a refused send is.
void Sends_Refused_Later(int count);
// The link's receive callback.
void Receive_Message(std::uint16_t sender, std::uint16_t id, std::uint16_t length,
                     const std::uint8_t* data);
// The handler of ids 0..100; player is the sender's (-1 for none).
void Main_Receive_Message(int player_index, std::uint16_t sender, std::uint16_t id,
                          std::uint16_t length, const std::uint8_t* data);
// The highest player whose record holds the net id; -1 if none.
int Net_Id_To_Player_Id(int net_id);
// The network pump, once a frame and in every wait loop.
void Qov_Net_Update();

// A payload sent in chunks: the count (count_id), then the chunks
// (chunk_id), each awaited until the link is idle, wait_step run meanwhile
// (a redraw or the chat box); the progress text is in temp_string.
void Net_Send_Chunked(std::int16_t dest, std::uint16_t count_id, std::uint16_t chunk_id,
                      const std::uint8_t* data, std::int32_t size, void (*wait_step)());
// The chunked reception: complete, its bytes, and its release.
bool Net_Chunks_Complete();
const std::uint8_t* Net_Chunk_Data();
std::int32_t Net_Chunk_Bytes();
// The machine the reception comes from.
std::int16_t Net_Chunk_Sender();
void Net_Release_Chunks();

// The turn host's word (message 59) that this machine's empire is out of
// the game. It is kept beside the records: they hold the empire's ships and
// colonies until the turn's image takes them away, and an empire marked out
// of the game with them is a game no rule may meet. Forgotten when a turn's
// exchange begins and when an image is put into the game (which then says
// whether the empire is out).
bool Net_Told_Eliminated();
void Net_Forget_Eliminated();

void Send_Chat_Msg(const char* text);
void Send_GNN_Chat_Msg(const char* text);
void Receive_Chat_Msg(std::uint8_t sender, const char* text);
// The chat of the set-up's information screens, before the game exists and
// its machines have players: each line's sender is the net id of a machine
// of the lobby (this machine's own lines too). Empty outside a set-up.
const s_chat_info& Lobby_Chat();
// A line typed on an information screen: to every other machine of the
// lobby, and into this machine's lobby chat at once.
void Send_Lobby_Chat_Msg(const char* text);
// A set-up begins or ends: its lobby chat is gone.
void Drop_Lobby_Chat();
// The other humans' chat lines that came while no waiting screen ran go
// into the history, oldest first, and are no longer held; or are dropped
// (the game left).
void Take_Held_Chat_Lines();
void Drop_Held_Chat_Lines();
