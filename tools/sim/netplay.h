// The runner's network mode: this process is one human of a game played by
// several processes over a real link on 127.0.0.1 (UDP stations or a
// null-modem cable over TCP). The set-up host makes the game and sends every
// joiner its seat and the whole image; each turn every human gives the same
// fixed orders, the humans elect a turn host, it runs the turn and sends the
// image's difference. Every process prints the digest of the game image
// after each turn (as built by the turn host, as decoded by the others);
// every wait is bounded.
#pragma once
#include <cstdio>

#include "tools/sim/runner.h"

namespace sim {

// Exit codes: 0 every turn played, 1 an invariant broke, 2 the game could
// not be set up, 3 the link did not open or the peers did not come, 4 the
// game ended for this process (the turn host was lost), 5 this process was
// told to end after a turn (--quit-after) or, as turn host, in one
// (--quit-in-turn: after the orders, before the image), 6 the run's time
// (--seconds) was up before the game ended, 7 this process's human
// surrendered and left the game (--surrender-after).
int Run_Net(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace sim
