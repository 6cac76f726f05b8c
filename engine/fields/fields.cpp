/*
 * Builds and keeps the table of a screen's interactive fields. Each Add_ constructor checks for
 * room, fills the next free slot of the current window through Slot, sets the type and that type's
 * union members, then claims the slot with Next and returns its number. Mark_Fields opens a fresh
 * window above the fields already made and saves the input state. Release_Fields returns to the
 * whole table and restores that state. Clear_Fields and Clear_Fields_Above trim the window, and
 * Disable_Draw_Field and Enable_Draw_Field flip a button's type to a negative code and back.
 */
#include "engine/fields/fields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/special/int16.h"

s_fields sfields[MAX_FIELDS];
// The current window into sfields, from which every field number indexes: sfields itself until
// Mark_Fields moves it past the marked fields, and sfields again after Release_Fields.
s_fields* fields = sfields;
s_fields* old_fields = sfields;
std::int16_t fields_count = 0;
// The capacity of the current window, so Check_Room compares against the room left above a mark
// rather than against MAX_FIELDS.
std::int16_t max_fields_count = MAX_FIELDS;
std::int16_t down_mouse_button = -1;
std::int16_t down_x = 1;
std::int16_t down_y = -1;
// The old_ values hold what Mark_Fields saved; each call overwrites them, so Release_Fields
// restores only the most recent mark.
std::int32_t old_fields_count = 0;
std::int32_t old_input_delay = 0;
std::int32_t old_down_mouse_button = 0;
std::int32_t old_auto_input_variable = 0;
std::int32_t old_input_field_active = 0;
std::int32_t old_active_input_field_number = 0;
std::uint8_t list_highlight_colors[8];
std::uint8_t list_normal_color[8];
std::uint8_t list_special_colors[8];
char continuous_string[CONTINUOUS_STRING_SIZE + 2];

namespace {

// The module's default pointer list: the whole screen, no image.
s_mouse_list default_mouse[1] = {{0, 0, 0, 0, 639, 479}};

const Initial_Values initial_field_table{sfields,
                                         fields,
                                         old_fields,
                                         fields_count,
                                         max_fields_count,
                                         down_mouse_button,
                                         down_x,
                                         down_y,
                                         old_fields_count,
                                         old_input_delay,
                                         old_down_mouse_button,
                                         old_auto_input_variable,
                                         old_input_field_active,
                                         old_active_input_field_number,
                                         list_highlight_colors,
                                         list_normal_color,
                                         list_special_colors,
                                         continuous_string};

// Exits the program with the message when the current window has no free slot; constructors call
// it before touching Slot, since Slot would otherwise index past the window.
void Check_Room(const char* message) {
  if (fields_count >= max_fields_count) Exit_With_Message(message);
}

// Only the first character counts, and only a to z is folded to upper case, so "quit" gives 'Q'
// while digits and other bytes pass unchanged; a null pointer gives 0.
std::uint8_t Hot_Key_Of(const char* hotkey) {
  std::uint8_t c = hotkey != nullptr ? static_cast<std::uint8_t>(hotkey[0]) : 0;
  if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 'a' + 'A');
  return c;
}

// The slot at fields_count is not yet counted, so filling it has no effect on the table until Next
// claims it.
s_fields& Slot() {
  return fields[fields_count];
}

// Returns the number of the slot just filled and then counts it; constructors call it last, after
// every member is set.
int Next() {
  return fields_count++;
}

// Narrows each corner to 16 bits, the width s_fields stores.
void Place(s_fields& f, int xmin, int ymin, int xmax, int ymax) {
  f.xmin = static_cast<std::int16_t>(xmin);
  f.ymin = static_cast<std::int16_t>(ymin);
  f.xmax = static_cast<std::int16_t>(xmax);
  f.ymax = static_cast<std::int16_t>(ymax);
}

// The font of field labels: the current style and ramp.
void Take_Font(s_fields& f) {
  f.text_style = I16(Get_Current_Font_Style());
  f.text_color = Get_Current_Font_Color();
}

// Shared by the plain, radio and locked buttons: Add_Button_Info sizes and labels the slot, and
// only this function sets the type.
int Add_Picture_Button(int type, int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                       std::int16_t* variable, const char* hotkey, int button_sound) {
  Check_Room("Too many fields");
  Add_Button_Info(xmin, ymin, string, pict_seg, hotkey, button_sound);
  s_fields& f = Slot();
  f.type = I16(type);
  // A plain button keeps no variable; toggles and latches store the pointer in the union slot that
  // fill_color, grid_height and var3 share.
  if (type != FT_BUTTON) f.variable = variable;
  return Next();
}

}  // namespace

