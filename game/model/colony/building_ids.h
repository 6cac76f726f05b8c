// Building numbers: the rows of the building table and the colony's building
// flags (byte n of s_colony::building). Product codes 1..48 of a build queue
// are the same numbers. A number in a comment is what the building adds.
#pragma once

constexpr int BUILDING_NONE = 0;
constexpr int BUILDING_POLICE = 1;  // faster assimilation, half the chance of rebellion
constexpr int BUILDING_TANK_BARRACKS = 2;
constexpr int BUILDING_ARTEMIS_NET = 3;
constexpr int BUILDING_CLIMATE_REGULATOR = 4;  // food per farmer, industry and research per unit
constexpr int BUILDING_POLLUTION_SCRUBBER = 5;
constexpr int BUILDING_RESEARCH_4 = 6;     // research +30
constexpr int BUILDING_INDUSTRY_1 = 7;     // industry +5, +1 per worker
constexpr int BUILDING_BATTLESTATION = 8;  // the middle orbital station
constexpr int BUILDING_CAPITAL = 9;
constexpr int BUILDING_CLONING = 10;      // faster growth
constexpr int BUILDING_COLONY_BASE = 11;  // settles the star's free planets; quarters pollution
constexpr int BUILDING_INDUSTRY_3 = 12;   // industry +15, +3 per worker
constexpr int BUILDING_ATMOSPHERIC_FILTER = 13;  // no pollution at all
constexpr int BUILDING_DIMENSIONAL_PORTAL = 14;
constexpr int BUILDING_MORE_POPULATION = 15;    // population limit +2 per race
constexpr int BUILDING_REPLICATORS = 16;        // food made from spare industry
constexpr int BUILDING_GAIA_TRANSFORMER = 17;   // climate 8 becomes 9
constexpr int BUILDING_GALACTIC_EXCHANGE = 18;  // names the trade application's income line
constexpr int BUILDING_RESEARCH_3 = 19;         // research +15, +3 per scientist
constexpr int BUILDING_MORALE_1 = 20;           // morale +4, useless under unification
constexpr int BUILDING_FOOD_1 = 21;             // food +2
constexpr int BUILDING_BARRACKS =
    22;  // infantry; also given to a colony founded on an outpost's slot
constexpr int BUILDING_PLANETARY_SHIELD_3 = 23;  // the strongest planetary shield
constexpr int BUILDING_PLANETARY_SHIELD_2 = 24;
constexpr int BUILDING_GRAVITY_GENERATOR = 25;
constexpr int BUILDING_MISSILE_BASE = 26;
constexpr int BUILDING_BEAM_BASE = 27;
constexpr int BUILDING_PLANETARY_SHIELD_1 = 28;  // the weakest planetary shield
constexpr int BUILDING_INCOME_2 = 29;            // money + taxes and special income
constexpr int BUILDING_RESEARCH_2 = 30;          // research +10, +2 per scientist
constexpr int BUILDING_MORALE_2 = 31;            // morale +6, useless under unification
constexpr int BUILDING_WASTE_RECYCLER = 32;      // halves pollution
constexpr int BUILDING_AUTOMATION = 33;          // industry + the number of units
constexpr int BUILDING_ORE_REFINERY = 34;        // industry by the planet's minerals
constexpr int BUILDING_RESEARCH_1 = 35;          // research +5, +1 per scientist
constexpr int BUILDING_INDUSTRY_2 = 36;          // industry +10, +2 per worker
constexpr int BUILDING_SOIL_ENRICHMENT = 37;     // the planet's food per farmer +1
constexpr int BUILDING_MILITARY_ACADEMY = 38;    // crew experience
constexpr int BUILDING_INCOME_1 = 39;            // money + half the taxes and special income
constexpr int BUILDING_STAR_BASE = 40;           // the smallest orbital station
constexpr int BUILDING_STAR_FORTRESS = 41;       // the largest orbital station
constexpr int BUILDING_STELLAR_CONVERTER = 42;   // the planetary stellar converter
constexpr int BUILDING_FOOD_2 = 43;              // food +4
constexpr int BUILDING_TERRAFORMING = 44;
constexpr int BUILDING_INTERDICTOR = 45;
constexpr int BUILDING_WEATHER_CONTROL = 46;  // food per farmer
constexpr int BUILDING_FIGHTER_GARRISON = 47;
constexpr int BUILDING_ARTIFICIAL_PLANET = 48;
