// Placeholder bodies; replaced module by module.
#include "engine/fields/fields.h"

// Zero-initialized storage for MAX_FIELDS field records.
s_fields sfields[MAX_FIELDS]{};
// The table every input routine scans: live fields sit at indices 1 through fields_count - 1 and
// index 0 is never matched, so a result of 0 from a search means no field. The pointer starts null
// and must point at a table before any scan runs with fields_count above 1.
s_fields* fields{};
s_fields* old_fields{};
// One more than the number of live fields, because slot 0 is reserved. Get_Input reads nothing
// while it is 1 or less, and Wait_For_Input sets it to 1 for the length of the wait so that no
// field or hotkey can match.
std::int16_t fields_count{};
std::int16_t max_fields_count{};
// Index of the field currently drawn pressed. The input routines set it to -1 for none, and
// Push_Field_Down draws nothing when asked for the index already stored here. A value of 0 or
// below lets Scan_Input recompute a grid cell.
std::int16_t down_mouse_button{};
std::int16_t down_x{};
std::int16_t down_y{};
std::int32_t old_fields_count{};
std::int32_t old_input_delay{};
std::int32_t old_down_mouse_button{};
std::int32_t old_auto_input_variable{};
std::int32_t old_input_field_active{};
std::int32_t old_active_input_field_number{};
std::uint8_t list_highlight_colors[8]{};
std::uint8_t list_normal_color[8]{};
std::uint8_t list_special_colors[8]{};
// Text of the continuous-string field being edited. Start_Continuous_Edit zeroes the whole buffer
// and then copies at most max_characters - 1 bytes, so the text stays terminated only if that
// count fits the buffer.
char continuous_string[CONTINUOUS_STRING_SIZE + 2]{};
// Number of Get_Input calls still to skip. Each call decrements it, and a negative value is reset
// to 0.
std::int16_t input_delay{};
// When nonzero, Esc and the right button no longer return FIELD_CANCEL.
std::int16_t mouse_cancel_disabled{};
// When nonzero, the held-button loop stops at the first field it finds and the Enter and
// buffered-click paths skip their extra auto-function frame.
std::int16_t mouse_auto_exit{};
// While this is zero, a held press finds no field and so yields 0.
std::int16_t dynamic_field_refresh{};
// Index of the field being chosen, set only while a press or click is handled and reset to 0
// before returning. Auto_Input reports it to code that runs during that time.
std::int16_t auto_input_variable{};
// Added to both pointer coordinates in the rectangle test of the field search.
std::int16_t pointer_offset{};
// Set on the first press of a sequence so the press position below is latched only once. It is
// cleared when a call finds no button down and no buffered click.
std::int16_t pressed_button_flag{};
// Position of the first press, returned by Pressed_Mouse_X and Pressed_Mouse_Y.
std::int16_t pressed_mouse_x_value{};
std::int16_t pressed_mouse_y_value{};
// Position and button of the last click that chose a field.
std::int16_t last_button_x{};
std::int16_t last_button_y{};
std::int16_t last_button_number{};
// When nonzero, keys are converted by Get_Alt_Alpha_Key and fed to multi-hotkey matching before
// ordinary hotkeys are tried.
std::int16_t multi_hotkey_active_field{};
// Flipped by the grave and tilde keys while Development() is true.
std::int16_t field_box_mode{};
std::int16_t help_box_mode{};
// Current auto function, and the copy kept by Save_Auto_Function.
Auto_Function function{};
Auto_Function function2{};
// The auto function runs only while this is nonzero and function is set.
std::int16_t auto_active_flag{};
// Frame delay passed to Release_Time by Call_Auto_Function; Assign_Auto_Function keeps it within 1
// to 9.
std::int16_t auto_function_delay{};
// Runs after every auto-function pass, whether or not the auto function itself is active.
Auto_Function update_function{};
// Caller-owned array of help rectangles. Only its first help_list_count entries are read, and only
// while help_list_active is set.
s_help_list* help_struct_pointer{};
std::int16_t help_list_active{};
std::int16_t help_list_count{};
// Hooks through which field sounds are played and help entries are drawn.
Play_Sound_Hook field_play_sound_hook{};
Draw_Help_Entry_Hook draw_help_entry_hook{};
// Start_Continuous_Edit zeroes cursor_count and cursor_on when editing begins.
std::int16_t cursor_position{};
std::int16_t cursor_count{};
std::int16_t cursor_on{};
// Whether a continuous-string edit is in progress and which field it belongs to. The field number
// is -1 once the edit is finished, and while an edit is active hotkeys are not searched.
std::int16_t input_field_active{};
std::int16_t active_input_field_number{};
// Set to 1 when editing starts, marking that the first key replaces the text shown.
std::uint8_t active_input_field_first{};
std::int16_t draw_fields_flag{};
std::int16_t draw_override_flag{};
std::int16_t field_outline_color{};
std::int16_t help_field_outline_color{};
std::int16_t list_field_on{};
std::int16_t list_field_scan_flag{};
std::uint8_t exit_the_list_field{};
std::int16_t default_help_entry{};

