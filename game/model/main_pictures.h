// The main screen's resident pictures, loaded once at start-up into the
// global screen block and kept for the whole run.
#pragma once
#include <cstdint>

constexpr int NUM_MOVEABLE_BOX_PICTS = 11;
constexpr int NUM_FLEET_BOX_BUTTONS = 15;
constexpr int NUM_MONSTER_ICONS = 24;  // 6 kinds x 4 pictures
constexpr int NUM_GALAXY_MAP_STARS = 11;
constexpr int SYS_DATA_BUFFER_SIZE = 220;

// Fleet-box buttons, in archive order.
enum Fleet_Box_Button {
  FLEET_BUTTON_SCROLL_UP,
  FLEET_BUTTON_SCROLL_DOWN,
  FLEET_BUTTON_ALL,
  FLEET_BUTTON_LARGE_ATTACK,
  FLEET_BUTTON_LARGE_COLONIZE,
  FLEET_BUTTON_LARGE_ENGAGE,
  FLEET_BUTTON_LARGE_TRANSPORT,
  FLEET_BUTTON_LARGE_OUTPOST,
  FLEET_BUTTON_LARGE_CLOSE,
  FLEET_BUTTON_SMALL_ATTACK,
  FLEET_BUTTON_SMALL_ENGAGE,
  FLEET_BUTTON_SMALL_COLONIZE,
  FLEET_BUTTON_SMALL_TRANSPORT,
  FLEET_BUTTON_SMALL_OUTPOST,
  FLEET_BUTTON_SMALL_CLOSE,
};

extern std::uint8_t* main_game_button_seg;
extern std::uint8_t* main_next_turn_button_seg;
extern std::uint8_t* main_colonies_button_seg;
extern std::uint8_t* main_planets_button_seg;
extern std::uint8_t* main_fleets_button_seg;
extern std::uint8_t* main_zoom_in_button_seg;
extern std::uint8_t* main_zoom_out_button_seg;
extern std::uint8_t* main_leaders_button_seg;
extern std::uint8_t* main_races_button_seg;
extern std::uint8_t* main_info_button_seg;
extern std::uint8_t* fleet_box_selection_seg;
extern std::uint8_t* darkened_turn_button_seg;
extern std::uint8_t* moveable_box_pict[NUM_MOVEABLE_BOX_PICTS];
extern std::uint8_t* fleet_box_button_seg[NUM_FLEET_BOX_BUTTONS];
extern std::uint8_t* hl_monster_ship_icons[NUM_MONSTER_ICONS];
extern std::uint8_t* monster_ship_icons[NUM_MONSTER_ICONS];
extern std::uint8_t* player_lights_seg[8];
extern std::uint8_t* galaxy_map_star_seg[NUM_GALAXY_MAP_STARS];
extern std::int16_t star_width;
extern std::int16_t star_height;
extern std::uint8_t* sys_data_buffer;

// The archives they come from.
extern const char* const MAIN_PICTURES_ARCHIVE;  // "BUFFER0.LBX"
// Its entry of the main screen's frame, which carries the main screen's own
// colours as its palette.
constexpr int MAIN_FRAME_ENTRY = 0;
extern const char* const GALAXY_STARS_ARCHIVE;  // "gstar.lbx"
