// The UI kit's boxes: the animated warning frame ("warning.lbx"), the
// confirmation frame and its yes and no buttons ("confirm.lbx"), the text
// box's top, middle, bottom and OK mark ("textbox.lbx"), and the help
// archive ("HELP.LBX") whose records the help box chains, and the input
// box's frame and OK button ("inbox.lbx"), and the turn summary popup's
// background, page buttons and OK button ("turnsum.lbx").
#include "tools/standin/ui_boxes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/fonts/system_font.h"
#include "game/ui/boxes.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

using color::Ramp;

// Fills the rectangle with corners (x1, y1) and (x2, y2), both inclusive, after clamping it to the
// grid, so parts off the grid are dropped. A rectangle with x1 > x2 or y1 > y2 draws nothing.
// Example: (-3, 0)..(2, 0) on a 10-wide grid paints x 0..2 of row 0.
void Rect(Grid& g, int x1, int y1, int x2, int y2, std::uint8_t c) {
  for (int y = std::max(0, y1); y <= std::min(g.height - 1, y2); ++y)
    for (int x = std::max(0, x1); x <= std::min(g.width - 1, x2); ++x) g.at(x, y) = c;
}

// A bevelled panel: light top-left edge, dark bottom-right edge.
void Panel(Grid& g, int x1, int y1, int x2, int y2, std::uint8_t face, std::uint8_t light,
           std::uint8_t dark, int edge) {
  // The face goes down first so the edge rings drawn after it sit on top; an edge of 0 leaves a
  // flat face.
  Rect(g, x1, y1, x2, y2, face);
  // Ring k is inset k pixels. Light top and left are drawn before dark bottom and right, so the
  // top-right and bottom-left corner pixels of each ring end up dark. Example: edge 2 draws rings
  // k = 0 and k = 1.
  for (int k = 0; k < edge; ++k) {
    // Top row of ring k, from x1+k to x2-k.
    Rect(g, x1 + k, y1 + k, x2 - k, y1 + k, light);
    Rect(g, x1 + k, y1 + k, x1 + k, y2 - k, light);
    // The bottom row runs the full ring width, so it overwrites the light left column's lowest
    // pixel.
    Rect(g, x1 + k, y2 - k, x2 - k, y2 - k, dark);
    Rect(g, x2 - k, y1 + k, x2 - k, y2 - k, dark);
  }
}

// A label in the built-in alphabet, scale pixels per dot, centred in the grid;
// checked as every stamped text is, against what its letters cover.
void Label(Grid& g, const std::string& text, int scale, std::uint8_t c, int dy = 0) {
  // Each letter takes 6 cells (5 dots and a gap) of scale pixels, less the gap after the last.
  // Example: "OK" at scale 2 gives 2*12-2 = 22 pixels wide.
  const int w = static_cast<int>(text.size()) * 6 * scale - scale;
  // Centred by integer division, rounding toward zero, over the 7-dot letter height, then moved by
  // dy. Example: "OK" at scale 2 on a 52x22 button gives x0 = (52-22)/2 = 15 and y0 = (22-14)/2 =
  // 4.
  const int x0 = (g.width - w) / 2, y0 = (g.height - 7 * scale) / 2 + dy;
  std::vector<std::uint8_t> grounds;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The character's row in the table, which begins at the space character (code 32).
    const std::uint8_t* pattern = system_alphabet[static_cast<unsigned char>(text[i]) - 32];
    for (int r = 0; r < 7; ++r)
      for (int col = 0; col < 5; ++col) {
        // Each pattern row keeps its 5 dots in the low bits, with 0x10 as the leftmost column;
        // clear dots are skipped.
        if (!(pattern[r] & (0x10 >> col))) continue;
        // The dot's top-left pixel: column i*6+col and row r, both scaled.
        const int x = x0 + (static_cast<int>(i) * 6 + col) * scale, y = y0 + r * scale;
        // The covered colours are read before the Rect below paints over them, and clipped exactly
        // as Rect clips, so grounds holds one entry per painted pixel in painting order.
        for (int py = std::max(0, y); py <= std::min(g.height - 1, y + scale - 1); ++py)
          for (int px = std::max(0, x); px <= std::min(g.width - 1, x + scale - 1); ++px)
            grounds.push_back(g.at(px, py));
        Rect(g, x, y, x + scale - 1, y + scale - 1, c);
      }
  }
  // Runs only after every letter is painted, with the colours collected before painting.
  Check_Text_Readable(g, x0, y0, text, c, grounds);
}

