// The paged list: layout into pages, the item fields of a page, drawing,
// paging and selection.
#include "game/ui/paged_list.h"

#include <algorithm>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/line.h"
#include "engine/init/reset.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/ui/text.h"

// Cleared to 0 by the module reset at the end of this file; Display_List_Text reads it for every
// item it draws.
std::uint8_t race_report_tok_hack;

namespace {

// Items an entry of this list may have: its tables' length less one, at
// most 16.
int Max_Items(const s_list_header* list) {
  // The table length minus one, because an entry's height is read one slot past its last item. For
  // example, offset_count 5 allows 4 items and offset_count 20 is cut to 16.
  return std::clamp<int>(list->offset_count - 1, 1, LIST_MAX_ITEMS);
}

// Init, paging, field and selection functions return early, or with a neutral result, when this
// fails. At least two offsets are needed because an entry of one item reads line_offsets[1] for
// its height.
bool Valid(const s_list_header* list) {
  return list != nullptr && list->entries != nullptr && list->entry_count > 0 &&
         list->line_offsets != nullptr && list->offset_count >= 2;
}

// An out-of-range colour index is clamped rather than rejected: head_color 9 draws with colors[4]
// and a negative index with colors[0].
const std::uint8_t* Color(const s_list_header* list, int index) {
  return list->colors[std::clamp(index, 0, LIST_COLORS - 1)];
}

// The entries of the current page: [first, end).
s_list_entry* Page_End(const s_list_header* list, s_list_entry* first) {
  // The end pointer of the whole entry array bounds the scan when no later page begins.
  s_list_entry* const end = list->entries + list->entry_count;
  // The scan starts after first, so first is always on the page even though its page_start is 1.
  s_list_entry* e = first + 1;
  while (e < end && e->page_start == 0) ++e;
  return e;
}

void Print_Item(const s_list_header* list, const s_list_entry* e, int k) {
  list->item_printer(e->item_x, e->y + e->item_offsets[k], e->item_ids[k]);
}

void Selected_Text(const s_list_header* list, const s_list_entry* e, bool arrow) {
  if (e == nullptr) return;
  Set_Font_Style(list->head_font, list->selected_colors);
  Squeeze_Print(e->x, e->y, e->head_text, list->width);
  // A selected_item past the last item falls back to the last item. An entry with item_count 0
  // uses item 0.
  const int k = std::min<int>(e->selected_item, std::max(e->item_count - 1, 0));
  if (list->item_printer != nullptr && e->item_count > 0) {
    Set_Font_Style(list->item_font, list->selected_colors);
    Print_Item(list, e, k);
  }
  // With an arrow colour of 0, or for the tech list variant, only the highlighted text is drawn.
  if (!arrow || list->arrow_color == 0) return;
  const int x = e->x + 2, i = e->item_x, y = e->y + e->item_offsets[k] + 6;
  const int c = list->arrow_color;
  Line(x, e->y + e->item_offsets[0] - 3, x, y, c);
  Line(x, y, i - 2, y, c);
  Line(i - 5, y - 3, i - 2, y, c);
  Line(i - 5, y + 3, i - 2, y, c);
}

}  // namespace

void Init_List_Data(s_list_header* list) {
  if (!Valid(list)) return;
  list->page_count = 1;
  list->current_page = 1;
  list->current_page_entry = list->entries;
  const int max_items = Max_Items(list);
  int y = list->y;
  for (int i = 0; i < list->entry_count; ++i) {
    s_list_entry& e = list->entries[i];
    e.x = list->x;
    e.item_x = static_cast<std::int16_t>(list->x + list->indent);
    e.end_x = static_cast<std::int16_t>(list->x + list->width - list->indent);
    e.selected = 0;
    // The caller's item count is overwritten: 0 becomes 1, and anything above the tables' capacity
    // is cut to it.
    e.item_count = static_cast<std::uint8_t>(std::clamp<int>(e.item_count, 1, max_items));
    std::copy(list->line_offsets, list->line_offsets + e.item_count, e.item_offsets);
    // The entry's height is its line table's end plus the gap. With line_offsets {0, 10, 20}, two
    // items and a gap of 4, the entry is 24 pixels tall.
    const int height = list->line_offsets[e.item_count] + list->gap;
    e.y = static_cast<std::int16_t>(y);
    y += height;
    // An entry that would reach below the bottom moves whole to a new page;
    // the first entry always starts page 1, however tall.
    if (i > 0 && static_cast<std::uint16_t>(y) > static_cast<std::uint16_t>(list->bottom)) {
      e.page_start = 1;
      ++list->page_count;
      e.y = list->y;
      // The next entry is laid out under this one at the top of the new page.
      y = list->y + height;
    } else {
      e.page_start = 0;
    }
  }
  list->entries[0].page_start = 1;
}

