// The game's invariants: links between records that name each other, counts
// within their limits and fields within their ranges, as they hold between
// turns. The headless runner checks them after every turn, and a saved game
// or a network game's image that breaks one is refused. Each broken
// invariant is reported by name with what broke it.
#pragma once
#include <string>
#include <vector>

struct s_broken_invariant {
  std::string name;    // which invariant
  std::string detail;  // the record and the values
};

// Every invariant over the live game; empty when all hold. At most a few
// reports per invariant are kept.
std::vector<s_broken_invariant> Check_Game_Invariants();
