// The paged list behind the lists of the empire screens: entries of a head
// line and up to 16 item lines, laid out top to bottom and cut into pages by
// a bottom limit, with one item of one entry selected.
#pragma once
#include <cstdint>

constexpr int LIST_MAX_ITEMS = 16;
constexpr int LIST_HEAD_TEXT = 64;
constexpr int LIST_COLORS = 5;

struct s_list_entry {
  std::int16_t x, y;        // set by Init_List_Data
  std::uint8_t page_start;  // 1 when a page begins here
  std::uint8_t selected;
  std::uint8_t selected_item;
  char head_text[LIST_HEAD_TEXT];
  std::int16_t head_number;  // the caller's number (message, help record, heading)
  std::uint8_t head_color;   // colour index 0..4
  std::uint8_t item_count;   // 1..16 once laid out
  std::int16_t item_x;       // x + indent
  std::int16_t end_x;        // x + width - indent
  std::int16_t item_offsets[LIST_MAX_ITEMS];
  std::int16_t item_fields[LIST_MAX_ITEMS];  // hidden field of each item
  std::uint8_t item_ids[LIST_MAX_ITEMS];     // passed to the item printer
  std::uint8_t item_colors[LIST_MAX_ITEMS];  // colour index of each item
};

using List_Item_Printer = void (*)(int x, int y, int item_id);

struct s_list_header {
  std::int16_t x, y;
  std::int16_t width;
  std::int16_t bottom;  // lowest y an entry may reach (compared unsigned)
  // y offsets of item line k from the entry's top; the value at the item
  // count is the entry's height. The three tables hold offset_count values,
  // so an entry has at most offset_count - 1 items.
  const std::int16_t* line_offsets;
  const std::int16_t* field_tops;
  const std::int16_t* field_bottoms;
  std::int16_t offset_count;
  std::uint8_t gap;
  std::uint8_t entry_count;
  s_list_entry* entries;
  s_list_entry* current_page_entry;
  std::uint8_t page_count;
  std::uint8_t current_page;  // 1-based
  std::uint8_t head_font, item_font;
  List_Item_Printer item_printer;  // null: heads only
  std::uint8_t indent;
  std::uint8_t arrow_color;  // 0 none
  const std::uint8_t* selected_colors;
  const std::uint8_t* colors[LIST_COLORS];
};

// Set to 1 around the technology review: items whose application the local
// player does not know are drawn in colour 4.
extern std::uint8_t race_report_tok_hack;

void Init_List_Data(s_list_header* list);
// The last field number added.
int Add_Fields_To_List_Page(s_list_header* list);
void Display_List_Page(s_list_header* list);
void Display_List_Text(const s_list_header* list, const s_list_entry* entry);
void Display_Selected_List_Text(const s_list_header* list, const s_list_entry* entry);
void Display_Selected_List_Text_For_Tech_List(const s_list_header* list, const s_list_entry* entry);
void Set_List_Page_Pointer(s_list_header* list);
int Next_List_Page(s_list_header* list);
int Previous_List_Page(s_list_header* list);
int Goto_Page_With_Entry(s_list_header* list, const s_list_entry* entry);
s_list_entry* Select_And_Page_By_Head_ID(s_list_header* list, int head_number);
s_list_entry* Set_Selected_List_Entry(s_list_header* list, int field);
s_list_entry* Get_Selected_List_Entry(const s_list_header* list);
void Set_List_Up_Down_Field_Drawing(const s_list_header* list, int up_field, int down_field);
