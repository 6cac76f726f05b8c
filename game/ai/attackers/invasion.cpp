// The attackers' turn: resources, purchases and raids.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/ai/attackers/attackers.h"
#include "game/model/access/planets.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/settings.h"
#include "game/model/ships/crew.h"
#include "game/model/ships/route.h"
#include "game/model/ships/slots.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"

namespace {

// Sizes 5..8 cost 0, and a size that costs 0 is never bought, so only sizes 0..4 are ever built.
constexpr std::int16_t kFirstCost[ZIRODOZ_SIZES] = {2, 5, 12, 30, 75, 0, 0, 0, 0};
constexpr std::int16_t kFirstOffensiveMaximum[ZIRODOZ_SIZES] = {4, 4, 3, 2, 2, 0, 0, 0, 0};
// The home fleet has no small or medium ships: with a limit of 0, a purchase finds ships[s] >= 0
// and skips the size.
constexpr std::int16_t kFirstDefensiveMaximum[ZIRODOZ_SIZES] = {0, 0, 3, 2, 7, 0, 0, 0, 0};

constexpr int kSmall = 0;
constexpr int kMedium = 1;
constexpr int kLarge = 2;
// Resources arrive every this many turns.
constexpr int kResourcePeriod = 25;
// Technology level 2 buys no small ships at all.
constexpr int kAdvancedTechLevel = 2;
// The titan's discount, in per cent of the old costs.
constexpr int kTitanDiscount = 90;
// The raid's chance is (counter + 1) in this many.
constexpr std::uint32_t kAttackOdds = 200;
// The raiders' crews: veterans, just past the threshold of their level.
constexpr int kRaiderCrewLevel = 2;
// Resources and the attack counter are capped at the largest int16, so additions in wider types
// cannot wrap them negative.
constexpr std::int16_t kMaxResources = 32767;
constexpr std::int16_t kMaxCounter = 32767;

// The turns since the attackers began to gather (negative before), in 64
// bits: a date near the end of 32 bits must not wrap round.
std::int64_t Since_Delay() {
  // For example, tech level 1 (delay 100) at 150 turns since the start gives 50; tech level 0 at
  // that date gives -50.
  return std::int64_t{Delta_Stardate()} - Zirodoz_Delay();
}

// The bonus depends on difficulty only: 100, 150 at difficulty 3 and 200 at difficulty 4. The
// offensive and defensive bonuses are always equal.
int Bonus() {
  switch (settings.difficulty) {
    case 3:
      return 150;
    case 4:
      return 200;
    default:
      return 100;
  }
}

// The costs are the current ones, so the titan discount lowers the value of ships already held.
// For example, 2 large ships and 1 titan give 24 + 75 = 99 before the discount.
int Force(const std::int16_t* ships) {
  int sum = 0;
  for (int s = 0; s < ZIRODOZ_SIZES; ++s) sum += zirodoz_ship_cost[s] * ships[s];
  return sum;
}

// The gain is added in 64 bits and clamped to 32767. There is no lower clamp, since the gains
// passed in are never negative.
void Add_Resources(std::int16_t& resources, std::int64_t gain) {
  resources = static_cast<std::int16_t>(std::min<std::int64_t>(resources + gain, kMaxResources));
}

// The stars holding a colony of the player, in star order.
std::vector<std::int16_t> Build_List_Of_Stars_By_Player(int player_index) {
  std::vector<std::int16_t> stars;
  // A victim out of range gives an empty list, which makes the target star -1 and sends no raid.
  if (player_index < 0 || player_index >= MAX_PLAYERS) return stars;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    if (N_Colonies_At_Star(s, player_index) > 0) stars.push_back(static_cast<std::int16_t>(s));
  }
  return stars;
}

