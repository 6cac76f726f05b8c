// The empire-wide production choices of a computer empire: its colonies
// that have nothing to build are defended when threatened, one may build a
// colony ship or a colony base, and the others are given, the most
// productive first, warships, orbital stations, freighters, spies,
// transports or a refit, or are left to choose a building.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/special/random.h"
#include "game/ai/planning/planning.h"
#include "game/ai/production/production.h"
#include "game/ai/production/terms.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/costs.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/leaders/posts.h"
#include "game/model/research/application_ids.h"
#include "game/model/rules/choice.h"
#include "game/model/startup.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"

namespace {

using namespace ai_terms;

// Defences a threatened colony builds, in this order.
constexpr int kDefences[] = {26, 27, 40, 8, 41, 28, 24, 23};
// Industry worth a colony needs for each order.
constexpr int kWorthColonyBase = 13;
// Compared with Industry_Worth; a colony worth 18 may take freighters, transports or spies, but
// not a colony ship.
constexpr int kWorthColonyShip = 20;
constexpr int kWorthFreighters = 12;
constexpr int kWorthSpies = 15;
constexpr int kWorthTransports = 14;
// Options of the main loop.
enum Option { kShips, kFreighters, kRefit, kSpies, kTransports, kBuildings, kOptions };
// Items of the warship pick: design slots 0..4, the largest hull, stations.
enum Item { kStation40 = 6, kStation8 = 7, kStation41 = 8, kItems = 9 };
// Refits are offered with this weight where a candidate stands.
constexpr std::uint32_t kRefitWeight = 200;

// State of one call of Assign_Empire_Building, shared by every step; list shrinks as colonies get
// an order through Leave.
struct s_choice {
  int a = 0;
  int war = 0;
  bool obj1 = false;
  bool obj2 = false;
  // Set when treasury plus net income falls short of maintenance; civilian orders are then dropped
  // and wealth counts as 0.
  bool short_of_money = false;
  std::int64_t R = 0;
  // Set when the empire has no fuel range or drive, or once Create_Ship finds no record left;
  // ships, transports and colony ships are then no longer offered.
  bool no_ships = false;
  // Freighter orders given in this call; their option weight drops by 200 each and stops after
  // two.
  int freighters_ordered = 0;
  std::vector<int> list;  // colonies still to decide
  s_ship_design largest{};
  // Loaded on first use only, then served from largest for the rest of the call.
  bool largest_made = false;
};

bool Blockaded(int c) {
  return Colony_Is_Blockaded(c);
}

int Star_Of(int c) {
  return planet[colony[c].planet].star;
}

bool Ships_Coming(int c) {
  return ai_colony_info[c].ships_coming != 0;
}

// Removes every entry of c; the main loop's inner loop ends once the colony is gone.
void Leave(s_choice& ch, int c) {
  ch.list.erase(std::remove(ch.list.begin(), ch.list.end(), c), ch.list.end());
}

// Overwrites the head of the queue without moving the rest.
void Set_Head(int c, std::int16_t product) {
  colony[c].queue[0] = product;
}

// A ship of a design loaded into the scratch slot (or of a slot), queued at
// the colony; -1 when no record is left.
int Queue_Ship(s_choice& ch, int c, int slot) {
  // A failed record turns ships off for the rest of the call rather than retrying at each colony.
  const int s = Create_Ship(ch.a, slot, c);
  if (s < 0) {
    ch.no_ships = true;
    return -1;
  }
  ship[s].status = SHIP_IN_QUEUE;
  Set_Head(c, Ship_Product(s));
  Leave(ch, c);
  return s;
}

const s_ship_design& Largest_Design(s_choice& ch) {
  if (!ch.largest_made) {
    Load_Doom_Star_Ship_Design(ch.a, &ch.largest);
    ch.largest_made = true;
  }
  return ch.largest;
}

// Colonies of the empire with nothing to build; threatened ones and those
// of an empire short of money drop their civilian orders first.
void Collect(s_choice& ch) {
  // Set when any collected colony had the default head, so the empire's colony figures are
  // recalculated once at the end.
  bool default_head = false;
  for (int c = Ai_Colonies() - 1; c >= 0; --c) {
    const s_colony& col = colony[c];
    if (col.owner != ch.a || col.outpost != 0 || col.population == 0) continue;
    if (Ai_Colony_Star(c) < 0 || Event_Check_Space_Anomaly(c)) continue;
    // Civilian heads are the products from spy to android farmer, the default head and a queued
    // non-warship record.
    if (Blockaded(c) || Ships_Coming(c) || ch.short_of_money) {
      const std::int16_t head = col.queue[0];
      bool civilian =
          (head <= PRODUCT_ANDROID_FARMER && head >= PRODUCT_SPY) || head == PRODUCT_DEFAULT_HEAD;
      if (Is_Ship_Record_Product(head)) {
        civilian = ship[Product_Ship(head)].design.ship_type != SHIP_TYPE_WARSHIP;
      }
      if (head == PRODUCT_DEFAULT_HEAD) default_head = true;
      if (civilian) Delete_From_Colony_Queue(c, 0);
    }
    const std::int16_t head = colony[c].queue[0];
    if (head == PRODUCT_DEFAULT_HEAD) default_head = true;
    // Placeholder heads become PRODUCT_AI_ONLY, which Assign_Colony_Building later treats as free
    // for a building choice.
    if (head == PRODUCT_EMPTY || head == PRODUCT_DEFAULT_HEAD || head == PRODUCT_HOUSING) {
      Set_Head(c, PRODUCT_AI_ONLY);
      ch.list.push_back(c);
    }
  }
  if (default_head) Do_Player_Colony_Calculations(ch.a);
}

void Defend_Threatened(s_choice& ch) {
  // A copy, because Leave changes ch.list while the loop runs.
  const std::vector<int> colonies = ch.list;
  for (int c : colonies) {
    // Only colonies at war with human ships on the way in the last turn slot, or conquered
    // colonies, are defended, with the first listed defence they can build.
    const bool humans_coming = ch.war != 0 && enroute_human_ships[Star_Of(c)][AI_TURNS - 1] != 0;
    if (!humans_coming && !Colony_Is_Conquered(c)) continue;
    for (int b : kDefences) {
      if (Colony_Can_Build_Product(c, static_cast<std::int16_t>(b)) == CAN_BUILD) {
        Set_Head(c, static_cast<std::int16_t>(b));
        Leave(ch, c);
        break;
      }
    }
  }
}

// Whether a colony ship is wanted, toward the best free planet t.
bool Want_Colony_Ship(const s_choice& ch, int t) {
  const int a = ch.a;
  const s_ai_player_info& info = ai_player_info[a];
  const s_strength_need& need = player_total_strength_vs_ships[a];
  // Fails for an invalid planet, an unknown colony-ship application or when ships are off.
  if (t < 0 || t >= MAX_PLANETS || !Knows(a, APP_COLONY_SHIP) || ch.no_ships) return false;
  // Needs one of: no contacts, peace with some strength already, fewer than 10 strength wanted, or
  // wealth above 1.
  if (!(info.n_contacts == 0 || (ch.war == 0 && need.total > 0) || need.wanted < 10 || ch.R > 1)) {
    return false;
  }
  std::int64_t v = g_contextual_planet_values[a][t];
  if (ch.war > 0) v /= 4;
  // The deficit bonus is capped at half the value: v 40 with deficit 3 adds min(20, 30) = 20.
  v += std::min<std::int64_t>(v / 2, 10 * std::int64_t{info.colony_deficit});
  // With v 10 and R 0 the right side is 640, so the test holds unless the draw plus 200 (100 for
  // objective 2) reaches 640.
  return static_cast<std::int64_t>(Random(700)) + (ch.obj2 ? 100 : 200) < v * (ch.R + 64);
}

void Settle(s_choice& ch, int t) {
  const int a = ch.a;
  bool wanted = true;
  if (Knows(a, APP_COLONY_BASE)) {
    for (int k = static_cast<int>(ch.list.size()) - 1; k >= 0 && wanted; --k) {
      const int c = ch.list[k];
      // A colony at the target's star, unblockaded and worth at least 13, settles the matter: it
      // is ordered a colony base unless one stands there already, and either way no colony ship is
      // sent.
      if (Blockaded(c) || Industry_Worth(c) < kWorthColonyBase || Star_Of(c) != planet[t].star) {
        continue;
      }
      wanted = false;
      if (colony[c].building[BUILDING_COLONY_BASE] != 1) {
        Set_Head(c, BUILDING_COLONY_BASE);
        Leave(ch, c);
      }
    }
  }
  if (!wanted || !Knows(a, APP_COLONY_SHIP)) return;
  // A second colony ship needs objective 2 and a one-in-five draw.
  const bool room = player_n_colony_ships[a].owned == 0 || (ch.obj2 && Random(5) == 1);
  if (!room) return;
  for (int k = static_cast<int>(ch.list.size()) - 1; k >= 0; --k) {
    const int c = ch.list[k];
    if (Blockaded(c) || Industry_Worth(c) < kWorthColonyShip) continue;
    // A colony is passed over when the draw is at most the colony deficit plus 50; the first one
    // not passed over gets the ship.
    if (static_cast<std::int64_t>(Random(100)) <= ai_player_info[a].colony_deficit + 50) continue;
    Load_Colony_Ship_Design(a, &player[a].design[SCRATCH_DESIGN_SLOT]);
    Queue_Ship(ch, c, SCRATCH_DESIGN_SLOT);
    return;
  }
}

// The first ship of the refit wishes standing at the colony's star that
// the colony can refit within its means, -1 none; its entry and the target
// design come back through the arguments.
int Refit_Candidate(s_choice& ch, int c, int* entry, const s_ship_design** target) {
  // Scans the wishes from the back, and only ships standing at the colony's star.
  const s_airefit& list = airefit[ch.a];
  const int n = std::clamp<int>(list.count, 0, MAX_SHIPS);
  // Hulls of 2 and above need a colony that can build large ships.
  const bool large = Colony_Can_Build_Large_Ships(c);
  // War 1 and worth 20 allow 11 * 20 = 220.
  const std::int64_t means = std::int64_t{ch.war + 10} * Industry_Worth(c);
  for (int e = n - 1; e >= 0; --e) {
    const int s = list.entry[e].ship;
    if (s < 0 || s >= MAX_SHIPS) continue;
    const s_ship& sh = ship[s];
    if (sh.status != SHIP_AT_STAR || sh.location != Star_Of(c)) continue;
    if (sh.design.hull >= 2 && !large) continue;
    // Hulls below 5 take the empire's design of that slot; larger ones take the largest design.
    const s_ship_design& d =
        sh.design.hull < 5 ? player[ch.a].design[sh.design.hull] : Largest_Design(ch);
    const std::int64_t cost = Refit_Cost(ch.a, s, &d);
    if (cost > d.cost || cost > means) continue;
    *entry = e;
    *target = &d;
    return s;
  }
  return -1;
}

bool Refit(s_choice& ch, int c) {
  int entry = -1;
  const s_ship_design* target = nullptr;
  const int s = Refit_Candidate(ch, c, &entry, &target);
  if (s < 0) return false;
  s_ship& sh = ship[s];
  // The cost is worked out again for the chosen target.
  const std::int16_t cost = Refit_Cost(ch.a, s, target);
  // The officer goes back to the pool before the design is replaced.
  if (sh.officer >= 0) Move_Officer_To_Pool(sh.officer);
  sh.design = *target;
  sh.design.cost = cost;
  sh.status = SHIP_REFIT;
  Set_Head(c, Ship_Product(s));
  Leave(ch, c);
  s_airefit& list = airefit[ch.a];
  // The wish is dropped by moving the later entries down one place.
  for (int e = entry; e + 1 < list.count; ++e) list.entry[e] = list.entry[e + 1];
  --list.count;
  return true;
}

// The second pick: which warship or orbital station the colony builds.
// False when nothing could be ordered.
bool Build_Warship(s_choice& ch, int c) {
  // Net income 16 and treasury 256 add Isqrt(16) + Isqrt(Isqrt(256)) = 4 + 4 = 8 to the worth.
  const int a = ch.a;
  const s_player& pl = player[a];
  const s_colony& col = colony[c];
  std::int64_t I = Industry_Worth(c);
  if (pl.net_income > 5 && pl.treasury > 50) I += Isqrt(pl.net_income) + Isqrt(Isqrt(pl.treasury));
  // Twice the war level, which raises every cost each item may reach.
  const std::int64_t e = 2 * ch.war;
  const s_ai_star_player& at = ai_star_info[Star_Of(c)].per_player[a];
  const std::int64_t F = at.n_treaty, N = at.n_no_treaty, W = at.n_war;
  const std::int64_t E = ai_colony_info[c].ships_coming;
  // Twice the overuse of command points, added to each station weight.
  const std::int64_t over = pl.command_points_used > pl.command_points
                                ? 2 * std::int64_t{pl.command_points_used - pl.command_points}
                                : 0;
  const std::int32_t largest_wanted = player_ship_sizes[a].largest_wanted;
  auto cost = [&](int slot) { return std::int64_t{pl.design[slot].cost}; };
  auto station = [&](int b) {
    return std::int64_t{Colony_Product_Cost(c, static_cast<std::int16_t>(b))};
  };
  std::int64_t item[kItems] = {};
  // Each item needs the one before: stations are considered only once design 1 is affordable, a
  // battlestation only where no fortress stands and a star base only where neither stands.
  if (cost(0) <= (e + 30) * I) {
    item[0] = 2;
    if (cost(1) <= (e + 33) * I) {
      item[1] = 16;
      item[0] = 1;
      if (col.building[BUILDING_STAR_FORTRESS] == 0) {
        if (Knows(a, APP_STAR_FORTRESS) && station(BUILDING_STAR_FORTRESS) <= (e + 31) * I) {
          item[kStation41] = 2 * F + 4 * N + 8 * W + 8 * E + 8 + over;
        }
        if (col.building[BUILDING_BATTLESTATION] == 0) {
          if (Knows(a, APP_BATTLESTATION) && station(BUILDING_BATTLESTATION) <= (e + 33) * I) {
            item[kStation8] = 3 * F + 5 * N + 10 * W + 10 * E + 10 + over;
          }
          if (col.building[BUILDING_STAR_BASE] == 0 && Knows(a, APP_STAR_BASE) &&
              station(BUILDING_STAR_BASE) <= (e + 35) * I) {
            item[kStation40] = 4 * F + 6 * N + 10 * W + 10 * E + 12 + over;
          }
        }
      }
    }
  }
  // Each larger hull cuts the one below: design 2 divides design 1 by 5, design 3 sets design 2 to
  // 5.
  if (Colony_Can_Build_Large_Ships(c)) {
    if (largest_wanted >= 2 && cost(2) <= (e + 45) * I) {
      item[1] /= 5;
      item[2] = 32;
      if (largest_wanted >= 3 && cost(3) <= (e + 55) * I) {
        item[3] = 64;
        item[2] = 5;
        if (Knows(a, APP_HULL_SIZE_4) && largest_wanted >= 4 && cost(4) <= (e + 48) * I)
          item[4] = 100;
        if (Knows(a, APP_HULL_SIZE_5) && largest_wanted >= 5 &&
            Largest_Design(ch).cost <= (e + 48) * I) {
          item[5] = 150;
        }
      }
    }
  } else {
    // A colony without large ships leans on stations, more so with ships coming.
    if (item[kStation40] != 0) item[kStation40] += 7 * E + 2;
    if (item[kStation8] != 0) item[kStation8] += 6 * E + 2;
    if (item[kStation41] != 0) item[kStation41] += 5 * E + 2;
  }
  // With strength already present, design 0 is dropped one time in five.
  if (player_total_strength_vs_ships[a].total > 0 && Random(5) == 1) item[0] = 0;
  std::uint32_t weights[kItems];
  for (int i = 0; i < kItems; ++i) {
    weights[i] = static_cast<std::uint32_t>(std::clamp<std::int64_t>(item[i], 0, 1000000));
  }
  const int k = Get_Weighted_Choice_Int(weights, kItems);
  if (k < 0) return false;
  s_strength_need& need = player_total_strength_vs_ships[a];
  // Items 0 to 5 are ships; item 5 copies the largest design into the scratch slot first. The
  // ship's mean strength comes off the strength wanted.
  if (k <= 5) {
    if (k == 5) player[a].design[SCRATCH_DESIGN_SLOT] = Largest_Design(ch);
    const int s = Queue_Ship(ch, c, k == 5 ? SCRATCH_DESIGN_SLOT : k);
    if (s < 0) return false;
    need.wanted = Clamp32(std::int64_t{need.wanted} - Mean_Ship_Strength(s));
    return true;
  }
  // Item 6 maps to the star base, 7 to the battlestation, 8 to the fortress; fall is what each
  // takes off the strength wanted.
  static constexpr int kStation[3] = {BUILDING_STAR_BASE, BUILDING_BATTLESTATION,
                                      BUILDING_STAR_FORTRESS};
  const std::int64_t fall[3] = {F + N + 2 * W, F + 2 * N + 3 * W, F + 4 * N + 6 * W};
  Set_Head(c, static_cast<std::int16_t>(kStation[k - kStation40]));
  Leave(ch, c);
  need.wanted = Clamp32(need.wanted - fall[k - kStation40]);
  return true;
}

// The weights of the main loop's options for a colony.
void Option_Weights(const s_choice& ch, int c, std::uint32_t w[kOptions]) {
  // Weights are drawn once per colony; counts lowered by Carry_Out change only the next colony's
  // weights.
  const int a = ch.a;
  const s_strength_need& need = player_total_strength_vs_ships[a];
  const bool calm = !Ships_Coming(c);
  std::int64_t v[kOptions] = {};
  if (need.wanted > 0 && !ch.no_ships) {
    // Share of the strength still wanted: wanted 30 with total 70 gives 300, doubled at war to
    // 600.
    v[kShips] = std::int64_t{need.wanted} * 1000 / (std::int64_t{need.total} + need.wanted);
    if (ch.war > 0) v[kShips] *= 2;
  }
  const int groups = player_n_freighter_groups_wanted[a];
  if (calm && groups > 0 && ch.freighters_ordered <= 1 && Knows(a, APP_FREIGHTERS)) {
    // Groups 3 with one order given is 600, and at war 2 it is divided by 4 to 150.
    v[kFreighters] = (groups + 5) * 100 - 200 * ch.freighters_ordered;
    if (ch.war > 0) v[kFreighters] /= ch.war * ch.war;
  }
  if (calm && AI_Data_Ready() && airefit[a].count > 0) v[kRefit] = kRefitWeight;
  const int spies = player_n_spies[a].wanted;
  if (calm && spies > 0) v[kSpies] = (spies + 10) * 100;
  const int transports = player_n_transports[a].wanted;
  if (calm && transports > 0 && Knows(a, APP_TRANSPORTS) && !ch.no_ships) {
    v[kTransports] = (transports + 5) * 100;
    if (ch.war > 0) v[kTransports] = v[kTransports] * 3 / 2;
  }
  // Falls with war: war 3 gives 50, war 4 gives -50, clamped to 0.
  v[kBuildings] = ch.war == 0 ? 333 : 350 - 100 * ch.war;
  for (int i = 0; i < kOptions; ++i) {
    w[i] = static_cast<std::uint32_t>(std::clamp<std::int64_t>(v[i], 0, 1000000));
  }
}

// Carries out the option for the colony; false when it cannot be done.
bool Carry_Out(s_choice& ch, int c, int option) {
  // Every failure returns false so the main loop zeroes that option for this colony.
  const int a = ch.a;
  const bool able = !Blockaded(c);
  switch (option) {
    case kFreighters:
      if (!able || Industry_Worth(c) < kWorthFreighters) return false;
      Set_Head(c, PRODUCT_FREIGHTERS);
      Leave(ch, c);
      ++ch.freighters_ordered;
      if (player_n_freighter_groups_wanted[a] > 0) --player_n_freighter_groups_wanted[a];
      return true;
    case kSpies:
      if (!able || Industry_Worth(c) < kWorthSpies) return false;
      Set_Head(c, PRODUCT_SPY);
      Leave(ch, c);
      if (player_n_spies[a].wanted > 0) --player_n_spies[a].wanted;
      return true;
    case kTransports:
      if (!able || Industry_Worth(c) < kWorthTransports) return false;
      // A colony without barracks builds them first; the wish for transports is still counted
      // down.
      if (colony[c].building[BUILDING_BARRACKS] == 0) {
        // Transports need the building first, where it can be built.
        if (Colony_Can_Build_Product(c, BUILDING_BARRACKS) != CAN_BUILD) return false;
        Set_Head(c, BUILDING_BARRACKS);
        Leave(ch, c);
      } else {
        Load_Transport_Ship_Design(a, &player[a].design[SCRATCH_DESIGN_SLOT]);
        if (Queue_Ship(ch, c, SCRATCH_DESIGN_SLOT) < 0) return false;
      }
      if (player_n_transports[a].wanted > 0) --player_n_transports[a].wanted;
      return true;
    case kRefit:
      return Refit(ch, c);
    case kShips:
      return Build_Warship(ch, c);
    default:
      return false;
  }
}

}  // namespace

