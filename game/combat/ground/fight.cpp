// The two sides of a ground battle: their bonuses, their figures and the
// exchanges until one side has no unit left.
#include <algorithm>
#include <cstring>

#include "engine/special/random.h"
#include "game/combat/ground/ground.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/research/application_ids.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"

using namespace colony_rules;

namespace {

// Ground technologies.
// Race traits of ground combat (race_specials index).
constexpr int RACE_TRAIT_GROUND_COMBAT = 8;
// What the non-player owners fight with.
constexpr int MONSTER_ARMOR_ROW = 6;
// Table rows used for owners outside the player range.
constexpr int MONSTER_SHIELD_ROW = 1;
constexpr int MONSTER_RIFLE_ROW = 5;
// Marks that no kind was wounded or lost this round.
constexpr std::uint8_t NO_KIND = 255;
// The ground skill: a general skill, lower grade bit 2, higher bit 3.
constexpr std::uint32_t GROUND_SKILL_LOWER = 1u << 2;
constexpr std::uint32_t GROUND_SKILL_HIGHER = 1u << 3;

int Equipment(const s_ground_combat_bonuses& b) {
  // A side's own sum feeds its tanks, infantry and militia; the opponent's sum feeds the
  // irregulars.
  return b.armor_strength + b.ground_tech + b.shield_strength + b.rifle_strength;
}

std::uint8_t First_Kind_With_Units(const s_ground_combat_info& side) {
  for (int k = 0; k < NUM_GROUND_KINDS; ++k) {
    if (side.units[k] > 0) return static_cast<std::uint8_t>(k);
  }
  return GROUND_NONE_LEFT;
}

// The front kind absorbs every hit. Each hits_per_unit hits cost one unit and reset the counter;
// when the kind runs out, the front moves to the first kind with units in index order. Example:
// with 3 hits per tank, hits 1 and 2 wound and hit 3 loses a tank.
void Take_Hit(s_ground_combat_info& side) {
  side.wounded_kind = side.lost_kind = NO_KIND;
  const int k = side.front;
  if (k >= GROUND_NONE_LEFT) return;
  ++side.front_hits;
  if (side.front_hits >= side.hits_per_unit[k]) {
    --side.units[k];
    side.lost_kind = static_cast<std::uint8_t>(k);
    side.front_hits = 0;
    if (side.units[k] <= 0) side.front = First_Kind_With_Units(side);
  } else {
    side.wounded_kind = static_cast<std::uint8_t>(k);
  }
}

// A side record with its owner, opponent, colony and bonuses.
void Begin_Side(s_ground_combat_info* side, int owner, int opponent, int colony_index,
                bool defending) {
  // The whole record is zeroed, so units and strengths start at 0 until filled.
  std::memset(side, 0, sizeof *side);
  side->owner = static_cast<std::uint8_t>(owner);
  side->opponent = static_cast<std::uint8_t>(opponent);
  side->colony = static_cast<std::int16_t>(colony_index);
  Compute_Player_Ground_Combat_Bonuses(owner, &side->bonuses, defending);
}

void Colony_Troops(s_ground_combat_info* side, int colony_index) {
  const s_colony& c = colony[colony_index];
  side->units[GROUND_TANKS] = c.tanks;
  side->units[GROUND_INFANTRY] = c.infantry;
  side->units[GROUND_MILITIA] = static_cast<std::int16_t>(Colony_N_Militia(colony_index));
}

int Skill_Grade(int leader) {
  if (leader < 0 || leader >= NUM_LEADERS || leaders == nullptr) return 0;
  const std::uint32_t mask = leaders[leader].general_skills;
  // When both bits are set, the higher grade counts.
  if (mask & GROUND_SKILL_HIGHER) return 2;
  if (mask & GROUND_SKILL_LOWER) return 1;
  return 0;
}

}  // namespace

