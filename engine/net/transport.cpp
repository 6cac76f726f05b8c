#include "engine/net/transport.h"

#include <algorithm>
#include <cstring>

#include "engine/net/debuglog.h"
#include "engine/net/pdu.h"
#include "engine/net/station.h"
#include "platform/entropy.h"

int Packets_For(int length) {
  return length == 0 ? 1 : (length + TP_PACKET_DATA - 1) / TP_PACKET_DATA;
}

namespace {

// A source's window lies around 0 until its first message: a station's
// numbers start small.
void Reset_Window(int source) {
  const auto i = static_cast<std::size_t>(source);
  L().tpNumberAnchor[i] = 0;
  L().tpAnchorAllowance[i] = TP_WINDOW_LEAP;
  L().tpAnchorTime[i] = Net_Clock();
}

// Whether a new message of this number may be taken from the source.
bool In_Window(int source, std::uint32_t number) {
  const std::uint32_t middle = L().tpNumberAnchor[static_cast<std::size_t>(source)];
  const std::uint32_t apart = number > middle ? number - middle : middle - number;
  return apart <= TP_NUMBER_WINDOW;
}

// A message taken whole moves the source's window towards it, at the pace
// a sound sender keeps at the most.
void Follow_Source(int source, std::uint32_t number) {
  const auto i = static_cast<std::size_t>(source);
  const std::uint32_t now = Net_Clock();
  const std::uint64_t earned =
      std::uint64_t{now - L().tpAnchorTime[i]} * TP_WINDOW_PACE / 100u + L().tpAnchorAllowance[i];
  std::uint32_t allowance =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(earned, TP_WINDOW_LEAP));
  L().tpAnchorTime[i] = now;
  std::uint32_t& middle = L().tpNumberAnchor[i];
  if (number > middle) {
    const std::uint32_t step = std::min(number - middle, allowance);
    middle += step;
    allowance -= step;
  }
  L().tpAnchorAllowance[i] = allowance;
}

}  // namespace

int InitTransportLayer(std::uint16_t buffer_size) {
  if (buffer_size == 0) return 0;
  L().tpReceptionBufferSize = buffer_size;
  L().tpFullSendBuffer.assign(buffer_size, 0);
  for (auto& delivered : L().tpOldMessages) delivered.fill({});
  L().tpOldStart.fill(0);
  for (int source = 0; source <= NET_MAXIMUM_STATIONS; ++source) Reset_Window(source);
  L().tpInitialized = true;
  ResetSending();
  ResetReceiving();
  return 1;
}

void UninitTransportLayer() {
  ResetReceiving();
  L().tpReceptionBufferSize = 0;
  L().tpFullSendBuffer.clear();
  L().tpInitialized = false;
  L().tpSending = false;
}

void ResetSending() {
  L().tpMessageLength = 0;
  L().tpDestID = 0;
  L().tpSending = false;
  L().tpTotalPackets = 0;
  L().tpSendPosition = 0;
  L().tpAckFlags.fill(false);
  L().tpMostHeld.fill(0);
  for (auto& p : L().tpSentPackets) p.fill(false);
  L().tpReceivers.clear();
  ++L().tpMessageStamp;
  L().tpSendClock = 0;
  L().tpBurstNum = 0;
  L().tpSendImmediateBurst = true;
}

