/*
 * Turns keyboard and mouse state into one result for the field-based screens: a field number
 * (negated for the right button), a value field's value, FIELD_CANCEL, a negative function-key
 * code, or 0 for nothing. Get_Input calls Interpret_Mouse_Input, which sends a pending key to
 * Keyboard_Branch and otherwise goes to Released_Branch or Held_Branch depending on whether a
 * button is down. Each branch finds its field with Field_At, draws it pressed through
 * Push_Field_Down, applies latch, toggle or value effects, and starts, moves or commits
 * continuous-string editing. Between frames the auto and update functions redraw the screen while
 * buttons are held or input is awaited. All of these share the file's globals, and each
 * interpretation starts by resetting down_mouse_button and auto_input_variable.
 */
#include <cstdlib>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/flicplay/capture.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "platform/clock.h"
#include "platform/platform.h"

std::int16_t input_delay = 0;
std::int16_t mouse_cancel_disabled = 0;
std::int16_t mouse_auto_exit = 0;
// Starts at 1, so held presses track the field under the pointer by default.
std::int16_t dynamic_field_refresh = 1;
std::int16_t auto_input_variable = 0;
std::int16_t pointer_offset = 0;
std::int16_t pressed_button_flag = 0;
std::int16_t pressed_mouse_x_value = 0;
std::int16_t pressed_mouse_y_value = 0;
std::int16_t last_button_x = 0;
std::int16_t last_button_y = 0;
std::int16_t last_button_number = 0;
std::int16_t multi_hotkey_active_field = 0;
std::int16_t field_box_mode = 0;
std::int16_t help_box_mode = 0;
Auto_Function function = nullptr;
Auto_Function function2 = nullptr;
std::int16_t auto_active_flag = 0;
// Same fallback value that Assign_Auto_Function uses when given an out-of-range delay.
std::int16_t auto_function_delay = 2;
Auto_Function update_function = nullptr;
s_help_list* help_struct_pointer = nullptr;
std::int16_t help_list_active = 0;
std::int16_t help_list_count = 0;

namespace {
// Default sound hook: Get_Input plays field sounds through field_play_sound_hook, which starts out
// pointing here.
void Play_Field_Sound(int sound) {
  Play_Sound(sound);
}
// Default help hook, which ignores the entry it is given.
void No_Help(int) {}
}  // namespace

Play_Sound_Hook field_play_sound_hook = Play_Field_Sound;
Draw_Help_Entry_Hook draw_help_entry_hook = No_Help;

