// Companions of the engine's field system: picture buttons over hidden
// fields, click-through fields stepping a variable through texts, the
// vertical scroll bar of every scrolling list, a snapshot of the field system
// for popups, and a queue of running animations drawn once per frame.
#pragma once
#include <cstdint>

constexpr int MAX_FAKE_BUTTONS = 25;
constexpr int MAX_CLICK_THRU_FIELDS = 25;
constexpr int MAX_FLIC_QUEUE = 100;

struct s_fake_button {
  std::int16_t x, y;
  std::int16_t field;
  std::uint8_t* picture;
};

struct s_click_thru_field {
  std::int16_t x1, y1, x2, y2;
  std::int16_t field;
  std::int16_t second_field;
  const char* const* texts;
  std::int16_t choices;
  std::int16_t* variable;
  std::uint8_t box_color;
};

struct s_scroll_bar {
  std::int16_t position;
  std::int16_t last_position;
  std::int16_t anchor;
  std::int16_t thumb_height;
  std::int16_t items;
  std::int16_t visible;
  std::int16_t first;
  std::int16_t track;
  std::int16_t scroll_up_field;
  std::int16_t scroll_down_field;
  std::uint8_t mode;
  std::uint8_t held;
  std::uint8_t step;
};

// A scroll bar driven by a one-column grid field: the grid's row is the
// centre row of the items shown.
struct s_grid_scroll_bar {
  std::int16_t x1, y1, x2, y2;
  std::int16_t items;
  std::int16_t visible;
  std::int16_t centre_row;  // the grid field's row variable
  std::int16_t half_visible;
  std::int16_t column;  // the grid field's column variable
  std::int16_t grid_field;
  std::int16_t scroll_down_field;
  std::int16_t scroll_up_field;
};

// A list of items of two heights: an item whose value has bit 0x4000 set
// continues the item before it on a line of its own.
constexpr int LIST_WINDOW_MAX_ROWS = 64;
struct s_list_window {
  std::int16_t* items;     // count + 1 values: a 0 is stored after the last
  std::int16_t* row_tops;  // one more than the rows shown
  std::int16_t count;
  std::int16_t selected;
  std::int16_t rows_per_page;
  std::int16_t page_step;
  std::int16_t first;
  std::int16_t last;
  std::int16_t top, bottom;
  std::int16_t item_height;  // an item's first line
  std::int16_t line_height;  // a continuation line
  std::int16_t first_field;  // page up; page down and the list area follow; 0 none
  void (*draw)(int item, int y);
};

struct s_field_stats {
  std::int16_t fields_count;
  std::int16_t input_delay;
  std::int16_t down_mouse_button;
  std::int16_t auto_input_variable;
  std::int16_t input_field_active;
  std::int16_t active_input_field_number;
  std::int16_t max_fields_count;
  void* fields;
};

struct s_flic_queue_entry {
  std::int16_t x, y;
  std::int16_t frame;
  std::uint8_t* picture;
  std::uint8_t mode;  // 0 loops, 1 plays once
  std::uint8_t clip;
};

extern s_fake_button fake_buttons[MAX_FAKE_BUTTONS];
extern std::uint8_t n_fake_buttons;
extern s_click_thru_field click_thru_fields[MAX_CLICK_THRU_FIELDS];
extern std::uint8_t n_click_thru_fields;
extern s_scroll_bar* scroll_bar;
extern s_flic_queue_entry flic_queue[MAX_FLIC_QUEUE];
extern std::int16_t n_queue_entries;

// Fake buttons and click-through fields. An entry beyond the list's 25 is
// refused (the hidden field is still added; its number is returned).
void Clear_Fake_Buttons();
int Add_Fake_Button_Field(int x, int y, int unused, std::uint8_t* picture, const char* hotkey,
                          int button_sound);
void Add_Fake_Button_To_List(int x, int y, std::uint8_t* picture, int field);
void Draw_Fake_Buttons();
void Clear_Click_Thru_Fields();
int Add_Click_Thru_Field(int x1, int y1, int x2, int y2, const char* const* texts, int choices,
                         std::int16_t* variable, int box_color, const char* hotkey,
                         int button_sound, int second_field);
void Add_Click_Thru_Field_To_List(const s_click_thru_field& entry);
void Evaluate_Click_Thru_Fields(int field);
void Draw_Click_Thru_Fields();

// The vertical scroll bar.
int Get_Vertical_Scroll_Bar_Height(const s_scroll_bar* bar);
int Draw_Generic_Vertical_Scroll_Bar(s_scroll_bar* bar, void (*draw)());
void Scroll_Down_One_Item(s_scroll_bar* bar);
void Scroll_Up_One_Item(s_scroll_bar* bar);
int Set_Vertical_Scroll_Bar_Maxima(s_scroll_bar* bar);
int Get_Vertical_Scroll_Bar_First_Item(const s_scroll_bar* bar);
int Handle_Vertical_Scroll_Field(s_scroll_bar* bar);

// The field system snapshot.
void Save_Field_Stats(s_field_stats* snapshot);
void Restore_Field_Stats(const s_field_stats* snapshot);

// Field drawing over fields 1 .. counter - 1, or a range.
void Disable_Draw_Current_Fields();
void Enable_Draw_Current_Fields();
void Draw_Prior_Fields(int n);
void Disable_Draw_Selected_Fields(int first, int last);
void Enable_Draw_Selected_Fields(int first, int last);

// The grid scroll bar. Adding returns the grid field; the check answers 1
// when the field was one of the bar's (the screen then redraws).
int Add_E_Scroll_Bar_Field(int x1, int y1, int x2, int y2, int items, int visible,
                           s_grid_scroll_bar* bar, int scroll_down_field, int scroll_up_field);
int Do_Scroll_Bar_Fields_Check(int field, s_grid_scroll_bar* bar);
void Draw_Scroll_Bar_Indicator_In_Base_Colony_Palette(const s_grid_scroll_bar* bar);
int Get_First(const s_grid_scroll_bar* bar);
void Update_First_Based_On_Grid(s_grid_scroll_bar* bar);
void Inc_Grid_Var_For_Scroll_Field(s_grid_scroll_bar* bar);
void Dec_Grid_Var_For_Scroll_Field(s_grid_scroll_bar* bar);

// The list window: paging, layout, selection and drawing, once a frame.
void Update_List_Window_Data(s_list_window* window);

// The animation queue.
void Allocate_Flic_Queue_And_Pointers();
void Deallocate_Flic_Queue_And_Pointers();
void Add_Flic_To_End_Of_Queue(int x, int y, std::uint8_t* picture, int mode, int clip);
void Draw_Flic_Queue();
void Draw_Queue_Entry(int index);
void Squeze_Out_Queue_Entry(int index);
