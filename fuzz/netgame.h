// A small game of two empires for the network targets and their seeds: two
// stars with a planet and a colony each, ships of both empires and a leader
// of the second, every free ship slot reserved as at the start of a turn.
#pragma once

namespace fuzz {

void Make_Net_Game();

}  // namespace fuzz
