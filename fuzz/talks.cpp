// The talk messages of a small network game of two humans, from the other
// human's machine while this human talks with it: the steering byte picks
// the message (a computer empire's talk, a request, a record, a talk or chat
// message of the diplomacy screen) and the talk's state, the rest is the
// payload. A talk message the listener may act on without asking its human
// (a broken treaty, war, a gift, an exchange's answer) is acted on.
#include <cstring>
#include <iterator>

#include "fuzz/harness.h"
#include "fuzz/netgame.h"
#include "game/diplomacy/screen/net_talk.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"

namespace {

constexpr std::uint16_t kIds[] = {
    MSG_AI_TALK_ASK,      MSG_AI_TALK_GRANTED,   MSG_AI_TALK_WAIT,
    MSG_AI_TALK_WITHDRAW, MSG_AI_TALK_CLOSED,    MSG_AI_TALK_END,
    MSG_HUMAN_TALK_ASK,   MSG_HUMAN_TALK_ACCEPT, MSG_HUMAN_TALK_REFUSE,
    MSG_HUMAN_TALK_LEAVE, MSG_AI_TALK_RECORDS,   MSG_HUMAN_TALK_WAIT,
    MSG_PARTNER_RECORD,   MSG_FIRST_DIPLOMACY,   2100};
constexpr std::uint8_t kPhases[] = {NET_PHASE_RUNNING, NET_PHASE_AI_TALK_ASKED,
                                    NET_PHASE_HUMAN_TALK_ASKED, NET_PHASE_HUMAN_TALK_ACCEPTED,
                                    NET_PHASE_HUMAN_TALKING};

bool Acted_On_Unasked(int code) {
  return code == NET_TALK_TREATY_BROKEN || code == NET_TALK_WAR || code == NET_TALK_GIFT ||
         code == NET_TALK_EXCHANGE_ANSWER;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] {
    fuzz::Make_Net_Game();
    fuzz::Reader in{data, size};
    const std::uint8_t steer = in.Byte();
    const std::uint8_t state = in.Byte();
    game_type = GAME_NETWORK;
    net.my_net_id = 1;
    net.ai_host_id = 2;
    net.send_record_to = -1;
    for (int p = 0; p < NUM_PLAYERS; ++p) player[p].objective = OBJECTIVE_HUMAN;
    // This machine's empire may be a computer's, so that the other human's
    // records of a talk with it are read.
    if ((state & 0x80) != 0) player[0].objective = 0;
    net.net_phase = kPhases[state % std::size(kPhases)];
    net.human_partner = (state & 0x40) != 0 ? -1 : 1;
    net.combat_slot[1][COMBAT_SLOT_AI_TALK] = (state & 0x20) != 0 ? 0 : NET_NO_PLAYER;
    const std::uint16_t id = kIds[steer % std::size(kIds)];
    const fuzz::Bytes payload = in.Rest();
    if (payload.empty() || payload.size() > 0xFFFF) return;
    Receive_Message(2, id, static_cast<std::uint16_t>(payload.size()), payload.data());
    if (id == MSG_FIRST_DIPLOMACY && payload.size() == sizeof(s_net_diplomacy_message)) {
      s_net_diplomacy_message m;
      std::memcpy(&m, payload.data(), sizeof m);
      if (Acted_On_Unasked(m.code)) Net_Listener_Handle(m);
    }
  });
  return 0;
}
