// The help of the design screen's boxes: the weapon box's buttons and its
// arc and rack areas, the shield and computer boxes' headings, buttons and
// none rows, and the special-system box's.
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

const Help_Text kDesignBoxHelp[] = {
    // The weapon box.
    {392, "Beam Weapons",
     "Shows or hides the beam weapons in the list. A beam fires along the arc you give it."},
    {393, "Missiles",
     "Shows or hides the missiles and torpedoes in the list. A missile mount carries racks of "
     "shots into a battle."},
    {394, "Bombs", "Shows or hides the bombs in the list. Bombs strike planets only, never ships."},
    {395, "Special Weapons", "Shows or hides the fighter bays and the other special weapons."},
    {396, "Accept",
     "Puts the weapon chosen into the mount, with its arc, racks and modifications. A weapon "
     "replacing another fills about the room the old ones took."},
    {397, "Scroll", "Shows the weapons listed above or below these ten."},
    {398, "Firing Arc",
     "A beam weapon fires only at targets within its arc: forward, forward and to the sides, "
     "rear and to the sides, rear, or all round. The wider the arc, the more room and money the "
     "weapon takes. Choose one before you accept a beam."},
    {399, "Missile Racks",
     "How many shots each missile launcher carries into a battle: 2, 5, 10, 15 or 20. More "
     "shots take more room in the hull. Missiles fire in every direction."},
    // The shield and computer boxes.
    {681, "Choices",
     "Click a line to fit that system into the design in place of the one it has. Right click "
     "a line to read about the system."},
    {682, "Cost", "What the system adds to the price of each ship of the design."},
    {683, "Space",
     "The room the shield takes in the hull, which is then lost to weapons and specials."},
    {684, "Strength",
     "A shield's strength: how much of each hit it turns aside. A computer's value: how much it "
     "adds to the ship's aim."},
    {685, "Cancel", "Closes the box; the design keeps the system it had."},
    {686, "Closing the Box", "A click outside the box closes it; the design stays as it was."},
    // The special-system box.
    {687, "Closing the Box", "A click outside the box closes it; the special stays as it was."},
    {688, "Cancel", "Closes the box; the mount keeps the weapons it had."},
    {689, "Cancel", "Closes the box; the design keeps the specials it had."},
    {691, "No Special",
     "Removes the special system from this place of the design; its room and its cost are "
     "freed."},
    {692, "No Shield",
     "Takes the shield out of the design: every hit then reaches the armour, and the room it "
     "took is freed for weapons and specials."},
    {693, "No Computer",
     "Takes the computer out of the design: the weapons then aim unaided, and the design costs "
     "less."},
};

// This object is defined at namespace scope, so the table is handed to the registry during static
// initialisation, before main runs. Each text is found by its number, not by its position in the
// array.
HelpTextsRegistration design_box_help(kDesignBoxHelp);

}  // namespace
}  // namespace standin
