// The planet a battle is fought over: its pictures in "CMBTPLNT.LBX" by
// climate and size, with the climate's colours, and the attackers' home;
// and the owner's lights on it, recoloured by banner and planet size from
// "COMBAT.LBX".
#pragma once

constexpr const char* COMBAT_PLANETS_ARCHIVE = "CMBTPLNT.LBX";

// Per climate 0..9 a block of six entries: the battlefield pictures of the
// planet sizes 0..4 (the smallest doubling as the status picture), then the
// climate's colours (a picture whose palette block holds them).
constexpr int COMBAT_PLANET_CLIMATES = 10;
constexpr int COMBAT_PLANET_SIZES = 5;
constexpr int COMBAT_PLANET_BLOCK = 6;
constexpr int COMBAT_PLANET_PALETTE = 5;
// The attackers' home: its battlefield and status pictures and colours.
constexpr int COMBAT_HOME_PLANET = 60;
constexpr int COMBAT_HOME_STATUS_PLANET = 61;
constexpr int COMBAT_HOME_PALETTE = 62;
constexpr int COMBAT_PLANET_ENTRIES = 63;

// The planets are painted in the palette's colours 224..239: a surface
// ramp the climate's colours fill, then the owner's lights.
constexpr int COMBAT_PLANET_COLORS = 224;
constexpr int COMBAT_PLANET_SURFACE_SHADES = 12;
constexpr int COMBAT_PLANET_LIGHTS = COMBAT_PLANET_COLORS + COMBAT_PLANET_SURFACE_SHADES;
constexpr int COMBAT_PLANET_LIGHT_SHADES = 4;

// "COMBAT.LBX" entry banner x 4 + planet size (1..4) + 54: the owner's
// lights (a picture whose palette block holds them); the attackers' home
// takes banner 2 and size 2; a planet of size 0 keeps the climate's.
constexpr int COMBAT_PLANET_REMAP_BASE = 54;
constexpr int COMBAT_PLANET_REMAP_FIRST = COMBAT_PLANET_REMAP_BASE + 1;
constexpr int COMBAT_PLANET_REMAP_LAST = COMBAT_PLANET_REMAP_BASE + 7 * 4 + 4;
constexpr int COMBAT_HOME_REMAP_BANNER = 2;
constexpr int COMBAT_HOME_REMAP_SIZE = 2;
constexpr int Combat_Planet_Remap_Entry(int banner, int size) {
  return size <= 0 ? -1 : banner * 4 + size + COMBAT_PLANET_REMAP_BASE;
}
