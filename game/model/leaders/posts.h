// Making and leaving posts. A leader and its post name each other: the
// leader's location is its ship or star, and the ship's officer field or the
// star's leader byte of its owner names the leader; both sides change
// together.
#pragma once
#include <cstdint>

// The leader leaves its post (unless marooned or without one) for its
// employer's pool: status 0, arrived, no location; the colonies of a colony
// leader's owner are recomputed.
void Move_Officer_To_Pool(int leader);
// The leader dies (status 254); its post is cleared and the colonies of a
// colony leader's owner are recomputed. The owner stays.
void Kill_Officer(int leader);

struct s_player;
struct s_leader;
struct s_star;
struct s_ship;

// What the leaders screen saw of each leader when it opened, for the turns
// to arrival of a leader moved there: status, place (a colony leader in the
// pool or offered stands at the human's home star) and turns to arrival.
#pragma pack(push, 1)
struct s_leader_snapshot {
  std::uint8_t status;
  std::int16_t place;
  std::int16_t turns;
};
#pragma pack(pop)
static_assert(sizeof(s_leader_snapshot) == 5);
// The snapshot of the 67 leaders while the leaders screen is open, else null.
extern s_leader_snapshot* prev_leaders;

// Posts a leader of the player at the star (its colony leader there) or on
// the ship (its officer), arriving in the given turns; whoever held the post
// goes back to the pool, and the leader's previous post is cleared.
void Assign_Leader_To_Star(s_player* empire, s_leader* leader, s_star* system, int turns);
void Assign_Leader_To_Ship(s_player* empire, s_leader* leader, s_ship* vessel, int turns);
// Turns to arrival: 0 at the home star (or on a ship beside the leader), 5
// elsewhere; on the leaders screen a leader put back where it was keeps its
// remaining turns.
std::uint8_t Get_Star_Leader_ETA(int player_index, int leader, int star_index);
std::uint8_t Get_Ship_Leader_ETA(int player_index, int leader, int ship_index);
// The computer players' posts, with those turns.
void Ai_Assign_Leader_To_Star(s_player* empire, s_leader* leader, s_star* system);
void Ai_Assign_Leader_To_Ship(s_player* empire, s_leader* leader, s_ship* vessel);
// Equal map positions.
bool Ships_In_Same_Place(int ship_a, int ship_b);
