// The screens of a network or modem game's set-up and of its waits: the
// information screens shown while the machines connect, the list of network
// games to join, the choice of an empire of a loaded game, and the waiting
// screen with its chat line shown while the other machines finish their turn
// or a battle. Pictures are entries of "MULTIGM.LBX".
#pragma once
#include <cstdint>

#include "game/model/player.h"

// The network waiting screen. Chat_Box_Input_Loop is one input step of it
// (read input, send a typed chat line, draw and present); it is what every
// wait of a network game runs, so without input or a page it returns at once.
void Load_Net_Next_Turn_Screen(int fade);
void Add_Net_Next_Turn_Fields();
void Draw_Net_Next_Turn_Screen();
void Chat_Box_Input_Loop();
// The waiting or information screen put away: its fields and draw function
// gone (nothing when none is up).
void Net_Screens_Off();

// The information screens of the set-up. Each Reload_ function resets the
// screen state, loads its picture and sets its draw function; chat may be
// typed on those that allow it: the lobby's last lines under the panel and a
// chat line (Chat_Box_Input_Loop runs their frame and, unless the set-up
// reads the input, their chat).
void Reload_Waiting_For_Joiners_Screen();
void Reload_Join_Net_Screen();
void Reload_Wait_For_Race_Info();
void Reload_Initializing_Net_Info();
void Reload_Sending_Data_Info();
void Reload_Generating_Map_Info();
void Reload_Getting_Data_Info();
void Draw_Generic_Net_Info_Screen();
// The joining screen: its frame, and a word when the modem's caller hung
// up (its modem then answers the next call).
void Draw_Join_Net_Screen();
// Whether the joining screen says that the caller hung up.
void Set_Join_Call_Lost(bool lost);
// What the joining screen says under its panel ("" when nothing).
const char* Join_Screen_Status();
void Draw_SendGet_Net_Info_Screen();
void Draw_Wait_For_New_Joiners_Screen();
void Draw_Wait_For_Race_Info_Screen();
// The start button of the waiting-for-joiners screen: its field number (a
// number no input gives while that screen is not shown). The set-up then
// reads that screen's input itself and hands it to Net_Info_Chat.
int Add_Waiting_For_Joiners_Field();
// The input the set-up read on its information screen, through the
// screen's chat (what is typed goes to the chat line, Enter sends it): the
// input for the set-up, 0 for what was the chat's. Unchanged on a screen
// without chat.
int Net_Info_Chat(int input);
// Whether Escape was pressed on an information screen whose input its
// chat takes, since the last call (which forgets it).
bool Take_Net_Info_Escape();
// Whether a waiting or information screen of the network is up (after the
// last wait step, which drops one its set-up has gone on from).
bool Net_Screen_Up();

// The lobby's games: 0 when one was chosen (its name is then the network
// record's game name), -1 when cancelled (screen 15 follows, the network
// layer is shut and the name cleared).
int Choose_Multi_Network_Game_Screen();
void Draw_Net_Game_List_Screen();
// How long a machine of a network set-up lets its human choose: at most
// the seconds (and the frames that fit in them), and no longer once over()
// holds (the set-up went on without this machine, or its link is gone).
struct Net_Choice_Wait {
  std::uint32_t seconds = 0;
  bool (*over)() = nullptr;
};
// The empire choice of a loaded network game: taken[p] nonzero for empires
// already held by a machine. *choice gets the empire chosen, or -1 when the
// human left with Escape, the wait ran out or input can come no more (the
// screen is then left at once); the result is 1 when the human chose to
// start with the empires present (only offered when may_start is nonzero).
int Choose_Network_Plyrs_Screen(const std::uint8_t taken[MAX_PLAYERS], int* choice, int may_start,
                                int load_pictures, const Net_Choice_Wait* wait = nullptr);
void Draw_Net_Empire_Choice_Screen();
// The null-modem confirmation box: nonzero when accepted.
int Confirmation_Of_Opponent_Joining();
// The number of empires with a machine (a network id other than -1).
int N_Net_Players_Chosen_Positions();
