// The research panel: eight areas, each offering the next field of its
// technology group with the applications it can still bring, chosen right
// after a breakthrough (selection mode) or changed from the main screen
// (change mode, with the points already gathered counted off). Each area
// opens a paged list of its whole group; a right click shows an
// application's description with its cost.
#pragma once
#include <cstdint>

#include "game/ui/paged_list.h"

constexpr int TECH_ENTRIES = 8;
constexpr int TECH_CHOICES = 4;
constexpr int TECH_GROUPS = 10;
constexpr int TECH_TEXT = 64;
constexpr int TECH_COST_TEXT = 20;
// The area list holds at most this many fields.
constexpr int TECH_LIST_ENTRIES = 84;
constexpr int TECH_MODE_SELECT = 0;
constexpr int TECH_MODE_CHANGE = 1;
constexpr const char* TECHSEL_ARCHIVE = "TECHSEL.LBX";
constexpr const char* SCIENCE_ARCHIVE = "SCIENCE.LBX";
constexpr const char* DARO_TEXT_ARCHIVE = "darotext.lbx";

// Texts of the research panel and the science room.
constexpr int DARO_CAPTION_SCIENTIST = 0;
constexpr int DARO_CAPTION_RESEARCHED = 1;
constexpr int DARO_CAPTION_STOLEN = 2;
constexpr int DARO_CAPTION_CAPTURED = 3;
constexpr int DARO_MODIFICATIONS = 4;
constexpr int DARO_COST_LINE = 61;
constexpr int DARO_NONE_LINE = 62;
constexpr int DARO_LIST_SUFFIX = 63;
constexpr int DARO_GROUP_NAMES = 64;  // 64 .. 73 by group

struct s_tech_entry {
  std::int16_t x, y;
  std::int16_t group;
  std::uint8_t selected;
  std::int16_t selected_choice;
  char field_name[TECH_TEXT];
  std::int16_t button_field;
  std::int16_t button_state;
  std::int16_t field;  // 0: the area offers nothing
  std::int32_t cost;
  char cost_text[TECH_COST_TEXT];
  std::uint8_t choice_count;
  char choice_names[TECH_CHOICES][TECH_TEXT];
  std::int16_t arrow_x;
  std::int16_t choice_y[TECH_CHOICES];
  std::int16_t choice_fields[TECH_CHOICES];
  std::int16_t choice_apps[TECH_CHOICES];
  std::int16_t list_window_x;
};

// Lines of an entry and of an area-list entry: the y of each line from the
// entry's top (the fifth the height of four lines), and the rows of their
// hidden fields.
extern const std::int16_t app_name_y[TECH_CHOICES + 1];
extern const std::int16_t tech_field_y1[TECH_CHOICES];
extern const std::int16_t tech_field_y2[TECH_CHOICES];
extern const std::int16_t first_field_in_group[TECH_GROUPS];
extern const std::int16_t entry_to_group[TECH_ENTRIES];
extern std::int16_t g_changing_tech;
extern std::int16_t g_scrn_x, g_scrn_y;
extern std::uint8_t g_cursor_box_color;
extern std::uint8_t tech_color[5][8];

// The chain of a group, at most one step per field: the field after f, 0
// at its end.
int Next_Field_In_Group(int field);
// Whether every application of the field comes with it for the player.
bool Tech_All_Applications(int player_index, int field);
// "%i RP" by the language ("FP" German, "PR" Italian).
void Format_Tech_Cost(std::int32_t cost, char* out, int size);
// The unit alone, with its leading blank.
const char* Tech_Cost_Suffix();

// The research cost of a field for the player, or of an application's field
// (is_application); the same with the kind of a list word (TECH_LIST_APPLICATION
// names an application, any other kind a field).
std::int32_t New_Get_Tech_Cost(int number, bool is_application, int player_index);
std::int32_t Get_Tech_Cost(int number, int kind, int player_index);
// The 16-bit list words: number in bits 0..8, kind in bits 12..13 (kept in
// place), an item flag in bit 14. Unpacks a word (false for a zero word);
// the nearest head at or above an index (a nonzero word without the flag,
// 0 at most); and the exchange sort of two parallel lists by cost, highest
// first, over count entries from first.
constexpr int TECH_LIST_APPLICATION = 0x2000;
bool Crack_Tech_Select_List_Entry(std::uint16_t word, int* number, int* kind, int* flag);
int Get_Parent_Index(int index, const std::uint16_t* words);
void Sort_Tech_List_By_Cost(std::int16_t* numbers, std::int32_t* costs, int first, int count);

void Init_Entry_Positions(s_tech_entry* entries, int mode);
// Fills fields, costs and lines of the eight entries for the player
// (points gathered counted off) and adds a hidden field per line; the
// number of entries that offer a field.
int Init_Entry_Data(s_tech_entry* entries, int player_index, std::int32_t points);
// The entry holding the line of the field (it becomes the only selected
// one), null when none does.
s_tech_entry* Set_Selected_Entry(s_tech_entry* entries, int field);
s_tech_entry* Get_Selected_Entry(s_tech_entry* entries);
// The area list of the group: its fields with their applications, coloured
// by state; entries is room for TECH_LIST_ENTRIES.
void Get_Group_List(s_list_header* list, s_list_entry* entries, int player_index, int group);

void Save_Hyper_Tech_Values(int player_index);
void Restore_Hyper_Tech_Values(int player_index);
void Promote_Hyper_Field_Values(int player_index);
void Promote_A_Hyper_Value_By_Field(int field, int player_index);

// The area buttons of the entries that offer a field (the pictures one an
// entry), and every entry drawn in its normal colours.
void Setup_Entry_Buttons(s_tech_entry* entries, std::uint8_t* const* pictures);
void Display_All_Entry_Text(const s_tech_entry* entries);

// The redraw functions of the panel and the area list.
void Draw_Tech_Select();
void Draw_Tech_List();
// The panel's entries while it is open, null otherwise.
extern s_tech_entry* g_entries_p;
// The panel (0 selection, 1 change) and the area list of an entry.
void _Tech_Select(int mode);
int _Tech_List(s_tech_entry* entry, int mode);
// The description box of an application with its research cost.
void Draw_Application_Description(int application);
// The closing steps of the selection panel.
void _Tech_Finished();
// The presentation of the field just researched.
void Show_Off_Researched_Tech(int player_index);
