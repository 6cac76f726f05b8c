// The star-system display: the sun, the planets of the five orbits turning
// on their rings (shaded by grey masks), colony and outpost flags, one ship
// icon per empire or monster present, gate icons, a title and the small
// information boxes of the planet, ship icon or gate icon under the pointer.
// On the main screen it is movable box 0; the discovery, planet-choice and
// attack-target popups show it too. The box-0 forms of loading, drawing,
// fields and the scan are services (game/services/mainscreen.h); this is the whole module.
#pragma once
#include <cstdint>

#include "game/mainscreen/fleetbox/fleet_box.h"  // s_system_scan
#include "game/model/screens.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"

// The system display drawn beside the leaders' screen.
inline bool System_Leaders_Layout() {
  return current_screen == SCREEN_LEADERS;
}

// One orbit of the display, sorted for drawing (lowest y first).
struct s_system_planet_slot {
  std::int16_t planet;     // -1 empty orbit
  std::int16_t x, y;       // the picture's top-left relative to the centre (999 empty)
  std::uint8_t direction;  // 0..31
  std::uint8_t orbit;
  std::int16_t frame;  // first frame of the rotating picture
  std::uint8_t* picture;
};

constexpr int SYSTEM_SLOTS = 5;
constexpr std::int16_t SYSTEM_EMPTY_XY = 999;
constexpr int SYSTEM_KEY_SIZE = 20;
constexpr int SYSTEM_INSET_X = 13;
constexpr int SYSTEM_INSET_Y = 47;
constexpr int SYSTEM_AREA_WIDTH = 320;
constexpr int SYSTEM_AREA_HEIGHT = 183;
constexpr int SYSTEM_CENTRE_X = 161;  // from the planet area's left
constexpr int SYSTEM_CENTRE_Y = 90;
constexpr int SYSTEM_SPECIAL_BUILDINGS = 7;
// The palette colours a loaded star's planets take, their own colours
// reduced to these: a page that shows the display draws nothing of its own
// in them.
constexpr int SYSTEM_PLANET_COLORS_FIRST = 192;
constexpr int SYSTEM_PLANET_COLORS = 64;
constexpr int GATE_ICONS = 4;
constexpr int GATE_PORTAL = 0;
constexpr int GATE_ARTEMIS = 3;
// system_icon_scanned codes besides an orbit 0..4.
constexpr int SCANNED_SHIP = 1000;
constexpr int SCANNED_GATE = 2000;

// Pictures of the main-screen archive.
enum : int {
  SYS_PORTAL_ICON = 21,
  SYS_ARTEMIS_ICON = 33,
  SYS_COLONY_FLAG = 35,   // + banner colour
  SYS_OUTPOST_FLAG = 43,  // + banner colour
  SYS_FRAME = 73,
  SYS_HIGHLIGHT = 75,
  SYS_RING = 77,  // + orbit
  SYS_SUN = 83,   // + spectral class
  SYS_ASTEROIDS = 91,
  SYS_PLANET = 92,  // + climate x 5 + size index
  SYS_GAS_GIANT = 142,
  SYS_MASK = 143,       // + size index
  SYS_SHIP_ICON = 273,  // + banner colour
  SYS_ATTACKER_ICON = 281,
  SYS_MONSTER_ICON = 282,  // + owner - 9
};

extern s_system_planet_slot sys_disp[SYSTEM_SLOTS];
extern char star_name_loaded_string[SYSTEM_KEY_SIZE];
extern std::int16_t system_display_ship_scanned;  // the hovered ship node, -1 none
extern std::uint8_t draw_sun_before_planet;
extern std::uint8_t look_at_colonies;  // the colonies view shows every star
extern std::int16_t ship_frame;
extern std::int16_t planet_buttons[SYSTEM_SLOTS];  // by orbit
extern std::int16_t planet_buttons_star;           // the star they were laid out for
extern std::int16_t gate_icon_field[GATE_ICONS];
extern std::int16_t system_display_grid_field;
extern char star_description_string[200];
extern std::uint8_t remap_gray_mask_palette[10][256];
extern const std::int16_t colony_special_buildings[SYSTEM_SPECIAL_BUILDINGS];

