// Ship record accessors.
#include "game/model/access/ships.h"

#include <cstdio>

#include "engine/init/init.h"
#include "game/model/gamedata.h"

namespace {

// Reads ship records. The owner read is guarded by index and owner range checks that end the
// program. The ship's status is derived from its location code alone, and Is_Combat_Ship compares
// its design's ship type with the warship type. Ship_Status and Is_Combat_Ship index the record
// without checks.
constexpr int kHighestOwner = 15;

// The first number tells which check failed: 1 for a negative index, 2 for an index past
// MAX_SHIPS, 3 for a negative owner, 4 for an owner above 15. The stardate is added to the text.
[[noreturn]] void Memory_Corruption(int val, int ship_index, int owner) {
  char text[128];
  std::snprintf(text, sizeof text,
                "Memory Corruption! val == %d, ship_id == %d, owner == %d stardate = %ld\n", val,
                ship_index, owner, static_cast<long>(stardate));
  Exit_With_Message(text);
}

}  // namespace

std::int16_t Ship_Owner(int ship_index) {
  if (ship_index < 0) Memory_Corruption(1, ship_index, -1);
  if (ship_index >= MAX_SHIPS) Memory_Corruption(2, ship_index, -1);
  const int owner = ship[ship_index].owner;
  if (owner < 0) Memory_Corruption(3, ship_index, owner);
  if (owner > kHighestOwner) Memory_Corruption(4, ship_index, owner);
  return static_cast<std::int16_t>(owner);
}

std::int16_t Ship_Status(int ship_index) {
  const int code = ship[ship_index].location;
  if (code >= LOCATION_IN_TRANSIT && code < LOCATION_ORDERED) return SHIP_IN_TRANSIT;
  // The upper bound is inclusive, so LOCATION_ORDERED + NUM_STARS is still ordered; any code
  // outside both ranges counts as at a star.
  if (code >= LOCATION_ORDERED && code <= LOCATION_ORDERED + NUM_STARS) return SHIP_ORDERED;
  return SHIP_AT_STAR;
}

bool Is_Combat_Ship(int ship_index) {
  return ship[ship_index].design.ship_type == SHIP_TYPE_WARSHIP;
}
