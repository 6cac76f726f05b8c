// The battle hand-over's payloads received in a small game of two empires:
// the steering byte's low two bits pick a pick-target message (0), a
// you-are-target message (1), a battle-results message (2) or a leaving
// empire's record (3); bit 2 names the receiving seat, bit 3 the sender of
// a report. A payload that holds is applied and the game's image built.
#include <vector>

#include "fuzz/harness.h"
#include "fuzz/netgame.h"
#include "game/model/gamedata.h"
#include "game/multiplayer/battle_info.h"
#include "game/multiplayer/dropout.h"
#include "game/multiplayer/image.h"
#include "game/services/combat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] {
    fuzz::Make_Net_Game();
    fuzz::Reader in{data, size};
    const std::uint8_t steer = in.Byte();
    PLAYER_NUM = static_cast<std::int16_t>((steer >> 2) & 1);
    const int sender = (steer >> 3) & 1;
    const fuzz::Bytes payload = in.Rest();
    const auto n = static_cast<std::int32_t>(payload.size());
    Open_Net_Battle_Tables();
    bool taken = false;
    switch (steer & 3) {
      case 0:
        taken = Decode_Pick_Target_Info(payload.data(), n);
        break;
      case 1:
        taken = Decode_You_Are_Target_Info(payload.data(), n);
        break;
      case 2:
        taken = Decode_Battle_Results(payload.data(), n, sender);
        break;
      default:
        Decode_Drop_Out_Info(sender, payload.data(), n);
        taken = true;
        break;
    }
    Close_Net_Battle_Tables();
    if (taken) {
      std::vector<std::uint8_t> image;
      Build_Net_Game_Image(&image);
    }
  });
  return 0;
}
