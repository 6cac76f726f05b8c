// Ordering ships: whether a group may be given a new destination, the route
// answer for a group and a destination star, writing the order, and turn
// counts for planning. A ship list ends with -1.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/star.h"

#pragma pack(push, 1)
// The route answer (read by the screens and the computer players).
struct s_ship_route {
  std::uint8_t black_hole;  // a black hole blocks the straight path
  std::uint8_t unused_1;
  std::uint8_t no_drive;  // the owner has FTL speed 0
  std::uint8_t unused_3;
  std::uint8_t turns;  // 0 already there; 255 cannot go
  std::uint8_t allowed;
  std::uint8_t out_of_range;      // the destination is beyond supply range
  std::uint8_t navigator;         // the group carries a navigator
  std::uint8_t speed;             // parsecs a turn; 255 arrives at the next move
  std::uint8_t parsecs_to_range;  // from the nearest other colony star, when out of range
  std::uint8_t wormhole;          // the destination is the partner of the group's star
  std::uint8_t jumpgates;         // jump gates of the owner at both ends
  std::uint8_t stargates;         // stargates of the owner at both ends
  std::uint8_t hyperspace_flux;   // the flux event forbids travel
};
#pragma pack(pop)
static_assert(sizeof(s_ship_route) == 14);
static_assert(offsetof(s_ship_route, turns) == 4);
static_assert(offsetof(s_ship_route, speed) == 8);
static_assert(offsetof(s_ship_route, hyperspace_flux) == 13);

constexpr std::uint8_t ROUTE_CANNOT_GO = 255;
constexpr std::uint8_t SPEED_AT_ONCE = 255;

// Whether the ship may be given a new destination now.
bool Can_Order_Ship(int ship_index);
// The ship belongs to the player and may be ordered.
bool Player_Can_Order_Ship(int player_index, int ship_index);
// The route of the group (its first ship's owner and position) to the star.
void Ships_Try_To_Move_To(const std::int16_t* ships, int destination, s_ship_route* route);
// What a group brings to each of its routes, taken once to try it toward
// many stars while nothing changes: the same answers as
// Ships_Try_To_Move_To star by star.
struct s_group_route_facts {
  bool valid;  // a group of at least one ship
  int owner;
  bool empire;
  int speed;  // the owner's best drive, 1 for others
  int range;  // the shortest of the group's ships
  int navigator;
  int x, y;
  int origin;  // the star the group is at, -1 between stars
  int n_holes;
  std::int16_t holes[MAX_STARS];  // the black holes (for an empire's group between stars)
};
void Take_Group_Route_Facts(const std::int16_t* ships, s_group_route_facts* facts);
void Group_Try_To_Move_To(const s_group_route_facts& facts, int destination, s_ship_route* route);
// Writes the order of the route into every ship of the group.
void Make_Ships_Move_To(const std::int16_t* ships, int destination, const s_ship_route* route);
// Turns for the ship to reach the star, -1 when it cannot go.
std::int16_t N_Turns_To_Star(int ship_index, int star_index);
// Turns for the player's ships from one star to another (nebulae stopping
// them), -1 when they cannot go.
std::int16_t Player_N_Turns_From_Star_To_Star(int player_index, int from_star, int to_star);
// The turns to arrival of every other player's moving ship, counted again.
void Update_Ship_ETAs(int player_index);
// Of the local human's colony stars that are not blockaded, the one the
// group reaches in the fewest turns; -1 none.
std::int16_t Nearest_Star_To_XY(const std::int16_t* ships);
// One-turn steps from (x, y) to the star at the speed; nebulae stop the
// ships when they look for them. At most 255.
int Count_Turns_To_Star(int player_index, int x, int y, int star_index, int speed,
                        bool nebulae_stop);
