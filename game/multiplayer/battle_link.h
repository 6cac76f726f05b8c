// The meeting of two machines around a battle on the grid that both fight:
// the messages' handlers.
#pragma once
#include <cstdint>

// Message 64 from player p's machine: it is at the battle (with its random
// seed when it attacks). Message 65: it has finished the battle.
void Take_Tactical_Before(int p, const std::uint8_t* data, std::uint16_t length);
void Take_Tactical_After(int p);
