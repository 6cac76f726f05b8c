// The field system: the table of a screen's interactive areas, the per-frame
// input step that chooses among them, hot keys, help regions, the auto
// (redraw) function, field drawing, text input, scroll bars and pick lists.
#pragma once
#include <cstdint>

#include "engine/fields/cursor_colors.h"

// Field types.
enum : std::int16_t {
  FT_BUTTON = 0,
  FT_TOGGLE = 1,
  FT_LATCH = 2,
  FT_GROUP = 3,
  FT_INPUT = 4,
  FT_SCROLL = 6,
  FT_HIDDEN = 7,
  FT_MULTI_HOTKEY = 8,
  FT_VALUE = 9,
  FT_STRING_LIST = 10,
  FT_CONTINUOUS_STRING = 11,
  FT_GRID = 12,
  FT_IRREGULAR = 13,
  FT_CIRCLE = 14,
};

// One field. The seven per-type slots each hold one of the members named in
// their union.
struct s_fields {
  std::int16_t xmin;
  std::int16_t ymin;
  std::int16_t xmax;
  std::int16_t ymax;
  std::int16_t type;
  std::int16_t text_style;
  std::uint8_t* text_color;
  std::int16_t fill_type;
  std::int16_t active_flag;
  std::uint8_t* highlight_color;
  union {
    std::int16_t var1;
    std::int16_t x;
    std::int16_t min_valid;
    char* string;
  };
  union {
    std::int16_t var2;
    std::int16_t y;
    std::int16_t hotkey_offset;
    std::int16_t grid_width;
    std::int16_t max_valid;
    std::int16_t set_value;
    std::uint8_t* marker_picture;
  };
  union {
    std::int16_t var3;
    std::int32_t radius2;
    std::int16_t total_keys;
    std::int16_t fill_color;
    std::int16_t grid_height;
    std::int16_t* variable;
  };
  union {
    std::int32_t fill_param1;
    std::int16_t justification;
    std::int16_t full_store;
    std::int16_t* xpos;
    std::int16_t min_value;
  };
  union {
    std::int32_t fill_param2;
    std::int16_t cursor_type;
    std::int16_t* ypos;
    std::int16_t max_value;
  };
  union {
    std::uint8_t* pict_seg;
    std::int32_t fill_param3;
    std::int16_t direction;
    std::int16_t max_characters;
  };
  union {
    std::int16_t shadow;
    std::uint8_t* special_color;
    const Cursor_Colors* cursor_colors;
  };
  std::uint8_t hotkey;
  std::uint16_t button_sound;
  // An input field's own copy of the ramp it was made with: its text and
  // highlight colours point here, so later font changes leave it alone.
  std::uint8_t input_colors[8];
};

// One help region: help entry number (-1 = ignored, HELP_FIELD_ANSWERS = no
// help here: the field beneath answers the right click itself) and an
// inclusive rectangle in screen pixels.
constexpr std::int16_t HELP_FIELD_ANSWERS = -2;
#pragma pack(push, 1)
struct s_help_list {
  std::int16_t help_entry;
  std::int16_t x1;
  std::int16_t y1;
  std::int16_t x2;
  std::int16_t y2;
};
#pragma pack(pop)
static_assert(sizeof(s_help_list) == 10);

constexpr int MAX_FIELDS = 250;
constexpr int INPUT_EDITOR_MAX = 60;  // characters of the input editors
constexpr int CONTINUOUS_STRING_SIZE = 256;

// Function-key codes returned by Get_Input.
constexpr int FIELD_CANCEL = -1;
// No field: what a screen holds where a field is not made (never an answer).
constexpr int FIELD_NONE = -1000;
constexpr int FIELD_F1 = -1001;      // .. -1010 for F10
constexpr int FIELD_ALT_F1 = -1101;  // .. -1110 for Alt+F10
constexpr int FIELD_ALT_ESC = -1500;

