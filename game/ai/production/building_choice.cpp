// The building choice of a colony: every building the colony may build is
// scored by what the colony and its empire need, the weak ones are dropped
// and one is drawn by its score. Human players' colonies use the same
// choice for their automatic build.
#include <algorithm>
#include <cstdint>

#include "engine/special/random.h"
#include "game/ai/planning/planning.h"
#include "game/ai/production/production.h"
#include "game/ai/production/terms.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/costs.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/rules/choice.h"
#include "game/services/ai.h"
#include "game/services/empire.h"

namespace {

using namespace ai_terms;

// Upper bound of every building score; Colony_Building_Score clamps to it, which keeps each score
// inside the 16-bit weights of the draw.
constexpr int kMaxScore = 1000;
// Slot of the weight array that stands for housing; a draw of this index puts PRODUCT_HOUSING at
// the head of the queue.
constexpr int kHousing = 49;
// Slot that stands for the default head product; it always starts with weight 1 before the
// difficulty cut.
constexpr int kDefaultHead = 50;
// Size of the weight array handed to Get_Weighted_Choice_Short, building products plus the housing
// and default-head slots.
constexpr int kBuildingChoices = 51;

// What the score reads of a colony and its star.
struct s_colony_terms {
  int E = 0;  // another empire's ship at its star within 9 turns
  int F = 0;  // empires in range with a treaty
  int N = 0;  // without a treaty
  int W = 0;  // at war
  int X = 0;  // reaching the star only in their extended range
  int L = 0;  // population limit
  int T = 0;  // the colony's race is not pollution tolerant
  // Starts at 1, so without planning data every colony counts as eating food and the food
  // buildings keep their scores.
  int food = 1;
};

// Reads every term from the turn's planning data when it is ready; otherwise E, F, N, W and X stay
// 0 and only L and T come from the owner's race, with a negative race limit raised to 0.
s_colony_terms Terms_Of(int ci) {
  const s_colony& c = colony[ci];
  const int a = c.owner;
  s_colony_terms t;
  if (AI_Data_Ready()) {
    const s_ai_colony_info& info = ai_colony_info[ci];
    const s_ai_star_player& at = ai_star_info[planet[c.planet].star].per_player[a];
    t.E = info.ships_coming;
    t.F = at.n_treaty;
    t.N = at.n_no_treaty;
    t.W = at.n_war;
    t.X = at.n_extended;
    t.L = info.pop_limit;
    t.T = info.lacks_trait;
    t.food = info.eats_food;
  } else {
    // Outside the turn's planning data: no threats, the owner's race.
    t.L = std::max(Colony_Race_Pop_Limit(ci, a), 0);
    t.T = player[a].race_specials[RACE_TRAIT_POLLUTION_TOLERANT] == 0 ? 1 : 0;
  }
  return t;
}

// A nonzero entry counts as built, whatever its value.
bool Has(const s_colony& c, int building) {
  return c.building[building] != 0;
}

// Adds o1 to a sum that is not 0.
int Plus(int sum, int o1) {
  // A threat sum of 0 stays 0, so the objective bonus alone never makes a defence worth building:
  // Plus(0, 1) is 0, Plus(4, 1) is 5.
  return sum != 0 ? sum + o1 : sum;
}

int Pollution_Cleanup(const s_colony& c, const s_colony_terms& t, int o5) {
  // Zero for a tolerant race or pollution of 5 or less; pollution 8 gives just o5, and pollution
  // 16 with o5 1 gives 1 + Isqrt(16) = 5.
  if (t.T == 0 || c.pollution <= 5) return 0;
  int s = o5;
  if (c.pollution > 10) s += static_cast<int>(Isqrt(c.pollution));
  return s;
}

// A heavy-gravity race scores only gravity 0; any other race scores gravity 2 at 6 + o5, and
// gravity 1 at 3 + o5 only for a low-gravity race, while a race with neither trait scores gravity
// 0 at 3 + o5.
int Gravity_Score(int gravity, const s_player& pl, int o5) {
  const bool heavy = pl.race_specials[RACE_TRAIT_HEAVY_GRAVITY] != 0;
  const bool low = pl.race_specials[RACE_TRAIT_LOW_GRAVITY] != 0;
  if (heavy) return gravity == 0 ? 3 + o5 : 0;
  if (low) {
    if (gravity == 1) return 3 + o5;
    return gravity == 2 ? 6 + o5 : 0;
  }
  if (gravity == 0) return 3 + o5;
  return gravity == 2 ? 6 + o5 : 0;
}

// Food per farmer of 3 and above shares the last entry: 5 with {12, 11, 10, 6} gives 6.
int Food_Base(int food_per_farmer, const int (&by_food)[4]) {
  return by_food[std::min(food_per_farmer, 3)];
}

// Climates 2 to 7 give a base, the objective adds three times o5 and wealth adds R; any other
// climate gives R alone. Climate 5, not aquatic, o5 1, R 2: 4 + 3 + 2 = 9.
int Terraforming_Score(int climate, bool aquatic, int o5, int R) {
  int base = -1;
  switch (climate) {
    case 2:
      base = 2;
      break;
    case 3:
      base = 1;
      break;
    case 4:
      base = aquatic ? 1 : 0;
      break;
    case 5:
      base = aquatic ? 0 : 4;
      break;
    case 6:
      base = aquatic ? 0 : 6;
      break;
    case 7:
      base = 1;
      break;
    default:
      return R;
  }
  return base + 3 * o5 + R;
}

}  // namespace