int Add_Fields_To_List_Page(s_list_header* list) {
  // When the list is invalid, no field is added and the result is the counter less one, so callers
  // can still use it as the last field number.
  if (!Valid(list) || list->current_page_entry == nullptr) return Get_Field_Counter() - 1;
  s_list_entry* const end = Page_End(list, list->current_page_entry);
  for (s_list_entry* e = list->current_page_entry; e < end; ++e) {
    for (int k = 0; k < e->item_count && k < Max_Items(list); ++k) {
      // Without explicit field tables, item k's field covers its line down to one pixel above line
      // k + 1. With offsets {0, 10, 20}, item 0 covers rows y to y + 9. Every field spans the
      // entry's x to end_x.
      const int top = list->field_tops != nullptr ? list->field_tops[k] : list->line_offsets[k];
      const int bottom =
          list->field_bottoms != nullptr ? list->field_bottoms[k] : list->line_offsets[k + 1] - 1;
      e->item_fields[k] = static_cast<std::int16_t>(
          Add_Hidden_Field(e->x, e->y + top, e->end_x, e->y + bottom, "", -1));
    }
  }
  return Get_Field_Counter() - 1;
}

void Display_List_Page(s_list_header* list) {
  if (!Valid(list)) return;
  // current_page_entry is rebuilt from current_page first, so a changed page number takes effect
  // here.
  Set_List_Page_Pointer(list);
  s_list_entry* const end = Page_End(list, list->current_page_entry);
  for (const s_list_entry* e = list->current_page_entry; e < end; ++e) Display_List_Text(list, e);
}

void Display_List_Text(const s_list_header* list, const s_list_entry* e) {
  if (list == nullptr || e == nullptr) return;
  const std::uint8_t* ramp = Color(list, e->head_color);
  Set_Font_Style(list->head_font, ramp);
  Squeeze_Print(e->x, e->y, e->head_text, list->width);
  if (list->item_printer == nullptr) return;
  Set_Font_Style(list->item_font, ramp);
  for (int k = 0; k < e->item_count && k < LIST_MAX_ITEMS; ++k) {
    const std::uint8_t* item_ramp = Color(list, e->item_colors[k]);
    // Items whose id names a technology the local player lacks get colour 4, overriding the item's
    // own colour.
    if (race_report_tok_hack == 1 && !Player_Has_Tech(e->item_ids[k], PLAYER_NUM)) {
      item_ramp = Color(list, 4);
    }
    // The font style is set again only when the colour ramp changes between items.
    if (item_ramp != ramp) {
      Set_Font_Style(list->item_font, item_ramp);
      ramp = item_ramp;
    }
    Print_Item(list, e, k);
  }
}

void Display_Selected_List_Text(const s_list_header* list, const s_list_entry* entry) {
  if (list != nullptr) Selected_Text(list, entry, true);
}

void Display_Selected_List_Text_For_Tech_List(const s_list_header* list,
                                              const s_list_entry* entry) {
  if (list != nullptr) Selected_Text(list, entry, false);
}

