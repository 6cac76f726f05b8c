// The serial link: the port and the modem (open, reset, dial, answer, the
// modem's result lines, the carrier), and the game's messages over the line
// as framed packets: a message of 256 bytes or more compressed first (when
// that makes it shorter), cut into packets of at most 512 data bytes behind
// a 24-byte header, each confirmed before the next leaves. What comes from
// the line is a peer's word only: every header is checked, every wait is
// bounded, and a peer that stops answering is reported lost. The modem's
// own words still waiting when the call connects are passed over before
// the first packet. The receiver frames packets from a buffer of its own:
// a header that is not sound, or a packet whose sum fails, gives up only
// its first byte, so that a packet cut short, bytes lost between packets
// or a damaged byte never cost the packets behind them; the pump never
// waits for bytes.
#pragma once
#include <cstdint>

#include "engine/modem/records.h"
#include "engine/net/link.h"

// Ticks without new bytes before a read gives up.
constexpr std::uint32_t MODEM_TIMEOUT_TICKS = 2000;
// A packet's header whose data has not all come after this many ticks of a
// quiet line was noise, or the rest was lost: the search for a header goes
// on behind its first byte.
constexpr std::uint32_t MODEM_DATA_WAIT_TICKS = 50;
// A packet not confirmed goes again: first after MODEM_ACK_FIRST_WAIT_TICKS,
// each repeat waiting twice as long up to MODEM_ACK_WAIT_TICKS (a busy peer
// that answers late only confirms a repeat), and at once when the peer
// reports it damaged. The peer counts as lost when nothing sound has come
// from it for MODEM_SILENCE_TICKS while a packet waits, or when one packet
// has waited MODEM_GIVE_UP_TICKS in all; a peer that answers slowly on a
// loaded machine is not lost.
constexpr std::uint32_t MODEM_ACK_FIRST_WAIT_TICKS = 25;
constexpr std::uint32_t MODEM_ACK_WAIT_TICKS = 300;
constexpr std::uint32_t MODEM_SILENCE_TICKS = 6000;
constexpr std::uint32_t MODEM_GIVE_UP_TICKS = 18000;
// Modem commands wait this long for OK (milliseconds); the answer after
// dialling is awaited at most 6,000 ticks.
constexpr int MODEM_OK_WAIT_MS = 10000;
constexpr std::uint32_t MODEM_DIAL_WAIT_TICKS = 6000;

int Init_Modem(s_modem_comm* settings, Net_Receive_Callback callback);
void Uninit_Modem();
int Modem_Open_Port(s_modem_comm* settings);
void Modem_Close_Port();
int Modem_Reset(const s_modem_init_string* strings);
int Modem_Answer();
int Modem_Dial_Number(const s_modem_init_string* strings);
// The modem's failure line (upper case), or an empty text for a connection
// or after 60 seconds; buffer holds at least 80 bytes.
void Get_Modem_Error(char* buffer);
int Modem_Connected();
int Modem_Hang_Up(const s_modem_init_string* strings);
void Modem_Write_Char(int c);
// The next received character, -1 when none waits.
int Modem_Read_Char();
void Modem_Output();
void Modem_Clear();

int InitModemTransportLayer(std::int32_t buffer_size);
void UninitModemTransportLayer();
int Modem_Send_Message(std::int32_t destination, std::uint16_t message_id, const std::uint8_t* data,
                       std::uint16_t length);
int Send_Modem_Message(std::uint16_t message_id, const std::uint8_t* data, std::uint16_t length);
// 1 when a packet (or acknowledgement) was read, 0 after the time-out or
// when the line is down.
int Receive_Modem_Packet();
int Get_Received_Ack(std::int32_t packet);
void Send_Receive_Ack(std::uint32_t message_number, std::int32_t packet);
void Send_Receive_Nack(std::uint32_t message_number, std::int32_t packet);
void Modem_Update();
int Modem_Status();
// Whether a header read from the line is one a sound peer sends.
bool Modem_Header_Is_Sound(const s_modem_packet& header);

// The kit's modem helpers over the open port.
void HMSendString(const char* text);
// Reads result lines until "OK" or the time is up; 1 for OK.
int HMWaitForOK(int milliseconds);
// One line of the modem's output without its line end (at most size - 1
// characters); 0 when none came in time.
int HMInputLine(int milliseconds, char* buffer, int size);
