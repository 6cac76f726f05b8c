// Galaxy generation: the star map (names, positions on a jittered grid,
// spectral classes, nebulae, black holes, connectivity) and the generator
// state the planet, special and home-world rules share.
#pragma once
#include <cstdint>

#include "game/model/map/scale.h"
#include "game/model/newgame/archives.h"
#include "game/services/newgame.h"

constexpr int NUM_GALAXY_AGES = 3;
constexpr int NUM_SPECTRAL_CLASSES = 7;  // 0..5 ordinary, 6 black hole
// The size of a star in pixels by which generation keeps stars from the
// map's edges.
constexpr int STAR_PICTURE_SIZE = 37;
// Loops the rules leave without an end stop after this many rounds and end
// the program with a message.
constexpr int GENERATION_ATTEMPT_CAP = 1000;

// Weights of the spectral classes by galaxy age: [class][age].
extern const std::uint8_t star_class_table[NUM_SPECTRAL_CLASSES][NUM_GALAXY_AGES];

// Generator state.
extern std::int16_t g_galaxy_size;
extern std::int16_t g_galaxy_age;
extern std::int16_t g_difficulty;
extern std::int16_t n_maps_generated;  // attempts of the current call
// Set by the first galaxy after the program starts, which re-seeds the
// generator from the game seed of the settings.
extern bool galaxy_seeded_from_settings;

// A spectral class 0..6 drawn with the weights of the galaxy age.
int Generate_Spectral_Class(int galaxy_age);
// Places every star (first_pass: also draws its class and name); false when
// some star found no place.
bool Set_Star_XYs(bool first_pass);
// Black holes with a nebula at their corner become ordinary stars.
void Black_Hole_Fix();

// Nebulae: count, pictures and corners for the galaxy size (no nebulae
// without the nebula memory block).
void Generate_Nebulae(int galaxy_size);