namespace {

// Hands the input globals and both hooks to Initial_Values. It is built after their definitions in
// this file, so they already hold the starting values shown.
const Initial_Values initial_input{input_delay,
                                   mouse_cancel_disabled,
                                   mouse_auto_exit,
                                   dynamic_field_refresh,
                                   auto_input_variable,
                                   pointer_offset,
                                   pressed_button_flag,
                                   pressed_mouse_x_value,
                                   pressed_mouse_y_value,
                                   last_button_x,
                                   last_button_y,
                                   last_button_number,
                                   multi_hotkey_active_field,
                                   field_box_mode,
                                   help_box_mode,
                                   function,
                                   function2,
                                   update_function,
                                   auto_active_flag,
                                   auto_function_delay,
                                   help_struct_pointer,
                                   help_list_active,
                                   help_list_count,
                                   field_play_sound_hook,
                                   draw_help_entry_hook};

// True unless Check_Release_Version returns exactly 1. It gates the F11, grave and tilde keys.
bool Development() {
  return Check_Release_Version() != 1;
}

// Runs the mouse button handler. Each branch calls it before it returns.
void Rearm() {
  Mouse_Button_Handler();
}

// Scans linearly from index 1, so where fields overlap the lowest index wins. The box test shifts
// the point by o, but the circle test uses the unshifted point: for centre (100,100) and radius2
// 100, the point (108,108) gives 64 + 64 = 128 > 100 and is skipped even though it lies inside the
// box.
int Field_At(int x, int y, int o) {
  for (int i = 1; i < fields_count; ++i) {
    const s_fields& f = fields[i];
    if (f.xmin <= x + o && x + o <= f.xmax && f.ymin <= y + o && y + o <= f.ymax) {
      if (f.type == FT_CIRCLE) {
        const std::int32_t dx = x - f.x, dy = y - f.y;
        if (dx * dx + dy * dy > f.radius2) continue;
      }
      return i;
    }
  }
  return 0;
}

// Also refreshes pointer_offset, so later Scan_Field calls use the current offset.
void Read_Pointer(int& x, int& y) {
  x = Pointer_X();
  y = Pointer_Y();
  pointer_offset = static_cast<std::int16_t>(Get_Pointer_Offset());
}

// Latch, toggle and value fields take their effect when chosen. Returns true
// (with the value in *value) for a value field.
bool Type_Effect(int f, int* value) {
  // A latch only ever sets its variable and never clears it, while a toggle flips between 0 and 1.
  s_fields& fld = fields[f];
  switch (fld.type) {
    case FT_LATCH:
      if (*fld.variable == 0) *fld.variable = 1;
      return false;
    case FT_TOGGLE:
      *fld.variable = *fld.variable == 0 ? 1 : 0;
      return false;
    // The caller returns var1 in place of the field number.
    case FT_VALUE:
      *value = fld.var1;
      return true;
    default:
      return false;
  }
}

// Resolves the next key of the ring into a character (or key word) c and a
// field f; word is the key word as read.
void Interpret_Keyboard_Input(int* c, int* f, int* word) {
  // The key word holds a character in its low byte and a scan code in its high byte. Function-key
  // ranges are mapped to negative codes: scan 0x3D with a zero low byte gives -1001 - 2 = -1003.
  const int w = Read_Key() & 0xFFFF;
  *word = w;
  *f = 0;
  const int scan = w >> 8;
  if ((w & 0xFF) == 0 && scan >= 0x3B && scan <= 0x44) {
    *f = -1001 - (scan - 0x3B);
    *c = w;
    return;
  }
  // The second range maps the same way from -1101: scan 0x6A gives -1103.
  if ((w & 0xFF) == 0 && scan >= 0x68 && scan <= 0x71) {
    *f = -1101 - (scan - 0x68);
    *c = w;
    return;
  }
  if (w == KEY_ALT_ESC) {
    *f = FIELD_ALT_ESC;
    *c = w;
    return;
  }
  if (multi_hotkey_active_field) {
    const int done = Check_Multi_Hot_Key_Fields(Get_Alt_Alpha_Key(w));
    // A completed multi-hotkey sequence is reported with c = -1, which makes Keyboard_Branch
    // return the field at once.
    if (done > 0) {
      *f = done;
      *c = -1;
      return;
    }
  }
  // The character comes from the low byte; when that byte is zero the whole word stands in, so
  // extended keys can still match a hotkey. Lower case is folded to upper case so either case
  // matches.
  int ch = static_cast<std::int16_t>(w) % 256;
  if (ch == 0) ch = w;
  if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
  // Hotkeys are ignored while text is being edited, and the first field whose hotkey matches wins.
  if (!input_field_active) {
    for (int i = 1; i < fields_count; ++i)
      if (fields[i].hotkey == ch) {
        *f = i;
        *c = ch;
        return;
      }
  }
  *c = w;
}

// However editing starts, the text shown is there to be replaced: the first
// Backspace clears it, the first character typed takes its place.
void Start_Continuous_Edit(int f) {
  // A max_characters of 0 or less copies nothing and starts from empty text. For example, 16
  // copies at most 15 bytes.
  input_field_active = 1;
  active_input_field_number = static_cast<std::int16_t>(f);
  const s_fields& fld = fields[f];
  const int keep = fld.max_characters > 0 ? fld.max_characters - 1 : 0;
  std::memset(continuous_string, 0, sizeof continuous_string);
  if (fld.string != nullptr) std::strncpy(continuous_string, fld.string, keep);
  cursor_count = cursor_on = 0;
  active_input_field_first = 1;
}

// Does nothing when no edit is in progress; otherwise it stores the edited text and clears the
// active field.
void Finish_Continuous_Edit() {
  if (!input_field_active) return;
  Copy_Continuous_String();
  input_field_active = 0;
  active_input_field_number = -1;
}

// Editing moves to continuous field f (storing the text being edited).
void Move_Continuous_Edit(int f) {
  // Choosing the field already being edited leaves its text and cursor as they are.
  if (input_field_active && active_input_field_number == f) return;
  // The previous field's text is stored before Start_Continuous_Edit zeroes the buffer.
  if (input_field_active) Copy_Continuous_String();
  Start_Continuous_Edit(f);
}

int Keyboard_Branch() {
  int c, f, word;
  Interpret_Keyboard_Input(&c, &f, &word);
  // Function keys, Alt+Esc, completed multi-hotkey sequences and zero words return f directly and
  // reset any partial multi-hotkey sequence.
  if (f < 0 || c == -1 || c == 0) {
    Rearm();
    if (multi_hotkey_active_field) Clear_Multi_Hot_Key_Offsets();
    return f;
  }
  if (c == KEY_F11 && Development()) F11_Key();
  // The mouse state is saved around the screen capture and the pointer is placed again at its own
  // position.
  if (c == KEY_F12) {
    Save_Mouse_State();
    Screen_Flic_Capture();
    Set_Pointer_Position(Pointer_X(), Pointer_Y());
    Restore_Mouse_State();
  }
  // If cancel is disabled, Esc falls through to the remaining checks.
  if (c == KEY_ESC && !mouse_cancel_disabled) {
    if (multi_hotkey_active_field) Clear_Multi_Hot_Key_Offsets();
    return FIELD_CANCEL;
  }
  if (c == KEY_GRAVE && Development()) field_box_mode = !field_box_mode;
  if (c == KEY_TILDE && Development()) help_box_mode = !help_box_mode;
  int value = 0;
  // f is nonzero only when a hotkey matched. A scroll field's hotkey does nothing and yields 0.
  if (f != 0 && fields[f].hotkey == c) {
    if (fields[f].type == FT_SCROLL) {
      Rearm();
      return 0;
    }
    Push_Field_Down(f, Pointer_X(), Pointer_Y());
    Rearm();
    if (Type_Effect(f, &value)) {
      down_mouse_button = -1;
      return value;
    }
    // Hidden and multi-hotkey fields run no extra auto frame.
    if (fields[f].type != FT_HIDDEN && fields[f].type != FT_MULTI_HOTKEY)
      Quick_Call_Auto_Function();
    down_mouse_button = -1;
    return f;
  }
  // While an edit is in progress, Enter commits it and returns the edited field. Otherwise Enter
  // acts on the field under the pointer, just as a click would.
  if (c == KEY_ENTER || c == KEY_PAD_ENTER) {
    if (input_field_active) {
      const int n = active_input_field_number;
      Copy_Continuous_String();
      if (!mouse_auto_exit) Quick_Call_Auto_Function();
      input_field_active = 0;
      active_input_field_number = -1;
      return n;
    }
    const int n = Scan_Field();
    if (n == 0) return 0;
    const int type = fields[n].type;
    // A continuous-string field starts being edited instead of being drawn pressed, and a scroll
    // field is not pressed either.
    if (type == FT_CONTINUOUS_STRING) Move_Continuous_Edit(n);
    if (type != FT_SCROLL && type != FT_CONTINUOUS_STRING)
      Push_Field_Down(n, Pointer_X(), Pointer_Y());
    Rearm();
    if (Type_Effect(n, &value)) {
      down_mouse_button = -1;
      return value;
    }
    if (!mouse_auto_exit) Quick_Call_Auto_Function();
    down_mouse_button = -1;
    return n;
  }
  // Plus and minus move a scroll bar under the pointer. Over anything else they fall through to
  // the editor.
  if (c == KEY_PLUS || c == KEY_MINUS) {
    const int n = Scan_Field();
    if (n != 0 && fields[n].type == FT_SCROLL) {
      if (c == KEY_PLUS)
        Increment_Scroll_Bar(n);
      else
        Decrement_Scroll_Bar(n);
      Rearm();
      return n;
    }
  }
  // Any other key goes to the editor, and a nonzero result is returned.
  if (input_field_active) {
    const int r = Continuous_String_Key(word);
    if (r != 0) return r;
  }
  down_mouse_button = -1;
  Rearm();
  return 0;
}

int Released_Branch() {
  // No button is down: with no buffered click there is nothing to report, and clearing the flag
  // lets the next press latch fresh coordinates.
  if (!Mouse_Buffer()) {
    pressed_button_flag = 0;
    Rearm();
    return 0;
  }
  const int button = Mouse_Buffer_Button();
  // With the right button, the help list gets the first chance: a 0 from Check_Help_List means a
  // help entry was drawn, so the click is used up. With cancel disabled, the right click acts on
  // fields and gives a negated result.
  if (button == 2) {
    if (help_list_active && Check_Help_List() == 0) {
      Clear_Mouse_Buffer();
      return 0;
    }
    if (!mouse_cancel_disabled) {
      Clear_Mouse_Buffer();
      if (multi_hotkey_active_field) Clear_Multi_Hot_Key_Offsets();
      return FIELD_CANCEL;
    }
  }
  const int bx = Mouse_Buffer_X(), by = Mouse_Buffer_Y();
  if (!pressed_button_flag) {
    pressed_button_flag = 1;
    pressed_mouse_x_value = static_cast<std::int16_t>(bx);
    pressed_mouse_y_value = static_cast<std::int16_t>(by);
  }
  // Hit-tests the buffered click position, not the current pointer.
  const int f = Field_At(bx, by, pointer_offset);
  int value = 0;
  if (f != 0) {
    const int type = fields[f].type;
    // Other fields are drawn pressed at the click point, and one frame runs while
    // auto_input_variable names them.
    if (type != FT_CONTINUOUS_STRING) {
      auto_input_variable = static_cast<std::int16_t>(f);
      Push_Field_Down(f, bx, by);
      Quick_Call_Auto_Function();
    }
    if (Type_Effect(f, &value)) {
      Rearm();
      down_mouse_button = -1;
      auto_input_variable = 0;
      // A right click negates the result, so value 5 becomes -5.
      return button == 2 ? -value : value;
    }
    // Clicking a continuous-string field moves editing there, and clicking any other field commits
    // the current edit.
    if (type == FT_CONTINUOUS_STRING)
      Move_Continuous_Edit(f);
    else
      Finish_Continuous_Edit();
  }
  down_mouse_button = -1;
  if (f != 0) {
    Mouse_Buffer2();
    last_button_x = static_cast<std::int16_t>(bx);
    last_button_y = static_cast<std::int16_t>(by);
    last_button_number = static_cast<std::int16_t>(button);
  }
  Rearm();
  auto_input_variable = 0;
  // A right click on field 3 returns -3, and a miss returns 0.
  return button == 2 ? -f : f;
}

int Held_Branch() {
  if (Mouse_Button() == 2) {
    if (help_list_active && Check_Help_List() == 0) {
      Clear_Mouse_Buffer();
      return 0;
    }
    // Frames keep running until the right button is released, so the press is not seen again as a
    // new click.
    if (!mouse_cancel_disabled) {
      while (Mouse_Button() & 2) Quick_Call_Auto_Function();
      Clear_Mouse_Buffer();
      return FIELD_CANCEL;
    }
  }
  int x, y;
  Read_Pointer(x, y);
  if (!pressed_button_flag) {
    pressed_button_flag = 1;
    pressed_mouse_x_value = static_cast<std::int16_t>(x);
    pressed_mouse_y_value = static_cast<std::int16_t>(y);
  }
  int f = 0, button = 0;
  // Each pass rescans the field under the pointer and stops when the pointer leaves all fields,
  // when the button is released, or at once under mouse_auto_exit. button keeps the last nonzero
  // state read.
  while (int held = Mouse_Button()) {
    button = held;
    Read_Pointer(x, y);
    f = 0;
    // With refresh disabled, f stays 0 and the loop ends on its first pass.
    if (dynamic_field_refresh) {
      f = Scan_Field();
      // Push_Field_Down skips the index already stored, so clearing it makes every pass draw the
      // field pressed again, and no earlier field is drawn released.
      down_mouse_button = -1;
    }
    if (f == 0) break;
    const int type = fields[f].type;
    // Input and continuous-string fields are never drawn pressed.
    if (type != FT_INPUT && type != FT_CONTINUOUS_STRING) Push_Field_Down(f, x, y);
    if (type == FT_CONTINUOUS_STRING) {
      if (!(input_field_active && active_input_field_number == f)) Move_Continuous_Edit(f);
    } else {
      Finish_Continuous_Edit();
    }
    auto_input_variable = static_cast<std::int16_t>(f);
    if (mouse_auto_exit) break;
    // While the button is still held, a full auto frame runs and the buffers are drained, so the
    // press is not buffered as a later click.
    if (Mouse_Button()) {
      Call_Auto_Function();
      Clear_Mouse_Buffer();
    }
  }
  // A scroll field runs the auto function once more after the press ends.
  if (f != 0 && fields[f].type == FT_SCROLL) Invoke_Auto_Function();
  auto_input_variable = 0;
  // Nothing was chosen, and a partial multi-hotkey sequence is reset for the left or right button.
  if (f == 0) {
    Rearm();
    down_mouse_button = -1;
    if ((button == 1 || button == 2) && multi_hotkey_active_field) Clear_Multi_Hot_Key_Offsets();
    return 0;
  }
  Clear_Mouse_Buffer();
  last_button_x = static_cast<std::int16_t>(x);
  last_button_y = static_cast<std::int16_t>(y);
  last_button_number = static_cast<std::int16_t>(button);
  int value = 0;
  // An input field is edited by Input_String once the press ends.
  if (fields[f].type == FT_INPUT) Input_String(f);
  if (Type_Effect(f, &value)) {
    Rearm();
    down_mouse_button = -1;
    return button == 2 ? -value : value;
  }
  Rearm();
  down_mouse_button = -1;
  // Any other button state, such as both buttons, returns 0 even when a field was found.
  if (button == 1 || button == 2) {
    if (multi_hotkey_active_field) Clear_Multi_Hot_Key_Offsets();
    return button == 2 ? -f : f;
  }
  return 0;
}

}  // namespace

