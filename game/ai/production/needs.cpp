// Each turn's wants of every empire: its fleet counted, then how much
// warship strength, which largest hull, how many transports, spies and
// freighter groups it wants, and whether it needs a colony ship.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/ai/planning/planning.h"
#include "game/ai/production/production.h"
#include "game/ai/production/terms.h"
#include "game/ai/ratings/ratings.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/model/spies/counters.h"

// Per-empire tables indexed by player number. Compute_Empire_Building_Needs zeroes them through
// Reset_Needs and refills them each turn, and the choices read them afterwards.
s_strength_need player_total_strength_vs_ships[MAX_PLAYERS];
s_ship_sizes player_ship_sizes[MAX_PLAYERS];
s_colony_ship_need player_n_colony_ships[MAX_PLAYERS];
s_owned_wanted player_n_transports[MAX_PLAYERS];
s_owned_wanted player_n_spies[MAX_PLAYERS];
std::uint8_t player_n_freighter_groups_wanted[MAX_PLAYERS];

namespace {

using namespace ai_terms;

// At 20 owned transports no more are wanted. The room for new spies is measured down from 63. A
// net income of 1024 or more switches Strength_Wanted to its rich-empire rules.
constexpr int kMostTransports = 20;
constexpr int kMostSpies = 63;
constexpr std::int64_t kRichIncome = 1024;
// Race trait of spies (player byte 2216).
constexpr int kSpyTrait = 9;

// Zeroes every need table. It is registered below as a module reset, and
// Compute_Empire_Building_Needs also calls it first, so each turn's counts start from nothing.
void Reset_Needs() {
  std::fill(std::begin(player_total_strength_vs_ships), std::end(player_total_strength_vs_ships),
            s_strength_need{});
  std::fill(std::begin(player_ship_sizes), std::end(player_ship_sizes), s_ship_sizes{});
  std::fill(std::begin(player_n_colony_ships), std::end(player_n_colony_ships),
            s_colony_ship_need{});
  std::fill(std::begin(player_n_transports), std::end(player_n_transports), s_owned_wanted{});
  std::fill(std::begin(player_n_spies), std::end(player_n_spies), s_owned_wanted{});
  std::fill(std::begin(player_n_freighter_groups_wanted),
            std::end(player_n_freighter_groups_wanted), 0);
}

Module_Reset_Registration reset_needs("computer production needs", Reset_Needs);

// Counts up by one but stops at 255 instead of wrapping to 0.
std::uint8_t Add_Byte(std::uint8_t v) {
  return static_cast<std::uint8_t>(v < 255 ? v + 1 : 255);
}

// What the other empires that matter to a hold.
struct s_considered {
  // How many empires were considered. The sums run over them and the "most" fields are maxima; all
  // start at 0, so when nothing is considered every field stays 0.
  int count = 0;
  std::int64_t transports_sum = 0;
  std::int64_t transports_most = 0;
  std::int64_t strength_sum = 0;
  std::int64_t strength_most = 0;
  std::int64_t spies_most = 0;
  std::int64_t weight_most = 0;
  // The largest hull kind that any considered empire owns at least one of, or 0 if none.
  int largest_hull = 0;
};

// Gathers the fleet counts of the empires that matter to empire a. These are its neighbours, or
// every human empire when it has none. It reads the tables the ship-counting pass fills, so it
// must run after that pass has covered every empire.
s_considered Consider(int a) {
  s_considered out;
  const bool lonely = ai_player_info[a].n_neighbours == 0;
  // Every neighbour counts, one eliminated since included (contact outlives
  // it): its empty fleet lowers the averages.
  for (int k = 0; k < Ai_Players(); ++k) {
    if (k == a) continue;
    // With no neighbours only humans are kept; otherwise only empires whose neighbour entry is
    // non-zero.
    if (lonely ? !Human(k) : ai_player_info[a].neighbour[k] == 0) continue;
    ++out.count;
    out.transports_sum += player_n_transports[k].owned;
    out.transports_most = std::max<std::int64_t>(out.transports_most, player_n_transports[k].owned);
    out.strength_sum += player_total_strength_vs_ships[k].total;
    out.strength_most =
        std::max<std::int64_t>(out.strength_most, player_total_strength_vs_ships[k].total);
    out.spies_most = std::max<std::int64_t>(out.spies_most, player_n_spies[k].owned);
    out.weight_most = std::max<std::int64_t>(out.weight_most, player_ship_sizes[k].weight_sum);
    // Scans from the largest hull down and stops at the best found so far, so only a larger hull
    // can raise it. For example, a best of 3 and an empire owning hull 5 gives 5.
    for (int h = NUM_HULL_KINDS - 1; h > out.largest_hull; --h) {
      if (player_ship_sizes[k].by_hull[h] > 0) out.largest_hull = h;
    }
  }
  return out;
}

// Worked example: 7 colonies cap the want at 3. A considered sum of 6 over 3 empires with a most
// of 4 gives x = (2+4+1)/2 = 3, which is 2 above an own count of 1. Then 2 neighbours, objective 1
// and isqrt(7) = 2 give y = 5, or 4 wanted, which is clipped to 3.
void Transports_Wanted(int a, const s_considered& them, int count, bool obj1) {
  const s_player& pl = player[a];
  const s_ai_player_info& info = ai_player_info[a];
  const std::int64_t own = player_n_transports[a].owned;
  std::int64_t wanted = 0;
  if (Knows(a, APP_TRANSPORTS) && player_ship_sizes[a].weight_sum > 1) {
    // One transport per three colonies, rounded up.
    const std::int64_t c = (info.n_colonies + 2) / 3;
    // Halfway between the considered empires' mean and their largest transport count, rounded up.
    // The count is at least 1, so the division is defined.
    const std::int64_t x = (them.transports_sum / count + them.transports_most + 1) / 2;
    if (x - own > 0) wanted = x - own;
    if (info.n_neighbours > 0) {
      const std::int64_t y = info.n_neighbours + (obj1 ? 1 : 0) + Isqrt(info.n_colonies);
      wanted = std::max(wanted, y - own);
    }
    // The else branch only runs when the want exceeds the colony cap. There an empire with no
    // neighbours keeps only a quarter of the cap, so a cap of 3 becomes 0.
    if (own >= kMostTransports) {
      wanted = 0;
    } else if (wanted > c) {
      wanted = c;
      if (info.n_neighbours == 0) wanted /= 4;
    }
    // When more command points are used than the empire has, at most one transport is asked for.
    if (wanted > 1 && pl.command_points < pl.command_points_used) wanted = 1;
  }
  // A negative result is stored as 0.
  player_n_transports[a].wanted =
      static_cast<std::uint8_t>(std::clamp<std::int64_t>(wanted, 0, 255));
}

// Objective 1 aims at the strongest considered fleet; the others aim halfway between the mean and
// the strongest. The shortfall is floored at 0 and halved without neighbours. It is then cut by
// money when command points are spent, or randomly topped up otherwise, and finally rescaled by
// fleet weight or by spare command points.
void Strength_Wanted(int a, const s_considered& them, int count, bool obj1) {
  const s_player& pl = player[a];
  const s_ai_player_info& info = ai_player_info[a];
  s_strength_need& need = player_total_strength_vs_ships[a];
  const s_ship_sizes& sizes = player_ship_sizes[a];
  const std::int64_t target =
      obj1 ? them.strength_most : (them.strength_sum / count + them.strength_most + 1) / 2;
  std::int64_t wanted = std::max<std::int64_t>(target - need.total, 0);
  if (info.n_neighbours == 0) wanted /= 2;
  const std::int64_t net = pl.net_income;
  if (wanted != 0 && pl.command_points <= pl.command_points_used) {
    // A treasury or net income below 50 drops the whole want while command points are spent.
    if (pl.treasury < 50 || net < 50) {
      wanted = 0;
    } else if (net < kRichIncome) {
      // Example: net 400 gives Isqrt 20, so a want of 160 becomes 20*160/32 = 100. At peace that
      // becomes Isqrt(100)/16 = 0.
      wanted = Isqrt(net) * wanted / 32;
      if (Player_War_Level(a) == 0) wanted = Isqrt(wanted) / 16;
    }
  } else if (info.n_neighbours > 0 && Random(obj1 ? 9 : 10) == 1) {
    wanted += 4 * (obj1 ? 1 : 0) + 1;
  }
  if (net < kRichIncome) {
    // A poorer empire whose own fleet outweighs the heaviest considered fleet is scaled down by
    // the ratio: weights 6 against 12 halve a want of 100 to 50.
    if (them.weight_most < sizes.weight_sum) wanted = wanted * them.weight_most / sizes.weight_sum;
  } else if (wanted < 10 && sizes.existing_hull_sum != 0) {
    // Strength of existing warships per hull unit (hull + 1). For example, 600 over 12 gives 50,
    // and 4 spare command points then give 200. This replaces the want, which was below 10.
    const std::int64_t per = need.existing / sizes.existing_hull_sum;
    if (sizes.hull_sum < pl.command_points) {
      wanted = per * (pl.command_points - sizes.hull_sum);
    } else {
      wanted = per * net / 15;
    }
  }
  need.wanted = Clamp32(wanted);
}

// Spies are wanted only by an empire with some warship strength, at least one contact and room
// under 63. The want first catches up with the most spies any considered empire owns. Random extra
// spies follow, and the total is then cut once the empire already has several per contact.
void Spies_Wanted(int a, const s_considered& them) {
  const s_player& pl = player[a];
  const s_ai_player_info& info = ai_player_info[a];
  const std::int64_t own = player_n_spies[a].owned;
  const int trait = pl.race_specials[kSpyTrait];
  const std::int64_t room = kMostSpies - Get_Their_Spy_Number(a, a);
  std::int64_t wanted = 0;
  if (player_total_strength_vs_ships[a].total > 0 && info.n_contacts > 0 && room > 0) {
    wanted = std::max<std::int64_t>(them.spies_most - own, 0);
    // The spy trait value raises the chance of one extra spy while the empire is not more than one
    // spy ahead of the most.
    if (own < them.spies_most + 2 && static_cast<int>(Random(100)) <= trait) ++wanted;
    if (pl.objective == 0 && Random(2) == 1) ++wanted;
    // Example: most 9 and own 3 give 6. With one contact and no trait, 3 exceeds 2, so the want
    // becomes Isqrt(6) = 2. A single wanted spy without the trait survives only when Random(4)
    // returns 1.
    if (wanted != 0 && own > (trait > 0 ? 4 : 2) * std::int64_t{info.n_contacts}) {
      if (wanted > 1) {
        wanted = Isqrt(wanted);
      } else if (trait <= 0) {
        wanted = Random(4) == 1 ? 1 : 0;
      }
    }
    wanted = std::min(wanted, room);
  }
  player_n_spies[a].wanted = static_cast<std::uint8_t>(std::clamp<std::int64_t>(wanted, 0, 255));
}

// The rating of a warship against an opponent: the planning pass's, or for
// a ship that pass did not rate (one being built) a rating made now.
std::uint32_t Rating(int ship_index, int opponent) {
  const std::uint16_t rated = ship_strengths[ship_index][opponent];
  if (rated != 0 || ship[ship_index].status != SHIP_IN_QUEUE) return rated;
  return Ship_Strength_Vs_Ships(ship_index, opponent);
}

}  // namespace

