// An empire's totals of the turn and the maintenance it owes.
#include "game/model/empire/totals.h"

#include <algorithm>
#include <limits>

#include "engine/init/reset.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/empire/command_text.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/research/application_ids.h"
#include "game/model/rules/clamp.h"
#include "game/model/settings.h"
#include "game/model/spies/counters.h"
#include "game/model/techdata.h"
#include "game/services/diplomacy.h"

namespace {

constexpr int kResearchShipSpecial = 28;
// Station bonuses by application, best first.
constexpr int kStationApps[3][2] = {
    {APP_REDIRECT_ANYWHERE, 3}, {APP_STATION_REDIRECT_5, 2}, {APP_STATION_REDIRECT_2, 1}};
constexpr int kWarlordPointsPerColony = 2;
constexpr int kImperiumGovernment = 3;
constexpr int kHumanOverflowRate = 10;
constexpr int kComputerOverflowBase = 12;
constexpr int kWealthMoney = 10;
constexpr int kAdvancedWealthMoney = 15;

// Outposts are excluded, so they add nothing to sums, building costs, station counts or warlord
// points.
bool Own_Colony(int c, int empire) {
  return colony[c].owner == empire && colony[c].outpost == 0;
}

bool Counts_For_Empire(int leader, int empire) {
  return Player_Owns_Officer(empire, leader) && !Leader_At_Anomaly(leader);
}

}  // namespace

// An officer counts as the empire's only in the pool or assigned status.
bool Player_Owns_Officer(int empire, int leader) {
  if (leader < 0 || leader >= NUM_LEADERS) return false;
  const s_leader& l = leaders[leader];
  return l.owner == empire &&
         (l.status == LEADER_STATUS_POOL || l.status == LEADER_STATUS_ASSIGNED);
}

// Only an assigned colony leader with eta 0, at a valid star where a space anomaly is active. Such
// a leader adds no bonus and, in Compute_Player_Maintenance, costs no maintenance.
bool Leader_At_Anomaly(int leader) {
  if (leader < 0 || leader >= NUM_LEADERS) return false;
  const s_leader& l = leaders[leader];
  return l.kind == LEADER_COLONY_LEADER && l.status == LEADER_STATUS_ASSIGNED && l.eta == 0 &&
         l.location >= 0 && l.location < NUM_STARS && Event_Check_Space_Anomaly_At_Star(l.location);
}

// The payer's base excludes tribute it receives itself, so tribute is not paid again on tribute.
// Example: income 100, tribute received 20, tribute rate 2 gives 80 * 2 / 20 = 8. A negative base
// gives 0.
std::int32_t Tribute_Received_From(int receiver, int payer) {
  if (receiver < 0 || receiver >= MAX_PLAYERS || payer < 0 || payer >= MAX_PLAYERS) return 0;
  const s_player& p = player[payer];
  const std::int64_t base = std::int64_t{p.money_income} - p.tribute_received;
  const std::int64_t tribute = base * p.tribute[receiver] / 20;
  return tribute < 0 ? 0 : Clamp32(tribute);
}

// costs must hold MAX_PLAYERS entries. Building 0 is skipped, and the 64-bit sums are clamped per
// empire.
void Compute_Total_Building_Costs(std::int32_t* costs) {
  std::int64_t sum[MAX_PLAYERS] = {};
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    const int owner = colony[c].owner;
    if (owner < 0 || owner >= MAX_PLAYERS || colony[c].outpost != 0) continue;
    for (int b = 1; b < NUM_BUILDINGS; ++b) {
      if (colony[c].building[b] != 0) sum[owner] += buildings[b].cost;
    }
  }
  for (int p = 0; p < MAX_PLAYERS; ++p) costs[p] = Clamp32(sum[p]);
}

