// The galaxy mini-map that the empire screens and the leaders screen show
// in a box of their own (built in game/mainscreen/minimap): the star
// pictures by colour, the star fields, the drawing of the stars scaled into
// the box and the scan of its fields.
#pragma once
#include <cstdint>

constexpr int GALAXY_MAP_STAR_PICTURES = 11;
constexpr int COLONY_GALAXY_STAR_PICTURES = 10;
// The main map window's size in pixels, which the whole galaxy fills at its
// largest scale.
constexpr int MAIN_MAP_WIDTH = 506;
constexpr int MAIN_MAP_HEIGHT = 400;

// Picture sets and behaviours of Draw_Galaxy_Map_Box.
enum : int {
  GALAXY_MAP_MAIN = 0,            // galaxy_map_star_seg
  GALAXY_MAP_FLEET = 1,           // fleet_galaxy_star_seg
  GALAXY_MAP_PLANET_SUMMARY = 2,  // planet_summary_galaxy_star_seg, the scanned star animates
  GALAXY_MAP_COLONY = 3,          // colony_galaxy_star_seg, galaxy_map_scanned_star animates
  GALAXY_MAP_DIPLOMACY = 4,       // fleet_galaxy_star_seg
};

// Scan results.
enum : int {
  GALAXY_MAP_NOTHING = -1,
  GALAXY_MAP_CLICKED = 0,
  GALAXY_MAP_GRID = 2,
  GALAXY_MAP_HOVERED = 4,
};

// The star fields of the mini-map on the current screen (screens pass this
// array to Add_Galaxy_Map_Fields_2), the colony screen's grid field and the
// cell it last reported.
extern std::int16_t galaxy_map_star_field[72];
extern std::int16_t galaxy_map_grid_field;
extern std::int16_t galaxy_map_grid_x, galaxy_map_grid_y;
// The colony screen's field over the star name under its mini-map.
extern std::int16_t galaxy_map_name_field;
// The planet summary's animated star: its frame counter, and the field the
// summary keeps under the pointer (a star, or 1000 + a star; -1 none), which
// names that star.
extern std::uint8_t galaxy_star_anim_count;
extern std::int16_t planet_summary_scanned_field;
// The picture sets of modes 1/4, 2 and 3 (galaxy_map_star_seg, mode 0, is a
// main-screen picture); the screens load them, by the star's colour index.
extern std::uint8_t* fleet_galaxy_star_seg[GALAXY_MAP_STAR_PICTURES];
extern std::uint8_t* planet_summary_galaxy_star_seg[GALAXY_MAP_STAR_PICTURES];
extern std::uint8_t* colony_galaxy_star_seg[COLONY_GALAXY_STAR_PICTURES];
// The colony screens' palette is loaded (black holes take picture 9).
extern std::uint8_t using_colony_screen_palette;
// The fleet screen's hovered small ship icon (-1 none); the leaders screen's
// shown and chosen stars and its flashing frame's colour step.
extern std::int16_t scanned_small_ship;
extern std::int16_t officer_star_chosen;
extern std::int16_t offscrn_flash_value;
// The drawing factors: 1000 x 506 / width and 1000 x 400 / height (0 for a
// box without width or height).
int Galaxy_Map_X_Factor(int width);
int Galaxy_Map_Y_Factor(int height);
// The star's offset inside a box of those factors.
void Galaxy_Map_Star_Offset(int star_index, int x_factor, int y_factor, std::int16_t* out_x,
                            std::int16_t* out_y);
// The colour index of the star's picture: 10 a black hole (9 under the colony
// palette), 8 a class-5 star or a star without a player owner, else the
// owner's banner colour.
int Galaxy_Map_Star_Color(int star_index);

// Loads the ten small-map star pictures ("gstar.lbx" 23..32) into
// colony_galaxy_star_seg, one after another in the block.
void Load_Galaxy_Map_Anims(std::uint8_t* block);
// The mini-map has no fields: the name field, the grid field and every star
// field become NO_BOX_FIELD.
void Clear_Galaxy_Map_Fields();

// Draws every star into the area (x + offset x + inset x, y + offset y +
// inset y, width by height); the two pictures are the caller's frame and are
// not drawn; a flag of 1 draws nothing.
void Draw_Galaxy_Map_Box(std::uint8_t* frame_picture, std::uint8_t* second_picture, int x, int y,
                         int width, int height, int inset_x, int inset_y, int offset_x,
                         int offset_y, int mode, int flag);
// The top-left of the star's 4 x 4 marker (6 x 6 when large).
void Get_Galaxy_Map_Star_XY(int star_index, int x, int y, int width, int height, int inset_x,
                            int inset_y, int large, std::int16_t* out_x, std::int16_t* out_y);
// The box point of a ship icon's main-map position (the main map showing the
// whole galaxy).
void Get_Galaxy_Map_Space_XY(int icon, int x, int y, int width, int height, std::int16_t* out_x,
                             std::int16_t* out_y);
// One hidden field per star (into star_fields, 72 entries) and, on the
// colony screen, the grid field (out_grid_field; out_preset_field becomes
// -1000 there).
void Add_Galaxy_Map_Fields_2(int x, int y, int width, int height, int inset_x, int inset_y,
                             int unused_1, int unused_2, int large, std::int16_t* out_preset_field,
                             std::int16_t* star_fields, std::int16_t* out_grid_field);
// GALAXY_MAP_CLICKED with the clicked star, GALAXY_MAP_HOVERED with the
// hovered star (never a black hole, never in a pass with a click),
// GALAXY_MAP_GRID, or GALAXY_MAP_NOTHING; both outputs -1 unless set.
int Scan_Galaxy_Map_Fields(int hovered_field, int field, std::int16_t* out_hovered_star,
                           std::int16_t* out_clicked_star);