// Field table.
extern s_fields sfields[MAX_FIELDS];
extern s_fields* fields;
extern s_fields* old_fields;
extern std::int16_t fields_count;
extern std::int16_t max_fields_count;
extern std::int16_t down_mouse_button;
extern std::int16_t down_x;
extern std::int16_t down_y;
extern std::int32_t old_fields_count;
extern std::int32_t old_input_delay;
extern std::int32_t old_down_mouse_button;
extern std::int32_t old_auto_input_variable;
extern std::int32_t old_input_field_active;
extern std::int32_t old_active_input_field_number;
extern std::uint8_t list_highlight_colors[8];
extern std::uint8_t list_normal_color[8];
extern std::uint8_t list_special_colors[8];
extern char continuous_string[CONTINUOUS_STRING_SIZE + 2];

// Input step.
extern std::int16_t input_delay;
extern std::int16_t mouse_cancel_disabled;
extern std::int16_t mouse_auto_exit;
extern std::int16_t dynamic_field_refresh;
extern std::int16_t auto_input_variable;
extern std::int16_t pointer_offset;
extern std::int16_t pressed_button_flag;
extern std::int16_t pressed_mouse_x_value;
extern std::int16_t pressed_mouse_y_value;
extern std::int16_t last_button_x;
extern std::int16_t last_button_y;
extern std::int16_t last_button_number;
extern std::int16_t multi_hotkey_active_field;
extern std::int16_t field_box_mode;
extern std::int16_t help_box_mode;
using Auto_Function = void (*)();
extern Auto_Function function;
extern Auto_Function function2;
extern std::int16_t auto_active_flag;
extern std::int16_t auto_function_delay;
extern Auto_Function update_function;
extern s_help_list* help_struct_pointer;
extern std::int16_t help_list_active;
extern std::int16_t help_list_count;

// Calls into subsystems that are built elsewhere: the sound effect of a
// chosen field and the help box of a help region. No-ops until installed.
using Play_Sound_Hook = void (*)(int sound);
using Draw_Help_Entry_Hook = void (*)(int help_entry);
extern Play_Sound_Hook field_play_sound_hook;
extern Draw_Help_Entry_Hook draw_help_entry_hook;

// Text input.
extern std::int16_t cursor_position;
extern std::int16_t cursor_count;
extern std::int16_t cursor_on;
extern std::int16_t input_field_active;
extern std::int16_t active_input_field_number;
extern std::uint8_t active_input_field_first;

// Drawing.
extern std::int16_t draw_fields_flag;
extern std::int16_t draw_override_flag;
extern std::int16_t field_outline_color;
extern std::int16_t help_field_outline_color;

// Pick lists.
extern std::int16_t list_field_on;
extern std::int16_t list_field_scan_flag;
extern std::uint8_t exit_the_list_field;
extern std::int16_t default_help_entry;

// Field table and constructors.
void Add_Button_Info(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                     const char* hotkey, int button_sound);
int Add_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                     const char* hotkey, int button_sound);
int Add_Clipped_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                             const char* hotkey, int button_sound);
int Add_Radio_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                           std::int16_t* variable, const char* hotkey, int button_sound);
int Add_Locked_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                            std::int16_t* variable, const char* hotkey, int button_sound);
int Add_Multi_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                           std::int16_t* variable, int set_value, const char* hotkey,
                           int button_sound);
int Add_Irregular_Button_Field(int field_x1, int field_y1, int field_x2, int field_y2,
                               const char* string, std::uint8_t* pict_seg, int draw_x, int draw_y,
                               const char* hotkey, int button_sound);
int Add_Hidden_Field(int xmin, int ymin, int xmax, int ymax, const char* hotkey, int button_sound);
int Add_Clipped_Hidden_Field(int xmin, int ymin, int xmax, int ymax, const char* select_char,
                             int button_sound);
int Add_Hot_Key(const char* select_char);
// A field nothing chooses, to stand first in a table: a right click on
// field n answers -n, and -1 is also the cancel, so a screen whose fields
// answer right clicks of their own adds this one before them.
int Add_Placeholder_Field();
int Add_Circle_Field(int x, int y, int radius, const char* hotkey, int button_sound);
int Add_Clipped_Circle_Field(int x, int y, int radius, const char* hotkey, int button_sound);
int Add_Grid_Field(int xmin, int ymin, int box_width, int box_height, int horizontal_count,
                   int vertical_count, std::int16_t* xpos, std::int16_t* ypos, int button_sound);