namespace {

// What the empire's own inhabited colonies add up to.
struct s_colony_sums {
  std::int64_t population = 0, food = 0, industry = 0, money = 0, research = 0;
  std::int64_t balance_food = 0, balance_upkeep = 0;
};

// Adds (sign 1) or takes away (-1) what the colony adds to the sums.
void Add_Colony(s_colony_sums& sum, int c, const s_colony& col, int sign) {
  sum.population += sign * col.population;
  sum.food += sign * col.food;
  sum.industry += sign * col.industry;
  sum.money += sign * col.money;
  if (!Event_Check_Colony_Researching(c)) sum.research += sign * col.research;
  if (!Colony_Is_Blockaded(c)) {
    sum.balance_food += sign * col.food;
    sum.balance_upkeep += sign * col.food_upkeep;
  }
}

s_colony_sums Colony_Sums(int empire) {
  s_colony_sums sum;
  for (int c = std::min<int>(NUM_COLONIES, MAX_COLONIES) - 1; c >= 0; --c) {
    if (Own_Colony(c, empire)) Add_Colony(sum, c, colony[c], 1);
  }
  return sum;
}

// The sums of the kept empire, and each of its colonies as they were taken.
struct s_kept_sums {
  int empire = -1;
  s_colony_sums sum;
  bool counted[MAX_COLONIES] = {};
  s_colony record[MAX_COLONIES] = {};
};
s_kept_sums kept_sums;

void Reset_Kept_Sums() {
  kept_sums.empire = -1;
}

Module_Reset_Registration reset_kept_sums("kept colony sums", Reset_Kept_Sums);

// What the empire's ships, officers and treaties add.
struct s_beyond_colonies {
  std::int64_t money = 0, research = 0;
};

// Research ships with status below SHIP_REFIT add 2 to the power of their hull, capped at
// NUM_HULLS: hull 2 gives 4. For officers, only the higher skill step counts; advanced research at
// level 2 gives 3 * 75 / 10 = 22, basic gives 15. A negative research treaty value is charged to
// money instead of research.
s_beyond_colonies Beyond_Colonies(int empire) {
  const s_player& pl = player[empire];
  s_beyond_colonies add;
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    const s_ship& s = ship[i];
    if (s.owner != empire || s.status >= SHIP_REFIT) continue;
    if (Special_Bit(s.design.specials, kResearchShipSpecial)) {
      add.research += std::int64_t{1} << std::min<int>(s.design.hull, NUM_HULLS);
    }
  }
  for (int l = 0; l < NUM_LEADERS; ++l) {
    if (!Counts_For_Empire(l, empire)) continue;
    const int level = Owned_Officer_Level(l);
    if (Officer_Has_General_Skill(empire, l, SKILL_WEALTH + 1)) {
      add.money += kAdvancedWealthMoney;
    } else if (Officer_Has_General_Skill(empire, l, SKILL_WEALTH)) {
      add.money += kWealthMoney;
    }
    if (Officer_Has_General_Skill(empire, l, SKILL_RESEARCH + 1)) {
      add.research += (level + 1) * 75 / 10;
    } else if (Officer_Has_General_Skill(empire, l, SKILL_RESEARCH)) {
      add.research += (level + 1) * 5;
    }
  }
  for (int n = MAX_PLAYERS - 1; n >= 0; --n) {
    if (n == empire) continue;
    if (pl.trade_treaty[n] != 0) add.money += pl.trade_value[n];
    if (pl.research_treaty[n] != 0) {
      if (pl.research_value[n] >= 0) {
        add.research += pl.research_value[n];
      } else {
        add.money += pl.research_value[n];
      }
    }
  }
  return add;
}

// The totals both updates set alike.
void Set_Research_Industry_Food(s_player& pl, const s_colony_sums& sum, std::int64_t research) {
  pl.total_industry = Clamp16(sum.industry);
  // Negative research is shown as 0. The food balance is production minus upkeep of unblockaded
  // colonies.
  pl.total_research = Clamp16(std::max<std::int64_t>(research, 0));
  pl.food_balance = Clamp16(sum.balance_food - sum.balance_upkeep);
}

}  // namespace

// Colony sums plus ship, officer and treaty additions, plus tribute from each payer. A food
// surplus becomes money, in full with the trade trait and halved otherwise: a surplus of 7 gives
// 3. Maintenance is recomputed before net income, so net income always uses current upkeep.
void Update_Player_Stats(int empire) {
  if (empire < 0 || empire >= MAX_PLAYERS) return;
  s_player& pl = player[empire];
  const s_colony_sums sum = Colony_Sums(empire);
  const s_beyond_colonies add = Beyond_Colonies(empire);
  std::int64_t money = sum.money + add.money;
  std::int64_t tribute = 0;
  for (int n = MAX_PLAYERS - 1; n >= 0; --n) {
    if (n != empire && player[n].tribute[empire] > 0) tribute += Tribute_Received_From(empire, n);
  }
  pl.tribute_received = Clamp32(tribute);
  pl.total_population = Clamp16(sum.population);
  pl.total_food = Clamp16(sum.food);
  Set_Research_Industry_Food(pl, sum, sum.research + add.research);
  const std::int16_t balance = pl.food_balance;
  money += pl.tribute_received;
  if (balance > 0) money += pl.race_specials[RACE_TRAIT_TRADE] != 0 ? balance : balance / 2;
  pl.money_income = Clamp16(money);
  Compute_Player_Maintenance(empire, nullptr);
  pl.net_income = Clamp16(std::int64_t{pl.money_income} - pl.total_maintenance);
}

