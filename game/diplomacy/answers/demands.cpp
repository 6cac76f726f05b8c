// The demand chooser: what a computer asks of another empire (or offers
// it) at a level 1..10: tribute, a technology, money or a star system.
#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/surrender/surrender.h"
#include "game/model/techdata.h"

// The demand last chosen by Get_Demands, read by Check_Treaty_Proposal and copied into both
// empires' records by Set_Demands. Each call first resets all four to their "none" values, and
// each successful branch sets exactly one of them, so at most one holds a demand afterwards.
std::int16_t diplomacy_proposal_gold_bribe = 0;
std::int16_t diplomacy_proposal_system_bribe = -1;
std::uint8_t diplomacy_proposal_tribute_bribe = 0;
std::uint8_t diplomacy_proposal_tech_bribe1 = 0;

namespace {

using namespace diplo;

constexpr int MAX_DEMAND_LEVEL = 10;
constexpr int LAST_TRIBUTE_LEVEL = 6;
constexpr int FIRST_STAR_LEVEL = 6;
constexpr int LARGE_TRIBUTE_LEVEL = 3;
constexpr std::int64_t MAX_DEMANDED_MONEY = 32000;
constexpr std::uint32_t ANY_TECH_VALUE = 3276000000u;

// Money cut down to a round sum: tens below 100, hundreds from 100 on.
std::int64_t Round_Sum(std::int64_t amount) {
  return amount < 100 ? amount / 10 * 10 : amount / 100 * 100;
}

}  // namespace

int Get_Demands(int a, int b, int n, bool tribute, bool technology, bool money, bool star) {
  diplomacy_proposal_gold_bribe = 0;
  diplomacy_proposal_system_bribe = -1;
  diplomacy_proposal_tribute_bribe = 0;
  diplomacy_proposal_tech_bribe1 = 0;
  if (!Valid(a) || !Valid(b)) return 0;
  // Levels above 10 count as 10. A level of zero or less still runs the checks below and then
  // returns 0 at the n <= 0 test.
  n = std::min(n, MAX_DEMAND_LEVEL);
  std::uint8_t list[HUMAN_TECH_ENTRIES];
  std::int32_t values[HUMAN_TECH_ENTRIES];
  std::int16_t count = 0;
  int ratio = MAX_DEMAND_LEVEL;
  if (technology) {
    Get_Differential_Tech_List(a, b, 0, ANY_TECH_VALUE, list, values, &count, 1);
    const int mine = Highest_Level(a);
    const int theirs = Highest_Level(b);
    // When the payer trails, technology is allowed only up to a level scaled by the gap. Example:
    // the demander's highest level is 10 and the payer's is 4, so ratio = 4 * 10 / 10 = 4, and
    // technology can be asked only at levels 1..4.
    if (theirs < mine) ratio = std::max(theirs * MAX_DEMAND_LEVEL / mine, 1);
  }
  std::int64_t cash = 0;
  if (money && player[b].treasury != 0) {
    // The treasury measured in units of ten times the demander's maintenance, capped at 10.
    // Example: a treasury of 500 with maintenance 5 gives 500 / 5 / 10 = 10, so money is possible
    // at every level.
    cash = std::min<std::int64_t>(player[b].treasury / Maintenance(a) / 10, MAX_DEMAND_LEVEL);
  }
  if (n <= 0) return 0;
  tribute = tribute && n <= LAST_TRIBUTE_LEVEL;
  technology = technology && n <= ratio && count > 0;
  money = money && n <= cash;
  star = star && n >= FIRST_STAR_LEVEL;
  if (!tribute && !technology && !money && !star) return 0;
  // The branches are tried in a fixed order: star, then technology, then tribute, then money. Each
  // one is taken on its random draw, or when it is the only kind still allowed.
  if (star && (R(3) == 1 || (!tribute && !technology && !money))) {
    // Levels above 6 pass true as the third argument. A star that can't be found or may not be
    // surrendered ends the choice with 0, even if other kinds were allowed.
    const int s = Get_Surrender_System(b, a, n > FIRST_STAR_LEVEL);
    if (s == -1 || !May_Surrender_Star(s, b, a)) return 0;
    diplomacy_proposal_system_bribe = static_cast<std::int16_t>(s);
    return 1;
  }
  if (technology && (R(3) == 1 || (!tribute && !money))) {
    // Higher levels reach further toward the start of the list. Example: count 10, n 4, ratio 10
    // gives 10 * 4 / 10 = 4, so index = 9 - (4 + R(3) - 2), clamped to 0..9.
    const int index = std::clamp(count - 1 - (count * n / ratio + R(3) - 2), 0, count - 1);
    diplomacy_proposal_tech_bribe1 = list[index];
    return 1;
  }
  if (tribute && (R(2) == 1 || !money)) {
    diplomacy_proposal_tribute_bribe = n >= LARGE_TRIBUTE_LEVEL ? 2 : 1;
    return 1;
  }
  if (!money) return 0;
  // Example: maintenance 5 at level 4 asks 5 * 4 * 10 = 200, limited to the payer's treasury.
  // Round_Sum leaves 200 as it is. The cap of 32000 keeps the sum within the int16 global.
  std::int64_t amount = std::min<std::int64_t>(Maintenance(a) * n * 10, player[b].treasury);
  amount = std::min(Round_Sum(amount), MAX_DEMANDED_MONEY);
  if (amount <= 0) return 0;
  diplomacy_proposal_gold_bribe = static_cast<std::int16_t>(amount);
  return 1;
}

// Writes the same four values into a's record for b and into b's record for a. It must follow the
// Get_Demands call whose result it records.
void Set_Demands(int a, int b) {
  if (!Valid(a) || !Valid(b)) return;
  for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
    player[x].demanded_tribute[y] = diplomacy_proposal_tribute_bribe;
    player[x].demanded_technology[y] = diplomacy_proposal_tech_bribe1;
    player[x].demanded_money[y] = diplomacy_proposal_gold_bribe;
    player[x].demanded_star[y] = diplomacy_proposal_system_bribe;
  }
}
