// PDUs, keep-alives and the pump of the network link. A datagram is a
// peer's word only: every PDU is checked before it is believed.
#pragma once
#include <cstdint>

#include "engine/net/link.h"

// Keep-alive spacing, silence check spacing and the silence that drops a
// station (ticks).
constexpr std::uint32_t NET_KEEP_ALIVE_TICKS = 100;
constexpr std::uint32_t NET_CHECK_ALIVE_TICKS = 3000;
constexpr std::uint32_t NET_SILENCE_TICKS = 6000;
// A pause between two pump steps longer than this is time the machine did
// not listen: it does not count as the others' silence.
constexpr std::uint32_t NET_DEAF_TICKS = NET_KEEP_ALIVE_TICKS;
// How long a station's keep-alives must hold to a restart or a move out of
// the game, or its old id stay quiet when its place speaks under a new one,
// before the link believes it (ticks): a sound station's next keep-alive
// comes within a second, a forged one is contradicted by the next real one.
constexpr std::uint32_t NET_CHANGE_TICKS = 250;
constexpr int NET_POLLS_PER_STEP = 40;
// A station greeted is greeted back at once on its own greeting no sooner
// than this after the last (ticks); else with each keep-alive.
constexpr std::uint32_t NET_GREETING_SPACING = 10;

// ComInit's errors: out of memory, no callback, event type below 100, no
// port or no free id.
constexpr int COM_ERROR_MEMORY = -202;
constexpr int COM_ERROR_NO_CALLBACK = -203;
constexpr int COM_ERROR_EVENT_TYPE = -205;
constexpr int COM_ERROR_NO_STATION = -206;

// 1, or an error above. Opens the port, acquires an id, starts the transport.
int ComInit(std::uint16_t max_payload, const char* game_name, std::uint8_t mode,
            Net_Receive_Callback callback);
void ComEnd();
// The link's port, station list and transport released (the end of ComEnd).
void ComReleaseComms();
// One pump step: keep-alive, silence check, transport, received PDUs.
int ComDoComms();
// -205 for an event type below 100; a size over 354 or priority 2 goes
// through the transport (its result); otherwise one user PDU, result 1.
int ComSendUserMessage(const std::uint8_t* data, std::uint16_t size, std::uint16_t destination,
                       std::uint16_t user_event_type, std::uint8_t priority,
                       std::uint16_t game_message_id);
// Fills the PDU header at the start of the buffer (type, payload size, this
// station, destination, game) and sends header and payload.
void SendPDU(std::uint8_t* buffer, std::uint16_t type, std::uint16_t size,
             std::uint16_t destination, std::uint8_t priority);
void GetMessages();
// One PDU as it came from an endpoint (the receive path, also for fuzzing).
void Handle_PDU(const std::uint8_t* data, int size, const plat::net::Endpoint& from);
// A user PDU of this game: taken when it is addressed here, sound, and from
// the station listed under its source, whose keep-alives place it in this
// game.
void HandleUserMessage(const std::uint8_t* data, int size, const PDUHeaderType& header,
                       const plat::net::Endpoint& from);
void SendKeepAlive();
void HandleKeepAlive(const PDUKeepAliveType& pdu, const plat::net::Endpoint& from);
void CheckKeepAlive();
// The silence that drops a station now (ticks).
std::uint32_t Silence_Limit();
void setHostLastKeepAlive(int id, const plat::net::Endpoint& from);
// A station left the list (silent, or gave way): what it was sending and
// what was remembered of it are forgotten, and the game hears it was lost.
void Station_Left(int id);
// The station of the id at that place left.
void Station_Left(int id, const plat::net::Endpoint& at);

// Checked readers: false for anything that is not a well-formed PDU of the
// kind.
bool Parse_Keep_Alive(const std::uint8_t* data, int size, PDUKeepAliveType* out);
bool Parse_Assert(const std::uint8_t* data, int size, PDUAssertStationType* out);
