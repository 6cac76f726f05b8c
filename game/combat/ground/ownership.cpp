// A colony changes hands: the old owner's grievance, the capital, the
// buildings that do not survive a conquest, the population's loyalty, the
// technologies the conqueror may find there.
#include <algorithm>

#include "engine/special/random.h"
#include "game/combat/battles/battle_records.h"
#include "game/combat/ground/ground.h"
#include "game/combat/owners.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/rules/choice.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"
#include "game/services/empire.h"

using namespace colony_rules;

namespace {

// War damage of a conquest besides the population.
constexpr int CONQUEST_DAMAGE = 10;
constexpr std::int16_t NOTICE_CONQUERED = -40;
// Technologies that may be found: building applications, then 1..203.

void Add_War_Damage(int victim, int culprit, int amount) {
  // If either index is outside the player table, nothing is recorded. The sum is clamped to the
  // 16-bit range, so repeated damage saturates instead of wrapping.
  if (victim < 0 || victim >= MAX_PLAYERS || culprit < 0 || culprit >= MAX_PLAYERS) return;
  player[victim].war_damage[culprit] = static_cast<std::int16_t>(
      std::clamp(player[victim].war_damage[culprit] + amount, -32768, 32767));
}

// The technologies the conqueror finds in the colony, at most four.
void Capture_Technologies(int colony_index, int a, int old_owner, s_battle_result* result) {
  const s_colony& c = colony[colony_index];
  int captured = 0;
  // Gives the application to the conqueror and records it. Both loops stop at MAX_CAPTURED_TECHS,
  // so the captured_tech index stays in range.
  auto capture = [&](int app) {
    Player_Gets_Tech_App(a, app);
    result->captured_tech[captured++] = static_cast<std::int16_t>(app);
  };
  // The chance is per thousand and is divided by captured + 1. For a human conqueror the first
  // find is tested against 125, the second against 62 and the third against 41. A computer
  // conqueror starts from 115 + 5 * Difficulty().
  const int building_chance = Is_Human_Owner(a) ? 125 : 115 + 5 * Difficulty();
  // Buildings are tried from the last flag down. Only buildings present in the colony whose
  // application the conqueror may still get are tried.
  for (int b = NUM_BUILDING_FLAGS - 1; b >= 0 && captured < MAX_CAPTURED_TECHS; --b) {
    if (c.building[b] == 0) continue;
    const int app = buildings[b].application;
    if (!Player_May_Get_Tech_App(a, app)) continue;
    if (static_cast<int>(Random(1000)) <= building_chance / (captured + 1)) capture(app);
  }
  const int draw_chance = Is_Human_Owner(a) ? 65 : 55 + 5 * Difficulty();
  // Each population unit gives one draw, with its chance shrinking after each find in the same way
  // as above.
  for (int draw = 0; draw < c.population && captured < MAX_CAPTURED_TECHS; ++draw) {
    if (static_cast<int>(Random(1000)) > draw_chance / (captured + 1)) continue;
    std::uint16_t weights[APP_LAST_ORDINARY] = {};
    // Weight 1 goes to each ordinary application the old owner knows and the conqueror may get. An
    // old owner outside the player table leaves all weights at zero.
    for (int app = 1; app <= APP_LAST_ORDINARY; ++app) {
      const bool known = old_owner >= 0 && old_owner < MAX_PLAYERS && Knows(old_owner, app);
      if (known && Player_May_Get_Tech_App(a, app)) weights[app - 1] = 1;
    }
    const int pick = Get_Weighted_Choice_Short(weights, APP_LAST_ORDINARY);
    // A negative pick ends the draws. Weights are indexed from 0 for application 1, hence pick +
    // 1.
    if (pick < 0) break;
    capture(pick + 1);
  }
  result->n_captured_techs = static_cast<std::int16_t>(captured);
  result->captured_planet = c.planet;
}

}  // namespace