int Interpret_Mouse_Input() {
  // Reset on every call, so the first Push_Field_Down in this call always draws.
  down_mouse_button = -1;
  auto_input_variable = 0;
  int x, y;
  Read_Pointer(x, y);
  // A pending key takes priority over any mouse state.
  if (Keyboard_Status()) return Keyboard_Branch();
  // Presses stay reported while the step runs its frames (the pressed
  // field's frame, a held press): narrowed to movements, a click made then
  // without a movement of its own (the pointer moved just before it) was
  // never buffered and so lost.
  if (Mouse_Button() == 0) return Released_Branch();
  return Held_Branch();
}

bool Input_Can_Come() {
  return plat::input_can_come();
}

// Input is skipped while a delay is pending: Set_Input_Delay(3) makes the next three calls return
// 0 and the fourth read input.
int Get_Input() {
  if (input_delay > 0) {
    --input_delay;
    return 0;
  }
  if (input_delay < 0) input_delay = 0;
  // With no live fields there is nothing to choose.
  if (fields_count <= 1) return 0;
  const int r = Interpret_Mouse_Input();
  Set_Page_Off();
  // The sound is looked up by the result's magnitude, so any result whose magnitude is a valid
  // field index with a nonzero sound plays that field's sound.
  const int a = std::abs(r);
  if (r != 0 && a < fields_count && fields[a].button_sound != 0)
    field_play_sound_hook(fields[a].button_sound);
  return r;
}