void Reset_Zirodoz_Tables() {
  std::copy(std::begin(kFirstCost), std::end(kFirstCost), zirodoz_ship_cost);
  std::copy(std::begin(kFirstOffensiveMaximum), std::end(kFirstOffensiveMaximum),
            n_max_zirodoz_off_ships);
  std::copy(std::begin(kFirstDefensiveMaximum), std::end(kFirstDefensiveMaximum),
            n_max_zirodoz_def_ships);
  offensive_titan_ship_built = 0;
}

// Each call takes 90% of every cost, truncated: 2, 5, 12, 30, 75 become 1, 4, 10, 27, 67. Calls
// compound, so the callers apply it once per table rebuild.
void Apply_Titan_Discount() {
  offensive_titan_ship_built = 1;
  for (std::int16_t& cost : zirodoz_ship_cost) {
    cost = static_cast<std::int16_t>(cost * kTitanDiscount / 100);
  }
}

// A module reset restores the first tables.
Module_Reset_Registration reset_attackers("attackers", Reset_Zirodoz_Tables);

}  // namespace

std::int16_t zirodoz_ship_cost[ZIRODOZ_SIZES];
std::int16_t n_max_zirodoz_off_ships[ZIRODOZ_SIZES];
std::int16_t n_max_zirodoz_def_ships[ZIRODOZ_SIZES];
std::uint8_t offensive_titan_ship_built;

void Zirodoz_Defaults() {
  // The tables of the game in play: the first values, then what its
  // purchases changed (nothing in a new game).
  Reset_Zirodoz_Tables();
  // Bits 0..2 of closed_raider_sizes record the small, medium and large sizes that purchases
  // closed. Their raider limits go back to 0.
  for (int s = kSmall; s <= kLarge; ++s) {
    if ((zirodoz_purchases.closed_raider_sizes & (1u << s)) != 0) n_max_zirodoz_off_ships[s] = 0;
  }
  if (zirodoz_purchases.titan_discount != 0) Apply_Titan_Discount();
}

int Zirodoz_Delay() {
  switch (settings.tech_level) {
    case 0:
      return 200;
    case 1:
      return 100;
    default:
      return 0;
  }
}

int Zirodoz_Offensive_Resource_Bonus() {
  return Bonus();
}
int Zirodoz_Defensive_Resource_Bonus() {
  return Bonus();
}

int No_Small_Ships_After_N_Turns() {
  return settings.difficulty >= 3 ? 12500 / Bonus() : 100;
}
int No_Medium_Ships_After_N_Turns() {
  return settings.difficulty >= 3 ? 20000 / Bonus() : 199;
}

int Zirodoz_Defensive_Force() {
  return Force(zirodozs.defensive_ships);
}
int Zirodoz_Offensive_Force() {
  return Force(zirodozs.offensive_ships);
}

// Sizes with a limit of 0 are ignored. With the first tables, the home fleet is full at 3 large
// ships, 2 of size 3 and 7 titans.
bool Zirodoz_Defensive_Force_At_Maximum() {
  for (int s = 0; s < ZIRODOZ_SIZES; ++s) {
    if (n_max_zirodoz_def_ships[s] != 0 && zirodozs.defensive_ships[s] < n_max_zirodoz_def_ships[s])
      return false;
  }
  return true;
}

void Increment_Zirodoz_Resource_Level() {
  const std::int64_t d = Since_Delay();
  // Resources come only on a positive multiple of 25 turns past the delay.
  if (d < 1 || d % kResourcePeriod != 0) return;
  const std::int64_t level = d / kResourcePeriod;
  // Each gain is level x bonus / 100, rounded up. For example, turn 50 past the delay gives level
  // 2, and at bonus 150 that is (300 + 99) / 100 = 3.
  const std::int64_t offensive_gain = (level * Zirodoz_Offensive_Resource_Bonus() + 99) / 100;
  const std::int64_t defensive_gain = (level * Zirodoz_Defensive_Resource_Bonus() + 99) / 100;
  Add_Resources(zirodozs.offensive_resources, offensive_gain);
  // Once the home fleet is full, its gain goes to the raiders as well.
  if (Zirodoz_Defensive_Force_At_Maximum()) {
    Add_Resources(zirodozs.offensive_resources, defensive_gain);
  } else {
    Add_Resources(zirodozs.defensive_resources, defensive_gain);
  }
}

