// The serial link's state, part of a link object.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/modem/records.h"
#include "platform/serial.h"

struct Modem_Message {
  std::uint16_t user_type;
  std::vector<std::uint8_t> data;
};

struct Modem_State {
  std::unique_ptr<plat::net::Serial_Port> open_game_port;
  // Tests: the port Init_Modem takes instead of opening one.
  std::unique_ptr<plat::net::Serial_Port> test_port;
  bool modemInitialized = false;
  bool modemTransportInitialized = false;
  bool had_carrier = false;
  bool carrier_reported = false;
  std::uint32_t send_message_num = 0;
  // Packets written again because no acknowledgement confirmed them.
  std::uint32_t packets_repeated = 0;
  std::vector<std::uint8_t> modem_transmit_compress_buffer;
  std::int32_t mtp_message_size = 0;
  std::int32_t mtp_total_packets = 0;
  std::int32_t mtp_total_packets_sent = 0;
  s_modem_packet modem_packet{};
  std::vector<std::uint8_t> modem_receive_compress_buffer;
  std::vector<std::uint8_t> modem_receive_buffer;
  std::int32_t modem_receive_buffer_size = 0;
  bool mtp_receiving = false;
  std::uint16_t mtp_user_type = 0;
  std::int32_t modem_amount_received = 0;
  std::int32_t mtp_receive_packet = 0;
  std::uint32_t mtp_receive_num = 0;
  std::int32_t mtp_receive_max = 0;
  std::uint8_t mtp_receive_compressed = 0;
  std::array<bool, MODEM_MAX_PACKETS> mtp_packet_in{};
  std::uint32_t last_message_num = 0;
  // Bytes taken from the port and not yet framed (one packet at most), and
  // when they last grew (ticks).
  std::vector<std::uint8_t> line;
  std::uint32_t line_changed = 0;
  // When a sound packet last came from the peer (ticks).
  std::uint32_t last_heard = 0;
  // Complete messages waiting for the pump.
  std::deque<Modem_Message> completed;
};
