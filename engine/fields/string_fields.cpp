// String fields: text boxes with a table of their own, selected by a held
// button and edited in place.
#include <algorithm>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/init/reset.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/special/int16.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "platform/clock.h"

// Slots 0 to string_field_count - 1 are live; Clear_String_Fields resets only the count, so a
// reused slot keeps its old colors unless Add_String_Field is given new ones.
s_string_field string_field[MAX_STRING_FIELDS];
std::int16_t string_field_count = 0;
std::int16_t string_field_chosen = -1;
std::int16_t prev_string_field_chosen = -1;
std::int16_t string_field_exit_value = 0;
std::int16_t string_field_first_key = 0;
std::int16_t string_field_current_char = 0;
// The slot being edited, or -1; Print_String_Fields fills the background and draws the cursor for
// this slot only.
std::int16_t string_field_active_slot = -1;
std::int16_t string_field_esc = 0;
// Index 1 receives the cursor x each time Draw_Cursor_Pos runs.
std::int16_t string_field_x_offset[3] = {STRING_FIELD_TEXT_INSET, 0, STRING_FIELD_CURSOR_WIDTH};
std::int16_t string_field_draw_cursor[1] = {0};

namespace {

// Typed key codes are accepted only within this inclusive range.
constexpr int kFirstCharacter = 32;
constexpr int kLastCharacter = 125;
constexpr int kBlinkFrames = 4;  // frames the cursor shows, then hides

const Initial_Values initial_string_fields{string_field,
                                           string_field_count,
                                           string_field_chosen,
                                           prev_string_field_chosen,
                                           string_field_exit_value,
                                           string_field_first_key,
                                           string_field_current_char,
                                           string_field_active_slot,
                                           string_field_esc,
                                           string_field_x_offset,
                                           string_field_draw_cursor};

bool Valid(int n) {
  return n >= 0 && n < string_field_count;
}

// Bounded at max_characters - 1 so an unterminated buffer is not read past its last character
// slot; with max_characters 10 the length is at most 9.
int Text_Length(const s_string_field& f) {
  if (f.string == nullptr || f.max_characters == 0) return 0;
  return static_cast<int>(strnlen(f.string, f.max_characters - 1u));
}

// One frame of an edit: the screen below, the fields, the blinking cursor.
void Edit_Frame(int frame) {
  Mark_Time();
  Set_Page_Off();
  Invoke_Auto_Function();
  // Frames 0 to 3 show the cursor, 4 to 7 hide it, and so on.
  string_field_draw_cursor[0] = I16((frame / kBlinkFrames) % 2 == 0);
  Print_String_Fields();
  Refresh_Palette();
  Toggle_Pages();
  Release_Time(auto_function_delay);
}

void Wait_For_Release_And_Clear() {
  while (Mouse_Button() != 0) plat::clock::idle();
  // Clearing after release keeps the click that opened or closed the editor from being read again
  // as a new click.
  Clear_Mouse_Buffer();
}

// Runs the editor of field n; returns its exit value.
int Edit(int n) {
  s_string_field& f = string_field[n];
  string_field_active_slot = I16(n);
  // Makes the first key special: a Backspace then empties the whole text.
  string_field_first_key = 1;
  string_field_esc = 0;
  string_field_current_char = I16(Text_Length(f));
  const int last = f.max_characters - 1;  // room for the terminator
  for (;;) {
    const int key = Read_Character_And_Scan_Mb();
    char* text = f.string;
    const int length = Text_Length(f);
    int at = std::clamp<int>(string_field_current_char, 0, length);
    // Zero means a mouse press; the exit value is the negated Scan_Field result, so a press over
    // no field gives 0.
    if (key == 0) {
      string_field_exit_value = I16(-Scan_Field());
      break;
    }
    if (key == KEY_ESC || key == KEY_ENTER) {
      // Both keys cut the text at the cursor, so Enter at position 2 of "hello" leaves "he".
      text[at] = 0;
      string_field_exit_value = I16(key);
      string_field_esc = I16(key == KEY_ESC);
      break;
    }
    // Ctrl-Backspace always empties the text, and so does Backspace as the first key.
    if (key == KEY_CTRL_BACKSPACE || (key == KEY_BACKSPACE && string_field_first_key)) {
      text[0] = 0;
      at = 0;
    } else if (key == KEY_BACKSPACE) {
      if (at > 0) {
        // Moves the tail and its terminator one place left over the deleted character.
        std::memmove(text + at - 1, text + at, static_cast<std::size_t>(length - at + 1));
        --at;
      }
    } else if (key == KEY_LEFT) {
      at = std::max(at - 1, 0);
    } else if (key == KEY_RIGHT) {
      at = std::min(at + 1, length);
    } else {
      // Typing overwrites the character at the cursor rather than inserting, and only at the end
      // is a new terminator written; with max_characters 4, last is 3, so three characters fit.
      const int c = key & 0xFF;
      if (c >= kFirstCharacter && c <= kLastCharacter && at < last) {
        text[at] = static_cast<char>(c);
        if (at == length) text[at + 1] = 0;
        ++at;
      }
    }
    string_field_current_char = I16(at);
    // Any key, an arrow or a rejected character too, ends the first-key state.
    string_field_first_key = 0;
  }
  string_field_active_slot = -1;
  string_field_chosen = -1;
  Wait_For_Release_And_Clear();
  return string_field_exit_value;
}

}  // namespace

