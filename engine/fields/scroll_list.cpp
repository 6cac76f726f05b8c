/*
 * Maps the pointer onto scroll-bar values and runs a modal pick list. Find_Bar_Position and the
 * step helpers write through the field's variable pointer. Get_List_Field fills the shared field
 * table with one string field per item plus a title. It then draws frames until an active item is
 * chosen or Exit_List_Field raises the flag it polls.
 */
#include <algorithm>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"

std::int16_t list_field_on = 0;
std::int16_t list_field_scan_flag = 1;
std::uint8_t exit_the_list_field = 0;
std::int16_t default_help_entry = -1;

namespace {

const Initial_Values initial_lists{list_field_on, list_field_scan_flag, exit_the_list_field,
                                   default_help_entry};

// Applies the upper bound first, so when min_valid exceeds max_valid the result is min_valid.
std::int16_t Clamp_Valid(const s_fields& f, std::int32_t v) {
  if (v > f.max_valid) v = f.max_valid;
  if (v < f.min_valid) v = f.min_valid;
  return static_cast<std::int16_t>(v);
}

}  // namespace

int Find_Bar_Position(int field_num) {
  const s_fields& f = fields[field_num];
  const std::int32_t range = f.max_value - f.min_value;
  std::int32_t v;
  // Direction 0 is horizontal with the minimum at the left; with xmin 100, xmax 300 and values 0
  // to 50, a pointer at 150 gives 50 * 50 / 200 = 12.
  if (f.direction == 0) {
    const std::int32_t p = Pointer_X() + pointer_offset;
    const std::int32_t length = f.xmax - f.xmin;
    if (p >= f.xmax)
      v = f.max_value;
    else if (p <= f.xmin)
      v = f.min_value;
    else
      v = (range == 0 || length == 0) ? f.min_value : f.min_value + (p - f.xmin) * range / length;
  } else {
    const std::int32_t p = Pointer_Y() + pointer_offset;
    const std::int32_t length = f.ymax - f.ymin;
    // Vertical bars run the other way: past the bottom gives min_value, past the top max_value,
    // and y 150 on the same 100 to 300 bar gives 150 * 50 / 200 = 37.
    if (p >= f.ymax)
      v = f.min_value;
    else if (p <= f.ymin)
      v = f.max_value;
    else
      v = (range == 0 || length == 0) ? f.min_value : f.min_value + (f.ymax - p) * range / length;
  }
  const std::int16_t value = Clamp_Valid(f, v);
  *f.variable = value;
  return value;
}

void Increment_Scroll_Bar(int field_num) {
  const s_fields& f = fields[field_num];
  const std::int32_t range = f.max_value - f.min_value;
  // An empty range would divide by zero, so the value is left unchanged.
  if (range == 0) return;
  // The value is first truncated to a whole percent and then advanced five points, so it lands on
  // a percent step: 37 in 0 to 200 gives 18 + 5 = 23 percent, stored as 46.
  const std::int32_t percent = (*f.variable - f.min_value) * 100 / range + 5;
  std::int32_t v;
  if (percent > 100)
    v = f.max_valid;
  else
    v = std::min<std::int32_t>(f.min_value + percent * range / 100, f.max_valid);
  *f.variable = static_cast<std::int16_t>(v);
}

void Decrement_Scroll_Bar(int field_num) {
  const s_fields& f = fields[field_num];
  const std::int32_t range = f.max_value - f.min_value;
  if (range == 0) return;
  // Same quantizing downward: 37 in 0 to 200 gives 18 - 5 = 13 percent, stored as 26; below zero
  // percent snaps to min_valid.
  const std::int32_t percent = (*f.variable - f.min_value) * 100 / range - 5;
  std::int32_t v;
  if (percent < 0)
    v = f.min_valid;
  else
    v = std::max<std::int32_t>(f.min_value + percent * range / 100, f.min_valid);
  *f.variable = static_cast<std::int16_t>(v);
}

int Get_List_Field(int title_x1, int title_y1, int fill_width, const char* title_string,
                   const char* text_string, int string_width, std::int16_t* variable,
                   std::int8_t* active_flag, int select_fill_type, int sfill1, int sfill2,
                   int sfill3, int sfill4, int help_entry) {
  exit_the_list_field = 0;
  list_field_on = 1;
  Set_Input_Delay(1);
  Clear_Fields();
  const int line_height = Get_Font_Height() + Get_Font_Vertical_Spacing();
  int first_active = -1, count = 0;
  // Room for the title after the items.
  while (count < MAX_FIELDS - 2 && text_string[count * string_width] != 0) {
    // Items sit string_width bytes apart in one block, ended by an entry whose first byte is zero;
    // item k is drawn k + 1 rows below the title.
    const int k = count;
    const bool active = active_flag == nullptr || active_flag[k] != 0;
    if (active && first_active < 0) first_active = k;
    Add_String_List_Field(title_x1, title_y1 + (k + 1) * line_height, fill_width,
                          text_string + k * string_width, active ? 1 : 0, variable, k,
                          select_fill_type, sfill1, sfill2, sfill3, sfill4, "", help_entry);
    ++count;
  }
  std::memcpy(list_normal_color, Get_Current_Font_Color(), 8);
  std::memcpy(list_highlight_colors, Get_Current_Highlight_Color(), 8);
  std::memcpy(list_special_colors, Get_Current_Special_Color(), 8);
  Set_Font_Style(Get_Current_Font_Style(), Get_Current_Font_Color());
  // Static so the address kept by the title field stays valid; it is reset to 0 on each call.
  static std::int16_t title_variable;
  title_variable = 0;
  const int title =
      Add_String_List_Field(title_x1, title_y1, fill_width, title_string, 1, &title_variable, 1, 0,
                            0, 0, 0, 0, "", default_help_entry);
  // With no active item first_active stays -1, so the selection becomes -1.
  if (*variable < 0 || *variable >= count || *variable < first_active)
    *variable = static_cast<std::int16_t>(first_active);
  int r = 0;
  while (true) {
    Mark_Time();
    r = Get_Input();
    if (r != 0) {
      // Clicks on the title or an inactive item are ignored; any other nonzero input, including
      // negative codes or numbers outside the table, ends the list.
      if (r > 0 && r < fields_count && (r == title || fields[r].active_flag == 0))
        r = 0;
      else
        break;
    }
    if (exit_the_list_field) break;
    Set_Page_Off();
    Invoke_Auto_Function();
    // Hover tracking can be turned off by clearing this flag; it is set back to 1 on exit, so
    // clearing it lasts for one list only.
    if (list_field_scan_flag) {
      const int s = Scan_Input();
      if (s > 0 && s < fields_count && s != title) *variable = fields[s].set_value;
    }
    Toggle_Pages();
    Release_Time(auto_function_delay);
  }
  Clear_Fields();
  list_field_on = 0;
  list_field_scan_flag = 1;
  Clear_Mouse_Buffer();
  // Field r maps to item r - 1; an exit by flag or by negative input returns -1.
  return r > 0 ? r - 1 : -1;
}

void Exit_List_Field() {
  // Polled after input each frame, so a choice made in the same frame wins; Get_List_Field clears
  // the flag on entry, so setting it beforehand has no effect.
  exit_the_list_field = 1;
}