void Build_Zirodoz_Ships(std::int16_t* resources, std::int16_t* ships, std::int16_t* maximum,
                         bool offensive) {
  const std::int64_t d = Since_Delay();
  const int first = settings.tech_level == kAdvancedTechLevel ? kMedium : kSmall;
  // Fewer resources than a small ship costs buy nothing, even where small ships are not allowed.
  if (*resources < zirodoz_ship_cost[kSmall]) return;
  // Each pass buys one ship of the smallest size that is allowed, affordable and under its limit.
  // Passes repeat until none qualifies. For example, 20 resources early on buy 4 small ships (8),
  // closing that size, then 2 medium ships (10), leaving 2.
  for (;;) {
    int size = -1;
    for (int s = first; s < ZIRODOZ_SIZES && size < 0; ++s) {
      if (s == kSmall && d > No_Small_Ships_After_N_Turns()) continue;
      if (s == kMedium && d > No_Medium_Ships_After_N_Turns()) continue;
      const int cost = zirodoz_ship_cost[s];
      // A limit of 0 closes a size, since any count is already at or above it.
      if (cost == 0 || *resources < cost || ships[s] >= maximum[s]) continue;
      size = s;
    }
    if (size < 0) return;
    ++ships[size];
    *resources = static_cast<std::int16_t>(*resources - zirodoz_ship_cost[size]);
    // Only the raiders' own purchases close a size to further raiders.
    if (offensive && size <= kLarge && n_max_zirodoz_off_ships[size] == ships[size]) {
      n_max_zirodoz_off_ships[size] = 0;
      zirodoz_purchases.closed_raider_sizes |= static_cast<std::uint8_t>(1u << size);
    }
    // The first titan bought by either fleet at difficulty 4 or more cheapens every later
    // purchase. This includes the home fleet's purchases in the same turn, which come after the
    // raiders'.
    if (size == ZIRODOZ_TITAN && offensive_titan_ship_built == 0 && settings.difficulty > 2) {
      zirodoz_purchases.titan_discount = 1;
      Apply_Titan_Discount();
    }
  }
}

void Build_Zirodoz_Offensive_Ships() {
  Build_Zirodoz_Ships(&zirodozs.offensive_resources, zirodozs.offensive_ships,
                      n_max_zirodoz_off_ships, true);
}

void Build_Zirodoz_Defensive_Ships() {
  Build_Zirodoz_Ships(&zirodozs.defensive_resources, zirodozs.defensive_ships,
                      n_max_zirodoz_def_ships, false);
}

bool Zirodozs_Should_Attack() {
  const int defensive = Zirodoz_Defensive_Force();
  const int offensive = Zirodoz_Offensive_Force();
  const int assets =
      defensive + offensive + zirodozs.offensive_resources + zirodozs.defensive_resources;
  // There is no raid unless the raiding fleet's value is at least a quarter of all assets. For
  // example, an offensive value of 30 against assets of 130 fails (120 < 130).
  if (4 * offensive < assets) return false;
  for (int s = 0; s < ZIRODOZ_SIZES; ++s) {
    // The counter grows at most once a turn, and only while some raider is still at home.
    if (zirodozs.deployed_ships[s] < zirodozs.offensive_ships[s]) {
      if (zirodozs.attack_counter < kMaxCounter) ++zirodozs.attack_counter;
      break;
    }
  }
  if (zirodozs.attack_counter <= 0) return false;
  // With counter c, c + 1 of the 200 possible draws succeed. On the first turn with raiders at
  // home, c is 1 and the chance is 2 in 200.
  return static_cast<int>(Random(kAttackOdds)) - 1 < zirodozs.attack_counter + 1;
}

