/*
 * Edits the text of input fields, either modally or one key at a time. Run_Editor copies the
 * field's string into a local buffer, applies each key and writes the result back after every key.
 * It redraws through Display_Input_Field, which animates the cursor from cursor_count.
 * Input_String and Get_Input_String enter it, the latter after building a one-field table.
 * Continuous_String_Key and Copy_Continuous_String instead edit the shared continuous_string for
 * the field in active_input_field_number.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/init/reset.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/special/int16.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "platform/clock.h"

// Index into the text being edited; the cursor is drawn on the character at this index.
std::int16_t cursor_position = 0;
// Cursor animation counter, reset to 0 whenever a key changes the text or the cursor.
std::int16_t cursor_count = 0;
std::int16_t cursor_on = 0;
std::int16_t input_field_active = 0;
std::int16_t active_input_field_number = -1;
// Nonzero means the next key replaces the continuous text instead of editing it.
std::uint8_t active_input_field_first = 0;

namespace {

const Initial_Values initial_text_input{
    cursor_position,         cursor_count, cursor_on, input_field_active, active_input_field_number,
    active_input_field_first};

// The only characters the modal editor inserts: letters, digits, space and . / : - [ \.
bool Accepted(int c) {
  return (c >= 'A' && c <= 'Z') || c == '[' || c == '\\' || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9') || c == '.' || c == '/' || c == ':' || c == '-' || c == ' ';
}

int Width_With(const char* text, char c) {
  // Two spare bytes hold the added character and the terminator after a full-length text.
  char buffer[INPUT_EDITOR_MAX + 2];
  std::snprintf(buffer, sizeof buffer, "%s%c", text, c);
  return Get_String_Width(buffer);
}

void Wait_For_Release() {
  while (Mouse_Button()) plat::clock::idle();
}

enum class Editor_End { Enter, Mouse, Esc };

// The modal editor of input field n; the text is kept in the field's string.
Editor_End Run_Editor(int n, bool right_tests_width_only, bool hide_pointer) {
  s_fields& f = fields[n];
  // The press that opened the editor must end first, or the loop below would read it as a click
  // that ends the edit.
  while (Mouse_Button()) {
    Invoke_Auto_Function();
    plat::clock::idle();
  }
  cursor_position = cursor_count = 0;
  const int width = f.xmax - f.xmin;
  // Capped at INPUT_EDITOR_MAX so the text fits the local buffer.
  const int max = std::clamp<int>(f.max_characters, 0, INPUT_EDITOR_MAX);
  bool edited = false;
  if (hide_pointer) Save_Mouse_State();
  Set_Font_Style(f.text_style, f.text_color);
  char text[INPUT_EDITOR_MAX + 1] = {};
  if (f.string != nullptr) std::strncpy(text, f.string, INPUT_EDITOR_MAX);
  // A starting text wider than the field is dropped entirely.
  if (Get_String_Width(text) > width) text[0] = 0;
  cursor_position = I16(std::min<int>(std::strlen(text), max));
  if (f.string != nullptr) std::strcpy(f.string, text);
  const int h = Get_Font_Height();
  Display_Input_Field(n, text);
  Editor_End end = Editor_End::Enter;
  for (bool done = false; !done;) {
    int key = 0;
    while ((key = Scan_Key()) == 0) {
      if (Mouse_Button() != 0 || Mouse_Buffer()) {
        end = Editor_End::Mouse;
        done = true;
        break;
      }
      // While idle the counter cycles 0 to 2h - 1, so 0 to 19 for a font 10 high.
      cursor_count = I16(cursor_count + 1 > 2 * h - 1 ? 0 : cursor_count + 1);
      Display_Input_Field(n, text);
    }
    if (done) break;
    int len = static_cast<int>(std::strlen(text));
    bool changed = false;
    switch (key) {
      case KEY_BACKSPACE:
        // Before any edit, Backspace empties the text.
        if (!edited) {
          text[0] = 0;
          cursor_position = 0;
          edited = true;
          changed = true;
        } else if (len > 0) {
          // At the end the last character is cut; inside, the tail and terminator shift left.
          if (cursor_position >= len) {
            text[len - 1] = 0;
            cursor_position = I16(len - 1);
            changed = true;
          } else if (cursor_position > 0) {
            std::memmove(text + cursor_position - 1, text + cursor_position,
                         len - cursor_position + 1);
            --cursor_position;
            changed = true;
          }
        }
        break;
      case KEY_DELETE:
        if (cursor_position < len) {
          // Moves len - position bytes, the tail after the cursor plus its terminator, one place
          // left.
          std::memmove(text + cursor_position, text + cursor_position + 1, len - cursor_position);
          changed = true;
        }
        break;
      case KEY_LEFT:
        // Moving left counts as editing, so later keys no longer replace the text.
        edited = true;
        if (cursor_position > 0) --cursor_position, changed = true;
        break;
      case KEY_RIGHT:
        if (cursor_position < len && cursor_position < max) {
          ++cursor_position;
          // On reaching the end the cursor steps back onto the last character when a space would
          // not fit, or when max is reached unless only width is tested; with max 8 and 8
          // characters it stays at 7.
          if (cursor_position == len) {
            const bool no_room = Width_With(text, ' ') > width;
            if (no_room || (!right_tests_width_only && cursor_position >= max)) --cursor_position;
          }
          changed = true;
        }
        break;
      case KEY_ENTER:
        done = true;
        break;
      case KEY_ESC:
        end = Editor_End::Esc;
        done = true;
        break;
      default: {
        // Low byte of the key taken as a signed 16-bit value: key 0x0141 gives 0x41, 'A', while a
        // negative key gives a negative result that Accepted rejects.
        const int c = static_cast<std::int16_t>(key) % 256;
        if (!Accepted(c)) break;
        // Before any edit the first character replaces the text shown.
        if (!edited) {
          text[0] = 0;
          len = 0;
          cursor_position = 0;
        }
        edited = true;
        // Rejected when the count limit is reached or the character would widen the text past the
        // field.
        if (len >= max || Width_With(text, static_cast<char>(c)) > width) break;
        if (cursor_position < len) {
          // Inserts by shifting the tail and terminator one place right.
          std::memmove(text + cursor_position + 1, text + cursor_position,
                       len - cursor_position + 1);
          text[cursor_position] = static_cast<char>(c);
          ++cursor_position;
        } else {
          text[len] = static_cast<char>(c);
          text[len + 1] = 0;
          // The cursor moves past the new character only if another would still fit by count and
          // width; otherwise it rests on the last character.
          if (len + 1 < max && Width_With(text, ' ') <= width)
            cursor_position = I16(len + 1);
          else
            cursor_position = I16(len);
        }
        changed = true;
        break;
      }
    }
    // A change restarts the animation so the cursor shows at once.
    if (changed) cursor_count = 0;
    // The caller's string follows every key, not only the final one.
    if (f.string != nullptr) std::strcpy(f.string, text);
    // Every key is followed by a frame, the Enter or Esc that ends too.
    Display_Input_Field(n, text);
  }
  if (f.string != nullptr) std::strcpy(f.string, text);
  // Any end other than Enter waits until all buttons are released.
  if (end != Editor_End::Enter) Wait_For_Release();
  if (hide_pointer) Restore_Mouse_State();
  // Clears the pressed-field record that Get_Input_String sets before the editor runs.
  down_mouse_button = -1;
  cursor_position = cursor_count = 0;
  return end;
}

// The end of the continuous text: its first '_' or terminator, looking no
// further than the field's last character.
int Continuous_End(const s_fields& f) {
  // With "AB_" the result is 2; with max_characters 5 it never exceeds 4.
  const int limit = std::max(f.max_characters - 1, 0);
  int i = 0;
  while (i < limit && continuous_string[i] != 0 && continuous_string[i] != '_') ++i;
  return i;
}

}  // namespace

void Input_String(int field_num) {
  // Right stops at max characters as well as at the field's width, and the mouse state is saved
  // and restored around the edit.
  Run_Editor(field_num, false, true);
}

void Display_Input_Field(int field_num, const char* string) {
  const s_fields& f = fields[field_num];
  Mark_Time();
  Set_Page_Off();
  Invoke_Auto_Function();
  Set_Font_Style(f.text_style, f.text_color);
  const int h = Get_Font_Height() - 1;
  // A fill color of 0 draws no background.
  if (f.fill_color != 0)
    Fill(I16(f.xmin - 1), f.ymin, f.xmax, f.ymax, static_cast<std::uint8_t>(f.fill_color));
  char before[INPUT_EDITOR_MAX + 1] = {};
  const std::size_t len = std::strlen(string);
  // The cursor index is clamped into the text; at the end it sits after the last character.
  const std::size_t at = std::min(static_cast<std::size_t>(std::max<int>(cursor_position, 0)), len);
  std::memcpy(before, string, std::min(at, static_cast<std::size_t>(INPUT_EDITOR_MAX)));
  const int x0 = f.xmin + Get_String_Width(before);
  // The cursor box is as wide as the character under it, or a space past the end.
  const std::uint8_t under = at < len ? static_cast<std::uint8_t>(string[at]) : ' ';
  const int cell = font_header.current_font_widths[under];
  const Cursor_Colors* colors = f.cursor_colors;
  // Indexes are clamped into the cursor color table, so any row number picks a valid color.
  auto color = [&](int i) { return (*colors)[std::clamp(i, 0, INPUT_CURSOR_COLORS - 1)]; };
  if (colors != nullptr) {
    if (f.cursor_type == 0) {
      const int c = cursor_count;
      // Type 0 grows a box upward from the bottom as the count runs 1 to h, then shrinks it from
      // the bottom; with a font 10 high h is 9, count 3 fills rows ymin + 7 to ymin + 9, and count
      // 12 leaves 18 - 12 = 6 rows, ymin to ymin + 5.
      if (c > 0 && c <= h) {
        for (int j = 0; j < c; ++j) {
          const int row = f.ymin + h - c + 1 + j;
          Line(x0, row, x0 + cell + 1, row, color(j));
        }
      } else if (c > h) {
        const int n = 2 * h - c;
        for (int r = 0; r < n; ++r)
          Line(x0, f.ymin + r, x0 + cell + 1, f.ymin + r, color(h - n + r));
      }
    } else if (f.cursor_type == 1) {
      // Type 1 flips an underline on each draw whose count is a multiple of 3, every draw at count
      // 0 included.
      if (cursor_count % 3 == 0) cursor_on = I16(!cursor_on);
      if (cursor_on) Line(x0, f.ymin + h + 1, x0 + cell, f.ymin + h + 1, color(0));
    }
  }
  // The text is printed after the cursor so it stays on top.
  Print(f.xmin, f.ymin, string);
  Refresh_Palette();
  Toggle_Pages();
  Release_Time(auto_function_delay);
}

int Get_Input_String(int xmin, int ymin, int width, char* string, int max_characters,
                     int fill_color, int justification, int cursor_type,
                     const Cursor_Colors* cursor_colors, int button_sound) {
  Clear_Fields();
  Wait_For_Release();
  Toggle_Pages();
  Clear_Mouse_Buffer();
  Set_Input_Delay(1);
  const int n = Add_Input_Field(xmin, ymin, width, string, max_characters, fill_color,
                                justification, cursor_type, cursor_colors, "", button_sound);
  // Records the new field as the pressed one; Run_Editor sets it back to -1.
  down_mouse_button = static_cast<std::int16_t>(n);
  const Editor_End end = Run_Editor(n, true, false);
  Clear_Fields();
  Clear_Mouse_Buffer();
  // A mouse end counts as accepted, like Enter.
  return end == Editor_End::Esc ? -1 : 0;
}

void Copy_Continuous_String() {
  const int n = active_input_field_number;
  // Field 0 and numbers outside the table are ignored.
  if (n <= 0 || n >= fields_count) return;
  const s_fields& f = fields[n];
  char text[CONTINUOUS_STRING_SIZE + 2] = {};
  // Copies at most max_characters bytes, capped at CONTINUOUS_STRING_SIZE, then drops one trailing
  // '_': "ABC_" becomes "ABC".
  const std::size_t copied = strnlen(
      continuous_string,
      static_cast<std::size_t>(std::clamp<int>(f.max_characters, 0, CONTINUOUS_STRING_SIZE)));
  std::memcpy(text, continuous_string, copied);
  const std::size_t len = std::strlen(text);
  if (len > 0 && text[len - 1] == '_') text[len - 1] = 0;
  if (f.string != nullptr) std::strcpy(f.string, text);
}

int Continuous_String_Key(int key_word) {
  const int n = active_input_field_number;
  if (n <= 0 || n >= fields_count) return 0;
  const s_fields& f = fields[n];
  if (key_word == KEY_ESC) {
    // Esc restores the continuous text from the field's string, ends continuous input and reports
    // the field as -n.
    std::memset(continuous_string, 0, sizeof continuous_string);
    if (f.string != nullptr)
      std::strncpy(continuous_string, f.string, std::max(f.max_characters - 1, 0));
    input_field_active = 0;
    active_input_field_number = -1;
    cursor_on = cursor_count = 0;
    return -n;
  }
  if (key_word == KEY_CTRL_BACKSPACE) {
    continuous_string[0] = 0;
    active_input_field_first = 0;
    return 0;
  }
  if (key_word == KEY_BACKSPACE) {
    // The first Backspace empties the text; later ones remove the character before the end found
    // by Continuous_End.
    if (active_input_field_first) {
      continuous_string[0] = 0;
      active_input_field_first = 0;
    } else {
      const int i = Continuous_End(f);
      if (i > 0) continuous_string[i - 1] = 0;
      cursor_count = 0;
    }
    return 0;
  }
  const int c = static_cast<std::int16_t>(key_word) % 256;
  // '_' is never stored, since Continuous_End treats it as the end.
  if (c < ' ' || c > '~' || c == '_') return 0;
  // The text the editing started with is replaced by the first character.
  if (active_input_field_first) continuous_string[0] = 0;
  active_input_field_first = 0;
  // Sets the field's font so the width test measures the text as drawn.
  Set_Continuous_Field_Font(f);
  int i = Continuous_End(f);
  // A character is added only while the text is shorter than max_characters - 1 and still ends
  // inside xmax.
  if (i < f.max_characters - 1 && f.xmin + Get_String_Width(continuous_string) <= f.xmax) {
    continuous_string[i++] = static_cast<char>(c);
    continuous_string[i] = 0;
    // Keys typed faster than a frame: letters waiting in the ring follow.
    for (int k = 0; k < 10 && key_pressed && i < f.max_characters - 1; ++k) {
      const int next = Check_Key() & 0xFF;
      // Only waiting codes from 'A' to 'z', '_' excepted, are taken, at most ten per call and
      // within the same count limit; the first other code is left unread here.
      if (next < 'A' || next > 'z' || next == '_') break;
      Read_Key();
      continuous_string[i++] = static_cast<char>(next);
      continuous_string[i] = 0;
    }
  } else {
    continuous_string[i] = 0;
  }
  cursor_on = cursor_count = 0;
  return 0;
}
