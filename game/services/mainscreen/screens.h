// What the main screen and strategic map offer the other screens (built in
// game/mainscreen): the map and fleet screens, the movable boxes, the
// star-system display, the popups and the drawing of the map that other
// screens borrow. The rules the main screen keeps for the game are in
// game/services/mainscreen.h, its map records in map_data.h.
#pragma once
#include <cstdint>

struct s_bomb_results;
struct s_ground_combat_info;

// The movable boxes (game/model/moveable_box.h): whether a box of the kind is
// open; the fleet movement box closed; the boxes checked after a report that
// may have covered them.
bool Moveable_Box_Selected(int kind);
void Vanish_Fleet_Movement_Box();
void Remove_Box_Check();

// After a game is loaded: the fleet box follows the stack holding a
// remembered ship, or closes.
void Reload_Fleet_Box_Data();

// The fleet box reloads its palette when next opened.
void Set_Reload_Fleet_Box_Palette_Flag();

// The galaxy map's ship icons: an icon's top-left screen position, the
// size of a main-screen picture (0 while the main screen's pictures are not
// loaded), and the main-screen picture entry of the owner's icon at the zoom
// level (-1 for owners without one).
void Get_Ship_Icon_Coords(int icon, std::int16_t* out_x, std::int16_t* out_y);
void Main_Picture_Size(int entry, std::int16_t* out_width, std::int16_t* out_height);
int Ship_Icon_Picture_Entry(int owner, int zoom_level);

// The middle of the planet's field in the star-system display whose fields
// were laid out last (a popup's or the system box's); false when it has none.
bool System_Display_Planet_Spot(int planet_index, int* x, int* y);

// What a scan of the star-system display found; orbits and nodes -1 when
// nothing.
struct s_system_scan {
  std::int16_t clicked_orbit;
  std::int16_t hovered_orbit;
  std::int16_t clicked_node;
  std::int16_t hovered_node;
  std::int16_t scanned;  // hovered orbit, 1000 + node, 2000 + gate, -1
};

// Map boxes and ship-stack icons.
void Add_Fltscrn_Small_Icon_Fields(int first_field);
// The small icon clicked or hovered, -1 none.
int Scan_Small_Ship_Icons(int hovered_field, int clicked_field, std::int16_t* out_icon,
                          std::int16_t* out_hovered_icon);
void Allocate_Fltscrn_Next_Screen_Seg();
void Allocate_First_Screen_Seg();
void Build_Fltscrn_Big_Icon_Fields(int stack, int scroll_row);
// The cells' fields of the page shown and, when the list is longer than a
// page, the scroll field at (x, y), width by height (out: its number, -1000
// none).
void Fleet_Screen_Big_Icon_Fields(std::int16_t* out_scroll_field, int x, int y, int width,
                                  int height);
void Clear_All_Selection_Status();
// The map's ship icons, one per ship stack (the stacks found anew).
void Build_Ship_Icons();

// Offers to rename the star in a box at (x, y), remapped to the screen's
// palette when asked; true when a name was accepted.
bool Change_Star_Name_Popup(int star_index, int x, int y, int remapped = 0);
void Cycle_Ship_Icons(std::int16_t* stack, std::int16_t* out, int direction);
void Cycle_Star_Icons(std::int16_t* star_index, int player_index, int direction);

// Screen 28.
void Distance_Between_Stars_Screen();
void Draw_Fltscrn_Small_Ship_Icons(int x, int y, int width, int height);
void Draw_Flashing_Small_Ship_Icon();
void Draw_Fltscrn_Big_Ship_Icons(int x, int y);
void Draw_Fltscrn_Ship_Destination_Lines(int x, int y, int width, int height);
void Draw_Mini_Main_Screen();
// Set, the next still main screen leaves the back page as it is (a popup
// over it keeps its own there).
extern std::int16_t dont_draw_main_screen_to_back;

