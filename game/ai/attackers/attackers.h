// The attackers from beyond: resources that arrive on a schedule, the ships
// they buy for their home fleet and their raiding fleet, and the raids sent
// against a colony star of a chosen victim. The turn step is
// Zirodoz_Invasion_Check (game/services/ai.h); the parts are here for the tests.
#pragma once
#include <cstdint>

// Ship sizes of the attackers' counts: 0 small .. 4 titan; sizes 5..8 exist
// in the counts but are never bought.
constexpr int ZIRODOZ_SIZES = 9;
constexpr int ZIRODOZ_TITAN = 4;
// At most this many ships go out in one raid.
constexpr int ZIRODOZ_RAID_SHIPS = 6;

// What a ship of each size costs, how many raiders and how many ships of
// the home fleet of each size they keep, and whether the first titan has
// made every ship cheaper. A purchase lowers the raiders' limit of a small,
// medium or large size to 0 once reached. A new game starts from the first
// values; what the purchases changed is kept in zirodoz_purchases, which the
// saved game holds, and a loaded game's tables are made again from it.
extern std::int16_t zirodoz_ship_cost[ZIRODOZ_SIZES];
extern std::int16_t n_max_zirodoz_off_ships[ZIRODOZ_SIZES];
extern std::int16_t n_max_zirodoz_def_ships[ZIRODOZ_SIZES];
extern std::uint8_t offensive_titan_ship_built;

// Turns after the start before resources arrive (by technology level).
int Zirodoz_Delay();
// Resource bonus in per cent (by difficulty).
int Zirodoz_Offensive_Resource_Bonus();
int Zirodoz_Defensive_Resource_Bonus();
// The last turn after the delay in which small (medium) ships are bought.
int No_Small_Ships_After_N_Turns();
int No_Medium_Ships_After_N_Turns();
// The cost of each fleet: the sum of cost x ships over the sizes.
int Zirodoz_Defensive_Force();
int Zirodoz_Offensive_Force();
bool Zirodoz_Defensive_Force_At_Maximum();
// Every 25th turn after the delay both kinds of resources grow.
void Increment_Zirodoz_Resource_Level();
// Buys the smallest ship that may be bought again and again; offensive
// purchases close a size once its limit is reached.
void Build_Zirodoz_Ships(std::int16_t* resources, std::int16_t* ships, std::int16_t* maximum,
                         bool offensive);
void Build_Zirodoz_Offensive_Ships();
void Build_Zirodoz_Defensive_Ships();
// The attack counter grows while raiders wait at home and the raiding fleet
// is at least a quarter of their assets; the raid comes with chance
// (counter + 1) / 200.
bool Zirodozs_Should_Attack();
// The largest size with raiders at home, -1 none.
int Next_Zirodoz_Ship_Size();
// The victim's colony stars in star order, stirred, then one chosen
// uniformly; -1 when it has none.
int Get_Zirodoz_Target_Star(int victim);
// Up to six raiders, largest first, placed near the target star and sent to
// it; false when no ship could be sent.
bool Deploy_Zirodoz_Ships();
