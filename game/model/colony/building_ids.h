// Building numbers (colony building flags) that rules outside the colony
// economy read by name.
#pragma once

constexpr int BUILDING_BATTLESTATION = 8;  // the middle orbital station
constexpr int BUILDING_CAPITAL = 9;
constexpr int BUILDING_PLANETARY_SHIELD_3 = 23;  // the strongest planetary shield
constexpr int BUILDING_PLANETARY_SHIELD_2 = 24;
constexpr int BUILDING_MISSILE_BASE = 26;
constexpr int BUILDING_BEAM_BASE = 27;
constexpr int BUILDING_PLANETARY_SHIELD_1 = 28;  // the weakest planetary shield
constexpr int BUILDING_STAR_BASE = 40;           // the smallest orbital station
constexpr int BUILDING_STAR_FORTRESS = 41;       // the largest orbital station
constexpr int BUILDING_STELLAR_CONVERTER = 42;   // the planetary stellar converter
constexpr int BUILDING_TERRAFORMING = 44;
constexpr int BUILDING_FIGHTER_GARRISON = 47;
