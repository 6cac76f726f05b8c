// The area list of the research panel (every field of one group with its
// applications, paged, in the colours of their state) and the description
// box of an application with its research cost.
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/research/tech_panel.h"
#include "game/model/gamedata.h"
#include "game/model/research/research.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/field_kit.h"
#include "game/ui/help_lists.h"
#include "game/ui/paged_list.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

namespace {

// Pictures by mode: window, close look, previous page, next page.
constexpr int kListPictures[2] = {9, 23};
// The rectangle under the list window, 436 by 400 pixels (519-84+1 by 439-40+1). It is saved
// before the list opens and drawn back on every redraw, so the panel around the window keeps
// showing. Its size also sets the capture buffer's allocation.
constexpr int kCaptureX1 = 84, kCaptureY1 = 40, kCaptureX2 = 519, kCaptureY2 = 439;
// Width in pixels that Print_Tech_Indent_Item squeezes each application name into.
constexpr int kItemWidth = 213;
// group_name is cut to 19 characters plus the terminator before it is joined with the suffix to
// make the title.
constexpr int kGroupNameSize = 20;

// _Tech_List fills this header, and Draw_Tech_List reads it on every idle frame as the auto
// function. It is zeroed each time the list opens.
s_list_header g_tech_list_header;
// The item printer callback receives only a position and an application, so the player whose hyper
// levels name the items is kept here. _Tech_List sets it before any item is printed.
int g_list_player;

// Installed as the list's item printer. The buffer is two bytes larger than name, which leaves
// room for the '^' prefix and the terminator.
void Print_Tech_Indent_Item(int x, int y, int application) {
  char text[TECH_TEXT + 2];
  char name[TECH_TEXT];
  Technology_Applications_Name_To(g_list_player, application, name, sizeof name);
  std::snprintf(text, sizeof text, "^%s", name);
  Squeeze_Print(x, y, text, kItemWidth);
}

}  // namespace

// Runs as the auto function while the list is up. A positive field under the pointer moves the
// selection; zero or negative leaves it as it was. It then redraws the page, relights the selected
// entry and cycles the cursor colour.
void Draw_Tech_List() {
  const int field = Scan_Input();
  if (field > 0) Set_Selected_List_Entry(&g_tech_list_header, field);
  Display_List_Page(&g_tech_list_header);
  const s_list_entry* e = Get_Selected_List_Entry(&g_tech_list_header);
  if (e != nullptr) Display_Selected_List_Text_For_Tech_List(&g_tech_list_header, e);
  Cycle_Palette_Color(g_cursor_box_color, 8, 32, 0, 40, 63, 8, 8);
}

