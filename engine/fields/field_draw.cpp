/*
 * Draws the screen's fields and carries out the action of a pressed field. The page pass goes
 * through fields 1 to fields_count-1 on the back or off page and picks a look from each field's
 * type and bound variable. It then adds outlines when box or help mode is on. It widens the window
 * for the pass and restores the caller's window at the end. Draw_Field draws one field up or down;
 * for input, scroll and grid fields it starts the editor, moves the bar or sets the cell. With
 * draw_fields_flag at 0, Draw_Field does nothing and the page pass draws only the help outlines.
 */
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/special/int16.h"
#include "engine/video/video.h"

std::int16_t draw_fields_flag = 1;
std::int16_t draw_override_flag = 0;
std::int16_t field_outline_color = 14;
std::int16_t help_field_outline_color = 180;

namespace {

const Initial_Values initial_field_drawing{draw_fields_flag, draw_override_flag,
                                           field_outline_color, help_field_outline_color};

void Outline(int x1, int y1, int x2, int y2, int color) {
  // Clipping is on only for these four lines, so the outline is cut to the window.
  Clip_On();
  Line(x1, y1, x2, y1, color);
  Line(x1, y2, x2, y2, color);
  Line(x1, y1, x1, y2, color);
  Line(x2, y1, x2, y2, color);
  Clip_Off();
}

void Draw_Label(const s_fields& f, bool pressed) {
  if (f.string == nullptr || f.string[0] == 0) return;
  Set_Font_Style(f.text_style, f.text_color);
  int x = f.xmin + (f.xmax - f.xmin) / 2;
  // Puts the label's middle row on the field's middle row. For example, ymin 10, ymax 30 and font
  // height 7 give y = 20 - 3 = 17.
  int y = f.ymin + (f.ymax - f.ymin) / 2 - (Get_Font_Height() - 1) / 2;
  // A pressed label shifts by down_x and down_y.
  if (pressed) x += down_x, y += down_y;
  Print_Centered(x, y, f.string);
}

// A picture button released (frame 0) or pressed (frame 1), then its label.
void Draw_Button_Look(const s_fields& f, bool pressed, int draw_x, int draw_y) {
  Text_Check_Button(f.xmin, f.ymin, f.xmax, f.ymax, f.string);
  if (f.pict_seg != nullptr) {
    if (!pressed) {
      Reset_Animation_Frame(f.pict_seg);
      Draw(I16(draw_x), I16(draw_y), f.pict_seg);
    } else if (f.full_store) {
      Set_Animation_Frame(f.pict_seg, 1);
      Draw(I16(draw_x), I16(draw_y), f.pict_seg);
    } else {
      Reset_Animation_Frame(f.pict_seg);
      Draw(I16(draw_x), I16(draw_y), f.pict_seg);
      Draw(I16(draw_x), I16(draw_y), f.pict_seg);
    }
  }
  Draw_Label(f, pressed);
}

void Draw_Button(const s_fields& f, bool pressed) {
  Draw_Button_Look(f, pressed, f.xmin, f.ymin);
}

// The blinking cursor of the continuous field being edited.
void Blink_Cursor(const s_fields& f, bool append_only_below_max) {
  // cursor_count cycles through 0, 1, 2, 3 and cursor_on is half of it, so the cursor is on for
  // two calls and off for two. The string changes only when cursor_on flips.
  const bool changed = cursor_on != cursor_count / 2;
  cursor_on = I16(cursor_count / 2);
  cursor_count = I16(cursor_count >= 3 ? 0 : cursor_count + 1);
  if (!changed) return;
  const int limit = f.max_characters > 0 ? f.max_characters - 1 : 0;
  if (!cursor_on) {
    // When the cursor turns off, the first underscore within the field's characters is replaced by
    // the string's end.
    for (int i = 0; i <= limit && continuous_string[i] != 0; ++i)
      if (continuous_string[i] == '_') {
        continuous_string[i] = 0;
        break;
      }
    return;
  }
  const int len = static_cast<int>(std::strlen(continuous_string));
  // If the string already ends in an underscore, nothing is appended.
  if (len > 0 && continuous_string[len - 1] == '_') return;
  // The cursor never goes past the field's maximum.
  const int room = append_only_below_max ? limit : f.max_characters;
  if (len < room && len < CONTINUOUS_STRING_SIZE) {
    continuous_string[len] = '_';
    continuous_string[len + 1] = 0;
  }
}

void Draw_List_Item(const s_fields& f, bool back) {
  Set_Font_Style(f.text_style, f.text_color);
  int half = Get_Font_Vertical_Spacing() / 2;
  // half is at least 1, so the fill band always reaches above the text line.
  if (half < 1) half = 1;
  const int h = Get_Font_Height();
  if (f.variable != nullptr && *f.variable == f.set_value) {
    // Fill type 17 on the off page shows the selected item in highlight colours instead of a fill.
    if (f.fill_type == 17 && !back) {
      Set_Font_Style(f.text_style, list_highlight_colors);
    } else {
      // The fill parameters are colours: the first is the fill colour or
      // glass, all three the list of a gray-scale fill.
      std::uint8_t params[3] = {static_cast<std::uint8_t>(f.fill_param1),
                                static_cast<std::uint8_t>(f.fill_param2),
                                static_cast<std::uint8_t>(f.fill_param3)};
      // The band runs from one pixel left of xmin, and from half the line spacing above the text
      // to one row below the font height.
      Gradient_Fill(I16(f.xmin - 1), I16(f.ymin - half + 1), f.xmax, I16(f.ymin + h + 1),
                    f.fill_type, params, 3);
    }
    Print(f.xmin, f.ymin + 1, f.string);
  } else if (f.active_flag != 0) {
    Print(f.xmin, f.ymin + 1, f.string);
  } else {
    // Inactive items use highlight_color on the back page and list_special_colors otherwise.
    Set_Font_Style(f.text_style, back ? f.highlight_color : list_special_colors);
    Print(f.xmin, f.ymin + 1, f.string);
  }
}

void Draw_Fields_Into_Page(bool back) {
  // The window is saved because Reset_Window below widens it to the whole page.
  const std::int16_t wx1 = screen_window_x1, wy1 = screen_window_y1;
  const std::int16_t wx2 = screen_window_x2, wy2 = screen_window_y2;
  Reset_Window();
  if (back)
    Set_Page_Back();
  else
    Set_Page_Off();
  if (draw_fields_flag) {
    // Field 0 is never drawn.
    for (int i = 1; i < fields_count; ++i) {
      s_fields& f = fields[i];
      // The held field is drawn pressed through Draw_Field. Input and grid fields would run their
      // actions there, and a string list has no look in Draw_Field.
      if (i == down_mouse_button && f.type != FT_INPUT && f.type != FT_GRID &&
          f.type != FT_STRING_LIST) {
        Draw_Field(i, 1);
        continue;
      }
      switch (f.type) {
        case FT_BUTTON:
          Draw_Button(f, false);
          break;
        case FT_TOGGLE:
        case FT_LATCH:
          // Toggles and latches are drawn down while their variable is nonzero.
          Draw_Button(f, *f.variable != 0);
          break;
        case FT_GROUP:
          Draw_Button(f, *f.variable == f.set_value);
          break;
        case FT_INPUT:
          // The field being edited is drawn by its editor.
          if (i == down_mouse_button) break;
          Set_Font_Style(f.text_style, f.text_color);
          Set_Font_Highlight_Colors(f.highlight_color);
          if (f.fill_color != 0)
            Fill(I16(f.xmin - 1), f.ymin, f.xmax, f.ymax, static_cast<std::uint8_t>(f.fill_color));
          if (f.string != nullptr) {
            if (f.justification != 0)
              Print_Right(f.xmax, f.ymin, f.string);
            else
              Print(f.xmin, f.ymin, f.string);
          }
          break;
        case FT_SCROLL:
          // Scroll fields have no look here; the pass only keeps their value within
          // min_valid..max_valid.
          if (*f.variable < f.min_valid) *f.variable = f.min_valid;
          if (*f.variable > f.max_valid) *f.variable = f.max_valid;
          break;
        case FT_STRING_LIST:
          Draw_List_Item(f, back);
          break;
        case FT_CONTINUOUS_STRING: {
          Set_Continuous_Field_Font(f);
          if (f.fill_color != 0)
            Fill(I16(f.xmin - 1), f.ymin, f.xmax, f.ymax, static_cast<std::uint8_t>(f.fill_color));
          const int h = Get_Font_Height();
          int y = f.ymin;
          // On the off page, a field taller than the font gets its line centred; the back page
          // prints at the top.
          if (!back && f.ymax - f.ymin > h) y = f.ymin + (f.ymax - f.ymin) / 2 - h / 2;
          // Only the field being edited shows continuous_string with its cursor; other fields show
          // their stored string.
          if (i == active_input_field_number) {
            Set_Font_Highlight_Colors(f.highlight_color);
            Set_Highlight_Colors_On();
            Blink_Cursor(f, back);
            if (f.marker_picture != nullptr) Draw(f.xmin, f.ymin, f.marker_picture);
            // The text starts 10 pixels right of xmin, past the marker picture drawn at xmin.
            Print(f.xmin + 10, y, continuous_string);
            Set_Normal_Colors_On();
          } else if (f.string != nullptr) {
            Print(f.xmin + 10, y, f.string);
          }
          break;
        }
        default:
          break;
      }
      // Multi-hotkey fields get no outline.
      if (field_box_mode && f.type != FT_MULTI_HOTKEY)
        Outline(f.xmin, f.ymin, f.xmax, f.ymax, field_outline_color);
    }
  }
  if (help_box_mode && help_list_active && help_struct_pointer != nullptr)
    for (int i = 0; i < help_list_count; ++i) {
      const s_help_list& e = help_struct_pointer[i];
      // Help entries of -1 get no outline.
      if (e.help_entry != -1) Outline(e.x1, e.y1, e.x2, e.y2, help_field_outline_color);
    }
  Set_Window(wx1, wy1, wx2, wy2);
}

}  // namespace

