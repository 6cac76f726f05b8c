// Food, industry (with pollution) and research of a colony.
#include <cstdio>
#include <cstring>

#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/job_lines.h"
#include "game/model/colony/leader_bonus.h"
#include "game/model/colony/production.h"
#include "game/model/research/application_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"

namespace {

// Works out a colony's food, industry and research for the pass, storing each through Clamp16.
// Unowned colonies are skipped, and one that produces nothing gets 0. Each output is its job's
// unit production plus fixed building amounts. When a text is active, a zeroed explanation record
// is filled by Colony_Job_Production and printed with the building lines. Industry also sets
// automation and pollution, and pollution is subtracted from it. Replicated food and taxed
// industry appear only in the printed totals, not in the stored fields.
constexpr std::uint32_t kPollutionAdvanced = 0x2;
constexpr std::uint32_t kPollutionBasic = 0x1;

// Returns amount when the colony has the building, else 0.
int Building_Amount(const s_colony& c, int building, int amount) {
  return colony_rules::Has_Building(c, building) ? amount : 0;
}

// Units of races that tolerate pollution (and androids).
int Tolerant_Units(const s_colony& c) {
  int n = 0;
  for (int i = 0; i < colony_rules::Units(c); ++i) {
    const int race = Pop_Race(c.pop_unit[i]);
    if (race == RACE_CODE_ANDROID || colony_rules::Has_Trait(race, RACE_TRAIT_POLLUTION_TOLERANT))
      ++n;
  }
  return n;
}

// For example: output 30, tolerance 10 and a waste recycler give p = 15. With no leader percent,
// pollution is (15 - 10 + 1) / 2 = 3. With 2 of 4 units tolerant, that becomes (6 + 2) / 4 = 2.
int Pollution(int colony_index, int workers_output, int mineral_bonus) {
  const s_colony& c = colony[colony_index];
  // An atmospheric filter removes all pollution, before any other step.
  if (colony_rules::Has_Building(c, BUILDING_ATMOSPHERIC_FILTER)) return 0;
  std::int32_t p = workers_output + mineral_bonus;
  int tolerance = colony_rules::Entry(pollution_tolerance_by_size, colony_rules::Planet_Of(c).size);
  if (colony_rules::Knows(c.owner, APP_POLLUTION_TOLERANCE)) tolerance *= 2;
  if (colony_rules::Has_Building(c, BUILDING_WASTE_RECYCLER)) p = (p + 1) / 2;
  if (colony_rules::Has_Building(c, BUILDING_COLONY_BASE)) p = (p + 3) / 4;
  // The percent returned by the leader grade is taken off p, so p = 20 with 15 becomes 17.
  const int percent =
      Colony_Leader_Grade_Bonus(colony_index, kPollutionAdvanced, kPollutionBasic, 15, 10);
  p -= percent * p / 100;
  // This can go negative when tolerance exceeds output; the industry step keeps only positive
  // values.
  std::int32_t pollution = (p - tolerance + 1) / 2;
  const int units = colony_rules::Units(c);
  const int tolerant = Tolerant_Units(c);
  if (pollution > 0 && tolerant > 0 && units > 0) {
    // Only the share of non-tolerant units pollutes, rounded to nearest.
    pollution = (pollution * (units - tolerant) + units / 2) / units;
  }
  return static_cast<int>(pollution);
}

}  // namespace

void Colony_Food_Production(int colony_index, s_text_out text) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  Explanation_Text out(text);
  if (Colony_Produces_Nothing(colony_index, out)) {
    c.food = 0;
    return;
  }
  s_production_explanation r;
  std::memset(&r, 0, sizeof r);
  // A zero per-farmer value skips the job call, because the pass sets food_per_farmer before this
  // step.
  int food = c.food_per_farmer == 0
                 ? 0
                 : Colony_Job_Production(colony_index, JOB_FARMER, out.Active() ? &r : nullptr);
  const int b21 = Building_Amount(c, BUILDING_FOOD_1, 2);
  const int b43 = Building_Amount(c, BUILDING_FOOD_2, 4);
  food += b21 + b43;
  c.food = Clamp16(food);
  if (!out.Active()) return;
  out.Header();
  Write_Job_Lines(out, r, JOB_FARMER, Module_String(LS_produced_by_farmers_msg));
  out.Whole(b21, Building_Label(BUILDING_FOOD_1));
  out.Whole(b43, Building_Label(BUILDING_FOOD_2));
  // Replicated food is shown and added to the printed total but is not part of c.food.
  out.Whole(c.food_replicated, Building_Label(BUILDING_REPLICATORS));
  out.Total(food + c.food_replicated, Module_String(LS_total_food_produced_msg));
}

