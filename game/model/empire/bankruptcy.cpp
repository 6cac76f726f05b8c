// Bankruptcy and forced savings.
#include "game/model/empire/bankruptcy.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/special/random.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/colony/production.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/leaders/hiring.h"
#include "game/model/leaders/posts.h"
#include "game/model/messages.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/rules/clamp.h"
#include "game/model/settings.h"
#include "game/model/spies/counters.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"

namespace {

// Compared with Government_Choice, the halved government special; at that value morale buildings
// keep factor 1 in Building_Worth and so go before other kinds of the same cost.
constexpr int kUnificationChoice = 3;
// Application categories whose buildings survive the first sale.
constexpr int kKeptCategory1 = 1;
// Phase1_Building keeps buildings whose application's category value is kKeptCategory1 or
// kKeptCategory2; they can still go in phase 2 or 3.
constexpr int kKeptCategory2 = 3;
// Ship mission bytes of ships doing nothing in particular.
constexpr int kIdleMissions[] = {0, 3, 7};

// What a computer empire gets on top of every refund.
int Difficulty_Bonus(int empire) {
  return player[empire].objective == OBJECTIVE_HUMAN ? 0 : settings.difficulty;
}

// Adds in 64 bits and clamps to 32 bits, so a large refund cannot wrap the treasury.
void Refund(int empire, std::int64_t amount) {
  player[empire].treasury = Clamp32(std::int64_t{player[empire].treasury} + amount);
}

// Half the building's cost, and the computer's bonus.
std::int32_t Building_Refund(int empire, int building) {
  // Integer halving: a building of cost 75 refunds 37, plus the difficulty level for a computer
  // empire.
  return buildings[building].cost / 2 + Difficulty_Bonus(empire);
}

int Government_Choice(int empire) {
  return player[empire].race_specials[RACE_SPECIAL_GOVERNMENT] / 2;
}

// Bounds-checks n, so a stray owner or empire value reads as not living.
bool Living(int n) {
  return n >= 0 && n < NUM_PLAYERS && player[n].eliminated == 0;
}

// The empires the warships are rated against.
int Opponents(int empire, int* out) {
  int n = 0;
  for (int q = 0; q < MAX_PLAYERS; ++q) {
    if (q != empire && Living(q) && player[empire].contact[q] != 0) out[n++] = q;
  }
  if (n > 0) return n;
  for (int q = 0; q < MAX_PLAYERS; ++q) {
    if (q != empire && Living(q) && player[q].objective == OBJECTIVE_HUMAN) out[n++] = q;
  }
  if (n > 0) return n;
  for (int q = 0; q < MAX_PLAYERS; ++q) {
    if (q != empire && Living(q)) out[n++] = q;
  }
  return n;
}

// Every slot is zeroed first, so ships that are not warships keep worth 0 in Kill_Ships. Worth is
// average strength per command point of hull. Example: against two opponents with strengths 300
// and 100, a hull-1 ship gets 400 / (2 * 2) = 100. With no opponent, every warship stays at 0.
void Compute_Ship_Worths(int empire) {
  std::fill(ship_worths, ship_worths + MAX_SHIPS, 0);
  int opponents[MAX_PLAYERS];
  const int n = Opponents(empire, opponents);
  if (n == 0) return;
  for (int i = 0; i < Capped_Ship_Count(); ++i) {
    const s_ship& s = ship[i];
    if (s.owner != empire || s.status >= SHIP_FREE || s.design.ship_type != SHIP_TYPE_WARSHIP)
      continue;
    std::int64_t sum = 0;
    for (int k = 0; k < n; ++k) sum += Ship_Strength_Vs_Ships(i, opponents[k]);
    ship_worths[i] = Clamp32(sum / (std::int64_t{n} * (s.design.hull + 1)));
  }
}

struct Scrap {
  bool at_colony;
  bool idle;
  int type;
};

// Each Scrap entry is a full Kill_Ships call that runs until the empire is solvent or that class
// is exhausted. Later entries in the list then find nothing to do.
void Scrap_In_Order(int empire, std::initializer_list<Scrap> order) {
  for (const Scrap& s : order) Kill_Ships(empire, s.at_colony, s.idle, s.type);
}

bool Idle(const s_ship& s) {
  return std::find(std::begin(kIdleMissions), std::end(kIdleMissions), s.mission) !=
         std::end(kIdleMissions);
}

}  // namespace

