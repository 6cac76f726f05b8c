// The slider popup: an amount between a minimum and a maximum.
#include <algorithm>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/popups/popup_text.h"
#include "game/mainscreen/popups/value_popups.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/input_loop.h"
#include "game/ui/paragraph.h"
#include "game/ui/text.h"

// The slider's lower limit, upper limit and current value, shared by Slider_Popup, Draw_Slider and
// the bar's scroll field, which writes g_var through a pointer; Slider_Popup raises g_max to g_min
// when it is given below it, so g_min <= g_max holds while the popup runs.
std::int16_t g_min, g_max, g_var;
const char* g_msg;

namespace {

constexpr int SLIDER_BACKGROUND = 52, MINUS = 74, PLUS = 75, CANCEL = 76, OK = 77;
constexpr int BAR_X = 37, BAR_Y = 149, BAR_WIDTH = 207, BAR_HEIGHT = 13;
constexpr int MARKER_TOP = 153, MARKER_BOTTOM = 164;
// One colour for each of the marker's five one-pixel columns, drawn from x to x + 4.
constexpr std::uint8_t MARKER_COLORS[5] = {32, 36, 40, 36, 32};

std::uint8_t* slider_background;
std::int16_t minus_field, plus_field, slider_cancel_field, ok_field;

// The screen under the popup, the background and the title are drawn only on a full draw and then
// copied to the back page; every other frame restores the off page from that copy, so only the
// three numbers and the marker are drawn again.
void Draw_Slider() {
  Set_Page_Off();
  if (full_draw != 0 || FULL_DRAW_SCREEN_FLAG != 0) {
    Mainpups_Tested_Execute_Autofunction();
    if (slider_background != nullptr) {
      // A background with its own palette block is drawn through a colour remap; one without it is
      // drawn as it is.
      if (Picture_Palette_Block(slider_background) != nullptr) {
        Calculate_Picture_Remap_Colors(slider_background);
        Remap_Draw(g_x, g_y, slider_background);
      } else {
        Draw(g_x, g_y, slider_background);
      }
    }
    Set_Popup_Panel_Font(2);
    // A null title is printed as an empty string.
    Squeeze_Formatted_Paragraph_Centered(g_x + 19, g_y + 19, 252, 92, g_msg != nullptr ? g_msg : "",
                                         JUSTIFY_CENTER);
    Copy_Off_To_Back();
    full_draw = 0;
  } else {
    Copy_Back_To_Off();
  }
  Set_Popup_Panel_Font(2);
  Print_Integer_Centered(g_x + 32, g_y + 132, g_min);
  Print_Integer_Centered(g_x + 145, g_y + 130, g_var);
  Print_Integer_Centered(g_x + 257, g_y + 132, g_max);
  // The marker follows g_var, so a drag on the bar or a plus or minus click moves it on the next
  // frame.
  const int x = Slider_Marker_X(g_x + BAR_X, g_var, g_min, g_max);
  for (int i = 0; i < 5; ++i)
    Line(x + i, g_y + MARKER_TOP, x + i, g_y + MARKER_BOTTOM, MARKER_COLORS[i]);
}

}  // namespace

// Maps value - minimum linearly onto 0..BAR_WIDTH pixels from left. For example, minimum 0,
// maximum 100 and value 50 give 50 * 207 / 100 = 103 after integer division, so the marker sits at
// left + 103. Values outside the limits are clamped to the bar's ends. The product is computed in
// 64 bits so it cannot overflow for any int span. A maximum at or below the minimum returns left
// and so never divides by zero.
int Slider_Marker_X(int left, int value, int minimum, int maximum) {
  if (maximum <= minimum) return left;
  const std::int64_t span = static_cast<std::int64_t>(maximum) - minimum;
  const std::int64_t v =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(value) - minimum, 0, span);
  return left + static_cast<int>(v * BAR_WIDTH / span);
}

int Slider_Step(int value, int step, int minimum, int maximum) {
  // The upper bound max(minimum, maximum) keeps std::clamp's low bound at or below its high bound
  // when maximum < minimum. For example, value 10, step +1, limits 0..10 gives 10: the value stays
  // at the maximum.
  return std::clamp(value + step, minimum, std::max(minimum, maximum));
}

