// Leaders: skills, levels, experience, hiring value, cost and upkeep, names.
#include "game/model/leader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/notices.h"
#include "game/model/queries/location.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"

namespace {

// The cap Give_Officer_XP holds experience to; it fits the int16 experience field.
constexpr int kMaxExperience = 30000;
// Index into the owner's race_specials; a non-zero entry lets a leader reach level 5.
constexpr int kTraitLeadersHigher = 30;  // race special: leaders one level higher
constexpr int kMaxLevel = 5;

// clang-format off
// row, mask, group, value, divisor, points, name, format. The commando rows
// carry no points: the hiring value gives them by the leader's kind.
const s_skill kSkills[NUM_SKILL_ROWS] = {
    {0, 0x1, 0, 20, 1, 2, nullptr, "%d%%"},        {1, 0x2, 0, 30, 1, 4, nullptr, "%d%%"},
    {2, 0x4, 0, 20, 1, 0, nullptr, "+%d"},         {3, 0x8, 0, 30, 1, 0, nullptr, "+%d"},
    {4, 0x10, 0, 100, 1, 1, nullptr, "+%d%"},      {5, 0x20, 0, 150, 1, 2, nullptr, "+%d%"},
    {6, 0x1, 1, 20, 1, 3, nullptr, "%d%%"},        {7, 0x2, 1, 30, 1, 6, nullptr, "%d%%"},
    {8, 0x1, 2, 100, 1, 2, nullptr, "-%d%%"},      {9, 0x2, 2, 150, 1, 4, nullptr, "-%d%%"},
    {10, 0x40, 0, 600, 1, 2, nullptr, "-%dBC"},    {11, 0x80, 0, 900, 1, 4, nullptr, "-%dBC"},
    {12, 0x4, 2, 100, 1, 3, nullptr, "+%d%%"},     {13, 0x8, 2, 150, 1, 6, nullptr, "+%d%%"},
    {14, 0x4, 1, 50, 1, 3, nullptr, "+%d"},        {15, 0x8, 1, 75, 1, 6, nullptr, "+%d"},
    {16, 0x10, 2, 100, 1, 3, nullptr, "+%d%%"},    {17, 0x20, 2, 150, 1, 6, nullptr, "+%d%%"},
    {18, 0x10, 1, 50, 1, 2, nullptr, "+%d"},       {19, 0x20, 1, 75, 1, 4, nullptr, "+%d"},
    {20, 0x40, 1, 50, 1, 4, nullptr, "+%d"},       {21, 0x80, 1, 75, 1, 8, nullptr, "+%d"},
    {22, 0x40, 2, 10, 1, 1, nullptr, "+%d"},       {23, 0x80, 2, 15, 1, 2, nullptr, "+%d"},
    {24, 0x100, 2, 100, 1, 3, nullptr, "+%d%%"},   {25, 0x200, 2, 150, 1, 6, nullptr, "+%d%%"},
    {26, 0x400, 2, 100, 1, 2, nullptr, "+%d%%"},   {27, 0x800, 2, 150, 1, 4, nullptr, "+%d%%"},
    {28, 0x100, 0, 100, 1, 1, nullptr, "+10BC"},   {29, 0x200, 0, 100, 1, 2, nullptr, "+15BC"},
    {30, 0x100, 1, 10, 2, 1, nullptr, "+%d"},      {31, 0x200, 1, 15, 2, 2, nullptr, "+%d"},
    {32, 0x400, 0, 20, 1, 2, nullptr, "+%d"},      {33, 0x800, 0, 30, 1, 4, nullptr, "+%d"},
    {34, 0x400, 1, 50, 1, 3, nullptr, "+%d"},      {35, 0x800, 1, 75, 1, 6, nullptr, "+%d"},
    {36, 0x1000, 0, 50, 1, 2, nullptr, "+%d"},     {37, 0x2000, 0, 75, 1, 4, nullptr, "+%d"},
    {38, 0x1000, 2, 100, 1, 3, nullptr, "+%d%%"},  {39, 0x2000, 2, 150, 1, 6, nullptr, "+%d%%"},
    {40, 0x1000, 1, 20, 1, 1, nullptr, "+%d"},     {41, 0x2000, 1, 30, 1, 2, nullptr, "+%d"},
    {42, 0x4000, 2, 50, 1, 4, nullptr, "+%d%%"},   {43, 0x8000, 2, 75, 1, 8, nullptr, "+%d%%"},
    {44, 0x4000, 0, 20, 1, 3, nullptr, "+%d%%"},   {45, 0x8000, 0, 30, 1, 6, nullptr, "+%d%%"},
    {46, 0x10000, 2, 20, 1, 2, nullptr, "+%d"},    {47, 0x20000, 2, 30, 1, 4, nullptr, "+%d"},
    {48, 0x10000, 0, 20, 1, 2, nullptr, "+%d%%"},  {49, 0x20000, 0, 30, 1, 4, nullptr, "+%d%%"},
    {50, 0x40000, 0, 100, 1, 2, nullptr, "+%d%%"}, {51, 0x80000, 0, 150, 1, 4, nullptr, "+%d%%"},
    {52, 0x4000, 1, 50, 1, 3, nullptr, "+%d"},     {53, 0x8000, 1, 75, 1, 6, nullptr, "+%d"},
};
// clang-format on

const int kFemaleLeaders[] = {10, 22, 34, 37, 39, 60};

// An owner of -1 or any value outside 0..MAX_PLAYERS-1 counts as no owner.
bool Has_Owner(const s_leader& l) {
  return l.owner >= 0 && l.owner < MAX_PLAYERS;
}

bool Owner_Has_Trait(const s_leader& l) {
  return Has_Owner(l) && player[l.owner].race_specials[kTraitLeadersHigher] != 0;
}

// Either row of the wealth pair counts; such a leader costs double and pays no upkeep.
bool Has_Wealth(int leader) {
  return Officer_Has_General_Skill(0, leader, SKILL_WEALTH) ||
         Officer_Has_General_Skill(0, leader, SKILL_WEALTH + 1);
}

// The vowels of the article rule; the French texts also use a few accented
// letters stored in the places of these punctuation marks.
bool Starts_With_Vowel(const char* text, int language) {
  // An empty text is never a vowel. The second set is tested only for French.
  const char c = text[0];
  if (c != 0 && std::strchr("AEIOUaeiou", c) != nullptr) return true;
  return language == LANGUAGE_FRENCH && c != 0 && std::strchr("#$&=>[]{|}", c) != nullptr;
}

// Copies the constant table into the writable skill_data and blanks both level-name tables. It
// runs once at start-up and again at each module reset.
void Reset_Leader_Module() {
  std::copy(std::begin(kSkills), std::end(kSkills), std::begin(skill_data));
  for (auto& name : officer_level_names) name = "";
  for (auto& name : star_officer_level_names) name = "";
}

// A static object, so the reset runs before any code reads skill_data.
struct Leader_Module_Init {
  Leader_Module_Init() { Reset_Leader_Module(); }
} leader_module_init;

Module_Reset_Registration leader_reset("leader", Reset_Leader_Module);

}  // namespace

