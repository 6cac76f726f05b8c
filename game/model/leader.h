// Leaders: the 67 named ship officers and colony leaders, their skills,
// levels, experience, hiring value, cost and upkeep, and their names.
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One leader, saved raw in every saved game and network image.
struct s_leader {
  char name[15];                 // NUL-terminated
  char epithet[20];              // NUL-terminated, empty = none
  std::uint8_t kind;             // LEADER_SHIP_OFFICER or LEADER_COLONY_LEADER
  std::int16_t experience;       // 0..30000
  std::uint32_t general_skills;  // two bits a general skill
  std::uint32_t special_skills;  // ship-officer or colony-leader skills, by kind
  std::uint8_t techs[3];         // carried technology applications, 0 none
  std::uint8_t portrait;         // picture number in the leader picture archive
  std::int16_t value;            // hiring value, computed at game start
  std::uint8_t reserved;         // left as loaded
  std::int16_t location;         // ship (officer) or star (colony leader), -1 none
  std::uint8_t eta;              // turns to arrival while posted; turns waited while offered
  std::uint8_t level_up;         // 1 while a level change is still to be reported
  std::uint8_t status;           // LEADER_STATUS_*
  std::int8_t owner;             // employing or offered-to player, -1 none
};
#pragma pack(pop)
static_assert(sizeof(s_leader) == 59);
static_assert(offsetof(s_leader, epithet) == 15);
static_assert(offsetof(s_leader, kind) == 35);
static_assert(offsetof(s_leader, experience) == 36);
static_assert(offsetof(s_leader, general_skills) == 38);
static_assert(offsetof(s_leader, special_skills) == 42);
static_assert(offsetof(s_leader, techs) == 46);
static_assert(offsetof(s_leader, portrait) == 49);
static_assert(offsetof(s_leader, value) == 50);
static_assert(offsetof(s_leader, location) == 53);
static_assert(offsetof(s_leader, eta) == 55);
static_assert(offsetof(s_leader, level_up) == 56);
static_assert(offsetof(s_leader, status) == 57);
static_assert(offsetof(s_leader, owner) == 58);

constexpr int NUM_LEADERS = 67;

constexpr std::uint8_t LEADER_SHIP_OFFICER = 0;
constexpr std::uint8_t LEADER_COLONY_LEADER = 1;

constexpr std::uint8_t LEADER_STATUS_POOL = 0;       // employed, unassigned
constexpr std::uint8_t LEADER_STATUS_ASSIGNED = 1;   // on a ship or star
constexpr std::uint8_t LEADER_STATUS_LIMBO = 2;      // taken off its post on the leaders screen
constexpr std::uint8_t LEADER_STATUS_EMPLOYED = 3;   // counted as employed; never set
constexpr std::uint8_t LEADER_STATUS_OFFERED = 4;    // offered for hire to its owner
constexpr std::uint8_t LEADER_STATUS_MAROONED = 5;   // waiting at the star in location
constexpr std::uint8_t LEADER_STATUS_HERO_LOST = 6;  // rescued hero without room
constexpr std::uint8_t LEADER_STATUS_DEAD = 254;
constexpr std::uint8_t LEADER_STATUS_NOT_IN_PLAY = 255;

// Leaders with fixed rules.
constexpr int LEADER_RANDOM_COLONY_SKILLS = 41;   // random colony-leader skills at game start
constexpr int LEADER_GOVERNMENT_TECH = 47;        // brings the government's technology
constexpr int LEADER_RANDOM_OFFICER_SKILLS = 52;  // random ship-officer skills at game start
constexpr int LEADER_RESCUED_HERO = 65;           // comes with the hero ship
constexpr int LEADER_NEVER_OFFERED = 66;

// Marooned leaders are drawn from leaders 0..LEADER_MAROONED_LAST.
constexpr int LEADER_MAROONED_LAST = 37;

// Skill groups of the skill table.
constexpr std::uint8_t SKILL_GROUP_GENERAL = 0;
constexpr std::uint8_t SKILL_GROUP_OFFICER = 1;
constexpr std::uint8_t SKILL_GROUP_COLONY = 2;

// One skill grade of the skill table (basic grade in even rows, advanced in odd).
struct s_skill {
  std::uint8_t row;
  std::uint32_t mask;    // bit in the mask the group names
  std::uint8_t group;    // SKILL_GROUP_*
  std::int16_t value;    // bonus per level step, in tenths
  std::uint8_t divisor;  // levels per bonus step
  std::uint8_t points;   // added to the hiring value
  const char* name;      // filled from the language strings at start-up
  const char* format;    // display format of the bonus
};

constexpr int NUM_SKILL_ROWS = 54;
extern s_skill skill_data[NUM_SKILL_ROWS];
// Language string of each row's name.
extern const std::int16_t skill_name_strings[NUM_SKILL_ROWS];

