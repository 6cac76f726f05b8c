// The network end of turn: the humans agree on a turn host, the clients hand
// it their orders, it runs the turn and sends every machine the new game
// image. Every wait is bounded: by the link's report of a lost machine and
// by a limit in seconds, after which the silent machine counts as gone.
#pragma once
#include <cstdint>

// What a network wait does each step: the pump, and on screen the chat box.
extern void (*net_wait_step)();
// The limits of the waits (seconds): for another machine's answer, and for
// another human to finish the turn.
extern std::uint32_t net_answer_wait_seconds;
extern std::uint32_t net_turn_wait_seconds;

enum Net_Turn_Result : std::uint8_t {
  NET_TURN_PLAYED = 0,      // the next turn's image is in place
  NET_TURN_ELIMINATED = 1,  // this machine's empire is out of the game
  NET_TURN_LEFT = 2,        // the game ended for this machine (its text in temp_string)
};

// Every human that still has a machine has voted and all for the same one,
// itself a human with a machine; then turn_host_id is that machine.
bool Net_Votes_Agree();
// Votes for an empire that no longer has a human with a machine are
// withdrawn; this machine votes for itself again.
void Net_Withdraw_Departed_Votes();
// 1 while a computer empire's record owed to a human is not sent yet.
int Must_Broadcast_AI_Player_Data();

// This machine's human surrendered his empire this turn: the other humans
// get its record (the surrender and all, as it leaves the game) and the
// link closes. False, and nothing done, when he did not.
bool Net_Surrendered_Leaves();

// The exchange of one turn after this machine's human ended it: election,
// orders, the turn (run_turn, on the turn host only) and the image.
Net_Turn_Result Net_Turn_Exchange(void (*run_turn)());
Net_Turn_Result Host_Next_Turn(void (*run_turn)());
Net_Turn_Result Client_Next_Turn();