// Fills the current slot without claiming it or setting its type, so a caller must follow it with
// its own type and Next.
void Add_Button_Info(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                     const char* hotkey, int button_sound) {
  // Called on its own with a full table, there is no slot to fill.
  if (fields_count >= max_fields_count) return;
  s_fields& f = Slot();
  int width = 0, height = 0;
  if (pict_seg != nullptr) {
    Check_Picture(pict_seg);
    const s_animation_header h = Picture_Header(pict_seg);
    width = h.ddx;
    height = h.ddy;
  }
  // The rectangle is the picture's size, inclusive: xmin 100 with ddx 40 gives xmax 139. Without a
  // picture the width is 0, so xmax is xmin - 1.
  Place(f, xmin, ymin, xmin + width - 1, ymin + height - 1);
  Take_Font(f);
  f.string = const_cast<char*>(string);
  // full_store comes from the picture; it is 0 when there is none.
  f.full_store = pict_seg != nullptr ? Get_Full_Store_Flag(pict_seg) : 0;
  f.pict_seg = pict_seg;
  f.hotkey = Hot_Key_Of(hotkey);
  f.button_sound = static_cast<std::uint16_t>(button_sound);
}

int Add_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                     const char* hotkey, int button_sound) {
  return Add_Picture_Button(FT_BUTTON, xmin, ymin, string, pict_seg, nullptr, hotkey, button_sound);
}

int Add_Clipped_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                             const char* hotkey, int button_sound) {
  // Only when clipping is on and a picture gives a size does the picture have to lie wholly inside
  // the window; otherwise the button is added as is.
  if (clipping_flag == 1 && pict_seg != nullptr) {
    Check_Picture(pict_seg);
    const s_animation_header h = Picture_Header(pict_seg);
    // Example: with screen_window_x2 at 319, xmin 300 and ddx 30 give 330 > 319, so no field is
    // made and FIELD_NONE's value comes back.
    if (xmin < screen_window_x1 || xmin + h.ddx > screen_window_x2 || ymin < screen_window_y1 ||
        ymin + h.ddy > screen_window_y2)
      return -1000;
  }
  return Add_Button_Field(xmin, ymin, string, pict_seg, hotkey, button_sound);
}

int Add_Radio_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                           std::int16_t* variable, const char* hotkey, int button_sound) {
  return Add_Picture_Button(FT_TOGGLE, xmin, ymin, string, pict_seg, variable, hotkey,
                            button_sound);
}

int Add_Locked_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                            std::int16_t* variable, const char* hotkey, int button_sound) {
  return Add_Picture_Button(FT_LATCH, xmin, ymin, string, pict_seg, variable, hotkey, button_sound);
}

int Add_Multi_Button_Field(int xmin, int ymin, const char* string, std::uint8_t* pict_seg,
                           std::int16_t* variable, int set_value, const char* hotkey,
                           int button_sound) {
  // Like a radio button, except that set_value is also stored, in the union slot shared with var2
  // and y.
  Check_Room("Too many fields");
  Add_Button_Info(xmin, ymin, string, pict_seg, hotkey, button_sound);
  s_fields& f = Slot();
  f.type = FT_GROUP;
  f.variable = variable;
  f.set_value = I16(set_value);
  return Next();
}

int Add_Irregular_Button_Field(int field_x1, int field_y1, int field_x2, int field_y2,
                               const char* string, std::uint8_t* pict_seg, int draw_x, int draw_y,
                               const char* hotkey, int button_sound) {
  if (fields_count >= max_fields_count) {
    char text[80];
    std::snprintf(text, sizeof text, "Maximum number of button fields exceeded (%d)",
                  max_fields_count);
    Exit_With_Message(text);
  }
  // The picture-sized rectangle that Add_Button_Info sets is replaced just below by the given hit
  // rectangle, and the picture's own place goes in var2 and var3.
  Add_Button_Info(field_x1, field_y1, string, pict_seg, hotkey, button_sound);
  s_fields& f = Slot();
  f.type = FT_IRREGULAR;
  Place(f, field_x1, field_y1, field_x2, field_y2);
  f.var2 = I16(draw_x);
  f.var3 = I16(draw_y);
  return Next();
}

