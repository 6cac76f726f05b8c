// Start balancing of the home worlds.
#include "game/model/newgame/home_balance.h"

#include <algorithm>
#include <climits>

#include "game/model/colony/production.h"
#include "game/model/colony/queries.h"
#include "game/model/contacts/contacts.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/leaders/hiring.h"
#include "game/model/queries/star_queries.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/settings.h"
#include "game/model/ships/design_updates.h"
#include "game/model/ships/range.h"
#include "game/model/startup.h"
#include "game/services/empire.h"

namespace {

// Star specials cleared from a home star.
constexpr int kSpecialHazardA = 2;
constexpr int kSpecialHazardB = 3;
constexpr int kSpecialWithPlanetsA = 6;
constexpr int kSpecialWithPlanetsB = 7;
constexpr int kSpecialArtifacts = 10;
constexpr int kStartingFreighters = 10;
constexpr int kFreighterStep = 5;

// Every job change ends here, so the colony's totals and the owner's imports are current before
// the next loop test reads them.
void Recompute(int c) {
  Pre_Import_Computing(c);
  Pass_Out_Imports(colony[c].owner, -1);
}

void Set_Job(int c, int unit, int job) {
  colony[c].pop_unit[unit] = Pop_With_Job(colony[c].pop_unit[unit], job);
  Recompute(c);
}

// Hazard specials are removed outright. The two planet specials also clear the special of each
// orbiting planet whose index is in range. A marooned-leader special releases each marooned leader
// at this star. The artifacts special stays and only sets reserved_112.
void Clear_Home_Star_Specials(int star_index) {
  s_star& s = star[star_index];
  switch (s.special) {
    case kSpecialHazardA:
    case kSpecialHazardB:
      s.special = 0;
      break;
    case kSpecialWithPlanetsA:
    case kSpecialWithPlanetsB:
      s.special = 0;
      for (int o = 0; o < NUM_ORBITS; ++o) {
        const int p = s.planet[o];
        if (p >= 0 && p < MAX_PLANETS) planet[p].special = 0;
      }
      break;
    case STAR_SPECIAL_MAROONED_LEADER:
      s.special = 0;
      for (int l = 0; l < NUM_LEADERS; ++l) {
        if (leaders[l].status == LEADER_STATUS_MAROONED && leaders[l].location == star_index) {
          Deassign_Officer(l);
        }
      }
      break;
    case kSpecialArtifacts:
      s.reserved_112 = 1;
      break;
    default:
      break;
  }
}

// Treasury is (money trait + 2) x 100, so trait 1 gives 300. Stars in normal range are explored,
// except stars with the second planet special or a marooned leader. Hazards there are dropped only
// when no monster sits at the star.
void Advanced_Start(int p, int command_points) {
  s_player& pl = player[p];
  const int home = Player_Home_Star(p);
  if (home >= 0) star[home].colonize_player = static_cast<std::uint8_t>(p);
  pl.treasury = (pl.race_specials[RACE_TRAIT_MONEY] + 2) * 100;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    s_star& st = star[s];
    if (st.special == kSpecialWithPlanetsB || st.special == STAR_SPECIAL_MAROONED_LEADER) continue;
    if (!Star_In_Normal_Range_Of_Player(s, p)) continue;
    st.explored = With_Player_Bit(st.explored, p, true);
    if ((st.special == kSpecialHazardA || st.special == kSpecialHazardB) && !Monster_At_Star(s)) {
      st.special = 0;
    }
  }
  // Freighters cover any spare or food shortfall and are rounded up to a multiple of 5: spare -3
  // and food -4 give 17, then 20.
  int freighters = kStartingFreighters;
  if (pl.spare_freighters < 0) freighters -= pl.spare_freighters;
  if (pl.food_balance < 0) freighters -= pl.food_balance;
  freighters = (freighters + kFreighterStep - 1) / kFreighterStep * kFreighterStep;
  pl.freighters = static_cast<std::int16_t>(std::min(freighters, 32767));
  const int largest = pl.tech_app[APP_HULL_SIZE_4] == TECH_KNOWN ? 4 : 3;
  // The fleet's largest design is (points - 2) / 2, clamped to 0..3, or 0..4 once hull size 4 is
  // known; 9 points give 3.
  int design = std::clamp((command_points - 2) / 2, 0, largest);
  const int first_colony = First_Colony_Of_Player(p);
  int points = command_points;
  // Each ship costs design + 1 points, and the design shrinks so the last ship still fits: 9
  // points build 3, 3 and 0, using 4 + 4 + 1. The loop stops early with no colony, no free ship
  // record or a failed build.
  while (points > 0 && first_colony >= 0) {
    design = std::min(design, points - 1);
    // The record just past the last in use is reserved for the empire; no
    // record is reserved past the last one.
    if (NUM_SHIPS < 0 || NUM_SHIPS >= MAX_SHIPS) break;
    ship[NUM_SHIPS].owner = static_cast<std::int8_t>(p);
    Update_Player_Ship_Designs(p);
    if (Create_Ship(p, design, first_colony) < 0) break;
    points -= design + 1;
  }
}

}  // namespace

