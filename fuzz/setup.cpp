// The set-up messages of a network game from another machine (station 2,
// player 1's): the steering byte picks the message and the receiver's role
// (the set-up host choosing races or seating a loaded game, a joiner waiting
// for its header or after it), the rest is the payload. Whatever arrives,
// every race and banner colour stays one the game knows.
#include "game/multiplayer/setup/setup.h"

#include <cstdlib>
#include <iterator>

#include "fuzz/harness.h"
#include "fuzz/netgame.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/services/multiplayer.h"

namespace {

constexpr std::uint16_t kIds[] = {
    MSG_HEADER,       MSG_PLAYER_RECORD, MSG_PLAYER_RECORDS, MSG_SEAT_CLAIM, MSG_LOAD_HEADER,
    MSG_BANNER,       MSG_BANNER_ASK,    MSG_RACE,           MSG_RACE_ASK,   MSG_RACE_RELEASED,
    MSG_RACE_RELEASE, MSG_RELEASE_DONE,  MSG_NEBULAE};
constexpr std::uint8_t kPhases[] = {NET_PHASE_HOST_RACES, NET_PHASE_LOADING, NET_PHASE_WAIT_HEADER,
                                    NET_PHASE_HEADER_IN, NET_PHASE_BATTLES_OVER};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] {
    fuzz::Make_Net_Game();
    fuzz::Reader in{data, size};
    const std::uint8_t steer = in.Byte();
    const std::uint8_t state = in.Byte();
    game_type = GAME_NETWORK;
    net_setting_up = true;
    net.link_open = 1;
    net.my_net_id = 1;
    player[0].net_user_id = 1;
    player[1].net_user_id = 2;
    PLAYER_NUM = 0;
    net.net_phase = kPhases[state % std::size(kPhases)];
    const bool host = net.net_phase == NET_PHASE_HOST_RACES || net.net_phase == NET_PHASE_LOADING;
    net.setup_host_id = host ? 1 : 2;
    net.position_claim = (state & 0x80) != 0 ? 2 : -1;
    if ((state & 0x40) != 0) player[1].net_user_id = NET_ID_NONE;
    const std::uint16_t id = kIds[steer % std::size(kIds)];
    const fuzz::Bytes payload = in.Rest();
    if (payload.empty() || payload.size() > 0xFFFF) return;
    Receive_Message(2, id, static_cast<std::uint16_t>(payload.size()), payload.data());
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      if (p < NUM_PLAYERS && (player[p].race > NET_NO_RACE || player[p].banner > NET_NO_BANNER)) {
        std::abort();
      }
    }
    for (std::uint8_t f : race_flag) {
      if (f > 1) std::abort();
    }
  });
  return 0;
}
