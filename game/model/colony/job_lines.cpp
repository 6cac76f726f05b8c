// Shared lines of the job explanations.
#include "game/model/colony/job_lines.h"

#include "game/model/access/names.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"

namespace {

// A figure of `units` parts to one output unit, whole when it divides.
void Unit_Line(Explanation_Text& out, int value, int units, const char* format_whole,
               const char* format_part, const char* a, const char* b) {
  // With units 2, value 4 prints +2 and value 5 prints through Format_Quotient(5, 2).
  if (value == 0) return;
  if (value % units == 0) {
    out.Printf(format_whole, value / units, a, b);
  } else {
    out.Printf(format_part, Format_Quotient(value, units), a, b);
  }
}

void Signed_Fraction(Explanation_Text& out, int value, int divisor, const char* bonus,
                     const char* penalty) {
  // The label follows the sign; a 0 writes nothing, because Fraction skips it.
  out.Fraction(value, divisor, value > 0 ? bonus : penalty);
}

}  // namespace

void Write_Job_Lines(Explanation_Text& out, const s_production_explanation& r, int job,
                     const char* produced_label) {
  const bool food = job == JOB_FARMER;
  // Food's base figures count half units, so they are written with Half and divided by 2.
  const int units = food ? 2 : 1;  // parts of a whole unit in the base figures
  // The penalty figures are twentieths of a base figure, and food's base is itself in halves: 20 ×
  // 2 = 40.
  const int divisor = food ? 40 : 20;
  if (food) {
    out.Half(r.base_per_unit, produced_label);
    out.Half(r.aquatic, Module_String(LS_aquatic_bonus_msg));
  } else {
    out.Whole(r.base_per_unit, produced_label);
  }
  if (job == JOB_SCIENTIST) {
    out.Whole(r.artifacts, Module_String(LS_artifacts_bonus_msg));
    out.Whole(r.intelligence, Module_String(LS_intelligence_bonus_msg));
  }
  // Lines come from the highest race code down, then natives, androids, applications and
  // buildings, each from the last index down; zero figures are skipped.
  for (int race = MAX_PLAYERS - 1; race >= 0; --race) {
    Unit_Line(out, r.race_bonus[race], units, "\t%+d\t%s %s\r", "\t%s\t%s %s\r", Player_Name(race),
              Module_String(LS_bonus_msg));
  }
  Unit_Line(out, r.race_bonus[RACE_CODE_NATIVE], units, "\t%+d\t %s%s\r", "\t%s\t %s%s\r",
            Module_String(LS_native_bonus_msg), "");
  Unit_Line(out, r.race_bonus[RACE_CODE_ANDROID], units, "\t%+d\t%s%s\r", "\t%s\t%s%s\r",
            Module_String(LS_android_bonus_msg), "");
  // The 204 application slots match those summed in Add_Unit_Figures.
  for (int a = 203; a >= 0; --a) {
    Unit_Line(out, r.application_bonus[a], units, "\t%+d\t%s%s\r", "\t%s\t%s%s\r",
              Application_Label(a), "");
  }
  for (int b = NUM_BUILDINGS - 1; b >= 0; --b) {
    Unit_Line(out, r.building_bonus[b], units, "\t%+d\t%s%s\r", "\t%s\t%s%s\r", Building_Label(b),
              "");
  }
  out.Fraction(r.gravity, divisor, Module_String(LS_gravity_penalty_msg));
  out.Fraction(r.conquered, divisor, Module_String(LS_conquered_penalty_msg));
  out.Fraction(r.blockade, divisor, Module_String(LS_blockaded_penalty_msg));
  Signed_Fraction(out, r.morale, divisor, Module_String(LS_morale_bonus_msg),
                  Module_String(LS_morale_penalty_msg));
  Signed_Fraction(out, r.government, divisor, Module_String(LS_government_bonus_msg),
                  Module_String(LS_government_penalty_msg));
  out.Fraction(r.leader, divisor, Module_String(LS_leader_bonus_msg));
}

bool Colony_Produces_Nothing(int colony_index, Explanation_Text& out) {
  const s_colony& c = colony[colony_index];
  // Both a colony with no units and one under an anomaly get the anomaly text.
  if (colony_rules::Units(c) > 0 && !Event_Check_Space_Anomaly(colony_index)) return false;
  out.Printf("%s", Module_String(LS_anomaly_msg));
  return true;
}