// Owners outside the player range get every bonus at once and difficulty 2 * Difficulty() - 4.
// Players get only what they know, and a difficulty of 0 under the human objective, else
// Difficulty() - 2; e.g. at Difficulty() 3, monsters get +2 and computer players +1.
void Compute_Player_Ground_Combat_Bonuses(int owner, s_ground_combat_bonuses* b, bool defending) {
  std::memset(b, 0, sizeof *b);
  if (owner < 0 || owner >= MAX_PLAYERS) {
    b->ground_tech = 10;
    b->tank_strength = 10;
    b->tank_extra_hit = 1;
    b->infantry_strength = 10;
    b->infantry_extra_hit = 1;
    b->armor_application = static_cast<std::uint8_t>(armor[MONSTER_ARMOR_ROW].application & 0xFF);
    b->armor_strength = armor[MONSTER_ARMOR_ROW].ground_bonus;
    b->shield_application =
        static_cast<std::uint8_t>(personal_shields[MONSTER_SHIELD_ROW].application & 0xFF);
    b->shield_strength = personal_shields[MONSTER_SHIELD_ROW].bonus;
    b->rifle_application = static_cast<std::uint8_t>(rifles[MONSTER_RIFLE_ROW].application & 0xFF);
    b->rifle_strength = rifles[MONSTER_RIFLE_ROW].bonus;
    b->difficulty = static_cast<std::int8_t>(2 * Difficulty() - 4);
    return;
  }
  const s_player& p = player[owner];
  if (Knows(owner, APP_GROUND_BONUS)) b->ground_tech = 10;
  if (Knows(owner, APP_BETTER_TANKS)) {
    b->tank_strength = 10;
    b->tank_extra_hit = 1;
  }
  if (Knows(owner, APP_POWERED_ARMOR)) {
    b->infantry_strength = 10;
    b->infantry_extra_hit = 1;
  }
  const s_armor& a = armor[Player_Best_Armor(&p)];
  b->armor_application = static_cast<std::uint8_t>(a.application & 0xFF);
  b->armor_strength = a.ground_bonus;
  const s_ground_row& s = personal_shields[Player_Best_Personal_Shield(&p)];
  b->shield_application = static_cast<std::uint8_t>(s.application & 0xFF);
  b->shield_strength = s.bonus;
  const s_ground_row& r = rifles[Player_Best_Rifle(&p)];
  b->rifle_application = static_cast<std::uint8_t>(r.application & 0xFF);
  b->rifle_strength = r.bonus;
  b->race_trait = p.race_specials[RACE_TRAIT_GROUND_COMBAT];
  if (p.race_specials[RACE_TRAIT_HEAVY_GRAVITY] != 0) {
    b->heavy_gravity_hit = 1;
  } else if (p.race_specials[RACE_TRAIT_LOW_GRAVITY] != 0) {
    // Heavy gravity wins; the low-gravity penalty applies only without it.
    b->low_gravity_penalty = -10;
  }
  // The subterranean bonus applies only to the defending side.
  if (defending && p.race_specials[RACE_TRAIT_SUBTERRANEAN] != 0) b->defence_trait = 10;
  b->difficulty = static_cast<std::int8_t>(p.objective == OBJECTIVE_HUMAN ? 0 : Difficulty() - 2);
}

void Compute_Colony_Officer_Bonus(int colony_index, s_ground_combat_bonuses* b) {
  const int leader = Colony_Officer(colony_index);
  const int grade = Skill_Grade(leader);
  if (grade == 0) return;
  const int level = Owned_Officer_Level(leader);
  // Grade 2 gives 3 per level plus one, grade 1 gives 2; e.g. level 2 at grade 2 gives 9.
  b->officer_bonus = static_cast<std::int16_t>(grade == 2 ? (level + 1) * 3 : (level + 1) * 2);
  if (b->officer_bonus > 0) {
    b->officer = static_cast<std::uint8_t>(colony[colony_index].invasion_value & 0xFF);
  }
}

