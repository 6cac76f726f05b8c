// The one-line text input popup: a frame with a title band, a continuous
// text field and an OK button over the frozen screen below.
#include "game/ui/input_box.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/memory/strings.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/ui/boxes.h"
#include "game/ui/field_kit.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

// State of the open box, reset at the start of each Input_Box_Popup call and by the module reset.
s_input_box input_box;

namespace {

// Entry 0 is the frame picture and entry 1 the OK button; the box does not open when this archive
// is missing.
constexpr const char* INPUT_BOX_ARCHIVE = "inbox.lbx";
constexpr int TEXT_FONT = 3;
constexpr int TITLE_FONT = 4;
constexpr int TITLE_SMALLEST_FONT = 1;
// Pixels taken off the frame width for the fitted title: a 200-pixel frame leaves 146 for the
// title text.
constexpr int TITLE_MARGIN = 54;

// The screen below and what the box changes.
struct Below {
  Auto_Function function;
  std::int16_t auto_active;
  std::int16_t auto_delay;
  s_field_stats fields;
  std::int32_t refresh;
  std::int32_t memory_used;
  const s_mouse_list* pointers;
  std::int16_t pointer_count;
  std::int16_t draw_fields;
};

// Filled before the box is built and read back when it closes; memory_used is also the mark each
// build rewinds the box memory block to.
Below below;
// The back page of the screen below, put back when the box closes.
std::vector<std::uint8_t> below_back_page;

// The box is drawn once over the screen below and kept on the back page;
// each frame starts from that copy and the fields draw the text over it.
void Input_Box_Frame() {
  // Runs as the auto function assigned during setup, restoring the frozen box before the fields
  // draw.
  Copy_Back_To_Off();
}

void Draw_Title() {
  s_input_box& b = input_box;
  const int frame_width = Picture_Header(b.frame_picture).ddx;
  const bool new_game = current_screen == SCREEN_NEW_GAME;
  Set_Fitted_Font_Style(b.title, b.text_colors, TITLE_FONT, 2, 0, frame_width - TITLE_MARGIN,
                        TITLE_SMALLEST_FONT);
  const int font = current_font_style;
  const int spacing = font_header.current_horizontal_spacing;
  qov_font_colors_offset = new_game ? 20 : 19;
  std::memcpy(b.title_colors, Font_Colors2(font, new_game ? 10 : 12, new_game ? 26 : 24), 8);
  // A remapped box prints in TITLE_FONT with the fitted spacing; otherwise the fitted font is
  // kept.
  Set_Font_Style(b.remapped ? TITLE_FONT : font, b.title_colors);
  Set_Font_Spacing(spacing);
  // Centres the text in the band: a band 20 high and a font 8 high put it 6 below title_y.
  const int y = b.title_y + (b.title_band_height - Get_Font_Height()) / 2;
  Print_Centered(static_cast<std::int16_t>(b.frame_x + frame_width / 2),
                 static_cast<std::int16_t>(y), b.title);
}

// Builds the box: pictures, frame, title and fields (again after a full
// redraw request).
void Setup_Input_Box_Popup() {
  s_input_box& b = input_box;
  Clear_Fields();
  // Rewinding to the mark taken at open lets each rebuild reload the pictures without growing the
  // block.
  Set_Block_Used(Box_Memory_Block(), below.memory_used);
  b.frame_picture = Far_Reload_Next(INPUT_BOX_ARCHIVE, 0, Box_Memory_Block());
  b.ok_picture = Far_Reload_Next(INPUT_BOX_ARCHIVE, 1, Box_Memory_Block());
  Set_Page_Off();
  // The screen below redraws itself on the off page through its own frame function before it is
  // frozen.
  if (below.function != nullptr) below.function();
  // The screen below, frozen on the back page, is what the frames restore.
  Copy_Off_To_Back();
  Toggle_Pages();
  Set_Refresh_Stencil();
  Set_Page_Off();
  // A remapped box draws the OK picture itself; otherwise the button field draws it.
  if (b.remapped) {
    Calculate_Picture_Remap_Colors(b.frame_picture);
    Remap_Draw(b.frame_x, b.frame_y, b.frame_picture);
    Calculate_Picture_Remap_Colors(b.ok_picture);
    Set_Animation_Frame(b.ok_picture, 0);
    Remap_Draw(b.ok_x, b.ok_y, b.ok_picture);
  } else {
    Draw(b.frame_x, b.frame_y, b.frame_picture);
  }
  Draw_Title();
  Set_Font_Default_Spacing();
  // The second copy freezes frame and title into the back page too, so each frame restores the
  // whole box.
  Copy_Off_To_Back();
  Set_Font_Style(TEXT_FONT, b.text_colors);
  if (b.remapped) {
    const s_animation_header h = Picture_Header(b.ok_picture);
    // A hidden field over the picture's area: a picture 40 wide at ok_x 100 spans 100 to 139.
    b.ok_field = static_cast<std::int16_t>(Add_Hidden_Field(
        b.ok_x, b.ok_y, b.ok_x + h.ddx - 1, b.ok_y + h.ddy - 1, "", SOUND_BUTTON_CLICK));
  } else {
    b.ok_field = static_cast<std::int16_t>(
        Add_Button_Field(b.ok_x, b.ok_y, "", b.ok_picture, "", SOUND_BUTTON_CLICK));
  }
  b.input_field = static_cast<std::int16_t>(
      Add_Continuous_String_Input_Field(b.field_x, b.field_y, b.max_width, b.field_height, b.text,
                                        b.max_characters, 0, nullptr, 0, 0));
  // Editing starts at once; the first key typed replaces the text.
  input_field_active = 1;
  active_input_field_number = b.input_field;
  std::memset(continuous_string, 0, sizeof continuous_string);
  // The buffer is zeroed first, so the copy of at most max_characters - 1 characters stays
  // terminated.
  std::strncpy(continuous_string, b.text,
               static_cast<std::size_t>(std::max(b.max_characters - 1, 0)));
  cursor_count = cursor_on = 0;
  active_input_field_first = 1;
  Assign_Auto_Function(Input_Box_Frame, 2);
  // Cleared so the loop does not rebuild at once; the Toggle_Pages below then shows the box.
  FULL_DRAW_SCREEN_FLAG = 0;
  Toggle_Pages();
}

}  // namespace

