// What combat provides to the rest of the game: finding and fighting the
// turn's battles, ground combat and bombing with their records, colony
// destruction and the ship-officer bonuses; the officer bonuses and
// Coord_Movement are in game/combat/services.cpp.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/colony.h"

struct s_ship_design;

// Unit kinds in the order they stand in the front line.
constexpr int GROUND_TANKS = 0;
constexpr int GROUND_INFANTRY = 1;
constexpr int GROUND_MILITIA = 2;
constexpr int GROUND_IRREGULARS = 3;
constexpr int GROUND_NONE_LEFT = 4;
constexpr int NUM_GROUND_KINDS = 4;
// Infantry carried by one troop transport.
constexpr int TRANSPORT_INFANTRY = 4;

#pragma pack(push, 1)

struct s_ground_combat_bonuses {
  std::uint8_t ground_tech;         // 10 with the first ground technology
  std::uint8_t tank_strength;       // 10 with the better tanks
  std::uint8_t tank_extra_hit;      // 1 with the better tanks
  std::uint8_t infantry_strength;   // 10 with powered armour
  std::uint8_t infantry_extra_hit;  // 1 with powered armour
  std::uint8_t armor_application;   // low byte of the best armour's application
  std::uint8_t armor_strength;      // the best armour's ground bonus
  std::uint8_t shield_application;  // low byte of the best personal shield's application
  std::uint8_t shield_strength;     // its bonus
  std::uint8_t rifle_application;   // low byte of the best rifle's application
  std::uint8_t rifle_strength;      // its bonus
  std::int8_t race_trait;           // the race's ground-combat trait
  std::uint8_t heavy_gravity_hit;   // 1: one more hit for every kind
  std::int8_t low_gravity_penalty;  // -10 for a low-gravity race
  std::uint8_t defence_trait;       // 10 defending a colony with the defence trait
  std::int8_t difficulty;           // computer players' difficulty modifier
  std::int16_t officer_bonus;       // set by an officer step
  std::uint8_t officer;             // the leader that gives it
};

struct s_ground_combat_info {
  std::uint8_t owner;
  std::uint8_t reserved_1;
  std::int16_t strength[NUM_GROUND_KINDS];  // of one unit of each kind
  std::int16_t units[NUM_GROUND_KINDS];
  std::uint8_t hits_per_unit[NUM_GROUND_KINDS];
  std::uint8_t front;         // first kind with units left, GROUND_NONE_LEFT when none
  std::uint8_t front_hits;    // hits taken by the front unit
  std::uint8_t wounded_kind;  // hit without losing a unit in the last exchange, 255 none
  std::uint8_t lost_kind;     // lost a unit in the last exchange, 255 none
  std::int16_t colony;
  // The invading ship list travels with the record as an index into the
  // caller's list table: 0 here, the list itself is passed beside the record.
  std::uint32_t ship_list;
  std::int16_t n_ships;
  std::uint8_t opponent;  // 255 none
  std::uint8_t reserved_35;
  s_ground_combat_bonuses bonuses;
};

// The outcome of a bombing run over a colony: what the attacker's hits may
// still do and what they destroyed. The bombing summary shows it and the
// battle result carries it.
struct s_bomb_results {
  std::uint8_t attacker;       // owner number
  std::uint8_t colony;         // colony index
  std::uint8_t bombs_dropped;  // ordinary bombs were dropped
  std::int16_t bomb_hits;      // hits still to spend
  std::uint8_t bio_used;       // biological weapons were used
  std::int16_t bio_hits;       // biological hits still to spend
  std::int16_t infantry_killed;
  std::int16_t tanks_killed;
  std::int16_t pops_killed;
  std::uint8_t building_destroyed[NUM_BUILDING_FLAGS];  // byte n: building n (0 unused)
  std::int16_t bio_pops_killed;
  std::uint8_t changed;    // something was hit: the summary is worth showing
  std::uint8_t wiped_out;  // the colony has no one left
  std::int16_t production_destroyed;
  std::int32_t hits_spent;  // bomb hits spent by Apply_Bomb_Hits
};

// One empire's presence at one star during the battle phase.
struct s_star_presence {
  std::uint8_t warship;       // a warship in orbit
  std::uint8_t colony_ship;   // a colony ship in orbit
  std::uint8_t transport;     // a troop transport in orbit
  std::uint8_t type_3;        // a ship of design type 3 (none is built)
  std::uint8_t outpost_ship;  // an outpost ship in orbit
  std::uint8_t transports;    // troop transports in orbit (the computer players' colony choice)
  std::uint8_t has_ships;     // any ship in orbit
  std::uint8_t colonies;      // colonies and outposts at the star
  std::int16_t transports_next_turn;  // transports in transit arriving next turn
  std::uint8_t transports_later;      // transports in transit with more turns left
};

