// Loading of the main screen's resident pictures.
#include "game/model/main_pictures.h"

#include "engine/allocate/allocate.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "game/model/gamedata.h"
#include "game/model/startup.h"

std::uint8_t* main_game_button_seg;
std::uint8_t* main_next_turn_button_seg;
std::uint8_t* main_colonies_button_seg;
std::uint8_t* main_planets_button_seg;
std::uint8_t* main_fleets_button_seg;
std::uint8_t* main_zoom_in_button_seg;
std::uint8_t* main_zoom_out_button_seg;
std::uint8_t* main_leaders_button_seg;
std::uint8_t* main_races_button_seg;
std::uint8_t* main_info_button_seg;
std::uint8_t* fleet_box_selection_seg;
std::uint8_t* darkened_turn_button_seg;
std::uint8_t* moveable_box_pict[NUM_MOVEABLE_BOX_PICTS];
std::uint8_t* fleet_box_button_seg[NUM_FLEET_BOX_BUTTONS];
std::uint8_t* hl_monster_ship_icons[NUM_MONSTER_ICONS];
std::uint8_t* monster_ship_icons[NUM_MONSTER_ICONS];
std::uint8_t* player_lights_seg[8];
std::uint8_t* galaxy_map_star_seg[NUM_GALAXY_MAP_STARS];
std::int16_t star_width;
std::int16_t star_height;
std::uint8_t* sys_data_buffer;

// Archive name of the ten main buttons, the fleet box and its buttons, the monster icons and the
// player lights.
const char* const MAIN_PICTURES_ARCHIVE = "BUFFER0.LBX";
// Archive name of the galaxy map star pictures, entries 1 to 11.
const char* const GALAXY_STARS_ARCHIVE = "gstar.lbx";

// Each picture is loaded by Far_Reload_Next into global_screen_seg, and the system data buffer is
// then allocated from the same block. Pointers this function does not set keep their null from the
// module reset.
void Load_Main_Screen_Pictures() {
  // Array order matches archive entries 1 to 10.
  std::uint8_t** buttons[10] = {&main_game_button_seg,     &main_next_turn_button_seg,
                                &main_colonies_button_seg, &main_planets_button_seg,
                                &main_fleets_button_seg,   &main_zoom_in_button_seg,
                                &main_zoom_out_button_seg, &main_leaders_button_seg,
                                &main_races_button_seg,    &main_info_button_seg};
  for (int i = 0; i < 10; ++i) {
    *buttons[i] = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, 1 + i, global_screen_seg);
  }
  fleet_box_selection_seg = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, 11, global_screen_seg);
  darkened_turn_button_seg = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, 12, global_screen_seg);
  Qov_Update();
  // Only slot 4 comes from the archive (entry 82) and slot 10 is set null; the other slots are not
  // set here.
  moveable_box_pict[4] = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, 82, global_screen_seg);
  moveable_box_pict[10] = nullptr;
  for (int i = 0; i < NUM_FLEET_BOX_BUTTONS; ++i) {
    // Entries 58 to 72 fill the buttons in Fleet_Box_Button order.
    fleet_box_button_seg[i] = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, 58 + i, global_screen_seg);
  }
  Qov_Update();
  for (int i = 0; i < NUM_MONSTER_ICONS; ++i) {
    // Both icon arrays load the same entries, 241 to 264.
    hl_monster_ship_icons[i] = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, 241 + i, global_screen_seg);
    monster_ship_icons[i] = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, 241 + i, global_screen_seg);
  }
  Qov_Update();
  for (int i = 0; i < 8; ++i) {
    // One picture per empire, from entries 265 to 272.
    player_lights_seg[i] = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, 265 + i, global_screen_seg);
  }
  Qov_Update();
  for (int i = 0; i < NUM_GALAXY_MAP_STARS; ++i) {
    galaxy_map_star_seg[i] = Far_Reload_Next(GALAXY_STARS_ARCHIVE, 1 + i, global_screen_seg);
  }
  // Fixed size in pixels of a galaxy star picture.
  star_width = 33;
  star_height = 33;
  // SYS_DATA_BUFFER_SIZE bytes taken from the global screen block.
  sys_data_buffer = Allocate_Next_Block(global_screen_seg, SYS_DATA_BUFFER_SIZE);
  Qov_Update();
}

namespace {
void Reset_Main_Pictures() {
  // Every picture pointer and size is cleared so a reset run starts with nothing loaded.
  main_game_button_seg = main_next_turn_button_seg = main_colonies_button_seg = nullptr;
  main_planets_button_seg = main_fleets_button_seg = main_zoom_in_button_seg = nullptr;
  main_zoom_out_button_seg = main_leaders_button_seg = main_races_button_seg = nullptr;
  main_info_button_seg = fleet_box_selection_seg = darkened_turn_button_seg = nullptr;
  for (auto& p : moveable_box_pict) p = nullptr;
  for (auto& p : fleet_box_button_seg) p = nullptr;
  for (auto& p : hl_monster_ship_icons) p = nullptr;
  for (auto& p : monster_ship_icons) p = nullptr;
  for (auto& p : player_lights_seg) p = nullptr;
  for (auto& p : galaxy_map_star_seg) p = nullptr;
  star_width = star_height = 0;
  sys_data_buffer = nullptr;
}
// Registered so the module reset clears these globals.
Module_Reset_Registration reset_main_pictures("main pictures", Reset_Main_Pictures);
}  // namespace
