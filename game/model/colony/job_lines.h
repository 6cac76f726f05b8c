// The lines every job explanation shares: the base, the bonuses of races,
// applications and buildings, and the penalties and bonuses of the job
// output.
#pragma once
#include "game/model/colony/explanation_text.h"

// divisor: 40 for food (half units a unit), 20 for industry and research.
void Write_Job_Lines(Explanation_Text& out, const s_production_explanation& r, int job,
                     const char* produced_label);
// True (and the anomaly text written) when the colony produces nothing: no
// units, or a space anomaly covers it.
bool Colony_Produces_Nothing(int colony_index, Explanation_Text& out);