// Frames after the first hold only what changed.
Bytes Sprite(const std::vector<Grid>& frames) {
  Picture_Desc d;
  d.frames = frames;
  // A key interval of 0 makes Write_Picture store every frame after the first as changes only.
  d.key_interval = 0;
  return Write_Picture(d);
}

// Pictures that screens may draw remapped carry the interface colours and
// ramps every palette shares (1..223) as their own palette block.
Bytes Remappable(const std::vector<Grid>& frames) {
  Picture_Desc d;
  d.frames = frames;
  d.key_interval = 0;
  // Palette 0 is the source of the shared colours.
  const std::array<Rgb, 256> shared = Standard_Palette(0);
  // Must match the first copied index below, so each colour lands at its own palette number.
  d.palette_start = 1;
  // Copies indices 1 to 223 inclusive, 223 colours; index 0 and 224..255 are left out of the
  // block.
  d.palette.assign(shared.begin() + 1, shared.begin() + 224);
  return Write_Picture(d);
}

// A two-frame button: released and pressed (darker, label one pixel lower).
std::vector<Grid> Button_Frames(int w, int h, const std::string& label, int ramp) {
  std::vector<Grid> frames;
  // Frame 0 is the released state and frame 1 the pressed state; screens rely on this order.
  for (int pressed = 0; pressed < 2; ++pressed) {
    Grid g(w, h);
    // Ramp shade 10 when released and a darker shade 7 when pressed. The light edge (14) and dark
    // edge (3) stay the same in both frames.
    const std::uint8_t face = Ramp(ramp, pressed ? 7 : 10);
    Panel(g, 0, 0, w - 1, h - 1, face, Ramp(ramp, 14), Ramp(ramp, 3), 2);
    // The ink is picked per frame from that frame's face, and dy = pressed moves the label down 1
    // pixel in the pressed frame.
    Label(g, label, 2, Ink_On(face), pressed);
    frames.push_back(g);
  }
  return frames;
}

// A button as a two-frame sprite: released, then pressed.
Bytes Button(int w, int h, const std::string& label, int ramp) {
  return Sprite(Button_Frames(w, h, label, ramp));
}

// The warning frame: a bevelled yellow panel with a light page for the
// text, whose red border glows brighter and dimmer over seven frames.
Bytes Warning_Frame() {
  std::vector<Grid> frames;
  // The face shade runs 6..12 over the 7 frames. The light edge runs 9 + f/2, which is 9, 9, 10,
  // 10, 11, 11, 12. The dark edge stays at shade 2.
  for (int f = 0; f < 7; ++f) {
    Grid g(331, 191);
    Panel(g, 0, 0, 330, 190, Ramp(color::RAMP_RED, 6 + f), Ramp(color::RAMP_RED, 9 + f / 2),
          Ramp(color::RAMP_RED, 2), 4);
    // The page is inset 14 pixels with a 3-pixel bevel, leaving a 14-pixel red border around it.
    Panel(g, 14, 14, 316, 176, Ramp(color::RAMP_YELLOW, 14), Ramp(color::RAMP_YELLOW, 15),
          Ramp(color::RAMP_YELLOW, 9), 3);
    // The mark stands on the page, in a deep red that reads there.
    Label(g, "!", 2, Ramp(color::RAMP_RED, 4), -72);
    frames.push_back(g);
  }
  return Sprite(frames);
}

// One frame: a blue panel with a light gray page for the question, and a "?" above the page.
Bytes Confirm_Frame() {
  Grid g(310, 232);
  Panel(g, 0, 0, 309, 231, Ramp(color::RAMP_BLUE, 8), Ramp(color::RAMP_BLUE, 13),
        Ramp(color::RAMP_BLUE, 3), 4);
  // The gray page runs from (38, 24) to (271, 170); the yes and no buttons sit in a separate
  // archive entry.
  Panel(g, 38, 24, 271, 170, Ramp(color::RAMP_GRAY, 14), Ramp(color::RAMP_GRAY, 15),
        Ramp(color::RAMP_GRAY, 9), 2);
  // y0 = (232-14)/2 - 104 = 5, so the mark falls on the blue border above the page (which starts
  // at y 24). That is why its ink is chosen against blue shade 8, not the gray page.
  Label(g, "?", 2, Ink_On(Ramp(color::RAMP_BLUE, 8)), -104);
  return Sprite({g});
}

