// The starting colonies of a new game made ready to play: sensible jobs for
// their population, unwanted specials cleared from their stars, and with
// the advanced technology start money, freighters, explored space and a
// starting fleet sized to the weakest empire's command points.
#pragma once

void Twiddle_Initial_Homeworlds();
// Job assignment and star clean-up of one colony.
void Twiddle_Initial_Homeworld(int colony_index);
