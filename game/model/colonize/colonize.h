// Colonisation: once a turn each star gets the one empire that may found
// colonies or outposts there, and free colony slots are reserved for the
// empires in proportion to what they could found; colonies are then made in
// reserved slots by the humans' choices and by the computer players.
#pragma once
#include <cstdint>

// Star byte 55 (colonising empire) values besides 0..7.
constexpr std::uint8_t COLONIZE_NOBODY_YET = 8;
constexpr std::uint8_t COLONIZE_NOBODY = 255;
// Free colony slots not held for an empire.
constexpr std::uint8_t COLONY_SLOT_NOT_RESERVED = 255;
// Planet special 6: natives live there.
constexpr std::uint8_t PLANET_SPECIAL_NATIVES = 6;
// The last-completion byte of a new colony.
constexpr std::int16_t NEW_COLONY_NOTICE = -39;

// Decides byte 55 of every star and refunds colony bases that cannot be used.
void Find_Colonize_Players();
// Find_Colonize_Players, then the free slots held for each empire.
void Allocate_New_Colony_Slots();

// Founds a colony (outpost flag 0) or an outpost (1) on the planet in a slot
// reserved for the empire, or turns the empire's outpost there into a
// colony. Returns the colony slot; -1 (nothing made) when no slot is held for
// the empire or the planet is not free for it.
int Make_New_Colony_Or_Outpost(int planet_index, int empire, int outpost);
int Make_New_Colony(int planet_index, int empire);
int Make_New_Outpost(int planet_index, int empire);

// Planets of the star's orbits without a colony record.
std::int16_t Star_N_Uncolonized_Planets(int star_index);
// Planets proper (type 3) without a colony record or with an outpost of the
// empire.
std::int16_t Star_N_Colonizable_Planets_For_Player(int star_index, int empire);
// Planets of any type without a colony record.
std::int16_t Star_N_Outpostable_Planets_For_Player(int star_index, int empire);

// A computer empire founds what it can with its colony ships and bases.
void AI_Colonize(int empire);
// AI_Colonize for every computer empire, from the highest index down.
void All_AI_Colonize();

// Half the production cost of a colony base: its refund.
std::int32_t Colony_Base_Refund();
