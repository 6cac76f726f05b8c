// Opening, redrawing underneath and closing the main screen's popups, and
// the stack of their field lists.
#include "game/mainscreen/popups/frame.h"

#include "engine/allocate/allocate.h"
#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/popups/popup_text.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/moveable_box.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/field_kit.h"
#include "game/ui/screen.h"

const char* const MAINPUPS_ARCHIVE = "MAINPUPS.LBX";
const std::uint8_t popup_text_colors[4] = {159, 160, 161, 162};
const std::uint8_t popup_panel_colors[3] = {110, 113, 115};
const std::uint8_t popup_title_colors[3] = {0, 17, 19};

// Top-left corner of the current popup, centred on the point (320, 240) by Do_Popup_Setup.
std::int16_t g_x, g_y;
std::int16_t g_star_n;
std::int32_t sys_disp_star_handle;
// Set back to 1 by each cleanup. Setup clears it when the popup opens over any screen but the main
// one, which turns off map centring and the plasma box.
std::uint8_t explode_flag = 1;
// How many screens underneath have had their draw callbacks saved: 0, 1, or 2 and above.
std::int16_t autofunction_ctr;
Auto_Function tamb_saved_autofunction, tamb_saved_autofunction2;
// Depth of the field-list stack in stats_array, at most POPUP_MAX_LEVELS.
std::int16_t num_field_saves;
s_field_stats stats_array[POPUP_MAX_LEVELS];
std::uint8_t full_draw;
std::uint8_t no_flicker_between_mainpups_flag;
std::int16_t g_refresh_mode;
std::uint8_t* anims[POPUP_ANIMS];
std::int16_t mp_fields[POPUP_FIELDS];
std::int8_t g_special;
const char* g_msg_ptr;
std::int16_t g_player_n = -1, g_officer = -1;
std::int16_t last_scanned_field = -1;

namespace {

constexpr int SYSTEM_FRAME_ENTRY = 73;
constexpr int INPUT_DELAY = 3;

// What a popup changed and gives back when it closes.
struct s_popup_level {
  std::int32_t refresh;
  std::int32_t memory_used;
  s_help_list* help;
  std::int16_t help_count;
  std::int16_t help_active;
  const s_mouse_list* pointers;
  std::int16_t pointer_count;
  Auto_Function function;
  std::int16_t auto_active;
  std::int16_t auto_delay;
};

// The stack of open popups, indexed by popup_depth; entries are pushed by Do_Popup_Setup and
// popped by Do_Popup_Cleanup.
s_popup_level popup_levels[POPUP_MAX_LEVELS];
std::int16_t popup_depth;
// The memory mark taken before the next popup's first picture, -1 none.
std::int32_t pending_mark = -1;

// Runs a saved callback as a full redraw.
void Run_Full(Auto_Function fn) {
  if (fn == nullptr) return;
  FULL_DRAW_SCREEN_FLAG = 1;
  full_draw = 1;
  Set_Page_Off();
  fn();
}

// Runs a saved callback with the popups' own full-draw flag: a popup below
// draws itself whole, a screen below draws its frame as usual.
void Run_Popup_Full(Auto_Function fn) {
  if (fn == nullptr) return;
  full_draw = 1;
  Set_Page_Off();
  fn();
}

}  // namespace

bool Popup_Can_Show(const char* archive) {
  // Needs an off-page buffer, a way for input to arrive, and the archive present. All three must
  // hold.
  return off_page_buffer != nullptr && Input_Can_Come() && Archive_Exists(archive);
}

void Popup_Mark_Pictures() {
  // Only the first call after a popup setup records the mark. Pictures loaded afterwards sit above
  // it and are released together at cleanup.
  if (pending_mark < 0) pending_mark = Block_Used(Box_Memory_Block());
}

std::uint8_t* Popup_Picture(const char* archive, int entry) {
  Popup_Mark_Pictures();
  return Far_Reload_Next(archive, entry, Box_Memory_Block());
}

std::uint8_t* Popup_System_Frame() {
  // Returns null when there is no cache segment.
  if (global_cache_seg == nullptr) return nullptr;
  return Buffer_Reload(MAIN_PICTURES_ARCHIVE, SYSTEM_FRAME_ENTRY, global_cache_seg);
}

int Popup_Depth() {
  return popup_depth;
}

