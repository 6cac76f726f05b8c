/*
 * Tracks the mouse pointer: the platform driver reports events to User_Mouse_Handler, which halves
 * the driver's x, applies the button override and latches presses in the buffer flags. It then
 * picks the pointer shape from the current area list and redraws through the
 * Restore_Mouse/Save_Mouse/Draw_Mouse hooks. Init_Mouse_Driver must run first: it saves the
 * driver's sensitivity, sets ranges at twice the screen width, installs the handler and sets a
 * one-entry default list. mouse_interrupt_active blocks the handler while set-up or a redraw is
 * under way. The off-page helpers at the end save, restore and draw the pointer directly in
 * off_page_buffer.
 */
#include "engine/mouse/mouse.h"

#include <algorithm>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/video/video.h"
#include "platform/platform.h"

std::int16_t mouse_x = 0;
std::int16_t mouse_y = 0;
std::int16_t mouse_buttons = 0;
// Two independent press latches, each cleared only by its own reader, so two consumers can each
// see the same press once.
std::int16_t mouse_buffer_flag = 0;
std::int16_t mouse_buffer_flag2 = 0;
std::int16_t mouse_buffer_x = 0;
std::int16_t mouse_buffer_y = 0;
std::int16_t mouse_buffer_button = 0;
std::int16_t mouse_enabled = 0;
std::int16_t mouse_state = 0;
std::int16_t mouse_interrupt_active = 0;
std::uint8_t toggle_flag = 0;
std::int16_t mouse_overide_flag = 0;
std::int16_t mouse_overide_left_button = 0;
std::int16_t mouse_overide_right_button = 0;
const s_mouse_list* current_mouse_list = nullptr;
std::int16_t current_mouse_list_count = 0;
std::int16_t current_mouse_list_ptr = -1;
std::int16_t current_mouse_shape = 0;
s_mouse_list default_mouse_list[1] = {};
// Counts handler events that got past mouse_interrupt_active.
std::int32_t num = 0;

namespace {

// The driver's sensitivity found at start-up.
int old_sensitivity[3] = {0, 0, 0};
// Guards User_Mouse_Handler against re-entry; a call made while one is running is dropped.
bool handler_running = false;
// The off-page area kept by Save_Mouse_From_Off_Page: 28 x 24 pixels from the
// 4-pixel group at or left of the pointer, cut at the page's right and bottom
// edges.
constexpr int kOffPageSaveWidth = 28;
std::uint8_t off_page_save[kOffPageSaveWidth * MOUSE_IMAGE_SIZE];
int off_page_save_x = 0, off_page_save_y = 0;

// Each piece of this file's state is handed to Initial_Values, including the anonymous-namespace
// arrays and flags.
const Initial_Values initial_mouse{mouse_x,
                                   mouse_y,
                                   mouse_buttons,
                                   mouse_buffer_flag,
                                   mouse_buffer_flag2,
                                   mouse_buffer_x,
                                   mouse_buffer_y,
                                   mouse_buffer_button,
                                   mouse_enabled,
                                   mouse_state,
                                   mouse_interrupt_active,
                                   toggle_flag,
                                   mouse_overide_flag,
                                   mouse_overide_left_button,
                                   mouse_overide_right_button,
                                   current_mouse_list,
                                   current_mouse_list_count,
                                   current_mouse_list_ptr,
                                   current_mouse_shape,
                                   default_mouse_list,
                                   num,
                                   old_sensitivity,
                                   handler_running,
                                   off_page_save,
                                   off_page_save_x,
                                   off_page_save_y};

void Driver_Handler(int event_mask, int buttons, int x, int y) {
  User_Mouse_Handler(event_mask, buttons, x, y);
}

// Points mouse_image_asm at the current shape's image; false when there is
// none to draw.
bool Select_Pointer_Image() {
  if (current_mouse_shape < 1 || current_mouse_shape > MOUSE_IMAGE_COUNT ||
      mouse_palette == nullptr) {
    return false;
  }
  // Shape numbers start at 1; for example, shape 3 selects the image that starts 2 *
  // MOUSE_IMAGE_BYTES into mouse_palette.
  mouse_image_asm = mouse_palette + (current_mouse_shape - 1) * MOUSE_IMAGE_BYTES;
  return true;
}

}  // namespace