// Writable copy of kSkills that every skill query reads.
s_skill skill_data[NUM_SKILL_ROWS];

// clang-format off
const std::int16_t skill_name_strings[NUM_SKILL_ROWS] = {
    724, 725, 726, 727, 623, 728, 729, 730, 731, 732, 733, 734, 735, 736, 737, 738, 739, 740,
    741, 742, 743, 744, 745, 746, 747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758,
    759, 760, 761, 762, 672, 763, 764, 765, 766, 767, 768, 769, 770, 771, 772, 773, 774, 775,
};
// clang-format on

const std::int16_t officer_level_thresholds[6] = {0, 60, 150, 300, 500, 1000};
// Titles by level 0..5, empty after a reset. Leader_Name guards a null title only, so these must
// be set or left as "".
const char* officer_level_names[6];
const char* star_officer_level_names[6];

// The mask is tested alone, without the group. Masks repeat across groups (0x1 is in rows 0, 6 and
// 8), so row must be a general row; Leader_Has_Skill checks the group and the leader's kind.
bool Officer_Has_General_Skill(int, int leader, int row) {
  return (leaders[leader].general_skills & skill_data[row].mask) != 0;
}

bool Officer_Has_Special_Skill(int, int leader, int row) {
  return (leaders[leader].special_skills & skill_data[row].mask) != 0;
}

