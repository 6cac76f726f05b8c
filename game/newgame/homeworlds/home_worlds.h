// Home worlds of a new galaxy: far-apart home stars, home systems shaped by
// each race, home-star names, a food world near every home, the special star
// near the map's centre, and the space monsters' stars.
#pragma once
#include <cstdint>

constexpr int HOME_GROUP_SIZE = 20;
constexpr int HOME_DIVISOR_TRIES = 5;
constexpr std::int32_t HOME_MIN_DISTANCE2 = 15000;
constexpr int HOME_MIN_PLANETS = 3;
constexpr int SECOND_PLANET_PARSECS = 4;
constexpr int FOOD_WORLD_PARSECS = 6;
constexpr int SPECIAL_PLANET_ORBIT_MIN = 2;
constexpr const char* SPECIAL_STAR_NAME = "Vorun";

// Per player: the star of its added food world, -1 none.
extern std::int16_t nearest_food_worlds[8];

// Squared distance between two stars in map units.
std::int32_t Dist_Between_Stars(int star_a, int star_b);
// The star is some player's added food world.
bool Is_Added_Food_World(int star_index);
// A usable orbit of the star: empty, or holding a body that is not a planet.
int Get_Usable_Orbit(int star_index);
// Makes record index a planet (type 3) of the star in the orbit; the food
// rule gives it a food climate. Made at planet_count over an orbit that holds
// a body, it remakes that body and lowers planet_count by one (the caller's
// increase restores it).
void Make_One_Planet(int star_index, int index, int orbit, bool food_rule);
// The added food world near the home star h: a star within 6 parsecs with
// planets where some body grows food, else a food planet made at a star
// without planets, else a body of a nearby star remade as one; -1 none.
int Added_Food_World(int h);
// Star 0 becomes the special star, exchanging places with a star near the
// centre of the map.
void Make_Special_Star();
