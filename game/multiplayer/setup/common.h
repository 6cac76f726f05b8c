// What the set-up screens share: their wait, their way out, the whole game
// received by a joiner and the main screen prepared for the first turn.
#pragma once
#include <cstdint>

#include "game/services/multiplayer.h"
#include "platform/clock.h"

// The first steps of every set-up screen: the set-up's messages taken,
// the phase set, no reception and no election left over, the initialising
// screen shown.
void Begin_Setup(std::uint8_t phase);

// One step of a set-up wait: the screen's frame and chat where a human can
// see them, and the network pump.
void Setup_Frame();

// Whether a send of the set-up, begun at that link time and waiting on the
// link this long (the link's ticks), is given up: once the human left the
// set-up, or when Escape was typed while this send waited and it has held
// the page for a moment (a sound machine answers sooner; an Escape typed
// before the send, or meant for the page, stays the page's). The key stays
// for the page, which closes; the set-up is left. Never once the game runs.
bool Setup_Gives_Up_Send(std::uint32_t since, std::uint32_t waited_ticks);

// Runs set-up frames until done() holds; false when the seconds passed
// first or the human left with Escape (Setup_Escaped).
template <class Done>
bool Setup_Wait(Done done, std::uint32_t seconds) {
  const std::uint64_t end = plat::clock::now_us() + std::uint64_t{seconds} * 1000000u;
  while (!done()) {
    if (plat::clock::now_us() >= end || Setup_Escaped()) return false;
    Setup_Frame();
  }
  return true;
}

// The set-up failed or was left: the text shown (when given), the link
// closed (when close), back to the multiplayer menu with no network phase.
// Always 0.
int Leave_Setup(const char* text, bool close);

// The set-up host is gone (or the link closed).
bool Setup_Host_Lost();

// The header (message id) to every machine of the lobby that it seats
// nowhere (it came as the lobby filled, or was never offered a seat), so
// that it leaves knowing the game has no place for it; and, while the
// set-up lasts, to each machine first counted in the game later
// (Tell_Late_Unseated_User).
struct s_net_header;
void Tell_Unseated_Users(std::uint16_t id, const s_net_header& header);
// The pump's step in a set-up: the kept header to one machine counted in
// the game since it went (its answer to the game's greeting came late)
// that no seat holds and that was not told in this set-up; true when one
// went.
bool Tell_Late_Unseated_User();

// The whole game from the set-up host into this machine (its chunk count,
// then the chunks, the progress in temp_string). False after Leave_Setup.
bool Receive_Whole_Game();

// Every combat slot as between turns, no computer player asked.
void Start_Combat_Slots();

// The set-up host sends the whole game to every machine (this machine
// the next turn host) and the game runs here: 1, or 0 after Leave_Setup.
int Send_Whole_Game();

// The game runs here: the fields and the auto function cleared, the map,
// the main screen's state and the per-game defaults set, the ship icons
// placed.
void Prepare_Main_Screen();