int Add_Hidden_Field(int xmin, int ymin, int xmax, int ymax, const char* hotkey, int button_sound) {
  // Corners are inclusive, so equal corners make a one-pixel field; only reversed corners are
  // refused.
  if (xmax < xmin || ymax < ymin) Exit_With_Message("ERROR: Bad Rect in Add_Hidden_Field");
  Check_Room("Too many fields");
  s_fields& f = Slot();
  Place(f, xmin, ymin, xmax, ymax);
  f.type = FT_HIDDEN;
  f.hotkey = Hot_Key_Of(hotkey);
  f.button_sound = static_cast<std::uint16_t>(button_sound);
  return Next();
}

int Add_Clipped_Hidden_Field(int xmin, int ymin, int xmax, int ymax, const char* select_char,
                             int button_sound) {
  // A rectangle wholly outside the window makes no field and returns -10000.
  if (xmax < screen_window_x1 || xmin > screen_window_x2 || ymax < screen_window_y1 ||
      ymin > screen_window_y2)
    return -10000;
  // A partly visible rectangle is cut to the window: x from 300 to 350 in a window ending at 319
  // becomes 300 to 319.
  return Add_Hidden_Field(std::max<int>(xmin, screen_window_x1),
                          std::max<int>(ymin, screen_window_y1),
                          std::min<int>(xmax, screen_window_x2),
                          std::min<int>(ymax, screen_window_y2), select_char, button_sound);
}

int Add_Hot_Key(const char* select_char) {
  Check_Room("Too many fields");
  s_fields& f = Slot();
  // The rectangle lies at 5000,5000, outside the 0..639 by 0..479 area that default_mouse covers;
  // the hot key is what selects this field.
  f.xmin = f.ymin = f.xmax = f.ymax = 5000;
  f.type = FT_HIDDEN;
  f.hotkey = Hot_Key_Of(select_char);
  // The slot keeps no sound of an earlier field.
  f.button_sound = 0;
  return Next();
}

int Add_Placeholder_Field() {
  return Add_Hot_Key("");
}

// The rectangle is the circle's bounding box; the centre and the squared radius are kept beside
// it. For example, radius 10 at (50,60) gives the box 40..60 by 50..70 and radius2 100.
int Add_Circle_Field(int x, int y, int radius, const char* hotkey, int button_sound) {
  Check_Room("Too many fields");
  s_fields& f = Slot();
  Place(f, x - radius, y - radius, x + radius, y + radius);
  f.type = FT_CIRCLE;
  f.x = I16(x);
  f.y = I16(y);
  f.radius2 = radius * radius;
  f.hotkey = Hot_Key_Of(hotkey);
  f.button_sound = static_cast<std::uint16_t>(button_sound);
  return Next();
}

int Add_Clipped_Circle_Field(int x, int y, int radius, const char* hotkey, int button_sound) {
  // A box wholly outside the window makes no field; a partly visible one is made in full and then
  // has only its box cut.
  if (x + radius < screen_window_x1 || x - radius > screen_window_x2 ||
      y + radius < screen_window_y1 || y - radius > screen_window_y2)
    return -10000;
  const int n = Add_Circle_Field(x, y, radius, hotkey, button_sound);
  // Cutting the box leaves x, y and radius2 unchanged, so the circle keeps its true shape inside
  // the narrower box.
  s_fields& f = fields[n];
  f.xmin = std::max(f.xmin, screen_window_x1);
  f.xmax = std::min(f.xmax, screen_window_x2);
  f.ymin = std::max(f.ymin, screen_window_y1);
  f.ymax = std::min(f.ymax, screen_window_y2);
  return n;
}

int Add_Grid_Field(int xmin, int ymin, int box_width, int box_height, int horizontal_count,
                   int vertical_count, std::int16_t* xpos, std::int16_t* ypos, int button_sound) {
  Check_Room("Too many fields");
  s_fields& f = Slot();
  // The rectangle covers every box of the grid: xmin 10 with 4 boxes 20 wide gives xmax 89.
  Place(f, xmin, ymin, xmin + box_width * horizontal_count - 1,
        ymin + box_height * vertical_count - 1);
  f.type = FT_GRID;
  f.grid_width = I16(box_width);
  f.grid_height = I16(box_height);
  f.xpos = xpos;
  f.ypos = ypos;
  f.hotkey = 0;
  f.button_sound = static_cast<std::uint16_t>(button_sound);
  return Next();
}

