// The serial link's packet reader: whatever the line brings (headers, data,
// acknowledgements, noise, cut packets) read by a running link, first while
// it pumps, then while it waits for the acknowledgements of its own send.
// The first byte says how much of the rest arrives before the send.
#include "engine/modem/modem.h"
#include "engine/net/netapi.h"
#include "fuzz/harness.h"
#include "platform/serial.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] {
    Net_Link link;
    Use_Net_Link use(&link);
    std::unique_ptr<plat::net::Serial_Port> peer;
    plat::net::serial_pair(&link.modem.test_port, &peer);
    s_modem_comm settings{};
    Net_Init(
        NET_LINK_NULL_MODEM, 0,
        [](std::uint16_t, std::uint16_t, std::uint16_t, const std::uint8_t*) {}, &settings);
    Set_Null_Modem_Host();
    fuzz::Reader in{data, size};
    std::size_t first = in.Byte();
    first = first * in.size / 255;
    peer->write(in.data, first);
    for (int i = 0; i < 4; ++i) Net_Update();
    peer->write(in.data + first, in.size - first);
    const std::uint8_t message[40] = {1, 2, 3};
    Net_Send_Message(0, 5, message, sizeof message);
    Net_Update();
    Net_Uninit();
  });
  return 0;
}
