// The sum a sound packet of the serial link carries, worked out afresh for
// tests that play the other end of a cable: its data and its header's other
// bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/modem/records.h"

namespace test {

inline std::int32_t Packet_Sum(s_modem_packet h, const std::vector<std::uint8_t>& data) {
  h.packet_crc = 0;
  std::int32_t sum = 0;
  const auto* raw = reinterpret_cast<const std::uint8_t*>(&h);
  for (std::size_t i = 0; i < sizeof h; ++i) sum += raw[i];
  for (std::uint8_t x : data) sum += x;
  return sum;
}

}  // namespace test
