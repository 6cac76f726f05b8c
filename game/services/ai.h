// What the computer players provide to the rest of the game: their turn,
// their planning data, the automatic ship designs and the strength ratings.
// Everything is built in game/ai (Delta_Stardate and the small queries in
// game/ai/services.cpp, the rest in the topic folders).
#pragma once
#include <cstdint>

#include "game/model/player.h"
#include "game/model/star.h"

struct s_player;
struct s_ship_design;

void AI_Tech_Select(int player_index);
// After a won space battle over a colony: whether the computer attacker's
// invasion will succeed (7 of 10 simulated ground battles) and whether it
// invades at all (it has transports).
bool AI_Invasion_Will_Succeed(int attacker, const std::int16_t* ships, int count, int colony_index);
bool AI_Player_Invades(int attacker, const std::int16_t* ships, int count, int colony_index);
// The worth of an enemy colony to the rater, from the planet-value tables.
std::uint16_t Enemy_Colony_Worth_To_Player(int colony_index, int rater);
// The planet-value tables [player][planet], rewritten by every planning pass.
extern std::uint16_t g_base_planet_values[MAX_PLAYERS][MAX_PLANETS];
extern std::uint16_t g_contextual_planet_values[MAX_PLAYERS][MAX_PLANETS];
// The best component row the empire knows (0 none).
int Player_Best_Armor(const s_player* empire);
int Player_Best_Rifle(const s_player* empire);
int Player_Best_Personal_Shield(const s_player* empire);
// The largest research cost of a known field, divided by 25.
std::int32_t Get_Max_Technology_Value(int empire);
// How close b's colony stars lie to a: 5 for every star where both have a
// colony, 1 for every other colony star of b within a's fuel range.
std::int32_t System_Proximity_Count(int a, int b);
// Whether a's fleets threaten b: the star, the strength ratio in per cent
// and the planet (-1 none) of an assault they could make now.
void Player_Threatens_Player(int a, int b, std::int16_t* star_index, std::int16_t* ratio,
                             std::int16_t* planet_index);
// An attack the attacker's fleet at its main staging point could make on
// the victim with a strength ratio above the threshold (per cent): the
// planet (-1 none), its worth and the ratio. Only while the planning data
// exists.
void Find_Opportunity_Attack(int attacker, int victim, int threshold, std::int16_t* planet_index,
                             std::int16_t* worth, std::int16_t* ratio);
// Stars of the victim's colonies where the attacker's warships are, or are
// bound.
int Number_Of_Attacks_Underway(int attacker, int victim);
void Zirodoz_Invasion_Check();
// The attackers' ship costs, raider and home-fleet limits and titan
// discount as every game (new or loaded) starts them.
void Zirodoz_Defaults();
void Apply_Evolutionary_Upgrades();
// The computer players' planning data of the turn: built at the start of
// the turn, given back before the battles.
void Compute_AI_Data();
void Deallocate_AI_Data();
// The number of other empires in contact with the empire, as the planning
// data of the turn counts them; 0 outside the planning data's window.
int AI_Player_N_Contacts(int player_index);
// Fills a design (one of the empire's design slots, or the doom star's) with
// an automatic design of the kind 0..5 (5 the largest warship).
void Auto_Design_Ship(int empire, s_ship_design* design, int kind);
// Turns since the game began.
std::int32_t Delta_Stardate();
void Do_AI_Leaders();
void Compute_Empire_Building_Needs();
void All_Colony_AI();
void Move_All_AI();
void All_AI_Tech_Select();
void Player_Colony_Autobuild(int colony_index);
const char* Product_Name(std::int16_t product);
// The cost of refitting the ship to the design for the player.
std::int16_t Refit_Cost(int player_index, int ship_index, const s_ship_design* design);
// The attackers' fleet counts by ship size 0..8: a raider (offensive) or a
// ship of the home fleet (defensive) lost, a raider home again.
void Kill_Zirodoz_Offensive_Ship(int size);
void Kill_Zirodoz_Defensive_Ship(int size);
void Restock_Zirodoz_Ship(int size);
// The best free planet no ship of the empire is bound for, -1 none; the
// search also withdraws the empire's doubtful settlement orders.
int Best_Uncolonized_Undestined_Planet(int player_index);
// The worth of a free planet to an empire, 0 when worthless.
std::uint16_t Uncolonized_Planet_Worth_To_Player(int planet_index, const s_player* empire);

// Strength ratings (game/ai/ratings): how much damage a ship or a colony's
// defences bring to bear on an opponent, weighted by how long they survive.
constexpr int NUM_PLANETARY_SHIELD_LEVELS = 4;
std::uint16_t Base_Generic_Ocv(int owner);
std::uint16_t Ship_Strength_Vs_Ships(int ship_index, int opponent);
std::uint16_t Max_Ship_Hits(int ship_index);
std::uint16_t Current_Ship_Hits(int ship_index);
// The ship's bombardment rating against planetary shield levels 0..3.
void Ship_Strength_Vs_Planetary_Shield(int ship_index,
                                       std::uint16_t out[NUM_PLANETARY_SHIELD_LEVELS]);
// A colony's ground-based defences and its orbital base against the opponent.
std::uint16_t Colony_Ground_Strength_Vs_Player(int colony_index, int opponent);
std::uint16_t Colony_Space_Strength_Vs_Player(int colony_index, int opponent);
