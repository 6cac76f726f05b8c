// The message, warning, confirmation, text and help boxes.
#include "game/ui/boxes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/dos/dos.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/lbx/makelbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/inner_screens.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/ui/field_kit.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"
#include "platform/fs.h"

std::int16_t field_save_ix;
std::int16_t boxes_open;
std::int16_t FULL_DRAW_SCREEN_FLAG;

namespace {

constexpr std::int32_t BOX_MEMORY = 600000;
constexpr int WARNING_FRAMES = 7;
const char* const ESCAPE_KEY = "\x1b";

// The boxes' own memory: pictures and scratch bitmaps, released by each box.
std::uint8_t* box_seg;

std::uint8_t* Box_Memory() {
  return Box_Memory_Block();
}

std::uint8_t* Box_Picture(const char* archive, int entry) {
  return Far_Reload_Next(archive, entry, Box_Memory());
}

std::uint8_t* Box_Bitmap(int width, int height) {
  std::uint8_t* b = Allocate_Next_Block(
      Box_Memory(),
      Get_Bitmap_Size(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)));
  Create_Blank_Bitmap(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), b);
  return b;
}

// What a box changes and puts back.
struct Box_State {
  s_field_stats fields;
  Auto_Function function;
  std::int16_t auto_active;
  std::int16_t auto_delay;
  s_help_list* help;
  std::int16_t help_count;
  std::int16_t help_active;
  std::int16_t draw_fields;
  std::int32_t refresh;
  std::int32_t memory_used;
  const s_mouse_list* pointers;
  std::int16_t pointer_count;
  // The caller's back page, put back when the box closes.
  std::vector<std::uint8_t> back_page;
  // The caller's colours: a box's pictures bring the colours they are drawn
  // in, and the screen below gets its own back when the box closes.
  std::uint8_t palette[PALETTE_BYTES];
};

std::size_t Page_Bytes() {
  return static_cast<std::size_t>(std::max<std::int32_t>(screen_pixel_size, 0));
}

void Begin_Box(Box_State& s) {
  ++boxes_open;
  s.pointers = current_mouse_list;
  s.pointer_count = current_mouse_list_count;
  Set_Mouse_List(mouse_list_arrow, 1);
  s.memory_used = Block_Used(Box_Memory());
  s.function = function;
  s.auto_active = auto_active_flag;
  s.auto_delay = auto_function_delay;
  s.help = help_struct_pointer;
  s.help_count = help_list_count;
  s.help_active = help_list_active;
  help_list_active = 0;
  s.back_page.assign(back_page_buffer, back_page_buffer + Page_Bytes());
  // The screen below, drawn once and frozen: it becomes the back page, so
  // that what the box's frames restore is the screen the player saw.
  Set_Page_Off();
  if (s.function != nullptr) s.function();
  s.draw_fields = draw_fields_flag;
  Draw_Visible_Fields();
  draw_fields_flag = 0;
  Copy_Off_To_Back();
  // Its colours as its drawing left them (a star system it loaded keeps its
  // planets' colours).
  std::memcpy(s.palette, current_palette, sizeof s.palette);
  Save_Field_Stats(&s.fields);
  auto_active_flag = 0;
  function = nullptr;
  s.refresh = Get_Refresh_Mode();
  Set_Refresh_Stencil();
}

void End_Box(const Box_State& s) {
  if (s.back_page.size() == Page_Bytes())
    std::copy(s.back_page.begin(), s.back_page.end(), back_page_buffer);
  Restore_Palette_Copy(s.palette);
  Restore_Field_Stats(&s.fields);
  function = s.function;
  auto_active_flag = s.auto_active;
  auto_function_delay = s.auto_delay;
  Set_Block_Used(Box_Memory(), s.memory_used);
  Set_Refresh_Mode(s.refresh);
  draw_fields_flag = s.draw_fields;
  help_struct_pointer = s.help;
  help_list_count = s.help_count;
  help_list_active = s.help_active;
  Clear_Mouse_Buffer();
  Set_Input_Delay(3);
  if (s.pointers != nullptr && s.pointer_count > 0) {
    Set_Mouse_List(s.pointers, s.pointer_count);
  } else {
    Set_Mouse_List(mouse_list_arrow, 1);
  }
  if (boxes_open > 0) --boxes_open;
}

void Frame(int ticks) {
  Mark_Time();
  Toggle_Pages();
  Qov_Update();
  Release_Time(ticks);
}

