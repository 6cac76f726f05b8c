// Palette fades that every screen change goes through, the colony-palette
// rule, refresh modes and the clipping state.
#include <algorithm>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/ui/screen.h"

std::uint8_t fade_percent;
std::uint8_t fade_speed_in_percent = 10;
std::uint8_t hacky_need_to_fade_to_colony_palette_flag;
std::uint8_t reloaded_ship_palette;

namespace {

constexpr int FADE_IN_STEP = 10;

// One step of a fade-in shown, flipping the drawn page. The darkened
// palette already holds every colour (darkened): the flip must not send the
// undarkened ones back, or the step would flash at full brightness.
void Present() {
  Qov_Update();
  Clear_Palette_Changes(0, 255);
  Toggle_Pages();
}

// The faded screen made black. The palette goes back to its colours with
// the black page, where nothing shows them: a screen drawn after a fade-out
// that does not fade in is shown in its colours, not in the dark. The page
// is black: the next screen's buttons, already added, are drawn when that
// screen shows its own page.
void Black_Pages() {
  Set_Page_Back();
  Fill(0, 0, 639, 479, 0);
  Copy_Back_To_Off();
  Set_Page_Off();
  Set_Palette_Changes(0, 255);
  const std::int16_t drawing = draw_fields_flag;
  draw_fields_flag = 0;
  _TOGGLE_PAGES();
  draw_fields_flag = drawing;
}

}  // namespace

void Fast_Fade_Out() {
  if (fade_percent != 0) return;
  Set_Refresh_Full();
  const int step = std::max<int>(fade_speed_in_percent, 1);
  // The page on the screen darkens as it is: the off page is not the page
  // shown (a stencilled flip took the moving parts off it, the next screen
  // may have added its buttons), and flipping it would show it.
  for (int p = 0; p <= 100; p += step) {
    Darken_Palette(p);
    fade_percent = static_cast<std::uint8_t>(p);
    Qov_Update();
  }
  if (fade_percent != 100) {
    Darken_Palette(100);
    fade_percent = 100;
  }
  Black_Pages();
  Set_Refresh_Stencil();
  // A click made while the page darkened was aimed at no field of it, nor
  // at what the next page puts there: the second click of a double click
  // on an exit does not choose what lies under it (Next Turn on the map).
  Clear_Mouse_Buffer();
}

void Fast_Fade_In() {
  if (fade_percent != 0) {
    Set_Refresh_Full();
    // The last step always reaches full brightness.
    for (int p = fade_percent;; p -= FADE_IN_STEP) {
      p = std::max(p, 0);
      Darken_Palette(p);
      fade_percent = static_cast<std::uint8_t>(p);
      Present();
      if (p == 0) break;
    }
  }
  Set_Refresh_Stencil();
}

void Fade_In_Drawn_Page() {
  if (fade_percent == 0) {
    Toggle_Pages();
    return;
  }
  Turn_Off_Palettes();
  // Flipped whole: a stencilled flip would take the page's moving parts off
  // the off page, which each step of the fade shows.
  Set_Refresh_Full();
  Toggle_Pages();
  Fast_Fade_In();
}

void Set_Fade_Percent(int percent) {
  fade_percent = static_cast<std::uint8_t>(std::clamp(percent, 0, 100));
  if (fade_percent == 0) Set_Mouse_List(mouse_list_arrow, 1);
}
int Get_Fade_Percent() {
  return fade_percent;
}
void Set_Fade_Speed_Percent(int percent) {
  fade_speed_in_percent = static_cast<std::uint8_t>(std::clamp(percent, 1, 100));
}
int Get_Fade_Speed_Percent() {
  return fade_speed_in_percent;
}

void Fade_Into_Screen(void (*draw)(), std::int16_t* flag, int palette) {
  const std::int16_t drawing = draw_fields_flag;
  draw_fields_flag = 0;
  if (flag != nullptr) *flag = 1;
  Clear_Palette_Changes(0, 255);
  Set_Mouse_List(mouse_list_none, 1);
  Fast_Fade_Out();
  Load_Palette(palette, 0, 255);
  Set_Palette_Changes(0, 255);
  Refresh_Palette();
  Darken_Palette(100);
  Set_Mouse_List(mouse_list_arrow, 1);
  Set_Page_Off();
  if (draw != nullptr) draw();
  Clear_Palette_Changes(0, 255);
  if (reloaded_ship_palette) {
    Set_Fade_Percent(0);
    Darken_Palette(0);
  } else {
    Fast_Fade_In();
  }
  Toggle_Pages();
  reloaded_ship_palette = 0;
  draw_fields_flag = drawing;
}

void Fade_To_Black() {
  Fast_Fade_Out();
  HCLS();
}

void Fade_To_Palette(int palette) {
  Set_Refresh_Full();
  Fast_Fade_Out();
  HCLS();
  Load_Palette(palette, 0, 255);
}

void HCLS() {
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  Toggle_Pages();
}

void Turn_Off_Palettes() {
  Darken_Palette(100);
  Clear_Palette_Changes(0, 255);
}

void Turn_On_Palettes() {
  Darken_Palette(0);
  Clear_Palette_Changes(0, 255);
}

void Force_Fade_To_Colony_Palette(int flag) {
  hacky_need_to_fade_to_colony_palette_flag = static_cast<std::uint8_t>(flag);
}

int Fast_Fade_Out_Needed_For_Colony_Palette() {
  if (hacky_need_to_fade_to_colony_palette_flag) return 1;
  const int from = previous_screen;
  switch (current_screen) {
    case SCREEN_COLONY:
      return (from == SCREEN_BUILD_QUEUE || from == SCREEN_LANDING) ? 0 : 1;
    case SCREEN_COLONY_SUMMARY:
      return from == SCREEN_BUILD_QUEUE ? 0 : 1;
    case SCREEN_BUILD_QUEUE:
      return (from == SCREEN_COLONY || from == SCREEN_LANDING || from == SCREEN_COLONY_SUMMARY) ? 0
                                                                                                : 1;
    default:
      return 1;
  }
}

void Set_Refresh_Mode(int mode) {
  switch (mode) {
    case 0:
      Set_Refresh_Full();
      break;
    case 2:
      Set_Refresh_Differential();
      break;
    case 3:
      Set_Refresh_Stencil();
      break;
    default:
      break;
  }
}

int Save_Window_Status(std::int16_t* flag) {
  Save_Window();
  const int on = clipping_flag != 0 ? 1 : 0;
  if (flag != nullptr) *flag = static_cast<std::int16_t>(on);
  return on;
}

void Restore_Window_Status(int flag) {
  Restore_Window();
  if (flag != 0) {
    Clip_On();
  } else {
    Clip_Off();
  }
}

void Box_Clipping_Window(int color) {
  Box(screen_window_x1, screen_window_y1,
      static_cast<std::int16_t>(screen_window_x2 - screen_window_x1 + 1),
      static_cast<std::int16_t>(screen_window_y2 - screen_window_y1 + 1), 1,
      static_cast<std::uint8_t>(color));
}

namespace {
void Reset_Fades() {
  fade_percent = 0;
  hacky_need_to_fade_to_colony_palette_flag = 0;
  reloaded_ship_palette = 0;
}
Module_Reset_Registration reset_fades("fades", Reset_Fades);
const Initial_Values initial_fades{fade_speed_in_percent};
}  // namespace