int Add_Scroll_Field(int xmin, int ymin, int min_value, int max_value, int min_valid, int max_valid,
                     int width, int height, std::int16_t* variable, const char* hotkey,
                     int button_sound) {
  Check_Room("Too many fields");
  s_fields& f = Slot();
  // Unlike a button, the far edge is xmin + width, so the field spans width + 1 pixels.
  Place(f, xmin, ymin, xmin + width, ymin + height);
  f.type = FT_SCROLL;
  f.min_valid = I16(min_valid);
  f.max_valid = I16(max_valid);
  f.variable = variable;
  f.min_value = I16(min_value);
  f.max_value = I16(max_value);
  // A bar at least as tall as it is wide counts as vertical (1), squares included.
  f.direction = height >= width ? 1 : 0;
  f.hotkey = Hot_Key_Of(hotkey);
  f.button_sound = static_cast<std::uint16_t>(button_sound);
  return Next();
}

int Add_Input_Field(int xmin, int ymin, int width, char* string, int max_characters, int fill_color,
                    int justification, int cursor_type, const Cursor_Colors* cursor_colors,
                    const char* select_char, int button_sound) {
  Check_Room("Too many fields");
  s_fields& f = Slot();
  // One line of the current font high; the field's text is kept by pointer, so the caller's buffer
  // must outlive the field.
  Place(f, xmin, ymin, xmin + width, ymin + Get_Font_Height());
  f.type = FT_INPUT;
  f.text_style = I16(Get_Current_Font_Style());
  std::memcpy(f.input_colors, Get_Current_Font_Color(), sizeof f.input_colors);
  f.text_color = f.input_colors;
  f.highlight_color = f.input_colors;
  f.string = string;
  f.fill_color = I16(fill_color);
  f.justification = I16(justification);
  f.cursor_type = I16(cursor_type);
  // The editor holds at most INPUT_EDITOR_MAX characters.
  f.max_characters = I16(std::clamp(max_characters, 0, INPUT_EDITOR_MAX));
  f.cursor_colors = cursor_colors;
  f.hotkey = Hot_Key_Of(select_char);
  f.button_sound = static_cast<std::uint16_t>(button_sound);
  return Next();
}

int Add_Continuous_String_Input_Field(int xmin, int ymin, int width, int height, char* string,
                                      int max_characters, int fill_color,
                                      std::uint8_t* marker_picture, int button_sound, int shadow) {
  Check_Room("Too many fields");
  s_fields& f = Slot();
  Place(f, xmin, ymin, xmin + width, ymin + height);
  f.type = FT_CONTINUOUS_STRING;
  f.text_style = I16(Get_Current_Font_Style());
  // These shared arrays are overwritten with the current ramp, and string list fields point at the
  // same arrays, so list fields made earlier take on these colours too.
  std::memcpy(list_normal_color, Get_Current_Font_Color(), 8);
  std::memcpy(list_highlight_colors, Get_Current_Font_Color(), 8);
  f.text_color = list_normal_color;
  f.highlight_color = list_highlight_colors;
  f.string = string;
  f.marker_picture = marker_picture;
  f.fill_color = I16(fill_color);
  // The limit is clamped to CONTINUOUS_STRING_SIZE, the size of the shared continuous_string
  // buffer less its two extra bytes.
  f.max_characters = I16(std::clamp(max_characters, 0, CONTINUOUS_STRING_SIZE));
  f.shadow = I16(shadow);
  f.hotkey = 0;
  f.button_sound = static_cast<std::uint16_t>(button_sound);
  return Next();
}

int Add_String_List_Field(int x1, int y1, int width, const char* string, int active_flag,
                          std::int16_t* variable, int set_value, int fill_type, int fill_param1,
                          int fill_param2, int fill_param3, int fill_param4, const char* hotkey,
                          int help_entry) {
  (void)fill_param4;
  (void)help_entry;
  Check_Room("Too many fields");
  s_fields& f = Slot();
  // One pixel of margin above and below a line of text.
  Place(f, x1, y1 - 1, x1 + width, y1 + Get_Font_Height() + 1);
  f.type = FT_STRING_LIST;
  f.text_style = I16(Get_Current_Font_Style());
  // All three colours point at the module-wide arrays rather than at copies, so they follow later
  // writes to those arrays.
  f.text_color = list_normal_color;
  f.highlight_color = list_highlight_colors;
  f.special_color = list_special_colors;
  f.string = const_cast<char*>(string);
  f.active_flag = I16(active_flag);
  f.variable = variable;
  f.set_value = I16(set_value);
  f.fill_type = I16(fill_type);
  f.fill_param1 = fill_param1;
  f.fill_param2 = fill_param2;
  f.fill_param3 = fill_param3;
  f.hotkey = Hot_Key_Of(hotkey);
  // The slot keeps no sound of an earlier field.
  f.button_sound = 0;
  return Next();
}

