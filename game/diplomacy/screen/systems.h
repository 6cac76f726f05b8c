// The star-system picker of the diplomacy screen: a small map of the galaxy
// on a background of its own, under the colony screens' palette, on which
// the human chooses a star system to give or to claim. The star under the
// pointer tells the giving empire's colonies there; only a star of the giver
// that may pass (never his homeworld) can be chosen. The same background
// shows a star offered to a human, who accepts or refuses it.
#pragma once
#include <cstdint>

constexpr const char* DIPSTARS_ARCHIVE = "dipstars.lbx";
// "dipstars.lbx": the picker's background, then the map's stars by the
// colour index of the mini-map (the owner's banner colour, no owner, the
// black holes).
constexpr int DIPSTARS_BACKGROUND = 0;
constexpr int DIPSTARS_FIRST_STAR = 1;

// The small map's place and its frame.
constexpr int DIPLOMACY_SYSTEM_MAP_X = 10;
constexpr int DIPLOMACY_SYSTEM_MAP_Y = 171;
constexpr int DIPLOMACY_SYSTEM_MAP_WIDTH = 180;
constexpr int DIPLOMACY_SYSTEM_MAP_HEIGHT = 110;
// The cancel field.
constexpr int DIPLOMACY_SYSTEM_CANCEL_X1 = 15;
constexpr int DIPLOMACY_SYSTEM_CANCEL_Y1 = 139;
constexpr int DIPLOMACY_SYSTEM_CANCEL_X2 = 157;
constexpr int DIPLOMACY_SYSTEM_CANCEL_Y2 = 162;
// diplomacy_scan_input_flag while the pointer rests on the cancel field.
constexpr int DIPLOMACY_SCAN_CANCEL = 1000;

// The two empires of the picker.
extern std::uint8_t diplomacy_system_giver;
extern std::uint8_t diplomacy_system_receiver;
// The scan of a star: the orbits of the giver's colonies there, their
// count, the place in that list of the giver's homeworld (-1 none) and the
// colonists of all of them (in millions).
extern std::uint8_t diplomacy_system_planet_list[5];
extern std::int16_t diplomacy_system_planet_count;
extern std::int16_t diplomacy_system_homeworld_flag;
extern std::int16_t diplomacy_system_population;
// The star under the pointer, DIPLOMACY_SCAN_CANCEL over the cancel field,
// -1 nothing.
extern std::int16_t diplomacy_scan_input_flag;

// Scans the star for the player's colonies: with none there the star's
// owner (nothing listed), else the player.
int Diplomacy_System_Scan(int star_index, int player_index);
// The giver may hand this star to the receiver by the picker: he has
// colonies there, it may pass and it is not his homeworld.
bool Diplomacy_System_Choosable(int star_index, int giver, int receiver);
// The picker: the star chosen, or -1 for the cancel field and Escape.
// demanded: the receiver claims the star (the prompt and help differ).
int Diplomacy_System_Display(int giver, int receiver, bool demanded);
// A star offered to a human (the receiver) on the picker's background, with
// its details and the lines accept and refuse: 0 accepted, -1 refused or
// Escape. demanded: the receiver is the one asked to give it.
int Diplomacy_Generic_System_List(int star_index, int giver, int receiver, bool demanded);
// The draw functions of the two.
void Draw_Diplomacy_System_Display();
void Draw_Diplomacy_Generic_System_List();
