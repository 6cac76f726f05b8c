// Bankruptcy: when the treasury plus the net income would fall below zero,
// spending is cut in a fixed order (ships scrapped, buildings sold, spies
// recalled, leaders dismissed) until it no longer does or nothing more can
// go. Sold and scrapped items refund part of their cost. The capital is
// never sold.
#pragma once
#include <cstdint>

// Worths of the empire's warships during one bankruptcy step (lower is
// scrapped first).
extern std::int32_t ship_worths[];

// Research buildings, in the order they are sold.
constexpr int NUM_RESEARCH_BUILDINGS = 4;
extern const std::int16_t research_buildings[NUM_RESEARCH_BUILDINGS];

// Filters of the building sales.
enum Building_Phase : int { BUILDING_PHASE_1 = 1, BUILDING_PHASE_2 = 2, BUILDING_PHASE_3 = 3 };

void Player_Maintenance(int empire);
bool Player_Is_Bankrupt(int empire);
void Kill_Research_Buildings(int empire);
void Kill_Buildings(int empire, int phase);
std::int32_t Building_Worth(int colony_index, int building);
bool Phase1_Building(int building);
bool Phase2_Building(int building);
bool Phase3_Building(int building);
void Kill_Ships(int empire, bool at_colony, bool idle, int ship_type);
bool Ship_Is_At_Colony(int ship_index);
std::int32_t Ship_Scrap_Value(int ship_index);
void Kill_Spy(int empire);
void Kill_Leaders(int empire);
// Removes the scrapped and destroyed ships for good.
void Make_Scrap_Ships_Dead();
