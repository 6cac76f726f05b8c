// A client's orders received by the turn host of a small game of two
// empires, from the machine of the player the steering byte names (0 or
// 1). Orders that hold are applied and the game's image built after them.
#include "game/multiplayer/orders.h"

#include <vector>

#include "fuzz/harness.h"
#include "fuzz/netgame.h"
#include "game/multiplayer/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] {
    fuzz::Make_Net_Game();
    fuzz::Reader in{data, size};
    const int sender = in.Byte() & 1;
    const fuzz::Bytes packet = in.Rest();
    if (Decode_Game_Orders(packet.data(), static_cast<std::int32_t>(packet.size()), sender)) {
      std::vector<std::uint8_t> image;
      Build_Net_Game_Image(&image);
    }
  });
  return 0;
}
