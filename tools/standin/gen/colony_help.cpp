// The help of the colony screen and its transport popup: what each pane,
// button and row is for.
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

// Each record pairs a number with a title and a text. The numbers rise through the array from 483
// to 542, with no record for 491 or for 501 to 537. The Farmers, Workers and Scientists texts
// differ only in their first sentence, so a change to how colonists are picked up belongs in all
// three. The records must outlive their registration below; as a namespace-scope const array, this
// one lives for the whole program.
const Help_Text kColonyHelp[] = {
    {483, "Colony Surface",
     "The colony's buildings on its land. Click a building to sell it for half its cost (one "
     "sale a turn); the build list tells what each building does."},
    {484, "Colony Name",
     "The colony, its planet and its population with the growth of this turn. While the "
     "occupation policy is still open, click here to choose it."},
    {485, "Star System",
     "The planets of this star. Click an own colony's planet to show it, a planet's line to "
     "read about it; drop carried colonists on a colony's planet to move them there."},
    {486, "Money", "The money the colony brings each turn. Click for the account."},
    {487, "Food", "The food the colony grows and eats. Click for the account."},
    {488, "Industry", "The industry the colony makes for its products. Click for the account."},
    {489, "Research", "The research the colony's scientists do. Click for the account."},
    {490, "Morale",
     "The government and the colony's morale, each face two points. Click for the reasons."},
    {492, "Farmers",
     "The colonists who grow food. Click one to pick it up with the same ones after it, then "
     "drop them on another row or colony."},
    {493, "Workers",
     "The colonists who make industry. Click one to pick it up with the same ones after it, then "
     "drop them on another row or colony."},
    {494, "Scientists",
     "The colonists who do research. Click one to pick it up with the same ones after it, then "
     "drop them on another row or colony."},
    {495, "Production",
     "What the colony builds now, the production gathered toward it and the turns left. Build "
     "opens the build list, whose 'Auto Build' lets the colony choose its products itself."},
    {496, "Build", "Opens the build queue to choose what the colony builds."},
    {497, "Buy", "Pays for the rest of the product at once; it is finished at the turn's end."},
    {498, "Leaders", "The colony leader at this star, or the button to the leaders' screen."},
    {499, "Return", "Back to where the colony was opened from."},
    {500, "Troops",
     "The colony's ground troops: militia, infantry and tanks. Click them to see how they "
     "would stand against an invasion: their equipment, the bonuses of race and leader, "
     "their strength and hits. Any click or key closes that view."},
    // The list and Cancel of the colonists' popup (514, 537) share the
    // colonies screen's and the build queue's records, written with them.
    {538, "Send Colonists", "Choose the colony the carried colonists move to."},
    {539, "Send Colonists",
     "Click a colony of the list to send the carried colonists there, or Cancel."},
    {540, "Up", "Shows the colony before the first of the list."},
    {541, "Scroll Bar", "Drag it to move through the list of colonies."},
    {542, "Down", "Shows the next colony of the list."},
};

// The registration is a namespace-scope object, so it hands the 22 records over while the program
// initialises, before main runs. It sits in an anonymous namespace like the array, so neither name
// clashes with the same names in the other help files.
HelpTextsRegistration colony_help(kColonyHelp);

}  // namespace
}  // namespace standin
