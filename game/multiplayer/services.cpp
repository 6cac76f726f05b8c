// Multiplayer services that are complete here.
#include <cstring>

#include "engine/init/reset.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/services/multiplayer.h"

// Fills a modem link's settings and dial strings with fixed defaults, and stores them in the
// global settings; net_log_enabled starts at 1 and is handed to Initial_Values below.
std::uint8_t net_log_enabled = 1;

namespace {

// Zeroes the whole buffer, then copies at most size - 1 characters, so the text always ends in a
// terminator even when cut; size must be at least 1.
void Copy_Text(char* dst, std::size_t size, const char* text) {
  std::memset(dst, 0, size);
  std::strncpy(dst, text, size - 1);
}

}  // namespace

void Default_Modem_Settings(s_modem_comm* comm, s_modem_init_string* init) {
  *comm = {};
  comm->port_number = 0;
  comm->baud_rate = 19200;
  comm->parity = 'E';
  comm->word_length = 7;
  comm->stop_bits = 0;
  *init = {};
  Copy_Text(init->clear, sizeof init->clear, "ATZ");
  Copy_Text(init->init, sizeof init->init, "AT &K0 M1 &D2");
  Copy_Text(init->hang_up, sizeof init->hang_up, "AT H0 S0=0");
  Copy_Text(init->number, sizeof init->number, "5551212");
  init->tone_dialing = 1;
}

void Set_Default_Modem_Settings() {
  s_modem_comm comm;
  s_modem_init_string init;
  Default_Modem_Settings(&comm, &init);
  settings.modem_comm = comm;
  settings.modem_init = init;
}

namespace {
const Initial_Values initial_multiplayer{net_log_enabled};
}  // namespace
