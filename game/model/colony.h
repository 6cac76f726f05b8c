// The colony record (a colony or an outpost on one planet) and its packed
// population units.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int MAX_COLONIES = 250;
constexpr int MAX_POPULATION_UNITS = 42;
constexpr int COLONY_QUEUE_LEN = 7;
constexpr int NUM_BUILDING_FLAGS = 49;
constexpr int NUM_RACE_CODES = 10;

// Race codes of a population unit besides the empire races 0..7.
constexpr int RACE_CODE_ANDROID = 8;
constexpr int RACE_CODE_NATIVE = 9;

// Jobs of a population unit.
constexpr int JOB_FARMER = 0;
constexpr int JOB_WORKER = 1;
constexpr int JOB_SCIENTIST = 2;

// Occupation policy 4: not yet chosen.
constexpr std::uint8_t OCCUPATION_NOT_CHOSEN = 4;

#pragma pack(push, 1)

struct s_colony {
  std::int8_t owner;          // 0..7; -1 = free slot
  std::uint8_t reserved_for;  // empire holding this free slot this turn, 255 none
  std::int16_t planet;
  std::int16_t invasion_value;  // -1 at creation; low byte read by the invasion code
  std::uint8_t outpost;
  std::int8_t morale;  // steps of 5 per cent
  std::int16_t pollution;
  std::uint8_t population;  // units in use, 0..42
  std::uint8_t specialty;   // 0 farming, 1 industry, 2 research, 255 none
  std::uint32_t pop_unit[MAX_POPULATION_UNITS];
  std::int16_t growth_store[NUM_RACE_CODES];
  std::int16_t growth_this_turn[NUM_RACE_CODES];
  std::uint8_t turns_owned;
  std::uint8_t food_per_farmer;  // half units
  std::uint8_t industry_per_worker;
  std::uint8_t research_per_scientist;
  std::uint8_t farmable;
  std::uint8_t reserved_225;
  std::uint8_t effective_climate;
  std::uint8_t reserved_227[4];
  std::int16_t food;
  std::int16_t industry;
  std::int16_t research;
  std::int16_t money;
  std::uint8_t food_upkeep;
  std::uint8_t industry_upkeep;
  std::uint8_t cleared_241;
  std::uint8_t money_upkeep;
  std::int16_t food_imported;
  std::int16_t industry_upkeep_paid;
  std::uint8_t reserved_247[2];
  std::int16_t net_money_cost;
  std::uint8_t automation;
  std::uint8_t food_need_own;
  std::uint8_t food_need_other;
  std::uint8_t food_need_conquered;
  std::uint8_t food_need_natives;
  std::uint8_t industry_need_own;
  std::uint8_t industry_need_androids;
  std::uint8_t industry_need_other;
  std::uint8_t industry_need_conquered;
  std::uint8_t food_need_by_race[8];
  std::uint8_t industry_need_by_race[8];
  std::uint8_t food_replicated;
  std::int16_t queue[COLONY_QUEUE_LEN];  // product codes, -1 empty
  std::int16_t last_completion;          // -1 none
  std::int16_t production_stored;
  std::int16_t industry_taxed;
  std::uint8_t autobuild;
  std::uint8_t reserved_298[2];
  std::int16_t production_bought;
  std::uint8_t assimilation_points;
  std::uint8_t occupation_policy;
  std::int16_t infantry;
  std::int16_t tanks;
  std::uint8_t tank_counter;
  std::uint8_t infantry_counter;
  std::uint8_t building[NUM_BUILDING_FLAGS];  // byte n nonzero = building n stands
  std::int16_t screen_state;
};

#pragma pack(pop)

