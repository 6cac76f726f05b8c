// The attackers' fleet counts as their ships are lost or come home.
#include <algorithm>

#include "game/model/events.h"
#include "game/services/ai.h"

namespace {

constexpr int kSizes = 9;

void Lower(std::int16_t (&counts)[kSizes], int size) {
  if (size < 0 || size >= kSizes) return;
  counts[size] = static_cast<std::int16_t>(std::max(counts[size] - 1, 0));
}

}  // namespace

void Kill_Zirodoz_Offensive_Ship(int size) {
  Lower(zirodozs.offensive_ships, size);
  Lower(zirodozs.deployed_ships, size);
}

// A ship of the home fleet lost in a battle at their home is one less of
// that fleet.
void Kill_Zirodoz_Defensive_Ship(int size) {
  Lower(zirodozs.defensive_ships, size);
}

void Restock_Zirodoz_Ship(int size) {
  Lower(zirodozs.deployed_ships, size);
}
