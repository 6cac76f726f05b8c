// Colony morale, in steps of 5 per cent.
#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/explanation_text.h"
#include "game/model/colony/leader_bonus.h"
#include "game/model/colony/production.h"
#include "game/model/research/application_ids.h"
#include "game/model/texts.h"

namespace {

// Works out colony morale in steps of 5% and stores it in the colony's signed-byte morale field.
// The government's table entry is the start. Under unification only that entry is stored, and the
// text says morale does not apply. Otherwise the leader grade, three buildings, two applications,
// the mixed-race penalty, a barracks bonus and a no-capital penalty are added. With an active text
// each nonzero part is then printed as a percentage.
constexpr std::uint32_t kMoraleAdvanced = 0x8000;
constexpr std::uint32_t kMoraleBasic = 0x4000;

// Any failure counts as having no capital: a home planet index out of range, an invalid colony,
// another owner, or a missing capital building.
bool Has_Capital(int empire) {
  const int home = player[empire].home_planet;
  if (home < 0 || home >= MAX_PLANETS) return false;
  const int c = planet[home].colony;
  return colony_rules::Valid_Colony(c) && colony[c].owner == empire &&
         colony_rules::Has_Building(colony[c], BUILDING_CAPITAL);
}

// Values are in 5% steps, so 4 prints as "+20%"; a value of zero prints nothing.
void Morale_Line(Explanation_Text& out, int value, const char* label) {
  if (value != 0) out.Printf("\t%+d%%\t%s\r", value * 5, label);
}

}  // namespace

void Colony_Morale(int colony_index, s_text_out text) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  Explanation_Text out(text);
  out.Header();
  const int government = colony_rules::Government(c.owner);
  int morale = colony_rules::Entry(government_morale_modifiers, government);
  if (colony_rules::Unification(c.owner)) {
    c.morale = static_cast<std::int8_t>(morale);
    out.Printf("%s", Module_String(LS_unification_has_no_morale_msg));
    return;
  }
  // choice pairs the governments two by two. Choices 0 and 1 enable the oppression application and
  // the no-barracks note, and choice also indexes the no-capital penalty table.
  const int choice = government / 2;
  int leader = 0;
  const int grade = Colony_Leader_Grade(colony_index, kMoraleAdvanced, kMoraleBasic);
  const int level = Colony_Leader_Level(colony_index);
  // With a leader at level 2, grade 2 gives (6 + 4) / 2 = 5 steps (25%) and grade 1 gives 3 steps.
  if (grade == 2) leader = (3 * level + 4) / 2;
  if (grade == 1) leader = level + 1;
  const int b20 = colony_rules::Has_Building(c, BUILDING_MORALE_1) ? 4 : 0;
  const int a195 = colony_rules::Knows(c.owner, APP_MORALE) ? 4 : 0;
  const int b31 = colony_rules::Has_Building(c, BUILDING_MORALE_2) ? 6 : 0;
  const int mixed = Mixed_Race_Morale_Penalty(colony_index);
  const int a147 = choice <= 1 && colony_rules::Knows(c.owner, APP_OPPRESSION_MORALE) ? 2 : 0;
  const int troops_bonus = colony_rules::Entry(government_morale_bonuses, government);
  const int b22 = colony_rules::Has_Building(c, BUILDING_BARRACKS) ? troops_bonus : 0;
  // Tank barracks count only without ordinary barracks, so the two bonuses never stack.
  const int b2 = !colony_rules::Has_Building(c, BUILDING_BARRACKS) &&
                         colony_rules::Has_Building(c, BUILDING_TANK_BARRACKS)
                     ? troops_bonus
                     : 0;
  const int no_capital =
      Has_Capital(c.owner) ? 0 : colony_rules::Entry(government_morale_penalties, choice);
  morale += leader + b20 + a195 + b31 + mixed + a147 + b22 + b2 + no_capital;
  // The morale field is stored before any text is written, so asking for the explanation leaves it
  // the same.
  c.morale = static_cast<std::int8_t>(morale);
  if (!out.Active()) return;
  // The table entry is looked up again because morale now holds the sum.
  out.Printf("\t%+d%%\t%s", colony_rules::Entry(government_morale_modifiers, government) * 5,
             Module_String(LS_government_morale_msg));
  if (choice <= 1 && !colony_rules::Has_Building(c, BUILDING_BARRACKS) &&
      !colony_rules::Has_Building(c, BUILDING_TANK_BARRACKS)) {
    out.Printf(" %s", Module_String(LS_no_barracks_msg));
  }
  out.Printf("\r");
  Morale_Line(out, no_capital, Module_String(LS_no_capital_msg));
  if (mixed != 0) out.Printf("\t%d%%\t%s\r", mixed * 5, Module_String(LS_mixed_races_msg));
  Morale_Line(out, b2, Building_Label(BUILDING_TANK_BARRACKS));
  Morale_Line(out, b22, Building_Label(BUILDING_BARRACKS));
  Morale_Line(out, a147, Application_Label(APP_OPPRESSION_MORALE));
  Morale_Line(out, b20, Building_Label(BUILDING_MORALE_1));
  Morale_Line(out, a195, Application_Label(APP_MORALE));
  Morale_Line(out, b31, Building_Label(BUILDING_MORALE_2));
  Morale_Line(out, leader, Module_String(LS_leader_bonus_msg));
  out.Printf("\r\t%+d%%\t%s\r", morale * 5, Module_String(LS_total_morale_msg));
}