// Every call must be paired with Do_Popup_Cleanup, which restores the saved help list, pointers,
// auto function and refresh mode in reverse order. A fourth nested popup exits the program.
void Do_Popup_Setup(int star_index, std::uint8_t* background) {
  if (popup_depth >= POPUP_MAX_LEVELS) {
    Exit_With_Message("Popup_Setup: more than three popups opened at once");
  }
  Popup_Mark_Pictures();
  s_popup_level& level = popup_levels[popup_depth++];
  level.memory_used = pending_mark;
  pending_mark = -1;
  level.help = help_struct_pointer;
  level.help_count = help_list_count;
  level.help_active = help_list_active;
  level.pointers = current_mouse_list;
  level.pointer_count = current_mouse_list_count;
  level.function = function;
  level.auto_active = auto_active_flag;
  level.auto_delay = auto_function_delay;

  if (current_screen != SCREEN_MAIN) explode_flag = 0;
  level.refresh = Get_Refresh_Mode();
  g_refresh_mode = static_cast<std::int16_t>(level.refresh);
  Set_Refresh_Stencil();

  int width = 0, height = 0;
  if (background != nullptr) {
    const s_animation_header h = Picture_Header(background);
    width = h.ddx;
    height = h.ddy;
  }
  // For example, a 200 by 100 background gives g_x 220 and g_y 190. A null background puts the
  // corner at the centre point itself.
  g_x = static_cast<std::int16_t>(320 - width / 2);
  g_y = static_cast<std::int16_t>(240 - height / 2);

  // -1 means the star of the current player's home planet. Home planet 0, a negative value or an
  // out-of-range player falls back to star 0.
  if (star_index == -1) {
    const int home =
        PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS ? player[PLAYER_NUM].home_planet : -1;
    star_index = home > 0 && home < MAX_PLANETS ? planet[home].star : 0;
  }
  g_star_n = static_cast<std::int16_t>(star_index);
  sys_disp_star_handle = star_index;

  Clear_Mouse_Buffer();
  Set_Input_Delay(INPUT_DELAY);
  Set_Mouse_List(mouse_list_arrow, 1);
  Reset_Window();
  Clip_Off();
  Copy_Off_To_Back();
  Set_Page_Off();

  // Over the map the popup grows out of its star: the map centres on the
  // star when it is in view.
  const bool valid_star = star_index >= 0 && star_index < NUM_STARS && star_index < MAX_STARS;
  const bool star_in_view = explode_flag != 0 && valid_star && Star_On_Screen(star_index);
  if (star_in_view) Center_Map(star[star_index].x, star[star_index].y);

  // The screen underneath, drawn once as the popup's background.
  if (autofunction_ctr == 0) {
    tamb_saved_autofunction = function;
    if (tamb_saved_autofunction != nullptr) tamb_saved_autofunction();
    if (!star_in_view && no_flicker_between_mainpups_flag == 0) {
      Toggle_Pages();
      Run_Popup_Full(tamb_saved_autofunction);
    }
    ++autofunction_ctr;
  } else if (autofunction_ctr == 1) {
    tamb_saved_autofunction2 = function;
    Run_Popup_Full(tamb_saved_autofunction);
    Run_Popup_Full(tamb_saved_autofunction2);
    ++autofunction_ctr;
  }
  Set_Page_Off();

  // The plasma box grows from the star's screen position to the popup's rectangle, only with the
  // main-popups option on and no field list already saved.
  if (explode_flag != 0 && valid_star) {
    Draw_Visible_Fields();
    if (settings.option_main_popups != 0 && num_field_saves < 1) {
      if (cur_map_scale != max_map_scale && !Star_On_Screen(star_index)) {
        Center_Map(star[star_index].x, star[star_index].y);
      }
      std::int16_t sx = 0, sy = 0;
      Get_Star_Draw_Coords(star_index, &sx, &sy);
      Draw_Exploding_Plasma_Box(sx, sy, g_x, g_y, width, height, SYSTEM_BOX);
    }
  }
  no_flicker_between_mainpups_flag = 0;
  full_draw = 1;
}