namespace {

auto& Receptions(int source) {
  return L().tpReceptions[static_cast<std::size_t>(source)];
}

// The message of this number and token being received from the source, or
// none.
Tp_Reception* Find_Reception(int source, std::uint32_t num, std::uint32_t token) {
  for (Tp_Reception& r : Receptions(source)) {
    if (r.active && r.num == num && r.token == token) return &r;
  }
  return nullptr;
}

// Whether r holds the complete message the game is being handed.
bool Handing(int source, const Tp_Reception& r) {
  return L().tpHandingSource != 0 && source == L().tpHandingSource &&
         &r == &Receptions(source)[L().tpHandingPlace];
}

// The source's message is no longer being received; with release its
// buffer goes too.
void Reset_Reception(Tp_Reception& r, bool release) {
  std::vector<std::uint8_t> buffer = std::move(r.buffer);
  r = Tp_Reception{};
  if (!release) r.buffer = std::move(buffer);
}

// Every message being received from the source is dropped, but the one
// being handed over, which keeps its bytes until the game has it.
void Reset_Receptions(int source) {
  for (Tp_Reception& r : Receptions(source)) {
    if (!Handing(source, r)) Reset_Reception(r, true);
  }
}

// The place a new message from the source is received in: a free one, or
// else the one that holds the fewest packets, of those the one heard from
// longest ago. Datagrams forged from the source's place that each start a
// message of their own with one packet set aside no message of which
// several packets have come (a sound sender's first burst brings several;
// while a real message holds one packet, it stands with them).
Tp_Reception& Place_For_New_Message(int source) {
  const std::uint32_t now = Net_Clock();
  Tp_Reception* least = nullptr;
  for (Tp_Reception& r : Receptions(source)) {
    if (!r.active) return r;
    if (least == nullptr || r.numRecd < least->numRecd ||
        (r.numRecd == least->numRecd && now - r.lastPacket > now - least->lastPacket)) {
      least = &r;
    }
  }
  Reset_Reception(*least, false);
  return *least;
}

}  // namespace

void ResetReceiving() {
  for (int source = 0; source <= NET_MAXIMUM_STATIONS; ++source) Reset_Receptions(source);
  L().tpAckClockValue = 0;
}

bool Transport_Receiving() {
  for (const auto& places : L().tpReceptions) {
    for (const Tp_Reception& r : places) {
      if (r.active) return true;
    }
  }
  return false;
}

void Transport_Was_Deaf(std::uint32_t ticks) {
  const std::uint32_t now = Net_Clock();
  for (auto& places : L().tpReceptions) {
    for (Tp_Reception& r : places) {
      if (r.active && now - r.lastPacket >= ticks) r.lastPacket += ticks;
    }
  }
  if (!L().tpSending) return;
  for (std::uint32_t& heard : L().tpLastAck) {
    if (now - heard >= ticks) heard += ticks;
  }
}

int NumUsers() {
  int n = 0;
  for (const DosStationDesc& s : L().stations) {
    if (Of_This_Game(s)) ++n;
  }
  return n;
}

int SendLargeUserMessage(std::uint16_t game_message_id, const std::uint8_t* data,
                         std::uint16_t length, std::uint16_t destination) {
  if (!L().tpInitialized || L().tpSending || length > L().tpFullSendBuffer.size() ||
      length > TP_MAX_MESSAGE) {
    return TP_ERROR;
  }
  if (destination == L().thisHost || NumUsers() <= 1) {
    L().tpLastSendSuccessful = true;
    return 1;
  }
  ++L().tpMessageStamp;
  // Its acknowledgements must name this, which no one who does not see its
  // packets can know.
  L().tpMessageToken = plat::entropy::unpredictable_u32();
  if (length > 0) std::memcpy(L().tpFullSendBuffer.data(), data, length);
  L().tpMessageLength = length;
  L().tpDestID = destination;
  L().tpCurrentUserType = game_message_id;
  L().tpSending = true;
  L().tpLastSendSuccessful = false;
  L().tpTotalPackets = Packets_For(length);
  L().tpSendImmediateBurst = true;
  L().tpLastAck.fill(Net_Clock());
  L().tpReceivers.clear();
  if (destination == NET_EVERY_STATION || destination == NET_EVERY_IN_GAME) {
    for (const DosStationDesc& s : L().stations) {
      // Stations of several games may each hold an id: it is one receiver.
      if ((destination == NET_EVERY_STATION || Of_This_Game(s)) &&
          std::find(L().tpReceivers.begin(), L().tpReceivers.end(), s.desc.stationId) ==
              L().tpReceivers.end()) {
        L().tpReceivers.push_back(s.desc.stationId);
      }
    }
  }
  UpdateTransportLayer();
  return 1;
}