// Part 0 is the top, 1 the middle strip, 2 the bottom; any other value yields the OK mark.
Bytes Text_Box_Part(int part) {
  const std::uint8_t face = Ramp(color::RAMP_BROWN, 8), light = Ramp(color::RAMP_BROWN, 13),
                     dark = Ramp(color::RAMP_BROWN, 3);
  if (part == 0) {  // top: the frame's upper edge over the page
    Grid g(380, 42);
    // A full 3-pixel bevel; the page painted below erases its inner bottom edge.
    Panel(g, 0, 0, 379, 41, face, light, dark, 3);
    // The lower corners go back to plain face, so the side borders run on into the middle part
    // without the bevel's bottom edge across them.
    Rect(g, 0, 37, 4, 41, face);
    Rect(g, 375, 37, 379, 41, face);
    // The title, when there is one, prints on the page in the box's dark
    // text colours; a box without a title shows no empty strip for it.
    for (int y = 5; y < 42; ++y) Rect(g, 5, y, 374, y, Ramp(color::RAMP_GRAY, 13 + y % 3));
    // The frame's ramp comes with the top as its own colours: screens such
    // as the galaxy map give that range to pictures of their own (the star
    // system's planets), and the box shows in its colours over them all
    // the same.
    static_assert(Ramp(color::RAMP_BROWN, color::RAMP_SHADES - 1) ==
                  Ramp(color::RAMP_BROWN, 0) + color::RAMP_SHADES - 1);
    // The brown ramp's colours are taken from palette 0. The static_assert above checks that its
    // indices form one contiguous run, so a single block starting at the ramp's first index
    // matches them.
    const std::array<Rgb, 256> shared = Standard_Palette(0);
    Picture_Desc d;
    d.frames = {g};
    d.key_interval = 0;
    // The block starts at the ramp's first palette index, and all RAMP_SHADES entries follow in
    // order.
    d.palette_start = Ramp(color::RAMP_BROWN, 0);
    for (int k = 0; k < color::RAMP_SHADES; ++k)
      d.palette.push_back(shared[Ramp(color::RAMP_BROWN, k)]);
    return Write_Picture(d);
  }
  if (part == 1) {  // middle: the page between the side borders
    // A 16-row strip that screens can repeat between the top and the bottom.
    Grid g(380, 16);
    Rect(g, 0, 0, 4, 15, face);
    // The two outermost left columns are light and the two outermost right columns dark, with the
    // rest of each 5-pixel border in face. This continues the frame's bevel down the sides.
    Rect(g, 0, 0, 1, 15, light);
    Rect(g, 375, 0, 379, 15, face);
    Rect(g, 378, 0, 379, 15, dark);
    // The stripe phase restarts at row 0 (shade 13) in each strip, so stacked strips repeat the
    // same three-row pattern.
    for (int y = 0; y < 16; ++y) Rect(g, 5, y, 374, y, Ramp(color::RAMP_GRAY, 13 + y % 3));
    return Sprite({g});
  }
  if (part == 2) {  // bottom
    Grid g(380, 43);
    Panel(g, 0, 0, 379, 42, face, light, dark, 3);
    // The page covers rows 0..35, erasing the inner top bevel so the bottom joins the middle
    // strip.
    for (int y = 0; y < 36; ++y) Rect(g, 5, y, 374, y, Ramp(color::RAMP_GRAY, 13 + y % 3));
    // Rows 0..36 of both 5-pixel side borders become plain face. This clears the top and side
    // bevel pieces there and leaves only the bottom bevel and its lower corners.
    Rect(g, 0, 0, 4, 36, face);
    Rect(g, 375, 0, 379, 36, face);
    return Sprite({g});
  }
  // Any part number other than 0..2 gives a green 64x20 "OK" button.
  return Button(64, 20, "OK", color::RAMP_GREEN);
}

// The input box: a title band, a sunken well for the text at (34, 54) and
// room for the OK button at (96, 100). The box prints its text in the lower
// grays (colours 12..24, or up to 20 on the new-game screens), so the well
// is a light page for them.
Bytes Input_Box_Frame() {
  // A 273x130 box: a raised blue panel with a 3-pixel bevel.
  Grid g(273, 130);
  Panel(g, 0, 0, 272, 129, Ramp(color::RAMP_BLUE, 8), Ramp(color::RAMP_BLUE, 13),
        Ramp(color::RAMP_BLUE, 3), 3);
  // The title band uses a darker shade (4) as its "light" edge and a brighter one (11) as its
  // "dark" edge. This reverses the bevel so the band looks sunken.
  Panel(g, 8, 3, 264, 50, Ramp(color::RAMP_BLUE, 6), Ramp(color::RAMP_BLUE, 4),
        Ramp(color::RAMP_BLUE, 11), 2);
  // The same reversal on a gray 15 face makes the text well sunken. It spans (30, 52) to (243,
  // 82), so its 2-pixel bevel leaves the inside from (32, 54).
  Panel(g, 30, 52, 243, 82, Ramp(color::RAMP_GRAY, 15), Ramp(color::RAMP_GRAY, 8),
        Ramp(color::RAMP_GRAY, 13), 2);
  // Stored with the shared palette block so screens may draw it remapped.
  return Remappable({g});
}