int Add_String_Field(int x1, int y1, int x2, int y2, char* string, int max_chars,
                     const std::uint8_t* normal_colors, const std::uint8_t* hi_colors, int style,
                     int use_highlight_colors) {
  // Returns -1 when the table is full or no buffer is given.
  if (string_field_count >= MAX_STRING_FIELDS || string == nullptr) return -1;
  const int n = string_field_count++;
  s_string_field& f = string_field[n];
  f.string = string;
  f.x1 = I16(x1);
  f.y1 = I16(y1);
  f.x2 = I16(x2);
  f.y2 = I16(y2);
  // Stored in a byte, hence the 255 ceiling; this keeps Text_Length at most 254, which fits the
  // 256-byte locals used for drawing.
  f.max_characters = static_cast<std::uint8_t>(std::clamp(max_chars, 1, 255));
  const int length = Text_Length(f);
  // Zeroes the buffer from the current end up to max_characters, so the caller's buffer must hold
  // that many bytes; with "ab" and 6, bytes 2 to 5 become zero, and later overtyping stays
  // terminated.
  std::memset(string + length, 0, f.max_characters - static_cast<std::size_t>(length));
  // A null color table leaves whatever the slot held before.
  if (normal_colors != nullptr) std::memcpy(f.normal_colors, normal_colors, 8);
  if (hi_colors != nullptr) std::memcpy(f.highlight_colors, hi_colors, 8);
  std::memcpy(f.current_colors, f.normal_colors, 8);
  f.text_style = static_cast<std::uint8_t>(style);
  f.use_highlight_colors = static_cast<std::uint8_t>(use_highlight_colors != 0);
  f.allow_editing = 1;
  return n;
}

void Clear_String_Fields() {
  string_field_count = 0;
  string_field_chosen = prev_string_field_chosen = -1;
  string_field_active_slot = -1;
}

void Disable_All_String_Fields() {
  for (int n = 0; n < string_field_count; ++n) string_field[n].allow_editing = 0;
}

void Disable_String_Field(int n) {
  if (Valid(n)) string_field[n].allow_editing = 0;
}

void Enable_All_String_Fields() {
  for (int n = 0; n < string_field_count; ++n) string_field[n].allow_editing = 1;
}

void Enable_String_Field(int n) {
  if (Valid(n)) string_field[n].allow_editing = 1;
}

