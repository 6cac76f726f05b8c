// The network link's receive path: datagrams from peers (keep-alives,
// asserts, user PDUs, transport packets and acknowledgements) handed to a
// running station that is receiving and sending. The input is a list of
// datagrams, each a steering byte (which of four endpoints it comes from)
// and a 2-byte length before its bytes.
#include <cstring>

#include "engine/net/netapi.h"
#include "engine/net/pdu.h"
#include "engine/net/station.h"
#include "engine/net/transport.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] {
    plat::net::Hub hub;
    Net_Link link;
    Use_Net_Link use(&link);
    L().port = hub.open();
    L().MultiPlayerStatus = 1;
    L().connection_type = NET_LINK_IPX;
    L().netInitialized = 1;
    std::memcpy(L().globalGameID, netLobby, sizeof netLobby);
    L().userRecFunc = [](std::uint16_t, std::uint16_t, std::uint16_t, const std::uint8_t*) {};
    InitTransportLayer(TP_MAX_MESSAGE);
    L().comInitialized = true;
    L().thisHost = 1;
    AddThisHostToDescStation(1, 100, L().globalGameID);
    const plat::net::Endpoint peers[4] = {{plat::net::kLoopback, 50},
                                          {plat::net::kLoopback, 51},
                                          {plat::net::kLoopback, 52},
                                          {plat::net::kLoopback, 53}};
    for (int i = 0; i < 3; ++i) AddHostToDescStation(2 + i, 200 + i, 1, netLobby, peers[i]);
    // A message of its own on the way to every station.
    std::vector<std::uint8_t> message(2000, 0x5A);
    SendLargeUserMessage(300, message.data(), static_cast<std::uint16_t>(message.size()),
                         NET_EVERY_IN_GAME);
    fuzz::Reader in{data, size};
    while (in.size > 0) {
      const plat::net::Endpoint& from = peers[in.Byte() % 4];
      std::size_t length = in.Byte();
      length |= static_cast<std::size_t>(in.Byte()) << 8;
      if (length > in.size) length = in.size;
      Handle_PDU(in.data, static_cast<int>(length), from);
      in.data += length;
      in.size -= length;
      ComDoComms();
    }
    ComEnd();
  });
  return 0;
}
