// The bombing summary: what a bombardment of a colony destroyed, shown to
// the human attacker and to the human owner of the colony.
#pragma once
#include <string>

#include "game/services/combat.h"
#include "game/ui/paragraph.h"

// Lines of the summary at most before the "and more" line (the heading
// counted); the wiped-out line always comes last.
constexpr int BOMBING_SUMMARY_MAX_LINES = 15;
// The byte that ends each line of the summary text: the text box's
// paragraph printer starts a new line there.
constexpr char BOMBING_SUMMARY_LINE_END = static_cast<char>(PARA_NEW_LINE);

// The summary's text for the record, one line each.
std::string Bombing_Summary_Text(const s_bomb_results& record);
