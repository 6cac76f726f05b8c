// The main screen's map records.
#include "game/services/mainscreen/map_data.h"

#include "engine/init/reset.h"

s_ship_icon ship_icon[MAX_SHIP_ICONS];
s_fleet_box fleet_box;
s_fleet_movement_icon fleet_movement_icon[MAX_FLEET_MOVEMENT_ICONS];
s_system_ship_slot system_display_ships[NUM_SYSTEM_SHIP_SLOTS];
s_fltscrn_big_icon fltscrn_big_icon[MAX_FLTSCRN_BIG_ICONS];
std::int16_t n_fltscrn_big_icons;
std::int16_t icon_overlay_x, icon_overlay_y;
std::int16_t mainscr_palette;
std::int16_t ship_icon_player_id;

const std::int16_t star_fields_dim[6] = {33, 29, 25, 23, 21, 17};

namespace {

// Puts every record back to its empty values, with -1 for indexes that point nowhere.
void Reset_Map_Data() {
  for (auto& i : ship_icon) i = {-1, -1, -1, -1, -1};
  fleet_box = {};
  for (auto& r : fleet_movement_icon) r = {0, 0, -1000, -1};
  for (auto& r : system_display_ships) r = {0, 0, -1000, -1, nullptr};
  for (auto& b : fltscrn_big_icon) b = {0, 0, 0, -1000, -1};
  n_fltscrn_big_icons = 0;
  icon_overlay_x = icon_overlay_y = 0;
  mainscr_palette = 0;
  ship_icon_player_id = -1;
}

// Resets the records when the program starts; the registration below resets them again whenever
// modules are reset.
struct Map_Data_Init {
  Map_Data_Init() { Reset_Map_Data(); }
} map_data_init;

Module_Reset_Registration reset_map_data("map data", Reset_Map_Data);

}  // namespace