static_assert(sizeof(s_colony) == 361);
static_assert(offsetof(s_colony, reserved_for) == 1);
static_assert(offsetof(s_colony, planet) == 2);
static_assert(offsetof(s_colony, invasion_value) == 4);
static_assert(offsetof(s_colony, outpost) == 6);
static_assert(offsetof(s_colony, morale) == 7);
static_assert(offsetof(s_colony, pollution) == 8);
static_assert(offsetof(s_colony, population) == 10);
static_assert(offsetof(s_colony, specialty) == 11);
static_assert(offsetof(s_colony, pop_unit) == 12);
static_assert(offsetof(s_colony, growth_store) == 180);
static_assert(offsetof(s_colony, growth_this_turn) == 200);
static_assert(offsetof(s_colony, turns_owned) == 220);
static_assert(offsetof(s_colony, farmable) == 224);
static_assert(offsetof(s_colony, effective_climate) == 226);
static_assert(offsetof(s_colony, food) == 231);
static_assert(offsetof(s_colony, money) == 237);
static_assert(offsetof(s_colony, food_upkeep) == 239);
static_assert(offsetof(s_colony, money_upkeep) == 242);
static_assert(offsetof(s_colony, food_imported) == 243);
static_assert(offsetof(s_colony, industry_upkeep_paid) == 245);
static_assert(offsetof(s_colony, net_money_cost) == 249);
static_assert(offsetof(s_colony, automation) == 251);
static_assert(offsetof(s_colony, food_need_own) == 252);
static_assert(offsetof(s_colony, industry_need_own) == 256);
static_assert(offsetof(s_colony, food_need_by_race) == 260);
static_assert(offsetof(s_colony, industry_need_by_race) == 268);
static_assert(offsetof(s_colony, food_replicated) == 276);
static_assert(offsetof(s_colony, queue) == 277);
static_assert(offsetof(s_colony, last_completion) == 291);
static_assert(offsetof(s_colony, production_stored) == 293);
static_assert(offsetof(s_colony, industry_taxed) == 295);
static_assert(offsetof(s_colony, autobuild) == 297);
static_assert(offsetof(s_colony, production_bought) == 300);
static_assert(offsetof(s_colony, assimilation_points) == 302);
static_assert(offsetof(s_colony, occupation_policy) == 303);
static_assert(offsetof(s_colony, infantry) == 304);
static_assert(offsetof(s_colony, tanks) == 306);
static_assert(offsetof(s_colony, tank_counter) == 308);
static_assert(offsetof(s_colony, infantry_counter) == 309);
static_assert(offsetof(s_colony, building) == 310);
static_assert(offsetof(s_colony, screen_state) == 359);

// Population unit: race code bits 0-3, loyalty 4-6, job 7-8, assigned 9,
// conquered 10; bits 11-31 zero.
constexpr std::uint32_t POP_RACE_MASK = 0x00Fu;
constexpr std::uint32_t POP_LOYALTY_MASK = 0x070u;
constexpr std::uint32_t POP_JOB_MASK = 0x180u;
constexpr std::uint32_t POP_ASSIGNED_BIT = 0x200u;
constexpr std::uint32_t POP_CONQUERED_BIT = 0x400u;

inline int Pop_Race(std::uint32_t u) {
  return static_cast<int>(u & POP_RACE_MASK);
}
inline int Pop_Loyalty(std::uint32_t u) {
  return static_cast<int>((u & POP_LOYALTY_MASK) >> 4);
}
inline int Pop_Job(std::uint32_t u) {
  return static_cast<int>((u & POP_JOB_MASK) >> 7);
}
inline bool Pop_Assigned(std::uint32_t u) {
  return (u & POP_ASSIGNED_BIT) != 0;
}
inline bool Pop_Conquered(std::uint32_t u) {
  return (u & POP_CONQUERED_BIT) != 0;
}

