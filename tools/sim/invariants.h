// The game's invariants, checked by the headless runner after every turn:
// links between records that name each other, counts within their limits
// and fields within their ranges. Each broken invariant is reported by name
// with what broke it.
#pragma once
#include <string>
#include <vector>

namespace sim {

struct Broken_Invariant {
  std::string name;    // which invariant
  std::string detail;  // the record and the values
};

// Every invariant over the live game; empty when all hold. At most a few
// reports per invariant are kept.
std::vector<Broken_Invariant> Check_Invariants();

}  // namespace sim