// Skill rows by name (basic grade; the advanced grade is the next row).
enum Skill_Row : int {
  SKILL_ASSASSIN = 0,
  SKILL_COMMANDO = 2,
  SKILL_DIPLOMAT = 4,
  SKILL_ENGINEER = 6,
  SKILL_POLLUTION_CONTROL = 8,
  SKILL_FAMOUS = 10,
  SKILL_FARMING = 12,
  SKILL_FIGHTER_PILOT = 14,
  SKILL_FINANCE = 16,
  SKILL_GALACTIC_LORE = 18,
  SKILL_HELMSMAN = 20,
  SKILL_INSTRUCTOR = 22,
  SKILL_INDUSTRY = 24,
  SKILL_GROWTH = 26,
  SKILL_WEALTH = 28,
  SKILL_NAVIGATOR = 30,
  SKILL_COMMAND = 32,
  SKILL_ORDNANCE = 34,
  SKILL_RESEARCH = 36,
  SKILL_SCIENCE = 38,
  SKILL_SECURITY = 40,
  SKILL_MORALE = 42,
  SKILL_SPYING = 44,
  SKILL_NINTH_COLONY = 46,
  SKILL_COUNTER_SPYING = 48,
  SKILL_TRADE = 50,
  SKILL_WEAPONRY = 52,
};

// Experience at which each level 0..5 begins.
extern const std::int16_t officer_level_thresholds[6];
// Level titles (six each), filled from the language strings at start-up.
extern const char* officer_level_names[6];
extern const char* star_officer_level_names[6];

// The game's leader records (allocated with the game arrays).
extern s_leader* leaders;

// Skill queries.
bool Officer_Has_General_Skill(int player, int leader, int row);
bool Officer_Has_Special_Skill(int player, int leader, int row);
// True when the leader has the skill row in the mask its group names (a
// special row of the other kind's group never matches).
bool Leader_Has_Skill(int leader, int row);
std::int16_t Officer_Skill_Bonus(int player, int leader, int row);
std::int16_t Skill_Bonus(int level, int row);
std::int16_t Bonus_For_Famous_Heroes(int player);
std::int16_t Best_Diplomat_Skill_Bonus(int player);
bool One_Leader_With_Galactic_Lore(int player);

// Levels and experience.
std::int16_t Get_Officer_Base_Level(int experience, bool trait);
std::int16_t Owned_Officer_Level(int leader);
// The level of a leader with or without an owner.
std::int16_t Leader_Level(int leader);
std::int16_t Officer_Level(int leader);
std::int16_t Officer_Exp(int leader);
void Give_Officer_XP(int player, int leader, int amount);
void Check_For_Officer_Level();
void Increase_Officer_Level_By_One(int leader);
bool Officer_Made_Level_Report(int player, bool show);

// Value, cost and upkeep.
std::int16_t Officer_Skill_Value(int leader);
std::int16_t Officer_Cost(int player, int leader);
std::int16_t Calculate_Officer_Cost(int player, int leader);
std::int16_t Officer_Maintenance(int player, int leader);
void Get_Officer_Costs(int leader, std::int16_t* cost, std::int16_t* upkeep);
std::int16_t Get_Research_Cost_Skill_Value(std::int32_t cost);

// Status tests.
bool Officer_Status_Ok(int leader);
bool Leader_Can_Be_Assigned(int leader);

// Random skills.
void Get_Random_Skills(std::uint32_t* special, std::uint32_t* general, int group, int count,
                       bool allow_general);
void Random_Skill(std::uint32_t* general, std::uint32_t* special, bool colony);
void Random_Skill2(std::uint32_t* general, std::uint32_t* special, bool colony, int* group,
                   int* pair);

// Names and pictures.
const char* Leader_Name(int leader, bool with_epithet);
void Officer_Name(char* out, int ignored, int leader);
bool Officer_Is_Female(int leader);
void Get_Italian_The(int leader, char* out);
// The leader's portrait from the leaders' picture archive, loaded into the
// block as its first sub-block (first) or its next one: size 0 full, 1 and
// 2 the two smaller ones; the darkened one of a leader not yet arrived.
std::uint8_t* Load_Officer_Picture(int leader, std::uint8_t* block, bool first, int size);
std::uint8_t* Load_Darkened_Officer_Picture(int leader, std::uint8_t* block, bool first);

// Government technologies brought by the government leader.
std::int16_t Get_Advanced_Government_Type(int player);
std::int16_t Get_Advanced_Government_Tech(int type);

// Loads the 67 records from the leader archive of the language and sets the
// start-of-game values (random skills, the hero's technologies, the values).
void Init_Leaders();
void Init_Officers();
