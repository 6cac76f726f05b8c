// Two companions of the field system that the kit offers besides the
// vertical scroll bar: a scroll bar driven by a one-column grid field, and a
// list window whose items are of two heights.
#include <algorithm>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/mouse/mouse.h"
#include "game/ui/field_kit.h"
#include "game/ui/screen.h"

namespace {

constexpr std::uint8_t INDICATOR_FILL = 229;
constexpr std::uint8_t INDICATOR_LIGHT = 230;
constexpr std::uint8_t INDICATOR_DARK = 228;
constexpr std::uint8_t INDICATOR_CORNER = 80;
constexpr std::int16_t CONTINUATION = 0x4000;

// Integer halving: 5 rows shown give 2.
int Half(const s_grid_scroll_bar* bar) {
  return bar->visible / 2;
}

// The highest first item: the last full page (the first page when the list
// is not longer than the bar shows).
int Last_First(const s_grid_scroll_bar* bar) {
  // 12 items with 5 shown give 7; 3 items with 5 shown give 0.
  return std::max(bar->items - bar->visible, 0);
}

bool Continuation(std::int16_t item) {
  return (item & CONTINUATION) != 0;
}

}  // namespace

int Add_E_Scroll_Bar_Field(int x1, int y1, int x2, int y2, int items, int visible,
                           s_grid_scroll_bar* bar, int scroll_down_field, int scroll_up_field) {
  if (bar == nullptr) return -1;
  *bar = s_grid_scroll_bar{};
  bar->x1 = static_cast<std::int16_t>(x1);
  bar->y1 = static_cast<std::int16_t>(y1);
  bar->x2 = static_cast<std::int16_t>(x2);
  bar->y2 = static_cast<std::int16_t>(y2);
  bar->items = static_cast<std::int16_t>(std::max(items, 0));
  // At least one row shown keeps rows above zero for the cell division below.
  bar->visible = static_cast<std::int16_t>(std::max(visible, 1));
  // Starting the grid row at half makes Get_First 0.
  bar->centre_row = static_cast<std::int16_t>(Half(bar));
  bar->half_visible = bar->centre_row;
  bar->column = 0;
  bar->scroll_down_field = static_cast<std::int16_t>(scroll_down_field);
  bar->scroll_up_field = static_cast<std::int16_t>(scroll_up_field);
  // One column of items + visible rows over the bar's height, a pixel each
  // at least.
  const int rows = bar->items + bar->visible;
  // A bar 100 high with 12 items and 5 shown has 17 rows of 5 pixels.
  const int cell = std::max((y2 - y1 + 1) / rows, 1);
  bar->grid_field = static_cast<std::int16_t>(Add_Grid_Field(
      x1, y1, std::max(x2 - x1 + 1, 1), cell, 1, rows, &bar->column, &bar->centre_row, 40));
  return bar->grid_field;
}

void Update_First_Based_On_Grid(s_grid_scroll_bar* bar) {
  // Keeps the first item within 0 .. Last_First: with 12 items and 5 shown, the row stays 2 to 9.
  bar->centre_row = static_cast<std::int16_t>(
      std::clamp<int>(bar->centre_row, Half(bar), Last_First(bar) + Half(bar)));
}

int Get_First(const s_grid_scroll_bar* bar) {
  return bar->centre_row - Half(bar);
}

void Inc_Grid_Var_For_Scroll_Field(s_grid_scroll_bar* bar) {
  // Steps only when the list is longer than the bar and the last page is not yet shown.
  if (bar->items > bar->visible && Get_First(bar) < bar->items - bar->visible) ++bar->centre_row;
}

void Dec_Grid_Var_For_Scroll_Field(s_grid_scroll_bar* bar) {
  if (bar->items > bar->visible && Get_First(bar) > 0) --bar->centre_row;
}

int Do_Scroll_Bar_Fields_Check(int field, s_grid_scroll_bar* bar) {
  // Returns 1 for any of the bar's three fields, and 0 for field 0, a null bar or any other field.
  if (bar == nullptr || field == 0) return 0;
  if (field == bar->grid_field) {
    Update_First_Based_On_Grid(bar);
  } else if (field == bar->scroll_down_field) {
    Inc_Grid_Var_For_Scroll_Field(bar);
  } else if (field == bar->scroll_up_field) {
    Dec_Grid_Var_For_Scroll_Field(bar);
  } else {
    return 0;
  }
  return 1;
}

void Draw_Scroll_Bar_Indicator_In_Base_Colony_Palette(const s_grid_scroll_bar* bar) {
  std::int16_t clip;
  Save_Window_Status(&clip);
  // Draws in the full 640 by 480 window; the caller's window comes back at the end.
  Set_Window(0, 0, 639, 479);
  Clip_On();
  const int first = Get_First(bar);
  const int height = bar->y2 - bar->y1;
  int top = bar->y1, bottom = bar->y2;
  if (bar->visible < bar->items && bar->items > 0) {
    // Thumb proportional to the list: track 0 to 100, 20 items, 5 shown, first 10 gives 50 to 75;
    // otherwise the whole track.
    top = bar->y1 + height * first / bar->items;
    bottom = bar->y1 + height * (first + bar->visible) / bar->items;
  }
  Fill(bar->x1, static_cast<std::int16_t>(top), bar->x2, static_cast<std::int16_t>(bottom),
       INDICATOR_FILL);
  Line(bar->x1, top, bar->x2, top, INDICATOR_LIGHT);
  Line(bar->x1, top, bar->x1, bottom, INDICATOR_LIGHT);
  Line(bar->x2, top, bar->x2, bottom, INDICATOR_DARK);
  Line(bar->x1, bottom, bar->x2, bottom, INDICATOR_DARK);
  // The corner dots mark the track's corners, not the thumb's.
  Dot(bar->x1, bar->y1, INDICATOR_CORNER);
  Dot(bar->x2, bar->y1, INDICATOR_CORNER);
  Dot(bar->x1, bar->y2, INDICATOR_CORNER);
  Dot(bar->x2, bar->y2, INDICATOR_CORNER);
  Restore_Window_Status(clip);
}