// Uses the current pointer and the last stored pointer_offset.
int Scan_Field() {
  return Field_At(Pointer_X(), Pointer_Y(), pointer_offset);
}

// Reports the field under the pointer without any click. It refreshes the mouse shape and offset
// first.
int Scan_Input() {
  Check_Mouse_Shape();
  pointer_offset = static_cast<std::int16_t>(Get_Pointer_Offset());
  const int f = Scan_Field();
  if (f == 0) return 0;
  s_fields& fld = fields[f];
  switch (fld.type) {
    // Simply hovering over a value field writes set_value into its variable.
    case FT_VALUE:
      *fld.variable = fld.set_value;
      return fld.var1;
    // An inactive string-list field counts as no field.
    case FT_STRING_LIST:
      return fld.active_flag == 0 ? 0 : f;
    // The cell is recomputed only when no grid field is already pressed, so a drag keeps the cell
    // chosen at the press. For xmin 100, grid_width 20 and pointer x 145, the cell is 45 / 20 = 2.
    // A zero width or height leaves that coordinate untouched.
    case FT_GRID:
      if (down_mouse_button <= 0 || fields[down_mouse_button].type != FT_GRID) {
        if (fld.grid_width != 0)
          *fld.xpos = static_cast<std::int16_t>((Pointer_X() - fld.xmin) / fld.grid_width);
        if (fld.grid_height != 0)
          *fld.ypos = static_cast<std::int16_t>((Pointer_Y() - fld.ymin) / fld.grid_height);
      }
      return f;
    default:
      return f;
  }
}

