// The help of the battle screen: the orders panel's buttons, status areas
// and reduced map, and the options panel's lines and self-destruct button.
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

// Each entry is a number, a title and a text. Entries 617..628 are the orders panel: the acting
// ship, weapons, specials, the Auto, Scan, Board, Retreat, Wait and Done buttons, the panel
// switch, the target area and the battlefield map. Entries 695..700 are the options panel's lines
// and the self-destruct button. The gap between the two runs is left out of the table, and
// changing a number changes which part of the screen a text is shown for.
const Help_Text kBattleHelp[] = {
    {617, "Acting Ship",
     "The ship whose turn it is, with its shield ring (one quarter for each side it faces: "
     "blue while strong, then yellow and orange as it weakens, red when spent), its structure "
     "(green bar) and armour (yellow bar) and one star for each level of its crew. Click here "
     "to bring it to the middle of the battlefield."},
    {618, "Weapons",
     "Shows the acting ship's weapons: how many can still fire this turn, their names and "
     "firing arcs. Point at an enemy to see which can reach it (lit green). Click a weapon's "
     "line to skip it once, hold it, or fire it again."},
    {619, "Specials",
     "Shows the acting ship's special systems: lit when switched on, dim when off, darker "
     "when damaged."},
    {620, "Auto",
     "The computer fights the rest of the battle for your side. Click anywhere to take the "
     "command back."},
    {621, "Scan",
     "Then click any ship on the battlefield to read its data: attack, defences, crew, armour, "
     "shields, weapons and specials."},
    {622, "Board",
     "Then click an enemy ship next to the acting ship (or within reach of its transporters) "
     "to send marines across, to raid it or to capture it."},
    {623, "Retreat",
     "The acting ship leaves the battle. A ship that cannot move, or that an enemy field "
     "holds, cannot retreat."},
    {624, "Wait",
     "The acting ship waits: the next ship of your side acts and this one comes back later in "
     "the turn."},
    {625, "Done",
     "The acting ship has finished its turn. Press T to end the turn of your whole side."},
    {626, "Options and Orders",
     "Switches between the orders (move, fire, board, retreat) and the battle options. Key O; "
     "Escape goes back to the orders."},
    {627, "Target",
     "The ship or missile group under the pointer: its picture, shields, structure, armour and "
     "crew. With nothing there, the acting ship's systems and how much of each still works."},
    {628, "Battlefield Map",
     "The whole battlefield: your ships and the enemy's as blips, missiles as dots, the planet "
     "and the part shown above in the corner marks. Click to look at another place."},
    {695, "Impact Warning",
     "When on, a ship ordered to move stops short of missiles that would strike it on the "
     "way, and the map shows the warning."},
    {696, "Double Speed", "Ships, missiles and effects move twice as fast on the screen."},
    {697, "Legal Moves",
     "When on, the squares the acting ship can reach this turn are shown filled."},
    {698, "Shield Arcs",
     "When on, lines around the acting ship mark the four sides of its shield: front, right, "
     "back and left."},
    {699, "Grid", "When on, the squares of the battlefield are drawn."},
    {700, "Self-Destruct",
     "Blows up the acting ship; you are asked first. Its blast may strike the ships around "
     "it."},
};

// Built during static initialisation, this hands the whole table to HelpTextsRegistration before
// main runs. It sits in an anonymous namespace, so nothing outside this file can name it; its
// constructor is the only reason it exists. Removing it, or moving it into a function, would drop
// every battle help text above.
HelpTextsRegistration battle_help(kBattleHelp);

}  // namespace
}  // namespace standin