std::int32_t ship_worths[MAX_SHIPS];
const std::int16_t research_buildings[NUM_RESEARCH_BUILDINGS] = {
    BUILDING_RESEARCH_1, BUILDING_RESEARCH_3, BUILDING_RESEARCH_2, BUILDING_RESEARCH_4};

bool Player_Is_Bankrupt(int empire) {
  return std::int64_t{player[empire].treasury} + player[empire].net_income < 0;
}

// Sells every research building of the empire whether or not it is bankrupt. If a sold building
// heads the colony's queue, the head becomes the default product so the colony does not keep
// building it. Colonies are recalculated once, after all sales.
void Kill_Research_Buildings(int empire) {
  bool sold = false;
  for (int c = Capped_Colony_Count() - 1; c >= 0; --c) {
    if (colony[c].owner != empire) continue;
    for (int b : research_buildings) {
      if (colony[c].building[b] == 0) continue;
      Remove_Building(c, b);
      Refund(empire, Building_Refund(empire, b));
      if (colony[c].queue[0] == b) colony[c].queue[0] = PRODUCT_DEFAULT_HEAD;
      sold = true;
    }
  }
  if (sold) Do_Player_Colony_Calculations(empire);
}

// Lower worth is sold first. Worth is cost times a factor that protects key buildings. Example: a
// cost-60 BUILDING_INDUSTRY_1 is worth 480, a cost-60 building in the default case only 60.
// Barracks and tank barracks keep factor 8 only under the two early government choices, and only
// while the colony lacks the other one, so the colony's last one is protected.
std::int32_t Building_Worth(int colony_index, int b) {
  const s_colony& col = colony[colony_index];
  const int choice = Government_Choice(col.owner);
  const bool early_government = choice == 0 || choice == 1;
  int factor = 1;
  switch (b) {
    case BUILDING_INDUSTRY_1:
    case BUILDING_MORE_POPULATION:
      factor = 8;
      break;
    case BUILDING_INDUSTRY_3:
      factor = 7;
      break;
    case BUILDING_MORALE_1:
    case BUILDING_MORALE_2:
      factor = choice == kUnificationChoice ? 1 : 7;
      break;
    case BUILDING_FOOD_1:
      factor = 6;
      break;
    case BUILDING_GRAVITY_GENERATOR:
      factor = 4;
      break;
    case BUILDING_TANK_BARRACKS:
      factor = early_government && col.building[BUILDING_BARRACKS] == 0 ? 8 : 1;
      break;
    case BUILDING_BARRACKS:
      factor = early_government && col.building[BUILDING_TANK_BARRACKS] == 0 ? 8 : 1;
      break;
    default:
      break;
  }
  return Clamp32(std::int64_t{buildings[b].cost} * factor);
}

// Phase 1 sells only buildings that cost upkeep, outside the two kept categories. Phase 2 drops
// the category test. Phase 3 also sells upkeep-free buildings. No phase sells the capital.
bool Phase1_Building(int b) {
  if (b == BUILDING_CAPITAL || buildings[b].upkeep <= 0) return false;
  const int category = technology_applications[buildings[b].application].value;
  return category != kKeptCategory1 && category != kKeptCategory2;
}

bool Phase2_Building(int b) {
  return b != BUILDING_CAPITAL && buildings[b].upkeep > 0;
}

bool Phase3_Building(int b) {
  return b != BUILDING_CAPITAL;
}