void Colony_Industry_Production(int colony_index, s_text_out text) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  Explanation_Text out(text);
  // Automation is reset first, so a colony that produces nothing is left with 0.
  c.automation = 0;
  if (Colony_Produces_Nothing(colony_index, out)) {
    c.industry = 0;
    c.pollution = 0;
    return;
  }
  s_production_explanation r;
  std::memset(&r, 0, sizeof r);
  const int w = Colony_Job_Production(colony_index, JOB_WORKER, out.Active() ? &r : nullptr);
  const int b7 = Building_Amount(c, BUILDING_INDUSTRY_1, 5);
  const int b36 = Building_Amount(c, BUILDING_INDUSTRY_2, 10);
  const int b12 = Building_Amount(c, BUILDING_INDUSTRY_3, 15);
  const int b34 = Building_Amount(
      c, BUILDING_ORE_REFINERY,
      colony_rules::Entry(industry_mineral_table, colony_rules::Planet_Of(c).minerals));
  const int b33 = Building_Amount(c, BUILDING_AUTOMATION, colony_rules::Units(c));
  int automation = b33;
  if (colony_rules::Computer_Owner(c.owner))
    automation += (colony_rules::Difficulty() * colony_rules::Units(c) + 4) / 8;
  // Capped at 255 to fit the byte field.
  c.automation = static_cast<std::uint8_t>(automation > 255 ? 255 : automation);
  // Only worker output and the ore refinery amount pollute; the flat building bonuses do not.
  const int pollution = Pollution(colony_index, w, b34);
  // Only what pollution takes is stored: a tolerance above the output takes
  // nothing.
  const int lost = pollution > 0 ? pollution : 0;
  c.pollution = Clamp16(lost);
  const int industry = w + b7 + b36 + b12 + b34 + b33 - lost;
  c.industry = Clamp16(industry);
  if (!out.Active()) return;
  out.Header();
  Write_Job_Lines(out, r, JOB_WORKER, Module_String(LS_produced_by_workers_msg));
  out.Whole(b33, Building_Label(BUILDING_AUTOMATION));
  out.Whole(b7, Building_Label(BUILDING_INDUSTRY_1));
  out.Whole(b36, Building_Label(BUILDING_INDUSTRY_2));
  out.Whole(b12, Building_Label(BUILDING_INDUSTRY_3));
  if (b34 != 0)
    out.Printf("\t%+d\t%s %s\r", b34, Building_Label(BUILDING_ORE_REFINERY),
               Module_String(LS_used_msg));
  out.Whole(-lost, Module_String(LS_pollution_penalty_msg));
  if (c.food_replicated != 0) {
    char replicated[80];
    std::snprintf(
        replicated, sizeof replicated,
        Checked_Format(Module_String(LS_replicated_to_d_food_msg), "%d", "Replicated into %d food"),
        c.food_replicated);
    // The text shows each unit of replicated food costing 2 industry.
    out.Printf("\t%d\t%s\r", -2 * c.food_replicated, replicated);
  }
  if (c.industry_taxed != 0)
    out.Printf("\t-%d\t%s\r", c.industry_taxed, Module_String(LS_taxed_from_industry_msg));
  out.Total(industry - 2 * c.food_replicated - c.industry_taxed,
            Module_String(LS_total_industry_produced_msg));
}

void Colony_Research_Production(int colony_index, s_text_out text) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  Explanation_Text out(text);
  if (Colony_Produces_Nothing(colony_index, out)) {
    c.research = 0;
    return;
  }
  s_production_explanation r;
  std::memset(&r, 0, sizeof r);
  const int s = Colony_Job_Production(colony_index, JOB_SCIENTIST, out.Active() ? &r : nullptr);
  const int b35 = Building_Amount(c, BUILDING_RESEARCH_1, 5);
  const int b30 = Building_Amount(c, BUILDING_RESEARCH_2, 10);
  const int b19 = Building_Amount(c, BUILDING_RESEARCH_3, 15);
  const int b6 = Building_Amount(c, BUILDING_RESEARCH_4, 30);
  const int research = s + b35 + b30 + b19 + b6;
  c.research = Clamp16(research);
  if (!out.Active()) return;
  out.Header();
  Write_Job_Lines(out, r, JOB_SCIENTIST, Module_String(LS_produced_by_scientists_msg));
  // Each pair holds the building number passed to Building_Label and its amount; zero amounts are
  // not printed.
  const int lines[4][2] = {{35, b35}, {30, b30}, {19, b19}, {6, b6}};
  for (const auto& line : lines) {
    if (line[1] != 0) out.Printf("\t+%d\t%s\r", line[1], Building_Label(line[0]));
  }
  out.Total(research, Module_String(LS_total_research_produced_msg));
}