// Rates a warship against the live empires that matter to its owner. These are the owner's
// neighbours, or the humans when it has none. It returns 0 before the AI data is ready or for an
// out-of-range ship or owner, and 0 when no empire qualifies.
std::uint16_t Mean_Ship_Strength(int ship_index) {
  if (!AI_Data_Ready() || ship_index < 0 || ship_index >= MAX_SHIPS) return 0;
  const int o = ship[ship_index].owner;
  if (o < 0 || o >= MAX_PLAYERS) return 0;
  const s_ai_player_info& info = ai_player_info[o];
  std::uint32_t human_sum = 0, human_least = 0, computer_sum = 0, computer_least = 0;
  int humans = 0, computers = 0;
  for (int k = 0; k < Ai_Players(); ++k) {
    if (k == o || player[k].eliminated != 0) continue;
    if (info.n_neighbours == 0 ? !Human(k) : info.neighbour[k] == 0) continue;
    const std::uint32_t r = Rating(ship_index, k);
    if (Human(k)) {
      // The least value starts from the first rating, not from 0, so the minimum is a real rating.
      human_least = humans == 0 ? r : std::min(human_least, r);
      human_sum += r;
      ++humans;
    } else {
      computer_least = computers == 0 ? r : std::min(computer_least, r);
      computer_sum += r;
      ++computers;
    }
  }
  std::uint32_t mean = 0;
  // Facing both kinds, a weaker rating against computers is taken as is. Otherwise the two least
  // ratings are blended, with the humans weighted by difficulty: computer 80, human 40 and weight
  // 3 give (80+120)/4 = 50.
  if (humans > 0 && computers > 0) {
    if (computer_least < human_least) {
      mean = computer_least;
    } else {
      const std::uint32_t w = static_cast<std::uint32_t>(difficulty_weights[Difficulty()]);
      mean = (computer_least + w * human_least) / (w + 1);
    }
  } else if (computers > 0) {
    mean = computer_sum / static_cast<std::uint32_t>(computers);
  } else if (humans > 0) {
    mean = human_sum / static_cast<std::uint32_t>(humans);
  }
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(mean, 65535));
}

