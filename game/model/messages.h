// Turn-summary messages and start-of-turn spy reports, both saved with the game.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int MAX_MSGS = 100;
constexpr int MAX_REPORTS = 50;

#pragma pack(push, 1)

// A turn message: type 0..22, priority, and 16 bytes whose meaning depends on
// the type (addressed by their offset from the record start, 2..17).
struct s_msg {
  std::uint8_t type;
  std::uint8_t priority;
  std::uint8_t data[16];
};
static_assert(sizeof(s_msg) == 18);
static_assert(offsetof(s_msg, data) == 2);

// A spy report. Bytes 4..7 hold, by kind and action: the framed (kind 1, int8
// at 4) or blamed (kind 2, int16 at 4) empire, the victim (kind 1, byte 5),
// the application stolen (action 0, int16 at 6) or planet and building
// (action 1, bytes 6 and 7).
struct s_report {
  std::uint8_t kind;     // 1 the reader's spy acted, 2 an enemy spy acted
  std::int16_t reader;   // -1 once shown
  std::uint8_t action;   // 0 technology stolen, 1 building destroyed
  std::uint8_t info[4];  // offsets 4..7
  std::uint8_t reserved_8[11];
};
static_assert(sizeof(s_report) == 19);
static_assert(offsetof(s_report, reader) == 1);
static_assert(offsetof(s_report, action) == 3);
static_assert(offsetof(s_report, info) == 4);

#pragma pack(pop)

// Byte and little-endian word fields of a message by record offset (2..17).
inline std::uint8_t Msg_Byte(const s_msg& m, int offset) {
  return (offset >= 2 && offset < 18) ? m.data[offset - 2] : 0;
}
inline void Set_Msg_Byte(s_msg& m, int offset, std::uint8_t v) {
  if (offset >= 2 && offset < 18) m.data[offset - 2] = v;
}
inline std::int16_t Msg_Word(const s_msg& m, int offset) {
  if (offset < 2 || offset > 16) return 0;
  return static_cast<std::int16_t>(m.data[offset - 2] | (m.data[offset - 1] << 8));
}
inline void Set_Msg_Word(s_msg& m, int offset, std::int16_t v) {
  if (offset < 2 || offset > 16) return;
  m.data[offset - 2] = static_cast<std::uint8_t>(v & 0xFF);
  m.data[offset - 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
// Report bytes 4..7 by record offset.
inline std::uint8_t Report_Byte(const s_report& r, int offset) {
  return (offset >= 4 && offset < 8) ? r.info[offset - 4] : 0;
}
inline void Set_Report_Byte(s_report& r, int offset, std::uint8_t v) {
  if (offset >= 4 && offset < 8) r.info[offset - 4] = v;
}
inline std::int16_t Report_Word(const s_report& r, int offset) {
  if (offset < 4 || offset > 6) return 0;
  return static_cast<std::int16_t>(r.info[offset - 4] | (r.info[offset - 3] << 8));
}
inline void Set_Report_Word(s_report& r, int offset, std::int16_t v) {
  if (offset < 4 || offset > 6) return;
  r.info[offset - 4] = static_cast<std::uint8_t>(v & 0xFF);
  r.info[offset - 3] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// The message table and each player's share of it.
extern s_msg msgs[MAX_MSGS];
extern std::uint8_t first_msg[8];
extern std::uint8_t max_msgs[8];
extern std::uint8_t n_msgs[8];
extern std::uint8_t displayed_msgs;
extern std::uint8_t displayed_gnn;

// Spy reports of the turn and report bookkeeping.
extern s_report reports[MAX_REPORTS];
extern std::int16_t n_reports;
extern std::uint8_t done_player_reports;
extern std::uint8_t something_interesting_happened[8];
extern std::uint8_t done_colonize_check[9];