// Every box call is recorded for the service log; without a screen (a run
// with no video) or when no input can come to close it (the headless game
// runner) a box is not shown and returns at once, a confirmation answering
// no. A box whose pictures are missing from the data set is not shown either.
bool Box_Can_Show(const char* name, const char* text, const char* archive) {
  Log_Service_Call(name, {}, text);
  return text != nullptr && off_page_buffer != nullptr && Input_Can_Come() &&
         Archive_Exists(archive);
}

void Font_For_Kind(int style, int kind) {
  std::uint8_t a, b;
  Get_Qov_Text_Box_Base_Colors(kind, &a, &b);
  Set_Font_Style(style, Font_Colors2(style, a, b));
}

// ----------------------------------------------------------- confirmation

std::uint8_t* confirm_yes;
std::uint8_t* confirm_no;
std::int16_t confirm_yes_field, confirm_no_field;

void Draw_Confirm_Buttons() {
  const int held = Auto_Input();
  Set_Animation_Frame(confirm_yes, held == confirm_yes_field ? 1 : 0);
  Draw(235, 302, confirm_yes);
  Set_Animation_Frame(confirm_no, held == confirm_no_field ? 1 : 0);
  Draw(345, 302, confirm_no);
}

// -------------------------------------------------------------- text box

struct Text_Box_Frame {
  int x, y, bottom;
};

s_field_stats textbox_field_save[TEXT_BOX_NESTING];

// Draws the frame for a text of height h; the box's place.
Text_Box_Frame Draw_Text_Box_Frame(int h, std::uint8_t* top, std::uint8_t* middle,
                                   std::uint8_t* bottom_picture) {
  Text_Box_Frame f{};
  if (current_screen == SCREEN_MAIN) {
    f.x = 84;
    f.y = std::max(5, (400 - (h + 85)) / 2 + 21);
  } else {
    f.x = 130;
    f.y = std::max(0, (480 - (h + 85)) / 2);
  }
  f.bottom = f.y + h + 85;
  Set_Page_Off();
  // The ground in the interface's three page greys: the box pictures bring
  // no colours of their own to take it from.
  _Tri_Interlaced_Fill(f.x + 5, f.y + 5, f.x + 375, std::min(f.y + h + 80, 479), 29, 30, 31);
  Draw(static_cast<std::int16_t>(f.x), static_cast<std::int16_t>(f.y), top);
  std::int16_t clip_flag;
  Save_Window_Status(&clip_flag);
  if (h > 0) {
    Set_Window(static_cast<std::int16_t>(f.x), static_cast<std::int16_t>(f.y + 42),
               static_cast<std::int16_t>(f.x + 379), static_cast<std::int16_t>(f.y + 41 + h));
    Clip_On();
    for (int y = 0; y < h; y += std::max<int>(Picture_Header(middle).ddy, 1)) {
      Draw(static_cast<std::int16_t>(f.x), static_cast<std::int16_t>(f.y + 42 + y), middle);
    }
  }
  Restore_Window_Status(clip_flag);
  Draw(static_cast<std::int16_t>(f.x), static_cast<std::int16_t>(f.y + 42 + h), bottom_picture);
  return f;
}

// Waits for input without or with a time-out. The box, drawn whole on the
// work page, joins the frozen screen on the back page: the frames shown
// while it waits keep it.
void Wait_For_Box_Input(int ticks) {
  Copy_Off_To_Back();
  Add_Hidden_Field(0, 0, 639, 479, ESCAPE_KEY, -1);
  if (ticks > 0) {
    Toggle_Pages();
    Timed_Wait_For_Input(ticks);
    Clear_Mouse_Buffer();
    Set_Input_Delay(3);
    return;
  }
  for (int i = 0; i < 1000 && Mouse_Button() != 0; ++i) Frame(1);
  Clear_Mouse_Buffer();
  while (true) {
    Frame(1);
    if (Get_Input() != 0) break;
  }
}

// Opens a text box level; false when two are open already.
bool Text_Box_Startup(Box_State& s) {
  if (field_save_ix >= TEXT_BOX_NESTING) {
    std::fprintf(stderr, "a third text box was refused\n");
    return false;
  }
  Begin_Box(s);
  textbox_field_save[field_save_ix++] = s.fields;
  return true;
}

