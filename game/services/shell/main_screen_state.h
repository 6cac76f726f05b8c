// The main screen's and its popups' state that a new or loaded game starts
// from, the start places of the five movable boxes (game/shell/ui), and the
// shared UI functions many screens use: star-name colours, the rotating
// triple frame, one entry for the message boxes and the saved pointer list.
#pragma once
#include <cstdint>

#include "engine/mouse/mouse.h"

constexpr int SAVED_MOUSE_LIST_MAX = 10;
constexpr int NUM_BLACK_HOLE_ANIMS = 10;
constexpr int NUM_SYSTEM_RINGS = 5;
constexpr int HOTSEAT_BOX_BYTES = 8;
// The text boxes' time-out when global_var asks for one but holds none.
constexpr std::int16_t USER_BOX_DEFAULT_TICKS = 126;
constexpr std::int16_t NO_SAVED_BOX = -1000;

// User_Box types.
enum : int {
  USER_BOX_MESSAGE = 0,
  USER_BOX_CONFIRM = 1,
  USER_BOX_TEXT = 2,
  USER_BOX_WARNING = 3,
  USER_BOX_TIMED_TITLED = 4,
  USER_BOX_TIMED = 5,
};

#pragma pack(push, 1)
// A box taken away for the zoom-box mode: its state and whether it was open.
struct s_saved_box {
  std::int16_t state;  // NO_SAVED_BOX none
  std::uint8_t was_open;
};
#pragma pack(pop)
static_assert(sizeof(s_saved_box) == 3);

// Map and star drawing (the star field sizes and mainscr_palette are the
// map's, map_data.h).
extern std::uint8_t remap_gray_percentages[10];
extern std::int16_t system_display_ring_radius[NUM_SYSTEM_RINGS];
extern std::uint8_t rot_plan_dim[5];
extern std::int16_t galaxy_map_width, galaxy_map_height;
extern std::uint8_t blue_color1, blue_color2, red_color1, red_color2;
extern std::int16_t red_color_pulse_value, red_color_pulse_incr;
extern std::uint8_t black_hole_anim_count[NUM_BLACK_HOLE_ANIMS];
extern std::int16_t selected_star_color_mod, selected_star_color_offset;
extern std::int16_t multi_colored_line_start, multi_colored_box_color_start;
extern std::int16_t animated_star, animated_star_frame_count;
extern std::int16_t galaxy_map_scanned_star;
// Movable boxes (their records and hidden flags: game/model/moveable_box.h).
extern s_saved_box saved_boxes[5];
extern std::int16_t stencil_box_id;
extern std::int16_t draw_expanding_box;
extern std::int16_t draw_system_display_without_button;
extern std::int16_t draw_main_screen_stencilled;
// The fleet box and the fleet screen.
extern std::int16_t fleet_movement_bar_value;
extern std::int16_t fltscrn_support_button_status, fltscrn_combat_button_status;
extern std::uint8_t set_fade_for_first_fltpop;
extern std::uint8_t draw_ship_icons_flag;
extern std::int16_t first_node_ptr_in_stack;
extern std::int16_t eta_star_id;
extern std::int16_t fleet_ship_scanned;
extern std::int16_t system_icon_scanned;
extern std::int16_t main_screen_ship_icon_scanned;
extern std::int16_t first_fleet_movement_icon;
extern std::int16_t just_moved_stack;
extern std::int16_t fleet_box_ships_saved;
extern std::uint8_t player_has_ship_in_system;
// Leaders screen: 0 ship officers, 1 colony leaders.
extern std::int16_t officer_scrn_type;
extern std::int16_t officer_star_displayed;
// Screen bookkeeping (a box that changed the screen below asks it to redraw
// everything with FULL_DRAW_SCREEN_FLAG, game/ui/boxes.h). The next redraw
// rebuilds the main screen's background layer; while skip_fields is set a
// main-screen pass evaluates (almost) no field and then rebuilds the field
// list.
extern std::int16_t draw_main_screen_to_back;
extern std::int16_t skip_fields;
extern std::int16_t add_help_fields;
extern std::uint8_t previous_report;
extern std::uint8_t already_faded_into_main_screen;
extern std::int16_t global_var;
extern std::int32_t stardate_at_beg_of_turn;
extern std::uint8_t next_turn_hit;
extern std::int16_t main_screen_fade_in_flag;
extern std::int16_t get_distance_between_stars;
// Hot-seat players' boxes and map scales.
extern std::uint8_t hotseat_system_box[8][HOTSEAT_BOX_BYTES];
extern std::uint8_t hotseat_map_scale[8];
// The pointer list kept around a box.
extern s_mouse_list saved_mouse_list[SAVED_MOUSE_LIST_MAX];
extern std::int16_t saved_mouse_list_count;

// Start values of a new or loaded game (the model's Set_Defaults tells the
// screens through its notice; the saved view is the model's).
void Kestin_Defaults();

// The star-name colours of an owner (0..7 players, 8..14 the others, any
// other value none), raised by the highlight pulse when highlighted.
void Get_Player_Font_Colors(int owner, int style, std::uint8_t* colors, int highlighted);
// The star-name font of the map's current scale in the player's colours.
void Set_Player_Font_Style(int player_index, int highlighted);
// A frame three pixels thick whose colours rotate from start.
void Draw_Multi_Colored_Box(int x1, int y1, int x2, int y2, const std::uint8_t* colors, int start);
// One entry for the message boxes: full refresh around the box, the
// caller's redraw flag set; the confirmation's answer, else -1.
std::int16_t User_Box(std::int16_t* redraw, const char* text, int type);
void Save_Mouse_List();
void Restore_Mouse_List();
void Clear_Saved_Mouse_List();
int Was_Mouse_List_Saved();
// The bounding box of a picture's visible pixels drawn in a width x height
// bitmap.
void Get_Picture_Actual_Size(std::uint8_t* picture, int width, int height, std::int16_t* out_width,
                             std::int16_t* out_height);
void Read_Windows_Cmdline_File();
