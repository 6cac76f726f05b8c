// The ground defence of one side as the ground-combat screen's summary boxes
// and the colony screen's troop popup show it: the side's best equipment and
// its race and leader terms, one labelled value a line, then a picture,
// strength, hits and count for each kind of unit.
#pragma once
#include <string>
#include <vector>

#include "game/services/combat.h"

// One line of a summary: a label on the left, its value on the right.
struct Summary_Line {
  std::string label;
  std::string value;
};

// The side's equipment lines: the ground technology, the armour, the
// personal shield and the rifle, each only when the side has it.
std::vector<Summary_Line> Best_Summary_Lines(const s_ground_combat_info& side);
// The side's race and leader lines: the race's ground trait, the low-gravity
// penalty, the defence trait, the difficulty term (development runs only)
// and the officer with his bonus.
std::vector<Summary_Line> Race_Summary_Lines(const s_ground_combat_info& side);
// The line as the paragraph printer takes it: the label left-justified, the
// value right-justified.
std::string Summary_Data_Text(const Summary_Line& line);
// The strength of one unit of the kind as the summaries show it (without
// the side's difficulty term).
int Summary_Unit_Strength(const s_ground_combat_info& side, int kind);
// The "Strength n" text of the kind.
std::string Summary_Strength_Text(const s_ground_combat_info& side, int kind);
// The hits needed to kill one unit of the kind, as a text.
std::string Summary_Hits_Text(const s_ground_combat_info& side, int kind);
// The "count name" text of the kind (the owner's name for it).
std::string Summary_Count_Text(const s_ground_combat_info& side, int kind);
// Prints the lines as paragraphs width wide from (x, y), one every step
// pixels; the number of lines printed.
int Print_Summary_Lines(const std::vector<Summary_Line>& lines, int x, int y, int width, int step);