// The turn summary popup's background: a dark page for the message list
// (its texts from (34, 52), 320 wide, in light cyans) under a title band,
// room on the right for the page buttons and at the bottom for the OK
// button.
Bytes Turn_Summary_Background() {
  // The popup's background is 381x343 with a 4-pixel blue bevel.
  Grid g(381, 343);
  Panel(g, 0, 0, 380, 342, Ramp(color::RAMP_BLUE, 6), Ramp(color::RAMP_BLUE, 10),
        Ramp(color::RAMP_BLUE, 2), 4);
  // A sunken title band (reversed bevel) from (8, 8) to (372, 44).
  Panel(g, 8, 8, 372, 44, Ramp(color::RAMP_BLUE, 4), Ramp(color::RAMP_BLUE, 2),
        Ramp(color::RAMP_BLUE, 9), 2);
  // "TURN SUMMARY" is 12*12-2 = 142 wide at scale 2. It lands at x0 = (381-142)/2 = 119 and y0 =
  // (343-14)/2 - 145 = 19, inside the band.
  Label(g, "TURN SUMMARY", 2, color::WHITE, -145);
  // The message page ends at x 355, which leaves the strip to the right for the 20-pixel page
  // buttons.
  Panel(g, 6, 50, 355, 324, Ramp(color::RAMP_BLUE, 1), Ramp(color::RAMP_BLUE, 3),
        Ramp(color::RAMP_BLUE, 9), 2);
  return Sprite({g});
}

