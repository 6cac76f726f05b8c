// The moves of the non-player ships with a drive after the computer players'
// orders (Move_NPCs, declared with the fleet orders): where a monster goes
// next, and the breeding of the void eels.
#pragma once
#include <cstdint>

// A star as a monster's destination: whose colonies stand there (a lucky
// race's or another's), the largest value of those owners, and its distance.
struct s_npc_dest {
  std::uint8_t star;
  std::uint8_t parsecs;
  std::uint8_t lucky;
  std::uint8_t other;
  std::uint32_t lucky_value;
  std::uint32_t other_value;
};

// The order of the destinations: other races' stars first, then nearer
// bands of 8 parsecs, stronger owners, nearer stars; negative when a comes
// before b, positive after, 0 alike.
int Sort_npc_dests(const s_npc_dest& a, const s_npc_dest& b);
// The next star of the monster standing at a star, by chance among the
// first seven within 14 parsecs that no other monster is bound for; -1 none.
int NPC_Dest(int ship_index, const std::uint8_t* claimed);