void Text_Box_Cleanup(Box_State& s, std::uint8_t* ok_mark, const Text_Box_Frame& f) {
  if (ok_mark != nullptr) {
    Set_Animation_Frame(ok_mark, 1);
    Draw(static_cast<std::int16_t>(f.x + 158), static_cast<std::int16_t>(f.bottom - 27), ok_mark);
  }
  Toggle_Pages();
  --field_save_ix;
  s.fields = textbox_field_save[field_save_ix];
  End_Box(s);
  FULL_DRAW_SCREEN_FLAG = 1;
}

// The text box whose showing was decided (and recorded) by its caller.
// While it waits for its click the running screen is `waiting_screen`
// (the screen below's own when it is -1).
void Show_Text_Box(const char* title, const char* text, int ticks, int waiting_screen = -1);

}  // namespace

std::uint8_t* Box_Memory_Block() {
  if (box_seg == nullptr) box_seg = Allocate_Space(BOX_MEMORY);
  return box_seg;
}

void Get_Qov_Text_Box_Base_Colors(int kind, std::uint8_t* first, std::uint8_t* second) {
  static const int bases[3] = {160, 192, 224};
  const int base = bases[std::clamp(kind, 0, 2)];
  int group = 0;
  switch (current_screen) {
    case SCREEN_MAIN_MENU:
      group = 1;
      break;
    case SCREEN_COLONY:
    case SCREEN_COLONY_SUMMARY:
    case SCREEN_BUILD_QUEUE:
    case SCREEN_LANDING:
      group = 2;
      break;
    case SCREEN_INFO:
      group = 3;
      break;
    default:
      break;
  }
  *first = static_cast<std::uint8_t>(base + 3 * group);
  *second = static_cast<std::uint8_t>(*first + 2);
}

void Message_Box(const char* text) {
  // A message box is the one box a script waits for by name.
  if (Box_Can_Show("Message_Box", text, "textbox.lbx")) {
    Show_Text_Box(nullptr, text, 0, INNER_SCREEN_MESSAGE);
  }
}

void Warning_Box(const char* text) {
  if (Box_Can_Show("Warning_Box", text, "warning.lbx")) Message_Box_Exploding(text);
}

void Message_Box_Exploding(const char* text) {
  if (text == nullptr || off_page_buffer == nullptr || !Input_Can_Come()) return;
  Box_State s;
  Begin_Box(s);
  Fast_Fade_In();
  std::uint8_t* frame = Box_Picture("warning.lbx", 0);
  Add_Hidden_Field(0, 0, 639, 479, ESCAPE_KEY, -1);
  int font = 4;
  Font_For_Kind(font, BOX_KIND_MESSAGE);
  Set_Font_LF(18);
  if (Get_Formatted_Paragraph_Max_Height(226, text) > 120) font = 3;
  Font_For_Kind(font, BOX_KIND_MESSAGE);
  auto draw = [&](int n) {
    Set_Page_Off();
    Set_Animation_Frame(frame, static_cast<std::int16_t>(n));
    Draw(154, 144, frame);
    _Print_1_Or_More_Formatted_Lines_Centered(208, 232, 226, text, nullptr);
  };
  draw(0);
  // The whole box with its text joins the frozen screen: the later frames
  // of the picture hold only what changes.
  Copy_Off_To_Back();
  Toggle_Pages();
  const std::int16_t outer_inner_screen = running_inner_screen;
  running_inner_screen = INNER_SCREEN_MESSAGE;
  int n = 0, direction = 1;
  while (Get_Input() == 0) {
    n += direction;
    if (n >= WARNING_FRAMES - 1 || n <= 0) {
      n = std::clamp(n, 0, WARNING_FRAMES - 1);
      direction = -direction;
    }
    draw(n);
    Add_Square_To_Scan_List(5, 20, 589, 459);
    Frame(2);
  }
  running_inner_screen = outer_inner_screen;
  End_Box(s);
}