#pragma pack(pop)

static_assert(sizeof(s_ground_combat_bonuses) == 19);
static_assert(offsetof(s_ground_combat_bonuses, race_trait) == 11);
static_assert(offsetof(s_ground_combat_bonuses, difficulty) == 15);
static_assert(offsetof(s_ground_combat_bonuses, officer_bonus) == 16);
static_assert(offsetof(s_ground_combat_bonuses, officer) == 18);
static_assert(sizeof(s_ground_combat_info) == 55);
static_assert(offsetof(s_ground_combat_info, units) == 10);
static_assert(offsetof(s_ground_combat_info, hits_per_unit) == 18);
static_assert(offsetof(s_ground_combat_info, front) == 22);
static_assert(offsetof(s_ground_combat_info, colony) == 26);
static_assert(offsetof(s_ground_combat_info, ship_list) == 28);
static_assert(offsetof(s_ground_combat_info, n_ships) == 32);
static_assert(offsetof(s_ground_combat_info, opponent) == 34);
static_assert(offsetof(s_ground_combat_info, bonuses) == 36);

static_assert(sizeof(s_bomb_results) == 73);
static_assert(offsetof(s_bomb_results, bombs_dropped) == 2);
static_assert(offsetof(s_bomb_results, bomb_hits) == 3);
static_assert(offsetof(s_bomb_results, bio_used) == 5);
static_assert(offsetof(s_bomb_results, bio_hits) == 6);
static_assert(offsetof(s_bomb_results, infantry_killed) == 8);
static_assert(offsetof(s_bomb_results, tanks_killed) == 10);
static_assert(offsetof(s_bomb_results, pops_killed) == 12);
static_assert(offsetof(s_bomb_results, building_destroyed) == 14);
static_assert(offsetof(s_bomb_results, bio_pops_killed) == 63);
static_assert(offsetof(s_bomb_results, changed) == 65);
static_assert(offsetof(s_bomb_results, wiped_out) == 66);
static_assert(offsetof(s_bomb_results, production_destroyed) == 67);
static_assert(offsetof(s_bomb_results, hits_spent) == 69);

static_assert(sizeof(s_star_presence) == 11);
static_assert(offsetof(s_star_presence, colonies) == 7);
static_assert(offsetof(s_star_presence, transports_next_turn) == 8);
static_assert(offsetof(s_star_presence, transports_later) == 10);

// The presence row of the star whose battle is being fought (a row of
// PRESENCE_ROWS x 8 for every owner); null outside the battle phase.
extern s_star_presence* current_star_has_player;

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
int Commando_Bonus(int leader);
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
// Bombing runs fought by the tactical fire routines (a count for the game
// runner's report).
extern std::int32_t tactical_bombing_runs;
// Nonzero: a battle without a human side in a tactical-combat game is
// fought on the grid, the computer commanding both sides (a switch of the
// headless runner; the game computes those battles).
extern std::int16_t computer_battles_on_grid;
// Nonzero: every battle fought on the grid is fought again from its log
// and must end in the same game; the battles and the replays that did not.
extern std::int16_t tactical_replay_check;
extern std::int32_t tactical_battles_fought;
extern std::int32_t tactical_replay_mismatches;
// The tactical battle on the grid: 1 the attackers won, -1 the defenders won
// or held, 0 neither side has anything left. Both ship lists may be sorted.
std::int16_t Tactical_Combat(std::int16_t* attackers, int n_attackers, std::int16_t* defenders,
                             int n_defenders, int star_index, int colony_index, int ai_retreat);
// A tactical battle's message from the machine of player sender (ids
// 1000..1999): checked, then kept for its turn or acted on; 0 when it was
// refused (also when no battle with that player's side is being fought).
int Tactical_Combat_Receive_Message(int sender, int id, const std::uint8_t* data, int length);
// Ground combat: the two side records of an invasion by the listed
// transports, and the exchanges until one side's front kind is
// GROUND_NONE_LEFT.
void Get_Invasion_Info(const std::int16_t* ships, int count, int colony_index,
                       s_ground_combat_info* attacker, s_ground_combat_info* defender);
void Resolve_Ground_Combat(s_ground_combat_info* first, s_ground_combat_info* second);
// The ground-combat screen replays the invasion from the seed.
void Colony_Combat_Screen(const s_ground_combat_info* attacker,
                          const s_ground_combat_info* defender, std::int32_t seed,
                          int colony_index);