// Indices or owners out of range change nothing. Every unit starts as a scientist. Units are then
// retasked in index order, each at most once: workers until industry covers upkeep, farmers while
// a farmable world lacks food, and workers until industry reaches research.
void Twiddle_Initial_Homeworld(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  s_colony& c = colony[colony_index];
  if (c.owner < 0 || c.owner >= MAX_PLAYERS || c.planet < 0 || c.planet >= MAX_PLANETS) return;
  const int star_index = planet[c.planet].star;
  const int units = std::min<int>(c.population, MAX_POPULATION_UNITS);
  for (int u = 0; u < units; ++u) c.pop_unit[u] = Pop_With_Job(c.pop_unit[u], JOB_SCIENTIST);
  star[star_index].colony_ship_built =
      With_Player_Bit(star[star_index].colony_ship_built, c.owner, true);
  Recompute(colony_index);
  int next = 0;
  int last_changed = -1;
  while (next < units && c.industry_upkeep > c.industry) {
    Set_Job(colony_index, next, JOB_WORKER);
    last_changed = next++;
  }
  if (c.farmable != 0) {
    while (next < units && c.food < c.food_upkeep) {
      Set_Job(colony_index, next, JOB_FARMER);
      last_changed = next++;
    }
  }
  while (next < units && c.industry < c.research) {
    Set_Job(colony_index, next, JOB_WORKER);
    last_changed = next++;
  }
  // If industry now matches or passes research, the last retasked unit, worker or farmer, goes
  // back to science.
  if (c.research <= c.industry && last_changed >= 0) {
    Set_Job(colony_index, last_changed, JOB_SCIENTIST);
  }
  Clear_Home_Star_Specials(star_index);
}

void Twiddle_Initial_Homeworlds() {
  Compute_Contacts();
  Qov_Update();
  // Colonies are recomputed after contacts and the quick update, so jobs are chosen against
  // current imports.
  for (int c = std::min<int>(NUM_COLONIES, MAX_COLONIES) - 1; c >= 0; --c) {
    Twiddle_Initial_Homeworld(c);
  }
  Update_All_Ship_Ranges();
  // Colony totals are refreshed here so that the command points read below are current.
  All_Colony_Calculations();
  const int players = std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
  int fewest_points = INT_MAX;
  for (int p = 0; p < players; ++p) {
    const int home = Player_Home_Star(p);
    if (home >= 0) star[home].colonize_player = static_cast<std::uint8_t>(p);
    // The smallest command points of all empires size every advanced fleet, so all empires start
    // with equal fleets.
    fewest_points = std::min<int>(fewest_points, player[p].command_points);
  }
  if (settings.tech_level == TECH_LEVEL_ADVANCED) {
    for (int p = players - 1; p >= 0; --p) Advanced_Start(p, fewest_points);
  }
  // A second pass folds the new ships and freighters into the colony totals.
  All_Colony_Calculations();
}