// Modal list for one panel entry's group. The pictures, entries and capture are all taken from
// screen_seg above the Push_Block mark, and Pop_Block frees them together. The auto function and
// field stats are saved on entry and restored on exit. Returns the number of the close field.
int _Tech_List(s_tech_entry* entry, int mode) {
  // m picks the picture base: 23 in change mode, 9 otherwise. The window, close look, up and down
  // pictures follow that base in order.
  const int m = mode == TECH_MODE_CHANGE ? 1 : 0;
  g_list_player = PLAYER_NUM;
  char suffix[TEMPLATE_RECORD_SIZE];
  Get_Text_Message(DARO_TEXT_ARCHIVE, DARO_LIST_SUFFIX, suffix, sizeof suffix);
  char group_name[TEMPLATE_RECORD_SIZE];
  // A group outside 0..TECH_GROUPS-1 falls back to 0, which keeps the text index inside the group
  // names.
  const int group = entry->group >= 0 && entry->group < TECH_GROUPS ? entry->group : 0;
  Get_Text_Message(DARO_TEXT_ARCHIVE, DARO_GROUP_NAMES + group, group_name, sizeof group_name);
  group_name[kGroupNameSize - 1] = 0;
  Save_Auto_Function();
  Push_Block(screen_seg);
  s_field_stats saved_fields;
  Save_Field_Stats(&saved_fields);
  Disable_Cancel();
  std::uint8_t* window = Far_Reload_Next(TECHSEL_ARCHIVE, kListPictures[m], screen_seg);
  std::uint8_t* close_look = Far_Reload_Next(TECHSEL_ARCHIVE, kListPictures[m] + 1, screen_seg);
  std::uint8_t* up = Far_Reload_Next(TECHSEL_ARCHIVE, kListPictures[m] + 2, screen_seg);
  std::uint8_t* down = Far_Reload_Next(TECHSEL_ARCHIVE, kListPictures[m] + 3, screen_seg);

  auto* entries = reinterpret_cast<s_list_entry*>(Allocate_Next_Block(
      screen_seg, static_cast<std::int32_t>(sizeof(s_list_entry)) * TECH_LIST_ENTRIES));
  const int w = entry->list_window_x;
  std::uint8_t* capture = Allocate_Next_Block(
      screen_seg, Get_Bitmap_Size(kCaptureX2 - kCaptureX1 + 1, kCaptureY2 - kCaptureY1 + 1));
  // Captured before anything of the list is drawn, so each redraw can restore the panel behind the
  // window.
  Screen_Bitmap_Capture(kCaptureX1, kCaptureY1, kCaptureX2, kCaptureY2, capture);
  // The help set depends on the window's side. For example, with g_scrn_x 161 a window at w 170
  // gives 170-161 = 9 > 6, so the right-side help is used.
  const bool right = w - g_scrn_x > 6;
  if (m != 0) {
    right ? Tech_Change_List_Right_Help() : Tech_Change_List_Left_Help();
  } else {
    right ? Tech_Select_List_Right_Help() : Tech_Select_List_Left_Help();
  }

  s_list_header& list = g_tech_list_header;
  // Zeroed so that every header field not set below starts at 0.
  std::memset(&list, 0, sizeof list);
  list.x = static_cast<std::int16_t>(w + 16);
  list.y = 73;
  list.width = 223;
  list.bottom = 424;
  list.line_offsets = app_name_y;
  list.field_tops = tech_field_y1;
  list.field_bottoms = tech_field_y2;
  list.offset_count = TECH_CHOICES + 1;
  list.gap = 8;
  list.head_font = 4;
  list.item_font = 3;
  list.item_printer = Print_Tech_Indent_Item;
  list.indent = 10;
  list.arrow_color = g_cursor_box_color;
  list.selected_colors = tech_color[1];
  // Maps each list state to a tech_color ramp. State 0 uses ramp 4, states 1 and 3 share ramp 3,
  // state 2 uses ramp 0 and state 4 uses ramp 2. Selected lines use ramp 1.
  const int ramp_of_state[LIST_COLORS] = {4, 3, 0, 3, 2};
  for (int i = 0; i < LIST_COLORS; ++i) list.colors[i] = tech_color[ramp_of_state[i]];
  // The entries must be gathered into the header before Init_List_Data runs on it.
  Get_Group_List(&list, entries, g_list_player, group);
  Init_List_Data(&list);
  // The page arrows are added before the loop. Each redraw calls Clear_Fields_Above(down_field),
  // which drops the entry and close fields while keeping both arrows, and then re-adds the dropped
  // fields.
  const int up_field = Add_Button_Field(w + 247, 77, "", up, "", SOUND_BUTTON_CLICK);
  const int down_field = Add_Button_Field(w + 248, 398, "", down, "", SOUND_BUTTON_CLICK);
  Assign_Auto_Function(Draw_Tech_List, 4);

  // Placeholder only: the first pass always redraws, and that redraw adds the real close field.
  int close_field = -1000;
  bool redraw = true;
  bool done = false;
  while (!done) {
    if (redraw) {
      redraw = false;
      FULL_DRAW_SCREEN_FLAG = 0;
      Set_Page_Off();
      // Redraw order: restore the captured background, clear and draw the window, print the title
      // and the page, copy the off page to the back page, then rebuild the fields and swap pages.
      Fill(kCaptureX1, kCaptureY1, kCaptureX2, kCaptureY2, 0);
      Draw(kCaptureX1, kCaptureY1, capture);
      Fill(static_cast<std::int16_t>(w), 31, static_cast<std::int16_t>(w + 267), 449, 0);
      Draw(static_cast<std::int16_t>(w), 31, window);
      char title[2 * TEMPLATE_RECORD_SIZE];
      std::snprintf(title, sizeof title, "%s%s", group_name, suffix);
      Set_Font_Style(4, tech_color[0]);
      Print_Centered(w + 134, 47, title);
      Display_List_Page(&list);
      Copy_Off_To_Back();
      Set_List_Up_Down_Field_Drawing(&list, up_field, down_field);
      Toggle_Pages();
      Clear_Fields_Above(down_field);
      Add_Fields_To_List_Page(&list);
      // Covers the whole 640 by 480 screen and is bound to the escape key. Choosing it ends the
      // loop.
      close_field = Add_Hidden_Field(0, 0, 639, 479, "\x1b", -1);
    }
    const int field = Get_Input();
    if (field == down_field) {
      // The page is redrawn only when the paging call reports a change, so paging past either end
      // does nothing.
      redraw = Next_List_Page(&list) != 0;
    } else if (field == up_field) {
      redraw = Previous_List_Page(&list) != 0;
    } else if (field < -1 && field > -1000 && -field != close_field) {
      s_list_entry* e = Set_Selected_List_Entry(&list, -field);
      if (e != nullptr && e->item_ids[e->selected_item] != 0) {
        Display_Selected_List_Text_For_Tech_List(&list, e);
        Draw_Application_Description(e->item_ids[e->selected_item]);
        // The description box painted over the list, so the list is drawn again.
        redraw = true;
      }
    } else if (field == close_field) {
      done = true;
    } else {
      // Idle frame: copy the back page to the off page, draw through the auto function's routine,
      // swap pages and wait out 4 ticks from Mark_Time.
      Mark_Time();
      Copy_Back_To_Off();
      Draw_Tech_List();
      _TOGGLE_PAGES();
      Release_Time(4);
    }
    // FULL_DRAW_SCREEN_FLAG asks for a full redraw. Each redraw clears it first.
    if (!done && FULL_DRAW_SCREEN_FLAG != 0) redraw = true;
  }
  // The close picture is shown for one 4-tick frame before the saved state is unwound.
  Draw(static_cast<std::int16_t>(w + 187), 434, close_look);
  Mark_Time();
  Toggle_Pages();
  Release_Time(4);
  Restore_Auto_Function();
  Restore_Field_Stats(&saved_fields);
  // Frees the pictures, entries and capture taken since the Push_Block.
  Pop_Block(screen_seg);
  Deactivate_Help_List();
  return close_field;
}

