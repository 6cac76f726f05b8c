// The one API the game talks to other machines through, whichever link is
// in use: a network (kind 0: stations, keep-alives and the transport over
// datagrams), a modem (kind 1) or a null-modem cable (kind 2), both over the
// serial link. On the network every station starts in the lobby, and the
// open games are read from what the keep-alives report.
#pragma once
#include <cstdint>

#include "engine/net/link.h"

constexpr std::int32_t NET_LINK_IPX = 0;
constexpr std::int32_t NET_LINK_MODEM = 1;
constexpr std::int32_t NET_LINK_NULL_MODEM = 2;
constexpr std::uint16_t NET_MAX_PAYLOAD = 450;

// 1 when the link is open; 0 when its port will not open, no id is free or
// the serial line cannot be had.
int Net_Init(std::int32_t kind, std::int32_t game_id, Net_Receive_Callback callback,
             void* serial_settings);
void Net_Uninit();
void Net_Update();
int Net_Is_Sending();
// 1 when handed to the link; 0 when it is not open or the transport
// refused the message (still busy after the send wait, or too long). Made
// while a message is handled, the send waits in a queue for the next pump
// step (1); one the link refuses then is counted for
// Net_Take_Refused_Sends.
int Net_Send_Message(std::int32_t dest, std::uint16_t message_id, const void* data,
                     std::uint16_t length);
// How many queued sends the link refused since the last call.
int Net_Take_Refused_Sends();
int Net_Status();
int Net_Get_Users(std::uint8_t* list);
void Set_Null_Modem_Host();
void Set_Null_Modem_Slave();
int Net_Is_User_Valid(std::int32_t id);
std::uint16_t Net_Host_ID();
int Net_Update_Game_List();
int Net_Get_Game_Count();
// The entry's name, or an empty name outside 0..count-1.
const char* Net_Get_Game_Name(std::int32_t index);
int Net_Get_Game_Status(std::int32_t index);
int Net_Create_Game(std::int32_t game_id, const char* name, std::int32_t players,
                    const char* password, const char* player_name);
int Net_Join_Game(const char* name, const char* password, const char* player_name);
int Net_Get_Player_Count();
void Net_Enable_New_Players();
void Net_Disable_New_Players();
int Net_New_Players_Enabled();
// The game hears of a peer lost (never fatal).
void Net_Set_Lost_Callback(Net_Lost_Callback callback);
// The game may end a send's wait on the link (null: never).
void Net_Set_Give_Up_Check(Net_Give_Up_Check check);
// The game gives up on a silent machine: the link forgets it as if it had
// left (a message on its way to it is dropped and the game hears it lost);
// a machine still alive comes back with its keep-alives, as a new station.
// Over a serial line the game hears it lost and the line stays.
void Net_Drop_User(std::int32_t id);
// On the network: a station heard from by no word, keep-alives included,
// for this long is gone (0: the link's own 60 seconds). Serial lines notice
// a lost peer by the line.
void Net_Set_Silence_Limit(std::uint32_t seconds);
