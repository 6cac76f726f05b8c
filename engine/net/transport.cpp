#include "engine/net/transport.h"

#include <algorithm>
#include <cstring>

#include "engine/net/debuglog.h"
#include "engine/net/pdu.h"
#include "engine/net/station.h"

int Packets_For(int length) {
  return length == 0 ? 1 : (length + TP_PACKET_DATA - 1) / TP_PACKET_DATA;
}

int InitTransportLayer(std::uint16_t buffer_size) {
  if (buffer_size == 0) return 0;
  L().tpReceptionBuffer.assign(buffer_size, 0);
  L().tpFullSendBuffer.assign(buffer_size, 0);
  L().tpOldMessages.fill(0);
  L().tpOldStart.fill(0);
  L().tpInitialized = true;
  ResetSending();
  ResetReceiving();
  return 1;
}

void UninitTransportLayer() {
  L().tpReceptionBuffer.clear();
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
  for (auto& p : L().tpSentPackets) p.fill(false);
  L().tpReceivers.clear();
  ++L().tpMessageStamp;
  L().tpSendClock = 0;
  L().tpBurstNum = 0;
  L().tpSendImmediateBurst = true;
}

void ResetReceiving() {
  L().tpRecSrc = 0;
  L().tpRecNum = 0;
  L().tpRecTotalBytes = 0;
  L().tpRecTotalPackets = 0;
  L().tpRecUserType = 0;
  L().tpNumRecdPackets = 0;
  L().tpAckClockValue = 0;
  L().tpRecBurst = 0;
  L().tpPacketsReceived.fill(false);
}

