// What multiplayer provides to the rest of the game: the multiplayer and
// network set-up screens, the network end of turn and the link's update and
// shut-down. The modem defaults of the settings are in
// game/multiplayer/services.cpp, the network pump Qov_Net_Update in the
// message layer (game/multiplayer/pump.cpp), and Net_Uninit is the link
// API's (engine/net/netapi.h).
#pragma once
#include <cstdint>

#include "game/model/modem_settings.h"

// Screen 17: chooses the hot-seat player whose turn it is.
void Hotseat_Select_Player();
int Load_Netqov_Strings(int position);
int Load_Netstart_Strings(int position);
int Load_Netturn_Strings(int position);
// Screen 15.
void Multi_Player_Screen();
// The set-up host's grants of a new network or modem game: nonzero when this
// human may take the race or banner colour; a race taken can be given back.
int Request_Race(int race);
void Unrequest_Race(int race);
int Request_Banner_Color(int color_index);
// Whether the human left the network set-up with Escape on one of its
// waits (it stays so until the next set-up begins): a race or banner
// request refused for it closes its page at once.
bool Setup_Escaped();
// The races (the stock races) and banner colours held by the players of a
// game being set up: 1 when taken. The race screens show the taken ones.
constexpr int NET_RACE_FLAGS = 13;
constexpr int NET_COLOR_FLAGS = 8;
extern std::uint8_t race_flag[NET_RACE_FLAGS];
extern std::uint8_t color_flag[NET_COLOR_FLAGS];
// Screen 37: the network end of turn.
void Net_Next_Turn();
void Net_Request_AI_Diplomacy(int player_index);
bool Net_May_Begin_AI_Diplomacy();
void Net_End_AI_Diplomacy();
// The races screen's talks in a network or modem game: a computer empire's
// (refused, cancelled and confirmed) and a human's (allowed, refused, asked
// to wait, ended by the other's next turn). Without a turn host every talk
// is refused at once.
bool No_AI_Diplomacy_Allowed();
void Net_Cancel_AI_Diplomacy_Request();
bool Net_Cancel_AI_Diplomacy_Confirmed();
void Net_Request_Human_Diplomacy(int player_index);
bool Net_May_Begin_Human_Diplomacy();
bool Net_Human_Rejected_Diplomacy();
bool Human_Hit_Next_Turn(int player_index);
bool Allowed_To_Cancel_Human_Diplomacy();
bool Human_Diplomat_Says_Wait();
void Net_Cancel_Human_Diplomacy_Request();
void Net_End_Human_Diplomacy();
// The empire the pending talk is with, -1 none.
int Net_Diplomacy_With();
// Talks between the humans of two machines: the messages' ids, the send to
// another empire's machine, and whether this machine's human speaks first.
constexpr std::uint16_t NET_TALK_MESSAGE = 2000;
constexpr std::uint16_t NET_TALK_CHAT = 2100;
void Net_Send_Talk(int to_player, std::uint16_t id, const void* data, std::uint16_t length);
bool Net_Talk_Speaks_First();
// Whether a chat line of another human holding the text came to this
// machine: on the waiting screen's chat, held for its next waiting screen
// while this machine's human plays his turn, or from another machine of the
// lobby during a set-up.
bool Net_Chat_Heard(const char* text);
// FNV-1a (64 bits) of the last game image this machine built to send or
// decoded from the turn host (0 before any): every machine of a game holds
// the same after each turn.
std::uint64_t Last_Net_Image_Digest();
// FNV-1a (64 bits) of the live game as the turn host's image would hold
// it, without what differs from machine to machine: the machines' ids
// (they differ from run to run too) and each star's owner as the
// machine's own human knows it. The machines of one game agree on it
// between turns, before their humans give orders.
std::uint64_t Net_Game_Digest();
// Ends whatever link is open; safe when none was started.
void Net_Uninit();
// The local human leaves a network or modem game (the game menu's Quit),
// or its empire surrenders (the network end of turn): the other machines
// are told and the empire goes to the computer.
void Human_Abdicates(int player_index);
void Human_Surrenders(int player_index);
// The network part of the update hook.
void Qov_Net_Update();
// Screens 21, 22 and 41: nonzero when the game starts.
int Start_Net_Screen();
int Join_Net_Screen();
int Load_Net_Screen();

// A relation change or a monster's news from the battles: sent to the turn
// host in a network or modem game, applied here otherwise.
void Lumo_Change_Relations(int amount, int empire_a, int empire_b, int reason, int value_1,
                           int value_2);
void Lumo_Event_Monster_Update(int monster, int planet_index, int player_index);

// The battles of a network or modem game's turn (the battle search runs
// them on the turn host): every machine takes part in them until the turn
// host ends them, and the turn host then tells the others.
void Client_Combat_Loop();
// The network waiting screen: back after a battle or a popup (faded in or
// not), and one step of its input, chat and frame (without a screen only
// the network pump).
void Load_Net_Next_Turn_Screen(int fade);
void Chat_Box_Input_Loop();
void Send_Battles_Over();
// A human at the star is busy with a battle: its battles wait.
bool Some_Star_Player_Is_Busy(int star_index);
// A battle on the grid between the humans of two machines, fought on both:
// the machines meet before it (the defender's then fights from the
// attacker's random numbers) and after it; false when the other machine did
// not come within the answer wait. The battle's messages go to the other
// side's machine; a wait for it takes one step at a time (the link
// serviced) for at most the human's wait, and ends when its machine has
// left the game.
bool Net_Tactical_Battle_Begin(int peer, bool attacking);
void Net_Tactical_Battle_End(int peer);
void Net_Send_To_Player(int player_index, std::uint16_t id, const void* data, std::uint16_t length);
bool Net_Player_Has_Machine(int player_index);
void Net_Wait_Step();
std::uint32_t Net_Human_Wait_Seconds();

// Diplomacy requests of other humans in a network or modem game: the next
// requesting player (-1 none), one bit per requesting player, and the three
// answers to a requester.
int Human_Requesting_Diplomacy();
std::uint8_t Humans_Requesting_Diplomacy();
void Accept_Diplomacy_Request(int requester);
void Refuse_Diplomacy_Request(int requester);
void Tell_Diplomacy_Requester_To_Wait(int requester);
// A hot-seat empire: 0 not a living human, 1 its human finished the turn,
// 2 its human still has to play it.
int Hotseat_Player_Status(int player_index);
// The turn-done flag of the multiplayer game record for that player.
bool Net_Player_Turn_Done(int player_index);

// Network debug log ("/nolog" turns it off).
extern std::uint8_t net_log_enabled;

// The default modem values into the caller's records.
void Default_Modem_Settings(s_modem_comm* comm, s_modem_init_string* init);
// Writes the default modem values into the settings record: port 0, 19200
// baud, parity 'E', word length 7, stop bits 0, "ATZ", "AT &K0 M1 &D2",
// "AT H0 S0=0", "5551212", tone dialling.
void Set_Default_Modem_Settings();
