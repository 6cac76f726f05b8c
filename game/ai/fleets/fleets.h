// A computer player's ship orders of the turn: where its warships attack,
// which threatened colonies they defend, where colony ships, transports and
// idle warships go; and the questions diplomacy and the battles ask of the
// attack machinery. Everything here reads the planning tables and runs only
// while they exist.
#pragma once
#include <cstdint>

#include "game/ai/fleets/missions.h"
#include "game/ai/jobs/colony_pass.h"
#include "game/model/player.h"

// The working state of one computer player's orders, besides the deciding
// player (i_ai, p_ai; game/ai/jobs/colony_pass.h).
// Free planets the deciding player may settle, by rising value.
struct s_colonizable {
  std::int16_t planet;
  std::int32_t value;
};
extern s_colonizable* colonizable;
extern std::int16_t n_colonizable;
// [star][turn]: 1 = the deciding player's ships keep away from the star from
// that turn index on.
extern std::uint8_t (*flee_stars)[10];
// [star]: owner of a non-player ship standing at the star, 0 none.
extern std::uint8_t* nonplayer_here;

// A diplomacy query turning the attack search into a rating of one owner's
// colonies.
struct s_attack_query {
  std::int16_t owner;      // the only owner whose colonies are rated
  std::int16_t threshold;  // on the strength ratio (per cent)
  std::int16_t planet;     // result: the planet found, -1 none
  std::int16_t worth;      // result: its worth to the rater
  std::int16_t ratio;      // the strength ratio of the last colony rated
};

// The turn phase (Move_All_AI is a service) and one player's orders.
void Move_AI(int player_index);
void Mark_Flee_Stars(int player_index);

// Who may be attacked: a at war with b, not pausing, without agreements.
bool AI_May_Attack_Player(int a, int b);
// a at war with b, or of a personality that is wary of everybody.
bool Player_Is_Hostile_To_Player(int a, int b);
// Stars of owner's colonies within the rater's fuel range of the star.
int N_Enemy_Stars_Reachable(int rater, int owner, int star_index);

// Strength of other owners' ships at the star against the deciding player:
// arriving at each turn index (per_turn) and present by it (by_turn).
void Get_Enemy_Strength_On_Turn(int star_index, std::uint32_t per_turn[10],
                                std::uint32_t by_turn[10]);
// A rough rating of one of the deciding player's ships at a star, against
// whoever may fight it there.
std::int16_t Ship_Rough_Strength_At_Star(int ship_index, int star_index);
// The ship's weakest rating against the owners in the bit set (players
// 0..7, non-player owners 8..14) at the star.
std::uint16_t Ship_Min_Strength_Versus_Players_At_Star(int ship_index, std::uint16_t owners,
                                                       int star_index);
// The turns of a way there is not.
constexpr std::int16_t NO_WAY_TURNS = 32767;
// The best way for the listed ships (ended by -1) to the target: straight,
// or by one of the deciding player's colony stars. first := the first star
// to fly to (-1 none), turns := the turns in all (NO_WAY_TURNS none). Orders
// nothing; the ships are as they were on return.
void Move_Ships_With_Possible_Intermediate(const std::int16_t* ships, int target,
                                           std::int16_t* first, std::int16_t* turns);
// The player's warships at the star from the warship list (ships on
// interception skipped away from the staging point), ended by -1; the count.
int Gather_Player_Ships_At_Star(int player_index, int star_index, std::int16_t* list);

// The attack machinery.
std::uint32_t Compute_Attack_Worthiness(int colony_index, const std::int16_t* ships, int turns,
                                        std::uint8_t* kind, std::uint8_t* seen,
                                        s_attack_query* query, int min_population);
std::uint16_t Find_Best_Attack_From_Star(int star_index, s_attack_query* query, int kind,
                                         int min_population);
void Launch_Attacks(int kind, int min_population);
void Launch_Sneak_Attack();
void Find_Opportunity_Attack_Aux(int attacker, int victim, int threshold, int star_index,
                                 std::int16_t* planet_index, std::int16_t* worth,
                                 std::int16_t* ratio);

// Orders the ships (a list ended by -1) to the star when the move is
// possible; whether they go.
bool Order_Ships_To(const std::int16_t* ships, int star_index);
bool Order_Ship_To(int ship_index, int star_index);
// The ship's design carries it into its owner's extended range.
bool Ship_Long_Range(int ship_index);
// The deciding player's ships keep away from the star at the turn index
// (false outside the orders and the ten turns).
bool Fleeing(int star_index, int turn);

// Steps of the orders that belong to the colony ships, transports, staging
// and exploration, and the interception of invaders.
void Get_Colonizable_Planets(s_colonizable* list, std::int16_t* count);
// The order of that list: by rising value (negative when a comes first).
int Sort_colonizable(const s_colonizable& a, const s_colonizable& b);
void Delete_Already_Assigned_Planets(s_colonizable* list, std::int16_t* count);
void Assign_New_Colony_Ship_Destinations(s_colonizable* list, std::int16_t* count);
void Intercept_Invaders();
void Move_Transports();
void Move_To_Stage_Points();
void Move_To_Unexplored_Stars();
// The monsters' moves after every computer player's.
void Move_NPCs();
