// The game's invariants, checked by the headless runner after every turn
// (the checks are the model's own, game/model/queries/invariants.h).
#pragma once
#include <vector>

#include "game/model/queries/invariants.h"

namespace sim {

using Broken_Invariant = s_broken_invariant;

inline std::vector<Broken_Invariant> Check_Invariants() {
  return Check_Game_Invariants();
}

}  // namespace sim