// Loading.
bool Need_To_Reload_System_Display(int star_index);
void Load_New_System_Display(int star_index);
// The loaded key equals the star's key.
bool Global_Data_Seg_Ok(int star_index);
// The star's special is a space monster.
bool Space_Monster_Here(int star_index);
// The display's memory (its pictures and scratch bitmaps).
std::uint8_t* System_Display_Memory();
// The slot of an orbit, -1 when the orbit holds no planet.
int System_Slot_Of_Orbit(int orbit);
// The planet picture's size of a planet (by size, a gas giant 4).
int Planet_Picture_Size_Index(int planet_index);

// Drawing, with or without the frame, at (x + dx, y + dy) with the planet
// area at the inset.
void Draw_System_Display_Popup(int star_index, int with_border, const char* title, int x, int y,
                               int dx, int dy, int inset_x, int inset_y);
void Wrapper_For_Normal_System_Popup();
void Print_System_Display_Box_Title(int x0, int width, int y0, const char* title);
// Each drawn pixel through the picture's remap list, then, where the mask's
// pixel m is set, through grey table m - 1; only sprites are accepted.
void Remap_Draw_With_Mask(int x, int y, std::uint8_t* picture, std::uint8_t* mask);
void Restore_Planet_Palette_Colors(const std::uint8_t* saved);
void Get_Gate_Icon_XY(int x0, int y0, std::int16_t* out_x, std::int16_t* out_y);

// Fields. Nothing for an invalid star or while the box is not drawn.
void Add_System_Display_Popup_Fields(int star_index, int x, int y, int dx, int dy, int inset_x,
                                     int inset_y, std::int16_t* out_whole, std::int16_t* out_close,
                                     std::int16_t* out_grid);
void Wrapper_For_Normal_System_Fields();
void Wrapper_For_Informational_System_Fields(int star_index, int x, int y, int dx, int dy);
void Clear_System_Display_Ship_Fields();
// The five planet fields and the three other fields become "none".
void Clear_Sys_Disp_Fields();
// Rebuilds the ship slots from the map's ship icons for the star.
void Build_System_Display_Ships(int star_index, int x0, int y0);
// The display's icon of an owner's ships (0..14), through the archive cache.
std::uint8_t* System_Ship_Icon(int owner);

// Information boxes: the text lines of a planet, ship stack or gate and the
// box sizes.
constexpr int INFO_MAX_LINES = 16;
constexpr int INFO_LINE_SIZE = 120;
struct s_info_lines {
  int count;
  char line[INFO_MAX_LINES][INFO_LINE_SIZE];
  std::int16_t gap_before[INFO_MAX_LINES];  // extra pixels above the line
  std::int16_t indent[INFO_MAX_LINES];
};
void Planet_Info_Lines(int planet_index, s_info_lines* out);
void System_Ship_Info_Lines(int node, bool single_ship, s_info_lines* out);
void Gate_Info_Text(int star_index, int gate, char* out, int size);
void Print_Planet_Info(int x, int y, int planet_index);
void Get_Planet_Info_Box_Dimensions(int planet_index, std::int16_t* width, std::int16_t* height);
void Print_System_Ship_Data(int x, int y, int node, bool single_ship);
void Get_System_Ship_Info_Box_Dimensions(int node, bool single_ship, std::int16_t* width,
                                         std::int16_t* height);
// Main message 381 with the owner's ship count, race name and combat ships.
void Ships_At_Location_String(int owner, int x, int y, char* out, int size);

// The potential-colony text box of a right-clicked planet.
void Potential_Colony_Info_Popup(int planet_index);
void Potential_Colony_Info_Text(int planet_index, char* out, int size);