// Help texts of the screens there are: a title and a body each.
const Help_Text kHelpTexts[] = {
    // The info screen.
    {242, "Info Pages",
     "Choose a page of the info screen: history graphs, the turn summary, "
     "race statistics and the technology review."},
    {243, "Income and Expenses",
     "The empire's income this turn in money, and beside it each kind of "
     "spending: a bar each, as tall as its share of the largest."},
    {244, "Reference", "The reference: what each part of the game means."},
    {245, "Categories", "Click a category to list its entries, then an entry to read it."},
    {246, "How To", "Step by step: how to do the common things of a turn."},
    {247, "Turn Summary",
     "What happened this turn. Click a message about a colony to go to that "
     "colony; use the arrows to see more messages."},
    {248, "Race Statistics", "How the empires you know compare in size, industry and might."},
    {249, "Technology Review", "The technologies your empire knows, field by field."},
    {250, "History Graph",
     "How the empires grew, turn by turn. The four switches under the graph add population, "
     "building costs, fleet strength and technology to each empire's line; a switch turned "
     "off leaves its part out."},
    {263, "Race Report", "What your spies and diplomats know of this empire."},
    {275, "Treaties", "Choose the empire to offer the treaty to."},
    {276, "War", "Choose the empire to declare war on."},
    {277, "Trade", "Offer money, technology or an exchange."},
    {278, "Money", "Choose how much money to give."},
    {279, "Technology", "Choose the technology to give."},
    {280, "Exchange", "Choose a technology to swap for one of theirs."},
    {281, "Tribute", "Demand money or technology from this empire."},
    {282, "Money Tribute", "Choose how much money to demand."},
    {283, "Technology Tribute", "Choose the technology to demand."},
    // The galaxy map.
    {284, "Star Date", "The current star date. Each turn a tenth of a year passes."},
    {285, "Game", "Save, load, options and quitting the game."},
    {286, "Treasury", "Your money and this turn's income. Click to set the tax rate."},
    {288, "Command Points",
     "The fleet your bases can command, and what is in use. Click for the "
     "details."},
    {290, "Food", "The food your colonies grow and eat this turn."},
    {291, "Freighters",
     "Freighters carry food and colonists between your colonies. Click to "
     "scrap unused freighters."},
    {292, "Research",
     "The technology your scientists work on and the points gathered. Click to "
     "choose research."},
    {293, "Colonies", "Lists your colonies and what each one builds."},
    {294, "Planets", "Lists the planets your empire has explored, for new colonies."},
    {295, "Fleets", "Shows your fleets and lets you give them orders."},
    {296, "Turn", "Ends your turn. The other empires move and the star date advances."},
    {297, "Leaders", "The leaders of your colonies and the officers of your ships."},
    {298, "Races", "Relations, treaties and reports of the other empires."},
    {299, "Info", "History graphs, the turn summary and the reference."},
    {300, "Zoom", "Plus shows a smaller part of the galaxy larger, minus shows more of it."},
    {302, "Players", "The lights of the other players: lit when they are done with the turn."},
    {303, "Player", "The player whose turn it is."},
    {304, "Close", "Closes the fleet box."},
    {305, "Build Outpost",
     "Builds an outpost with the selected outpost ship on a free planet of "
     "this star."},
    {306, "Engage",
     "Your warships here stop holding back: they fight the enemy at this "
     "star in the next battle."},
    {307, "Colonize", "Founds a colony with the selected colony ship on a planet of this star."},
    {308, "Transport Troops",
     "Lands the troops of the selected transports on a planet of this star."},
    {309, "Attack Their Home",
     "Sends the selected ships through the portal at this star to attack the "
     "attackers' home world."},
    {310, "Fleet Route",
     "Where the ships are, or how many turns the selected ones need to the "
     "star under the pointer. All selects every ship, or none. Click a star "
     "on the map to send them there."},
    // The leaders screen.
    {313, "Leader Kind", "Switch between your colony leaders and the officers of your ships."},
    {314, "Scroll", "Shows the fleet's ships a row further up or down."},
    {315, "Colony Leaders",
     "Click a leader's portrait to select the leader; right click a skill to "
     "read what it does."},
    {316, "First Leader",
     "The first colony leader listed: name, post, upkeep and skills. Click to "
     "select the leader."},
    {317, "Second Leader", "The second colony leader listed. Click to select the leader."},
    {318, "Third Leader", "The third colony leader listed. Click to select the leader."},
    {319, "Fourth Leader", "The fourth colony leader listed. Click to select the leader."},
    {320, "Star System",
     "The colonies a leader posted to this star would govern. A governor helps "
     "every colony of the system."},
    {321, "Previous and Next Star", "Shows the star system before or after this one."},
    {322, "Galaxy Map", "Click a star or a fleet on the small map to choose the leader's post."},
    {323, "Hire", "Hire a leader who offers its service, for the price shown."},
    {324, "Pool", "Send the selected leader back to the pool; it keeps its skills."},
    {325, "Dismiss",
     "Dismiss the selected leader for good. While you choose a leader to hire, "
     "the button here cancels the hiring."},
    {326, "Return", "Leave the leaders screen and go back to the galaxy."},
    {327, "First Officer",
     "The first ship officer listed: name, ship, upkeep and skills. Click to "
     "select the officer."},
    {328, "Second Officer", "The second ship officer listed. Click to select the officer."},
    {329, "Third Officer", "The third ship officer listed. Click to select the officer."},
    {330, "Fourth Officer", "The fourth ship officer listed. Click to select the officer."},
    {331, "Ship Officers",
     "Click an officer's portrait to select the officer; right click a skill "
     "to read what it does."},
    {332, "Fleet", "Where the fleet shown below lies or is heading."},
    {333, "Ships",
     "The ships of the fleet. Click one to make the selected officer its "
     "captain; an empty place holds no ship."},
    {334, "Previous Fleet", "Shows the fleet before this one."},
    {335, "Next Fleet", "Shows the fleet after this one."},
    {336, "Ship", "The name and class of the ship under the pointer."},
    // The fleet screen.
    {360, "Ship Places", "An empty place of the fleet's ship list."},
    {361, "Galaxy Map",
     "Every fleet on a small map. Click a fleet to list its ships; click a "
     "star to send the selected ships there."},
    {362, "Star", "The star under the pointer, or how long the selected ships need to reach it."},
    {363, "Ship Data", "The crew, weapons and specials of the ship under the pointer."},
    {364, "Scroll", "Shows the ships listed before or after these twenty."},
    {365, "All", "Selects every ship of the fleet, or none when all are selected."},
    {366, "Relocate",
     "Click a star where you build ships, then the star they should fly to "
     "once built; the same star twice stops it."},
    {367, "Scrap",
     "Scraps the selected ships; at one of your colonies they bring money, "
     "and captured ships technologies."},
    {368, "Support Ships", "Lists colony ships, outpost ships and transports."},
    {369, "Combat Ships", "Lists the warships."},
    {370, "Leaders", "Opens the leaders screen on the officers of your ships."},
    {371, "Return", "Leaves the fleet screen and goes back to the galaxy."},
    {374, "Fleets", "The ships of one fleet at a time; step through the fleets with the arrows."},
    // The ship design screen.
    {375, "Design Name", "Click to type a name for the design."},
    {376, "Ship Picture",
     "Use the arrows to choose the picture of the design. Below it, the room "
     "the hull offers."},
    {377, "Hull Size", "Choose the hull: a bigger hull holds more and costs more."},
    {378, "Drive",
     "The best drive your empire knows, which every design gets: its speed "
     "between the stars and the ship's speed in battle."},
    {379, "Armour",
     "The best armour your empire knows, which every design gets: the "
     "structure the hull has with it and the damage it absorbs."},
    {380, "Shield", "Click to choose the shield; it turns damage aside in battle."},
    {381, "Weapons",
     "Click an empty line to add a weapon; plus and minus change how many a "
     "mount holds. The last column names the modifications a mount's weapons carry: click "
     "the mount's line to change its weapon, arcs and modifications."},
    {382, "Specials", "Click an empty line to add a special system to the design."},
    {383, "Computer", "Click to choose the targeting computer; it helps the weapons hit."},
    {384, "Attack and Defense",
     "What the targeting computer adds to the ship's attack, and to its "
     "defense in per cent."},
    {385, "Clear", "Removes every weapon and special from the design."},
    {386, "Cancel", "Leaves the design screen without keeping the design."},
    {387, "Build", "Keeps the design; its ships can then be built in your colonies."},
    {415, "Game Menu",
     "Click outside the menu to close it and go back to the galaxy. Right "
     "click any part of the menu for its help."},
    {416, "Save", "Saves the game into one of ten slots."},
    {417, "Load", "Loads a saved game; the game in progress is left."},
    {418, "New Game", "Leaves this game and sets up a new one."},
    {419, "Quit", "Ends the program; the game is kept in the automatic save slot."},
    {420, "Music Volume",
     "Click or drag along the bar to set the music volume; at the far left "
     "the music stops."},
    {421, "Sound Volume",
     "Click or drag along the bar to set the sound effects' volume; at the "
     "far left they stop."},
    {422, "Options", "Switches the game's options on and off."},
    {423, "Return", "Closes the menu and goes back to the galaxy."},
    {424, "Saved Games",
     "Click a slot to load its game. The highlighted slot is the one used "
     "last."},
    {425, "Cancel", "Goes back to the game menu."},
    {426, "Load", "Loads the game of the slot used last."},
    {427, "Save Slots",
     "Click a slot and type a description, then press Enter or click its date "
     "line again to save there."},
    {428, "Save", "Saves into the chosen slot, or the slot used last."},
    {429, "Turn Summary", "Shows the turn's messages at the start of each turn."},
    {430, "Turn Pause", "Waits at the start of each turn and shows the star date."},
    {431, "Extra Messages", "Tells more about what happens during the turn."},
    {432, "Popup Animations", "Boxes over the galaxy open with an animation."},
    {433, "Fleet Auto-select", "A fleet's ships are selected when its box opens."},
    {434, "Landing Scenes", "Plays the landing scenes, and slides this menu in and out."},
    {435, "Colony Auto-select", "Each star's colony opens by itself when the star is chosen."},
    {436, "Relocation Lines", "Draws the lines along which new ships go to their base."},
    {437, "Event Reports", "Shows galactic events on a screen of their own."},
    {438, "Queue Without Asking", "Changes to a build queue are taken without a question."},
    {439, "Autosave", "Saves the game into the automatic slot every fourth turn."},
    {440, "Key Summaries Only", "Only important messages open the turn summary."},
    {441, "Combat Initiative", "Tactical battles take turns by initiative."},
    {442, "OK", "Keeps these options and goes back to the game menu."},
    {543, "Occupation Policy", "Choose how the conquered population is treated."},
    {558, "Under Attack", "An enemy fleet is attacking your colony."},
    {559, "New Colony", "Confirm to found the colony on this planet."},
    {560, "Tax Rate", "Higher taxes bring money and slow production."},
    {561, "Monster Bribe",
     "Pay the monster to spare your colony, then click on the small map "
     "the star it shall go to instead. Cancel lets it attack."},
    {563, "Planet Choice", "Click the planet to settle, or outside to cancel."},
    {564, "Officer", "What this officer can do."},
    {565, "Colony Choice", "Click the colony to attack."},
    {566, "Audience", "Choose what to discuss with the other empire."},
    // The races screen: its four actions work on an empire chosen after
    // the button, which stays pressed meanwhile.
    {258, "Races",
     "The empires you know, your spies among them and your agents at home. Drag spies between "
     "an empire and home, and pick their mission with the three buttons beside each empire. "
     "The four buttons at the bottom act on an empire: press one, then click the empire."},
    {259, "Ignore",
     "Ignore mode: the button stays pressed and the next empire you click is ignored (its "
     "ambassadors are not heard), or heard again. Click the button again to leave the mode."},
    {260, "Report",
     "Report mode: the button stays pressed and the next empire you click shows its report: "
     "its leader, your spies there, its treaties and its technologies."},
    {261, "Audience",
     "Audience mode: the button stays pressed and the next empire you click receives you: its "
     "ambassador comes to talk. Click the button again to leave the mode."},
    {262, "Declare War",
     "War mode: the button stays pressed and the next empire you click is asked whether you "
     "declare war on it. Click the button again to leave the mode."},
    {575, "Treaties", "Offer a pact, an alliance or peace."},
    {660, "Scrap Freighters", "Choose how many unused freighters to scrap."},
    {675, "Name", "Type the name and press Enter, or Escape to keep the old one."},
};