int Next_Zirodoz_Ship_Size() {
  for (int s = ZIRODOZ_SIZES - 1; s >= 0; --s) {
    // Ships at home are those bought and not yet deployed. The largest such size goes out first.
    if (zirodozs.offensive_ships[s] - zirodozs.deployed_ships[s] > 0) return s;
  }
  return -1;
}

int Get_Zirodoz_Target_Star(int victim) {
  std::vector<std::int16_t> stars = Build_List_Of_Stars_By_Player(victim);
  const int n = static_cast<int>(stars.size());
  if (n == 0) return -1;
  // n/2 random swaps stir the list. Random(n) - 1 is used as a 0-based index.
  for (int k = 0; k < n / 2; ++k) {
    const int a = static_cast<int>(Random(static_cast<std::uint32_t>(n))) - 1;
    const int b = static_cast<int>(Random(static_cast<std::uint32_t>(n))) - 1;
    std::swap(stars[a], stars[b]);
  }
  int chosen = -1;
  for (int i = 0; i < n; ++i) {
    // Star i replaces the choice when Random(i + 1) gives 1, so the first star is always taken.
    // For example, with 3 stars, the first is replaced by the second half the time and by the
    // third a third of the time, which gives each star a third.
    if (Random(static_cast<std::uint32_t>(i + 1)) == 1) chosen = stars[i];
  }
  return chosen;
}

bool Deploy_Zirodoz_Ships() {
  const int victim = Get_Zirodoz_Victim();
  const int target = Get_Zirodoz_Target_Star(victim);
  int first = -1;
  for (int n = 0; n < ZIRODOZ_RAID_SHIPS; ++n) {
    const int size = Next_Zirodoz_Ship_Size();
    if (size < 0) break;
    s_ship_design design{};
    Load_Zirodoz_Ship_Design(size, &design);
    int i = -1;
    if (first < 0) {
      // With no target star or no place near it, the call returns before any raider is counted as
      // deployed.
      if (target < 0) return false;
      i = Set_Nonplayer_Ship_XY(target, OWNER_ZIRODOZ, &design, true);
      if (i < 0) return false;
      first = i;
    } else {
      // Later raiders start at the first raider's position. A failure stops the raid but keeps the
      // raiders already sent.
      i = Create_Nonplayer_Ship(OWNER_ZIRODOZ, &design, ship[first].x, ship[first].y);
      if (i < 0) break;
    }
    ++zirodozs.deployed_ships[size];
    s_ship& raider = ship[i];
    const std::int16_t group[2] = {static_cast<std::int16_t>(i), -1};
    s_ship_route route;
    Ships_Try_To_Move_To(group, target, &route);
    // A raider whose route is refused stays where it was placed, but is still counted as deployed
    // and still gets its crew.
    if (route.allowed) {
      Make_Ships_Move_To(group, target, &route);
      raider.status = SHIP_IN_TRANSIT;
      raider.location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + target);
    }
    raider.crew_level = kRaiderCrewLevel;
    raider.crew_experience = static_cast<std::int16_t>(Crew_Row(kRaiderCrewLevel).threshold + 1);
  }
  // A raid that found no raider at home sent nothing.
  return first >= 0;
}

void Zirodoz_Invasion_Check() {
  // On the first turn, the titan flags are cleared so that a new game starts without the discount.
  if (stardate == FIRST_STARDATE) offensive_titan_ship_built = zirodoz_purchases.titan_discount = 0;
  Increment_Zirodoz_Resource_Level();
  Build_Zirodoz_Offensive_Ships();
  Build_Zirodoz_Defensive_Ships();
  if (Zirodozs_Should_Attack()) {
    // The counter restarts even when the raid sends nothing. The date of the last attack is set
    // only when a raider went out.
    zirodozs.attack_counter = 0;
    if (Deploy_Zirodoz_Ships()) zirodozs.last_attack = stardate;
  }
}
