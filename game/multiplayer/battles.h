// The battles of a network or modem game's turn: the turn host's step of
// the battle search, run from its network pump.
#pragma once
#include <cstdint>

// One step of the turn host's battles: the humans' answers, then the next
// battle of the search when one can start; ends the phase when no battle is
// left and every human is idle. Never runs inside itself.
void Do_Net_Combat_Update();
// The battles begin: every human's combat slot empty and idle, and this
// machine in the battles' idle phase.
void Net_Battles_Begin();
// Player p's machine is gone (or p left): its battle ends where it stands,
// and every human its battle kept busy is free for the next.
void Net_Battles_Player_Gone(int p);
// The news to every human that the two sides fought (in an order drawn from
// the game's random numbers).
void GNN_Reports_Combat(int a, int b);
// Set when the battle search has told the other machines that the battles
// are over.
extern bool battles_over_sent;
// The battle steps this machine's human took part in since the start: the
// target choices, the battles fought here and those shown from a record.
extern std::int32_t net_battle_steps;
