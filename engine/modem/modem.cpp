#include "engine/modem/modem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/compress/compress.h"
#include "engine/net/debuglog.h"
#include "platform/clock.h"

namespace {

Modem_State& M() {
  return L().modem;
}
plat::net::Serial_Port* Port() {
  return M().open_game_port.get();
}

void Write(const void* data, std::size_t size) {
  if (Port() != nullptr) Port()->write(static_cast<const std::uint8_t*>(data), size);
}

// Whether a byte can begin a packet's header.
bool Starts_Header(int c) {
  return c == MODEM_PACKET_DATA || c == MODEM_PACKET_ACK || c == MODEM_PACKET_NACK;
}

// The longest packet on the line: what the line buffer holds at most.
constexpr std::size_t kLongestPacket = sizeof(s_modem_packet) + MODEM_PACKET_SIZE;

// Moves what waits at the port into the line buffer, as far as it has room;
// whether anything came.
bool Take_From_Port() {
  std::vector<std::uint8_t>& line = M().line;
  if (Port() == nullptr || line.size() >= kLongestPacket) return false;
  const std::size_t before = line.size();
  line.resize(kLongestPacket);
  line.resize(before + Port()->read(line.data() + before, kLongestPacket - before));
  if (line.size() == before) return false;
  M().line_changed = Net_Clock();
  return true;
}

// Gives up the first byte of the line: what began there was no packet, or
// a damaged one; the search for the next header begins behind it.
void Drop_One() {
  M().line.erase(M().line.begin());
}

// One packet (or acknowledgement) framed from the line buffer: true when
// one was taken (an acknowledgement left in modem_packet), false when the
// line holds none whole yet.
bool Frame_One();
// Frames one packet, waiting at most `wait` ticks without new bytes; 0 when
// none came or the line is down.
int Receive_Packet(std::uint32_t wait);
// What Await_Ack gives when the game gave the send up (Net_Give_Up_Check).
constexpr int kGivenUp = -2;
// Awaits the acknowledgement of the current message's packet for `wait`
// ticks: 1 positive, -1 negative, 0 none; kGivenUp when the game gave up
// the send, which has waited since the link time `since`.
int Await_Ack(std::int32_t packet, std::uint32_t wait, std::uint32_t since);

void Report_Lost(const char* why) {
  OutputDebugString("Serial peer %u lost: %s.\n", L().connected_to_id, why);
  if (L().lostFunc != nullptr) L().lostFunc(L().connected_to_id);
}

std::int32_t Sum(const std::uint8_t* data, std::int32_t size) {
  std::int32_t sum = 0;
  for (std::int32_t i = 0; i < size; ++i) sum += data[i];
  return sum;
}

// The sum covers the header's other fields too, so that a damaged header
// cannot pass for another packet's or confirm a packet never received.
std::int32_t Header_Sum(const s_modem_packet& h) {
  s_modem_packet copy = h;
  copy.packet_crc = 0;
  return Sum(reinterpret_cast<const std::uint8_t*>(&copy), sizeof copy);
}

// The carrier is there. After a call whose end was reported it is a new
// call, another program at the other end whose messages count from the
// first again: nothing of the old call's numbering or half-read packets
// is taken for the new one's.
void Carrier_Up() {
  if (M().carrier_reported) {
    M().carrier_reported = false;
    M().send_message_num = 0;
    M().last_message_num = 0;
    M().mtp_receiving = false;
    M().line.clear();
  }
  M().had_carrier = true;
}

}  // namespace

bool Modem_Header_Is_Sound(const s_modem_packet& h) {
  if (h.type == MODEM_PACKET_ACK || h.type == MODEM_PACKET_NACK) return true;
  if (h.type != MODEM_PACKET_DATA) return false;
  return h.size >= 1 && h.size <= MODEM_PACKET_SIZE && h.max_packets >= 1 &&
         h.max_packets <= MODEM_MAX_PACKETS && h.packet_number >= 0 &&
         h.packet_number < h.max_packets &&
         h.packet_number * MODEM_PACKET_SIZE + h.size <= MODEM_BUFFER_SIZE && h.compressed <= 1;
}