namespace {

// The stations whose word the message waits for: its one receiver, or
// those of the game (every station) recorded as it started, other than
// this one.
template <class Fn>
void For_Each_Receiver(Fn&& fn) {
  const std::uint16_t dest = L().tpDestID;
  if (dest != NET_EVERY_STATION && dest != NET_EVERY_IN_GAME) {
    if (dest >= 1 && dest <= NET_MAXIMUM_STATIONS) fn(static_cast<int>(dest));
    return;
  }
  for (std::uint8_t id : L().tpReceivers) {
    if (id != L().thisHost) fn(static_cast<int>(id));
  }
}

// A receiver that comes no nearer to the message (confirms it whole or holds
// more of it than it ever did) for as long as a silent station is given up
// after is given up as if it had fallen silent: it may well speak
// (keep-alives, maps of a reception that keeps starting over), but the
// message would wait for it without end. The others of a message to every
// station still get it.
void Give_Up_Silent_Receivers() {
  const std::uint32_t now = Net_Clock();
  const std::uint32_t limit = Silence_Limit();
  std::vector<int> silent;
  For_Each_Receiver([&](int id) {
    if (!L().tpAckFlags[static_cast<std::size_t>(id)] &&
        now - L().tpLastAck[static_cast<std::size_t>(id)] > limit) {
      silent.push_back(id);
    }
  });
  for (int id : silent) {
    OutputDebugString("Station %d came no nearer to message %u for %u s: given up.\n", id,
                      L().tpCurrentUserType, limit / 100);
    std::erase(L().tpReceivers, static_cast<std::uint8_t>(id));
    Station_Left(id);
    if (!L().tpInitialized || !L().tpSending) return;
  }
  if (silent.empty()) return;
  // A message to it alone ends; one to every station ends once the others
  // all have it (they may already).
  const bool single = L().tpDestID != NET_EVERY_STATION && L().tpDestID != NET_EVERY_IN_GAME;
  if (single || AllAcknowledged()) {
    ResetSending();
    L().tpLastSendSuccessful = false;
  }
}

// A message from a source that sent nothing of it for this long is
// dropped: its sender gave it up or is gone.
void Drop_Stale_Receptions() {
  const std::uint32_t now = Net_Clock();
  for (int source = 1; source <= NET_MAXIMUM_STATIONS; ++source) {
    for (Tp_Reception& r : Receptions(source)) {
      if (!r.active || Handing(source, r) || now - r.lastPacket <= TP_PARTIAL_TICKS) continue;
      OutputDebugString("Message %u from station %d left unfinished: dropped.\n", r.num, source);
      Reset_Reception(r, true);
    }
  }
}

}  // namespace

void UpdateTransportLayer() {
  if (!L().tpInitialized) return;
  Drop_Stale_Receptions();
  if (L().tpSending) {
    Give_Up_Silent_Receivers();
    if (!L().tpInitialized) return;
  }
  if (L().tpSending && L().tpSendImmediateBurst) {
    L().tpSendImmediateBurst = false;
    SendPacketBurst(TP_FIRST_BURST);
    L().tpTimerValue = Net_Clock() + TP_REPEAT_TICKS;
  } else if (static_cast<std::int32_t>(Net_Clock() - L().tpTimerValue) > 0) {
    if (L().tpSending) SendPacketBurst(TP_REPEAT_BURST);
    L().tpTimerValue = Net_Clock() + TP_REPEAT_TICKS;
  }
}

namespace {

// A receiver that left the list was reported as it left; one that is still
// listed but has gone to another game is reported here.
void Report_Receivers_Gone() {
  std::vector<std::uint16_t> gone;
  const std::uint16_t dest = L().tpDestID;
  if (dest == NET_EVERY_IN_GAME) {
    for (std::uint8_t id : L().tpReceivers) gone.push_back(id);
  } else if (dest != NET_EVERY_STATION) {
    gone.push_back(dest);
  }
  for (std::uint16_t id : gone) {
    const DosStationDesc* s = hostInDescStation(id);
    if (s == nullptr || s->own || Of_This_Game(*s)) continue;
    OutputDebugString("Station %u left the game.\n", id);
    if (L().lostFunc != nullptr) L().lostFunc(id);
  }
}

}  // namespace