// Maps an extended key word to a letter by its position in the table, or maps scans 0x78 to 0x7F
// to the digits '0' to '7' (0x7A gives '2'). Every other key, including any with a character byte,
// gives 0xFF.
int Get_Alt_Alpha_Key(int key) {
  static const std::uint8_t kAltLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                               0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                               0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  key &= 0xFFFF;
  if ((key & 0xFF) != 0) return 0xFF;
  const int scan = key >> 8;
  for (int i = 0; i < 26; ++i)
    if (kAltLetters[i] == scan) return 'A' + i;
  if (scan >= 0x78 && scan <= 0x7F) return '0' + (scan - 0x78);
  return 0xFF;
}

// Each multi-hotkey field advances hotkey_offset when c matches its next character, and a mismatch
// does not reset the offset. For the string "AB" with total_keys 2, the key A gives offset 1 and
// -1, then B gives 2 and returns the field. The first completed field wins, and -1 means none is
// complete.
int Check_Multi_Hot_Key_Fields(int c) {
  for (int i = 1; i < fields_count; ++i) {
    s_fields& f = fields[i];
    if (f.type != FT_MULTI_HOTKEY || f.string == nullptr) continue;
    if (f.hotkey_offset < f.total_keys && static_cast<std::uint8_t>(f.string[f.hotkey_offset]) == c)
      ++f.hotkey_offset;
    if (f.hotkey_offset >= f.total_keys) return i;
  }
  return -1;
}