int Init_Modem(s_modem_comm* settings, Net_Receive_Callback callback) {
  if (Modem_Open_Port(settings) == 0) {
    OutputDebugString("Serial port %d will not open.\n",
                      settings != nullptr ? settings->port_number + 1 : 1);
    return 0;
  }
  if (InitModemTransportLayer(MODEM_BUFFER_SIZE) == 0) {
    Modem_Close_Port();
    return 0;
  }
  L().userRecFunc = callback;
  M().modemInitialized = true;
  M().carrier_reported = false;
  M().had_carrier = Port()->carrier();
  return 1;
}

void Uninit_Modem() {
  if (!M().modemInitialized) return;
  UninitModemTransportLayer();
  Modem_Close_Port();
  M().modemInitialized = false;
}

int Modem_Open_Port(s_modem_comm* settings) {
  int number = 0;
  if (settings != nullptr) {
    // The line always runs 8 data bits, no parity, 1 stop bit.
    settings->parity = 'N';
    settings->word_length = 8;
    settings->stop_bits = 1;
    number = settings->port_number;
  }
  if (M().test_port) {
    M().open_game_port = std::move(M().test_port);
  } else if (L().connection_type == 1) {
    M().open_game_port = plat::net::open_modem(number);
  } else {
    M().open_game_port = plat::net::open_null_modem(number);
  }
  return Port() != nullptr ? 1 : 0;
}

void Modem_Close_Port() {
  M().open_game_port.reset();
}

void HMSendString(const char* text) {
  Write(text, std::strlen(text));
  Write("\r", 1);
}

int HMInputLine(int milliseconds, char* buffer, int size) {
  int n = 0;
  buffer[0] = 0;
  const std::uint64_t end = plat::clock::now_us() + static_cast<std::uint64_t>(milliseconds) * 1000;
  while (Port() != nullptr) {
    std::uint8_t c = 0;
    if (Port()->read(&c, 1) == 1) {
      if (c == '\r' || c == '\n') {
        // The line end's second character goes with it, so that nothing of
        // a result line is left before the data that follows a CONNECT.
        const int next = Port()->peek();
        if ((next == '\r' || next == '\n') && next != c) Port()->read(&c, 1);
        if (n > 0) return 1;
        continue;
      }
      if (n < size - 1) {
        buffer[n++] = static_cast<char>(c);
        buffer[n] = 0;
      }
      continue;
    }
    if (plat::clock::now_us() >= end) break;
    plat::clock::idle();
  }
  return n > 0 ? 1 : 0;
}

int HMWaitForOK(int milliseconds) {
  const std::uint64_t end = plat::clock::now_us() + static_cast<std::uint64_t>(milliseconds) * 1000;
  char line[81];
  while (plat::clock::now_us() < end) {
    const auto left = static_cast<int>((end - plat::clock::now_us()) / 1000) + 1;
    if (HMInputLine(left, line, sizeof line) == 1 && std::strcmp(line, "OK") == 0) return 1;
  }
  return 0;
}

int Modem_Reset(const s_modem_init_string* strings) {
  if (Port() == nullptr) return 0;
  for (int i = 0; i < 3; ++i) Modem_Write_Char('+');
  HMWaitForOK(MODEM_OK_WAIT_MS);
  HMSendString(strings->clear);
  HMWaitForOK(MODEM_OK_WAIT_MS);
  HMSendString(strings->init);
  HMWaitForOK(MODEM_OK_WAIT_MS);
  return 1;
}

int Modem_Answer() {
  if (Port() == nullptr) return 0;
  L().thisHost = 2;
  L().connected_to_id = 1;
  HMSendString("AT S0=1");
  return 1;
}

int Modem_Dial_Number(const s_modem_init_string* strings) {
  if (Port() == nullptr) return 0;
  L().thisHost = 1;
  L().connected_to_id = 2;
  HMSendString(strings->clear);
  HMWaitForOK(MODEM_OK_WAIT_MS);
  HMSendString(strings->init);
  HMWaitForOK(MODEM_OK_WAIT_MS);
  Port()->clear_rx();
  char number[sizeof strings->number + 1] = {};
  std::memcpy(number, strings->number, sizeof strings->number);
  const std::string dial = std::string(strings->tone_dialing == 1 ? "ATDT" : "ATDP") + number;
  HMSendString(dial.c_str());
  return 1;
}

