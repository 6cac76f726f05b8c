// The mission of a computer player's ship (ship byte 127): what it was told
// to do. The ship movement clears it when the ship arrives and for every
// ship not under way, so a mission lasts while the ship travels.
#pragma once
#include <cstdint>

constexpr std::uint8_t AI_MISSION_NONE = 0;
constexpr std::uint8_t AI_MISSION_ASSAULT = 1;    // beat the colony in space and on the ground
constexpr std::uint8_t AI_MISSION_RAID = 2;       // space superiority only
constexpr std::uint8_t AI_MISSION_DEFENSIVE = 3;  // bound for a staging point
constexpr std::uint8_t AI_MISSION_ESCORT = 4;     // escort of a colony ship
constexpr std::uint8_t AI_MISSION_INTERCEPT = 5;  // interception of invaders
constexpr std::uint8_t AI_MISSION_OVERWHELM = 6;  // overwhelming assault or sneak attack
constexpr std::uint8_t AI_MISSION_EXPLORE = 7;