void Change_Colony_Ownership(int colony_index, int new_owner, s_battle_result* result) {
  // Nothing happens for a colony without an owner or a new owner outside the player table.
  if (!Owned_Colony(colony_index) || new_owner < 0 || new_owner >= MAX_PLAYERS) return;
  s_colony& c = colony[colony_index];
  const int old_owner = c.owner;
  // These 10 points add to the population already charged as grievance inside
  // Change_Pop_Ownership.
  Add_War_Damage(old_owner, new_owner, CONQUEST_DAMAGE);
  Change_Pop_Ownership(colony_index, new_owner);
  // A conquest destroys the troops' and the police's buildings.
  for (int b : {BUILDING_TANK_BARRACKS, BUILDING_BARRACKS, BUILDING_POLICE}) {
    if (c.building[b] != 0) Remove_Building(colony_index, b);
  }
  // Garrison and build counters are zeroed here. Invade depends on this and lands its surviving
  // troops only after this call.
  c.tank_counter = c.infantry_counter = 0;
  c.infantry = c.tanks = 0;
  // The count of captured colonists saturates at 32767.
  player[new_owner].colonists_captured = static_cast<std::int16_t>(
      std::min(player[new_owner].colonists_captured + c.population, 32767));
  // A null result, as in a rebellion, captures no technologies.
  if (result != nullptr) Capture_Technologies(colony_index, new_owner, old_owner, result);
}

void Change_Pop_Ownership(int colony_index, int a) {
  if (!Owned_Colony(colony_index) || a < 0 || a >= MAX_PLAYERS) return;
  s_colony& c = colony[colony_index];
  const int old_owner = c.owner;
  // The leader and the old owner's capital and home planet are dealt with while c.owner still
  // names the old owner.
  Handle_Leader_At_Lost_Colony(colony_index);
  Add_War_Damage(old_owner, a, c.population);
  if (c.building[BUILDING_CAPITAL] != 0) Remove_Building(colony_index, BUILDING_CAPITAL);
  if (player[old_owner].home_planet == c.planet) Assign_New_Home_Planet(old_owner, colony_index);
  c.owner = static_cast<std::int8_t>(a);
  Do_Colony_Owner_Change_Star_Colony_Stuff(colony_index);
  // A new owner with no home planet (-1) takes this colony's planet.
  if (player[a].home_planet == -1) player[a].home_planet = c.planet;
  c.autobuild = 0;
  // Under unification each morale building present is removed and half its cost is paid into the
  // new owner's treasury.
  if (Unification(a)) {
    // Buildings that mean nothing under unification are sold for half their cost.
    for (int b : {BUILDING_MORALE_1, BUILDING_MORALE_2}) {
      if (c.building[b] == 0) continue;
      Remove_Building(colony_index, b);
      player[a].treasury += buildings[b].cost / 2;
    }
  }
  const bool mind_control = player[a].race_specials[RACE_TRAIT_MIND_CONTROL] != 0;
  // Units of the new owner's race, natives and androids become loyal to the new owner. Units
  // already loyal to the new owner keep that loyalty. With mind control, every other unit is
  // converted too. Without it, every other unit is marked conquered, and Check_Rebellion counts
  // such units as unrest.
  for (int i = 0; i < c.population && i < MAX_POPULATION_UNITS; ++i) {
    std::uint32_t u = c.pop_unit[i];
    const int race = Pop_Race(u);
    const bool loyal = Pop_Loyalty(u) == a;
    if (race == a || race == RACE_CODE_NATIVE || race == RACE_CODE_ANDROID) {
      u = Pop_With_Loyalty(u, a);
      if (race == a) u &= ~POP_CONQUERED_BIT;
    } else if (loyal) {
      u &= ~POP_CONQUERED_BIT;
    } else if (mind_control) {
      u = Pop_With_Loyalty(u, a) & ~POP_CONQUERED_BIT;
    } else {
      u |= POP_CONQUERED_BIT;
    }
    c.pop_unit[i] = u;
  }
  Colony_Environmental_Stuff(colony_index);
  // This runs after the loyalty pass, because the victim classes compare each unit's loyalty with
  // the new owner.
  Enforce_Population_Limits_At_Colony(colony_index);
  Clear_Colony_Queue(colony_index);
  c.production_stored = 0;
  // Change_Pop_Ownership marks last_completion with this value; a successful rebellion later
  // overwrites it.
  c.last_completion = NOTICE_CONQUERED;
  c.assimilation_points = 0;
  c.occupation_policy = OCCUPATION_NOT_CHOSEN;
  c.building[BUILDING_COLONY_BASE] = 0;
  Compute_Star_Colony_Stuff(Star_Of(c));
  c.turns_owned = 0;
}