// The main screen's drawing that the boxes use: the background layer (copied
// to the back page when asked), the map contents, the side panel, the
// per-frame redraw and a star's screen position.
void Draw_Main_Screen_Filled(int copy_to_back);
void Draw_Main_Main_Screen();
void Print_Main_Screen_Data();
void Draw_Main_Screen();
void Get_Star_Draw_Coords(int star_index, std::int16_t* out_x, std::int16_t* out_y);
void Draw_Relocation_Links();

// A line whose eight colours crawl from (x1, y1) toward (x2, y2) as the
// phase advances (the map's route lines and the empire screens' small maps).
void Draw_Directional_Multi_Colored_Line(int x1, int y1, int x2, int y2, const std::uint8_t* colors,
                                         int phase);

// The human attacker's target at the star: -1 no attack, an owner 0..14 for
// a fleet, 15 + colony index for a colony. PLAYER_NUM becomes the player.
std::int16_t Defense_Colony_Selection_Popup(int star_index, int player_index);

// Tells a human defender who attacks where (colony -1: in space).
void Player_Attacked_Popup(int attacker, int defender, int star_index, int colony_index);

// The star the human pays to send the monster to, -1 when he declines or
// cannot pay; the combat takes the money and sends the monster there.
std::int16_t Dragon_New_Star_Popup(int player_index, int star_index);
// Tells the human that the monster at the star stays, for he lacks its
// price (the popup's own refusal).
void Bribe_Refused_Popup(int player_index, int star_index);

// The human attacker's choice over a beaten colony (the side records of the
// ground battle it would fight): -1 leave it, 1 stellar converter, 2 bomb,
// 3 invade, 4 mind control.
std::int16_t Colony_Selection_Popup(const s_ground_combat_info* attacker,
                                    const s_ground_combat_info* defender, std::uint32_t seed,
                                    int colony_index, int expected_hits, bool has_converter);

// The same choice after a bombing run, which it shows and applies (the
// troops killed are taken off the defender's record).
std::int16_t Colony_Bombing_Popup(s_bomb_results* bombing, const s_ground_combat_info* attacker,
                                  s_ground_combat_info* defender, std::uint32_t seed,
                                  int colony_index, int expected_hits, bool has_converter);

// Screen 4.
void Fleet_Screen();
std::int16_t Get_Star_Id_For_Officers_Screen();
bool Hire_Officer_Popup(int player_index, int leader, const char* text);

// The star-system display (movable box 0 at x, y): loading a star, its
// fields and drawing, and the scan of a pass's field (the field under the
// pointer and the field chosen) with the box's top-left: 0 a click, 4 the
// pointer on something, -1 nothing.
void Init_System_Display(int star_index);
void Clear_System_Display_Loaded_Flag();
// A game was loaded under the display: it loads the star afresh at its next
// drawing, and what the pointer rested on in the game before (the planet,
// ship or gate whose label it showed) is forgotten until the next scan.
void System_Display_Game_Loaded();
void Add_System_Display_Popup_Fields(int star_index, int x, int y);
int Scan_System_Display_Fields(int hovered_field, int field, int box_x, int box_y,
                               s_system_scan* out);
void Draw_System_Display_Popup(int star_index, int x, int y);

// The leaders screen's display: at OFFSCRN_SYSTEM_X, OFFSCRN_SYSTEM_Y, its
// planet area there, without frame, title or close button.
constexpr int OFFSCRN_SYSTEM_X = 306;
constexpr int OFFSCRN_SYSTEM_Y = 17;
void Wrapper_For_Offscrn_System_Fields(int star_index);
void Wrapper_For_Offscrn_System_Popup(int star_index);
// The next drawing of the display shows the planets even when the star was
// just loaded: for a screen that draws its page once before fading it in.
void Draw_System_Planets_Next();
// Puts the colours the loaded star's planets took back into the palette,
// and the tables drawn through it (the planets' shading, the glass) in step
// with the palette now loaded: for a screen that loads its own palette over
// a star loaded before. Nothing unless that star is the one loaded.
void Restore_System_Display_Colors(int star_index);

