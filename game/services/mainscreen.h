// What the main screen and strategic map offer the rest of the game's rules
// (built in game/mainscreen; Kill_Ship and the colonisation flags in
// game/mainscreen/services.cpp): the non-player ships, the ships' slots and
// orders, the stars' owners as the local human sees them and the map records
// that follow the ships. Its screens, boxes and popups are offered to the
// other screens in game/services/mainscreen/screens.h, its map records in
// game/services/mainscreen/map_data.h.
#pragma once
#include <cstdint>

struct s_ship_design;

// A monster (kind 10..14) or the guardian (9) at the star (arriving: roaming
// toward it from nearby); the ship, -1 for another kind or no free record.
int Build_Nonplayer_Ship(int kind, int star_index, int arriving);
// A non-player ship at the star, or, arriving, at a random point near it on
// the map; the ship or -1.
std::int16_t Set_Nonplayer_Ship_XY(int star_index, int owner, const s_ship_design* design,
                                   bool arriving);

// Frees the ship's slot, sending its officer back to the pool.
void Kill_Ship(int ship_index);
// The colonisation orders of colony and outpost ships cleared: of the ships
// listed (the list ends with -1), and the automatic one of one ship.
void Clear_All_Ships_Auto_Colonization_Flag(const std::int16_t* ships);
void Clear_Auto_Colonization_Flag(int ship_index);

// The owner's ships at rest (status below 3) exactly at map point (x, y):
// combat ships by hull size (above 5 count as 5), colony ships, outpost
// ships, transports; every one counts in the total.
struct s_ships_by_type {
  std::int16_t total;
  std::int16_t colony_ships;
  std::int16_t outpost_ships;
  std::int16_t transports;
  std::int16_t by_hull[6];
};
void N_Ships_By_Type_At_Location(int x, int y, int owner, s_ships_by_type* out);

// The star may be renamed: none of its planets holds a colony.
bool Can_Change_Star_Name(int star_index);
// The player knows the star's system: explored, or omniscient.
bool Ok_To_View_System(int star_index, int player_index);

// The stars' owners as the local human sees them; and with them the ship
// stacks and the map's ship icons rebuilt after ships moved, came or went.
void Update_Star_Owners();
void Update_Ship_Icons_In_Between_Turns();