int Scan_Only_String_Fields() {
  const int x = Pointer_X(), y = Pointer_Y();
  for (int n = 0; n < string_field_count; ++n) {
    const s_string_field& f = string_field[n];
    // Half-open bounds; overlapping fields resolve to the one added first.
    if (x >= f.x1 && x < f.x2 && y >= f.y1 && y < f.y2) return n;
  }
  return -1;
}

int Scan_All_Fields() {
  const int field = Scan_Field();
  if (field != 0) return field;
  const int n = Scan_Only_String_Fields();
  // Regular fields take precedence; string hits are offset by 1000, so string field 2 gives 1002.
  return n >= 0 ? 1000 + n : 0;
}

void Set_String_Font_Colors(int n) {
  if (!Valid(n)) return;
  s_string_field& f = string_field[n];
  const bool highlight =
      f.use_highlight_colors != 0 && (n == string_field_chosen || n == string_field_active_slot);
  std::memcpy(f.current_colors, highlight ? f.highlight_colors : f.normal_colors, 8);
  Set_Font_Style(f.text_style, f.current_colors);
}

void Fill_Edited_String_Field(int n) {
  if (!Valid(n)) return;
  const s_string_field& f = string_field[n];
  // Fills to x2 - 1 and y2 - 1, the same half-open box the scan uses.
  Fill(f.x1, f.y1, I16(f.x2 - 1), I16(f.y2 - 1), static_cast<std::uint8_t>(font_background_color));
}

void Draw_Cursor_Pos(int n) {
  if (!Valid(n)) return;
  const s_string_field& f = string_field[n];
  char before[256] = {};
  // The cursor x is the width of the text before the cursor in the font already set; the cursor is
  // a two-row bar placed one font height below y1.
  const int at = std::clamp<int>(string_field_current_char, 0, Text_Length(f));
  std::memcpy(before, f.string, static_cast<std::size_t>(at));
  const int x = f.x1 + STRING_FIELD_TEXT_INSET + Get_String_Width(before);
  const int y = f.y1 + Get_Font_Height();
  string_field_x_offset[1] = I16(x);
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < STRING_FIELD_CURSOR_WIDTH; ++i)
      Dot(I16(x + i), I16(y + row), f.current_colors[0]);
}

void Print_String_Fields() {
  for (int n = 0; n < string_field_count; ++n) {
    const s_string_field& f = string_field[n];
    if (f.string == nullptr) continue;
    Set_String_Font_Colors(n);
    if (n == string_field_active_slot) Fill_Edited_String_Field(n);
    char text[256] = {};
    // Copying into a zeroed local gives a terminated string even when the field's buffer has none
    // within its limit.
    std::memcpy(text, f.string, static_cast<std::size_t>(Text_Length(f)));
    Print(f.x1 + STRING_FIELD_TEXT_INSET, f.y1, text);
    if (n == string_field_active_slot && string_field_draw_cursor[0]) Draw_Cursor_Pos(n);
  }
}

int Read_Character_And_Scan_Mb() {
  for (int frame = 0;; ++frame) {
    // A key wins over a mouse press in the same frame; otherwise a frame is drawn, and the frame
    // count drives the blink.
    if (const int key = Scan_Key(); key != 0) return key;
    if (Mouse_Button() != 0 || Mouse_Buffer() != 0) return 0;
    Edit_Frame(frame);
  }
}

int Handle_String_Fields() {
  if (Mouse_Button() == 0) return 0;
  const int n = Scan_Only_String_Fields();
  if (n < 0) return 0;
  prev_string_field_chosen = string_field_chosen;
  string_field_chosen = I16(n);
  // A field that may not be edited still becomes chosen, so it can show highlighted, but no editor
  // runs.
  if (string_field[n].allow_editing == 0) return 0;
  // Waiting first keeps the opening press from ending the edit at once, since
  // Read_Character_And_Scan_Mb returns on any held button.
  Wait_For_Release_And_Clear();
  // Returns the Enter or Esc key code, or the negated field number from a click.
  return Edit(n);
}