void Compute_Attacker_Officer_Bonus(const std::int16_t* ships, int count,
                                    s_ground_combat_bonuses* b) {
  // Only officers aboard with eta 0 count, and the best bonus is kept, the first on ties. Grade 2
  // gives (level * 15 + 16) / 2, e.g. 23 at level 2; grade 1 gives (level + 1) * 5, e.g. 15.
  for (int i = 0; i < count; ++i) {
    const int s = ships[i];
    if (s < 0 || s >= MAX_SHIPS) continue;
    const int leader = ship[s].officer;
    if (leader < 0 || leader >= NUM_LEADERS || leaders == nullptr || leaders[leader].eta != 0)
      continue;
    const int grade = Skill_Grade(leader);
    if (grade == 0) continue;
    const int level = Owned_Officer_Level(leader);
    const int bonus = grade == 2 ? (level * 15 + 16) / 2 : (level + 1) * 5;
    if (bonus > b->officer_bonus) {
      b->officer_bonus = static_cast<std::int16_t>(bonus);
      b->officer = static_cast<std::uint8_t>(leader);
    }
  }
}

// Units must already be filled, since the front is set from them here. Example: equipment 30,
// common 5 and tank strength 10 give tanks 55. Hits per unit are 1, plus 1 for heavy gravity;
// tanks add 1 more plus their extra hit, infantry adds its extra hit.
void Compute_Ground_Combat_Info(s_ground_combat_info* side, const s_ground_combat_bonuses* own,
                                const s_ground_combat_bonuses* other) {
  const int mine = Equipment(*own);
  const int theirs = other != nullptr ? Equipment(*other) : 0;
  const int common = own->low_gravity_penalty + own->race_trait + own->defence_trait +
                     own->difficulty + own->officer_bonus;
  side->strength[GROUND_TANKS] = static_cast<std::int16_t>(mine + common + 10 + own->tank_strength);
  side->strength[GROUND_INFANTRY] =
      static_cast<std::int16_t>(mine + common + own->infantry_strength);
  side->strength[GROUND_MILITIA] = static_cast<std::int16_t>(mine + common - 10);
  side->strength[GROUND_IRREGULARS] = static_cast<std::int16_t>(theirs + common - 20);
  for (int k = 0; k < NUM_GROUND_KINDS; ++k) {
    side->hits_per_unit[k] = static_cast<std::uint8_t>(own->heavy_gravity_hit + 1);
  }
  side->hits_per_unit[GROUND_TANKS] += static_cast<std::uint8_t>(1 + own->tank_extra_hit);
  side->hits_per_unit[GROUND_INFANTRY] += own->infantry_extra_hit;
  side->front = First_Kind_With_Units(*side);
  side->front_hits = 0;
  side->wounded_kind = side->lost_kind = NO_KIND;
}

void Ground_Combat_Round(s_ground_combat_info* a, s_ground_combat_info* b) {
  if (a->front >= GROUND_NONE_LEFT || b->front >= GROUND_NONE_LEFT) return;
  // Each side rolls Random(100) plus its front kind's strength; the lower total takes a hit, and
  // on a tie both sides do.
  const int total_a = static_cast<int>(Random(100)) + a->strength[a->front];
  const int total_b = static_cast<int>(Random(100)) + b->strength[b->front];
  if (total_a <= total_b) Take_Hit(*a);
  if (total_a >= total_b) Take_Hit(*b);
}

void Resolve_Ground_Combat(s_ground_combat_info* a, s_ground_combat_info* b) {
  while (a->front < GROUND_NONE_LEFT && b->front < GROUND_NONE_LEFT) Ground_Combat_Round(a, b);
}

int Colony_N_Militia(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return 0;
  const s_colony& c = colony[colony_index];
  int n = 0;
  for (int i = 0; i < c.population && i < MAX_POPULATION_UNITS; ++i) {
    const std::uint32_t u = c.pop_unit[i];
    // Only pops of player races without the conquered bit count, and every five make one militia,
    // rounded down; e.g. 14 pops give 2.
    if (Pop_Race(u) < MAX_PLAYERS && (u & POP_CONQUERED_BIT) == 0) ++n;
  }
  return n / 5;
}

