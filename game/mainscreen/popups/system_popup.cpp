// The frame the star-system popups share: the star-system display inside the
// popup frame, its informational fields, the scan and the pacing.
#include "engine/fields/fields.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/popups/choice.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/popups/officer.h"
#include "game/mainscreen/popups/popup_text.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/moveable_box.h"
#include "game/model/star.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"

namespace {

constexpr int FRAME_TICKS = 2;
// The star the open popup shows; -1 while no popup is open.
std::int16_t popup_star = -1;

}  // namespace

// Must come before System_Popup_Fields and the drawing. It sets the popup's star for the display,
// clears the scan markers, sets up the frame, saves the screen to the back page, installs draw as
// the auto function and pushes the fields. System_Popup_Close undoes it.
void System_Popup_Open(int star_index, void (*draw)()) {
  popup_star = static_cast<std::int16_t>(star_index);
  sys_disp_star_handle = star_index;
  Set_Popup_Text_Font();
  Init_System_Display(star_index);
  skip_draw_system_display = 0;
  system_icon_scanned = -1;
  system_display_ship_scanned = -1;
  Popup_Mark_Pictures();
  Do_Popup_Setup(star_index, Popup_System_Frame());
  Copy_Off_To_Back();
  Deactivate_Auto_Function();
  Assign_Auto_Function(draw, 1);
  Deactivate_Help_List();
  Tamb_Push_Fields();
}

// A close field is added only when cancel is true; otherwise out_cancel receives POPUP_NO_FIELD.
// whole adds a hidden field covering the screen.
void System_Popup_Fields(int star_index, bool cancel, bool whole, std::int16_t* out_cancel) {
  Clear_Sys_Disp_Fields();
  draw_system_display_without_button = 1;
  std::int16_t close = POPUP_NO_FIELD;
  Add_System_Display_Popup_Fields(star_index, g_x, g_y, 0, 0, SYSTEM_INSET_X, SYSTEM_INSET_Y,
                                  nullptr, cancel ? &close : nullptr, nullptr);
  if (out_cancel != nullptr) *out_cancel = close;
  if (whole) Add_Hidden_Field(0, 0, 639, 479, "", -1);
}

// Copies the scan's hovered ship node and scanned icon into the globals the system display reads.
int System_Popup_Scan(int hovered, int input, s_system_scan* scan) {
  const int result = Scan_System_Display_Fields(hovered, input, g_x, g_y, scan);
  system_display_ship_scanned = scan->hovered_node;
  system_icon_scanned = scan->scanned;
  return result;
}

void Draw_System_Popup(const char* title) {
  Set_Page_Off();
  // This uses the same back-page pattern as the other popups: a full redraw saves the screen to
  // the back page, and other frames restore it before the display is drawn.
  if (full_draw != 0 || FULL_DRAW_SCREEN_FLAG != 0) {
    Mainpups_Tested_Execute_Autofunction();
    Copy_Off_To_Back();
    full_draw = 0;
  } else {
    Copy_Back_To_Off();
  }
  Draw_System_Display_Popup(popup_star, 1, title, g_x, g_y, 0, 0, SYSTEM_INSET_X, SYSTEM_INSET_Y);
}

void System_Popup_Close() {
  Do_Popup_Cleanup();
  system_icon_scanned = -1;
  system_display_ship_scanned = -1;
  // The box on the main screen shows its own star again.
  const s_moveable_box& box = moveable_box[0];
  // When the main screen's box 0 shows a star other than the popup's, that star's display is
  // loaded again, because opening the popup replaced it.
  if (box.shown > box_off_flag[0] && box.shown != popup_star) {
    Clear_System_Display_Loaded_Flag();
    Init_System_Display(box.shown);
  }
  popup_star = -1;
}

void System_Popup_Pace() {
  Release_Time(FRAME_TICKS);
  Mark_Time();
}

// A marooned leader is shown at once, after which the popup's position and draw function are
// restored and a full redraw is forced. Any other nonzero special keeps showing its panel until an
// input clears it, which also forces a full redraw.
Special_Step System_Popup_Special_Step(int star_index, int input, void (*draw)()) {
  if (g_special == STAR_SPECIAL_MAROONED_LEADER) {
    g_special = 0;
    const std::int16_t x = g_x, y = g_y;
    Show_Marooned_Leader(star_index);
    g_x = x;
    g_y = y;
    Assign_Auto_Function(draw, 1);
    full_draw = 1;
    return Special_Step::leader;
  }
  if (g_special == 0) return Special_Step::none;
  if (input != 0) {
    g_special = 0;
    full_draw = 1;
  }
  return Special_Step::panel;
}