void Add_Button_Info(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                     const char* hotkey, int button_sound) {}
int Add_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                     const char* hotkey, int button_sound) {
  return 0;
}
int Add_Clipped_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                             const char* hotkey, int button_sound) {
  return 0;
}
int Add_Radio_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                           std::int16_t* variable, const char* hotkey, int button_sound) {
  return 0;
}
int Add_Locked_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                            std::int16_t* variable, const char* hotkey, int button_sound) {
  return 0;
}
int Add_Multi_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                           std::int16_t* variable, int set_value, const char* hotkey,
                           int button_sound) {
  return 0;
}
int Add_Irregular_Button_Field(int field_x1, int field_y1, int field_x2, int field_y2,
                               const char* string, std::uint8_t* pict_seg, int draw_x, int draw_y,
                               const char* hotkey, int button_sound) {
  return 0;
}
int Add_Hidden_Field(int xmin, int ymin, int xmax, int ymax, const char* hotkey, int button_sound) {
  return 0;
}
int Add_Clipped_Hidden_Field(int xmin, int ymin, int xmax, int ymax, const char* select_char,
                             int button_sound) {
  return 0;
}
int Add_Hot_Key(const char* select_char) {
  return 0;
}
int Add_Circle_Field(int x, int y, int radius, const char* hotkey, int button_sound) {
  return 0;
}
int Add_Clipped_Circle_Field(int x, int y, int radius, const char* hotkey, int button_sound) {
  return 0;
}
int Add_Grid_Field(int xmin, int ymin, int box_width, int box_height, int horizontal_count,
                   int vertical_count, std::int16_t* xpos, std::int16_t* ypos, int button_sound) {
  return 0;
}
int Add_Scroll_Field(int xmin, int ymin, int min_value, int max_value, int min_valid, int max_valid,
                     int width, int height, std::int16_t* variable, const char* hotkey,
                     int button_sound) {
  return 0;
}
int Add_Input_Field(int xmin, int ymin, int width, char* string, int max_characters, int fill_color,
                    int justification, int cursor_type, std::uint8_t* color_array,
                    const char* select_char, int button_sound) {
  return 0;
}
int Add_Continuous_String_Input_Field(int xmin, int ymin, int width, int height, char* string,
                                      int max_characters, int fill_color,
                                      std::uint8_t* marker_picture, int button_sound, int shadow) {
  return 0;
}
int Add_String_List_Field(int x1, int y1, int width, const char* string, int active_flag,
                          std::int16_t* variable, int set_value, int fill_type, int fill_param1,
                          int fill_param2, int fill_param3, int fill_param4, const char* hotkey,
                          int help_entry) {
  return 0;
}
int Add_Multi_Hot_Key_Field(const char* string) {
  return 0;
}
void Clear_Fields() {}
void Clear_Fields_Above(int field_num) {}
int Get_Field_Counter() {
  return 0;
}
void Mark_Fields() {}
void Release_Fields() {}
void Disable_Draw_Field(int field_num) {}
void Enable_Draw_Field(int field_num) {}
void Set_Button_Down_Offsets(int x, int y) {}
void Init_Mouse_Keyboard() {}
void Clipped_Dot(int x, int y, int color) {}
int Get_Input() {
  return 0;
}
int Scan_Input() {
  return 0;
}
int Scan_Field() {
  return 0;
}
int Interpret_Mouse_Input() {
  return 0;
}
int Get_Alt_Alpha_Key(int key) {
  return 0;
}
int Check_Multi_Hot_Key_Fields(int c) {
  return 0;
}
void Clear_Multi_Hot_Key_Offsets() {}
void Push_Field_Down(int field_num, int mouse_x, int mouse_y) {}
int Check_Help_List() {
  return 0;
}
int Auto_Input() {
  return 0;
}
int Pressed_Mouse_X() {
  return 0;
}
int Pressed_Mouse_Y() {
  return 0;
}
void Clear_Mouse_Buffer() {}
void Set_Input_Delay(int delay) {}
void Disable_Cancel() {}
void Enable_Cancel() {}
void Disable_Mouse_Wait() {}
void Enable_Mouse_Wait() {}
void Enable_Mouse_Pressed_Field_Update() {}
void Disable_Mouse_Pressed_Field_Update() {}
void Set_Help_List(s_help_list* help_pointer, int count) {}
void Deactivate_Help_List() {}
void Assign_Auto_Function(Auto_Function fn, int delay) {}
void Save_Auto_Function() {}
void Restore_Auto_Function() {}
void Deactivate_Auto_Function() {}
void Activate_Auto_Function() {}
void Invoke_Auto_Function() {}
void Invoke_Saved_Auto_Function() {}
void Assign_Update_Function(Auto_Function fn) {}
void Quick_Call_Auto_Function() {}
void Call_Auto_Function() {}
void Reset_Wait_For_Input() {}
int Wait_For_Input() {
  return 0;
}
void Timed_Wait_For_Input(std::int32_t time) {}
int Read_Character() {
  return 0;
}
void F11_Key() {}
void Restore() {}
void Save_Back() {}
void Put_Mouse() {}
void Mouse_Setup() {}
void Save_Back_Always() {}
void Input_String(int field_num) {}
void Display_Input_Field(int field_num, const char* string) {}
int Get_Input_String(int xmin, int ymin, int width, char* string, int max_characters,
                     int fill_color, int justification, int cursor_type, std::uint8_t* color_array,
                     int button_sound) {
  return 0;
}
void Copy_Continuous_String() {}
void Draw_Visible_Fields() {}
void Draw_Visible_Fields_Back() {}
void Draw_All_Fields() {}
void Draw_Field(int field_num, int up_down_flag) {}
void Disable_Draw_All_Fields() {}
void Enable_Draw_All_Fields() {}
void Set_Field_Outline_Color(int color) {}
void Set_Help_Field_Outline_Color(int color) {}
int Find_Bar_Position(int field_num) {
  return 0;
}
void Increment_Scroll_Bar(int field_num) {}
void Decrement_Scroll_Bar(int field_num) {}
int Get_List_Field(int title_x1, int title_y1, int fill_width, const char* title_string,
                   const char* text_string, int string_width, std::int16_t* variable,
                   std::int8_t* active_flag, int select_fill_type, int sfill1, int sfill2,
                   int sfill3, int sfill4, int help_entry) {
  return 0;
}
void Exit_List_Field() {}