bool Leader_Has_Skill(int leader, int row) {
  const s_leader& l = leaders[leader];
  switch (skill_data[row].group) {
    case SKILL_GROUP_GENERAL:
      return (l.general_skills & skill_data[row].mask) != 0;
    case SKILL_GROUP_OFFICER:
      // A special skill counts only when the leader's kind matches the row's group, so an
      // officer's mask bits never pass as a colony skill.
      return l.kind == LEADER_SHIP_OFFICER && (l.special_skills & skill_data[row].mask) != 0;
    case SKILL_GROUP_COLONY:
      return l.kind == LEADER_COLONY_LEADER && (l.special_skills & skill_data[row].mask) != 0;
    default:
      return false;
  }
}

std::int16_t Officer_Skill_Bonus(int, int leader, int row) {
  // n = level + 1, rounded up through the divisor, times value over 10. Example: level 2 on row 30
  // (value 10, divisor 2) gives ceil(3 / 2) = 2, so 2 * 10 / 10 = 2; level 4 on row 0 gives 5 * 20
  // / 10 = 10.
  const int n = Leader_Level(leader) + 1;
  const int divisor = skill_data[row].divisor;
  return static_cast<std::int16_t>((n + divisor - 1) / divisor * skill_data[row].value / 10);
}

std::int16_t Skill_Bonus(int level, int row) {
  // Takes a level as given: (level / divisor + 1) * value / 10. Level 3 on row 30 gives (1 + 1) *
  // 10 / 10 = 2.
  return static_cast<std::int16_t>((level / skill_data[row].divisor + 1) * skill_data[row].value /
                                   10);
}

std::int16_t Bonus_For_Famous_Heroes(int player_index) {
  // The largest bonus of one leader, not a sum. Only the player's pool and assigned leaders count,
  // and a leader's basic row is checked before the advanced one.
  int best = 0;
  for (int i = 0; i < NUM_LEADERS; ++i) {
    const s_leader& l = leaders[i];
    if (l.owner != player_index) continue;
    if (l.status != LEADER_STATUS_POOL && l.status != LEADER_STATUS_ASSIGNED) continue;
    int bonus = 0;
    if (Officer_Has_General_Skill(player_index, i, SKILL_FAMOUS)) {
      bonus = Officer_Skill_Bonus(player_index, i, SKILL_FAMOUS);
    } else if (Officer_Has_General_Skill(player_index, i, SKILL_FAMOUS + 1)) {
      bonus = Officer_Skill_Bonus(player_index, i, SKILL_FAMOUS + 1);
    }
    best = std::max(best, bonus);
  }
  return static_cast<std::int16_t>(best);
}

std::int16_t Best_Diplomat_Skill_Bonus(int player_index) {
  int best = 0;
  for (int i = 0; i < NUM_LEADERS; ++i) {
    // Unlike the famous-heroes bonus, employed and offered leaders count here too
    // (Officer_Status_Ok).
    if (leaders[i].owner != player_index || !Officer_Status_Ok(i)) continue;
    int bonus = 0;
    if (Officer_Has_General_Skill(player_index, i, SKILL_DIPLOMAT)) {
      bonus = Officer_Skill_Bonus(player_index, i, SKILL_DIPLOMAT);
    } else if (Officer_Has_General_Skill(player_index, i, SKILL_DIPLOMAT + 1)) {
      bonus = Officer_Skill_Bonus(player_index, i, SKILL_DIPLOMAT + 1);
    }
    best = std::max(best, bonus);
  }
  return static_cast<std::int16_t>(best);
}

bool One_Leader_With_Galactic_Lore(int player_index) {
  // Reads only the player's omniscient flag; no leader is checked.
  return player[player_index].omniscient != 0;
}

std::int16_t Get_Officer_Base_Level(int experience, bool trait) {
  // Thresholds 0, 60, 150, 300, 500, 1000. Example: 700 gives 4; 1200 gives 5 only with the trait,
  // else 4.
  if (experience < officer_level_thresholds[1]) return 0;
  if (experience < officer_level_thresholds[2]) return 1;
  if (experience < officer_level_thresholds[3]) return 2;
  if (experience < officer_level_thresholds[4]) return 3;
  if (experience >= officer_level_thresholds[5] && trait) return 5;
  return 4;
}