// Must follow a full counting pass, since Consider reads every other empire's counts. It sets the
// largest hull wanted, then the transport, strength and spy wants, the colony-ship flag and the
// freighter groups.
void Compute_Needs(int a) {
  if (a < 0 || a >= MAX_PLAYERS || !AI_Data_Ready()) return;
  const s_player& pl = player[a];
  const bool obj1 = pl.objective == 1;
  const s_considered them = Consider(a);
  // At least 1, so the averages never divide by zero when nothing is considered; the sums are then
  // 0.
  const int count = std::max(them.count, 1);
  s_ship_sizes& sizes = player_ship_sizes[a];
  // One above the largest hull seen. An empire stronger than every considered one, or one without
  // neighbours, is shifted by Random(2) − 1, plus 1 for objective 1.
  sizes.largest_wanted = them.largest_hull + 1;
  if (player_total_strength_vs_ships[a].total > them.strength_most ||
      ai_player_info[a].n_neighbours == 0) {
    sizes.largest_wanted += static_cast<std::int32_t>(Random(2)) - 1 + (obj1 ? 1 : 0);
  }
  Transports_Wanted(a, them, count, obj1);
  Strength_Wanted(a, them, count, obj1);
  Spies_Wanted(a, them);
  // The flag is only set here. It returns to 0 solely through the reset at the start of the next
  // counting pass.
  if (player_n_colony_ships[a].owned == 0) player_n_colony_ships[a].needed = 1;
  Compute_Freighter_Need(a);
}