// Screen 0.
void Main_Screen();

// The planet chosen at the star for a colony (the coloniser a colony ship or
// not), an outpost or a troop landing; -1 when cancelled.
int New_Colony_Selection_Popup(int star_index, int using_colony_ship = 1);
int New_Outpost_Selection_Popup(int star_index);
int Drop_Troops_Selection_Popup(int star_index);

// The player confirms founding a colony on the planet.
bool New_Colony_Confirmation_Box(int planet_index);

// The planet's or colony's description as a formatted paragraph (out holds
// 1000 bytes).
void Build_Generic_Planet_Or_Colony_Description_String_Formatted(int planet_index, char* out);
void New_System_Discovery_Popup(int star_index, int special_picture);

// The notice of a leader who gained a level, over the star (-1 none).
void Officer_Gains_Level_Popup(int place, int leader);

// Screens 30, 31, 34 and 35.
void Planet_Colonization_In_Main_Screen();
void Building_Outposts_In_Main_Screen();
void Unloading_Transports_In_Main_Screen();
void Scrap_Freighters();
// The hiring offer of the leader the player record offers; 1 when the
// player hires him (the caller pays and assigns him).
int Random_New_Officer_Popup(int player_index);

// Screen 39: the start-of-turn reports.
void Reports_Screen();

// The fleet screen's small map icons placed, and its stack pointer.
void Set_Fltscrn_Small_Ship_Icon_XYs(int x, int y, int width, int height);
void Set_Initial_Stack_Pointer();
void Set_Small_Ship_Stack_Pointer(int flag);

// Screen 43.
void Show_Command_Points_Screen();

// A number between minimum and maximum chosen in a popup over the star;
// -1 when cancelled.
std::int16_t Slider_Popup(int minimum, int maximum, int start, const char* title,
                          int star_index = 0);

// The local player's tax rate, in steps of 10 per cent; every click takes
// effect at once.
void Tax_Rate_Popup();

// The occupation policy of the colony at screen_data's star and orbit
// (the colony screen's), after a takeover.
void Occupation_Policy_Popup();

// The main screen: the fade into it (also after a hot-seat player change),
// the cheat mark of the colony screen's development keys, and the palette
// it shares with the screens it comes back from.
void Fade_Into_Main_Screen();
// The main screen's next entry fades in, whatever screen it comes from.
void Force_Main_Screen_Fade();

// A hot-seat human's map view (the system and fleet boxes and the scale),
// put back when its turn comes; and the map centred on a map point at once.
void Restore_Hotseat_Map_Info(int player_index);
void Center_Map(int map_x, int map_y);
void Set_Player_Cheated_Flag(int player_index, int kind);
bool Is_Main_Screen_Palette();

// Ends the turn: screen 12, 17 or 37 by the game type (automatic: the turn
// start ended a quiet turn on its own, and any input cancels).
void Do_Next_Turn(std::int16_t* exit_flag, int automatic);

// The screen and map centres of the star-renaming box.
std::int16_t Star_Name_Popup_Screen_Center_X();
std::int16_t Star_Name_Popup_Screen_Center_Y();
std::int16_t Star_Name_Popup_Map_Center_X();
std::int16_t Star_Name_Popup_Map_Center_Y();

// The fleet movement box and the map icons, as the stack lookups read them.
extern std::int16_t fleet_box_ship_stack;    // -1 none
extern std::uint8_t fleet_box_ship_ids[63];  // a bit per ship index
extern std::uint8_t fleet_icon_selection_status[63];
extern std::uint8_t hotseat_fleet_box[8][8];  // int16 at byte 6: last ship shown
extern std::int16_t ship_icon_count;
extern std::int16_t small_ship_stack_ptr;