inline std::uint32_t Pop_With_Race(std::uint32_t u, int race) {
  return (u & ~POP_RACE_MASK) | (static_cast<std::uint32_t>(race) & 0xFu);
}
inline std::uint32_t Pop_With_Loyalty(std::uint32_t u, int loyalty) {
  return (u & ~POP_LOYALTY_MASK) | ((static_cast<std::uint32_t>(loyalty) & 0x7u) << 4);
}
inline std::uint32_t Pop_With_Job(std::uint32_t u, int job) {
  return (u & ~POP_JOB_MASK) | ((static_cast<std::uint32_t>(job) & 0x3u) << 7);
}
inline std::uint32_t Pop_With_Assigned(std::uint32_t u, bool on) {
  return on ? (u | POP_ASSIGNED_BIT) : (u & ~POP_ASSIGNED_BIT);
}
inline std::uint32_t Pop_With_Conquered(std::uint32_t u, bool on) {
  return on ? (u | POP_CONQUERED_BIT) : (u & ~POP_CONQUERED_BIT);
}
// A working unit of the given race, loyalty and job (as growth makes it).
inline std::uint32_t Make_Pop_Unit(int race, int loyalty, int job) {
  return Pop_With_Assigned(Pop_With_Job(Pop_With_Loyalty(Pop_With_Race(0, race), loyalty), job),
                           true);
}

// Constant tables of the colony economy.
// Industry per worker by the planet's mineral class 0..4.
inline constexpr std::int16_t minerals_per_mine[5] = {1, 2, 3, 5, 8};
// Per cent added to the money upkeep by the effective climate 0..9.
inline constexpr std::int16_t climate_maintenance_modifiers[10] = {50, 25, 0, 25, 0, 0, 0, 0, 0, 0};
// Morale by government 0..7 (unification, 6 and 7, has none).
inline constexpr std::int16_t government_morale_modifiers[8] = {-4, -4, -4, 0, 0, 0, 0, 0};
// Morale lost without a capital, by government / 2 for 0..2.
inline constexpr std::int16_t government_morale_penalties[3] = {-10, -7, -4};
inline constexpr std::int16_t government_morale_bonuses[8] = {4, 4, 4, 4, 0, 0, 0, 0};
// By difficulty 0..4.
inline constexpr std::int16_t difficulty_job_bonuses[5] = {-10, 0, 10, 20, 40};
inline constexpr std::int16_t industry_mineral_table[5] = {5, 8, 10, 15, 20};
// By planet size 0..4.
inline constexpr std::int16_t pollution_tolerance_by_size[5] = {2, 4, 6, 8, 10};
inline constexpr std::int16_t difficulty_bc_bonuses[5] = {0, 0, 1, 2, 3};
// By climate 0..9.
inline constexpr std::int16_t climate_population_percents[10] = {25, 25, 25, 25, 25,
                                                                 25, 40, 60, 80, 100};
// By government 0..7.
inline constexpr std::int16_t government_assimilation_table[8] = {30, 60, 30, 60, 60, 120, 12, 16};
// By climate 0..9.
inline constexpr std::int16_t food_per_farmer_table[10] = {0, 0, 0, 1, 1, 2, 2, 1, 2, 3};
// By planet size 0..4.
inline constexpr std::int16_t planet_max_population[5] = {5, 10, 15, 20, 25};
inline constexpr std::int16_t planet_max_farms[5] = {2, 4, 5, 7, 10};

// The colony leader serving the colony: the leader its star holds for the
// owner, -1 when there is none or that leader is still on the way.
int Colony_Officer(int colony_index);
// The owner's bit of the star's blockade mask.
bool Colony_Is_Blockaded(int colony_index);
// Units of one race code in the colony.
int Colony_N_Pops_Of_Empire(int colony_index, int race_code);
// -4 when the colony holds units of two or more empire races (0..7) and
// building 1 does not stand, else 0.
int Mixed_Race_Morale_Penalty(int colony_index);
// A signed quotient for the explanation texts ("+3", "-0.25", "+0.025"; "0"
// for a zero divisor); the text lives in one static buffer, overwritten by
// the next call.
const char* Format_Quotient(int a, int b);
