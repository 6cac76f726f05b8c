// Settlers: population units moving between colonies of one empire, at once
// within a star system, or as settler groups carried by freighters between
// stars (at most 25 groups under way, 5 freighters each).
#pragma once
#include <cstdint>

constexpr int FREIGHTERS_PER_SETTLER_GROUP = 5;
constexpr int MAX_SETTLER_TURNS = 15;
constexpr int SETTLER_ARRIVED_SOURCE = 250;  // source after the first move

#pragma pack(push, 1)
// The answer of Pop_Tries_To_Settle: every byte 0 or 1 except eta.
struct s_settle_check {
  std::uint8_t ok;  // the move may go ahead
  std::uint8_t different_owners;
  std::uint8_t source_blockaded;
  std::uint8_t source_anomaly;
  std::uint8_t target_outpost;
  std::uint8_t last_unit;
  std::uint8_t few_freighters;   // fewer than 5 x (groups + 1) freighters
  std::uint8_t too_many_groups;  // 25 groups under way
  std::uint8_t source_plague;
  std::uint8_t no_room;  // warning: the target has no room
  std::uint8_t unused;
  std::uint8_t target_blockaded;  // warning
  std::uint8_t target_anomaly;    // warning
  std::uint8_t eta;               // turns the move takes
  std::uint8_t conquered;         // the unit is not yet assimilated
};
#pragma pack(pop)
static_assert(sizeof(s_settle_check) == 15);

// Turns between the stars for the empire's best drive (speed 2 at least):
// 0 for one star, at most 15.
int Settler_ETA(int empire, int source_star, int target_star);
// Whether one more unit of the race fits in the colony, counting with the
// flag the settler groups already bound for it.
bool Room_For_Another(int colony_index, int race, bool count_groups);
void Pop_Tries_To_Settle(int source, int unit, int target, s_settle_check* check);
// What became of a unit sent to another colony.
enum Settle_Outcome : int {
  SETTLE_STAYED = 0,  // nothing moved: one colony, or no 26th group
  SETTLE_MOVED = 1,   // joined a colony of its star, or set off for another star
  SETTLE_LOST = 2,    // left for a colony of its star without room, and is gone
};
// Moves the unit; the caller has asked Pop_Tries_To_Settle first.
Settle_Outcome Settle_Pop(int source, int unit, int target);
// Appends the group's unit to the colony; false (nothing changed) without room.
bool Add_Settler_To_Colony(std::uint32_t group, int colony_index);
// The movement phase of every settler group.
void Move_Settlers();
// Freighters owned beyond those the settler groups tie up.
int N_Freighters_Player_Can_Scrap(int empire);