bool Confirmation_Box(const char* text) {
  if (!Box_Can_Show("Confirmation_Box", text, "confirm.lbx")) return false;
  Box_State s;
  Begin_Box(s);
  Fast_Fade_In();
  std::uint8_t* frame = Box_Picture("confirm.lbx", 0);
  confirm_yes = Box_Picture("confirm.lbx", 1);
  confirm_no = Box_Picture("confirm.lbx", 2);
  confirm_yes_field =
      static_cast<std::int16_t>(Add_Hidden_Field(235, 302, 286, 323, "Y", SOUND_BUTTON_CLICK));
  confirm_no_field =
      static_cast<std::int16_t>(Add_Hidden_Field(345, 302, 396, 323, "N", SOUND_BUTTON_CLICK));
  Set_Page_Off();
  Draw(161, 117, frame);
  int font = 4;
  for (font = 4; font > 2; --font) {
    Font_For_Kind(font, BOX_KIND_CONFIRM);
    if (Get_Formatted_Paragraph_Max_Height(224, text) <= 126) break;
  }
  Font_For_Kind(font, BOX_KIND_CONFIRM);
  _Print_1_Or_More_Formatted_Lines_Centered(204, 208, 224, text, nullptr);
  Copy_Off_To_Back();
  Draw_Confirm_Buttons();
  Assign_Auto_Function(Draw_Confirm_Buttons, 2);
  Toggle_Pages();
  int input = 0;
  while (input != confirm_yes_field && input != confirm_no_field) {
    input = Get_Input();
    Copy_Back_To_Off();
    Draw_Confirm_Buttons();
    Frame(1);
  }
  End_Box(s);
  FULL_DRAW_SCREEN_FLAG = 1;
  return input == confirm_yes_field;
}

bool Confirmation_Box_Exploding(const char* text) {
  return Confirmation_Box(text);
}

int Do_Confirmation_Box(const char* text) {
  return Confirmation_Box(text) ? 1 : 0;
}

void Text_Box(const char* title, const char* text) {
  Do_Text_Box(title, text, 0);
}

void Timed_Text_Box(const char* title, const char* text, int ticks) {
  Do_Text_Box(title, text, ticks);
}

void Do_Text_Box(const char* title, const char* text, int ticks) {
  if (Box_Can_Show(ticks > 0 ? "Timed_Text_Box" : "Text_Box", text, "textbox.lbx")) {
    Show_Text_Box(title, text, ticks);
  }
}

namespace {

void Show_Text_Box(const char* title, const char* text, int ticks, int waiting_screen) {
  Box_State s;
  if (!Text_Box_Startup(s)) return;
  std::uint8_t* top = Box_Picture("textbox.lbx", 0);
  std::uint8_t* middle = Box_Picture("textbox.lbx", 1);
  std::uint8_t* bottom = Box_Picture("textbox.lbx", 2);
  std::uint8_t* ok_mark = Box_Picture("textbox.lbx", 3);
  std::uint8_t a, b;
  Get_Qov_Text_Box_Base_Colors(BOX_KIND_TEXT, &a, &b);
  Set_Font_Style(3, Font_Colors2(3, a, b));
  const int width = std::min<int>(Get_Formatted_Paragraph_Max_Width(339, text, JUSTIFY_LEFT), 339);
  const int h = Get_Formatted_Paragraph_Max_Height(339, text);
  const Text_Box_Frame f = Draw_Text_Box_Frame(h, top, middle, bottom);
  if (title != nullptr && title[0] != 0) {
    Set_Fitted_Font_Style(title, Font_Colors2(5, a, b), 5, 2, 0, 380, 3);
    const int spacing = font_header.current_horizontal_spacing;
    Set_Font_Style(current_font_style, Font_Colors2(current_font_style, a, b));
    Set_Font_Spacing(spacing);
    Print_Centered(f.x + 190, f.y + 11, title);
  }
  Set_Font_Style(3, Font_Colors2(3, a, b));
  std::int16_t clip_flag;
  Save_Window_Status(&clip_flag);
  if (title != nullptr && title[0] != 0) {
    Print_Formatted_Paragraph(f.x + 20, f.y + 42, 339, text, JUSTIFY_LEFT);
  } else {
    // Centred, from the top of the middle part like a titled body: the
    // frame is sized for the text from there, and higher up its first line
    // would reach into the top picture's band.
    Print_Formatted_Paragraph(f.x + 8 + (362 - width) / 2, f.y + 42, std::max(width + 1, 10), text,
                              JUSTIFY_LEFT);
  }
  Restore_Window_Status(clip_flag);
  const std::int16_t outer_inner_screen = running_inner_screen;
  if (waiting_screen >= 0) running_inner_screen = static_cast<std::int16_t>(waiting_screen);
  Wait_For_Box_Input(ticks);
  running_inner_screen = outer_inner_screen;
  Text_Box_Cleanup(s, ok_mark, f);
}

}  // namespace

