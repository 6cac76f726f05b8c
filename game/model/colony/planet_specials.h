// Planet specials read by the colony rules.
#pragma once
#include <cstdint>

constexpr std::uint8_t PLANET_SPECIAL_ARTIFACTS = 10;
constexpr std::uint8_t PLANET_SPECIAL_GREAT_ARTIFACTS = 11;
