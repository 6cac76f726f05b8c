// A client's orders for the turn host: its empire record and the star
// bytes, colonies, ships and leaders it may have changed in its turn.
#pragma once
#include <cstdint>
#include <vector>

constexpr std::int32_t NET_ORDERS_MAX = 350000;
constexpr int NET_ORDERS_STAR_ENTRY = 24;

// The orders of this machine's player.
void Build_Game_Orders(std::vector<std::uint8_t>* packet);
// Sends them to the turn host in chunks.
void Send_Game_Orders();
// Applies a client's orders. The packet must be whole and name the sender's
// own seat, and it may hand over only that empire's colonies, ships and
// leaders; with them in place the game must hold as a saved game would.
// False, changing nothing, otherwise.
bool Decode_Game_Orders(const std::uint8_t* packet, std::int32_t length, int sender_player);
// Releases a leader record: no post, out of play, no owner.
void Ditch_Leader(int leader_index);
