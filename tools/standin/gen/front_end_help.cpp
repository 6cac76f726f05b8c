// The help of the front end: the main menu's items, the new-game screen's
// settings, the hot-seat set-up, the race buttons, the pick screen's counts
// and buttons, and the banner screen.
#include <cstdio>
#include <string>

#include "game/model/player.h"
#include "game/ui/boxes.h"
#include "tools/standin/gen/race_art.h"
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

// Each record pairs a help record number with a title and a body. The numbers go by screen rather
// than in one run: the main menu has 645..650, the new-game screen 544..557, the hot-seat set-up
// 701..704, the pick screen 478..481 and the banner screen 676. The race screen's numbers from 630
// are not in this table; Fill_Race_Button_Help fills them from each race's label.
const Help_Text kFrontEndHelp[] = {
    // The main menu, top to bottom.
    {645, "Continue Game",
     "Goes on with the game saved last, where you left it: the game is saved into the "
     "automatic slot as you play. Shown only when there is such a game."},
    {646, "Load Game",
     "Lists your saved games: click a slot to go on with its game. Shown only when a game "
     "has been saved."},
    {647, "New Game",
     "Sets up a new game against the computer empires: choose the difficulty, the galaxy "
     "and the other settings, then your race, your name and your banner."},
    {648, "Multiplayer",
     "Games with other humans: at this machine in turns (hot seat), by modem, by cable or "
     "over a network."},
    {649, "Hall of Fame", "The best scores of finished games, with the emperors who won them."},
    {650, "Quit", "Ends the program. A game in progress stays in its saved slots."},
    // The new-game screen.
    {544, "Difficulty",
     "How hard the computer empires play. On the harder levels their colonies work better and "
     "earn more, and they build and attack with more resolve. Click the picture or the name "
     "to step through the levels."},
    {545, "New Game",
     "Choose each setting by clicking its picture or its name, then Accept to choose your "
     "race. Right click a setting to read what it changes."},
    {546, "Galaxy Size",
     "How many stars the galaxy holds: 20 in a small galaxy, 36 in a medium, 54 in a large "
     "and 71 in a huge one. A larger galaxy makes a longer game."},
    {547, "Galaxy Age",
     "A young galaxy has more blue and white stars; an old one more yellow and orange stars "
     "and more black holes. A star's colour tells what kind of planets it may have."},
    {548, "Advanced Start",
     "Every empire begins with many fields of technology known, more colonies and ships, "
     "and officers for them. Click to change the technology level."},
    {549, "Average Start",
     "Every empire begins with a few fields of technology known, its home world, two "
     "warships and a colony ship. Click to change the technology level."},
    {550, "Primitive Start",
     "Every empire begins with its home world alone, a few buildings, no ships and a single "
     "field of technology: everything else must be researched. Click to change the "
     "technology level."},
    {551, "Technology Level", "How far the empires have come when the game begins."},
    {552, "Players",
     "How many empires the galaxy holds, yours among them: from two to eight. Click to "
     "change the number."},
    {553, "Tactical Combat",
     "When on, you fight your space battles yourself on the battle screen, ship by ship. "
     "When off, battles are resolved at once and you read their outcome."},
    {554, "Random Events",
     "When on, events strike the galaxy now and then: comets, plagues, pirates, sudden "
     "riches or losses, technology found among the stars. When off, none come."},
    {555, "Attacks from Beyond",
     "When on, a race from outside the galaxy sends its fleets against the empires' "
     "colonies from time to time; the longer it waits, the likelier its next attack."},
    {556, "Accept", "Keeps these settings and goes on to the choice of your race."},
    {557, "Cancel", "Back to the main menu; no new game is made."},
    // The hot-seat set-up.
    {701, "Players",
     "The empires of the game by number. The humans who have chosen their race stand with "
     "their names; the other places go to computer empires."},
    {702, "Add a Human",
     "The next human chooses a race, a name and a banner and takes the next place."},
    {703, "Begin", "Starts the game with the humans listed; computer empires fill the rest."},
    {704, "Cancel", "Back to the multiplayer menu; no game is made."},
    // The pick screen of a custom race.
    {478, "Clear", "Takes back every pick: the race starts again from the average."},
    {479, "Picks",
     "The picks left to spend. A better trait costs picks, a worse one gives some back; "
     "Accept needs no more spent than there are."},
    {480, "Score",
     "Your final score is taken at this share: each pick left unspent adds ten to it, each "
     "one spent beyond the start takes ten away."},
    {481, "Accept", "Keeps the race as picked and goes on to the choice of your name."},
    // The banner screen.
    {676, "Banner",
     "Click the colour of your empire's banner: your stars, ships and colonies are marked "
     "with it. A colour another human has taken is not offered."},
};
// Registers the table as a whole; as a namespace-scope constant, the array lives for the whole
// run.
HelpTextsRegistration front_end_help(kFrontEndHelp);

// The race buttons: the thirteen races in two columns, then the custom
// race's button, then the screen as a whole.
constexpr int kRaceButtonHelp = 630;
// With thirteen stock races, as the comment above counts, the race buttons take 630..642, the
// custom race 643 and the screen 644, just before the main menu's 645.
constexpr int kCustomRaceHelp = kRaceButtonHelp + NUM_STOCK_RACES;
// This is the last number the filler answers; records past it fall through every branch.
constexpr int kRaceScreenHelp = kCustomRaceHelp + 1;

// Writes a title and a body into e only for the race screen's numbers: the stock races' buttons,
// the custom race and the screen itself. Any other record leaves e as it came. Each snprintf is
// bounded by sizeof of the field it writes, so a text longer than that field is cut short instead
// of running past it.
void Fill_Race_Button_Help(int record, s_help_entry& e) {
  // The upper bound is exclusive, so kCustomRaceHelp itself goes to the next branch.
  if (record >= kRaceButtonHelp && record < kCustomRaceHelp) {
    // The race index is the offset from the first button, so record 632 gives race 2. The label is
    // fetched once and held in race, so its c_str stays valid through both snprintf calls that use
    // it.
    const std::string race = Race_Label(record - kRaceButtonHelp);
    std::snprintf(e.title, sizeof e.title, "The %s", race.c_str());
    std::snprintf(e.body, sizeof e.body,
                  "Click to lead the %s. While the pointer rests on the button their portrait "
                  "shows on the left, and below it their traits and their government. A race "
                  "another human has taken cannot be chosen again.",
                  race.c_str());
  } else if (record == kCustomRaceHelp) {
    // The custom race's button and the screen as a whole get fixed texts that name no race.
    std::snprintf(e.title, sizeof e.title, "Custom Race");
    std::snprintf(e.body, sizeof e.body,
                  "Make a race of your own: click this button, then the race to start from "
                  "(or the race you made last); spend picks on its traits and its government "
                  "and give it a name. Escape goes back to the races as they are.");
  } else if (record == kRaceScreenHelp) {
    std::snprintf(e.title, sizeof e.title, "Choose Your Race");
    std::snprintf(e.body, sizeof e.body,
                  "Point at a race's button to see the race, click it to lead that race. Each "
                  "race has its strengths and weaknesses; right click a button to read about "
                  "it.");
  }
}
// Registers the filler for the race screen's numbers, whose texts are built from each race's label
// rather than held in kFrontEndHelp.
HelpRecordRegistration race_button_help(Fill_Race_Button_Help);

}  // namespace
}  // namespace standin
