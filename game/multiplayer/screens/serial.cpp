// The serial settings between the settings record and the network record,
// and the kind of game the multiplayer menu chose.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/net/netapi.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/screens/screens.h"

// The speeds the speed list offers, one for each of its eight lines in order, so line i stands for
// mp_baud_rates[i]; Copy_Modem_Defaults_To_Net_Struct keeps a speed only when it is found here.
const std::int32_t mp_baud_rates[MP_BAUD_RATES] = {1200,  2400,  4800,  9600,
                                                   14400, 19200, 28800, 38400};

namespace {
// Port numbers count from 0 and are printed one higher, so 1 is the second port.
constexpr std::int32_t kFallbackPort = 1;  // COM2
constexpr std::int32_t kFallbackBaud = 14400;
}  // namespace

void Copy_Modem_Defaults_To_Net_Struct() {
  std::memcpy(&net.modem_init, &settings.modem_init, sizeof net.modem_init);
  std::memcpy(&net.modem_comm, &settings.modem_comm, sizeof net.modem_comm);
  // The strings end within their fields whatever the file held.
  net.modem_init.clear[sizeof net.modem_init.clear - 1] = '\0';
  net.modem_init.init[sizeof net.modem_init.init - 1] = '\0';
  net.modem_init.hang_up[sizeof net.modem_init.hang_up - 1] = '\0';
  net.modem_init.number[sizeof net.modem_init.number - 1] = '\0';
  // The checks work on a copy that is written back in one assignment once port, speed and parity
  // are all put right.
  s_modem_comm c = net.modem_comm;
  if (c.port_number < 0 || c.port_number >= MP_SERIAL_PORTS) c.port_number = kFallbackPort;
  std::int32_t baud = c.baud_rate;
  if (std::find(std::begin(mp_baud_rates), std::end(mp_baud_rates), baud) ==
      std::end(mp_baud_rates)) {
    baud = kFallbackBaud;
  }
  c.baud_rate = std::clamp(baud, mp_baud_rates[0], mp_baud_rates[MP_BAUD_RATES - 1]);
  if (c.parity != 'E' && c.parity != 'O') c.parity = 'E';
  net.modem_comm = c;
}

void Set_Multi_Player_Game_Type() {
  // Modem and null modem both become GAME_MODEM and differ only in the link kind the network
  // record gets.
  switch (settings.multiplayer_connection) {
    case MP_KIND_NETWORK:
      game_type = GAME_NETWORK;
      net.link_kind = static_cast<std::uint8_t>(NET_LINK_IPX);
      break;
    case MP_KIND_MODEM:
      game_type = GAME_MODEM;
      net.link_kind = static_cast<std::uint8_t>(NET_LINK_MODEM);
      break;
    case MP_KIND_NULL_MODEM:
      game_type = GAME_MODEM;
      net.link_kind = static_cast<std::uint8_t>(NET_LINK_NULL_MODEM);
      break;
    // Hot-seat sets no link kind, and any other value, MP_KIND_NONE among them, leaves both
    // game_type and net.link_kind as they were.
    case MP_KIND_HOTSEAT:
      game_type = GAME_HOTSEAT;
      break;
    default:
      break;
  }
}
