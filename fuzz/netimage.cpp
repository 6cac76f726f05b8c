// A game image from the turn host, received by a machine of a small game of
// two empires: whole (steering byte odd) or as a difference against the
// image this machine keeps. An image that holds is put into the game and
// the game's own image is built from it again.
#include <vector>

#include "fuzz/harness.h"
#include "fuzz/netgame.h"
#include "game/multiplayer/diffcode.h"
#include "game/multiplayer/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] {
    fuzz::Make_Net_Game();
    fuzz::Reader in{data, size};
    const bool full = (in.Byte() & 1) != 0;
    std::vector<std::uint8_t> kept;
    Build_Net_Game_Image(&kept);
    const auto kept_length = static_cast<std::int32_t>(kept.size());
    if (!Open_Modem_File("wb", kept_length) ||
        !Write_Modem_File(&secret_modem_file, kept.data(), kept_length) ||
        !Close_Modem_File(&secret_modem_file)) {
      return;
    }
    const fuzz::Bytes payload = in.Rest();
    if (Decode_Broadcast_Game_Data_Differential(payload.data(),
                                                static_cast<std::int32_t>(payload.size()), full)) {
      Build_Net_Game_Image(&kept);
    }
  });
  return 0;
}