// Restarts every multi-hotkey sequence. The branches call it on cancel, on a miss and after a
// choice.
void Clear_Multi_Hot_Key_Offsets() {
  for (int i = 1; i < fields_count; ++i)
    if (fields[i].type == FT_MULTI_HOTKEY) fields[i].hotkey_offset = 0;
}

void Push_Field_Down(int field_num, int mouse_x, int mouse_y) {
  // Positions outside 0 to 639 by 0 to 479 are ignored.
  if (mouse_x < 0 || mouse_x > 639 || mouse_y < 0 || mouse_y > 479) return;
  if (field_num == down_mouse_button) return;
  Save_Mouse_State();
  if (down_mouse_button > 0 && down_mouse_button < fields_count) {
    const s_fields& old = fields[down_mouse_button];
    const s_fields& now = fields[field_num];
    // The old field stays drawn pressed when it is a group left for a non-group field, or a string
    // list left for anything but an active string list.
    const bool keep_group = old.type == FT_GROUP && now.type != FT_GROUP;
    const bool keep_list =
        old.type == FT_STRING_LIST && !(now.type == FT_STRING_LIST && now.active_flag != 0);
    if (!keep_group && !keep_list) Draw_Field(down_mouse_button, 0);
  }
  down_mouse_button = static_cast<std::int16_t>(field_num);
  Draw_Field(field_num, 1);
  Set_Pointer_Position(Pointer_X(), Pointer_Y());
  Restore_Mouse_State();
}

