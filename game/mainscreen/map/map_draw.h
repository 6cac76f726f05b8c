// Drawing the galaxy map: the background layer (star layers, frame, links,
// nebulae, names, side panel), the map contents (stars, black holes, gate
// icons, ship icons), the per-frame redraw of the main screen, the still
// main screen that popups draw over, the zoom box, and the hover and click
// scans of the pointer.
#pragma once
#include <cstdint>

#include "game/model/ships/route.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"

// Colour phases of the animated lines and names.
extern std::int16_t star_name_highlight_value, star_name_highlight_direction;
// The zoom box.
extern std::int16_t zoom_box_x, zoom_box_y, zoom_box_counter;
extern std::int16_t zoom_box_color_increment, zoom_box_increment_value;
// The map window captured for the zoom box (carved from the screen block).
extern std::uint8_t* zoom_box_bitmap;

// The route answer of the fleet box's selected ships to the star under the
// pointer, computed by the hover scan.
extern s_ship_route eta_route;
// The route colours of ship lines.
extern const std::uint8_t ship_direction_line_green_colors[8];
extern const std::uint8_t ship_direction_line_red_colors[8];

// Draw_Main_Screen (the per-frame redraw), Draw_Main_Screen_Filled (the
// background layer: star layers, frame, links, lights panels and nebulae,
// copied to the back page when asked, then names and the side panel),
// Draw_Main_Main_Screen (the map contents) and Draw_Mini_Main_Screen (the
// complete still screen) are services (game/services/mainscreen.h).
void Redraw_Main_Screen(int fade);
// A text box over the still main screen, which is drawn again after it.
void Mini_Main_Screen_Text_Box(const char* title, const char* text);
// The zoom-box mode's auto function.
void Draw_Main_Screen_For_Zooming();

// Map parts.
void Draw_Stars();
// The map picture of a star of the spectral class and size at the current
// zoom level (one picture for every black hole).
std::uint8_t* Get_Star_Picture_Seg(int spectral_class, int size);
void Draw_A_Star(int star_index);
void Draw_Black_Holes();
void Draw_Nebulae();
void Draw_Wormhole_Links();
// Draw_Relocation_Links is a service (game/services/mainscreen.h).
void Draw_Gate_Icons();
void Draw_A_Gate_Icon(int star_index);

// Star names.
void Print_Star_Names();
void Print_A_Star_Name(int star_index, int highlighted);
void Print_Highlighted_Star_Name(int star_index);
// The highlighted name of a star that is not a black hole; advances the
// highlight pulse.
void Highlight_Star(int star_index);
// Each highlighted name moves the pulse one step; it turns at 3 and -1.
void Advance_Star_Name_Pulse();
// The name as the local human sees it ("" none), its font colours and
// whether it is printed into a bitmap of owner slices.
struct s_star_name_info {
  char text[24];
  std::uint8_t colors[8];
  std::int16_t style;
  bool sliced;  // colonies of two or more owners
};
bool Get_Star_Name(int star_index, int highlighted, s_star_name_info* out);
// The name's width and its left and top position as printed at the largest
// scale (0 when it has no name).
void Get_Star_Name_Info(int star_index, std::int16_t* out_width, std::int16_t* out_x,
                        std::int16_t* out_y);
// The underline colours by banner colour.
extern const std::uint8_t star_name_underline_colors[8];

// Draw_Directional_Multi_Colored_Line is a service (game/services/mainscreen.h).
// The route line of the fleet box's selected ships to eta_star_id.
void Draw_ETA_Destination_Line();
// The route colours of an answer: 1 green, 2 red, 0 no line.
int Route_Line_Kind(const s_ship_route& route);

// Pointer scans: the hover scan of every frame and the click scans of the
// map grid (they fill mouse_xy).
void Check_Mouse_XY_Fields();
void Check_Stars_XY(int x, int y, int button);
void Check_Ships_XY(int x, int y, int button);
// The first star (index order, black holes too) within its hover radius of
// the point; -1 none.
int Star_At_Point(int x, int y);
// The first icon (table order) whose picture rectangle holds the point; -1.
int Ship_Icon_At_Point(int x, int y);

// The zoom box: the map window captured before it is dimmed, and the box's
// place and size for a pointer position.
void Capture_Map_For_Zoom_Box();
void Zoom_Box_Rectangle(int pointer_x, int pointer_y, int* x, int* y, int* w, int* h);
