// The starting colonies of a new game: the first population and the starting
// buildings by a fixed list, and for a home world the capital and, at the
// middle technology level, the starting ships.
#pragma once
#include "game/model/colony/building_ids.h"

// Building numbers in the order the starting buildings are given,
// 0-terminated.
inline constexpr int buildlist[44] = {BUILDING_STAR_FORTRESS,
                                      BUILDING_BATTLESTATION,
                                      BUILDING_STAR_BASE,
                                      BUILDING_FOOD_1,
                                      BUILDING_BARRACKS,
                                      BUILDING_MORE_POPULATION,
                                      BUILDING_INDUSTRY_1,
                                      BUILDING_MORALE_1,
                                      BUILDING_SOIL_ENRICHMENT,
                                      BUILDING_CLIMATE_REGULATOR,
                                      BUILDING_MORALE_2,
                                      BUILDING_AUTOMATION,
                                      BUILDING_ORE_REFINERY,
                                      BUILDING_INCOME_1,
                                      BUILDING_TANK_BARRACKS,
                                      BUILDING_INDUSTRY_3,
                                      BUILDING_ATMOSPHERIC_FILTER,
                                      BUILDING_WASTE_RECYCLER,
                                      BUILDING_RESEARCH_1,
                                      BUILDING_CLONING,
                                      BUILDING_FOOD_2,
                                      BUILDING_REPLICATORS,
                                      BUILDING_PLANETARY_SHIELD_1,
                                      BUILDING_GRAVITY_GENERATOR,
                                      BUILDING_GALACTIC_EXCHANGE,
                                      BUILDING_RESEARCH_3,
                                      BUILDING_PLANETARY_SHIELD_2,
                                      BUILDING_MISSILE_BASE,
                                      BUILDING_FIGHTER_GARRISON,
                                      BUILDING_BEAM_BASE,
                                      BUILDING_RESEARCH_4,
                                      BUILDING_POLLUTION_SCRUBBER,
                                      BUILDING_PLANETARY_SHIELD_3,
                                      BUILDING_INDUSTRY_2,
                                      BUILDING_INCOME_2,
                                      BUILDING_RESEARCH_2,
                                      BUILDING_WEATHER_CONTROL,
                                      BUILDING_DIMENSIONAL_PORTAL,
                                      BUILDING_INTERDICTOR,
                                      BUILDING_ARTEMIS_NET,
                                      BUILDING_STELLAR_CONVERTER,
                                      BUILDING_MILITARY_ACADEMY,
                                      0,
                                      0};
// Most starting buildings by technology level 0..2.
inline constexpr int most_starting_buildings[3] = {3, 5, 9};

// The home world of the owner on the planet; the colony, -1 when every colony
// record is in use.
int Init_Homeworld_Colony(int planet_index, int owner);
// A further starting colony (advanced starts).
int Init_Non_Homeworld_Colony(int planet_index, int owner);
int Init_Homeworld_Colony2(int planet_index, int owner, bool home);
// Nothing to do: the advanced start's fleet is made elsewhere.
void Init_Advanced_Civilization_Fleet(int player_index);