void Update_List_Window_Data(s_list_window* w) {
  if (w == nullptr || w->items == nullptr || w->row_tops == nullptr) return;
  const bool with_fields = w->first_field > 0;
  // The list uses three consecutive fields starting at first_field.
  const int page_up = w->first_field, page_down = w->first_field + 1, area = w->first_field + 2;
  auto field_ok = [](int f) { return f > 0 && f < fields_count; };
  if (with_fields) {
    // The page buttons are hidden here and shown again at the end only when that direction can
    // still page.
    if (field_ok(page_up)) Disable_Draw_Field(page_up);
    if (field_ok(page_down)) Disable_Draw_Field(page_down);
  }
  // The item array holds count + 1 values: a 0 follows the last item.
  const int count = std::max<int>(w->count, 0);
  // The stored 0 lets the layout loop read items[count] as an item start; the array must hold
  // count + 1 values.
  w->items[count] = 0;
  if (count == 0) return;
  const int held = Auto_Input();
  const int rows = std::clamp<int>(w->rows_per_page, 1, LIST_WINDOW_MAX_ROWS);
  const int half_line = w->line_height / 2;
  // Paging.
  if (with_fields && held == page_up && w->first > 0) {
    int first = std::max(0, w->first - w->page_step);
    while (first > 0 && Continuation(w->items[first])) --first;
    if (first >= 0) w->first = static_cast<std::int16_t>(first);
  } else if (with_fields && held == page_down && w->last < count - 1) {
    int first;
    // A full step that still leaves a page after it is taken as is; otherwise first comes from
    // summing heights back from the end.
    if (w->first + w->page_step + rows < count) {
      first = w->first + w->page_step;
    } else {
      // The smallest first item from which the rest still fits.
      first = count - 1;
      int height = 0;
      for (int i = count - 1; i > w->first; --i) {
        // A continuation line adds line_height, an item start adds item_height plus the half-line
        // gap before it.
        height += Continuation(w->items[i]) ? w->line_height : w->item_height + half_line;
        if (w->top + height > w->bottom) break;
        first = i;
      }
    }
    while (first < count && Continuation(w->items[first])) ++first;
    if (first < count) w->first = static_cast<std::int16_t>(first);
  }
  w->first = static_cast<std::int16_t>(std::clamp<int>(w->first, 0, count - 1));
  // Layout from the first item: rows and their tops.
  int laid = 0, r = 0;
  int y = w->top;
  // Lays out at most rows rows; the row that crosses bottom is still stored before the loop stops.
  for (int i = w->first; i <= std::min(w->first + rows - 1, count) && laid < rows; ++i) {
    const bool continuation = Continuation(w->items[i]);
    // A half-line gap goes before each item start except the first row.
    if (!continuation && laid > 0) y += half_line;
    w->row_tops[laid] = static_cast<std::int16_t>(y);
    y += continuation ? w->line_height : w->item_height;
    ++laid;
    // r follows the last row that starts an item.
    if (!continuation) r = laid - 1;
    if (y > w->bottom) break;
  }
  w->row_tops[laid] = static_cast<std::int16_t>(y);
  if (laid >= count) r = count;
  if (r > 0) --r;
  // Selection by the pointer over the list area.
  if (held == 0 && with_fields && Scan_Input() == area && w->selected >= 0) {
    int k = 0;
    const int py = Pointer_Y();
    while (k < r && !(py >= w->row_tops[k] && py < w->row_tops[k + 1])) ++k;
    w->selected = static_cast<std::int16_t>(w->first + k);
  }
  w->last = static_cast<std::int16_t>(std::min(w->first + r, count - 1));
  // Selecting an item start that has a continuation line moves the selection onto that line.
  if (w->selected >= 0 && w->selected + 1 <= w->last && !Continuation(w->items[w->selected]) &&
      Continuation(w->items[w->selected + 1])) {
    w->selected = static_cast<std::int16_t>(w->selected + 1);
  }
  if (w->draw != nullptr) {
    // The draw callback gets each shown item with its row's top.
    for (int i = w->first, row = 0; i <= w->last && row < laid; ++i, ++row)
      w->draw(i, w->row_tops[row]);
  }
  if (with_fields) {
    if (field_ok(page_up) && w->first != 0) Enable_Draw_Field(page_up);
    if (field_ok(page_down) && w->last < count - 1) Enable_Draw_Field(page_down);
  }
  // A negative selection becomes 0 only after this frame has skipped pointer picking.
  if (w->selected < 0) w->selected = 0;
}
