// The serial link's packet reader: whatever the line brings (headers, data,
// acknowledgements, noise, cut packets) read by a running link, first while
// it pumps, then while it waits for the acknowledgements of its own send.
// The first byte says how much of the rest arrives before the send; the line
// ends once the send has read what came.
#include <memory>
#include <utility>

#include "engine/modem/modem.h"
#include "engine/net/netapi.h"
#include "fuzz/harness.h"
#include "platform/serial.h"

namespace {

// The link's end of the cable. Once its own send has begun and it has read
// all the line brought, the line goes dead: the send gives up after its
// first wait for an acknowledgement rather than after the minutes of
// silence a real line is given.
class Ending_Port : public plat::net::Serial_Port {
 public:
  Ending_Port(std::unique_ptr<plat::net::Serial_Port> end, const bool* sending)
      : end_(std::move(end)), sending_(sending) {}
  bool carrier() const override {
    if (*sending_ && read_while_sending_ && end_->rx_waiting() == 0) return false;
    return end_->carrier();
  }
  void write(const std::uint8_t* data, std::size_t size) override { end_->write(data, size); }
  std::size_t read(std::uint8_t* data, std::size_t size) override {
    if (*sending_) read_while_sending_ = true;
    return end_->read(data, size);
  }
  int peek() const override { return end_->peek(); }
  std::size_t rx_waiting() const override { return end_->rx_waiting(); }
  std::size_t tx_waiting() const override { return end_->tx_waiting(); }
  void clear_rx() override { end_->clear_rx(); }
  void clear_tx() override { end_->clear_tx(); }
  bool dialled() const override { return end_->dialled(); }

 private:
  std::unique_ptr<plat::net::Serial_Port> end_;
  const bool* sending_;
  bool read_while_sending_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] {
    Net_Link link;
    Use_Net_Link use(&link);
    std::unique_ptr<plat::net::Serial_Port> end, peer;
    plat::net::serial_pair(&end, &peer);
    bool sending = false;
    link.modem.test_port = std::make_unique<Ending_Port>(std::move(end), &sending);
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
    sending = true;
    Net_Send_Message(0, 5, message, sizeof message);
    Net_Update();
    Net_Uninit();
  });
  return 0;
}
