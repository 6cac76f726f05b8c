// The help of the colony battle screens: the ground battle's field and its
// two summary boxes, and the colony landing.
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

const Help_Text kCombatHelp[] = {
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

HelpTextsRegistration colony_combat_help(kCombatHelp);

}  // namespace
}  // namespace standin