void Set_Continuous_Field_Font(const s_fields& f) {
  // shadow 1 gives an upward shadow, -1 a downward shadow, and any other value none.
  if (f.shadow == 1)
    Set_Font_Style_Shadow_Up(f.text_style, f.text_color);
  else if (f.shadow == -1)
    Set_Font_Style_Shadow_Down(f.text_style, f.text_color);
  else
    Set_Font_Style(f.text_style, f.text_color);
}

void Draw_Visible_Fields() {
  Draw_Fields_Into_Page(false);
}
void Draw_Visible_Fields_Back() {
  Draw_Fields_Into_Page(true);
}

void Draw_All_Fields() {
  // draw_override_flag is 1 only for the length of this one pass.
  draw_override_flag = 1;
  Draw_Visible_Fields();
  draw_override_flag = 0;
}

void Draw_Field(int field_num, int up_down_flag) {
  // When drawing is disabled, the input, scroll and grid actions below are skipped as well.
  if (!draw_fields_flag) return;
  s_fields& f = fields[field_num];
  const bool pressed = up_down_flag == 1;
  switch (f.type) {
    case FT_BUTTON:
      Draw_Button(f, pressed);
      break;
    case FT_IRREGULAR:
      Draw_Button_Look(f, pressed, f.var2, f.var3);
      break;
    case FT_TOGGLE:
      // A toggle gets its down look only while it is pressed and its variable is not 1.
      Draw_Button(f, pressed && *f.variable != 1);
      break;
    case FT_LATCH:
      // A latch is drawn up only when its variable is 0 and this call is not a press.
      Draw_Button(f, !(*f.variable == 0 && up_down_flag != 1));
      break;
    case FT_GROUP:
      *f.variable = pressed ? f.set_value : I16(-1000);
      Draw_Button(f, *f.variable == f.set_value);
      break;
    case FT_INPUT:
      if (pressed) Input_String(field_num);
      break;
    case FT_SCROLL:
      if (pressed) Find_Bar_Position(field_num);
      break;
    case FT_GRID:
      if (pressed) {
        pointer_offset = I16(Get_Pointer_Offset());
        const int wx = f.xmax - f.xmin, wy = f.ymax - f.ymin;
        // Example: xmin 100, grid_width 16, field width 64 and pointer x 150 with offset 0 give
        // column 3, within the range 0..4. A grid size of 0 gives 0.
        int col = f.grid_width != 0 ? (Pointer_X() + pointer_offset - f.xmin) / f.grid_width : 0;
        int row = f.grid_height != 0 ? (Pointer_Y() + pointer_offset - f.ymin) / f.grid_height : 0;
        const int max_col = f.grid_width != 0 ? wx / f.grid_width : 0;
        const int max_row = f.grid_height != 0 ? wy / f.grid_height : 0;
        *f.xpos = I16(col < 0 ? 0 : col > max_col ? max_col : col);
        *f.ypos = I16(row < 0 ? 0 : row > max_row ? max_row : row);
      } else {
        // On release, a grid field only refreshes pointer_offset.
        pointer_offset = I16(Get_Pointer_Offset());
      }
      break;
    default:
      break;
  }
}

void Disable_Draw_All_Fields() {
  draw_fields_flag = 0;
}
void Enable_Draw_All_Fields() {
  draw_fields_flag = 1;
}
void Set_Field_Outline_Color(int color) {
  field_outline_color = I16(color);
}
void Set_Help_Field_Outline_Color(int color) {
  help_field_outline_color = I16(color);
}
