// Location codes.
#include "game/model/queries/location.h"

#include "game/model/ship.h"
#include "game/model/star.h"

namespace {
// Highest ordered code that Absolute_Location maps back to a star; ordered codes above it are
// returned unchanged.
constexpr int kOrderedLast = LOCATION_ORDERED + MAX_STARS - 1;
constexpr int kOrderedCodesEnd = 1500;
}  // namespace

std::int16_t Absolute_Location(int code) {
  // An in-transit code loses its base, so with the header's 500 base the code 507 gives star 7.
  if (code >= LOCATION_IN_TRANSIT && code < LOCATION_ORDERED) {
    return static_cast<std::int16_t>(code - LOCATION_IN_TRANSIT);
  }
  if (code >= LOCATION_ORDERED && code <= kOrderedLast) {
    return static_cast<std::int16_t>(code - LOCATION_ORDERED);
  }
  // Codes below the in-transit base, and ordered codes past kOrderedLast, are taken as the star
  // index itself.
  return static_cast<std::int16_t>(code);
}

// Writes through out_star on every path, so the pointer must be valid; the returned kind says
// which range the code fell in.
std::int16_t Actual_Star_Id(int code, std::int16_t* out_star) {
  if (code >= LOCATION_IN_TRANSIT && code < LOCATION_ORDERED) {
    *out_star = static_cast<std::int16_t>(code - LOCATION_IN_TRANSIT);
    return LOCATION_KIND_IN_TRANSIT;
  }
  if (code >= LOCATION_ORDERED && code < kOrderedCodesEnd) {
    *out_star = static_cast<std::int16_t>(code - LOCATION_ORDERED);
    return LOCATION_KIND_ORDERED;
  }
  *out_star = static_cast<std::int16_t>(code);
  return LOCATION_KIND_AT;
}
