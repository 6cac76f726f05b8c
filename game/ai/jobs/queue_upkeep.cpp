// Upkeep of a computer empire's build queues before its production choice:
// a new building worth having after a new technology, ships under
// construction kept at the current designs, and the freighters and free
// refits that the higher difficulties grant.
#include <algorithm>
#include <cstdint>

#include "engine/special/random.h"
#include "engine/special/special.h"
#include "game/ai/jobs/colony_pass.h"
#include "game/ai/planning/planning.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/rules/choice.h"
#include "game/model/settings.h"
#include "game/services/empire.h"

namespace {

constexpr int kKeepQueue = 49;
constexpr std::uint8_t kKeepQueueWeight = 55;
// No free refit before this star date.
constexpr std::int32_t kFirstFreeRefitDate = 35036;
// By difficulty 0..4.
constexpr int kRefitChance[5] = {2, 10, 35, 50, 115};
// A ship is refitted only where no human ship arrives within this many turns.
constexpr int kHumanWatchTurns = 3;

bool Deciding_Player_Knows(int application) {
  return Player_Has_Tech(application, i_ai);
}

bool Lacks(const s_colony& c, int building) {
  return c.building[building] == 0;
}

std::uint8_t Byte(std::int64_t v) {
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255));
}

// The weights of the buildings worth adding to the colony's queue, and of
// keeping it (entry 49).
void Queue_Refresh_Weights(const s_colony& c, std::uint8_t w[50]) {
  std::fill(w, w + 50, 0);
  w[kKeepQueue] = kKeepQueueWeight;
  const int pop = c.population;
  const int pollution = c.pollution;
  const int government = p_ai->race_specials[RACE_SPECIAL_GOVERNMENT] / 2;
  const bool hyper = p_ai->no_more_research != 0;
  auto offer = [&](int building, std::int64_t weight, int application, bool extra) {
    if (extra && Deciding_Player_Knows(application) && Lacks(c, building))
      w[building] = Byte(weight);
  };
  offer(39, pop + 25, 164, pop >= 5);
  offer(29, pop + 20, 135, pop >= 5);
  offer(43, 20, 178, true);
  offer(21, 20, 87, true);
  offer(7, 35, 22, true);
  offer(36, 20, 156, true);
  offer(12, 10, 49, true);
  offer(34, 7, 154, true);
  offer(33, pop + 15, 152, pop >= 5);
  offer(35, 20, 155, pop >= 5 && !hyper);
  offer(30, 10, 136, pop >= 5 && !hyper);
  const bool barracks_kind = government == 0 || government == 1;
  offer(22, 37, 103, barracks_kind && Lacks(c, 22) && Lacks(c, 2));
  offer(2, 10, 14, barracks_kind && Lacks(c, 2) && Lacks(c, 22));
  offer(20, pop + 25, 86, government != GOVERNMENT_CHOICE_UNIFICATION && pop >= 3);
  offer(31, pop + 10, 141, government != GOVERNMENT_CHOICE_UNIFICATION && pop >= 3);
  offer(15, 30, 61, true);
  const int cleanup =
      static_cast<int>(isqrt(static_cast<std::uint32_t>(std::max(pollution, 0)))) + 8;
  offer(13, cleanup, 50, pollution >= 5);
  offer(5, cleanup, 19, pollution >= 5);
  offer(32, 10, 142, pollution >= 5);
  const int gravity = planet[c.planet].gravity;
  const bool low_race = p_ai->race_specials[RACE_TRAIT_LOW_GRAVITY] != 0;
  const bool heavy_race = p_ai->race_specials[RACE_TRAIT_HEAVY_GRAVITY] != 0;
  int gravity_weight = 0;
  if ((gravity == 0 && !low_race) || (gravity == 1 && low_race)) gravity_weight = 10;
  if (gravity == 2 && !heavy_race) gravity_weight = 20;
  offer(25, gravity_weight, 131, gravity_weight > 0);
}

// The empire's current design for a hull (0..4 its slots, 5 and above the
// largest hull's design made once by the caller).
const s_ship_design& Current_Design(int hull, const s_ship_design& largest) {
  if (hull >= 0 && hull <= 4) return p_ai->design[hull];
  return largest;
}

}  // namespace

