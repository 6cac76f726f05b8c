// The movement phase of the turn: every ship in transit or leaving takes one
// turn's step toward its star and arrives there when it reaches it.
#pragma once

// Moves every travelling ship, then rebuilds the map icons.
void Move_All_Ships_Toward_Stars();
// The ship is at the star: at rest, the star explored by its owner, the
// special star discovered.
void Make_Ship_Arrive_At_Star(int ship_index, int star_index);