std::int64_t Research_Beyond_Colonies(int empire) {
  if (empire < 0 || empire >= MAX_PLAYERS) return 0;
  return Beyond_Colonies(empire).research;
}

void Update_Player_Research_Industry_Food(int empire, std::int64_t research_beyond_colonies) {
  if (empire < 0 || empire >= MAX_PLAYERS) return;
  const s_colony_sums sum = Colony_Sums(empire);
  Set_Research_Industry_Food(player[empire], sum, sum.research + research_beyond_colonies);
}

// Snapshots the sums and each counted colony as it is now. Call before a run of
// Update_Player_Research_Industry_Food_After for that empire's colonies, or each call falls back
// to a full rescan.
void Keep_Colony_Sums(int empire) {
  kept_sums.empire = -1;
  if (empire < 0 || empire >= MAX_PLAYERS) return;
  kept_sums.empire = empire;
  kept_sums.sum = Colony_Sums(empire);
  for (int c = 0; c < MAX_COLONIES; ++c) {
    kept_sums.counted[c] = c < NUM_COLONIES && Own_Colony(c, empire);
    if (kept_sums.counted[c]) kept_sums.record[c] = colony[c];
  }
}

void Update_Player_Research_Industry_Food_After(int colony_index,
                                                std::int64_t research_beyond_colonies) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  const int empire = colony[colony_index].owner;
  // A colony not in the snapshot, of another empire, or no longer owned forces a full rescan, and
  // the snapshot is dropped.
  if (empire != kept_sums.empire || !kept_sums.counted[colony_index] ||
      !Own_Colony(colony_index, empire)) {
    kept_sums.empire = -1;
    Update_Player_Research_Industry_Food(empire, research_beyond_colonies);
    return;
  }
  // Its part as taken, away; its part now, added.
  Add_Colony(kept_sums.sum, colony_index, kept_sums.record[colony_index], -1);
  kept_sums.record[colony_index] = colony[colony_index];
  Add_Colony(kept_sums.sum, colony_index, colony[colony_index], 1);
  Set_Research_Industry_Food(player[empire], kept_sums.sum,
                             kept_sums.sum.research + research_beyond_colonies);
}