void Get_Invasion_Info(const std::int16_t* ships, int count, int colony_index,
                       s_ground_combat_info* attacker, s_ground_combat_info* defender) {
  // With no ships the attacker is owner 0.
  const int a = count > 0 ? ship[ships[0]].owner : 0;
  const int d = colony[colony_index].owner;
  Begin_Side(attacker, a, d, colony_index, false);
  attacker->n_ships = static_cast<std::int16_t>(count);
  int transports = 0;
  for (int i = 0; i < count; ++i) {
    if (ship[ships[i]].design.ship_type == SHIP_TYPE_TRANSPORT) ++transports;
  }
  // The attacker's only troops are TRANSPORT_INFANTRY infantry per transport.
  attacker->units[GROUND_INFANTRY] = static_cast<std::int16_t>(TRANSPORT_INFANTRY * transports);
  Compute_Attacker_Officer_Bonus(ships, count, &attacker->bonuses);
  Begin_Side(defender, d, a, colony_index, true);
  defender->n_ships = static_cast<std::int16_t>(count);
  Colony_Troops(defender, colony_index);
  Compute_Colony_Officer_Bonus(colony_index, &defender->bonuses);
  // Both officer bonuses are set before either strength is computed, because each side's
  // irregulars use the other side's equipment.
  Compute_Ground_Combat_Info(attacker, &attacker->bonuses, &defender->bonuses);
  Compute_Ground_Combat_Info(defender, &defender->bonuses, &attacker->bonuses);
}

void Get_Rebellion_Info(int rebel_owner, int rebels, int colony_index, s_ground_combat_info* rebel,
                        s_ground_combat_info* colony_side) {
  const int owner = colony[colony_index].owner;
  Begin_Side(rebel, rebel_owner, owner, colony_index, false);
  rebel->units[GROUND_IRREGULARS] = static_cast<std::int16_t>(rebels);
  Begin_Side(colony_side, owner, rebel_owner, colony_index, true);
  Colony_Troops(colony_side, colony_index);
  Compute_Colony_Officer_Bonus(colony_index, &colony_side->bonuses);
  Compute_Ground_Combat_Info(rebel, &rebel->bonuses, &colony_side->bonuses);
  Compute_Ground_Combat_Info(colony_side, &colony_side->bonuses, &rebel->bonuses);
}

void Get_Boarding_Info(int owner_a, int marines_a, int officer_bonus_a, int owner_b, int marines_b,
                       int officer_bonus_b, s_ground_combat_info* a, s_ground_combat_info* b) {
  // Boarding has no colony and neither side defends, so the subterranean bonus never applies; the
  // given officer bonuses replace any computed ones.
  Begin_Side(a, owner_a, owner_b, -1, false);
  a->units[GROUND_INFANTRY] = static_cast<std::int16_t>(marines_a);
  a->bonuses.officer_bonus = static_cast<std::int16_t>(officer_bonus_a);
  Begin_Side(b, owner_b, owner_a, -1, false);
  b->units[GROUND_INFANTRY] = static_cast<std::int16_t>(marines_b);
  b->bonuses.officer_bonus = static_cast<std::int16_t>(officer_bonus_b);
  Compute_Ground_Combat_Info(a, &a->bonuses, &b->bonuses);
  Compute_Ground_Combat_Info(b, &b->bonuses, &a->bonuses);
}

void Compute_Colony_Ground_Combat_Info(int colony_index, s_ground_combat_info* side) {
  const int owner = colony[colony_index].owner;
  Begin_Side(side, owner, 255, colony_index, true);
  Colony_Troops(side, colony_index);
  Compute_Colony_Officer_Bonus(colony_index, &side->bonuses);
  // With no opponent bonuses, the opponent's equipment counts as 0 for the irregulars.
  Compute_Ground_Combat_Info(side, &side->bonuses, nullptr);
}
