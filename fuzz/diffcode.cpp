// The difference coding of game images: a previous image kept in the store
// (in memory or in "modem.tmp", by the steering byte), then either codes
// decoded against it into a small room, or a new image coded against it and
// decoded again, which must give the new image back. The input is the
// steering byte, the previous image's 2-byte length and its bytes, and the
// codes or the new image.
#include "game/multiplayer/diffcode.h"

#include <algorithm>
#include <cstdlib>

#include "fuzz/harness.h"

namespace {

void Run(fuzz::Reader in) {
  const std::uint8_t steer = in.Byte();
  std::size_t length = in.Byte();
  length |= static_cast<std::size_t>(in.Byte()) << 8;
  if (length > in.size) length = in.size;
  const fuzz::Bytes previous(in.data, in.data + length);
  const fuzz::Bytes rest(in.data + length, in.data + in.size);
  modem_file_memory_limit = (steer & 1) != 0 ? 1 : 0;
  const auto previous_length = static_cast<std::int32_t>(previous.size());
  if (!Open_Modem_File("wb", previous_length) ||
      !Write_Modem_File(&secret_modem_file, previous.data(), previous_length) ||
      !Close_Modem_File(&secret_modem_file) || !Open_Modem_File("rb", 0)) {
    return;
  }
  const auto rest_length = static_cast<std::int32_t>(rest.size());
  const std::int32_t room = (steer & 2) != 0 ? 64 : 1 << 17;
  fuzz::Bytes out(static_cast<std::size_t>(room));
  if ((steer & 4) == 0) {
    Decode_Difference_Buffer(&secret_modem_file, out.data(), room, rest.data(), rest_length);
  } else {
    const std::int32_t n =
        Make_Difference_Buffer(&secret_modem_file, rest.data(), rest_length, out.data(), room);
    if (n > 0) {
      fuzz::Bytes back(rest.size() + 1);
      const std::int32_t made = Decode_Difference_Buffer(
          &secret_modem_file, back.data(), static_cast<std::int32_t>(back.size()), out.data(), n);
      if (made != rest_length || !std::equal(rest.begin(), rest.end(), back.begin())) std::abort();
    }
  }
  Close_Modem_File(&secret_modem_file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] { Run(fuzz::Reader{data, size}); });
  return 0;
}