// Out-of-range colony, building, owner or planet scores 0; any result is clamped to 0..kMaxScore.
int Colony_Building_Score(int ci, int b) {
  if (ci < 0 || ci >= MAX_COLONIES || b < FIRST_BUILDING_PRODUCT || b > LAST_BUILDING_PRODUCT) {
    return 0;
  }
  const s_colony& c = colony[ci];
  const int a = c.owner;
  if (a < 0 || a >= MAX_PLAYERS || c.planet < 0 || c.planet >= MAX_PLANETS) return 0;
  const s_player& pl = player[a];
  const s_planet& pt = planet[c.planet];
  const s_colony_terms t = Terms_Of(ci);
  const int E = t.E, F = t.F, N = t.N, W = t.W, X = t.X, L = t.L, T = t.T;
  const int R = static_cast<int>(Wealth(a));
  const int pop = c.population;
  const int G = pl.race_specials[RACE_SPECIAL_GOVERNMENT] / 2;
  // Each is 1 when the owner's objective has that number and 0 otherwise, so it adds as a bonus.
  const int o1 = pl.objective == 1, o3 = pl.objective == 3, o4 = pl.objective == 4,
            o5 = pl.objective == 5;
  const bool hyper = pl.no_more_research != 0;
  const bool food = t.food != 0;
  const int fpf = c.food_per_farmer;
  const int balance = pl.food_balance;
  // Size of a food deficit, 0 otherwise: balance -4 gives 4.
  const int hunger = balance < 0 ? -balance : 0;
  // True while a basic building is still open: industry 1 is known but unbuilt on a planet of
  // minerals 2 or less, or, with G at most 1, a known barracks kind is unbuilt. Many cases score 0
  // while it holds.
  const bool B = (!Has(c, BUILDING_INDUSTRY_1) && Knows(a, APP_INDUSTRY_1) && pt.minerals <= 2) ||
                 (G <= 1 && ((!Has(c, BUILDING_BARRACKS) && Knows(a, APP_BARRACKS)) ||
                             (!Has(c, BUILDING_TANK_BARRACKS) && Knows(a, APP_TANK_BARRACKS))));
  const bool calm = B && E == 0;  // basic buildings first, nobody coming
  // How far the used command points reach or pass the points, plus 1: 10 points and 12 used gives
  // 3, 10 used gives 1, 9 used gives 0.
  const int cmd = pl.command_points <= pl.command_points_used
                      ? pl.command_points_used - pl.command_points + 1
                      : 0;
  // Set when this player's bit is set in the star's interdictor mask; Artemis net and interdictor
  // then score only half the wealth.
  const bool interdicted = Player_Bit(star[pt.star].interdictor, a);
  const int climate = c.effective_climate;
  const bool conquered = Colony_Is_Conquered(ci);
  int s = 0;
  switch (b) {
    case BUILDING_TANK_BARRACKS:
      // The threat terms count only with 3 people or some wealth.
      s = (pop >= 3 || R > 0) ? Plus(2 * E + F + N + 3 * W + X, o1) : 0;
      // Bonus while the colony has no barracks of either kind and G is at most 1.
      if (!Has(c, BUILDING_BARRACKS) && G <= 1) s += 6;
      if (conquered) s += 1;
      s += R / 2;
      break;
    case BUILDING_ARTEMIS_NET:
      if (calm) break;
      s = interdicted ? R / 2 : Plus(10 * E + F + N + 3 * W + X, o1) + R / 2;
      break;
    case BUILDING_CLIMATE_REGULATOR:
      s = 5;
      break;
    case BUILDING_POLLUTION_SCRUBBER:
    case BUILDING_WASTE_RECYCLER:
      s = Pollution_Cleanup(c, t, o5);
      break;
    case BUILDING_RESEARCH_4:
      s = (B || hyper) ? 0 : 11 + 4 * o3;
      break;
    case BUILDING_INDUSTRY_1:
      s = 13 + pop + 2 * o4;
      break;
    case BUILDING_BATTLESTATION:
    case BUILDING_STAR_FORTRESS:
      if (calm) break;
      // The command-point term sits inside Plus, so it adds only when a threat exists; E 1, others
      // 0, o1 1, R 2 gives 10 + 1 + 2 = 13.
      s = Plus(10 * E + 3 * F + 6 * N + 12 * W + 3 * X + cmd, o1) + R;
      break;
    case BUILDING_CAPITAL:
      // Only the home planet's colony, and never when G equals unification.
      s = (pl.home_planet == c.planet && G != GOVERNMENT_CHOICE_UNIFICATION) ? 100 : 0;
      break;
    case BUILDING_CLONING:
      if (B) break;
      // The objective bonus counts only for a race with negative growth.
      s = (pl.race_specials[RACE_TRAIT_GROWTH] < 0 ? o5 : 0) + R / 2;
      break;
    case BUILDING_INDUSTRY_3:
      s = 12 + pop + 4 * o4;
      break;
    case BUILDING_ATMOSPHERIC_FILTER:
      s = B ? 0 : Pollution_Cleanup(c, t, o5);
      break;
    case BUILDING_MORE_POPULATION:
      s = B ? 0 : 18 + o5;
      break;
    case BUILDING_REPLICATORS:
      s = food ? (balance < 0 ? 8 : 4) + o5 : 0;
      break;
    case BUILDING_GAIA_TRANSFORMER:
      s = o5 + R;
      break;
    case BUILDING_RESEARCH_3:
      s = (B || hyper) ? 0 : 11;
      break;
    case BUILDING_MORALE_1:
    case BUILDING_MORALE_2:
      if (G == GOVERNMENT_CHOICE_UNIFICATION) break;
      // Two people suffice when the empire has wealth.
      if (pop >= 3 || (R > 0 && pop >= 2)) s = b == BUILDING_MORALE_1 ? 10 : 16;
      break;
    case BUILDING_FOOD_1:
      if (!food) break;
      // Food per farmer 1, balance -3, o5 0: 11 + 3 = 14.
      s = Food_Base(fpf, {12, 11, 10, 6}) + hunger + 4 * o5;
      break;
    case BUILDING_BARRACKS:
      s = (pop >= 2 || R > 0) ? Plus(5 * E + F + 3 * N + 6 * W + 2 * X, o1) : 0;
      if (!Has(c, BUILDING_TANK_BARRACKS) && G <= 1) s += 12;
      if (conquered) s += 3;
      s += R;
      break;
    case BUILDING_PLANETARY_SHIELD_3:
    case BUILDING_PLANETARY_SHIELD_2:
      if (calm) break;
      // Climate 1 adds twice o5 on top of the threat score.
      s = Plus(10 * E + F + 4 * N + 12 * W + 2 * X, o1) + (climate == 1 ? 2 * o5 : 0) + R;
      break;
    case BUILDING_GRAVITY_GENERATOR:
      s = Gravity_Score(pt.gravity, pl, o5);
      break;
    case BUILDING_MISSILE_BASE:
    case BUILDING_BEAM_BASE:
    case BUILDING_STELLAR_CONVERTER:
    case BUILDING_FIGHTER_GARRISON:
      if (calm) break;
      s = Plus(10 * E + 4 * F + 8 * N + 16 * W + 4 * X, o1) + R;
      break;
    case BUILDING_PLANETARY_SHIELD_1:
      if (calm) break;
      s = Plus(10 * E + 4 * F + 8 * N + 12 * W + 4 * X, o1) + (climate == 1 ? 2 * o5 : 0) + R;
      break;
    case BUILDING_INCOME_2:
      // L 12, pop 6, o4 0: 18 / 3 = 6.
      s = (B || pop < 5) ? 0 : (L + pop + o4) / 3;
      break;
    case BUILDING_RESEARCH_2:
      s = (B || hyper) ? 0 : 8 + 3 * o3;
      break;
    case BUILDING_AUTOMATION:
      // L 9, pop 3, T 1, o5 0, o4 1: 15 / 3 + 2 * 2 = 9.
      s = (L + 2 * pop) / 3 + 2 * (T + o5 + o4);
      break;
    case BUILDING_ORE_REFINERY:
      s = 12 + 2 * o4;
      break;
    case BUILDING_RESEARCH_1:
      s = (B || hyper) ? 0 : 5 + 2 * o3;
      break;
    case BUILDING_INDUSTRY_2:
      s = 5 + pop + 2 * o4;
      break;
    case BUILDING_SOIL_ENRICHMENT:
      // Needs farmers producing food; a food per farmer of 0 scores nothing.
      if (B || !food || fpf == 0) break;
      s = (balance < 0 ? 5 : 3) + 2 * o5;
      break;
    case BUILDING_MILITARY_ACADEMY:
      if (B) break;
      if (c.industry >= 17 || pop >= 5 || R > 0) {
        // Industry 31 gives Isqrt(16) = 4; industry below 15 gives 0.
        s = c.industry < 15 ? 0 : static_cast<int>(Isqrt(c.industry - 15));
      }
      break;
    case BUILDING_INCOME_1:
      s = (B || pop < 3) ? 0 : (L + pop + o4) / 3;
      break;
    case BUILDING_STAR_BASE:
      if (calm) break;
      s = Plus(10 * E + 4 * F + 8 * N + 16 * W + 3 * X + cmd, o1) + R;
      break;
    case BUILDING_FOOD_2:
      if (B || !food) break;
      s = Food_Base(fpf, {13, 12, 10, 7}) + hunger + 3 * o5;
      break;
    case BUILDING_TERRAFORMING:
      if (B) break;
      s = Terraforming_Score(climate, pl.race_specials[RACE_TRAIT_AQUATIC] != 0, o5, R);
      break;
    case BUILDING_INTERDICTOR:
      if (calm) break;
      s = interdicted ? R / 2 : Plus(5 * E + 2 * F + 3 * N + 4 * W + X, o1) + R / 2;
      break;
    case BUILDING_WEATHER_CONTROL:
      if (B || !food || fpf == 0) break;
      s = (balance < 0 ? 10 : 5) + 2 * o5;
      break;
    // Scores 0, so these are dropped by the draw.
    default:  // police, colony base, portal, exchange, artificial planet
      break;
  }
  return std::clamp(s, 0, kMaxScore);
}

