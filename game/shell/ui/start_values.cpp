// Start values of the main screen and its popups for a new or loaded game
// (the boxes' start places and the saved view are the model's,
// game/model/moveable_box.h).
#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/moveable_box.h"
#include "game/model/screens.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"

// Tables and scalars the main screen reads; Set_Start_Values gives them their start values.
std::uint8_t remap_gray_percentages[10];
std::int16_t system_display_ring_radius[NUM_SYSTEM_RINGS];
std::uint8_t rot_plan_dim[5];
std::int16_t galaxy_map_width, galaxy_map_height;
std::uint8_t blue_color1, blue_color2, red_color1, red_color2;
std::int16_t red_color_pulse_value, red_color_pulse_incr;
std::uint8_t black_hole_anim_count[NUM_BLACK_HOLE_ANIMS];
// selected_star_color_offset is the highlight pulse that Get_Player_Font_Colors adds to a
// highlighted star name's colours.
std::int16_t selected_star_color_mod, selected_star_color_offset;
std::int16_t multi_colored_line_start, multi_colored_box_color_start;
std::int16_t animated_star, animated_star_frame_count;
std::int16_t galaxy_map_scanned_star;
s_saved_box saved_boxes[5];
std::int16_t stencil_box_id;
std::int16_t draw_expanding_box;
std::int16_t draw_system_display_without_button;
std::int16_t draw_main_screen_stencilled;
std::int16_t fleet_movement_bar_value;
std::int16_t fltscrn_support_button_status, fltscrn_combat_button_status;
std::uint8_t set_fade_for_first_fltpop;
std::uint8_t draw_ship_icons_flag;
std::int16_t first_node_ptr_in_stack;
std::int16_t eta_star_id;
std::int16_t fleet_ship_scanned;
std::int16_t system_icon_scanned;
std::int16_t main_screen_ship_icon_scanned;
std::int16_t first_fleet_movement_icon;
std::int16_t just_moved_stack;
std::int16_t fleet_box_ships_saved;
std::uint8_t player_has_ship_in_system;
std::int16_t officer_scrn_type;
std::int16_t officer_star_displayed;
std::int16_t draw_main_screen_to_back;
std::int16_t skip_fields;
std::int16_t add_help_fields;
std::uint8_t previous_report;
std::uint8_t already_faded_into_main_screen;
// Tick count for User_Box's timed boxes; a negative value asks for the default.
std::int16_t global_var;
std::int32_t stardate_at_beg_of_turn;
std::uint8_t next_turn_hit;
std::int16_t main_screen_fade_in_flag;
std::int16_t get_distance_between_stars;
// Eight entries of HOTSEAT_BOX_BYTES each, with a 16-bit shown flag at byte HOTSEAT_BOX_SHOWN.
std::uint8_t hotseat_system_box[8][HOTSEAT_BOX_BYTES];
std::uint8_t hotseat_map_scale[8];
// Where Save_Mouse_List keeps the pointer list and Restore_Mouse_List reads it back.
s_mouse_list saved_mouse_list[SAVED_MOUSE_LIST_MAX];
std::int16_t saved_mouse_list_count;