// The list is a function-local static, built on first call. Registration objects in any file can
// then append to it during static initialisation, whatever the order in which files initialise.
// The fillers run in the order they were appended.
std::vector<Help_Filler>& Help_Fillers() {
  static std::vector<Help_Filler> fillers;
  return fillers;
}

// Same pattern as Help_Fillers, for the makers of extra help archive entries.
std::vector<Help_Entries_Maker>& Help_Entries_Makers() {
  static std::vector<Help_Entries_Maker> makers;
  return makers;
}

// What a record no area wrote holds.
void Write_Stopgap(int record, s_help_entry& e) {
  // Zeroing every byte clears all fields, including next, lbx_name, lbx_entry and the padding. The
  // byte-wise comparisons in Fill_Help_Records then see no leftover differences.
  std::memset(&e, 0, sizeof e);
  // snprintf truncates to the field and terminates it. Record 42 gets the title "Help topic 42".
  std::snprintf(e.title, sizeof e.title, "Help topic %d", record);
  std::snprintf(e.body, sizeof e.body,
                "Right click anything on the screen to read what it does. "
                "This topic (%d) has no more to tell.",
                record);
}

// Every record written by the areas in turn; twice (when given) gets the
// numbers of the records that an area writes after another one did.
std::vector<s_help_entry> Fill_Help_Records(std::vector<int>* twice) {
  // One record per help number, 0..HELP_RECORDS-1, each starting as its stopgap.
  std::vector<s_help_entry> records(HELP_RECORDS);
  for (int i = 0; i < HELP_RECORDS; ++i) Write_Stopgap(i, records[static_cast<std::size_t>(i)]);
  // Which area wrote each record (-1 none yet).
  std::vector<int> writer(HELP_RECORDS, -1);
  // A filler counts as writing a record only if the record's bytes differ from the snapshot taken
  // before the call. A filler that skips a record, or rewrites the same bytes, is not counted.
  const auto wrote = [&](int record, int area, const s_help_entry& before) {
    if (std::memcmp(&before, &records[static_cast<std::size_t>(record)], sizeof before) == 0)
      return;
    int& w = writer[static_cast<std::size_t>(record)];
    // Only a change by a different area after an earlier one is reported, and only when the caller
    // asked for the list.
    if (w >= 0 && w != area && twice != nullptr) twice->push_back(record);
    w = area;
  };
  // The area number is the filler's place in registration order.
  int area = 0;
  for (const Help_Filler& fill : Help_Fillers()) {
    // Every filler is offered every record number and decides by itself which ones to change. The
    // snapshot is taken before each call.
    for (int i = 0; i < HELP_RECORDS; ++i) {
      const s_help_entry before = records[static_cast<std::size_t>(i)];
      fill(i, records[static_cast<std::size_t>(i)]);
      wrote(i, area, before);
    }
    ++area;
  }
  if (twice != nullptr) {
    // A record changed by three areas is pushed twice, say [120, 120]. Sorting and removing
    // duplicates leaves each number once: [120].
    std::sort(twice->begin(), twice->end());
    twice->erase(std::unique(twice->begin(), twice->end()), twice->end());
  }
  return records;
}

