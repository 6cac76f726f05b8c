// The battle screen's boarding popup: raid or capture, and how many marines
// go across. It saves the fields and the memory mark of the battle below
// and gives them back.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/work.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/inner_screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/ui/sounds.h"

namespace {

// The popup's background is drawn with its top-left corner at this point. The bar and message
// positions below are fixed screen coordinates, not offsets from it.
constexpr int kPopupX = 150, kPopupY = 100;
constexpr int kBarX = 186, kBarY = 241, kBarWidth = 216, kBarHeight = 5;
constexpr std::uint8_t kBarColor = 193;
constexpr std::uint8_t kBarEnd = 1;
constexpr int kMessageX = 165, kMessageY = 153, kMessageWidth = 261;

// The popup's pictures are loaded into screen_seg above the mark set in Board_Popup. They are
// released together when it closes. count is the current choice and is kept within [min, max].
struct s_board_popup {
  std::uint8_t* background;
  std::uint8_t* left;
  std::uint8_t* right;
  std::uint8_t* raid;
  std::uint8_t* capture;
  int min, max;
  std::int16_t count;
  const char* message;
  bool ready;  // its fields are up
};
s_board_popup board = {};
// The scroll field writes the value the player drags to here. It is copied into board.count only
// when the slider itself reports input.
std::int16_t slider_value = 0;

}  // namespace

// Draws the whole battle first and then the popup over it. This runs as the auto function on every
// tick and again after each input.
void Draw_Board_Popup() {
  Draw_Main_Combat_Screen();
  if (board.background != nullptr) {
    Set_Animation_Frame(board.background, 0);
    Draw(kPopupX, kPopupY, board.background);
  }
  Set_Font_Style(1, WHITE_TEXT);
  Print_Display(kMessageX, kMessageY, board.message != nullptr ? board.message : "", kMessageWidth);
  char n[12];
  Set_Font_Style(1, GOLD_TEXT);
  for (const auto& [value, x] :
       {std::pair{board.min, 182}, std::pair{int{board.count}, 296}, std::pair{board.max, 408}}) {
    std::snprintf(n, sizeof n, "%d", value);
    Print_Centered(x, 231, n);
  }
  // A range of one value shows a full bar.
  const int span = board.max - board.min;
  // Example: min 1, max 5, count 3 gives span 4 and filled = 2 * 216 / 4 = 108 pixels. With count
  // equal to min, nothing is filled and only the end line at kBarX shows.
  const int filled = span > 0 ? (board.count - board.min) * kBarWidth / span : kBarWidth;
  if (filled > 0) {
    Fill(kBarX, kBarY, static_cast<std::int16_t>(kBarX + filled - 1), kBarY + kBarHeight - 1,
         kBarColor);
  }
  Line(kBarX + filled, kBarY, kBarX + filled, kBarY + kBarHeight - 1, kBarEnd);
}

bool Board_Popup_Open() {
  return board.ready;
}

// The count defaults to max. With no input possible, no screen memory, or an empty range, the
// popup returns 0 (Escape) without being shown.
int Board_Popup(int min, int max, const char* message, std::int16_t* count) {
  *count = static_cast<std::int16_t>(max);
  if (!Input_Can_Come() || screen_seg == nullptr || max < min) return 0;
  // The mark lets Release_Block free all five pictures at once when the popup closes.
  Mark_Block(screen_seg);
  board = {};
  board.background = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_BOARD_POPUP, screen_seg);
  board.left = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_BOARD_LEFT, screen_seg);
  board.right = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_BOARD_RIGHT, screen_seg);
  board.raid = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_BOARD_RAID, screen_seg);
  board.capture = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_BOARD_CAPTURE, screen_seg);
  board.min = min;
  board.max = max;
  board.count = static_cast<std::int16_t>(max);
  board.message = message;
  const std::int16_t outer_inner_screen = running_inner_screen;
  running_inner_screen = INNER_SCREEN_BOARD;
  Save_Auto_Function();
  Assign_Auto_Function(Draw_Board_Popup, 1);
  // A right click here cancels: the help of the panel below is off.
  Deactivate_Help_List();
  // A single pointer entry covers the whole 640x480 screen.
  const s_mouse_list arrow[1] = {{1, 0, 0, 0, 639, 479}};
  Set_Mouse_List(arrow, 1);
  int result = -1;
  while (result < 0) {
    // The fields are rebuilt on every pass. slider_value is reloaded from board.count so that
    // steps taken with the arrow buttons move the slider too.
    Clear_Fields();
    slider_value = board.count;
    const int slider =
        Add_Scroll_Field(187, 249 - 10, min, max, min, max, kBarWidth, 12, &slider_value, "", 0);
    const int left = Add_Button_Field(164, 253, "", board.left, "", SOUND_BUTTON_CLICK);
    const int right = Add_Button_Field(406, 253, "", board.right, "", SOUND_BUTTON_CLICK);
    const int raid = Add_Button_Field(163, 273, "", board.raid, "R", SOUND_BUTTON_CLICK);
    const int capture = Add_Button_Field(345, 273, "", board.capture, "C", SOUND_BUTTON_CLICK);
    const int escape = Add_Hot_Key("\x1b");
    board.ready = true;
    Mark_Time();
    const int input = Get_Input();
    if (input == escape || input == FIELD_CANCEL) {
      result = 0;
    } else if (input == raid) {
      result = 1;
    } else if (input == capture) {
      result = 2;
    } else if (input == slider) {
      board.count = slider_value;
    } else if (input == left) {
      // The arrow buttons step by one marine and stop at the range's ends.
      board.count = static_cast<std::int16_t>(std::max(min, board.count - 1));
    } else if (input == right) {
      board.count = static_cast<std::int16_t>(std::min(max, board.count + 1));
    }
    board.count = static_cast<std::int16_t>(std::clamp<int>(board.count, min, max));
    // Once raid, capture or cancel is chosen, the loop leaves without drawing again.
    if (result >= 0) break;
    Draw_Board_Popup();
    Present_Combat_Page();
    Release_Time(1);
  }
  *count = board.count;
  Restore_Auto_Function();
  running_inner_screen = outer_inner_screen;
  Release_Block(screen_seg);
  // Clearing the popup also clears ready. The battle's fields, dropped by Clear_Fields, are then
  // added again, and the battle is redrawn whole.
  board = {};
  Add_Tactical_Combat_Fields();
  Refresh_Combat_Screen_Full();
  return result;
}