// Entries with help_entry -1 are skipped, and the first rectangle containing the pointer wins.
// HELP_FIELD_ANSWERS returns 1 so the click goes on to the fields, while any other entry is drawn
// and returns 0. With no match or no list the result is 1.
int Check_Help_List() {
  const int x = Pointer_X(), y = Pointer_Y();
  for (int i = 0; i < help_list_count && help_struct_pointer != nullptr; ++i) {
    const s_help_list& e = help_struct_pointer[i];
    if (e.help_entry != -1 && e.x1 <= x && x <= e.x2 && e.y1 <= y && y <= e.y2) {
      if (e.help_entry == HELP_FIELD_ANSWERS) return 1;
      draw_help_entry_hook(e.help_entry);
      return 0;
    }
  }
  return 1;
}

int Auto_Input() {
  return auto_input_variable;
}
int Pressed_Mouse_X() {
  return pressed_mouse_x_value;
}
int Pressed_Mouse_Y() {
  return pressed_mouse_y_value;
}

// Reads both click buffers and discards them, so a click made before this call is never reported.
void Clear_Mouse_Buffer() {
  Mouse_Buffer();
  Mouse_Buffer2();
}

// Also discards clicks already buffered.
void Set_Input_Delay(int delay) {
  input_delay = static_cast<std::int16_t>(delay);
  Clear_Mouse_Buffer();
}

void Disable_Cancel() {
  mouse_cancel_disabled = 1;
}
void Enable_Cancel() {
  mouse_cancel_disabled = 0;
}
void Disable_Mouse_Wait() {
  mouse_auto_exit = 1;
}
void Enable_Mouse_Wait() {
  mouse_auto_exit = 0;
}
void Enable_Mouse_Pressed_Field_Update() {
  dynamic_field_refresh = 1;
  Clear_Mouse_Buffer();
}
void Disable_Mouse_Pressed_Field_Update() {
  dynamic_field_refresh = 0;
}

// The pointer is stored, not copied, so the array must stay valid until Deactivate_Help_List.
void Set_Help_List(s_help_list* help_pointer, int count) {
  help_struct_pointer = help_pointer;
  help_list_count = static_cast<std::int16_t>(count);
  help_list_active = 1;
}

void Deactivate_Help_List() {
  help_list_active = 0;
  help_list_count = 0;
  help_struct_pointer = nullptr;
}

