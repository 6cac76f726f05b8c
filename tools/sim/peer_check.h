// The peer cases kept by network games (--keep-peer-cases), checked again
// on their own: each put back with its receiver's game and run through the
// receiver's check.
#pragma once
#include <cstdio>

#include "tools/sim/runner.h"

namespace sim {

// Every *.case file in options.check_peer_cases and below it, in name
// order: one line a case ("peer case FILE taken", "refused" or
// "unreadable"), then "N peer cases, M refused". Exit code 0 when every
// case was taken, 1 when one was not, 2 when the folder or the game could
// not be opened.
int Run_Peer_Case_Check(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace sim