void Init_Mouse_Driver() {
  // Set during set-up so that events the driver reports in the meantime leave the state alone;
  // cleared at the end.
  mouse_interrupt_active = 1;
  mouse_x = mouse_y = 0;
  last_on_page_mouse_x = last_on_page_mouse_y = 0;
  mouse_background_buffer_pointer = mouse_background_buffer;
  if (!plat::mouse::reset_driver()) Exit_With_Message("Mouse Driver Required...");
  Get_Mouse_Sensitivity();
  int buttons, x, y;
  plat::mouse::get_state(&buttons, &x, &y);
  // The driver's x runs at twice the pixel scale; the handler shifts it right by one and
  // Set_Mouse_Position doubles it. With a 320-pixel screen the range is 0..638.
  plat::mouse::set_range_x(0, (screen_pixel_width - 1) * 2);
  plat::mouse::set_range_y(0, screen_pixel_height - 1);
  plat::mouse::set_sensitivity(100, 100, screen_pixel_height - 1);
  Mouse_Wait();
  // Presses are reported from the start: a click made before the first
  // screen reads its input (while the first screen fades in) is heard.
  Set_User_Mouse_Handler();
  // Replaces the move-only handler just installed with one that also takes left, right and middle
  // presses.
  Mouse_Button_Handler();
  // Kept off while the list and position are set, so Set_Mouse_List and Set_Pointer_Position cause
  // no drawing; turned on again below.
  mouse_enabled = 0;
  mouse_buffer_flag = mouse_buffer_flag2 = 0;
  // The default list has one entry built from the screen's size, so a list is in place before the
  // first event.
  default_mouse_list[0] = s_mouse_list{0,
                                       0,
                                       0,
                                       0,
                                       static_cast<std::int16_t>(screen_pixel_width - 1),
                                       static_cast<std::int16_t>(screen_pixel_height - 1)};
  Set_Mouse_List(default_mouse_list, 1);
  Set_Pointer_Position(static_cast<std::int16_t>(screen_pixel_width / 2),
                       static_cast<std::int16_t>(screen_pixel_height / 2));
  mouse_enabled = 1;
  mouse_interrupt_active = 0;
}

void Reset_System_Mouse() {
  Mouse_Wait();
  mouse_buffer_flag = mouse_buffer_flag2 = 0;
  plat::mouse::reset_driver();
  // Puts back the sensitivity Init_Mouse_Driver read through Get_Mouse_Sensitivity.
  Set_Old_Mouse_Sensitivity();
}

void Get_Mouse_Sensitivity() {
  plat::mouse::get_sensitivity(&old_sensitivity[0], &old_sensitivity[1], &old_sensitivity[2]);
}

void Set_Old_Mouse_Sensitivity() {
  plat::mouse::set_sensitivity(old_sensitivity[0], old_sensitivity[1], old_sensitivity[2]);
}

void Set_User_Mouse_Handler() {
  plat::mouse::set_handler(plat::mouse::kMove, Driver_Handler);
}

void Mouse_Button_Handler() {
  plat::mouse::set_handler(plat::mouse::kMove | plat::mouse::kLeftPress | plat::mouse::kRightPress |
                               plat::mouse::kMiddlePress,
                           Driver_Handler);
  mouse_enabled = 1;
  int buttons, x, y;
  plat::mouse::get_state(&buttons, &x, &y);
}

void Mouse_Movement_Handler() {
  plat::mouse::set_handler(plat::mouse::kMove, Driver_Handler);
  mouse_enabled = 1;
  int buttons, x, y;
  plat::mouse::get_state(&buttons, &x, &y);
}

void User_Mouse_Handler(int /*event_mask*/, int buttons, int x, int y) {
  if (handler_running) return;
  handler_running = true;
  if (mouse_interrupt_active == 0) {
    if (mouse_overide_flag == 0) {
      // Driver x is doubled (see Init_Mouse_Driver); under the override the position stays where
      // it was last set.
      mouse_x = static_cast<std::int16_t>(x >> 1);
      mouse_y = static_cast<std::int16_t>(y);
      mouse_buttons = static_cast<std::int16_t>(buttons);
    } else {
      // Override values are 1 for left and 2 for right, so both down gives 3, the same bits as the
      // driver's buttons.
      mouse_buttons =
          static_cast<std::int16_t>(mouse_overide_right_button + mouse_overide_left_button);
    }
    Check_Mouse_Buffer();
    ++num;
    if (toggle_flag == 0) {
      // Blocks handler work while the shape is chosen and the pointer redrawn; nothing is drawn
      // while toggle_flag is non-zero.
      mouse_interrupt_active = 1;
      Check_Mouse_Shape();
      // Restore_Mouse is a hook; with none set, the shape is still chosen but nothing is drawn.
      if (mouse_enabled == 1 && Restore_Mouse != nullptr) {
        Restore_Mouse();
        Save_Mouse();
        Draw_Mouse();
      }
      mouse_interrupt_active = 0;
    }
  }
  handler_running = false;
}