// Needs the turn's planning data; nothing is done without it.
void Assign_Empire_Building(int a) {
  if (a < 0 || a >= MAX_PLAYERS || !AI_Data_Ready()) return;
  const s_player& pl = player[a];
  s_choice ch;
  ch.a = a;
  ch.obj1 = pl.objective == 1;
  ch.obj2 = pl.objective == 2;
  ch.war = Player_War_Level(a);
  // A running hostility countdown counts as war level 1, or 2 with objective 1.
  if (ch.war == 0 && pl.hostility_countdown != 0) ch.war = (ch.obj1 ? 1 : 0) + 1;
  ch.short_of_money =
      std::int64_t{pl.treasury} + pl.net_income < std::int64_t{pl.total_maintenance};
  ch.R = ch.short_of_money ? 0 : Wealth(a);
  ch.no_ships = pl.fuel_range == 0 || pl.best_drive_speed == 0;

  Collect(ch);
  if (ch.list.empty()) return;
  Defend_Threatened(ch);

  // The wish for a colony ship is drawn before the list is sorted; Settle and the main loop both
  // take colonies from the back.
  const int t = Best_Uncolonized_Undestined_Planet(a);
  const bool colony_ship = Want_Colony_Ship(ch, t);
  std::stable_sort(ch.list.begin(), ch.list.end(), colony_less_industry_cmp);
  if (colony_ship) Settle(ch, t);

  while (!ch.list.empty()) {
    const int c = ch.list.back();
    // Short of money with a negative income, a colony whose industry exceeds its upkeep makes
    // trade goods and is recalculated.
    if (ch.short_of_money && pl.net_income < 0 && colony[c].industry > colony[c].industry_upkeep) {
      Set_Head(c, PRODUCT_TRADE_GOODS);
      Leave(ch, c);
      Colony_Calculation(c);
      continue;
    }
    std::uint32_t w[kOptions];
    Option_Weights(ch, c, w);
    // Runs until the colony leaves the list; a failed option's weight is zeroed so it is not drawn
    // again.
    while (!ch.list.empty() && ch.list.back() == c) {
      const int option = Get_Weighted_Choice_Int(w, kOptions);
      if (option < 0 || option == kBuildings) {
        // Its head stays PRODUCT_AI_ONLY, which Assign_Colony_Building picks up.
        Leave(ch, c);  // its building is chosen by the colony's own choice
        break;
      }
      if (!Carry_Out(ch, c, option)) w[option] = 0;
    }
    Qov_Update();
  }
}
