// The per-colony pass, its drivers over colonies, stars and empires, and the
// explanation boxes.
#include <cstring>
#include <vector>

#include "game/model/colony/colony_rules.h"
#include "game/model/colony/growth.h"
#include "game/model/colony/production.h"
#include "game/model/empire/totals.h"
#include "game/model/indices.h"
#include "game/model/notices.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"

namespace {

// Drives the colony pass. Pre_Import_Computing runs the steps of one inhabited colony in a fixed
// order. Food shipping then runs for each empire, followed by Post_Import_Computing for each
// colony and the empire totals. All_Colony_Calculations does this over every colony slot, then
// recounts each empire's known fields, large colonies and warship fleet size. The Show functions
// run one step into a text buffer for the colony screen and put the colony record back afterwards.
constexpr std::size_t kExplanationSize = 3000;
constexpr std::size_t kMoraleExplanationSize = 2000;

// Inhabited means owned and not an outpost; outposts are left out of every production pass here.
bool Inhabited(int c) {
  return colony_rules::Owned_Colony(c) && colony[c].outpost == 0;
}

// Loops over colony slots stop at the smaller of the slot count and the array capacity.
int Colony_Slots() {
  return NUM_COLONIES < MAX_COLONIES ? NUM_COLONIES : MAX_COLONIES;
}

// Runs a step with an explanation buffer, shows it, and puts the colony
// record back as it was: asking why never changes a figure.
void Show(int colony_index, void (*step)(int, s_text_out), std::size_t size, const char* title) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  // The whole record is copied so that every field the step writes can be restored.
  const s_colony saved = colony[colony_index];
  std::vector<char> text(size, '\0');
  step(colony_index, s_text_out{text.data(), text.size()});
  colony[colony_index] = saved;
  Show_Text(title, text.data());
}

}  // namespace

void Pre_Import_Computing(int colony_index) {
  if (!Inhabited(colony_index)) return;
  // Cached base values are cleared so that this pass recomputes them.
  Clear_Colony_Production_Caches();
  s_colony& c = colony[colony_index];
  c.food_upkeep = 0;
  c.industry_upkeep = 0;
  c.cleared_241 = 0;
  c.money_upkeep = 0;
  // food_per_farmer must be set before Colony_Food_Production, which produces no farmer food when
  // it is 0.
  c.food_per_farmer = colony_rules::Byte(Colony_Food2_Per_Farmer(colony_index, c.owner));
  Colony_Environmental_Stuff(colony_index);
  c.industry_per_worker = colony_rules::Byte(Colony_Industry_Per_Worker(colony_index, c.owner));
  c.research_per_scientist =
      colony_rules::Byte(Colony_Research_Per_Scientist(colony_index, c.owner));
  // Morale and industry come before the money step, which reads c.morale, c.industry and
  // c.industry_upkeep.
  Colony_Morale(colony_index);
  Colony_Industry_Maintenance(colony_index);
  Colony_Industry_Production(colony_index);
  Colony_Food_Production(colony_index);
  Colony_Food_Maintenance(colony_index);
  Colony_Replicators(colony_index);
  // Upkeep paid is the smaller of upkeep and industry: upkeep 8 on industry 5 pays 5.
  c.industry_upkeep_paid = c.industry_upkeep < c.industry ? c.industry_upkeep : c.industry;
  Colony_Research_Production(colony_index);
  Colony_Industry_To_Tax(colony_index);
  Colony_BC_Production(colony_index);
  Colony_BC_Maintenance(colony_index);
}

void Colony_Production_Calculation(int colony_index) {
  if (!Inhabited(colony_index)) return;
  Pre_Import_Computing(colony_index);
  Pass_Out_Imports(colony[colony_index].owner, colony_index);
}

void Colony_Calculation(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  if (colony[colony_index].outpost == 0) Colony_Production_Calculation(colony_index);
  Update_Player_Stats(colony[colony_index].owner);
}

