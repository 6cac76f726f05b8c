// The main screen's map records that the game model reads and writes as
// well: the ship-stack icons of the galaxy map, the fleet movement box, the
// ship rows of the star-system display and the fleet screen's big icons.
// They live only in memory (never saved).
#pragma once
#include <cstdint>

// Places of a ship icon beside its star (or in open space).
constexpr std::int16_t ICON_PLACE_MAIN = 0;     // right of the star
constexpr std::int16_t ICON_PLACE_LEAVING = 1;  // ordered away, left of the star
constexpr std::int16_t ICON_PLACE_SECOND = 2;   // below the leaving place
constexpr std::int16_t ICON_PLACE_OTHERS = 3;   // further below, shared
constexpr std::int16_t ICON_PLACE_SPACE = 5;    // in open space, on the ships

// One map icon per ship stack.
struct s_ship_icon {
  std::int16_t stack_head;  // first node of the stack it shows
  std::int16_t location;    // location code of the stack's first ship
  std::int16_t place;       // ICON_PLACE_*
  std::int16_t x, y;        // top-left screen position
};
constexpr int MAX_SHIP_ICONS = 572;
extern s_ship_icon ship_icon[MAX_SHIP_ICONS];

// The fleet movement box (movable box 2).
struct s_fleet_box {
  std::int16_t x, y;
  std::int16_t height;
  std::int16_t width;
  std::int16_t grid_height;
  std::int16_t ship_count;  // rows of fleet_movement_icon in use
  std::int16_t base_height;
  std::int16_t all_button_y;
  std::uint8_t* name_picture;
  std::uint8_t* bottom_picture;
  std::uint8_t small_frame;
  std::uint8_t keep_buttons;
  std::uint8_t attack_button_on;
  std::uint8_t engage_button_on;
  std::uint8_t colonize_button_on;
  std::uint8_t transport_button_on;
  std::uint8_t outpost_button_on;
};
extern s_fleet_box fleet_box;

// One row of the fleet movement box per ship of the stack shown.
struct s_fleet_movement_icon {
  std::int16_t x, y;
  std::int16_t field;  // -1000 none
  std::int16_t node;   // the ship's stack node
};
constexpr int MAX_FLEET_MOVEMENT_ICONS = 500;
extern s_fleet_movement_icon fleet_movement_icon[MAX_FLEET_MOVEMENT_ICONS];

// The ship icon of each owner (0..14) in the star-system display.
struct s_system_ship_slot {
  std::int16_t x, y;
  std::int16_t field;  // -1000 none
  std::int16_t node;   // first node of the owner's stack at the star, -1 none
  std::uint8_t* picture;
};
constexpr int NUM_SYSTEM_SHIP_SLOTS = 15;
extern s_system_ship_slot system_display_ships[NUM_SYSTEM_SHIP_SLOTS];

// The fleet screen's big ship icons.
struct s_fltscrn_big_icon {
  std::uint8_t selected;
  std::int16_t x, y;
  std::int16_t field;  // -1000 none
  std::int16_t ship;   // -1 empty
};
constexpr int MAX_FLTSCRN_BIG_ICONS = 250;
extern s_fltscrn_big_icon fltscrn_big_icon[MAX_FLTSCRN_BIG_ICONS];
extern std::int16_t n_fltscrn_big_icons;

// The spot of the last click on overlapping icons.
extern std::int16_t icon_overlay_x, icon_overlay_y;
// 101 asks the fleet box to reload its palette; the owner whose ship palette
// is loaded (-1 none).
extern std::int16_t mainscr_palette;
extern std::int16_t ship_icon_player_id;

// The star picture size by star size plus zoom level (0..5).
extern const std::int16_t star_fields_dim[6];
