// The bodies of a star: how many, in which orbits, of which type, and every
// attribute the economy reads; the planet maximum of a new galaxy. Food per
// farmer, farm and population maximum come from the economy's tables
// (colony.h).
#pragma once
#include <cstdint>

constexpr int MAX_BODIES_ROLL = 10;
constexpr int NUM_CLIMATES = 10;
constexpr int NUM_CLIMATE_GROUPS = 4;
constexpr int NUM_PLANET_SIZES = 5;
constexpr int NUM_MINERAL_CLASSES = 5;
constexpr std::uint8_t BODY_COMPANION_STAR_CHANCE = 4;  // orbit_to_satellite_type value
constexpr int COMPANION_STAR_PERCENT = 10;
constexpr int PLANET_MAX_AT_NEW_GAME = 250;

extern const std::uint8_t class_to_num_satellites[MAX_BODIES_ROLL][6];
extern const std::uint8_t orbit_weights[5][3];  // [orbit][galaxy age]
extern const std::uint8_t orbit_to_satellite_type[MAX_BODIES_ROLL][5];
extern const std::uint8_t planet_size_table[NUM_PLANET_SIZES];
extern const std::uint8_t class_to_mineral[MAX_BODIES_ROLL][6];
extern const std::uint8_t gravity_table[NUM_MINERAL_CLASSES][NUM_PLANET_SIZES];
extern const std::uint8_t class_to_group[6][5];
// Climate weights [climate][group]: ages 0 and 1 (climate_roll_table holds
// the same), and age 2.
extern const std::uint8_t normal_gal_climate_roll_table[NUM_CLIMATES][NUM_CLIMATE_GROUPS];
extern const std::uint8_t old_gal_climate_roll_table[NUM_CLIMATES][NUM_CLIMATE_GROUPS];
extern const std::uint8_t (&climate_roll_table)[NUM_CLIMATES][NUM_CLIMATE_GROUPS];

// Set while one star's bodies are made once it turned out to have a
// companion star (cleared before each star).
extern std::int16_t companion_star;
// Set while a planet that must have a food climate is made.
extern std::uint8_t make_food_planet;

// Whether record k, among those made so far, is a planet (not a belt or a
// gas giant).
bool Is_Planet(int k);
// Whether any orbit of the star holds a body.
bool Has_Body(int star_index);

// Adds one body to the star (or, on a companion-star roll, nothing).
void Planet_Generation(int star_index);
// Fills record planet_count (orbit and type stored by the caller) with every
// other attribute.
void Generate_Satellite(int star_index, int orbit, int type);
// Farm maximum and food per farmer from size and climate; colony -1.
void Set_Secondary_Planet_Data(int star_index, int planet_index);
// A weighted empty orbit of the star, -1 when all five are taken.
int Generate_Orbit(int star_index);
void Generate_Food_Per_Farmer(int star_index, int planet_index);
void Generate_Max_Farms(int star_index, int planet_index);
int Generate_Mineral_Class(int star_index);
int Generate_Gravity_Class(int planet_index);
// Whether the climate grows food.
bool Food_Climate(int climate);
// The number of bodies the star's class gives for a draw.
int Generate_Number_Of_Bodies(int star_index);
