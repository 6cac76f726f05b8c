// The help of the colony battle screens: the ground battle's field and its
// two summary boxes, and the colony landing.
#include <cstdio>

#include "game/ui/boxes.h"
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

struct Combat_Help {
  int record;
  const char* title;
  const char* body;
};

const Combat_Help kCombatHelp[] = {
    {706, "Ground Battle",
     "The invasion of the colony, fought exchange by exchange. Click once to see the rest of the "
     "fight at once; click again to leave."},
    {707, "Attackers",
     "The invading troops: their equipment, their race's and leader's bonuses, and the strength, "
     "hits and number of each kind of unit."},
    {708, "Defenders",
     "The colony's troops: their equipment, their race's and leader's bonuses, and the strength, "
     "hits and number of each kind of unit."},
    {709, "Colony Landing",
     "Colony pods land on the new colony's planet. The planet's size, climate, population limit, "
     "minerals and gravity follow. Click to go on."},
};

void Fill_Combat_Help(int record, s_help_entry& e) {
  for (const Combat_Help& h : kCombatHelp) {
    if (h.record != record) continue;
    std::snprintf(e.title, sizeof e.title, "%s", h.title);
    std::snprintf(e.body, sizeof e.body, "%s", h.body);
  }
}

HelpRecordRegistration colony_combat_help(Fill_Combat_Help);

}  // namespace
}  // namespace standin
