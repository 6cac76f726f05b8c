// The main screen's zoom commands and the zoom-box mode in which the player
// picks the part of the map to zoom into.
#include <algorithm>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/gamedata.h"
#include "game/model/map/saved_view.h"
#include "game/model/map/scale.h"
#include "game/model/startup.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"

namespace {

// Zoom-in is accepted only while cur_map_scale is above this; at 10 or less a zoom-in press does
// nothing, not even clearing the twinkling stars.
constexpr int kSmallestScale = 10;
// After a zoom into the box, all six star-layer offsets are set to this one value.
constexpr std::int16_t kParallaxAfterZoom = 22;

// A button number of zero or less never matches, so an unset button cannot match a field that has
// the same value.
bool Is_Zoom_Field(int field, std::int16_t f) {
  return f > 0 && field == f;
}

// Moves the map origin by the box's offset from MAP_SCREEN_ORIGIN, converted up to map units, then
// takes the scale from zoom_count.
void Zoom_Into_Box() {
  Restore_Boxes();
  End_Zoom_Box_Mode();
  cur_map_x =
      static_cast<std::int16_t>(cur_map_x + Get_Up_Scaled_Value(zoom_box_x - MAP_SCREEN_ORIGIN));
  cur_map_y =
      static_cast<std::int16_t>(cur_map_y + Get_Up_Scaled_Value(zoom_box_y - MAP_SCREEN_ORIGIN));
  // End_Zoom_Box_Mode resets zoom_in and zoom_in_presses but not zoom_count, so the level the
  // player stepped to during the mode is still here.
  cur_map_scale = Get_Map_Scale(zoom_count);
  Clamp_Map_Origin(&cur_map_x, &cur_map_y);
  far_star_x = far_star_y = mid_star_x = mid_star_y = near_star_x = near_star_y =
      kParallaxAfterZoom;
  draw_main_screen_to_back = 1;
}

}  // namespace

// The map is captured before Darken_Fill darkens the map window, and the auto function changes to
// the zoom drawer last, once the back page holds the darkened screen.
void Start_Zoom_Box_Mode() {
  Set_Palette_Changes(0, 255);
  Update_Glass_Remap_Colors();
  Set_Refresh_Full();
  Set_Page_Off();
  Draw_Mini_Main_Screen();
  Reset_Window();
  Clip_Off();
  Capture_Map_For_Zoom_Box();
  Darken_Fill(MAP_WINDOW_X1, MAP_WINDOW_Y1, MAP_WINDOW_X2, MAP_WINDOW_Y2);
  Copy_Off_To_Back();
  Set_Refresh_Stencil();
  Assign_Auto_Function(Draw_Main_Screen_For_Zooming, 1);
}

// zoom_in_presses goes back to 0, so the next zoom-in press saves and removes the boxes again.
void End_Zoom_Box_Mode() {
  zoom_in = 0;
  zoom_in_presses = 0;
  Set_Mouse_List(mouse_list_arrow, 1);
  Assign_Auto_Function(Draw_Main_Screen, 1);
  Install_Main_Screen_Help();
  // Boxes taken away for the mode come back however it ends.
  Restore_Boxes();
  draw_main_screen_to_back = 1;
}

void Do_Zoom_Commands(int field) {
  const bool zoom_in_key = Is_Zoom_Field(field, zoom_in_button);
  const bool zoom_out_key = Is_Zoom_Field(field, zoom_out_button);
  // This runs even when skip_fields stops the rest below, whenever a press would change the scale.
  if ((zoom_out_key && cur_map_scale < max_map_scale) ||
      (zoom_in_key && cur_map_scale > kSmallestScale)) {
    Clear_Twinkling_Star_Data();
    Deactivate_Help_List();
  }
  if (skip_fields != 0) return;
  if (zoom_in_key && cur_map_scale > kSmallestScale) {
    // Boxes are saved only on the first press of a series; later presses leave them as they are.
    if (zoom_in_presses == 0) Save_And_Remove_Boxes();
    ++zoom_in_presses;
    if (zoom_in == 0) Start_Zoom_Box_Mode();
    zoom_in = 1;
    Clear_Fields_Above(last_field);
    Add_Map_Fields();
    Set_Mouse_List(mouse_list_zoom, 1);
    // Each further press steps zoom_count down by one and stops at 0, e.g. 2, 1, 0, 0.
    zoom_count = static_cast<std::int16_t>(std::max(zoom_count - 1, 0));
    draw_main_screen_to_back = 1;
    return;
  }
  // During the mode, zoom-out raises zoom_count toward a limit. With max_zoom_count 3 and a scale
  // level of 2, the limit is 2, so a count of 1 becomes 2 and the mode ends without zooming.
  if (zoom_out_key && zoom_in != 0) {
    const int limit = std::min<int>(max_zoom_count, Map_Scale_To_Zoom_Level());
    zoom_count = static_cast<std::int16_t>(std::min(zoom_count + 1, limit));
    if (zoom_count >= limit) End_Zoom_Box_Mode();
    return;
  }
  if (zoom_out_key && cur_map_scale < max_map_scale) {
    Zoom_Out_View();
    zoom_in_presses = 0;
    return;
  }
  // A click anywhere on the screen during the mode zooms into the chosen box.
  if (zoom_in != 0 && Is_Zoom_Field(field, whole_screen_field)) Zoom_Into_Box();
}