// Weights start at 0; only buildings the colony can build get a score, and the best score is kept
// for the cut below.
void Assign_Colony_New_Building(int ci) {
  if (ci < 0 || ci >= MAX_COLONIES) return;
  s_colony& c = colony[ci];
  const int a = c.owner;
  if (a < 0 || a >= MAX_PLAYERS || c.planet < 0 || c.planet >= MAX_PLANETS) return;
  std::uint16_t w[kBuildingChoices] = {};
  // Only what is of use: a building allowed but of no use now is left out.
  for (int b = LAST_BUILDING_PRODUCT; b >= FIRST_BUILDING_PRODUCT; --b) {
    if (Colony_Can_Build_Product(ci, static_cast<std::int16_t>(b)) == CAN_BUILD) w[b] = 1;
  }
  int best = 0;
  for (int b = LAST_BUILDING_PRODUCT; b >= FIRST_BUILDING_PRODUCT; --b) {
    if (w[b] == 0) continue;
    w[b] = static_cast<std::uint16_t>(Colony_Building_Score(ci, b));
    best = std::max<int>(best, w[b]);
  }
  w[kDefaultHead] = 1;
  // At least 1, so the cut below always has a bound even when every score is 0.
  best = std::max(best, 1);
  // The easier the computer, the weaker the buildings it still considers; a
  // human's automatic build keeps those of half the best score.
  const int d = Human(a) ? 4 : Difficulty();
  // A weight stays only when (6 - d) times it reaches the best: best 30 with d 2 keeps weights of
  // 8 and more. The default head keeps its 1 only when best is at most 6 - d.
  for (std::uint16_t& weight : w) {
    if ((6 - d) * weight < best) weight = 0;
  }
  const int L = Terms_Of(ci).L;
  // Housing is offered after the cut and so is never removed by it: L 12, pop 4 gives Isqrt(24) =
  // 4.
  if (3 * c.population <= L)
    w[kHousing] = static_cast<std::uint16_t>(Isqrt(3 * (L - c.population)));
  // Any result outside the buildings and the two special slots leaves the queue as it was.
  const int k = Get_Weighted_Choice_Short(w, kBuildingChoices);
  if (k >= FIRST_BUILDING_PRODUCT && k <= LAST_BUILDING_PRODUCT) {
    // The building is taken out of the rest of the queue before it becomes the head, so it is not
    // queued twice.
    Delete_Prod_From_Colony_Queue(ci, static_cast<std::int16_t>(k));
    c.queue[0] = static_cast<std::int16_t>(k);
  } else if (k == kHousing) {
    c.queue[0] = PRODUCT_HOUSING;
  } else if (k == kDefaultHead) {
    c.queue[0] = PRODUCT_DEFAULT_HEAD;
  }
}

// Acts only on a peopled colony that is not an outpost, and only when the head is one of the
// placeholder products; any other head is kept.
void Assign_Colony_Building(int ci) {
  if (ci < 0 || ci >= MAX_COLONIES) return;
  const s_colony& c = colony[ci];
  if (c.population == 0 || c.outpost != 0) return;
  const std::int16_t head = c.queue[0];
  if (head == PRODUCT_AI_ONLY || head == PRODUCT_HOUSING || head == PRODUCT_DEFAULT_HEAD ||
      head == PRODUCT_EMPTY) {
    Assign_Colony_New_Building(ci);
  }
}

// Runs the colony calculation before the choice, so the scores read the colony's current figures.
void Player_Colony_Autobuild(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  Colony_Calculation(colony_index);
  Assign_Colony_New_Building(colony_index);
}