int Add_Multi_Hot_Key_Field(const char* string) {
  Check_Room("You exceeded the max number of fields (150)");
  s_fields& f = Slot();
  // The whole slot is zeroed first, so no union member keeps the value of a field that stood here
  // before.
  std::memset(static_cast<void*>(&f), 0, sizeof f);
  f.xmin = f.ymin = f.xmax = f.ymax = -1;
  f.type = FT_MULTI_HOTKEY;
  f.string = const_cast<char*>(string);
  f.hotkey_offset = 0;
  // The string is read at once with strlen, so it must be non-null and terminated; the field also
  // keeps the pointer.
  f.total_keys = I16(std::strlen(string));
  // Clear_Fields is the only place shown that sets this back to 0.
  multi_hotkey_active_field = 1;
  return Next();
}

void Clear_Fields() {
  // Constructors then fill from slot 1 of the current window, so slot 0 is never handed out after
  // a clear.
  fields_count = 1;
  input_delay = 0;
  down_mouse_button = -1;
  auto_input_variable = 0;
  input_field_active = 0;
  active_input_field_number = -1;
  multi_hotkey_active_field = 0;
  Clear_Mouse_Buffer();
}

void Clear_Fields_Above(int field_num) {
  // Unlike Clear_Fields, the input delay, the active input field and the auto-input state are left
  // as they are.
  fields_count = I16(field_num + 1);
  down_mouse_button = -1;
  Clear_Mouse_Buffer();
}

int Get_Field_Counter() {
  return fields_count;
}

void Mark_Fields() {
  old_fields_count = fields_count;
  old_input_delay = input_delay;
  old_down_mouse_button = down_mouse_button;
  old_auto_input_variable = auto_input_variable;
  old_input_field_active = input_field_active;
  old_active_input_field_number = active_input_field_number;
  // The pointer and the capacity are both derived from the current count before Clear_Fields
  // resets it to 1; the new window starts right after the last marked field.
  fields += fields_count;
  max_fields_count = I16(max_fields_count - fields_count);
  Clear_Fields();
}

void Release_Fields() {
  // Returns to the base table whatever window was current, so a window opened by a second
  // Mark_Fields without its own release is lost as well.
  fields_count = I16(old_fields_count);
  input_delay = I16(old_input_delay);
  down_mouse_button = I16(old_down_mouse_button);
  auto_input_variable = I16(old_auto_input_variable);
  input_field_active = I16(old_input_field_active);
  active_input_field_number = I16(old_active_input_field_number);
  fields = sfields;
  max_fields_count = MAX_FIELDS;
}

// Disabling gives a type that matches none of the FT_ values. A plain button cannot be negated,
// since -0 is 0, so it gets -1001, while the toggle, latch and group types 1 to 3 become -1 to -3.
void Disable_Draw_Field(int field_num) {
  std::int16_t& t = fields[field_num].type;
  if (t == FT_BUTTON)
    t = -1001;
  else if (t == FT_TOGGLE || t == FT_LATCH || t == FT_GROUP)
    t = I16(-t);
}

// Reverses Disable_Draw_Field; any other type is left unchanged.
void Enable_Draw_Field(int field_num) {
  std::int16_t& t = fields[field_num].type;
  if (t == -1001)
    t = FT_BUTTON;
  else if (t == -1 || t == -2 || t == -3)
    t = I16(-t);
}

void Set_Button_Down_Offsets(int x, int y) {
  down_x = I16(x);
  down_y = I16(y);
}

void Init_Mouse_Keyboard() {
  // Pointer list, input delay, held button and cancel are reset before the table is cleared.
  Set_Mouse_List(default_mouse, 1);
  input_delay = 0;
  down_mouse_button = -1;
  mouse_cancel_disabled = 0;
  Clear_Fields();
}

void Clipped_Dot(int x, int y, int color) {
  // The window's bounds are inclusive on all four sides.
  if (x >= screen_window_x1 && x <= screen_window_x2 && y >= screen_window_y1 &&
      y <= screen_window_y2)
    Dot(I16(x), I16(y), static_cast<std::uint8_t>(color));
}
