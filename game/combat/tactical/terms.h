// Small terms the tactical battle's sources share: questions about the
// combatants and the tables they read, and the game numbers more than one
// step of the battle uses.
#pragma once
#include <algorithm>
#include <cstdint>

#include "game/combat/strategic/strategic.h"
#include "game/combat/tactical/records.h"
#include "game/model/techdata.h"

// Missiles and fighters in flight.
constexpr int FIGHTERS_PER_BAY = 4;
constexpr int LONG_FLIGHT = 10000;
constexpr int OVERSHOOT_MARGIN = 3;
constexpr int ROW20_LOSS = 5, ROW40_LOSS = 15;
constexpr int GUIDANCE_BEST = 160, GUIDANCE_MID = 116, GUIDANCE_LOW = 181;
// Shields.
constexpr int NEBULA_SHIELD_BONUS = 3;
constexpr int QUARTERING_SHIELD_ROW = 7;
// The cloak effects of a ship that fires or boards out of its cloak or deep
// cloak.
constexpr int CLOAK_OUT = 2, CLOAK_OUT_OF_DEEP = 5;
// Speed and the special systems' rows.
constexpr int FAST_SHIPS_BONUS = 4;
constexpr int SPEED_SPECIAL_BONUS = 5;
constexpr int TRACTOR_ROW = 39;
constexpr int STASIS_ROW = 32;
// Squares a transporter reaches.
constexpr int TRANSPORTER_REACH = 4;
// A mount's arc bits: all four.
constexpr int ALL_ARCS = 15;
// Stations: size classes from 2 on, pictures 40..42 (hull rows 6..8).
constexpr int STATION_SIZE_FIRST = 2;
constexpr int STATION_PICTURE_FIRST = 40;
// Pixels a turning combatant moves a step.
constexpr int TURN_STEP_PIXELS = 5;

// A 16-bit word of a message, low byte first.
inline void Put16(std::uint8_t* p, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<std::uint8_t>(u & 0xFF);
  p[1] = static_cast<std::uint8_t>(u >> 8);
}
inline int Shield_Absorption(int row) {
  return row > 0 && row < NUM_SHIELDS ? shields[row].strength : 0;
}
inline const s_hull& Clamped_Hull(int row) {
  return hull_data[std::clamp(row, 0, NUM_HULLS - 1)];
}
// Owners 0..14 as a table index.
inline int Owner_Row(int owner) {
  return std::clamp(owner, 0, 14);
}
inline bool In_Battle(int slot) {
  return combat_data[slot].status == COMBATANT_IN_BATTLE && combat_data[slot].captured == 0;
}
inline s_combat_ship& Acting_Ship() {
  return combat_data[cur_ship];
}
inline bool Valid_Combat_Slot(int slot) {
  return slot >= 0 && slot < combat_total_ship_count;
}
// A combatant's slot (the planet's not).
inline bool Is_Combatant_Slot(int slot) {
  return slot > PLANET_SLOT && slot < combat_total_ship_count;
}