void Kill_Buildings(int empire, int phase) {
  auto passes = [phase](int b) {
    switch (phase) {
      case BUILDING_PHASE_1:
        return Phase1_Building(b);
      case BUILDING_PHASE_2:
        return Phase2_Building(b);
      default:
        return Phase3_Building(b);
    }
  };
  // Each pass sells the single cheapest-worth building of the empire and then rechecks bankruptcy.
  // Colony_Calculation and Update_Player_Stats run before the next check, so the new net income
  // includes the lost upkeep.
  while (Player_Is_Bankrupt(empire)) {
    int best_colony = -1;
    int best_building = 0;
    std::int32_t best_worth = 0;
    // Counts ties at the current lowest worth. A later tie replaces the choice when
    // Random(++equal) returns 1, so ties are not settled only by scan order.
    std::uint32_t equal = 0;
    for (int c = Capped_Colony_Count() - 1; c >= 0; --c) {
      if (colony[c].owner != empire) continue;
      for (int b = NUM_BUILDINGS - 1; b >= 1; --b) {
        if (colony[c].building[b] == 0 || !passes(b)) continue;
        const std::int32_t worth = Building_Worth(c, b);
        if (best_colony < 0 || worth < best_worth) {
          best_colony = c;
          best_building = b;
          best_worth = worth;
          equal = 1;
        } else if (worth == best_worth && Random(++equal) == 1) {
          best_colony = c;
          best_building = b;
        }
      }
    }
    // Nothing of this phase is left, so the loop ends even though the empire may still be
    // bankrupt.
    if (best_colony < 0) return;
    Remove_Building(best_colony, best_building);
    const std::int32_t refund = Building_Refund(empire, best_building);
    Refund(empire, refund);
    Colony_Calculation(best_colony);
    Update_Player_Stats(empire);
    s_msg m = Make_Colony_Msg(COLONY_MSG_BUILDING_SCRAPPED, colony[best_colony].planet, 0);
    const Colony_Msg v(m);
    v.Set_Scrapped_Building(static_cast<std::int16_t>(best_building));
    // The message holds 16 bits, so the shown refund is capped at INT16_MAX while the treasury
    // gets the full amount.
    v.Set_Refund(static_cast<std::int16_t>(std::min<std::int32_t>(refund, INT16_MAX)));
    Add_Msg(m, empire);
  }
}

// A ship at a star or refitting uses its location. An ordered ship uses the star at its
// coordinates. Every other status, a bad star or a bad owner gives false. Then it tests the
// owner's bit in the star's has_colony mask.
bool Ship_Is_At_Colony(int ship_index) {
  const s_ship& s = ship[ship_index];
  int at = -1;
  if (s.status == SHIP_AT_STAR || s.status == SHIP_REFIT) {
    at = s.location;
  } else if (s.status == SHIP_ORDERED) {
    at = XY_To_Star_Id(s.x, s.y);
  }
  if (at < 0 || at >= NUM_STARS || s.owner < 0 || s.owner >= MAX_PLAYERS) return false;
  return (star[at].has_colony >> s.owner) & 1;
}

std::int32_t Ship_Scrap_Value(int ship_index) {
  // A quarter of the design cost, only at one of its owner's colonies; scrapping elsewhere returns
  // nothing.
  return Ship_Is_At_Colony(ship_index) ? ship[ship_index].design.cost / 4 : 0;
}

// Considers ships with status up to SHIP_ORDERED of the given type, filtered by the at_colony and
// idle flags. It takes the lowest ship_worths. Strict comparison while scanning downward means the
// highest index wins ties; that covers all non-warships, whose worth is 0. ship_worths comes from
// Player_Maintenance's one call to Compute_Ship_Worths and is not refreshed between scraps.
void Kill_Ships(int empire, bool at_colony, bool idle, int ship_type) {
  while (Player_Is_Bankrupt(empire)) {
    int chosen = -1;
    for (int i = Capped_Ship_Count() - 1; i >= 0; --i) {
      const s_ship& s = ship[i];
      if (s.owner != empire || s.status > SHIP_ORDERED) continue;
      if (s.design.ship_type != ship_type) continue;
      if (at_colony && !Ship_Is_At_Colony(i)) continue;
      if (idle && !Idle(s)) continue;
      if (chosen < 0 || ship_worths[i] < ship_worths[chosen]) chosen = i;
    }
    if (chosen < 0) return;
    s_ship& s = ship[chosen];
    const std::int32_t refund = Ship_Scrap_Value(chosen) + Difficulty_Bonus(empire);
    Refund(empire, refund);
    s_msg m = Make_Msg(MSG_SCRAP_SHIP, 0);
    const Scrap_Ship_Msg v(m);
    v.Set_Star(s.location);
    v.Set_Money(static_cast<std::int16_t>(std::min<std::int32_t>(refund, INT16_MAX)));
    v.Set_Ship(static_cast<std::int16_t>(chosen));
    // SHIP_SCRAPPED ships stay in the table until Make_Scrap_Ships_Dead removes them. The officer
    // goes back to the pool and the ship's link is cleared.
    s.status = SHIP_SCRAPPED;
    if (s.officer >= 0 && s.officer < NUM_LEADERS) Move_Officer_To_Pool(s.officer);
    s.officer = -1;
    Do_Player_Colony_Post_Production(empire);
    Update_Player_Stats(empire);
    Add_Msg(m, empire);
    Update_Ship_Icons_In_Between_Turns();
  }
}

