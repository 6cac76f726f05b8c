// The game's link to the other machines: opened with the game's receive
// callback and its report of a lost machine, closed with every seat's
// machine forgotten.
#pragma once
#include <cstdint>

// The lobby's game id of this game.
constexpr std::int32_t NET_GAME_ID = 23;

// Opens the link of net.link_kind (the serial settings are the net
// record's) between two updates; 1 when open.
int Lumo_Net_Init();
// Creates this machine's game in the network's lobby (Net_Create_Game)
// between two updates; 1 when created.
int Lumo_Net_Create_Game(std::int32_t game_id, const char* name, std::int32_t players,
                         const char* password, const char* player_name);
// The link is open: this machine is known by the link's id from now on
// (net.my_net_id), and follows it when the link takes another (the younger
// of two stations that held one id moves on).
void Take_Link_Id();
// Called as the link is pumped: when the link's id moved, net.my_net_id and
// every record naming this machine by the old id name the new one.
void Follow_Link_Id();
// Closes the link; every player's net id is -1, the link is no longer open.
void Qov_Net_Uninit();
// A machine was lost without a word (it stopped answering or its line
// closed): its empire goes to the computer as if its human had left; the
// turn host counts its orders as in; the wait screens' news says so. Once
// this machine holds its last image (Net_Hold_Last_Image) the machine only
// loses its seat's link.
void Net_Peer_Lost(std::uint16_t net_id);
// This machine's human is out of the game and the turn's image, the last
// this machine plays, is made: the game here ends as every other machine
// holds it. A machine lost from now on (the last human's, which closes the
// link as soon as it has the image) leaves its empire as the image has it.
// Until the link closes.
void Net_Hold_Last_Image();