std::int16_t Mouse_Button() {
  if (mouse_overide_flag != 0) {
    return static_cast<std::int16_t>(mouse_overide_left_button + mouse_overide_right_button);
  }
  int buttons = 0;
  plat::mouse::get_state(&buttons, nullptr, nullptr);
  // Only bits 0 and 1 (left and right) are kept; the middle button is ignored.
  return static_cast<std::int16_t>(buttons & 3);
}

void Mouse_Wait() {
  for (;;) {
    int buttons = 0;
    plat::mouse::get_state(&buttons, nullptr, nullptr);
    if (buttons == 0) return;
    // Without a device, or with the window closed, nothing will let go.
    if (plat::backend() == nullptr || plat::quit_requested()) return;
    plat::clock::idle();
  }
}

std::int16_t Pointer_X() {
  return mouse_x;
}
std::int16_t Pointer_Y() {
  return mouse_y;
}

void Set_Pointer_Position(std::int16_t x, std::int16_t y) {
  mouse_x = x;
  mouse_y = y;
  // The cached position changes at once, before the driver reports any move.
  Set_Mouse_Position(x, y);
}

void Set_Mouse_Position(std::int16_t x, std::int16_t y) {
  plat::mouse::set_position(x * 2, y);
}

void Set_Mouse_X(std::int16_t x) {
  Set_Pointer_Position(x, mouse_y);
}
void Set_Mouse_Y(std::int16_t y) {
  Set_Pointer_Position(mouse_x, y);
}

std::int16_t Mouse_Buffer() {
  // Reading clears the latch, so each press is reported once to this reader; mouse_buffer_flag2
  // stays set.
  std::int16_t flag = mouse_buffer_flag;
  mouse_buffer_flag = 0;
  return flag;
}

std::int16_t Mouse_Buffer2() {
  std::int16_t flag = mouse_buffer_flag2;
  mouse_buffer_flag2 = 0;
  return flag;
}

std::int16_t Mouse_Buffer_X() {
  return mouse_buffer_x;
}
std::int16_t Mouse_Buffer_Y() {
  return mouse_buffer_y;
}
std::int16_t Mouse_Buffer_Button() {
  return mouse_buffer_button;
}

void Set_Mouse_Buffer(std::int16_t x, std::int16_t y, std::int16_t buttons) {
  mouse_buffer_flag = mouse_buffer_flag2 = 1;
  mouse_buffer_x = x;
  mouse_buffer_y = y;
  mouse_buffer_button = buttons;
}

void Set_Buffer_2(std::int16_t x, std::int16_t y) {
  // Sets only the second latch and leaves mouse_buffer_button as it was.
  mouse_buffer_flag2 = 1;
  mouse_buffer_x = x;
  mouse_buffer_y = y;
}

void Check_Mouse_Buffer() {
  std::int16_t pressed = mouse_buttons & 3;
  // A release latches nothing and leaves the latches set; the position latched is mouse_x/mouse_y,
  // which under the override is the last real position.
  if (pressed == 0) return;
  mouse_buffer_button = pressed;
  mouse_buffer_flag = mouse_buffer_flag2 = 1;
  mouse_buffer_x = mouse_x;
  mouse_buffer_y = mouse_y;
}

void Enable_Mouse() {
  mouse_enabled = 1;
}
void Disable_Mouse() {
  mouse_enabled = 0;
}

void Save_Mouse_State() {
  // One level only: a second save before a restore overwrites the first saved value.
  mouse_state = mouse_enabled;
  mouse_enabled = 0;
}

void Restore_Mouse_State() {
  mouse_enabled = mouse_state;
}

std::int16_t Mouse_Active() {
  return 1;
}

void Set_Mouse_Overide_Input() {
  mouse_overide_flag = 1;
}
void Clear_Mouse_Overide_Input() {
  mouse_overide_flag = 0;
}
void Set_Mouse_Left_Down() {
  mouse_overide_left_button = 1;
}
void Set_Mouse_Left_Up() {
  mouse_overide_left_button = 0;
}
void Set_Mouse_Right_Down() {
  mouse_overide_right_button = 2;
}
void Set_Mouse_Right_Up() {
  mouse_overide_right_button = 0;
}

void Set_Mouse_List(const s_mouse_list* list, std::int16_t count) {
  // The list is kept by pointer, not copied, so it must stay valid while it is current; a null
  // list or non-positive count means no areas.
  current_mouse_list = list;
  current_mouse_list_count = list != nullptr && count > 0 ? count : 0;
  Check_Mouse_Shape();
}

