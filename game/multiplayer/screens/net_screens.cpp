// Neutral set-up and waiting screens: nothing is drawn, a wait step only
// runs the network pump, no game is chosen from the lobby and no empire of a
// loaded game.
#include "game/multiplayer/screens/net_screens.h"

#include "game/model/gamedata.h"
#include "game/model/startup.h"
#include "game/multiplayer/netrecord.h"

void Load_Net_Next_Turn_Screen(int) {}
void Add_Net_Next_Turn_Fields() {}
void Draw_Net_Next_Turn_Screen() {}
void Chat_Box_Input_Loop() {
  Qov_Update();
}
void Reload_Waiting_For_Joiners_Screen() {}
void Reload_Join_Net_Screen() {}
void Reload_Wait_For_Race_Info() {}
void Reload_Initializing_Net_Info() {}
void Reload_Sending_Data_Info() {}
void Reload_Generating_Map_Info() {}
void Reload_Getting_Data_Info() {}
void Draw_Generic_Net_Info_Screen() {}
void Draw_SendGet_Net_Info_Screen() {}
void Draw_Wait_For_New_Joiners_Screen() {}
void Draw_Wait_For_Race_Info_Screen() {}
int Add_Waiting_For_Joiners_Field() {
  return -1;
}
int Choose_Multi_Network_Game_Screen() {
  return -1;
}
int Choose_Network_Plyrs_Screen(const std::uint8_t*, int* choice, int, int) {
  if (choice != nullptr) *choice = -1;
  return 0;
}
int Confirmation_Of_Opponent_Joining() {
  return 1;
}
int N_Net_Players_Chosen_Positions() {
  int n = 0;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (player[p].net_user_id != NET_ID_NONE) ++n;
  }
  return n;
}
