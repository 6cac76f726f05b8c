// The main screen's state, its field list and the screen block it shares
// with the screens of the same memory layout.
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/graphics/bitmap.h"
#include "engine/init/reset.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/moveable_box.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/sounds.h"

// Each of these starts from the values Reset_Main_Screen gives it during static initialisation.
s_mouse_xy mouse_xy;
std::int16_t game_button, next_button, zoom_in_button, zoom_out_button;
std::int16_t colonies_button, planets_button, fleets_button, leaders_button;
std::int16_t races_button, info_button;
std::int16_t treasury_window_field, command_points_window_field, food_window_field;
std::int16_t freighters_window_field, research_window_field, whole_screen_field;
std::int16_t exit_game_hot_key, main_screen_grid_field;
std::int16_t all_tech_cheat, more_money_cheat, get_tech_cheat, omniscience_cheat, hi_score_cheat;
std::int16_t last_field;
std::int16_t main_screen_grid_x, main_screen_grid_y;
std::uint8_t zoom_in;
std::int16_t zoom_in_presses;
std::uint8_t merging_relocations;
std::int16_t main_screen_scanned_star;
std::uint8_t clear_fleet_fields;
std::int16_t moving_a_stack;
std::uint8_t warn_about_cheaters;
std::uint8_t check_next_turn_exit_field;
std::int16_t global_exit_field;
std::uint8_t force_main_screen_fade, at_least_one_tactical_combat;
std::uint8_t mainscr_fade_palette_shared;
std::int16_t system_star_id_for_auto_select;
std::int16_t system_star_id;
std::uint8_t at_least_one_report;
std::uint8_t skip_draw_system_planets;
// The zoom box's magnifier (hot spot centred); the arrow with a cross that
// picks a first star and the arrow with a flag of a second star or a
// relocation target (hot spots at the top left: star fields are circles,
// tested at the pointer itself).
s_mouse_list mouse_list_zoom[1] = {{19, 12, 0, 0, 639, 479}};
s_mouse_list mouse_list_first_star[1] = {{2, 0, 0, 0, 639, 479}};
s_mouse_list mouse_list_second_star[1] = {{20, 0, 0, 0, 639, 479}};
std::uint8_t* other_ship_pictures_seg;
std::uint8_t* main_screen_bitmap_seg;

namespace {

// The fields rebuilt every pass, and the cheat words kept below last_field.
std::int16_t* const kScreenFields[] = {
    &game_button,           &next_button,
    &zoom_in_button,        &zoom_out_button,
    &colonies_button,       &planets_button,
    &fleets_button,         &leaders_button,
    &races_button,          &info_button,
    &treasury_window_field, &command_points_window_field,
    &food_window_field,     &freighters_window_field,
    &research_window_field, &whole_screen_field,
    &exit_game_hot_key,     &main_screen_grid_field,
};
// Kept apart from the screen fields so that Null_Screen_Fields can null the screen fields while
// the cheat words keep their numbers.
std::int16_t* const kCheatFields[] = {&all_tech_cheat, &more_money_cheat, &get_tech_cheat,
                                      &omniscience_cheat, &hi_score_cheat};

// Also clears the field numbers of each moveable box kind.
void Null_Screen_Fields() {
  for (std::int16_t* f : kScreenFields) *f = FIELD_NONE;
  for (int kind = 0; kind < NUM_MOVEABLE_BOXES; ++kind) Clear_Moveable_Box_Fields(kind);
}

// Narrows the int field numbers returned by the field functions to the int16 globals that hold
// them.
std::int16_t Field(int n) {
  return static_cast<std::int16_t>(n);
}

// Shared by the normal and zoom-box field lists, so the zoom buttons sit at the same place in both
// modes.
void Add_Zoom_Buttons() {
  zoom_in_button =
      Field(Add_Button_Field(244, 428, "", main_zoom_in_button_seg, "+", SOUND_BUTTON_CLICK));
  zoom_out_button =
      Field(Add_Button_Field(244, 455, "", main_zoom_out_button_seg, "-", SOUND_BUTTON_CLICK));
}

// The 0xFF fill sets every int16 entry of mouse_xy to -1 ("none"); every field number starts as
// FIELD_NONE.
void Reset_Main_Screen() {
  std::memset(&mouse_xy, 0xFF, sizeof mouse_xy);
  for (std::int16_t* f : kScreenFields) *f = FIELD_NONE;
  for (std::int16_t* f : kCheatFields) *f = FIELD_NONE;
  last_field = 0;
  main_screen_grid_x = main_screen_grid_y = 0;
  zoom_in = 0;
  zoom_in_presses = 0;
  merging_relocations = 0;
  main_screen_scanned_star = -1;
  clear_fleet_fields = 1;
  moving_a_stack = 0;
  warn_about_cheaters = 0;
  check_next_turn_exit_field = 0;
  global_exit_field = FIELD_NONE;
  force_main_screen_fade = at_least_one_tactical_combat = 0;
  mainscr_fade_palette_shared = 0;
  system_star_id_for_auto_select = 0;
  system_star_id = -1;
  officer_screen_return_screen = 0xFF;
  at_least_one_report = 0;
  skip_draw_system_planets = 0;
  other_ship_pictures_seg = main_screen_bitmap_seg = nullptr;
}

// Runs the reset once during dynamic initialisation, then hands Reset_Main_Screen to
// Module_Reset_Registration under the name "main screen".
[[maybe_unused]] const bool main_screen_initialised = (Reset_Main_Screen(), true);
Module_Reset_Registration reset_main_screen("main screen", Reset_Main_Screen);

}  // namespace