void SendPacketBurst(int count) {
  if (static_cast<std::int32_t>(Net_Clock() - L().tpSendClock) < 0) {
    L().tpSendImmediateBurst = true;
    return;
  }
  L().tpSendClock = Net_Clock() + TP_BURST_SPACING;
  if (!UserIsValid(L().tpDestID)) {
    // A receiver left (the game heard of it as it left the list) or moved
    // to another game: the message is dropped.
    OutputDebugString("Unable to send message %u to %u.\n", L().tpCurrentUserType, L().tpDestID);
    Report_Receivers_Gone();
    ResetSending();
    L().tpLastSendSuccessful = false;
    return;
  }
  const int start = L().tpSendPosition;
  int sent = 0;
  for (;;) {
    const int packet = L().tpSendPosition;
    if (!PacketAcked(packet)) {
      SendPacket(packet, L().tpDestID, L().tpCurrentUserType);
      ++sent;
    }
    L().tpSendPosition = (L().tpSendPosition + 1) % L().tpTotalPackets;
    if (sent >= count || (L().tpSendPosition == start && sent == 0)) break;
  }
  if (sent == 0) SendPacket(0, L().tpDestID, L().tpCurrentUserType);
}

bool PacketAcked(int packet) {
  const auto& acked = L().tpSentPackets[static_cast<std::size_t>(packet)];
  // A message to one station waits for that station's word alone: the
  // others of the game never acknowledge it. A station that has the whole
  // message has every packet.
  bool all = true;
  For_Each_Receiver([&](int id) {
    all = all &&
          (acked[static_cast<std::size_t>(id)] || L().tpAckFlags[static_cast<std::size_t>(id)]);
  });
  return all;
}

bool UserIsValid(std::uint16_t destination) {
  if (destination == NET_EVERY_STATION || destination == NET_EVERY_IN_GAME) {
    for (std::uint8_t id : L().tpReceivers) {
      const DosStationDesc* s = hostInDescStation(id);
      if (s == nullptr) return false;
      if (destination == NET_EVERY_IN_GAME && !Of_This_Game(*s)) {
        return false;
      }
    }
    return true;
  }
  const DosStationDesc* s = hostInDescStation(destination);
  return s != nullptr && Of_This_Game(*s);
}

bool AllAcknowledged() {
  bool all = true;
  For_Each_Receiver([&](int id) { all = all && L().tpAckFlags[static_cast<std::size_t>(id)]; });
  return all;
}

void SendPacket(int packet, std::uint16_t destination, std::uint16_t user_type) {
  if (packet >= L().tpTotalPackets || !L().tpSending) return;
  std::uint8_t buffer[sizeof(LargeMessageHeader) + TP_PACKET_DATA];
  LargeMessageHeader h{};
  h.messageNum = L().tpMessageStamp;
  h.totalBytes = static_cast<std::uint16_t>(L().tpMessageLength);
  h.packetNum = static_cast<std::uint8_t>(packet);
  h.totalPackets = static_cast<std::uint8_t>(L().tpTotalPackets);
  h.sourceID = static_cast<std::uint8_t>(L().thisHost);
  h.userType = user_type;
  h.burst = L().tpBurstNum;
  h.token = L().tpMessageToken;
  const int at = packet * TP_PACKET_DATA;
  const int size = std::min(TP_PACKET_DATA, L().tpMessageLength - at);
  std::memcpy(buffer, &h, sizeof h);
  if (size > 0) std::memcpy(buffer + sizeof h, L().tpFullSendBuffer.data() + at, size);
  // No pause follows a packet: a network kernel with a small transmit ring
  // needed one to send each packet before the next was queued; the port's
  // datagrams queue in the system's socket buffer, which holds a burst, and
  // a pause would stop the game's frame for every packet.
  ComSendUserMessage(buffer, static_cast<std::uint16_t>(sizeof h + size), destination,
                     USER_EVENT_DATA_PACKET, 1, 0);
}

