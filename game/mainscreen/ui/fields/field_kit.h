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

// The animation queue.
void Allocate_Flic_Queue_And_Pointers();
void Deallocate_Flic_Queue_And_Pointers();
void Add_Flic_To_End_Of_Queue(int x, int y, std::uint8_t* picture, int mode, int clip);
void Draw_Flic_Queue();
void Draw_Queue_Entry(int index);
void Squeze_Out_Queue_Entry(int index);