// Each spy costs 1 in maintenance, so one spy is recalled per unit of deficit, taking from living
// empires in index order. Example: treasury 5, net income -12 gives deficit 7; 4 spies at empire 0
// are all recalled, then 3 of 5 at empire 2.
void Kill_Spy(int empire) {
  if (!Player_Is_Bankrupt(empire)) return;
  std::int64_t deficit = -(std::int64_t{player[empire].treasury} + player[empire].net_income);
  for (int n = 0; n < MAX_PLAYERS && deficit > 0; ++n) {
    if (!Living(n)) continue;
    const int spies = Get_Their_Spy_Number(empire, n);
    const int recalled = static_cast<int>(std::min<std::int64_t>(spies, deficit));
    if (recalled <= 0) continue;
    Set_Their_Spy_Number(empire, n, spies - recalled);
    deficit -= recalled;
  }
  Do_Player_Colony_Post_Production(empire);
  Update_Player_Stats(empire);
}

// Dismisses the highest-numbered owned leader whose maintenance is positive, one per pass, until
// solvent. dismissed keeps a leader from being picked twice if it still reads as owned after
// Deassign_Officer.
void Kill_Leaders(int empire) {
  bool dismissed[NUM_LEADERS] = {};
  while (Player_Is_Bankrupt(empire)) {
    int chosen = -1;
    for (int l = NUM_LEADERS - 1; l >= 0; --l) {
      if (!dismissed[l] && Player_Owns_Officer(empire, l) && Officer_Maintenance(empire, l) > 0) {
        chosen = l;
        break;
      }
    }
    if (chosen < 0) return;
    dismissed[chosen] = true;
    Deassign_Officer(chosen);
    Do_Player_Colony_Calculations(empire);
    Update_Player_Stats(empire);
    s_msg m = Make_Msg(MSG_SCRAP_LEADER, 0);
    Scrap_Leader_Msg(m).Set_Leader(static_cast<std::uint8_t>(chosen));
    Add_Msg(m, empire);
  }
}

// Research buildings go first when research has ended, even without bankruptcy. While bankrupt,
// the cuts run from cheapest to dearest. Example of the overflow test: with 9 command points the
// limit is 12, so 13 points used triggers the extra early scrap of outposts, idle transports and
// idle warships.
void Player_Maintenance(int empire) {
  if (empire < 0 || empire >= MAX_PLAYERS) return;
  s_player& pl = player[empire];
  if (pl.no_more_research != 0) Kill_Research_Buildings(empire);
  if (!Player_Is_Bankrupt(empire)) return;
  // Ship worths are rated once here for every later Kill_Ships call in this step.
  Compute_Ship_Worths(empire);
  constexpr int O = SHIP_TYPE_OUTPOST, T = SHIP_TYPE_TRANSPORT, W = SHIP_TYPE_WARSHIP,
                C = SHIP_TYPE_COLONY;
  if (std::int32_t{pl.command_points} * 4 / 3 < pl.command_points_used) {
    Scrap_In_Order(empire, {{true, true, O},
                            {true, false, O},
                            {true, true, T},
                            {true, true, W},
                            {false, true, O},
                            {false, false, O},
                            {false, true, T},
                            {false, true, W}});
  }
  Kill_Buildings(empire, BUILDING_PHASE_1);
  Scrap_In_Order(empire, {{true, true, O},
                          {true, false, O},
                          {false, true, O},
                          {false, false, O},
                          {true, true, T},
                          {true, true, W},
                          {false, true, T},
                          {false, true, W}});
  Kill_Buildings(empire, BUILDING_PHASE_2);
  Scrap_In_Order(empire, {{true, false, T},
                          {false, false, T},
                          {true, true, C},
                          {false, true, C},
                          {true, false, C},
                          {false, false, C}});
  Kill_Spy(empire);
  Scrap_In_Order(empire, {{true, false, W}, {false, false, W}});
  Kill_Leaders(empire);
  Kill_Buildings(empire, BUILDING_PHASE_3);
}

void Make_Scrap_Ships_Dead() {
  // Walks downward so the highest ships go first while the ship list changes; Kill_Ship may
  // compact or shrink it.
  for (int i = Capped_Ship_Count() - 1; i >= 0; --i) {
    if (ship[i].status == SHIP_SCRAPPED || ship[i].status == SHIP_EATEN) Kill_Ship(i);
  }
}
