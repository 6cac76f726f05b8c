// The transport: one message of up to 32,768 bytes at a time to one
// station, every station of the game or every station, in packets of 338
// data bytes sent in bursts and confirmed by acknowledgement maps. Each
// source's message is received on its own.
#pragma once
#include <cstdint>

#include "engine/net/link.h"

constexpr int TP_ERROR = -204;
constexpr std::uint32_t TP_BURST_SPACING = 2;
constexpr std::uint32_t TP_REPEAT_TICKS = 40;
constexpr int TP_FIRST_BURST = 10;
constexpr int TP_REPEAT_BURST = 5;
constexpr int TP_ACK_EVERY = 5;
// A message of which nothing more came for this long is dropped (ticks).
constexpr std::uint32_t TP_PARTIAL_TICKS = 3000;

int InitTransportLayer(std::uint16_t buffer_size);
void UninitTransportLayer();
// -204 when closed, already sending, or too long; 1 otherwise.
int SendLargeUserMessage(std::uint16_t game_message_id, const std::uint8_t* data,
                         std::uint16_t length, std::uint16_t destination);
void UpdateTransportLayer();
void SendPacketBurst(int count);
void SendPacket(int packet, std::uint16_t destination, std::uint16_t user_type);
bool PacketAcked(int packet);
bool UserIsValid(std::uint16_t destination);
bool AllAcknowledged();
int NumUsers();
void ResetSending();
void ResetReceiving();
// Whether a message is being received from any source.
bool Transport_Receiving();
// This machine heard nothing for so many ticks (a long step of its own):
// the others' silence about the messages does not count it.
void Transport_Was_Deaf(std::uint32_t ticks);
// An acknowledgement of the station's message, echoing the token its packet
// carried.
void SendAck(int station, std::uint32_t message_number, std::uint32_t token, bool done);
// A user PDU's payload from a station (the PDU layer's receive entry).
void ReceiveLargeUserMessage(std::uint16_t event_type, std::uint16_t size, const std::uint8_t* data,
                             std::uint16_t source);
// Packets a message of this length travels in (a message of no bytes
// travels as one empty packet).
int Packets_For(int length);
// What was remembered of a station's messages is forgotten, and a message
// it was sending is abandoned.
void Forget_Station_Messages(int id);
