// The help of the diplomacy screen: what each line of its menus does, the
// money, war, surrender and star-system questions and the screen as a whole.
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

// Each entry pairs a number with a title and its text. The groups run in the order of the
// diplomacy menus: main menu 567..574, proposals 576..581, broken treaties 582..587, demands
// 588..597, gifts 598..603, list lines and pickers 604..616, and the whole screen 694. Each of the
// groups from proposals through gifts ends with an entry whose title names the list itself, such
// as 581 "Treaties" or 603 "Gifts". Some titles recur under different numbers ("Surrender" at 573
// and 612, "Declare War" at 572 and 614, "Money" at 602 and 615), so the number, not the title,
// tells entries apart.
const Help_Text kDiplomacyHelp[] = {
    // The main menu.
    {567, "Propose Treaty",
     "Offer the ambassador a trade or research treaty, peace, a non-aggression pact or an "
     "alliance. Only the treaties his empire may sign with yours are offered."},
    {568, "Break Treaty",
     "End a trade or research treaty, stop paying tribute, or end a pact or an alliance. "
     "Breaking your word is remembered."},
    {569, "Make Demand",
     "Ask the ambassador's empire to go to war, make peace or break an alliance with another "
     "empire, pay tribute, stop spying, hand over a technology or a star system, or withdraw "
     "its ships."},
    {570, "Offer Gift",
     "Give the ambassador's empire a tribute, a technology, a star system or money to win its "
     "favour."},
    {571, "Exchange Technology",
     "Ask for one of the ambassador's technologies; he names what he wants in return."},
    {572, "Declare War",
     "Declare war on the ambassador's empire. Every treaty with it ends and the talk is over."},
    {573, "Surrender",
     "Hand your whole empire over to the ambassador's. Your game ends at the next turn."},
    {574, "Good-bye", "Ends the talk and goes back to the races screen."},
    // Proposals.
    {576, "Trade Treaty",
     "Both empires earn money from trade with each other while the treaty holds."},
    {577, "Research Treaty", "Both empires' scientists share their work while the treaty holds."},
    {578, "Peace Treaty", "Ends the war between the two empires."},
    {579, "Non-Aggression Pact",
     "Neither empire attacks the other's ships or colonies while the pact holds."},
    {580, "Alliance",
     "The two empires stand together: an ally is expected to join its partner's wars."},
    {581, "Treaties", "The treaties the ambassador's empire may sign with yours."},
    // Broken treaties.
    {582, "End Trade Treaty", "Ends the trade treaty; the trade income stops."},
    {583, "End Research Treaty", "Ends the research treaty; the shared research stops."},
    {584, "Stop Paying Tribute", "Your empire no longer pays the tribute it owes."},
    {585, "End Non-Aggression Pact", "Ends the pact; the two empires may attack each other."},
    {586, "End Alliance", "Ends the alliance between the two empires."},
    {587, "Broken Treaties", "Breaking a treaty angers the other empire and those who hear of it."},
    // Demands.
    {588, "Declare War On...",
     "Demand that the ambassador's empire declares war on a third empire; it does so at the "
     "start of the next turn."},
    {589, "Make Peace With...",
     "Demand that the ambassador's empire makes peace with an empire it fights."},
    {590, "Break Alliance With...",
     "Demand that the ambassador's empire ends its alliance with a third empire."},
    {591, "Pay 5 Percent Tribute",
     "Demand a tribute of 5 percent of the other empire's income each turn."},
    {592, "Pay 10 Percent Tribute",
     "Demand a tribute of 10 percent of the other empire's income each turn."},
    {593, "Stop Spying On Us", "Demand that the other empire's spies leave your colonies alone."},
    {594, "Give Us A Technology", "Demand one of the technologies the other empire knows."},
    {595, "Give Us A Star System",
     "Demand a star system of the other empire; choose it on the small map."},
    {596, "Withdraw Your Ships",
     "Demand that the other empire's ships near your colonies leave them in peace."},
    {597, "Demands", "A demand refused can anger an empire, and one given in to pleases yours."},
    // Gifts.
    {598, "Tribute of 5 Percent",
     "Pay the other empire 5 percent of your income each turn until you stop."},
    {599, "Tribute of 10 Percent",
     "Pay the other empire 10 percent of your income each turn until you stop."},
    {600, "A Technology", "Give one of your technologies that the other empire may use."},
    {601, "A Star System", "Give one of your star systems; choose it on the small map."},
    {602, "Money", "Give an amount of money from your treasury."},
    {603, "Gifts", "A gift wins the favour of the empire that receives it."},
    // The lists' own lines and the pickers.
    {604, "Accept", "Accepts what is offered or asked."},
    {605, "Decline", "Turns down what is offered or asked."},
    {606, "Previous Page", "Shows the technologies of the page before."},
    {607, "Next Page", "Shows the technologies of the next page."},
    {608, "Technologies", "Click the technology you mean."},
    {609, "Demand a Star System",
     "Point at a star to read about its colonies; click one of the other empire's stars to "
     "demand it. A homeworld may not be asked for."},
    {610, "Star System", "The star's name, its colonists and the planets of its colonies."},
    {611, "Homeworld", "An empire's homeworld never passes to another empire."},
    {612, "Surrender",
     "Confirm to hand your whole empire to the other; choose Cancel to go on with the talk."},
    {613, "Cancel", "Goes back to the menu before without doing anything."},
    {614, "Declare War",
     "Confirm to declare war on the ambassador's empire; choose Cancel to go on talking."},
    {615, "Money",
     "Choose how much money to give; the amounts follow your treasury. Cancel keeps it."},
    {616, "Give a Star System",
     "Point at a star to read about its colonies; click one of your stars to give it. Your "
     "homeworld may not be given."},
    // The screen as a whole.
    {694, "Diplomacy",
     "You speak with another empire's ambassador, or with its human ruler. While he speaks, "
     "read his words at the bottom, then click anywhere or press a key to go on: his proposal "
     "or your menu follows. Choose from the menu at the left; right click a line of it to read "
     "what it does."},
};

// This is a namespace-scope object in an unnamed namespace, so its constructor receives the whole
// table during static initialisation and the table needs no other reference to be reached.
HelpTextsRegistration diplomacy_help(kDiplomacyHelp);

}  // namespace
}  // namespace standin