// The bombing summary of a colony.
void Colony_Bombing_Screen(const s_bomb_results* bombing, int colony_index);
// Every computer empire but the culprit resents biological weapons.
void Apply_Bio_Weapon_Penalty(int culprit, int star_index, int population);

// The colony's ground troops in a popup over the colony screen until any
// input.
void Troop_Popup();

// The command log of the last battle fought on the grid, kept for a replay:
// written to a file (an 8-byte head, "QTLG", a version, the battle's
// initiative mode, double-speed option and missile-impact warning as it
// began, then the 16-byte action messages); false when the file cannot be
// written. Its commands and the digest of the battle's records as it ended.
bool Write_Tactical_Battle_Log(const char* path);
int Tactical_Battle_Log_Commands();
std::uint32_t Last_Tactical_Battle_Digest();
// A battle log read back: the next battle fought on the grid is fought from
// it unshown, taking its commands in order (the computer commanding once
// they run out) with its options; false with the reason when the file holds
// no battle log.
bool Load_Tactical_Battle_Log(const char* path, const char** why);
// Scripted play on the battle screen: the screen spot of the middle of grid
// square (gx, gy) through the current view, and of a combatant's centre;
// false with the reason when no battle is shown or the spot lies off the
// battlefield.
bool Battle_Square_Spot(int gx, int gy, int* x, int* y, const char** why);
bool Battle_Combatant_Spot(int slot, int* x, int* y, const char** why);
// Whether the battle screen plays a short animation that reads no input
// (the option panel sliding in): input given meanwhile waits for its end,
// and a play script holds its steps and its waits until then.
bool Battle_Screen_Holds_Input();

// The battle phase of a network or modem game, as the battle hand-over
// (game/multiplayer) drives it: the turn host's battle search and every
// machine's battle loop. The tables exist while Search_For_Battles runs on
// the turn host, and on every other machine while Open_Net_Battle_Tables
// holds them.
constexpr int BATTLE_TARGET_BYTES = 44;  // the attacker's candidate victims
constexpr int NET_PRESENCE_BYTES = 89;   // a star's presence row and monster byte
constexpr int BATTLE_RECORD_BYTES = 1742;
// Where a networked battle's record keeps the fought-over planet again.
constexpr int BATTLE_RECORD_PLANET = 13;
constexpr int BATTLE_RECORD_OUTCOME = 10;
bool Battle_Tables_Open();
void Open_Net_Battle_Tables();
void Close_Net_Battle_Tables();
// The next battle (star -1 when none is left); stars where a human is busy
// wait in a network game.
void Pick_Star_And_Attacker(std::int16_t* star_index, std::int16_t* attacker);
// One target of the attacker at the star; both -1 when it does not attack.
void Get_Local_Human_Target(int star_index, int attacker, std::int16_t* player_target,
                            std::int16_t* colony_target);
void Get_AI_Target(int star_index, int attacker, std::int16_t* player_target,
                   std::int16_t* colony_target, std::int16_t* sneak);
void Get_NPC_Target(int star_index, int attacker, std::int16_t* player_target,
                    std::int16_t* colony_target);
void Update_Player_Needs_To_Attack(int star_index, int attacker, int defender);
// One battle with its consequences; the record (BATTLE_RECORD_BYTES, may
// be null) gets the outcome, the result texts and what followed.
std::int8_t Do_1_Combat_Record(int star_index, int attacker, int player_target, int planet_index,
                               std::uint8_t* record);
// Stars with battles still to fight.
bool Battle_Stars_Left();
// The name of a side that is no empire (the attackers, the guardian, a
// monster).
const char* Get_Non_Player_Name(int owner);
// The empire has ships or colonies at the star in the battle phase.
bool Star_Player_Present(int star_index, int player_index);
// The monster is gone from the star's battles.
void Clear_Star_Monster(int star_index, int owner);
// The monster that can be bought off leaves the star for the destination.
void Do_Dragon_Bribe(int player_index, int star_index, int destination);
// The candidate victims as a network message carries them, and back.
const std::uint8_t* Battle_Target_Bytes();
void Copy_Target_Info(const std::uint8_t* data);
// The star's presence row and monster byte (star -1: the current battle
// star's) into NET_PRESENCE_BYTES bytes, and back.
void Send_Star_Player_Presence(std::uint8_t* out, int star_index);
void Decode_Star_Player_Presence(const std::uint8_t* in, int star_index);
// The colony's planet and the planet's colony; -1 stays -1.
int Target_Colony_To_Planet(int colony_index);
int Target_Planet_To_Colony(int planet_index);
// What a battle fought on another machine did, shown from its record.
void Strategic_Results_Popup(const std::uint8_t* record);
void Bomb_Results_Popups(const std::uint8_t* record);
