// Screen 28, the star distances: over the dimmed main screen the player
// clicks a first star; the star under the pointer becomes the second, and
// once the pointer has rested on it for two frames its distance in parsecs
// (or the black hole that blocks the way) is printed beside it, with a
// crawling line between the two. The pointer shows which star a click
// picks: its first-star shape until one is chosen, its second-star shape
// after.
#include <algorithm>
#include <cstdio>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/mainscreen/turnstart/turn_start.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/main_pictures.h"
#include "game/model/map/geometry.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"

std::int16_t star_button[MAX_STARS];

namespace {

constexpr int kFirstStar = 3;  // screen_data words
constexpr int kSecondStar = 4;
constexpr int kDistanceKey = FIELD_F1 - 8;  // F9
constexpr int kLabelGap = 10;
constexpr int kLabelRightLimit = 522;
constexpr int kLabelStyle = 2;
constexpr std::uint8_t kBlockedColors[8] = {76, 80, 78, 80, 80, 80, 80, 80};
constexpr std::uint8_t kDistanceColors[8] = {112, 114, 113, 114, 114, 114, 114, 114};

std::int16_t map_field = -1000;
std::int16_t whole_field = -1000;
std::int16_t escape_field = -1000;
// The second star of the frame before (-1 none).
std::int16_t last_second_star = -1;

int Star_Of_Field(int field) {
  if (field == 0) return -1;
  const int f = field < 0 ? -field : field;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    if (star_button[s] == f) return s;
  }
  return -1;
}

}  // namespace

void Add_Star_Fields() {
  for (std::int16_t& f : star_button) f = -1000;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    std::int16_t x, y;
    Get_Star_Draw_Coords(s, &x, &y);
    const int size = star[s].spectral_class == SPECTRAL_BLACK_HOLE ? Black_Hole_Dimension()
                                                                   : Get_Star_Anim_Dimension(s);
    const int radius = std::max(1, size / 2 - 2);
    star_button[s] = static_cast<std::int16_t>(Add_Clipped_Circle_Field(x, y, radius, "", -1));
  }
}

bool Star_Distance_Label(int first_star, int second_star, char* out, int size) {
  if (!Valid_Star(first_star) || !Valid_Star(second_star)) {
    if (size > 0) out[0] = 0;
    return false;
  }
  const std::uint8_t bits = star[first_star].black_hole_paths[second_star / 8];
  const bool blocked = ((bits >> (second_star % 8)) & 1) != 0;
  if (blocked) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", Q_Message(QS_PATH_THROUGH_BLACK_HOLE));
  } else {
    const int parsecs = static_cast<int>(Parsecs_Between_Stars(first_star, second_star));
    Format_Count_Message(out, size, QS_PARSECS_OUT, parsecs, "%d", "%d", parsecs);
  }
  return blocked;
}

bool Distance_Label_Shows(int first_star, int hovered_star, std::int16_t* second_star) {
  if (Valid_Star(first_star) && Valid_Star(hovered_star) && hovered_star != first_star) {
    *second_star = static_cast<std::int16_t>(hovered_star);
  }
  const bool shows =
      Valid_Star(*second_star) && *second_star != first_star && *second_star == last_second_star;
  last_second_star = *second_star;
  return shows;
}

void Draw_Main_Screen_For_Star_Distances() {
  // The dimmed still screen on the back page, then the map contents.
  Set_Page_Off();
  Copy_Back_To_Off();
  Draw_Main_Main_Screen();
  Set_Window(MAP_WINDOW_X1, MAP_WINDOW_Y1, MAP_WINDOW_X2, MAP_WINDOW_Y2);
  Clip_On();
  const int first = screen_data[kFirstStar];
  if (Valid_Star(first)) {
    Print_Highlighted_Star_Name(first);
    const int hovered = Star_Of_Field(Scan_Input());
    if (Distance_Label_Shows(first, hovered, &screen_data[kSecondStar])) {
      const int second = screen_data[kSecondStar];
      char text[80];
      const bool blocked = Star_Distance_Label(first, second, text, sizeof text);
      Set_Outline_Color(0, 0);
      Set_Font_Style_Outline(kLabelStyle, blocked ? kBlockedColors : kDistanceColors);
      std::int16_t x1, y1, x2, y2;
      Get_Star_Draw_Coords(first, &x1, &y1);
      Get_Star_Draw_Coords(second, &x2, &y2);
      int x = x2 + kLabelGap;
      const int width = Get_String_Width(text);
      if (x + width > kLabelRightLimit) x = kLabelRightLimit - width;
      Print(x, y2 - Get_Font_Height() / 2, text);
      Draw_Directional_Multi_Colored_Line(x1, y1, x2, y2, ship_direction_line_green_colors,
                                          multi_colored_line_start);
    }
  }
  multi_colored_line_start = static_cast<std::int16_t>((multi_colored_line_start + 1) % 8);
  Clip_Off();
  Reset_Window();
}

void Distance_Between_Stars_Screen() {
  // Without a game on a screen there is nothing to measure.
  if (off_page_buffer == nullptr || main_game_button_seg == nullptr || star == nullptr) {
    current_screen = SCREEN_MAIN;
    return;
  }
  Clear_Fields();
  Set_Main_Screen_Fields_To_Null();
  Add_Star_Fields();
  escape_field = static_cast<std::int16_t>(Add_Hot_Key("\x1b"));
  map_field = static_cast<std::int16_t>(Add_Hidden_Field(22, 22, 506, 400, "", SOUND_WINDOW_CLICK));
  whole_field = static_cast<std::int16_t>(Add_Hidden_Field(0, 0, 639, 479, "", -1));
  Assign_Auto_Function(Draw_Main_Screen_For_Star_Distances, TURN_START_DRAW_TICKS);
  screen_data[kFirstStar] = screen_data[kSecondStar] = -1;
  last_second_star = -1;
  // The still screen with the map window's borders dimmed becomes the back
  // page every frame starts from.
  Set_Page_Off();
  Draw_Main_Screen_Filled(0);
  Set_Palette_Changes(0, 255);
  Update_Glass_Remap_Colors();
  _Darken_Fill(0, 0, 21, 479);
  _Darken_Fill(0, 0, 639, 21);
  _Darken_Fill(527, 0, 639, 479);
  _Darken_Fill(21, 421, 527, 479);
  Copy_Off_To_Back();
  Set_Mouse_List(mouse_list_first_star, 1);
  const auto answer = [&](int field) {
    Set_Mouse_List(screen_data[kFirstStar] < 0 ? mouse_list_first_star : mouse_list_second_star, 1);
    const int clicked = Star_Of_Field(field);
    // A right click (on a star, the map or outside it), F9 or Esc; the
    // other function keys do nothing here.
    const bool function_key = field <= FIELD_F1 && field > FIELD_NONE - 1000;
    if (field == kDistanceKey || (field < 0 && !function_key)) return Loop_Step::kLeave;
    if (function_key) field = 0;
    if (clicked >= 0) {
      screen_data[kFirstStar] = static_cast<std::int16_t>(clicked);
      screen_data[kSecondStar] = -1;
    } else if (field != 0 && (field == whole_field || field == escape_field)) {
      return Loop_Step::kLeave;
    }
    Draw_Main_Screen_For_Star_Distances();
    return Loop_Step::kPresent;
  };
  // Nothing on this screen sets global_esc: it is looked at before the loop.
  if (global_esc == 0) Run_Input_Loop(1, answer);
  Set_Mouse_List(mouse_list_arrow, 1);
  Deactivate_Auto_Function();
  Clear_Fields();
  current_screen = SCREEN_MAIN;
}