std::int16_t Owned_Officer_Level(int leader) {
  const s_leader& l = leaders[leader];
  // The leader LEADER_NEVER_OFFERED never gets the trait's extra level.
  const bool trait = leader != LEADER_NEVER_OFFERED && Owner_Has_Trait(l);
  return std::min<std::int16_t>(Get_Officer_Base_Level(l.experience, trait), kMaxLevel);
}

std::int16_t Leader_Level(int leader) {
  // Owned leaders use their owner's trait. Unowned ones use Officer_Level, which caps at 4.
  if (Has_Owner(leaders[leader])) return Owned_Officer_Level(leader);
  return Officer_Level(leader);
}

std::int16_t Officer_Level(int leader) {
  return std::min<std::int16_t>(Get_Officer_Base_Level(leaders[leader].experience, false),
                                kMaxLevel);
}

std::int16_t Officer_Exp(int leader) {
  return leaders[leader].experience;
}

void Give_Officer_XP(int player_index, int leader, int amount) {
  s_leader& l = leaders[leader];
  // Levels are compared before and after. Example: 490 + 20 = 510 moves level 3 to 4, recalculates
  // a posted colony leader's star, and marks the leader for a level report.
  const int old_level = Leader_Level(leader);
  // Experience only grows (a negative amount or one past the cap changes nothing).
  const int grown = std::min(l.experience + amount, kMaxExperience);
  l.experience = static_cast<std::int16_t>(std::max<int>(l.experience, grown));
  const int new_level = Leader_Level(leader);
  if (new_level == old_level) return;
  if (l.kind == LEADER_COLONY_LEADER && l.location != -1) {
    Star_Colony_Calculation(l.location, player_index);
  }
  l.level_up = 1;
}

void Check_For_Officer_Level() {
  for (int i = 0; i < NUM_LEADERS; ++i) {
    const s_leader& l = leaders[i];
    if ((l.status == LEADER_STATUS_POOL || l.status == LEADER_STATUS_ASSIGNED) && l.owner != -1) {
      // One point per call for each owned leader in the pool or assigned.
      Give_Officer_XP(l.owner, i, 1);
    }
  }
}

void Increase_Officer_Level_By_One(int leader) {
  s_leader& l = leaders[leader];
  // Raises experience to the next level's threshold. At level 4 it sets 1000, which reads as level
  // 5 only when the owner has the trait.
  const int level =
      std::min<int>(Get_Officer_Base_Level(l.experience, Owner_Has_Trait(l)), kMaxLevel);
  if (level >= kMaxLevel) return;
  // A leader who already has more than the next threshold keeps it.
  const std::int16_t current = l.experience;
  l.experience = std::max(current, officer_level_thresholds[level + 1]);
}

bool Officer_Made_Level_Report(int player_index, bool show) {
  // Stops at the first owned, flagged leader in the pool or posted. With show false it only
  // answers whether one exists and keeps the flag. With show true it reports that one and clears
  // its flag, so the caller calls again for the next.
  for (int i = 0; i < NUM_LEADERS; ++i) {
    s_leader& l = leaders[i];
    const bool posted = l.status == LEADER_STATUS_ASSIGNED && l.location != -1;
    if (!posted && l.status != LEADER_STATUS_POOL) continue;
    if (l.owner != player_index || l.level_up == 0) continue;
    if (show) {
      int place = -1;
      if (l.location != -1) {
        if (l.kind == LEADER_COLONY_LEADER) {
          place = l.location;
        } else {
          const int code = ship[l.location].location;
          // A ship officer's place is the star found from the ship's location code; codes 500..999
          // give no place (-1).
          place = (code >= 500 && code < 1000) ? -1 : Absolute_Location(code);
        }
      }
      Tell_Leader_Gained_Level(place, i);
      l.level_up = 0;
    }
    return true;
  }
  return false;
}

