// Multiplayer games on the main screen: the lights of the humans who asked
// the local human for a diplomacy talk (network and modem games) and of
// those who have finished the turn (also hot-seat games), and the popup that
// answers a request.
#pragma once
#include <cstdint>

// The animation frame of each banner colour's request light.
extern std::uint8_t diplo_lights_anim_frame[8];

// The answers of the popup.
constexpr int DIPLOMACY_ACCEPT = 1;
constexpr int DIPLOMACY_REFUSE = 2;
constexpr int DIPLOMACY_WAIT = 3;

void Draw_Diplomacy_Request_Lights();
void Draw_Player_Done_Lights();
// Answers every pending request; true when at least one was answered.
bool Check_For_Diplomacy_Request();
int Do_Reply_To_Diplomacy_Request(int requester);
// Whether the player has finished the turn (hot-seat, network or modem).
bool Player_Turn_Finished(int player_index);