// Returns the value held when OK is pressed, or -1 after a cancel. It also returns -1, without
// drawing, when the popup cannot be shown. A scripted answer is returned as it is, with no
// clamping.
std::int16_t Slider_Popup(int minimum, int maximum, int start, const char* title, int star_index) {
  Log_Service_Call("Slider_Popup", {minimum, maximum, start}, title);
  std::int32_t scripted = -1;
  if (Next_Scripted_Answer("Slider_Popup", &scripted)) return static_cast<std::int16_t>(scripted);
  if (!Popup_Can_Show(MAINPUPS_ARCHIVE)) return -1;
  // The field scan starts with no field remembered from an earlier screen.
  last_scanned_field = -1;
  g_min = static_cast<std::int16_t>(minimum);
  g_max = static_cast<std::int16_t>(std::max(minimum, maximum));
  g_var = static_cast<std::int16_t>(
      std::clamp(start, static_cast<int>(g_min), static_cast<int>(g_max)));
  g_msg = title;
  slider_background = Popup_Picture(MAINPUPS_ARCHIVE, SLIDER_BACKGROUND);
  std::uint8_t* minus = Popup_Picture(MAINPUPS_ARCHIVE, MINUS);
  std::uint8_t* plus = Popup_Picture(MAINPUPS_ARCHIVE, PLUS);
  std::uint8_t* cancel = Popup_Picture(MAINPUPS_ARCHIVE, CANCEL);
  std::uint8_t* ok = Popup_Picture(MAINPUPS_ARCHIVE, OK);
  Do_Popup_Setup(star_index, slider_background);
  Deactivate_Auto_Function();
  Assign_Auto_Function(Draw_Slider, 1);
  Tamb_Push_Fields();
  // Every field below is placed at an offset from g_x and g_y. The bar's field writes the dragged
  // value straight into g_var, and the loop clamps it again each frame.
  Add_Scroll_Field(g_x + BAR_X, g_y + BAR_Y, g_min, g_max + 1, g_min, g_max, BAR_WIDTH, BAR_HEIGHT,
                   &g_var, "", POPUP_BUTTON_SOUND);
  minus_field = static_cast<std::int16_t>(Add_Button_Field(
      g_x + 15, g_y + 154, "", minus, Z_Strings(ZS_KEY_MINUS), POPUP_BUTTON_SOUND));
  plus_field = static_cast<std::int16_t>(
      Add_Button_Field(g_x + 256, g_y + 154, "", plus, Z_Strings(ZS_KEY_PLUS), POPUP_BUTTON_SOUND));
  slider_cancel_field = static_cast<std::int16_t>(Add_Button_Field(
      g_x + 15, g_y + 174, "", cancel, Z_Strings(ZS_KEY_CANCEL), POPUP_BUTTON_SOUND));
  ok_field = static_cast<std::int16_t>(
      Add_Button_Field(g_x + 208, g_y + 174, "", ok, "", POPUP_BUTTON_SOUND));
  // A hidden field covering the whole 640 by 480 screen.
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
  // Draws the first frame and shows it before any input is read.
  Draw_Slider();
  Toggle_Pages();
  Run_Input_Loop(1, [&](int input) {
    Scan_Input();
    // Input 0 means nothing was chosen, so it is never compared with a field number.
    if (input != 0 && input == ok_field) return Loop_Step::kLeave;
    if (input != 0 && input == slider_cancel_field) {
      // -1 is the popup's cancel answer, and Slider_Popup returns it as it stands.
      g_var = -1;
      return Loop_Step::kLeave;
    }
    if (input != 0 && input == plus_field)
      g_var = static_cast<std::int16_t>(Slider_Step(g_var, 1, g_min, g_max));
    if (input != 0 && input == minus_field)
      g_var = static_cast<std::int16_t>(Slider_Step(g_var, -1, g_min, g_max));
    // The clamp runs on every frame, so g_var stays in g_min..g_max whatever the scroll field has
    // written.
    g_var = static_cast<std::int16_t>(
        std::clamp(static_cast<int>(g_var), static_cast<int>(g_min), static_cast<int>(g_max)));
    Draw_Slider();
    return Loop_Step::kPresent;
  });
  Do_Popup_Cleanup();
  return g_var;
}

namespace {
const Initial_Values initial_slider{
    g_min, g_max, g_var, g_msg, minus_field, plus_field, slider_cancel_field, ok_field};
}  // namespace
