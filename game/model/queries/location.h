// Location codes of ships and leaders: a star index s at the star, 500 + s
// in transit to it, 1000 + s ordered to it and not yet gone.
#pragma once
#include <cstdint>

// The star of a code: code - 500 for 500..999, code - 1000 for 1000..1071,
// any other code unchanged.
std::int16_t Absolute_Location(int code);

constexpr std::int16_t LOCATION_KIND_AT = 0;
constexpr std::int16_t LOCATION_KIND_IN_TRANSIT = 1;
constexpr std::int16_t LOCATION_KIND_ORDERED = 2;
// The kind of a code (1 for 500..999, 2 for 1000..1499, else 0) and its star.
std::int16_t Actual_Star_Id(int code, std::int16_t* out_star);