int Add_Scroll_Field(int xmin, int ymin, int min_value, int max_value, int min_valid, int max_valid,
                     int width, int height, std::int16_t* variable, const char* hotkey,
                     int button_sound);
// cursor_colors: the cursor's colours (kept by pointer while the field
// stands), null for no cursor.
int Add_Input_Field(int xmin, int ymin, int width, char* string, int max_characters, int fill_color,
                    int justification, int cursor_type, const Cursor_Colors* cursor_colors,
                    const char* select_char, int button_sound);
int Add_Continuous_String_Input_Field(int xmin, int ymin, int width, int height, char* string,
                                      int max_characters, int fill_color,
                                      std::uint8_t* marker_picture, int button_sound, int shadow);
int Add_String_List_Field(int x1, int y1, int width, const char* string, int active_flag,
                          std::int16_t* variable, int set_value, int fill_type, int fill_param1,
                          int fill_param2, int fill_param3, int fill_param4, const char* hotkey,
                          int help_entry);
int Add_Multi_Hot_Key_Field(const char* string);

// Empties the table. A click waiting for the next input step goes with the
// fields it was made on: one made while a screen closes (a double click on
// an exit) must not choose whatever the next screen puts under it.
void Clear_Fields();
// Keeps fields 1 .. field_num; a waiting click is dropped as by Clear_Fields.
void Clear_Fields_Above(int field_num);
int Get_Field_Counter();
void Mark_Fields();
void Release_Fields();
void Disable_Draw_Field(int field_num);
void Enable_Draw_Field(int field_num);
void Set_Button_Down_Offsets(int x, int y);
void Init_Mouse_Keyboard();
void Clipped_Dot(int x, int y, int color);

// Input step, hot keys, help regions and the auto function.
int Get_Input();
// Whether a player's input can still come; when it cannot (the headless game
// runner, a headless program without a script) every box and popup that
// waits for input gives its neutral answer at once.
bool Input_Can_Come();
int Scan_Input();
int Scan_Field();
int Interpret_Mouse_Input();
int Get_Alt_Alpha_Key(int key);
int Check_Multi_Hot_Key_Fields(int c);
void Clear_Multi_Hot_Key_Offsets();
void Push_Field_Down(int field_num, int mouse_x, int mouse_y);
int Check_Help_List();
int Auto_Input();
int Pressed_Mouse_X();
int Pressed_Mouse_Y();
void Clear_Mouse_Buffer();
void Set_Input_Delay(int delay);
void Disable_Cancel();
void Enable_Cancel();
void Disable_Mouse_Wait();
void Enable_Mouse_Wait();
void Enable_Mouse_Pressed_Field_Update();
void Disable_Mouse_Pressed_Field_Update();
void Set_Help_List(s_help_list* help_pointer, int count);
void Deactivate_Help_List();
void Assign_Auto_Function(Auto_Function fn, int delay);
void Save_Auto_Function();
void Restore_Auto_Function();
void Deactivate_Auto_Function();
void Activate_Auto_Function();
void Invoke_Auto_Function();
void Invoke_Saved_Auto_Function();
void Assign_Update_Function(Auto_Function fn);
void Quick_Call_Auto_Function();
void Call_Auto_Function();
void Reset_Wait_For_Input();
int Wait_For_Input();
void Timed_Wait_For_Input(std::int32_t time);
int Read_Character();
void F11_Key();
void Restore();
void Save_Back();
void Put_Mouse();
void Mouse_Setup();
void Save_Back_Always();

// Text input.
void Input_String(int field_num);
void Display_Input_Field(int field_num, const char* string);
int Get_Input_String(int xmin, int ymin, int width, char* string, int max_characters,
                     int fill_color, int justification, int cursor_type,
                     const Cursor_Colors* cursor_colors, int button_sound);
void Copy_Continuous_String();
// One key typed while a continuous field is edited: 0, or minus the field's
// number when Esc abandoned the edit.
int Continuous_String_Key(int key_word);

