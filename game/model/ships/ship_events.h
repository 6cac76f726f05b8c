// The random events that act on ships in transit (a wormhole that carries a
// fleet to its destination at once, a hyperspace creature that eats a ship)
// and three end-of-turn clean-ups of ships.
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// What the wormhole event did.
struct s_wormhole_event {
  std::uint8_t found;
  std::int32_t ships_moved;
  std::int32_t destination;
};
#pragma pack(pop)
static_assert(sizeof(s_wormhole_event) == 9);
static_assert(offsetof(s_wormhole_event, destination) == 5);

// The officer's fate in the hyperspace-creature message (byte 6).
constexpr std::uint8_t BEAST_OFFICER_KILLED = 0;
constexpr std::uint8_t BEAST_OFFICER_TO_POOL = 1;
constexpr std::uint8_t BEAST_OFFICER_MOVED = 2;
constexpr std::uint8_t BEAST_NO_OFFICER = 255;

// One of the player's fleets in transit (not arriving next turn) arrives at
// once.
void Do_Wormhole_Event(int player_index, s_wormhole_event* out);
// One of the player's ships in transit is eaten (player -1: none); every
// empire gets the message.
void Do_Hyperspace_Beast(int player_index);
// Clears the just-built mark of every computer player's ship.
void Unmark_Just_Built_AI_Ships();
// A player's ignore-combat bit at a star is cleared when no other player has
// ships at rest or colonies there.
void Reset_Needless_Ignore_Combat_Ships_Flags();
// The player has ships at rest at a star where the other has a colony and
// the player none.
bool Player_Has_Ships_Pestering_Other_Player(int player_index, int other);
