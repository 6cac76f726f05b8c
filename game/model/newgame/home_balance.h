// The starting colonies of a new game made ready to play: sensible jobs for
// their population, unwanted specials cleared from their stars, and with
// the advanced technology start money, freighters, explored space and a
// starting fleet sized to the weakest empire's command points.
#pragma once

// The start with the most technology (the settings' tech level).
constexpr int TECH_LEVEL_ADVANCED = 2;

void Twiddle_Initial_Homeworlds();
// Job assignment and star clean-up of one colony.
void Twiddle_Initial_Homeworld(int colony_index);