// String fields: an older set of text boxes with a table of their own (no
// screen of the game uses them), each edited in place at a cursor.
struct s_string_field {
  char* string;
  std::int16_t x1, y1, x2, y2;  // the box: x1 <= x < x2, y1 <= y < y2
  std::uint8_t max_characters;  // the text's buffer, terminator included
  std::uint8_t current_colors[8];
  std::uint8_t normal_colors[8];
  std::uint8_t highlight_colors[8];
  std::uint8_t text_style;
  std::uint8_t use_highlight_colors;
  std::uint8_t allow_editing;
};
constexpr int MAX_STRING_FIELDS = 20;
constexpr int STRING_FIELD_TEXT_INSET = 3;  // the text's x from the box's left side
constexpr int STRING_FIELD_CURSOR_WIDTH = 6;
extern s_string_field string_field[MAX_STRING_FIELDS];
extern std::int16_t string_field_count;
extern std::int16_t string_field_chosen;       // selected by the last step, -1 none
extern std::int16_t prev_string_field_chosen;  // the one selected before it
// What ended the last edit: the key word of Esc (283) or Enter (7181), or
// minus the ordinary field under the pointer when a button ended it.
extern std::int16_t string_field_exit_value;
extern std::int16_t string_field_first_key;     // 1 until the edit's first key
extern std::int16_t string_field_current_char;  // the cursor: an index into the text
extern std::int16_t string_field_active_slot;   // the field being edited, -1 none
extern std::int16_t string_field_esc;           // 1 when the last edit ended by Esc
// The text's inset, and the cursor's x and width where it was drawn last.
extern std::int16_t string_field_x_offset[3];
extern std::int16_t string_field_draw_cursor[1];  // 1 while the cursor shows

// The next record, editable, its text padded with zeros up to max_chars
// (1..255); its number, or -1 when the table is full.
int Add_String_Field(int x1, int y1, int x2, int y2, char* string, int max_chars,
                     const std::uint8_t* normal_colors, const std::uint8_t* hi_colors, int style,
                     int use_highlight_colors);
void Clear_String_Fields();
void Disable_All_String_Fields();
void Disable_String_Field(int n);
void Enable_All_String_Fields();
void Enable_String_Field(int n);
// One step: a held button selects the string field under the pointer; a
// selected editable field then runs its editor until Esc or Enter (which cut
// the text at the cursor) or a button. Returns string_field_exit_value of the
// edit, or 0 when nothing was edited.
int Handle_String_Fields();
// Every field's text at (x1 + 3, y1) in its colours, and the edited field's
// cursor.
void Print_String_Fields();
// The cursor of field n under the character at the cursor: two rows of six
// dots below the text.
void Draw_Cursor_Pos(int n);
// Presents frames (the auto function, the string fields, a blinking cursor)
// until a key or a button comes: the key word, or 0 for a button.
int Read_Character_And_Scan_Mb();
// The ordinary field under the pointer, or when there is none, 1000 + the
// string field under it; 0 when neither.
int Scan_All_Fields();
// The string field under the pointer, -1 none.
int Scan_Only_String_Fields();
// The font of field n: its style in its highlight colours while it is
// selected (when it uses them), else in its normal colours.
void Set_String_Font_Colors(int n);
// Clears the box of field n to the font's background colour.
void Fill_Edited_String_Field(int n);

// Field drawing.
void Draw_Visible_Fields();
void Draw_Visible_Fields_Back();
void Draw_All_Fields();
void Draw_Field(int field_num, int up_down_flag);
void Disable_Draw_All_Fields();
void Enable_Draw_All_Fields();
void Set_Field_Outline_Color(int color);
void Set_Help_Field_Outline_Color(int color);
// The font of a continuous string field: its style, with the shadow its
// `shadow` asks for (1 up, -1 down).
void Set_Continuous_Field_Font(const s_fields& f);

// Scroll bars and pick lists.
int Find_Bar_Position(int field_num);
void Increment_Scroll_Bar(int field_num);
void Decrement_Scroll_Bar(int field_num);
int Get_List_Field(int title_x1, int title_y1, int fill_width, const char* title_string,
                   const char* text_string, int string_width, std::int16_t* variable,
                   std::int8_t* active_flag, int select_fill_type, int sfill1, int sfill2,
                   int sfill3, int sfill4, int help_entry);
void Exit_List_Field();