std::int16_t Officer_Skill_Value(int leader) {
  const s_leader& l = leaders[leader];
  int value = 0;
  const int own_group = l.kind == LEADER_SHIP_OFFICER ? SKILL_GROUP_OFFICER : SKILL_GROUP_COLONY;
  for (int row = 0; row < NUM_SKILL_ROWS; ++row) {
    const s_skill& s = skill_data[row];
    if (s.group == SKILL_GROUP_GENERAL) {
      if ((l.general_skills & s.mask) == 0) continue;
      // The commando pair has no points in the table; an officer gets 3 or 6 for it and a colony
      // leader 1 or 2.
      if (row == SKILL_COMMANDO) {
        value += l.kind == LEADER_SHIP_OFFICER ? 3 : 1;
      } else if (row == SKILL_COMMANDO + 1) {
        value += l.kind == LEADER_SHIP_OFFICER ? 6 : 2;
      } else {
        value += s.points;
      }
    } else if (s.group == own_group && (l.special_skills & s.mask) != 0) {
      value += s.points;
    }
  }
  for (std::uint8_t tech : l.techs) {
    if (tech == 0) continue;
    const int field = tech < NUM_TECH_APPLICATIONS ? technology_applications[tech].field : -1;
    if (field < 0) {
      value = 1;
      continue;
    }
    // Each tech adds by its field's research cost: under 1000 adds 1, 1000..4999 adds 3, over 4999
    // adds 4.
    value += Get_Research_Cost_Skill_Value(technology_fields[field].cost);
  }
  return static_cast<std::int16_t>(value);
}

std::int16_t Officer_Cost(int player_index, int leader) {
  // Officer_Level ignores the trait. Example: value 6 at level 2 gives 6 * 3 * 10 = 180, doubled
  // to 360 with wealth; a famous bonus of 10 leaves 350. The result never drops below 0.
  const int level = Officer_Level(leader);
  int cost = static_cast<std::int16_t>(leaders[leader].value * (level + 1) * 10);
  if (Has_Wealth(leader)) cost *= 2;
  cost -= Bonus_For_Famous_Heroes(player_index);
  return static_cast<std::int16_t>(cost <= 0 ? 0 : cost);
}

std::int16_t Calculate_Officer_Cost(int player_index, int leader) {
  return Officer_Cost(player_index, leader);
}

std::int16_t Officer_Maintenance(int player_index, int leader) {
  // Otherwise the cost over 100, rounded up, with 1 as the least: 350 gives 4, and 0 gives 1.
  if (leader == LEADER_RESCUED_HERO || Has_Wealth(leader)) return 0;
  const int upkeep = (Officer_Cost(player_index, leader) + 99) / 100;
  return static_cast<std::int16_t>(std::max(upkeep, 1));
}

// Costs for the player in PLAYER_NUM.
void Get_Officer_Costs(int leader, std::int16_t* cost, std::int16_t* upkeep) {
  *cost = Officer_Cost(PLAYER_NUM, leader);
  *upkeep = Officer_Maintenance(PLAYER_NUM, leader);
  if (Has_Wealth(leader)) *upkeep = 0;
}

std::int16_t Get_Research_Cost_Skill_Value(std::int32_t cost) {
  // Cost buckets 1, 3 and 4, with no value of 2.
  if (cost < 1000) return 1;
  if (cost > 4999) return 4;
  return 3;
}

bool Officer_Status_Ok(int leader) {
  const int s = leaders[leader].status;
  return s == LEADER_STATUS_POOL || s == LEADER_STATUS_ASSIGNED || s == LEADER_STATUS_EMPLOYED ||
         s == LEADER_STATUS_OFFERED;
}

bool Leader_Can_Be_Assigned(int leader) {
  const int s = leaders[leader].status;
  // Unlike Officer_Status_Ok, limbo counts and employed and offered do not.
  return s == LEADER_STATUS_POOL || s == LEADER_STATUS_ASSIGNED || s == LEADER_STATUS_LIMBO;
}

void Get_Random_Skills(std::uint32_t* special, std::uint32_t* general, int group, int count,
                       bool allow_general) {
  *special = 0;
  *general = 0;
  // Each of the count draws is general when allow_general is set and Random(7) gives 1 or 2, and
  // in the given group otherwise.
  for (int k = 0; k < count; ++k) {
    int drawn = group;
    if (allow_general) {
      const int r = Random(7);
      if (r == 1 || r == 2) drawn = SKILL_GROUP_GENERAL;
    }
    std::uint32_t* mask = drawn == SKILL_GROUP_GENERAL ? general : special;
    int pick = 0;
    int n = 0;
    // Rows come in pairs (even basic, odd advanced). A pair already holding either row is passed
    // over. The nth pair still open replaces the pick when Random(n) gives 1, so every open pair
    // has the same chance, and then the basic or advanced row is taken at even odds.
    for (int row = 0; row < NUM_SKILL_ROWS; row += 2) {
      if (skill_data[row].group != drawn) continue;
      if ((*mask & (skill_data[row].mask | skill_data[row + 1].mask)) != 0) continue;
      ++n;
      if (Random(n) == 1) pick = Random(2) == 1 ? row : row + 1;
    }
    *mask |= skill_data[pick].mask;
  }
}

