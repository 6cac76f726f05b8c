// Ground combat: invasions from troop transports, rebellions of unhappy
// population and the marines of a boarding action share one pair of side
// records, filled from the empires' ground technology, traits, officers and
// troops, and fought exchange by exchange until one side has no unit left.
// Also the change of a colony's owner and the landing of troops.
#pragma once
#include <cstddef>
#include <cstdint>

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

struct s_battle_result;

// Technologies captured with a colony at most.
constexpr int MAX_CAPTURED_TECHS = 4;

void Compute_Player_Ground_Combat_Bonuses(int owner, s_ground_combat_bonuses* bonuses,
                                          bool defending);
void Compute_Colony_Officer_Bonus(int colony_index, s_ground_combat_bonuses* bonuses);
void Compute_Attacker_Officer_Bonus(const std::int16_t* ships, int count,
                                    s_ground_combat_bonuses* bonuses);
// The side's figures from its own bonuses and, for irregulars, the other
// side's equipment (null: none).
void Compute_Ground_Combat_Info(s_ground_combat_info* side, const s_ground_combat_bonuses* own,
                                const s_ground_combat_bonuses* other);
void Ground_Combat_Round(s_ground_combat_info* first, s_ground_combat_info* second);
// Exchanges until one side's front kind is GROUND_NONE_LEFT.
void Resolve_Ground_Combat(s_ground_combat_info* first, s_ground_combat_info* second);
void Get_Invasion_Info(const std::int16_t* ships, int count, int colony_index,
                       s_ground_combat_info* attacker, s_ground_combat_info* defender);
void Get_Rebellion_Info(int rebel_owner, int rebels, int colony_index, s_ground_combat_info* rebel,
                        s_ground_combat_info* colony_side);
void Get_Boarding_Info(int owner_a, int marines_a, int officer_bonus_a, int owner_b, int marines_b,
                       int officer_bonus_b, s_ground_combat_info* a, s_ground_combat_info* b);
// The colony's own side alone (the troop popup).
void Compute_Colony_Ground_Combat_Info(int colony_index, s_ground_combat_info* side);
int Colony_N_Militia(int colony_index);
// An invasion by the transports of the list; the result receives the side
// records as they began, the replay seed and the captured technologies.
void Invade(const std::int16_t* ships, int count, int colony_index, s_battle_result* result);
// The colony goes to the new owner; with a result (an invasion or mind
// control, not a rebellion) technologies may be captured with it.
void Change_Colony_Ownership(int colony_index, int new_owner, s_battle_result* result);
void Change_Pop_Ownership(int colony_index, int new_owner);
void Check_Rebellion(int colony_index);
// Lands transports of the list while the colony's infantry is below its
// limit; the number unloaded.
int Unload_Transports(int colony_index, const std::int16_t* ships, int count);
