// The serial link's records: the settings and modem strings kept in the
// settings and the `net` record, and the header in front of every packet
// on the line (little-endian, packed).
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct s_modem_comm {
  std::int32_t port_number;  // 0 = COM1 .. 7 = COM8
  std::int32_t baud_rate;
  char parity;
  std::int32_t word_length;
  std::int32_t stop_bits;
};
struct s_modem_init_string {
  char clear[30];
  char init[30];
  char hang_up[30];
  char number[40];
  std::uint8_t tone_dialing;  // 1 tone, else pulse
};
struct s_modem_packet {
  std::uint8_t type;
  std::uint8_t compressed;
  std::int32_t packet_number;
  std::int32_t max_packets;
  std::int32_t size;
  std::int32_t packet_crc;  // sum of the data bytes and the header's other bytes
  std::uint16_t user_type;
  std::uint32_t message_num;
};
#pragma pack(pop)
static_assert(sizeof(s_modem_comm) == 17);
static_assert(offsetof(s_modem_comm, word_length) == 9);
static_assert(sizeof(s_modem_init_string) == 131);
static_assert(offsetof(s_modem_init_string, number) == 90);
static_assert(sizeof(s_modem_packet) == 24);
static_assert(offsetof(s_modem_packet, packet_number) == 2);
static_assert(offsetof(s_modem_packet, size) == 10);
static_assert(offsetof(s_modem_packet, user_type) == 18);
static_assert(offsetof(s_modem_packet, message_num) == 20);

constexpr std::uint8_t MODEM_PACKET_DATA = 'd';
constexpr std::uint8_t MODEM_PACKET_ACK = 'e';
constexpr std::uint8_t MODEM_PACKET_NACK = 'f';
constexpr int MODEM_PACKET_SIZE = 512;
constexpr int MODEM_BUFFER_SIZE = 32768;
constexpr int MODEM_MAX_PACKETS = MODEM_BUFFER_SIZE / MODEM_PACKET_SIZE;  // 64
// Messages this long or longer travel compressed.
constexpr int MODEM_COMPRESS_FROM = 256;