int NumUsers() {
  int n = 0;
  for (const DosStationDesc& s : L().stations) {
    if (Same_Game_Name(s.desc.gameId, L().globalGameID)) ++n;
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
  if (length > 0) std::memcpy(L().tpFullSendBuffer.data(), data, length);
  L().tpMessageLength = length;
  L().tpDestID = destination;
  L().tpCurrentUserType = game_message_id;
  L().tpSending = true;
  L().tpLastSendSuccessful = false;
  L().tpTotalPackets = Packets_For(length);
  L().tpSendImmediateBurst = true;
  L().tpReceivers.clear();
  if (destination == NET_EVERY_STATION || destination == NET_EVERY_IN_GAME) {
    for (const DosStationDesc& s : L().stations) {
      if (destination == NET_EVERY_STATION || Same_Game_Name(s.desc.gameId, L().globalGameID)) {
        L().tpReceivers.push_back(s.desc.stationId);
      }
    }
  }
  UpdateTransportLayer();
  return 1;
}

void UpdateTransportLayer() {
  if (!L().tpInitialized) return;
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
    if (s == nullptr || s->own || Same_Game_Name(s->desc.gameId, L().globalGameID)) continue;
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
  // others of the game never acknowledge it.
  const std::uint16_t dest = L().tpDestID;
  if (dest != NET_EVERY_STATION && dest != NET_EVERY_IN_GAME) {
    return dest < acked.size() && acked[dest];
  }
  for (const DosStationDesc& s : L().stations) {
    if (s.own || !Same_Game_Name(s.desc.gameId, L().globalGameID)) continue;
    if (!acked[s.desc.stationId]) return false;
  }
  return true;
}

bool UserIsValid(std::uint16_t destination) {
  if (destination == NET_EVERY_STATION || destination == NET_EVERY_IN_GAME) {
    for (std::uint8_t id : L().tpReceivers) {
      const DosStationDesc* s = hostInDescStation(id);
      if (s == nullptr) return false;
      if (destination == NET_EVERY_IN_GAME && !Same_Game_Name(s->desc.gameId, L().globalGameID)) {
        return false;
      }
    }
    return true;
  }
  const DosStationDesc* s = hostInDescStation(destination);
  return s != nullptr && Same_Game_Name(s->desc.gameId, L().globalGameID);
}

bool AllAcknowledged() {
  const std::uint16_t dest = L().tpDestID;
  if (dest == NET_EVERY_STATION || dest == NET_EVERY_IN_GAME) {
    for (const DosStationDesc& s : L().stations) {
      if (s.own) continue;
      if (dest == NET_EVERY_IN_GAME && !Same_Game_Name(s.desc.gameId, L().globalGameID)) continue;
      if (!L().tpAckFlags[s.desc.stationId]) return false;
    }
    return true;
  }
  return dest <= NET_MAXIMUM_STATIONS && L().tpAckFlags[dest];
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
  const int at = packet * TP_PACKET_DATA;
  const int size = std::min(TP_PACKET_DATA, L().tpMessageLength - at);
  std::memcpy(buffer, &h, sizeof h);
  if (size > 0) std::memcpy(buffer + sizeof h, L().tpFullSendBuffer.data() + at, size);
  ComSendUserMessage(buffer, static_cast<std::uint16_t>(sizeof h + size), destination,
                     USER_EVENT_DATA_PACKET, 1, 0);
}

void SendAck(int station, std::uint32_t message_number, bool done) {
  if (done) {
    if (static_cast<std::int32_t>(Net_Clock() - L().tpAckClockValue) < 0) return;
    L().tpAckClockValue = Net_Clock() + TP_BURST_SPACING;
  }
  std::uint8_t buffer[TP_ACK_PAYLOAD] = {};
  LargeMessageHeader h{};
  h.messageNum = message_number;
  h.sourceID = static_cast<std::uint8_t>(L().thisHost);
  h.burst = done ? TP_BURST_DONE : L().tpRecBurst;
  std::memcpy(buffer, &h, sizeof h);
  if (message_number == L().tpRecNum && station == L().tpRecSrc) {
    for (int p = 0; p < TP_ACK_MAP; ++p) {
      buffer[sizeof h + p] = L().tpPacketsReceived[static_cast<std::size_t>(p)] ? 1 : 0;
    }
  }
  ComSendUserMessage(buffer, TP_ACK_PAYLOAD, static_cast<std::uint16_t>(station), USER_EVENT_ACK, 1,
                     0);
}

namespace {

void Receive_Ack(const LargeMessageHeader& h, const std::uint8_t* map, std::uint16_t source) {
  if (!L().tpSending || h.messageNum != L().tpMessageStamp) return;
  for (int p = 0; p < L().tpTotalPackets; ++p) {
    if (map[p] == 1) L().tpSentPackets[static_cast<std::size_t>(p)][source] = true;
  }
  if (h.burst == TP_BURST_DONE) {
    L().tpAckFlags[source] = true;
  } else if (h.burst == L().tpBurstNum) {
    ++L().tpBurstNum;
    L().tpSendImmediateBurst = true;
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
  if (h.totalBytes > TP_MAX_MESSAGE || h.totalBytes > L().tpReceptionBuffer.size() ||
      h.totalPackets == 0 || h.totalPackets > TP_MAX_PACKETS ||
      h.totalPackets != Packets_For(h.totalBytes) || h.packetNum >= h.totalPackets) {
    return;
  }
  const int at = h.packetNum * TP_PACKET_DATA;
  if (data_size != std::min(TP_PACKET_DATA, h.totalBytes - at)) return;
  if (h.messageNum < L().tpOldMessages[source]) return;
  if (h.messageNum == L().tpOldMessages[source]) {
    SendAck(source, h.messageNum, true);
    return;
  }
  if (L().tpRecSrc == 0) {
    ResetReceiving();
  } else if (L().tpRecSrc != source) {
    return;  // its sender repeats it later
  } else if (h.messageNum > L().tpRecNum) {
    ResetReceiving();  // a newer message replaces the partial one
  } else if (h.messageNum < L().tpRecNum) {
    return;
  } else if (h.totalBytes != L().tpRecTotalBytes || h.userType != L().tpRecUserType) {
    return;  // a message does not change its length
  }
  if (L().tpRecSrc == 0) {
    L().tpRecSrc = static_cast<std::uint8_t>(source);
    L().tpRecNum = h.messageNum;
    L().tpRecTotalBytes = h.totalBytes;
    L().tpRecTotalPackets = h.totalPackets;
    L().tpRecUserType = h.userType;
  }
  if (L().tpPacketsReceived[h.packetNum]) return;
  L().tpPacketsReceived[h.packetNum] = true;
  ++L().tpNumRecdPackets;
  if (h.burst > L().tpRecBurst) L().tpRecBurst = h.burst;
  if (data_size > 0) std::memcpy(L().tpReceptionBuffer.data() + at, data, data_size);
  if (L().tpNumRecdPackets < L().tpRecTotalPackets) {
    if (L().tpNumRecdPackets % TP_ACK_EVERY == 0) SendAck(source, h.messageNum, false);
    return;
  }
  // Complete: confirm, hand over, remember.
  L().tpBlockReceiving = true;
  L().tpAckClockValue = 0;
  SendAck(source, h.messageNum, true);
  const DosStationDesc* s = hostInDescStation(source);
  L().tpOldMessages[source] = h.messageNum;
  L().tpOldStart[source] = s != nullptr ? s->stationinittime : 0;
  const std::uint16_t user_type = L().tpRecUserType;
  const std::uint16_t total = L().tpRecTotalBytes;
  Net_Link* link = net_link;
  if (L().userRecFunc != nullptr)
    L().userRecFunc(source, user_type, total, L().tpReceptionBuffer.data());
  // The callback may have closed the link.
  if (net_link != link || !L().tpInitialized) return;
  ResetReceiving();
  L().tpBlockReceiving = false;
}

}  // namespace

void ReceiveLargeUserMessage(std::uint16_t event_type, std::uint16_t size, const std::uint8_t* data,
                             std::uint16_t source) {
  if (!L().tpInitialized || source == L().thisHost || source == 0 ||
      source > NET_MAXIMUM_STATIONS) {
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
  L().tpOldMessages[static_cast<std::size_t>(id)] = 0;
  L().tpOldStart[static_cast<std::size_t>(id)] = 0;
  if (L().tpRecSrc == id && !L().tpBlockReceiving) ResetReceiving();
}
