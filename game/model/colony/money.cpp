// The money a colony brings in: taxes, morale, planet specials, trade goods,
// the bonuses of technologies, buildings, government and leader, and the
// industry taxed.
#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/explanation_text.h"
#include "game/model/colony/job_lines.h"
#include "game/model/colony/leader_bonus.h"
#include "game/model/colony/production.h"
#include "game/model/research/application_ids.h"
#include "game/model/texts.h"

namespace {

// Works out a colony's income for the pass and stores it in the colony's money field, capped at
// INT16_MAX. Taxes come from the units counted by Empire_Units, at a per-unit rate in quarters.
// Morale, planet specials 4 and 5, trade goods and taxed industry are added to them. Applications,
// buildings, government and the leader each add a share of taxes plus special income. With an
// active text the same parts are then listed.
constexpr std::uint32_t kFinanceAdvanced = 0x20;
constexpr std::uint32_t kFinanceBasic = 0x10;

// Only units whose race code is below MAX_PLAYERS pay taxes; units of any other race code add
// nothing.
int Empire_Units(const s_colony& c) {
  int n = 0;
  for (int i = 0; i < colony_rules::Units(c); ++i) {
    if (Pop_Race(c.pop_unit[i]) < MAX_PLAYERS) ++n;
  }
  return n;
}

// Spare industry turns into trade goods only when the head of the build queue is -37, -2 or -1.
bool Nothing_Useful_Built(const s_colony& c) {
  const int head = c.queue[0];
  return head == -37 || head == -2 || head == -1;
}

}  // namespace

void Colony_BC_Production(int colony_index, s_text_out text) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  Explanation_Text out(text);
  if (Colony_Produces_Nothing(colony_index, out)) {
    c.money = 0;
    return;
  }
  const int government = colony_rules::Government(c.owner);
  const int n = Empire_Units(c);
  // The rate is in quarters per unit. With money trait 1 the rate is 6, and 5 units pay (30 + 2) /
  // 4 = 8.
  int rate = 2 * colony_rules::Trait(c.owner, RACE_TRAIT_MONEY) + 4;
  if (colony_rules::Computer_Owner(c.owner))
    rate += colony_rules::Entry(difficulty_bc_bonuses, colony_rules::Difficulty());
  const std::int32_t taxes = (n * rate + 2) / 4;
  std::int32_t morale = 0;
  if (n > 0 && !colony_rules::Unification(c.owner)) {
    const std::int32_t m = c.morale * taxes;
    // Morale counts in 5% steps, so dividing by 20 gives that percentage of taxes, rounded away
    // from zero. Morale 2 on taxes 8 gives 26 / 20 = 1, and morale -2 gives -1.
    morale = m >= 0 ? (m + 10) / 20 : -((-m + 10) / 20);
  }
  std::int32_t special = 0;
  if (colony_rules::Planet_Of(c).special == 4) special = 5;
  if (colony_rules::Planet_Of(c).special == 5) special = 10;
  std::int32_t trade = 0;
  const std::int32_t spare = c.industry - c.industry_upkeep;
  if (Nothing_Useful_Built(c) && spare > 0) {
    // The trade trait keeps all spare industry; otherwise half is kept, rounded up, so spare 7
    // gives 4.
    trade = colony_rules::Has_Trait(c.owner, RACE_TRAIT_TRADE) ? spare : (spare + 1) / 2;
  }
  // s is the base of every share bonus below. With s = 13: the application gives 6, one building
  // 13 and the other 6, government 4 gives 6 and government 5 gives 9.
  const std::int32_t s = taxes + special;
  const std::int32_t a75 = colony_rules::Knows(c.owner, APP_TRADE_INCOME) ? s / 2 : 0;
  const std::int32_t b29 = colony_rules::Has_Building(c, BUILDING_INCOME_2) ? s : 0;
  const std::int32_t b39 = colony_rules::Has_Building(c, BUILDING_INCOME_1) ? s / 2 : 0;
  std::int32_t gov = 0;
  if (government == 4) gov = s / 2;
  if (government == 5) gov = 3 * s / 4;
  std::int32_t leader = 0;
  const int grade = Colony_Leader_Grade(colony_index, kFinanceAdvanced, kFinanceBasic);
  const int level = Colony_Leader_Level(colony_index);
  // Grade 2 adds 15% per level plus one, and grade 1 adds 10%. At level 1 with s = 13, these give
  // 88 / 20 = 4 and 31 / 10 = 3.
  if (grade == 2) leader = ((level + 1) * s * 3 + 10) / 20;
  if (grade == 1) leader = ((level + 1) * s + 5) / 10;
  const std::int32_t money =
      taxes + morale + special + trade + a75 + b29 + b39 + gov + leader + c.industry_taxed;
  c.money = static_cast<std::int16_t>(money > INT16_MAX ? INT16_MAX : money);
  // The money field is written before the text step, so the stored figure is the same with or
  // without an explanation.
  if (!out.Active()) return;
  out.Header();
  out.Whole(taxes, Module_String(LS_taxes_collected_msg));
  out.Whole(morale,
            morale > 0 ? Module_String(LS_morale_bonus_msg) : Module_String(LS_morale_penalty_msg));
  out.Whole(special, Module_String(LS_special_income_msg));
  out.Whole(leader, Module_String(LS_leader_bonus_msg));
  out.Whole(a75, Building_Label(BUILDING_GALACTIC_EXCHANGE));
  out.Whole(b29, Building_Label(BUILDING_INCOME_2));
  out.Whole(b39, Building_Label(BUILDING_INCOME_1));
  out.Whole(gov, Module_String(LS_government_bonus_msg));
  out.Whole(trade, Module_String(LS_trade_goods_msg));
  out.Whole(c.industry_taxed, Module_String(LS_taxed_from_industry_msg));
  out.Total(money, Module_String(LS_total_income_msg));
}
