// What combat provides to the game model: finding and fighting the turn's
// battles, ground combat, colony destruction and the ship-officer bonuses.
// Neutral defaults are in defaults.cpp until combat is built; the officer
// bonuses, Get_AI_Target and Coord_Movement are complete in services.cpp.
#pragma once
#include <cstdint>

struct s_bomb_results;
struct s_ground_combat_info;
struct s_ship_design;

// The top-left square of the tactical battle's visible window; the
// automatic designer of a new empire's first design reads -1000 here.
extern std::int16_t cur_combat_x, cur_combat_y;

// The capital moves to the player's most populous colony other than skip
// (ties to the lower slot); -1 when it has none.
void Assign_New_Home_Planet(int player_index, int skip_colony);
// The straight-line step from (x1, y1) toward (x2, y2): the full step on the
// longer axis, the proportional part on the other (the points differ).
void Coord_Movement(int x1, int y1, int x2, int y2, int step, std::int16_t* dx, std::int16_t* dy);
void Check_All_Rebellions();
// The nearest other star holding a colony of the empire, -1 none.
std::int16_t Closest_Other_Colony_Star(int empire, int star_index);
int Colony_Infantry_Barracks_Limit(int colony_index);
int Colony_Infantry_Limit(int colony_index);
// Screen 33.
void Colony_Landing_Screen();
// Lands the listed transports at the colony while its infantry is below
// its limit; how many landed.
int Unload_Transports(int colony_index, const std::int16_t* ships, int count);
int Colony_Tank_Barracks_Limit(int colony_index);
int Colony_Tank_Limit(int colony_index);
// Wipes the colony: its events, its leader, the loss notice (not for reason
// -1), the capital, the queue, the planet link; the slot becomes free.
void Destroy_Colony(int colony_index, int reason);
void Detailed_View_Ship(int ship_index);
// The owner's colony leader at the colony's star leaves unless the owner
// keeps another colony there: back to the pool while still travelling, else
// dead. The dead leader, or -1.
int Handle_Leader_At_Lost_Colony(int colony_index);
// Removes units above the races' limits (after shuffling the units); a
// colony that cannot farm has no farmers but natives.
void Enforce_Population_Limits_At_Colony(int colony_index);
int Engineer_Bonus(int leader);
int Security_Bonus(int leader);
int Fighter_Pilot_Bonus(int leader);
int Galactic_Lore_Bonus(int leader);
int Leader_Ordnance_Bonus(int leader);
int Helmsman_Bonus(int leader);
int Weaponry_Bonus(int leader);
int Load_Combfind_Strings(int position);
// Writes a design straight into tactical-combat record combat_index, with its
// armour hits and structure (no game ship behind it).
void Load_Combat_Ship_Design(int combat_index, const s_ship_design* design, int armor_hits,
                             int structure);
void Process_Retreating_Ships();
void Search_For_Battles();

// Bombing a colony (record bytes 0 and 1, attacker and colony, set by the
// caller): the hits the attacker's warships in orbit deliver (the bomb hits
// are returned), then spent all at once or one at a time.
std::int16_t Bombardment(s_bomb_results* record);
// Spends every biological hit, then every bomb hit; what is left (0).
int Apply_Bomb_Hits(s_bomb_results* record);
// One bomb hit with that many available: the hits used, 0 when nothing more
// can be hit with them.
int Resolve_Bomb_Hit(int colony_index, s_bomb_results* record, int available);
void Resolve_Biological_Hit(int colony_index, s_bomb_results* record);
// The hits of the tactical battle's fire routines (record bytes 2..7).
void Tactical_Bombardment(std::int16_t* ships, int count, s_bomb_results* record);
// The tactical battle on the grid: 1 the attackers won, -1 the defenders won
// or held, 0 neither side has anything left. Both ship lists may be sorted.
std::int16_t Tactical_Combat(std::int16_t* attackers, int n_attackers, std::int16_t* defenders,
                             int n_defenders, int star_index, int colony_index, int ai_retreat);
// The ground-combat screen replays the invasion from the seed.
void Colony_Combat_Screen(const s_ground_combat_info* attacker,
                          const s_ground_combat_info* defender, std::int32_t seed,
                          int colony_index);
// The bombing summary of a colony.
void Colony_Bombing_Screen(const s_bomb_results* bombing, int colony_index);
// Every computer empire but the culprit resents biological weapons.
void Apply_Bio_Weapon_Penalty(int culprit, int star_index, int population);