void Do_Popup_Cleanup() {
  Tamb_Pop_Fields();
  Deactivate_Auto_Function();
  // The counter never goes below 0.
  if (autofunction_ctr > 0) --autofunction_ctr;
  Copy_Back_To_Off();
  FULL_DRAW_SCREEN_FLAG = 1;
  draw_system_display_without_button = 0;
  explode_flag = 1;
  // With no popup open, the screen state is reset but input settings and the level stack are left
  // as they are.
  if (popup_depth <= 0) return;
  const s_popup_level& level = popup_levels[--popup_depth];
  // Releases every picture loaded since this popup's mark.
  if (level.memory_used >= 0) Set_Block_Used(Box_Memory_Block(), level.memory_used);
  function = level.function;
  auto_active_flag = level.auto_active;
  auto_function_delay = level.auto_delay;
  Set_Refresh_Mode(level.refresh);
  g_refresh_mode = static_cast<std::int16_t>(level.refresh);
  help_struct_pointer = level.help;
  help_list_count = level.help_count;
  help_list_active = level.help_active;
  // With no saved pointer list, the arrow pointer is used.
  if (level.pointers != nullptr && level.pointer_count > 0) {
    Set_Mouse_List(level.pointers, level.pointer_count);
  } else {
    Set_Mouse_List(mouse_list_arrow, 1);
  }
  Clear_Mouse_Buffer();
  Set_Input_Delay(INPUT_DELAY);
}

void Tamb_Push_Fields() {
  // Counts outside 0..POPUP_MAX_LEVELS - 1 exit the program instead of writing past stats_array.
  if (num_field_saves < 0 || num_field_saves >= POPUP_MAX_LEVELS) {
    Exit_With_Message("Tamb_Push_Fields: a fourth nested popup field list was refused");
  }
  Save_Field_Stats(&stats_array[num_field_saves++]);
}

void Tamb_Pop_Fields() {
  if (num_field_saves <= 0) return;
  Restore_Field_Stats(&stats_array[--num_field_saves]);
}

// Redraws the saved screens below the current popup, the lower one first. The counter reads 0
// while both callbacks run and is restored afterwards.
void Mainpups_Tested_Execute_Autofunction() {
  dont_draw_main_screen_to_back = 1;
  if (autofunction_ctr == 1) {
    Run_Full(tamb_saved_autofunction);
  } else if (autofunction_ctr >= 2) {
    const std::int16_t saved = autofunction_ctr;
    autofunction_ctr = 0;
    Run_Full(tamb_saved_autofunction);
    Run_Full(tamb_saved_autofunction2);
    autofunction_ctr = saved;
  }
  Set_Page_Off();
  FULL_DRAW_SCREEN_FLAG = 0;
  dont_draw_main_screen_to_back = 0;
}

namespace {

// Registered as a module reset, this empties the popup stack and every saved level.
void Reset_Popup_Frame() {
  popup_depth = 0;
  for (s_popup_level& l : popup_levels) l = s_popup_level{};
}

Module_Reset_Registration reset_popup_frame("popup frame", Reset_Popup_Frame);

const Initial_Values initial_popup_frame_values{pending_mark};
const Initial_Values initial_popup_frame{g_x,
                                         g_y,
                                         g_star_n,
                                         sys_disp_star_handle,
                                         explode_flag,
                                         autofunction_ctr,
                                         tamb_saved_autofunction,
                                         tamb_saved_autofunction2,
                                         num_field_saves,
                                         stats_array,
                                         full_draw,
                                         no_flicker_between_mainpups_flag,
                                         g_refresh_mode,
                                         anims,
                                         mp_fields,
                                         g_special,
                                         g_msg_ptr,
                                         g_player_n,
                                         g_officer,
                                         last_scanned_field};

}  // namespace

void Set_Popup_Text_Font() {
  // Expands the four text colours to the eight-entry ramp the font style takes, repeating the
  // later colours to fill it.
  const std::uint8_t ramp[8] = {popup_text_colors[0], popup_text_colors[1], popup_text_colors[1],
                                popup_text_colors[2], popup_text_colors[2], popup_text_colors[3],
                                popup_text_colors[3], popup_text_colors[3]};
  Set_Font_Style_Shadow_Down(1, ramp);
}

void Set_Popup_Panel_Font(int style) {
  // The last four ramp entries repeat the third panel colour.
  const std::uint8_t ramp[8] = {popup_panel_colors[0], popup_panel_colors[1], popup_panel_colors[1],
                                popup_panel_colors[2], popup_panel_colors[2], popup_panel_colors[2],
                                popup_panel_colors[2], popup_panel_colors[2]};
  Set_Font_Style(style, ramp);
}