int Input_Box_Popup(char* text, std::size_t size, int max_characters, int max_width,
                    const char* title, int x, int y, int remapped) {
  Log_Service_Call("Input_Box_Popup", {max_characters, max_width, x, y}, title);
  // Returns 1 when the text was accepted by Enter or OK, and 0 on cancel or when the box cannot
  // open.
  if (text == nullptr || size == 0) return 0;
  // Without an off page, input or the picture archive no box is shown; the text is only trimmed.
  if (off_page_buffer == nullptr || !Input_Can_Come() || !Archive_Exists(INPUT_BOX_ARCHIVE)) {
    Trim(text);
    return 0;
  }
  Save_Help_List();
  below.function = function;
  below.auto_active = auto_active_flag;
  below.auto_delay = auto_function_delay;
  below.pointers = current_mouse_list;
  below.pointer_count = current_mouse_list_count;
  below.refresh = Get_Refresh_Mode();
  below.draw_fields = draw_fields_flag;
  below.memory_used = Block_Used(Box_Memory_Block());
  // Keeps the whole back page so the frozen screen below is put back at close; a negative screen
  // size keeps nothing.
  below_back_page.assign(back_page_buffer,
                         back_page_buffer + std::max<std::int32_t>(screen_pixel_size, 0));
  // The screen's fields are set aside here, and the box builds its own list after them.
  Save_Field_Stats(&below.fields);
  Set_Mouse_List(mouse_list_arrow, 1);
  Set_Input_Box_Help_List();

  s_input_box& b = input_box;
  b = s_input_box{};
  std::snprintf(b.text, sizeof b.text, "%s", text);
  std::snprintf(b.title, sizeof b.title, "%s", title != nullptr ? title : "");
  b.title_band_height = INPUT_BOX_BAND_HEIGHT;
  b.remapped = remapped != 0 ? 1 : 0;
  b.frame_x = static_cast<std::int16_t>(x);
  b.frame_y = static_cast<std::int16_t>(y);
  b.title_y = static_cast<std::int16_t>(y + 3);
  // The button, field and title sit at fixed offsets from the frame's top left.
  b.ok_x = static_cast<std::int16_t>(x + 96);
  b.ok_y = static_cast<std::int16_t>(y + 100);
  b.field_x = static_cast<std::int16_t>(x + 34);
  b.field_y = static_cast<std::int16_t>(y + 54);
  b.field_height = INPUT_BOX_FIELD_HEIGHT;
  b.requested_width = static_cast<std::int16_t>(max_width);
  // Zero, negative or too wide a width gives INPUT_BOX_WIDTH_MAX.
  b.max_width = static_cast<std::int16_t>(
      max_width <= 0 || max_width > INPUT_BOX_WIDTH_MAX ? INPUT_BOX_WIDTH_MAX : max_width);
  // The field keeps one byte for the terminator: it takes at most
  // max_characters - 1 characters, and never more than the buffers hold.
  b.max_characters = static_cast<std::int16_t>(
      std::clamp<int>(std::min<std::size_t>({static_cast<std::size_t>(std::max(max_characters, 0)),
                                             size, sizeof b.text}),
                      0, INPUT_BOX_TEXT_MAX + 1));
  if (current_screen == SCREEN_NEW_GAME) {
    qov_font_colors_offset = 20;
    std::memcpy(b.text_colors, Font_Colors2(TEXT_FONT, 0, 20), 8);
  } else {
    qov_font_colors_offset = 16;
    std::memcpy(b.text_colors, Font_Colors2(TEXT_FONT, 12, 24), 8);
  }
  char original[sizeof b.text];
  // Kept so a cancel can put the text back as it came.
  std::memcpy(original, b.text, sizeof original);

  Setup_Input_Box_Popup();
  int accepted = 0;
  for (;;) {
    // A full redraw request rebuilds the whole box, pictures and fields included.
    if (FULL_DRAW_SCREEN_FLAG != 0) Setup_Input_Box_Popup();
    Mark_Time();
    const int input = Get_Input();
    // Enter in the text field returns that field's number and accepts the text.
    if (input == b.input_field) {
      accepted = 1;
      break;
    }
    if (input == b.ok_field) {
      if (b.remapped) {
        // Shows the pressed frame of the button once before the box closes.
        Set_Animation_Frame(b.ok_picture, 1);
        Set_Page_Off();
        Remap_Draw(b.ok_x, b.ok_y, b.ok_picture);
        Toggle_Pages();
      }
      accepted = 1;
      break;
    }
    if (input < 0) {
      // A negative input cancels: the original text returns, and is trimmed like an accepted one.
      std::memcpy(b.text, original, sizeof b.text);
      break;
    }
    Toggle_Pages();
    Qov_Update();
    Release_Time(1);
  }
  // Editing ends before the field list of the screen below is given back.
  input_field_active = 0;
  active_input_field_number = -1;
  Trim(b.text);
  // The result is cut to the caller's size and always terminated.
  std::snprintf(text, size, "%s", b.text);

  Set_Block_Used(Box_Memory_Block(), below.memory_used);
  // The memory mark, back page, fields, help list, auto function and refresh mode all go back as
  // saved at open.
  std::copy(below_back_page.begin(), below_back_page.end(), back_page_buffer);
  Restore_Field_Stats(&below.fields);
  draw_fields_flag = below.draw_fields;
  Restore_Help_List();
  function = below.function;
  auto_active_flag = below.auto_active;
  auto_function_delay = below.auto_delay;
  Set_Refresh_Mode(below.refresh);
  // The pointer list is put back only when one was saved.
  if (below.pointers != nullptr && below.pointer_count > 0) {
    Set_Mouse_List(below.pointers, below.pointer_count);
  }
  Clear_Mouse_Buffer();
  // Asks the screen below to redraw itself fully on its next frame.
  FULL_DRAW_SCREEN_FLAG = 1;
  return accepted;
}

int Remapped_Input_Box_Popup(char* text, std::size_t size, int max_characters, int max_width,
                             const char* title, int x, int y) {
  // Always the remapped box, with the OK picture drawn over the frame.
  return Input_Box_Popup(text, size, max_characters, max_width, title, x, y, 1);
}

namespace {
void Reset_Input_Box() {
  // Clears both the box state and the saved state of the screen below.
  input_box = s_input_box{};
  below = Below{};
}
Module_Reset_Registration reset_input_box("input box", Reset_Input_Box);
}  // namespace