void Compute_Player_Maintenance(int empire, char* text) {
  if (empire < 0 || empire >= MAX_PLAYERS) return;
  s_player& pl = player[empire];
  std::int64_t item[NUM_MAINTENANCE_ITEMS] = {};

  int best_leader = -1;
  int leader_bonus = 0;
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& ld = leaders[l];
    // Leaders with status below LEADER_STATUS_EMPLOYED pay maintenance unless at an anomaly. Only
    // the single best command bonus counts, not the sum: level 1 advanced gives 6, basic 4.
    if (ld.owner != empire || ld.status >= LEADER_STATUS_EMPLOYED || Leader_At_Anomaly(l)) continue;
    item[MAINTENANCE_LEADERS] += Officer_Maintenance(empire, l);
    const int level = Owned_Officer_Level(l);
    int bonus = 0;
    if (Officer_Has_General_Skill(empire, l, SKILL_COMMAND + 1)) {
      bonus = (level + 1) * 3;
    } else if (Officer_Has_General_Skill(empire, l, SKILL_COMMAND)) {
      bonus = (level + 1) * 2;
    }
    if (bonus > leader_bonus) {
      leader_bonus = bonus;
      best_leader = l;
    }
  }

  int colony_bonus = 0, star_bases = 0, battlestations = 0, fortresses = 0;
  const bool warlord = pl.race_specials[RACE_TRAIT_WARLORD] != 0;
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    if (!Own_Colony(c, empire)) continue;
    const s_colony& col = colony[c];
    item[MAINTENANCE_BUILDINGS] += col.money_upkeep;
    if (warlord) colony_bonus += kWarlordPointsPerColony;
    // A colony counts once, as its best station.
    if (col.building[BUILDING_STAR_BASE] != 0) {
      ++star_bases;
    } else if (col.building[BUILDING_BATTLESTATION] != 0) {
      ++battlestations;
    } else if (col.building[BUILDING_STAR_FORTRESS] != 0) {
      ++fortresses;
    }
  }
  const int stations = star_bases + battlestations + fortresses;
  int station_app = 0;
  int per_station = 0;
  // The first listed application whose tech_app entry is 3 sets the per-station bonus; stations
  // counted above get it each. Example: 2 star bases and 1 fortress with 2 per station give 2 + 3
  // + 6 = 11 over the base.
  for (const auto& s : kStationApps) {
    if (pl.tech_app[s[0]] == 3) {
      station_app = s[0];
      per_station = s[1];
      break;
    }
  }
  const int station_bonus = per_station * stations;
  int points = BASE_COMMAND_POINTS + colony_bonus + star_bases + 2 * battlestations +
               3 * fortresses + station_bonus + leader_bonus;
  // The government bonus adds half of all other points, rounded down.
  const int imperium =
      pl.race_specials[RACE_SPECIAL_GOVERNMENT] == kImperiumGovernment ? points / 2 : 0;
  points += imperium;

  int used = 0;
  int warships[NUM_HULL_SIZES] = {};
  int others = 0;
  int others_points = 0;
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    const s_ship& s = ship[i];
    // Ships past SHIP_ORDERED or just built use no points. Hull sizes above the last are counted
    // as the last.
    if (s.owner != empire || s.status > SHIP_ORDERED || s.just_built != 0) continue;
    const int hull = std::min<int>(s.design.hull, NUM_HULL_SIZES - 1);
    used += hull + 1;
    if (s.design.ship_type == SHIP_TYPE_WARSHIP) {
      ++warships[hull];
    } else {
      ++others;
      others_points += hull + 1;
    }
  }
  const int rate = pl.objective == OBJECTIVE_HUMAN ? kHumanOverflowRate
                                                   : kComputerOverflowBase - settings.difficulty;
  // Example: 15 used of 12 points at the human rate of 10 costs 30; a computer pays 12 minus
  // difficulty per point.
  item[MAINTENANCE_COMMAND_POINTS] = used > points ? std::int64_t{used - points} * rate : 0;
  item[MAINTENANCE_FREIGHTERS] =
      (pl.spare_freighters > 0 ? pl.freighters - pl.spare_freighters : pl.freighters) / 2;
  for (int n = 0; n < MAX_PLAYERS; ++n) item[MAINTENANCE_SPIES] += Get_Their_Spy_Number(empire, n);
  for (int n = 0; n < MAX_PLAYERS; ++n) {
    if (n != empire && pl.tribute[n] > 0)
      item[MAINTENANCE_TRIBUTE] += Tribute_Received_From(n, empire);
  }

  pl.command_points = Clamp16(points);
  pl.command_points_used = Clamp16(used);
  std::int64_t total = 0;
  // Each item is clamped to 16 bits first, and the total is the sum of the clamped items.
  for (int k = 0; k < NUM_MAINTENANCE_ITEMS; ++k) {
    pl.maintenance[k] = Clamp16(item[k]);
    total += pl.maintenance[k];
  }
  pl.total_maintenance = Clamp32(total);

  // Without a buffer only the player fields are updated; Update_Player_Stats calls it this way.
  if (text == nullptr) return;
  s_command_points_summary summary{};
  summary.colony_bonus = colony_bonus;
  summary.star_bases = star_bases;
  summary.battlestations = battlestations;
  summary.fortresses = fortresses;
  summary.station_app = station_app;
  summary.station_bonus = station_bonus;
  summary.best_leader = best_leader;
  summary.leader_bonus = leader_bonus;
  summary.imperium = imperium;
  summary.points = points;
  summary.used = used;
  for (int h = 0; h < NUM_HULL_SIZES; ++h) summary.warships[h] = warships[h];
  summary.empire = empire;
  summary.others = others;
  summary.others_points = others_points;
  summary.rate = rate;
  summary.overflow_cost = pl.maintenance[MAINTENANCE_COMMAND_POINTS];
  Write_Command_Points_Text(text, COMMAND_POINTS_TEXT_SIZE, summary);
}
