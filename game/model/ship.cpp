// Ship record queries.
#include "game/model/ship.h"

#include "game/model/gamedata.h"

std::int16_t Ship_Destination_Star(int ship_index) {
  const s_ship& s = ship[ship_index];
  switch (s.status) {
    case SHIP_IN_TRANSIT:
      // Strips the offset from the location code: a ship in transit at location 512 heads for star
      // 12, and an ordered one at 1012 also gives 12.
      return static_cast<std::int16_t>(s.location - LOCATION_IN_TRANSIT);
    case SHIP_ORDERED:
      return static_cast<std::int16_t>(s.location - LOCATION_ORDERED);
    // Any other status returns the location as it is.
    default:
      return s.location;
  }
}

bool Ship_Is_Moving(int ship_index) {
  const std::uint8_t status = ship[ship_index].status;
  return status == SHIP_IN_TRANSIT || status == SHIP_ORDERED;
}
