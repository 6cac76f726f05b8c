// Strength ratings: a ship, an orbital base or a colony's ground defences
// as one number that can be added up and compared -- how much damage it
// brings to bear on a given opponent, weighted by how long it survives.
// Every rating is at most RATING_MAX. The ratings read the game records and
// change nothing, except that rating a ship in a strategic-combat game first
// refits it with its owner's best strategic equipment.
#pragma once
#include <cstdint>

#include "game/services/ai.h"  // the ratings other subsystems use

constexpr std::uint16_t RATING_MAX = 64000;

// The shield value of each planetary shield level 0..3.
inline constexpr std::int16_t planetary_shield_values[NUM_PLANETARY_SHIELD_LEVELS] = {2, 7, 12, 22};

// Percent weight of a ship with that many hit points.
std::uint16_t Strength_Hits_Modifier(int hit_points);
// Basic defence and attack values of an owner's ships.
std::uint16_t Base_Generic_Dcv(int owner);
// The strength of the best ship shield the owner can fit.
std::uint16_t Get_Best_Ship_Shield_Value(int owner);
// A strength scaled by a mount's modification bits.
std::uint16_t Modified_Weapon_Strength(std::uint32_t strength, std::uint16_t modifications);

std::uint16_t Ship_Strength_Vs_Shield(int ship_index, int opponent, int shield_value);
// Against shield value 0: for stars inside a nebula.
std::uint16_t Ship_Strength_Vs_Ships_In_Nebula(int ship_index, int opponent);
// Both of the above, for one opponent after another: the ship's strategic
// design is brought up to date for the first opponent only (it depends on
// its owner's technologies alone, which do not change in between).
struct s_ship_strengths {
  std::uint16_t vs_ships;
  std::uint16_t in_nebula;
};
s_ship_strengths Ship_Strengths_Vs_Opponent(int ship_index, int opponent, bool first_opponent);

// Orbital base kind 1..3 (star base, battlestation, star fortress; -1 none).
std::uint16_t Satelite_Strength_Vs_Ships(int base_kind, int owner, int opponent);
std::uint16_t Missile_Base_Strength(int owner, int opponent);
std::uint16_t Phasor_Base_Strength(int owner, int opponent);
std::uint16_t Fighter_Garrison_Strength(int owner, int opponent);
