// The fleet screen's own parts: its orders (sending the selected ships,
// scrapping with the technologies of captured ships, relocation targets),
// the data of the ship under the pointer and the crew figures.
#pragma once
#include <cstdint>

#include "engine/mouse/mouse.h"

// The last ship special the fleet screen lists.
constexpr int LAST_LISTED_SPECIAL = 38;

constexpr const char* FLEET_ARCHIVE = "FLEET.LBX";
// Ships ordered at once, the list's terminator included.
constexpr int FLTSCRN_SHIP_LIST = 250;

// Relocation choosing: 0 off, 1 choosing stars, 2 merging.
enum : std::uint8_t { RELOCATE_OFF = 0, RELOCATE_CHOOSING = 1, RELOCATE_MERGING = 2 };
extern std::uint8_t relocate_button_mode;
// The pointers while relocation stars are chosen: the source's, the
// target's, and the star that every target moves to while merging.
extern s_mouse_list mouse_list_from[1];
extern s_mouse_list mouse_list_to[1];
extern s_mouse_list mouse_list_all_to[1];
extern std::int16_t relocation_source, relocation_target;
// The fleet screen asks for a full redraw.
extern std::int16_t draw_fleet_screen_to_back;

// The selected ships into the list (ending with -1); false with none, and
// with a message when the list is full.
bool Build_Fltscrn_Ship_List(std::int16_t* list);
// Sends the selected ships to the star; true when they go.
bool Fltscrn_Move_Ships(int star_index);

// Scrapping: the selected ships' ids (count out), their value, and the
// scrapping itself with its questions; true when the ships were scrapped.
int Build_Scrap_List(std::int16_t* list, int* out_count);
std::int32_t Get_Scrap_Ship_Value();
bool Scrap_Ships(int player_index, const std::int16_t* list, int count, bool ask);
// The technologies the player takes from the captured ships of the list,
// and from one ship (picked applications into out, at most six; the count).
void Plunder_Ships_For_Tech(const std::int16_t* list, int count, bool show);
int Get_Technology_From_Scrapped_Ship(int ship_index, int player_index, bool show,
                                      std::int16_t* out = nullptr);
// The candidates of a captured ship, in order (count).
int Scrap_Technology_Candidates(int ship_index, int player_index, std::int16_t* out, int size);

// Relocation: a click on a star while choosing, a star's target cancelled,
// the checks every source and target pass (a target guarded by a monster
// asks), and the checks of a source and of a target.
void Star_Relocation(std::int16_t* source, std::int16_t* target, int star_index);
void Cancel_Star_Relocation(int star_index);
bool Okay_To_Set_Relocate_Star(int star_index, bool as_target);
bool Okay_To_Set_Relocate_From_Star(int star_index);
bool Okay_To_Set_Relocate_To_Star(int source, int target);
void Draw_Fltscrn_Relocation_Lines(int leaders_screen);

// The portraits of the player's ship officers while the screen is up; one
// officer's portrait loaded into the block.
extern std::uint8_t* fltscrn_officer_portraits[];
std::uint8_t* Load_Fltscrn_Officer_Picture(int leader_index, std::uint8_t* block);
// The owner's ship palette loaded (an empire's) and the palette refreshed.
void Fix_Palette(int owner);
// The message that the player cannot order the ship.
void Cant_Order_Ship_Message(int ship_index);
// The redraw function of the fleet screen.
void Draw_Fleet_Screen();
// Crew figures: the level of an experience, its text, the crew's share of
// the hull's full crew in percent, the hull's full crew and marines (doubled
// by a working special 36), the defensive bonus, and whether the player has
// a ship officer assigned or available.
int Crew_Quality(int experience);
const char* Crew_Description_String(int ship_index);
int Crew_Efficiency(int ship_index, int crew);
int Max_Crew(int ship_index);
int Max_Marines(int ship_index);
int Defensive_Bonus();
bool At_Least_One_Officer(int player_index);
// The data of the ship under the pointer in the window (15, 282)-(320, 465).
void Print_Scanned_Ship_Data(int ship_index);
// The portrait of the local player's officer on the ship, framed, with his
// turns to arrival while he is on the way, and his name beside it.
void Draw_Captains_Picture(int ship_index);
// The star line under the small map for the star under the pointer.
void Print_Fltscrn_Scanned_Star_Name(int star_index);
// The selected ships (at most a list's worth, ending with -1; the count).
int Fltscrn_Selected_Ships(std::int16_t* list);
// The star line while ships are selected: their route to the star (the
// whole selection's: its slowest drive, shortest range, best navigator);
// false, with an empty text, when no ship is selected.
bool Fltscrn_Route_Text(int star_index, char* out, int size);

// The fleet screen's boxes (warning, question, message) with a redraw after.
int Fleet_Screen_Box(const char* text, int type);