// Without a screen block, the pointers keep their values, which are null after a reset. The ship
// pictures take the first 76000 bytes, and the 60 by 60 bitmap is allocated after them, so the two
// calls must stay in this order.
void Allocate_First_Screen_Seg() {
  if (screen_seg == nullptr) return;
  other_ship_pictures_seg = Allocate_First_Block(screen_seg, OTHER_SHIP_PICTURES_SIZE);
  main_screen_bitmap_seg = Allocate_Next_Block(
      screen_seg, Get_Bitmap_Size(MAIN_SCREEN_BITMAP_SIZE, MAIN_SCREEN_BITMAP_SIZE));
}

bool Is_Main_Screen_Palette() {
  switch (previous_screen) {
    case SCREEN_MAIN:
    case SCREEN_GAME_MENU:
    case 11:
    case SCREEN_NEXT_TURN:
    case SCREEN_DISTANCE:
    case SCREEN_COLONIZE:
    case SCREEN_OUTPOSTS:
    case SCREEN_SCRAP_FREIGHTERS:
    case SCREEN_RESEARCH:
    case SCREEN_REPORTS:
    case SCREEN_TURN_SUMMARY:
    case SCREEN_COMMAND_POINTS:
      return true;
    default:
      return false;
  }
}

// An index outside the player array is ignored; kind is kept in a byte, and
// Warn_About_Cheating_Players treats any non-zero cheat_kind as a cheat.
void Set_Player_Cheated_Flag(int player_index, int kind) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  player[player_index].cheated = 1;
  player[player_index].cheat_kind = static_cast<std::uint8_t>(kind);
}

// Unlike Null_Screen_Fields, this also nulls the cheat words, so it comes before Add_Cheats
// whenever the field list is rebuilt whole.
void Set_Main_Screen_Fields_To_Null() {
  Null_Screen_Fields();
  for (std::int16_t* f : kCheatFields) *f = FIELD_NONE;
}

// last_field takes the last cheat field added, so Clear_Fields_Above(last_field) in the main loop
// removes every field after the cheat words.
void Add_Cheats() {
  all_tech_cheat = Field(Add_Multi_Hot_Key_Field("GALILEON"));
  more_money_cheat = Field(Add_Multi_Hot_Key_Field("CASHY"));
  get_tech_cheat = Field(Add_Multi_Hot_Key_Field("TORAX"));
  omniscience_cheat = Field(Add_Multi_Hot_Key_Field("OVERSKY"));
  hi_score_cheat = Field(Add_Multi_Hot_Key_Field("TALLY"));
  last_field = hi_score_cheat;
}

// In zoom-box mode, the other screen fields are nulled so that none of their old numbers matches
// an input. Only the zoom buttons are added, with a hidden field over the whole screen that takes
// a click anywhere.
void Add_Map_Fields() {
  if (zoom_in != 0) {
    Null_Screen_Fields();
    Add_Zoom_Buttons();
    whole_screen_field = Field(Add_Hidden_Field(0, 0, 639, 479, "", SOUND_WINDOW_CLICK));
    return;
  }
  game_button = Field(Add_Button_Field(249, 5, "", main_game_button_seg, "G", SOUND_WINDOW_CLICK));
  next_button =
      Field(Add_Button_Field(544, 441, "", main_next_turn_button_seg, "T", SOUND_BUTTON_CLICK));
  Add_Zoom_Buttons();
  colonies_button = Field(Add_Irregular_Button_Field(17, 434, 79, 471, "", main_colonies_button_seg,
                                                     0, 425, "C", SOUND_BUTTON_CLICK));
  planets_button = Field(Add_Irregular_Button_Field(91, 434, 154, 471, "", main_planets_button_seg,
                                                    0, 425, "P", SOUND_BUTTON_CLICK));
  fleets_button = Field(Add_Irregular_Button_Field(167, 434, 230, 471, "", main_fleets_button_seg,
                                                   0, 425, "F", SOUND_BUTTON_CLICK));
  leaders_button = Field(Add_Irregular_Button_Field(312, 435, 379, 471, "", main_leaders_button_seg,
                                                    306, 425, "L", SOUND_BUTTON_CLICK));
  races_button = Field(Add_Irregular_Button_Field(386, 435, 453, 471, "", main_races_button_seg,
                                                  306, 425, "R", SOUND_BUTTON_CLICK));
  info_button = Field(Add_Irregular_Button_Field(462, 435, 526, 471, "", main_info_button_seg, 306,
                                                 425, "I", SOUND_BUTTON_CLICK));
  treasury_window_field = Field(Add_Hidden_Field(545, 49, 613, 119, "", SOUND_WINDOW_CLICK));
  command_points_window_field = Field(Add_Hidden_Field(545, 122, 613, 192, "", SOUND_WINDOW_CLICK));
  food_window_field = Field(Add_Hidden_Field(545, 197, 613, 267, "", SOUND_WINDOW_CLICK));
  freighters_window_field = Field(Add_Hidden_Field(545, 270, 613, 340, "", SOUND_WINDOW_CLICK));
  research_window_field = Field(Add_Hidden_Field(545, 344, 613, 415, "", SOUND_WINDOW_CLICK));
  Add_Moveable_Box_Fields();
  exit_game_hot_key = Field(Add_Multi_Hot_Key_Field("Q"));
  // The grid field writes the cell it reports into main_screen_grid_x and main_screen_grid_y,
  // which Click_Scan and Scroll_To_Click read.
  main_screen_grid_field =
      Field(Add_Grid_Field(22, 22, 1, 1, 506, 400, &main_screen_grid_x, &main_screen_grid_y, 0));
}

// The flag makes the next Enter_Main_Screen fade even when the palette is shared;
// Fade_Into_Main_Screen clears it.
void Force_Main_Screen_Fade() {
  force_main_screen_fade = 1;
}