// A shortfall of spare freighters against colony ships under way becomes groups of five, rounded
// up. A value of −7 gives (4+7)/5 = 2 and −1 gives 1; no shortfall gives 0.
void Compute_Freighter_Need(int a) {
  if (a < 0 || a >= MAX_PLAYERS) return;
  const int d = player[a].spare_freighters - player_n_colony_ships[a].under_way;
  player_n_freighter_groups_wanted[a] = static_cast<std::uint8_t>(d < 0 ? (4 - d) / 5 : 0);
}

// The turn's pass runs in order: reset, count every ship into its owner's tables, total the spies,
// then compute each empire's needs. The needs come last because each empire's wants compare it
// with others.
void Compute_Empire_Building_Needs() {
  Reset_Needs();
  if (!AI_Data_Ready()) return;
  for (int s = Ai_Ships() - 1; s >= 0; --s) {
    const s_ship& sh = ship[s];
    // Only ships with a status below SHIP_FREE, or waiting in the build queue, are counted.
    if (!(sh.status < SHIP_FREE || sh.status == SHIP_IN_QUEUE)) continue;
    const int p = sh.owner;
    if (p < 0 || p >= MAX_PLAYERS) continue;
    const bool building = sh.status == SHIP_IN_QUEUE;
    switch (sh.design.ship_type) {
      case SHIP_TYPE_WARSHIP: {
        // Hulls beyond the table are counted as the last kind, keeping by_hull in range.
        const int hull = std::min<int>(sh.design.hull, NUM_HULL_KINDS - 1);
        const std::int32_t mean = Mean_Ship_Strength(s);
        s_strength_need& need = player_total_strength_vs_ships[p];
        s_ship_sizes& sizes = player_ship_sizes[p];
        // Queued ships add to total and hull_sum but not to the existing fields. Strength_Wanted
        // later divides existing strength by existing hull units.
        need.total += mean;
        if (!building) need.existing += mean;
        ++sizes.by_hull[hull];
        sizes.weight_sum += hull_weights[hull];
        // Hull + 1, so the smallest hull still counts one unit.
        sizes.hull_sum += hull + 1;
        if (!building) sizes.existing_hull_sum += hull + 1;
        ++sizes.n_warships;
        break;
      }
      case SHIP_TYPE_COLONY:
        player_n_colony_ships[p].owned = Add_Byte(player_n_colony_ships[p].owned);
        // under_way counts colony ships in transit or ordered, which reduces the freighter
        // shortfall.
        if (sh.status == SHIP_IN_TRANSIT || sh.status == SHIP_ORDERED) {
          player_n_colony_ships[p].under_way = Add_Byte(player_n_colony_ships[p].under_way);
        }
        break;
      case SHIP_TYPE_TRANSPORT:
        player_n_transports[p].owned = Add_Byte(player_n_transports[p].owned);
        break;
      default:
        break;
    }
  }
  for (int i = 0; i < Ai_Players(); ++i) {
    int spies = 0;
    // An empire's spy count is the sum over every empire index, capped at 255.
    for (int n = 0; n < Ai_Players(); ++n) spies += Get_Their_Spy_Number(i, n);
    player_n_spies[i].owned = static_cast<std::uint8_t>(std::min(spies, 255));
  }
  // Runs only after every ship and spy has been counted, last empire first.
  for (int p = Ai_Players() - 1; p >= 0; --p) Compute_Needs(p);
}