void Check_Mouse_Shape() {
  current_mouse_list_ptr = -1;
  for (int i = 0; i < current_mouse_list_count; ++i) {
    const s_mouse_list& area = current_mouse_list[i];
    // The point tested is the pointer moved by the entry's offset on both axes: offset 8 at (100,
    // 50) tests (108, 58). Later matching entries win over earlier ones.
    int x = mouse_x + area.center_offset, y = mouse_y + area.center_offset;
    if (area.x1 <= x && x <= area.x2 && area.y1 <= y && y <= area.y2) {
      current_mouse_list_ptr = static_cast<std::int16_t>(i);
    }
  }
  current_mouse_shape =
      current_mouse_list_ptr >= 0 ? current_mouse_list[current_mouse_list_ptr].image_num : 0;
}

std::int16_t Get_Pointer_Offset() {
  return current_mouse_list_ptr >= 0 ? current_mouse_list[current_mouse_list_ptr].center_offset : 0;
}

std::int16_t Get_Pointer_Image_Number() {
  return current_mouse_list_ptr >= 0 ? current_mouse_list[current_mouse_list_ptr].image_num : 0;
}

void Draw_Mouse_Off_Page() {
  if (Select_Pointer_Image()) Draw_Mouse_Off_Page_Buffer();
}

void Draw_Mouse_Hi_Res() {
  if (Select_Pointer_Image()) Draw_Mouse_Buffer();
}

// ---- present, and called by nothing ----

namespace {

// Calls fn(page row address, save row, bytes) for each row of the area at (x, y).
template <typename Fn>
void For_Off_Page_Save_Rows(int x, int y, Fn fn) {
  // A null page or a point off the page visits no rows, so a save and its restore at the same
  // position both do nothing.
  if (off_page_buffer == nullptr || x < 0 || y < 0 || x >= screen_pixel_width ||
      y >= screen_pixel_height) {
    return;
  }
  // Rounds down to a multiple of 4: x = 101 gives 100. At x = 310 on a 320-wide page, left is 308
  // and only 12 bytes per row are visited.
  const int left = x & ~3;
  const int bytes = std::min(kOffPageSaveWidth, static_cast<int>(screen_pixel_width) - left);
  const int rows = std::min(MOUSE_IMAGE_SIZE, static_cast<int>(screen_pixel_height) - y);
  for (int r = 0; r < rows; ++r) {
    fn(off_page_buffer + static_cast<std::size_t>(y + r) * screen_pixel_width + left,
       off_page_save + r * kOffPageSaveWidth, bytes);
  }
}

}  // namespace

void Save_Mouse_From_Off_Page() {
  // The position is kept so the restore writes back where the save was taken, even if the pointer
  // has moved since.
  off_page_save_x = mouse_x;
  off_page_save_y = mouse_y;
  For_Off_Page_Save_Rows(off_page_save_x, off_page_save_y,
                         [](std::uint8_t* page, std::uint8_t* save, int n) {
                           std::memcpy(save, page, static_cast<std::size_t>(n));
                         });
}

void Restore_Mouse_From_Off_Page() {
  For_Off_Page_Save_Rows(off_page_save_x, off_page_save_y,
                         [](std::uint8_t* page, const std::uint8_t* save, int n) {
                           std::memcpy(page, save, static_cast<std::size_t>(n));
                         });
}

// The current image's non-zero pixels into the off page at the pointer, cut
// at the page's edges; the pointer's last drawn position stays as it is.
void Draw_Mouse_To_Off_Page() {
  if (!Select_Pointer_Image() || off_page_buffer == nullptr) return;
  for (int r = 0; r < MOUSE_IMAGE_SIZE; ++r) {
    const int y = mouse_y + r;
    if (y < 0 || y >= screen_pixel_height) continue;
    for (int c = 0; c < MOUSE_IMAGE_SIZE; ++c) {
      const int x = mouse_x + c;
      const std::uint8_t pixel = mouse_image_asm[r * MOUSE_IMAGE_SIZE + c];
      // Zero pixels are transparent and leave the page as it was.
      if (x < 0 || x >= screen_pixel_width || pixel == 0) continue;
      off_page_buffer[static_cast<std::size_t>(y) * screen_pixel_width + x] = pixel;
    }
  }
}

void Say_Hello(int x, int y, std::int32_t value) {
  Print_Integer(x, y, value);
}

void Save_Correct_Mouse_Hi_Res() {}

std::int16_t S_Mouse() {
  if (mouse_x < 0 || mouse_y < 0) return 0;
  // Offsets are for rows of 640 bytes from the even x at or left of the pointer; the result is 1
  // when the area's first and last bytes fall in different 65536-byte blocks. With y = 102 and x =
  // 0, start is 65280, and any image of two or more rows ends past 65536, giving 1.
  long start = static_cast<long>(mouse_y) * 640 + (mouse_x & ~1);
  long end = start + (MOUSE_IMAGE_SIZE - 1) * 640 + MOUSE_BACKGROUND_WIDTH - 1;
  return start / 65536 != end / 65536 ? 1 : 0;
}