void SendAck(int station, std::uint32_t message_number, std::uint32_t token, bool done) {
  if (done) {
    if (static_cast<std::int32_t>(Net_Clock() - L().tpAckClockValue) < 0) return;
    L().tpAckClockValue = Net_Clock() + TP_BURST_SPACING;
  }
  std::uint8_t buffer[TP_ACK_PAYLOAD] = {};
  LargeMessageHeader h{};
  h.messageNum = message_number;
  h.sourceID = static_cast<std::uint8_t>(L().thisHost);
  h.token = token;
  const Tp_Reception* current = station >= 1 && station <= NET_MAXIMUM_STATIONS
                                    ? Find_Reception(station, message_number, token)
                                    : nullptr;
  h.burst = done ? TP_BURST_DONE : current != nullptr ? current->burst : 0;
  std::memcpy(buffer, &h, sizeof h);
  if (current != nullptr) {
    for (int p = 0; p < TP_ACK_MAP; ++p) {
      buffer[sizeof h + p] = current->packetsReceived[static_cast<std::size_t>(p)] ? 1 : 0;
    }
  }
  ComSendUserMessage(buffer, TP_ACK_PAYLOAD, static_cast<std::uint16_t>(station), USER_EVENT_ACK, 1,
                     0);
}

namespace {

void Receive_Ack(const LargeMessageHeader& h, const std::uint8_t* map, std::uint16_t source) {
  // An acknowledgement names the message and echoes its token.
  if (!L().tpSending || h.messageNum != L().tpMessageStamp || h.token != L().tpMessageToken) {
    return;
  }
  if (h.burst == TP_BURST_DONE) {
    L().tpLastAck[source] = Net_Clock();
    L().tpAckFlags[source] = true;
  } else {
    // The map says what the receiver holds now: a packet it no longer holds
    // (its reception was dropped half way) goes again.
    int held = 0;
    for (int p = 0; p < L().tpTotalPackets; ++p) {
      L().tpSentPackets[static_cast<std::size_t>(p)][source] = map[p] == 1;
      if (map[p] == 1) ++held;
    }
    if (held > L().tpMostHeld[source]) {
      L().tpMostHeld[source] = static_cast<std::uint8_t>(held);
      L().tpLastAck[source] = Net_Clock();
    }
    // The burst number stops short of the value that says "done".
    if (h.burst == L().tpBurstNum) {
      if (L().tpBurstNum < TP_BURST_DONE - 1) ++L().tpBurstNum;
      L().tpSendImmediateBurst = true;
    }
  }
  if (AllAcknowledged()) {
    ResetSending();
    L().tpLastSendSuccessful = true;
  }
}

void Receive_Packet(const LargeMessageHeader& h, const std::uint8_t* data, int data_size,
                    std::uint16_t source) {
  if (L().tpBlockReceiving) return;
  // A packet that cannot come from a sound sender is dropped.
  if (h.totalBytes > TP_MAX_MESSAGE || h.totalBytes > L().tpReceptionBufferSize ||
      h.totalPackets == 0 || h.totalPackets > TP_MAX_PACKETS ||
      h.totalPackets != Packets_For(h.totalBytes) || h.packetNum >= h.totalPackets) {
    return;
  }
  const int at = h.packetNum * TP_PACKET_DATA;
  if (data_size != std::min(TP_PACKET_DATA, h.totalBytes - at)) return;
  // A message received whole and seen again (its number and its token: its
  // sender missed the word) is confirmed again; a number taken before, or
  // being received, under another token is another message (a datagram
  // forged from the source's place may have taken the number of its next
  // one first, which must not swallow or hold up the real one: each is
  // received in a place of its own). A new one is taken when its number
  // lies within the source's window, before or after its middle, which
  // follows the messages taken no faster than a sound sender goes: a
  // datagram from a forged place whose number lies far ahead is not taken,
  // one that lies near makes no later real message look old, and a chain of
  // them, each within reach of the one before, does not carry the window
  // away from the station's own numbers.
  auto& done = L().tpOldMessages[source];
  if (h.messageNum == 0) return;
  if (std::any_of(done.begin(), done.end(), [&](const Net_Link::Tp_Delivered& d) {
        return d.num == h.messageNum && d.token == h.token;
      })) {
    SendAck(source, h.messageNum, h.token, true);
    return;
  }
  if (!In_Window(source, h.messageNum)) return;
  Tp_Reception* found = Find_Reception(source, h.messageNum, h.token);
  // A message does not change its length.
  if (found != nullptr && (h.totalBytes != found->totalBytes || h.userType != found->userType)) {
    return;
  }
  Tp_Reception& r = found != nullptr ? *found : Place_For_New_Message(source);
  if (!r.active) {
    r.active = true;
    r.num = h.messageNum;
    r.totalBytes = h.totalBytes;
    r.totalPackets = h.totalPackets;
    r.userType = h.userType;
    r.token = h.token;
    // At least a byte, so that an empty message is handed over as data.
    if (r.buffer.size() < std::max<std::size_t>(h.totalBytes, 1)) {
      r.buffer.resize(std::max<std::size_t>(h.totalBytes, 1));
    }
  }
  r.lastPacket = Net_Clock();
  if (r.packetsReceived[h.packetNum]) {
    // Its sender repeats what it takes to be missing: it hears what is in.
    if (static_cast<std::int32_t>(Net_Clock() - r.repeatAckClock) >= 0) {
      r.repeatAckClock = Net_Clock() + TP_BURST_SPACING;
      SendAck(source, h.messageNum, h.token, false);
    }
    return;
  }
  r.packetsReceived[h.packetNum] = true;
  ++r.numRecd;
  // The value that says "done" is no burst's.
  if (h.burst > r.burst && h.burst != TP_BURST_DONE) r.burst = h.burst;
  if (data_size > 0) std::memcpy(r.buffer.data() + at, data, data_size);
  // Every fifth packet is confirmed, also the one that completes the
  // message (its completion follows).
  if (r.numRecd % TP_ACK_EVERY == 0) SendAck(source, h.messageNum, h.token, false);
  if (r.numRecd < r.totalPackets) return;
  // Complete: confirm, hand over, remember.
  L().tpBlockReceiving = true;
  L().tpHandingSource = static_cast<std::uint8_t>(source);
  L().tpHandingPlace = static_cast<std::uint8_t>(&r - Receptions(source).data());
  L().tpAckClockValue = 0;
  SendAck(source, h.messageNum, h.token, true);
  const DosStationDesc* s = hostInDescStation(source);
  std::copy_backward(done.begin(), done.end() - 1, done.end());
  done[0] = {h.messageNum, h.token};
  Follow_Source(source, h.messageNum);
  L().tpOldStart[source] = s != nullptr ? s->stationinittime : 0;
  Net_Link* link = net_link;
  if (L().userRecFunc != nullptr)
    L().userRecFunc(source, r.userType, r.totalBytes, r.buffer.data());
  if (net_link != link) return;
  L().tpHandingSource = 0;
  L().tpBlockReceiving = false;
  // The callback may have closed the link (which dropped every other
  // reception): the bytes go with it.
  Reset_Reception(r, !L().tpInitialized);
}

}  // namespace