// Shows the application's help title and body with its field's research cost in a Text_Box. The
// auto function is off and field drawing is disabled while the box is up. If the help entry fails
// to load, the title and body are empty.
void Draw_Application_Description(int application) {
  Deactivate_Auto_Function();
  Push_Block(screen_seg);
  Disable_Draw_Current_Fields();
  s_help_entry help;
  if (!Load_Help_Entry(application, &help)) {
    std::memset(&help, 0, sizeof help);
  }
  // Application 0, or any application out of range, is costed as field 0.
  const int field = application > 0 && application < NUM_TECH_APPLICATIONS
                        ? technology_applications[application].field
                        : 0;
  const std::int32_t cost = Player_Research_Cost(PLAYER_NUM, field);
  char cost_label[TEMPLATE_RECORD_SIZE];
  Get_Text_Message(DARO_TEXT_ARCHIVE, DARO_COST_LINE, cost_label, sizeof cost_label);
  // Sized to hold the whole body plus the label and the cost. Body and title are printed with
  // "%.*s" bounded by their array sizes, so they need no terminator.
  char text[sizeof help.body + 2 * TEMPLATE_RECORD_SIZE];
  std::snprintf(text, sizeof text,
                "\x07"
                "F3.\x1A"
                "3%.*s\r\x07"
                "Y+3.\x1A"
                "2%s%d%s",
                static_cast<int>(sizeof help.body), help.body, cost_label, static_cast<int>(cost),
                Tech_Cost_Suffix());
  char title[sizeof help.title + 1];
  std::snprintf(title, sizeof title, "%.*s", static_cast<int>(sizeof help.title), help.title);
  Text_Box(title, text);
  Pop_Block(screen_seg);
  Activate_Auto_Function();
  // Drops clicks made while the box was up so they do not reach the caller's input loop.
  Clear_Mouse_Buffer();
  Enable_Draw_Current_Fields();
}
