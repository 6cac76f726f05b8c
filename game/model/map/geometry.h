// Integer geometry of the galaxy map: distances in parsecs (30 map units,
// rounded up), the one-turn movement step with its nebula and warp
// interdictor stops, black holes blocking straight paths, and the
// connectivity test of galaxy generation.
#pragma once
#include <cstdint>

struct s_star;

constexpr int MAP_UNITS_PER_PARSEC = 30;
// A black hole blocks a path that passes within this many map units.
constexpr int BLACK_HOLE_BLOCK_DISTANCE = 45;
// Stars at most this many parsecs apart are neighbours for connectivity.
constexpr int CONNECTED_STAR_PARSECS = 8;

// The smallest q with 900 q^2 >= dx^2 + dy^2: 30 units are 1 parsec, 31 are 2.
std::int32_t Parsecs_Between_Points(int x1, int y1, int x2, int y2);
std::int32_t Parsecs_Between_Stars(int star_a, int star_b);

// One turn's step of the player's ships from (x, y) toward the star at
// speed parsecs (1 when 0), measured along the straight line from (x, y).
// With a nebula flag the step stops in a nebula and sets it; the step stops
// in the target's warp interdictor field and sets the interdicted flag.
void Move_Player_1_Turn_To_Star(int player_index, int x, int y, int star_index, int speed,
                                std::int16_t* out_x, std::int16_t* out_y, std::uint8_t* nebula_flag,
                                std::uint8_t* interdicted_flag);

// The same step when nothing stops it (no nebula flag, no other player's
// interdictor at the target): only where the whole step ends is worked out.
void Move_1_Turn_Unstopped(int x, int y, int target_x, int target_y, int speed, std::int16_t* out_x,
                           std::int16_t* out_y);

// Within 90 map units of the star whose interdictor belongs to another player.
bool Point_Is_In_Warp_Field_Interdictor_Of_Star(int x, int y, int player_index,
                                                const s_star* target);

// 0 when A lies on the line L1-L2; positive when A and B lie on the same side.
std::int32_t Points_On_Same_Side_Of_Line(int ax, int ay, int bx, int by, int lx1, int ly1, int lx2,
                                         int ly2);
// Whether p lies within d of the segment P1-P2 (ends included; points beyond
// an end are not within).
bool Point_Within_D_Of_Seg(int px, int py, int d, int x1, int y1, int x2, int y2);

// The black holes in star order; returns the count.
int Collect_Black_Holes(std::int16_t* out_list);
// Some black hole lies within 45 units of the segment (false for equal points).
bool Black_Hole_Blocks_Points(int x1, int y1, int x2, int y2);
// The same with the black holes already collected.
bool Black_Holes_Block_Points(const std::int16_t* holes, int n_holes, int x1, int y1, int x2,
                              int y2);
// Rebuilds every star's black-hole mask: the bit of each star whose path
// from this one passes within the distance of a black hole.
void Initialize_Black_Hole_Blocks(int distance);
// Marks star t in the black-hole mask of star s.
void Set_Black_Hole_Path_Bit(s_star& s, int t);

// The union-find parents of Map_Is_Connected (a negative entry is a root);
// set only while the test runs.
extern std::int16_t* dads;
bool Union_Find(int a, int b, bool join);
// Every star that is not a black hole is reachable through neighbours at
// most 8 parsecs apart whose path no black hole blocks.
bool Map_Is_Connected();