void Assign_Auto_Function(Auto_Function fn, int delay) {
  function = fn;
  auto_active_flag = 1;
  // A delay outside 1 to 9, such as 0 or 12, becomes 2.
  auto_function_delay = static_cast<std::int16_t>(delay >= 1 && delay <= 9 ? delay : 2);
}
// Copies only the pointer. Restore_Auto_Function reactivates whatever was saved, regardless of the
// flag at save time.
void Save_Auto_Function() {
  function2 = function;
}
void Restore_Auto_Function() {
  function = function2;
  auto_active_flag = 1;
}
void Deactivate_Auto_Function() {
  auto_active_flag = 0;
}
void Activate_Auto_Function() {
  auto_active_flag = 1;
}
// The auto function redraws the screen while the program waits: how often
// it runs is the machine's pace, so it draws none of the rules' numbers.
void Invoke_Auto_Function() {
  const Paced_Loop paced;
  if (auto_active_flag && function != nullptr) function();
}
void Invoke_Saved_Auto_Function() {
  const Paced_Loop paced;
  if (function2 != nullptr) function2();
}
void Assign_Update_Function(Auto_Function fn) {
  update_function = fn;
}

// One frame with a release time of 1, whatever auto_function_delay holds. Pages are toggled and
// the update function runs even when no auto function is active.
void Quick_Call_Auto_Function() {
  const Paced_Loop paced;
  Mark_Time();
  if (auto_active_flag && function != nullptr) {
    Set_Page_Off();
    function();
  }
  Toggle_Pages();
  Release_Time(1);
  if (update_function != nullptr) update_function();
}

// Like Quick_Call_Auto_Function but waits auto_function_delay.
void Call_Auto_Function() {
  const Paced_Loop paced;
  if (auto_active_flag && function != nullptr) {
    Mark_Time();
    Set_Page_Off();
    function();
    Toggle_Pages();
    Release_Time(auto_function_delay);
  } else {
    // Without an auto function, the frame idles instead of timing.
    Toggle_Pages();
    // Let the devices run: the callers loop on the buttons.
    plat::clock::idle();
  }
  if (update_function != nullptr) update_function();
}

void Reset_Wait_For_Input() {
  // Drains pending keys, runs frames until every button is up and discards buffered clicks, so a
  // wait starts from a clean state.
  auto_input_variable = 0;
  while (Keyboard_Status()) Read_Key();
  while (Mouse_Button()) Call_Auto_Function();
  Clear_Mouse_Buffer();
}

int Wait_For_Input() {
  Reset_Wait_For_Input();
  const std::int16_t saved = fields_count;
  // With only slot 0 counted, no field or hotkey matches during the wait.
  fields_count = 1;
  bool clicked = false;
  while (true) {
    Mouse_Movement_Handler();
    if (Mouse_Button() != 0 || Mouse_Buffer()) {
      clicked = true;
      break;
    }
    if (Keyboard_Status()) {
      const int key = Read_Key();
      // A key with a character byte ends the wait. An extended key ends nothing and, while
      // Development() is true, calls F11_Key.
      if ((key & 0xFF) != 0) break;
      if (Development()) F11_Key();
    }
    Rearm();
    Call_Auto_Function();
  }
  // After a click, frames run until the button is released, and the result is always -1.
  if (clicked)
    while (Mouse_Button()) Call_Auto_Function();
  fields_count = saved;
  Rearm();
  Clear_Mouse_Buffer();
  return -1;
}

void Timed_Wait_For_Input(std::int32_t time) {
  while (Mouse_Button()) plat::clock::idle();
  // time counts loop passes, one Quick_Call_Auto_Function each, so 60 allows at most 60 frames. A
  // time of 0 or less waits until a key or button.
  for (std::int32_t frames = 0;; ++frames) {
    // The key that ends the wait is taken: it does nothing else.
    if (Keyboard_Status()) {
      Read_Key();
      break;
    }
    if (Mouse_Button()) break;
    if (time > 0 && frames >= time) break;
    Quick_Call_Auto_Function();
  }
}

// Blocks, idling, until a key is pending, then returns its word.
int Read_Character() {
  while (!Keyboard_Status()) plat::clock::idle();
  return Read_Key();
}

// Ends the program through Exit_With_Size.
void F11_Key() {
  Exit_With_Size();
}

void Restore() {}
void Save_Back() {}
void Put_Mouse() {}
void Mouse_Setup() {}
void Save_Back_Always() {}