namespace {

// Constant tables copied into the globals above on every reset, so values changed in a game do not
// carry into the next one.
constexpr std::uint8_t kRemapGray[10] = {0, 4, 9, 15, 22, 30, 39, 48, 56, 64};
constexpr std::int16_t kRingRadius[NUM_SYSTEM_RINGS] = {21, 33, 45, 57, 69};
constexpr std::uint8_t kRotPlanDim[5] = {19, 20, 22, 22, 24};
// The hot-seat system box's shown flag: the int16 at byte 4 of each entry.
constexpr int HOTSEAT_BOX_SHOWN = 4;

// Everything that does not depend on the game: also the load-time values.
void Set_Start_Values() {
  std::copy(std::begin(kRemapGray), std::end(kRemapGray), remap_gray_percentages);
  std::copy(std::begin(kRingRadius), std::end(kRingRadius), system_display_ring_radius);
  std::copy(std::begin(kRotPlanDim), std::end(kRotPlanDim), rot_plan_dim);
  galaxy_map_width = 160;
  galaxy_map_height = 117;
  blue_color1 = 59;
  blue_color2 = 61;
  red_color1 = 73;
  red_color2 = 76;
  red_color_pulse_value = 0;
  red_color_pulse_incr = 1;
  for (int i = 0; i < NUM_BLACK_HOLE_ANIMS; ++i) {
    // Black-hole animation counters start staggered at 0, 2, 4 and so on.
    black_hole_anim_count[i] = static_cast<std::uint8_t>(2 * i);
  }
  // Every saved-box slot is marked empty with NO_SAVED_BOX.
  for (s_saved_box& b : saved_boxes) b = {NO_SAVED_BOX, 0};
  fleet_movement_bar_value = 102;
  selected_star_color_mod = 1;
  officer_scrn_type = 1;
  fltscrn_support_button_status = fltscrn_combat_button_status = 1;
  set_fade_for_first_fltpop = draw_ship_icons_flag = 1;
  // Each chained assignment gives every name in it the same value; these ids start at -1, while
  // the flags further down start at 0.
  galaxy_map_scanned_star = officer_star_displayed = animated_star = first_node_ptr_in_stack = -1;
  eta_star_id = stencil_box_id = fleet_ship_scanned = system_icon_scanned = -1;
  main_screen_ship_icon_scanned = add_help_fields = -1;
  FULL_DRAW_SCREEN_FLAG = 0;
  draw_main_screen_to_back = skip_fields = 0;
  multi_colored_line_start = multi_colored_box_color_start = 0;
  selected_star_color_offset = 0;
  previous_report = already_faded_into_main_screen = 0;
  animated_star_frame_count = first_fleet_movement_icon = 0;
  draw_main_screen_stencilled = global_var = draw_expanding_box = just_moved_stack = 0;
  draw_system_display_without_button = 0;
  stardate_at_beg_of_turn = 0;
  player_has_ship_in_system = next_turn_hit = 0;
  main_screen_fade_in_flag = fleet_box_ships_saved = get_distance_between_stars = 0;
}

// memcpy writes the 16-bit value at any byte offset with no alignment need, in the machine's own
// byte order.
void Set_Int16(std::uint8_t* bytes, std::int16_t v) {
  std::memcpy(bytes, &v, sizeof v);
}

}  // namespace

// Applies the game-independent start values, zeroes the map's star offsets, clears hot-seat state
// in a hot-seat game, then sets each hot-seat system box's shown flag.
void Kestin_Defaults() {
  // The saved view (the map's scale and background, the stars' twinkle, the
  // boxes' shown flags) was set before by the model (Set_Saved_View_Defaults).
  Set_Start_Values();
  // Values of the map's own modules.
  mainscr_palette = -1;
  far_star_x = far_star_y = mid_star_x = mid_star_y = near_star_x = near_star_y = 0;
  // Only a hot-seat game clears the per-player fleet box, system box and map scale stores; other
  // game types keep their contents.
  if (game_type == GAME_HOTSEAT) {
    std::memset(hotseat_fleet_box, 0, sizeof hotseat_fleet_box);
    std::memset(hotseat_system_box, 0, sizeof hotseat_system_box);
    std::memset(hotseat_map_scale, 0, sizeof hotseat_map_scale);
  }
  // Runs for every game type: all eight entries get box_off_flag[0] as their shown flag, whether
  // or not they were cleared above.
  for (auto& box : hotseat_system_box) Set_Int16(box + HOTSEAT_BOX_SHOWN, box_off_flag[0]);
  // Fleet icon selections are cleared for every game type.
  std::memset(fleet_icon_selection_status, 0, sizeof fleet_icon_selection_status);
}

namespace {

// Unlike Kestin_Defaults, always clears the hot-seat system boxes and scales whatever the game
// type, and also empties the saved pointer list. It does not touch hotseat_fleet_box or the star
// offsets.
void Reset_Main_Screen_Start_Values() {
  Set_Start_Values();
  std::memset(hotseat_system_box, 0, sizeof hotseat_system_box);
  std::memset(hotseat_map_scale, 0, sizeof hotseat_map_scale);
  std::memset(saved_mouse_list, 0, sizeof saved_mouse_list);
  saved_mouse_list_count = 0;
}

// The comma operator runs the reset during static initialisation, so these globals hold their
// start values before main runs.
[[maybe_unused]] const bool start_values_set = (Reset_Main_Screen_Start_Values(), true);
// Registers the same reset under this name, so it can run again when the modules are reset.
Module_Reset_Registration reset_main_screen_start_values("main screen start values",
                                                         Reset_Main_Screen_Start_Values);

}  // namespace
