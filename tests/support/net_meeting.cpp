/*
 * Gives the machines of one test a meeting place: over UDP a port block held for the meeting's
 * life and a unique game name; otherwise a listening port set later. Args turns either into
 * command-line options.
 */
#include "tests/support/net_meeting.h"

#include <unistd.h>

namespace test {

namespace {

// Writes base 36 with the most significant digit first; for example, 75 = 2·36 + 3 gives "23".
void Append_Base36(std::string* out, unsigned long value) {
  const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string text;
  do {
    text.insert(text.begin(), digits[value % 36]);
    value /= 36;
  } while (value != 0);
  *out += text;
}

}  // namespace

std::string Unique_Game_Name() {
  static unsigned long count = 0;
  std::string name = "t";
  // The pid is cut to at most 5 digits and the count to at most 2, so with "t" and "." the name
  // has at most 9 characters; for example, pid 75 and count 0 give "t23.0".
  Append_Base36(&name, static_cast<unsigned long>(::getpid()) % (36ul * 36 * 36 * 36 * 36));
  name += '.';
  Append_Base36(&name, count++ % (36ul * 36));
  return name;
}

Net_Meeting::Net_Meeting(bool udp) {
  if (!udp) return;
  block_ = std::make_unique<plat::net::Udp_Block>(plat::net::kDefaultUdpPorts);
  first_port_ = block_->first();
  game_ = Unique_Game_Name();
}

bool Net_Meeting::Ready() const {
  return block_ == nullptr || block_->first() != 0;
}

void Net_Meeting::First_Listens(int port) {
  // Over UDP the block's first port is kept and the argument is ignored.
  if (block_ == nullptr) first_port_ = port;
}

std::vector<std::string> Net_Meeting::Args(const std::string& game) const {
  std::vector<std::string> args = {
      "--ports", std::to_string(first_port_) + ":" + std::to_string(plat::net::kDefaultUdpPorts)};
  // game_ is empty unless over UDP, so "--game" appears only there.
  if (!game_.empty()) args.insert(args.end(), {"--game", game.empty() ? game_ : game});
  return args;
}

}  // namespace test