void Random_Skill2(std::uint32_t* general, std::uint32_t* special, bool colony, int* group,
                   int* pair) {
  // Pair j uses bit 2j as basic and 2j+1 as advanced. The general mask has 10 pairs, and the
  // special mask 9 for a colony leader and 8 otherwise.
  const int special_pairs = colony ? 9 : 8;
  int skills = 0;
  for (int j = 0; j < 10; ++j) skills += ((*general >> (2 * j)) & 3u) != 0;
  for (int j = 0; j < special_pairs; ++j) skills += ((*special >> (2 * j)) & 3u) != 0;
  // The general mask is chosen when Random(4) gives 1; otherwise the special mask.
  const bool on_general = Random(4) == 1;
  std::uint32_t* mask = on_general ? general : special;
  const int pairs = on_general ? 10 : special_pairs;
  *group = on_general ? 0 : 1;
  *pair = -1;
  for (int tries = 0; tries < 100; ++tries) {
    const int j = Random(pairs) - 1;
    const std::uint32_t basic = 1u << (2 * j);
    const std::uint32_t advanced = 2u << (2 * j);
    // A basic skill becomes its advanced row, and the pair is returned.
    if ((*mask & basic) != 0) {
      *mask = (*mask & ~basic) | advanced;
      *pair = j;
      return;
    }
    // An empty pair gets a basic skill only while fewer than 5 pairs are held. A leader with none
    // at all always gets pollution control in the special mask, whichever mask was drawn. A pair
    // already advanced draws again; after 100 failed tries *pair stays -1.
    if ((*mask & advanced) == 0 && skills < 5) {
      if (skills == 0) {
        *special |= skill_data[SKILL_POLLUTION_CONTROL].mask;
        *group = 1;
        *pair = 0;
      } else {
        *mask |= basic;
        *pair = j;
      }
      return;
    }
  }
}

void Random_Skill(std::uint32_t* general, std::uint32_t* special, bool colony) {
  int group = 0;
  int pair = 0;
  // Same choice as Random_Skill2, with the group and pair thrown away.
  Random_Skill2(general, special, colony, &group, &pair);
}

const char* Leader_Name(int leader, bool with_epithet) {
  const s_leader& l = leaders[leader];
  const int level = Leader_Level(leader);
  const char* title =
      l.kind == LEADER_COLONY_LEADER ? star_officer_level_names[level] : officer_level_names[level];
  // The copies are one byte longer than the fields, so a name filling its whole field still prints
  // as a terminated string.
  char name[sizeof(l.name) + 1] = {};
  std::memcpy(name, l.name, sizeof(l.name));
  char epithet[sizeof(l.epithet) + 1] = {};
  std::memcpy(epithet, l.epithet, sizeof(l.epithet));
  const char* article = "";
  char italian[32] = {};
  // Article by language: Italian asks Get_Italian_The; French before a vowel uses message 390;
  // then female 386, else 272. Without an epithet both article and epithet print empty.
  if (with_epithet && epithet[0] != 0) {
    const int language = Current_Language();
    if (language == LANGUAGE_ITALIAN) {
      Get_Italian_The(leader, italian);
      article = italian;
    } else if (language == LANGUAGE_FRENCH && Starts_With_Vowel(epithet, language)) {
      article = Q_Message(390);
    } else if (Officer_Is_Female(leader)) {
      article = Q_Message(386);
    } else {
      article = Q_Message(272);
    }
  } else {
    epithet[0] = 0;
  }
  // The result is the shared temp_string, so the next call overwrites it; Officer_Name copies it
  // out.
  std::snprintf(temp_string, sizeof(temp_string), "%s %s%s%s", title ? title : "", name, article,
                epithet);
  return temp_string;
}