void Set_List_Page_Pointer(s_list_header* list) {
  if (!Valid(list)) return;
  // n counts down the page starts still to pass. For current_page 3, the second entry found with
  // page_start set is the page's first entry.
  int n = std::max<int>(list->current_page, 1);
  list->current_page = 1;
  list->current_page_entry = list->entries;
  if (n == 1) return;
  for (int i = 1; i < list->entry_count; ++i) {
    if (list->entries[i].page_start == 0) continue;
    --n;
    ++list->current_page;
    if (n == 1) {
      list->current_page_entry = &list->entries[i];
      return;
    }
  }
  // Past the last page: the first page.
  list->current_page = 1;
}

int Next_List_Page(s_list_header* list) {
  // 1 means the page changed; 0 means it was already the last page or the list is invalid, and
  // nothing changes.
  if (!Valid(list) || list->current_page >= list->page_count) return 0;
  ++list->current_page;
  Set_List_Page_Pointer(list);
  return 1;
}

int Previous_List_Page(s_list_header* list) {
  if (!Valid(list) || list->current_page <= 1) return 0;
  --list->current_page;
  Set_List_Page_Pointer(list);
  return 1;
}

int Goto_Page_With_Entry(s_list_header* list, const s_list_entry* entry) {
  if (!Valid(list)) return 0;
  int page = 0;
  s_list_entry* start = list->entries;
  for (int i = 0; i < list->entry_count; ++i) {
    s_list_entry* e = &list->entries[i];
    if (e->page_start != 0) {
      ++page;
      start = e;
    }
    if (e == entry) {
      // The max with 1 covers a list whose first entry has no page mark because it has not been
      // laid out.
      list->current_page = static_cast<std::uint8_t>(std::max(page, 1));
      list->current_page_entry = start;
      return 1;
    }
  }
  // An entry outside this list leaves the page unchanged.
  return 0;
}

s_list_entry* Select_And_Page_By_Head_ID(s_list_header* list, int head_number) {
  if (!Valid(list)) return nullptr;
  // When no head number matches, the first entry is selected. Flags set earlier on other entries
  // are not cleared here.
  s_list_entry* found = list->entries;
  for (int i = 0; i < list->entry_count; ++i) {
    if (list->entries[i].head_number == head_number) {
      found = &list->entries[i];
      break;
    }
  }
  found->selected = 1;
  Goto_Page_With_Entry(list, found);
  return found;
}

s_list_entry* Set_Selected_List_Entry(s_list_header* list, int field) {
  if (!Valid(list) || list->current_page_entry == nullptr) return nullptr;
  s_list_entry* const end = Page_End(list, list->current_page_entry);
  // Only this page's flags are cleared; entries on other pages keep theirs.
  for (s_list_entry* e = list->current_page_entry; e < end; ++e) e->selected = 0;
  for (s_list_entry* e = list->current_page_entry; e < end; ++e) {
    for (int k = 0; k < e->item_count && k < LIST_MAX_ITEMS; ++k) {
      if (e->item_fields[k] != field) continue;
      e->selected = 1;
      e->selected_item = static_cast<std::uint8_t>(k);
      return e;
    }
  }
  return nullptr;
}

s_list_entry* Get_Selected_List_Entry(const s_list_header* list) {
  if (!Valid(list) || list->current_page_entry == nullptr) return nullptr;
  s_list_entry* const end = Page_End(list, list->current_page_entry);
  for (s_list_entry* e = list->current_page_entry; e < end; ++e) {
    // The first flagged entry of the current page wins.
    if (e->selected != 0) return e;
  }
  return nullptr;
}

void Set_List_Up_Down_Field_Drawing(const s_list_header* list, int up_field, int down_field) {
  if (list == nullptr) return;
  // A field number that names no field (-1000) is left alone.
  auto show = [](int field, bool shown) {
    if (field <= 0 || field >= fields_count) return;
    if (shown) {
      Enable_Draw_Field(field);
    } else {
      Disable_Draw_Field(field);
    }
  };
  // The down button shows while pages remain after the current one. The up button shows on any
  // page after the first.
  show(down_field, list->current_page < list->page_count);
  show(up_field, list->current_page > 1);
}

namespace {
void Reset_Paged_List() {
  race_report_tok_hack = 0;
}
Module_Reset_Registration reset_paged_list("paged list", Reset_Paged_List);
}  // namespace