void Get_Modem_Error(char* buffer) {
  const std::uint32_t start = Net_Clock();
  buffer[0] = 0;
  while (Port() != nullptr) {
    const std::uint32_t passed = Net_Clock() - start;
    if (Port()->carrier() || passed >= MODEM_DIAL_WAIT_TICKS) {
      buffer[0] = 0;
      return;
    }
    const int left_ms = static_cast<int>((MODEM_DIAL_WAIT_TICKS - passed) * 10);
    if (HMInputLine(left_ms, buffer, 80) == 1) {
      for (char* p = buffer; *p != 0; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
      if (std::strstr(buffer, "NO ") != nullptr || std::strstr(buffer, "BUSY") != nullptr ||
          std::strstr(buffer, "ERROR") != nullptr) {
        return;
      }
      if (std::strstr(buffer, "CONNECT") != nullptr) {
        buffer[0] = 0;
        return;
      }
    }
    buffer[0] = 0;
  }
}

int Modem_Connected() {
  return Port() != nullptr && Port()->carrier() ? 1 : 0;
}

int Modem_Hang_Up(const s_modem_init_string* strings) {
  if (Port() == nullptr) return 0;
  for (int i = 0; i < 3; ++i) Modem_Write_Char('+');
  const std::uint64_t end = plat::clock::now_us() + 10000ull * 1000;
  while (plat::clock::now_us() < end) plat::clock::idle();
  HMWaitForOK(MODEM_OK_WAIT_MS);
  HMSendString(strings->hang_up);
  HMWaitForOK(MODEM_OK_WAIT_MS);
  HMSendString(strings->clear);
  HMWaitForOK(MODEM_OK_WAIT_MS);
  HMSendString(strings->init);
  HMWaitForOK(MODEM_OK_WAIT_MS);
  return 1;
}

void Modem_Write_Char(int c) {
  const auto b = static_cast<std::uint8_t>(c);
  Write(&b, 1);
}

int Modem_Read_Char() {
  std::uint8_t c = 0;
  if (Port() == nullptr || Port()->read(&c, 1) != 1) return -1;
  return c;
}

void Modem_Output() {
  for (int c = Modem_Read_Char(); c >= 0; c = Modem_Read_Char()) std::putchar(c);
}

void Modem_Clear() {
  if (Port() == nullptr) return;
  M().line.clear();
  Port()->clear_rx();
  Port()->clear_tx();
}

int InitModemTransportLayer(std::int32_t buffer_size) {
  if (buffer_size <= 0) return 0;
  M().modem_receive_buffer.assign(static_cast<std::size_t>(buffer_size), 0);
  M().modem_receive_compress_buffer.assign(static_cast<std::size_t>(buffer_size), 0);
  M().modem_transmit_compress_buffer.assign(static_cast<std::size_t>(buffer_size), 0);
  M().modem_receive_buffer_size = buffer_size;
  if (Port() != nullptr) Port()->clear_rx();
  M().line.clear();
  M().send_message_num = 0;
  M().packets_repeated = 0;
  M().last_message_num = 0;
  M().mtp_receiving = false;
  M().completed.clear();
  M().modemTransportInitialized = true;
  return 1;
}

void UninitModemTransportLayer() {
  M().modem_receive_buffer.clear();
  M().modem_receive_compress_buffer.clear();
  M().modem_transmit_compress_buffer.clear();
  M().modem_amount_received = 0;
  M().modem_receive_buffer_size = 0;
  M().line.clear();
  M().completed.clear();
  M().modemTransportInitialized = false;
}

int Modem_Send_Message(std::int32_t /*destination*/, std::uint16_t message_id,
                       const std::uint8_t* data, std::uint16_t length) {
  if (!M().modemTransportInitialized) return 0;
  return Send_Modem_Message(message_id, data, length);
}

namespace {
void Send_Header(std::uint8_t type, std::uint32_t message_number, std::int32_t packet) {
  s_modem_packet h{};
  h.type = type;
  h.packet_number = packet;
  h.max_packets = 1;
  h.message_num = message_number;
  h.packet_crc = Header_Sum(h);
  Write(&h, sizeof h);
}
}  // namespace

void Send_Receive_Ack(std::uint32_t message_number, std::int32_t packet) {
  Send_Header(MODEM_PACKET_ACK, message_number, packet);
}

void Send_Receive_Nack(std::uint32_t message_number, std::int32_t packet) {
  Send_Header(MODEM_PACKET_NACK, message_number, packet);
}

int Send_Modem_Message(std::uint16_t message_id, const std::uint8_t* data, std::uint16_t length) {
  if (length == 0 || Port() == nullptr || !M().modemTransportInitialized) return 0;
  // A message of a new call is numbered as the new call's first.
  if (Port()->carrier()) Carrier_Up();
  std::uint8_t* form = M().modem_transmit_compress_buffer.data();
  std::uint8_t compressed = 0;
  std::int32_t size = length;
  if (length >= MODEM_COMPRESS_FROM) {
    std::int32_t packed = 0;
    // A form that does not shrink, or does not fit, goes plain.
    if (Compress_Data(data, length, form, &packed, MODEM_BUFFER_SIZE) == 1 && packed < length) {
      compressed = 1;
      size = packed;
    }
  }
  if (compressed == 0) std::memcpy(form, data, length);
  M().mtp_message_size = size;
  M().mtp_total_packets = (size + MODEM_PACKET_SIZE - 1) / MODEM_PACKET_SIZE;
  M().mtp_total_packets_sent = 0;
  const std::uint32_t number = ++M().send_message_num;
  for (std::int32_t packet = 0; packet < M().mtp_total_packets; ++packet) {
    s_modem_packet h{};
    h.type = MODEM_PACKET_DATA;
    h.compressed = compressed;
    h.packet_number = packet;
    h.max_packets = M().mtp_total_packets;
    h.size = std::min(MODEM_PACKET_SIZE, size - packet * MODEM_PACKET_SIZE);
    h.user_type = message_id;
    h.message_num = number;
    h.packet_crc = Header_Sum(h) + Sum(form + packet * MODEM_PACKET_SIZE, h.size);
    bool confirmed = false;
    const std::uint32_t first = Net_Clock();
    // The wait for the confirmation doubles with each repeat, up to its
    // longest: a lost packet goes again soon, a busy peer is not flooded.
    std::uint32_t wait = MODEM_ACK_FIRST_WAIT_TICKS;
    for (bool again = false; !confirmed; again = true) {
      if (Port() == nullptr || !Port()->carrier()) break;
      M().had_carrier = true;
      if (again) ++M().packets_repeated;
      Write(&h, sizeof h);
      Write(form + packet * MODEM_PACKET_SIZE, static_cast<std::size_t>(h.size));
      const std::uint32_t start = Net_Clock();
      while (Port() != nullptr && Port()->tx_waiting() > 0 &&
             Net_Clock() - start < MODEM_TIMEOUT_TICKS && !Net_Send_Given_Up(first)) {
        plat::clock::idle();
      }
      const int answer = Await_Ack(packet, wait, first);
      if (answer == kGivenUp) {
        // The game left what it sent this for: the message is dropped, and
        // the peer is not taken for lost.
        OutputDebugString("Message %u given up on the line.\n", message_id);
        return 0;
      }
      confirmed = answer == 1;
      // A negative acknowledgement brings the packet again at once, without
      // a longer wait; silence lengthens it.
      if (answer == 0) wait = std::min(wait * 2, MODEM_ACK_WAIT_TICKS);
      const std::uint32_t now = Net_Clock();
      const std::uint32_t quiet_since = std::max(M().last_heard, first);
      if (!confirmed &&
          (now - quiet_since > MODEM_SILENCE_TICKS || now - first > MODEM_GIVE_UP_TICKS)) {
        break;
      }
    }
    if (!confirmed) {
      // The peer does not answer, or the line closed: the message is
      // dropped and the game hears of it (once for a closed line).
      if (Port() == nullptr || !Port()->carrier()) {
        if (M().carrier_reported) return 0;
        M().carrier_reported = true;
      }
      Report_Lost(Port() != nullptr && Port()->carrier() ? "unable to send" : "line closed");
      return 0;
    }
    ++M().mtp_total_packets_sent;
  }
  return 0;
}

int Get_Received_Ack(std::int32_t packet) {
  return Await_Ack(packet, MODEM_ACK_WAIT_TICKS, Net_Clock()) == 1 ? 1 : 0;
}

int Receive_Modem_Packet() {
  return Receive_Packet(MODEM_TIMEOUT_TICKS);
}

namespace {

int Await_Ack(std::int32_t packet, std::uint32_t wait, std::uint32_t since) {
  // The peer's own packets may come first: they are taken on the way.
  const std::uint32_t start = Net_Clock();
  for (;;) {
    if (Net_Send_Given_Up(since)) return kGivenUp;
    M().modem_packet.type = 0;
    if (Port() == nullptr) return 0;
    Take_From_Port();
    if (Frame_One()) {
      const s_modem_packet& h = M().modem_packet;
      if (h.message_num != M().send_message_num || h.packet_number != packet) continue;
      if (h.type == MODEM_PACKET_ACK) return 1;
      if (h.type == MODEM_PACKET_NACK) return -1;
      continue;
    }
    if (Net_Clock() - start > wait) return 0;
    if (L().connection_type == 1 && !Port()->carrier()) return 0;
    plat::clock::idle();
  }
}

int Receive_Packet(std::uint32_t wait) {
  std::uint32_t changed = Net_Clock();
  for (;;) {
    if (Port() == nullptr) return 0;
    if (Take_From_Port()) changed = Net_Clock();
    if (Frame_One()) return 1;
    if (Net_Clock() - changed > wait) return 0;
    if (L().connection_type == 1 && !Port()->carrier()) return 0;
    plat::clock::idle();
  }
}

// An acknowledgement as a sound peer writes it.
bool Ack_Is_Sound(const s_modem_packet& h) {
  return h.compressed == 0 && h.packet_number >= 0 && h.packet_number < MODEM_MAX_PACKETS &&
         h.max_packets == 1 && h.size == 0 && h.packet_crc == Header_Sum(h);
}

// A data packet whose sum holds: stored, completing its message when it
// is the last one missing, and acknowledged.
void Take_Data(const s_modem_packet& h, const std::uint8_t* data) {
  M().modem_packet = h;
  if (h.message_num <= M().last_message_num) {
    // A repeat of a message handed over (its acknowledgement was lost).
    Send_Receive_Ack(h.message_num, h.packet_number);
    return;
  }
  if (!M().mtp_receiving || h.message_num != M().mtp_receive_num) {
    M().mtp_receiving = true;
    M().mtp_user_type = h.user_type;
    M().mtp_receive_num = h.message_num;
    M().mtp_receive_max = h.max_packets;
    M().mtp_receive_compressed = h.compressed;
    M().modem_amount_received = 0;
    M().mtp_receive_packet = 0;
    M().mtp_packet_in.fill(false);
  } else if (h.max_packets != M().mtp_receive_max || h.compressed != M().mtp_receive_compressed) {
    return;  // not of this message: unanswered
  }
  // A last packet must be the one that ends the message; others full.
  const bool last = h.packet_number == h.max_packets - 1;
  if (!last && h.size != MODEM_PACKET_SIZE) return;
  std::memcpy(M().modem_receive_compress_buffer.data() + h.packet_number * MODEM_PACKET_SIZE, data,
              static_cast<std::size_t>(h.size));
  if (!M().mtp_packet_in[static_cast<std::size_t>(h.packet_number)]) {
    M().mtp_packet_in[static_cast<std::size_t>(h.packet_number)] = true;
    ++M().mtp_receive_packet;
    if (last) M().modem_amount_received = h.packet_number * MODEM_PACKET_SIZE + h.size;
  }
  if (M().mtp_receive_packet == M().mtp_receive_max) {
    M().mtp_receiving = false;
    M().last_message_num = h.message_num;
    Modem_Message message{M().mtp_user_type, {}};
    bool sound = true;
    if (M().mtp_receive_compressed == 1) {
      std::int32_t length = 0;
      sound = Uncompress_Data(M().modem_receive_compress_buffer.data(), M().modem_amount_received,
                              M().modem_receive_buffer.data(), &length,
                              M().modem_receive_buffer_size) == 1;
      if (sound)
        message.data.assign(M().modem_receive_buffer.begin(),
                            M().modem_receive_buffer.begin() + length);
    } else {
      message.data.assign(M().modem_receive_compress_buffer.begin(),
                          M().modem_receive_compress_buffer.begin() + M().modem_amount_received);
    }
    // A message that does not decode is dropped (it is acknowledged all
    // the same: repeating it would not mend it).
    if (sound) M().completed.push_back(std::move(message));
  }
  Send_Receive_Ack(h.message_num, h.packet_number);
}

bool Frame_One() {
  std::vector<std::uint8_t>& line = M().line;
  for (;;) {
    // What cannot begin a header is passed over: the modem's words, noise,
    // the rest of a damaged packet.
    const auto from = std::find_if(line.begin(), line.end(), Starts_Header);
    line.erase(line.begin(), from);
    if (line.size() < sizeof(s_modem_packet)) return false;
    s_modem_packet h;
    std::memcpy(&h, line.data(), sizeof h);
    if (h.type != MODEM_PACKET_DATA) {
      if (!Ack_Is_Sound(h)) {
        Drop_One();
        continue;
      }
      line.erase(line.begin(), line.begin() + sizeof h);
      M().last_heard = Net_Clock();
      M().modem_packet = h;
      return true;
    }
    if (!Modem_Header_Is_Sound(h)) {
      Drop_One();
      continue;
    }
    const std::size_t whole = sizeof h + static_cast<std::size_t>(h.size);
    if (line.size() < whole) {
      // The rest is awaited while it comes; a line quiet for long had lost
      // it, or the header was none.
      if (Net_Clock() - M().line_changed <= MODEM_DATA_WAIT_TICKS) return false;
      Drop_One();
      continue;
    }
    const std::uint8_t* data = line.data() + sizeof h;
    if (Header_Sum(h) + Sum(data, h.size) != h.packet_crc) {
      // Damaged, or bytes of several packets taken for one: the sender is
      // told, and the search goes on inside, where the next packet may
      // already begin.
      Send_Receive_Nack(h.message_num, h.packet_number);
      Drop_One();
      continue;
    }
    M().last_heard = Net_Clock();
    std::uint8_t copy[MODEM_PACKET_SIZE];
    std::memcpy(copy, data, static_cast<std::size_t>(h.size));
    line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(whole));
    Take_Data(h, copy);
    return true;
  }
}

}  // namespace

void Modem_Update() {
  if (Port() == nullptr || !M().modemTransportInitialized) return;
  if (Port()->carrier()) {
    Carrier_Up();
  } else {
    // The line closed: the game hears it once. Without a carrier a modem
    // hears nothing more; a cable's last bytes are still read.
    if (M().had_carrier && !M().carrier_reported) {
      M().carrier_reported = true;
      Report_Lost("line closed");
    }
    if (L().connection_type == 1) return;
  }
  // Everything whole on the line is taken; nothing waits here for more.
  for (int i = 0; i < 2 * MODEM_MAX_PACKETS && Port() != nullptr; ++i) {
    Take_From_Port();
    if (!Frame_One()) break;
  }
  while (!M().completed.empty() && M().modemTransportInitialized) {
    Modem_Message message = std::move(M().completed.front());
    M().completed.pop_front();
    if (L().userRecFunc != nullptr) {
      L().userRecFunc(L().connected_to_id, message.user_type,
                      static_cast<std::uint16_t>(message.data.size()), message.data.data());
    }
  }
}

int Modem_Status() {
  return 4 + (M().mtp_receiving ? 2 : 0);
}