void ReceiveLargeUserMessage(std::uint16_t event_type, std::uint16_t size, const std::uint8_t* data,
                             std::uint16_t source) {
  if (!L().tpInitialized || source == L().thisHost || source == 0 ||
      source > NET_MAXIMUM_STATIONS) {
    return;
  }
  if (event_type == USER_EVENT_UNTOKENED_DATA_PACKET || event_type == USER_EVENT_UNTOKENED_ACK) {
    // A machine of an earlier version, whose packets carry no token: it
    // cannot take part, and is told of once.
    auto& told = L().tpUntokenedTold[source];
    if (!told) {
      OutputDebugString(
          "Station %u speaks an earlier version of the link (no message tokens): its packets "
          "are refused.\n",
          source);
    }
    told = true;
    return;
  }
  if (event_type != USER_EVENT_DATA_PACKET && event_type != USER_EVENT_ACK) return;
  LargeMessageHeader h;
  if (size < sizeof h) return;
  std::memcpy(&h, data, sizeof h);
  if (h.sourceID != source) return;
  if (event_type == USER_EVENT_ACK) {
    if (size < TP_ACK_PAYLOAD) return;
    Receive_Ack(h, data + sizeof h, source);
  } else {
    Receive_Packet(h, data + sizeof h, size - static_cast<int>(sizeof h), source);
  }
}

void Forget_Station_Messages(int id) {
  if (id < 1 || id > NET_MAXIMUM_STATIONS) return;
  L().tpOldMessages[static_cast<std::size_t>(id)].fill({});
  L().tpOldStart[static_cast<std::size_t>(id)] = 0;
  Reset_Window(id);
  // The message being handed over is dropped once the game has it.
  Reset_Receptions(id);
}