Bytes Help_Archive() {
  // No overlap tracking here; only the filled records are needed.
  std::vector<s_help_entry> records = Fill_Help_Records(nullptr);
  // The info button's help goes on to a record with a picture; the fleet
  // route's to the record after it.
  records[299].next = 301;
  s_help_entry& more = records[301];
  // Only the first title byte is set, to HELP_NO_TITLE; the rest of record 301 keeps what the
  // fillers and stopgap wrote.
  more.title[0] = static_cast<char>(HELP_NO_TITLE);
  // The record names a picture: entry 10 of "BUFFER0.LBX".
  std::snprintf(more.lbx_name, sizeof more.lbx_name, "BUFFER0.LBX");
  more.lbx_entry = 10;
  std::snprintf(more.body, sizeof more.body,
                "The Info button in the lower right of the main screen opens it.");
  records[310].next = -1;
  // Record 311 gets the "Out of Range" title and body, overwriting whatever the fillers wrote
  // there.
  s_help_entry& route = records[311];
  std::snprintf(route.title, sizeof route.title, "Out of Range");
  std::snprintf(route.body, sizeof route.body,
                "A star out of the ships' range is named in yellow: they cannot go there.");
  // All records go into one entry, which Write_Ui_Box_Archives places first in HELP.LBX.
  return Record_Entry(records);
}

}  // namespace