void Officer_Name(char* out, int, int leader) {
  std::strcpy(out, Leader_Name(leader, false));
}

bool Officer_Is_Female(int leader) {
  // Only the six listed leaders count as female.
  return std::find(std::begin(kFemaleLeaders), std::end(kFemaleLeaders), leader) !=
         std::end(kFemaleLeaders);
}

void Get_Italian_The(int leader, char* out) {
  const char* article;
  // The vowel test comes first, so a female leader whose epithet starts with a vowel gets message
  // 390. The output is cut to 32 bytes.
  if (Starts_With_Vowel(leaders[leader].epithet, Current_Language())) {
    article = Q_Message(390);
  } else if (Officer_Is_Female(leader)) {
    article = Q_Message(386);
  } else if (leader == 26 || leader == 43 || leader == 52) {
    article = ", lo ";
  } else {
    article = Q_Message(272);
  }
  std::snprintf(out, 32, "%s", article);
}

std::uint8_t* Load_Officer_Picture(int leader, std::uint8_t* block, bool first, int size) {
  // The base entry by picture size is 21, 210 or 277, and 0 for any other size; the darkened
  // portraits start at 143.
  int base = 0;
  if (size == 0) base = 21;
  if (size == 1) base = 210;
  if (size == 2) base = 277;
  const int entry = leaders[leader].portrait + base;
  return first ? Far_Reload("OFFICER.LBX", entry, block)
               : Far_Reload_Next("OFFICER.LBX", entry, block);
}

std::uint8_t* Load_Darkened_Officer_Picture(int leader, std::uint8_t* block, bool first) {
  const int entry = leaders[leader].portrait + 143;
  return first ? Far_Reload("OFFICER.LBX", entry, block)
               : Far_Reload_Next("OFFICER.LBX", entry, block);
}

std::int16_t Get_Advanced_Government_Type(int player_index) {
  // race_specials[0] halved maps 0..3 to types 1, 3, 5, 7: a value of 5 gives 5 / 2 = 2, so type
  // 5. Any value from 8 up gives 0.
  switch (player[player_index].race_specials[0] / 2) {
    case 0:
      return 1;
    case 1:
      return 3;
    case 2:
      return 5;
    case 3:
      return 7;
    default:
      return 0;
  }
}

std::int16_t Get_Advanced_Government_Tech(int type) {
  // Only the odd types 1, 3, 5 and 7 have a tech; any other type gives 0.
  switch (type) {
    case 1:
      return 42;
    case 3:
      return 92;
    case 5:
      return 65;
    case 7:
      return 77;
    default:
      return 0;
  }
}

void Init_Leaders() {
  const std::uint8_t* records =
      Far_Reload_Data(Get_Officer_Data_LBX_Name(), 0, screen_seg, 0, NUM_LEADERS, sizeof(s_leader));
  // Overwrites every leader, so any game state in leaders is replaced by the archive's records.
  std::memcpy(leaders, records, sizeof(s_leader) * NUM_LEADERS);
  for (int i = 0; i < NUM_LEADERS; ++i) {
    s_leader& l = leaders[i];
    // Names from the archive are kept terminated.
    l.name[sizeof(l.name) - 1] = 0;
    l.epithet[sizeof(l.epithet) - 1] = 0;
    std::uint32_t special = 0;
    std::uint32_t general = 0;
    // Two leaders get five fresh skill draws in their own group, each with a chance to land in the
    // general group.
    if (i == LEADER_RANDOM_COLONY_SKILLS) {
      Get_Random_Skills(&special, &general, SKILL_GROUP_COLONY, 5, true);
      l.special_skills = special;
      l.general_skills = general;
    } else if (i == LEADER_RANDOM_OFFICER_SKILLS) {
      Get_Random_Skills(&special, &general, SKILL_GROUP_OFFICER, 5, true);
      l.special_skills = special;
      l.general_skills = general;
    } else if (i == LEADER_RESCUED_HERO) {
      l.techs[0] = static_cast<std::uint8_t>(Random(102) - 1);
      l.techs[1] = static_cast<std::uint8_t>(Random(102) + 101);
    }
    // The value is computed after the skills and techs are set, since it is built from them.
    l.value = Officer_Skill_Value(i);
    Qov_Update();
  }
}

void Init_Officers() {}