void Draw_Help_Entry(int n) {
  Log_Service_Call("Draw_Help_Entry", {n});
  if (off_page_buffer == nullptr || !Archive_Exists("textbox.lbx")) return;
  struct Block {
    s_help_entry entry;
    std::uint8_t* picture;
    int picture_x, picture_y;
    int title_y, title_width, body_y;
  };
  static Block blocks[HELP_CHAIN_MAX];
  int count = 0;
  for (int record = n; count < HELP_CHAIN_MAX;) {
    if (!Load_Help_Entry(record, &blocks[count].entry)) break;
    const std::int32_t next = blocks[count].entry.next;
    ++count;
    if (next == 0) break;
    record = next == -1 ? record + 1 : next;
  }
  if (count == 0) return;
  Box_State s;
  if (!Text_Box_Startup(s)) return;
  std::uint8_t a, b;
  Get_Qov_Text_Box_Base_Colors(BOX_KIND_TEXT, &a, &b);
  int y = 11;
  for (int i = 0; i < count; ++i) {
    Block& k = blocks[i];
    k.picture = nullptr;
    k.title_width = 339;
    int picture_height = 0;
    // A record naming a picture the data set does not hold shows its text
    // without it.
    if (k.entry.lbx_name[0] != 0 && k.entry.lbx_entry >= 0 &&
        Archive_Exists(k.entry.lbx_name) != 0 &&
        k.entry.lbx_entry < Read_LBX_File_Entry_Count(k.entry.lbx_name)) {
      k.picture = Box_Picture(k.entry.lbx_name, k.entry.lbx_entry);
      const s_animation_header h = Picture_Header(k.picture);
      if (k.entry.frame < h.total_frames) Set_Animation_Frame(k.picture, k.entry.frame);
      const std::int32_t used = Block_Used(Box_Memory());
      std::uint8_t* scratch = Box_Bitmap(std::max<int>(h.ddx, 1), std::max<int>(h.ddy, 1));
      Draw_Picture_To_Bitmap(scratch, k.picture);
      std::int16_t vx = 0, vy = 0, vw = 0, vh = 0;
      Get_Bitmap_Actual_Size(scratch, &vx, &vy, &vw, &vh);
      Set_Block_Used(Box_Memory(), used);
      k.picture_x = 354 - (vx + vw);
      k.picture_y = y - vy;
      k.title_width = std::max(10, 339 - (vw + 6));
      picture_height = vh;
    }
    int title_height = 0;
    k.title_y = y;
    if (static_cast<std::uint8_t>(k.entry.title[0]) != HELP_NO_TITLE && k.entry.title[0] != 0) {
      Set_Font_Style(4, Font_Colors2(4, a, b));
      title_height = Get_Formatted_Paragraph_Max_Height(k.title_width, k.entry.title);
    }
    y += std::max(title_height, picture_height) + 4;
    if (i == 0) y = std::max(y, 42);
    k.body_y = y;
    Set_Font_Style(2, Font_Colors2(2, a, b));
    y += Get_Formatted_Paragraph_Max_Height(339, k.entry.body) + 8;
  }
  std::uint8_t* top = Box_Picture("textbox.lbx", 0);
  std::uint8_t* middle = Box_Picture("textbox.lbx", 1);
  std::uint8_t* bottom = Box_Picture("textbox.lbx", 2);
  std::uint8_t* ok_mark = Box_Picture("textbox.lbx", 3);
  const Text_Box_Frame f = Draw_Text_Box_Frame(std::max(0, y - 42), top, middle, bottom);
  for (int i = 0; i < count; ++i) {
    const Block& k = blocks[i];
    if (static_cast<std::uint8_t>(k.entry.title[0]) != HELP_NO_TITLE && k.entry.title[0] != 0) {
      Set_Font_Style(4, Font_Colors2(4, a, b));
      Print_Formatted_Paragraph(f.x + 20, f.y + k.title_y, k.title_width, k.entry.title,
                                JUSTIFY_LEFT);
    }
    if (k.picture != nullptr) {
      Draw(static_cast<std::int16_t>(f.x + k.picture_x),
           static_cast<std::int16_t>(f.y + k.picture_y), k.picture);
    }
    Set_Font_Style(2, Font_Colors2(2, a, b));
    Print_Formatted_Paragraph(f.x + 20, f.y + k.body_y, 339, k.entry.body, JUSTIFY_LEFT);
  }
  Wait_For_Box_Input(0);
  Text_Box_Cleanup(s, ok_mark, f);
}

namespace {
void Reset_Boxes() {
  field_save_ix = 0;
  boxes_open = 0;
  FULL_DRAW_SCREEN_FLAG = 0;
  box_seg = nullptr;
  confirm_yes = confirm_no = nullptr;
}
Module_Reset_Registration reset_boxes("boxes", Reset_Boxes);
}  // namespace