// Runs the whole fill again just to collect overlaps, and discards the records. Each number is
// listed once, in ascending order.
std::vector<int> Help_Records_Written_Twice() {
  std::vector<int> twice;
  Fill_Help_Records(&twice);
  return twice;
}

// True if either the title or the body still equals this record's stopgap text. A record whose
// title was written but whose body was not therefore still counts as a stopgap.
bool Is_Help_Stopgap(int record, const s_help_entry& entry) {
  s_help_entry stopgap;
  Write_Stopgap(record, stopgap);
  return std::strncmp(entry.title, stopgap.title, sizeof entry.title) == 0 ||
         std::strncmp(entry.body, stopgap.body, sizeof entry.body) == 0;
}

// Run during static initialisation, this appends one more area to the fill order.
HelpRecordRegistration::HelpRecordRegistration(Help_Filler filler) {
  Help_Fillers().push_back(std::move(filler));
}

HelpTextsRegistration::HelpTextsRegistration(const Help_Text* texts, std::size_t count) {
  // The lambda keeps the pointer and count, not a copy, so the array must outlive every fill.
  // kHelpTexts has static storage.
  Help_Fillers().push_back([texts, count](int record, s_help_entry& e) {
    for (std::size_t i = 0; i < count; ++i) {
      // Records with no matching text are left untouched, so the byte comparison does not count
      // them as written. If several texts share a record number, the last one in the array wins.
      if (texts[i].record != record) continue;
      // "%s" prints the text literally, so a '%' in it is not read as a format. Text longer than
      // the field is truncated.
      std::snprintf(e.title, sizeof e.title, "%s", texts[i].title);
      std::snprintf(e.body, sizeof e.body, "%s", texts[i].body);
    }
  });
}

namespace {
// Registers kHelpTexts as one filler area, appended during this file's static initialisation.
HelpTextsRegistration screen_help(kHelpTexts);
}  // namespace

// Each archive's entry order is its entry numbering: confirm holds frame, yes, no; textbox holds
// top, middle, bottom, OK. It must run after static registration has finished, so every filler and
// maker is included.
void Write_Ui_Box_Archives(const std::string& outdir) {
  Write_Lbx(outdir + "/warning.lbx", {Warning_Frame()});
  Write_Lbx(outdir + "/confirm.lbx", {Confirm_Frame(), Button(52, 22, "Yes", color::RAMP_GREEN),
                                      Button(52, 22, "No", color::RAMP_RED)});
  Write_Lbx(outdir + "/textbox.lbx",
            {Text_Box_Part(0), Text_Box_Part(1), Text_Box_Part(2), Text_Box_Part(3)});
  std::vector<Bytes> help = {Help_Archive()};
  // Makers add their entries after the records entry, in registration order, so their entry
  // numbers depend on that order.
  for (const Help_Entries_Maker& make : Help_Entries_Makers()) {
    for (Bytes& entry : make()) help.push_back(std::move(entry));
  }
  Write_Lbx(outdir + "/HELP.LBX", help);
  // The turn summary entries: background, up and down page buttons, then OK.
  Write_Lbx(outdir + "/turnsum.lbx",
            {Turn_Summary_Background(), Button(20, 20, "^", color::RAMP_SKY),
             Button(20, 20, "v", color::RAMP_SKY), Button(64, 19, "OK", color::RAMP_GREEN)});
  Write_Lbx(outdir + "/inbox.lbx",
            {Input_Box_Frame(), Remappable(Button_Frames(80, 22, "OK", color::RAMP_GREEN))});
}

// Run during static initialisation, this appends a maker whose entries follow the records entry in
// HELP.LBX.
HelpEntriesRegistration::HelpEntriesRegistration(Help_Entries_Maker maker) {
  Help_Entries_Makers().push_back(std::move(maker));
}

}  // namespace standin
