// What the network turn tests share: a small galaxy of two empires, the
// image of the turn before as a machine keeps it (the store the next turn's
// differences are coded against), and an image decoded from codes against
// it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/model/history/record.h"
#include "game/multiplayer/diffcode.h"
#include "tests/support/galaxy.h"

namespace nettest {

// Empires 0 and 1 each hold a colony at a star of their own, where empire 1
// has a ship; an empire given to the computer can be redesigned.
inline void Two_Colonised_Stars() {
  fixture::Provide_Design_Archives();
  Daro_Init();
  const int a = fixture::Add_Star(100, 100);
  const int b = fixture::Add_Star(200, 150);
  fixture::Add_Colony(0, fixture::Add_Planet(a), 3);
  fixture::Add_Colony(1, fixture::Add_Planet(b), 2);
  fixture::Add_Ship(1, b);
}

// Keeps bytes as the previous image.
inline void Keep_Image(const std::vector<std::uint8_t>& previous) {
  const auto n = static_cast<std::int32_t>(previous.size());
  ASSERT_TRUE(Open_Modem_File("wb", n));
  ASSERT_TRUE(Write_Modem_File(&secret_modem_file, previous.data(), n));
  ASSERT_TRUE(Close_Modem_File(&secret_modem_file));
}

// The image the codes make of the kept one, or {} when they do not decode.
inline std::vector<std::uint8_t> Decode_Kept(const std::vector<std::uint8_t>& codes,
                                             std::int32_t room = 1 << 20) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(room));
  EXPECT_TRUE(Open_Modem_File("rb", 0));
  const std::int32_t n = Decode_Difference_Buffer(
      &secret_modem_file, out.data(), room, codes.data(), static_cast<std::int32_t>(codes.size()));
  Close_Modem_File(&secret_modem_file);
  if (n < 0) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace nettest