void Clear_Build_Queues_If_New_Tech(int new_tech) {
  for (int k = n_our_colonies - 1; k >= 0; --k) {
    const int ci = our_colonies[k].colony;
    s_colony& c = colony[ci];
    const std::int16_t head = c.queue[0];
    if (new_tech == 0 && head != PRODUCT_EMPTY && head != PRODUCT_DEFAULT_HEAD &&
        head != PRODUCT_HOUSING && head != PRODUCT_REPEAT) {
      continue;
    }
    // A refit under way keeps this and every later colony's queue.
    if (Is_Ship_Record_Product(head) && ship[Product_Ship(head)].status == SHIP_REFIT) return;
    std::uint8_t w[50];
    Queue_Refresh_Weights(c, w);
    const int k_choice = Get_Weighted_Choice_Char(w, 50);
    if (k_choice >= 0 && k_choice < kKeepQueue) {
      Clear_Colony_Queue(ci);
      c.queue[0] = static_cast<std::int16_t>(k_choice);
    }
  }
}

void Keep_Ship_Designs_Up_To_Date() {
  s_ship_design largest{};
  bool largest_made = false;
  for (int k = n_our_colonies - 1; k >= 0; --k) {
    const std::int16_t head = colony[our_colonies[k].colony].queue[0];
    if (!Is_Ship_Record_Product(head)) continue;
    s_ship& s = ship[Product_Ship(head)];
    // Only ships being built: a refit keeps its own design and price.
    if (s.status != SHIP_IN_QUEUE || s.design.ship_type != SHIP_TYPE_WARSHIP) continue;
    if (s.design.hull > 4 && !largest_made) {
      Load_Doom_Star_Ship_Design(i_ai, &largest);
      largest_made = true;
    }
    s.design = Current_Design(s.design.hull, largest);
  }
}

void Freighter_Cheat(int player_index) {
  s_player& pl = player[player_index];
  const std::int64_t balance = pl.spare_freighters;
  if (balance >= 0 && pl.food_balance >= 0) return;
  const std::int64_t chance = 1 - balance * settings.difficulty;
  if (static_cast<std::int64_t>(Random(50)) <= chance ||
      (pl.freighters == 0 && settings.difficulty >= 1)) {
    pl.freighters = static_cast<std::int16_t>(std::min(pl.freighters + FREIGHTERS_GRANTED, 32767));
  }
}

void Do_Ship_Upgrade_Cheats() {
  if (stardate < kFirstFreeRefitDate || !AI_Data_Ready()) return;
  s_airefit& list = airefit[i_ai];
  if (list.count <= 0) return;
  const int n = std::min<int>(list.count, MAX_SHIPS);
  const std::int64_t d = list.entry[n - 1].desirability;
  const int t = kRefitChance[std::min<int>(settings.difficulty, 4)];
  if (static_cast<std::int64_t>(Random(900)) > 2 * (t + d)) return;
  if (ai_player_info[i_ai].n_colonies < 2) return;
  if (Random(static_cast<std::uint32_t>(std::max<int>(p_ai->total_population, 0))) <= 8) return;
  s_ship_design largest{};
  bool largest_made = false;
  for (int e = n - 1; e >= 0; --e) {
    const int si = list.entry[e].ship;
    s_ship& s = ship[si];
    const int at = Ship_Destination_Star(si);
    if (at < 0 || at >= MAX_STARS) continue;
    if (enroute_human_ships[at][kHumanWatchTurns] != 0) continue;
    if ((star[at].has_colony & ~(1u << i_ai)) != 0) continue;
    if (s.design.hull > 4 && !largest_made) {
      Load_Doom_Star_Ship_Design(i_ai, &largest);
      largest_made = true;
    }
    s.design = Current_Design(s.design.hull, largest);
    for (int m = e; m < n - 1; ++m) list.entry[m] = list.entry[m + 1];
    list.count = static_cast<std::int16_t>(n - 1);
    return;
  }
}