void Star_Colony_Calculation(int star_index, int empire) {
  if (star_index < 0 || star_index >= MAX_STARS || !Is_Player(empire)) return;
  // Orbits are walked from highest to lowest, skipping empty or out-of-range planet indices.
  for (int o = NUM_ORBITS - 1; o >= 0; --o) {
    const int p = star[star_index].planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    const int c = planet[p].colony;
    if (Inhabited(c) && colony[c].owner == empire) Colony_Production_Calculation(c);
  }
  Update_Player_Stats(empire);
}

void Do_Player_Colony_Calculations(int empire) {
  Qov_Update();
  for (int c = Colony_Slots() - 1; c >= 0; --c) {
    if (!Inhabited(c) || colony[c].owner != empire) continue;
    Pre_Import_Computing(c);
    Qov_Update();
  }
  Do_Player_Colony_Post_Production(empire);
}

void Do_Player_Colony_Post_Production(int empire) {
  Pass_Out_Imports(empire, -1);
  for (int c = Colony_Slots() - 1; c >= 0; --c) {
    if (!Inhabited(c) || colony[c].owner != empire) continue;
    Post_Import_Computing(c);
    Qov_Update();
  }
  Update_Player_Stats(empire);
}

void All_Colony_Calculations() {
  Assert_Settings();
  for (int c = Colony_Slots() - 1; c >= 0; --c) {
    if (Inhabited(c)) Pre_Import_Computing(c);
  }
  // Food shipping starts only after every inhabited colony has its figures, so each empire ships
  // from current values.
  for (int e = 0; e < Capped_Player_Count(); ++e) Pass_Out_Imports(e, -1);
  for (int c = Colony_Slots() - 1; c >= 0; --c) {
    if (Inhabited(c)) Post_Import_Computing(c);
  }
  for (int e = 0; e < Capped_Player_Count(); ++e) Update_Player_Stats(e);
  for (int e = 0; e < Capped_Player_Count(); ++e) {
    s_player& p = player[e];
    int known = 0;
    // Only fields whose status is 3 count as known.
    for (std::uint8_t status : p.tech_field) known += status == 3 ? 1 : 0;
    p.known_fields = static_cast<std::int16_t>(known);
    p.fleet_size = 0;
    p.large_colonies = 0;
  }
  for (int c = 0; c < Colony_Slots(); ++c) {
    // A colony counts as large when its population is above 4.
    if (colony_rules::Owned_Colony(c) && colony[c].population > 4)
      ++player[colony[c].owner].large_colonies;
  }
  for (int s = 0; s < NUM_SHIPS && s < MAX_SHIPS; ++s) {
    const s_ship& sh = ship[s];
    // Ships without a valid owner, or with status at or above SHIP_FREE, are not counted.
    if (sh.owner < 0 || sh.owner >= MAX_PLAYERS || sh.status >= SHIP_FREE) continue;
    if (sh.design.ship_type != SHIP_TYPE_WARSHIP || sh.design.hull > 15) continue;
    s_player& p = player[sh.owner];
    // Each warship adds 2 to the power of its hull, so hull 3 adds 8. Hulls above 15 are skipped,
    // and the sum is capped at INT16_MAX.
    const int total = p.fleet_size + (1 << sh.design.hull);
    p.fleet_size = static_cast<std::int16_t>(total > INT16_MAX ? INT16_MAX : total);
  }
}

void Do_Colony_Calculations() {
  All_Colony_Calculations();
}

void Show_Food_Production(int colony_index) {
  Show(colony_index, Colony_Food_Production, kExplanationSize, Module_String(LS_food_summary_msg));
}
void Show_Industry_Production(int colony_index) {
  Show(colony_index, Colony_Industry_Production, kExplanationSize,
       Module_String(LS_industry_summary_msg));
}
void Show_Research_Production(int colony_index) {
  Show(colony_index, Colony_Research_Production, kExplanationSize,
       Module_String(LS_research_summary_msg));
}
void Show_BC_Production(int colony_index) {
  Show(colony_index, Colony_BC_Production, kExplanationSize, Module_String(LS_bc_summary_msg));
}
void Show_Morale(int colony_index) {
  Show(colony_index, Colony_Morale, kMoraleExplanationSize, Module_String(LS_morale_summary_msg));
}
