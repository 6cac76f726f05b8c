// The turn's messages as a paged list, and the turn summary popup (screen
// 40) that shows them over the still main screen and opens the colony a
// message names.
#include "game/empire/summary/turn_summary_popup.h"

#include <algorithm>
#include <cstdio>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/terms.h"
#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/paged_list.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"

// Shared with the info screen through the header; see the declarations there.
std::int16_t g_turn_message_ix;
s_list_entry* g_selected_msg_p;
namespace {
// No real field has this number, so the range test in Draw_Turn_Summary_Popup cannot match a real
// field while no page is up.
constexpr std::int16_t NO_FIELD = -1000;
}  // namespace
std::int16_t g_first_list_field = NO_FIELD;
std::int16_t g_last_list_field = NO_FIELD;

namespace {

constexpr const char* TURN_SUMMARY_ARCHIVE = "turnsum.lbx";
// The popup's frame and the spots where the up, down and OK buttons are drawn, in screen pixels.
constexpr int POPUP_X = 84, POPUP_Y = 51, POPUP_X2 = 464, POPUP_Y2 = 393;
constexpr int UP_X = 441, UP_Y = 95, DOWN_X = 441, DOWN_Y = 353, OK_X = 242, OK_Y = 374;
constexpr int TURN_FONT = 4;
constexpr int TURN_LINE_FEED = 10;
constexpr int MESSAGE_INDENT = 13;
constexpr int MESSAGE_WIDTH = 320;
constexpr int MESSAGE_TEXT = 256;
const char* const ESCAPE_KEY = "\x1b";

// Colour sets for the list: the high set for the selected entry and the normal set for every other
// slot.
const std::uint8_t turn_sum_high_color[8] = {0x6E, 0x75, 0x74, 0x73, 0x74, 0x74, 0x75, 0x76};
const std::uint8_t turn_sum_normal_color[8] = {0x6E, 0x72, 0x71, 0x71, 0x71, 0x72, 0x72, 0x73};

// Backing entries for the popup's list, one per slot of the message table.
s_list_entry popup_turn_entries[MAX_MSGS];
s_list_header g_turn_sum_header;

// The header is first cleared so nothing is left over from an earlier visit. The 15 line offsets
// are 10 apart, matching TURN_LINE_FEED, and every colour slot starts with the normal set.
void Set_Up_Popup_Header() {
  s_list_header& h = g_turn_sum_header;
  h = s_list_header{};
  h.x = 92;
  h.y = 103;
  h.width = MESSAGE_WIDTH;
  h.bottom = 373;
  h.line_offsets = h.field_tops = TURN_INDENT_Y;
  h.field_bottoms = TURN_FIELD_Y2;
  h.offset_count = 15;
  h.gap = 8;
  h.head_font = h.item_font = TURN_FONT;
  h.item_printer = Print_Turn_Summary_Popup_Message;
  h.indent = MESSAGE_INDENT;
  h.selected_colors = turn_sum_high_color;
  for (auto& c : h.colors) c = turn_sum_normal_color;
}

// The message of an index, null for one outside the table.
const s_msg* Message(int m) {
  return m >= 0 && m < MAX_MSGS ? &msgs[m] : nullptr;
}

}  // namespace

// A call with no list, no entries, no messages or no capacity leaves the list as it was.
void Init_Turn_Summary_List(s_list_header* list, s_list_entry* entries, int capacity,
                            int message_count, int font, int line_feed) {
  if (list == nullptr || entries == nullptr || message_count <= 0 || capacity <= 0) return;
  // Only messages of the table: 0..99, and no more than the entries hold.
  const int first = std::clamp<int>(First_Msg_For_Player(PLAYER_NUM), 0, MAX_MSGS);
  // The cap at 255 matters because entry_count is a byte. The start is clamped into the table, so
  // n never runs past MAX_MSGS.
  const int n = std::min({message_count, capacity, MAX_MSGS - first, 255});
  if (n <= 0) return;
  list->entries = entries;
  list->entry_count = static_cast<std::uint8_t>(n);
  // The font and line feed are set before any text is measured, so each height is taken in the
  // font the list prints with.
  Set_Font_Style(font, turn_sum_normal_color);
  Set_Font_LF(line_feed);
  char text[MSG_TEXT_SIZE];
  for (int i = 0; i < n; ++i) {
    const int m = first + i;
    s_list_entry& e = entries[i];
    e = s_list_entry{};
    e.head_number = static_cast<std::int16_t>(m);
    e.item_ids[0] = static_cast<std::uint8_t>(m);
    for (int k = 1; k < LIST_MAX_ITEMS; ++k) e.item_ids[k] = 255;
    sprintf_msg(text, sizeof text, msgs[m]);
    const int height = Get_Formatted_Paragraph_Max_Height(list->width, text);
    // Each message takes one item per line of its text. For example, a paragraph 25 pixels high
    // with a line feed of 10 takes 2 items. The count is clamped to between 1 and LIST_MAX_ITEMS.
    e.item_count = static_cast<std::uint8_t>(
        std::clamp(line_feed > 0 ? height / line_feed : 1, 1, LIST_MAX_ITEMS));
  }
  Init_List_Data(list);
}

void Init_Turn_Summary_Popup_List(s_list_header* list, s_list_entry* entries, int capacity,
                                  int message_count) {
  Init_Turn_Summary_List(list, entries, capacity, message_count, TURN_FONT, TURN_LINE_FEED);
}

void Print_Turn_Summary_Popup_Message(int x, int y, int message) {
  const s_msg* m = Message(message);
  if (m == nullptr) return;
  // The line feed is set again here because other drawing may have changed it since the list was
  // built.
  Set_Font_LF(TURN_LINE_FEED);
  Print(x, y, "^");
  char text[MESSAGE_TEXT];
  sprintf_msg(text, sizeof text, *m);
  Print_Formatted_Paragraph(x + MESSAGE_INDENT, y, MESSAGE_WIDTH, text, JUSTIFY_LEFT);
}

// Runs as the auto function and on idle loop steps. The entry under the pointer becomes the
// selection, and colors[0] is swapped to the high set only for this draw.
void Draw_Turn_Summary_Popup() {
  s_list_header& h = g_turn_sum_header;
  const std::uint8_t* normal = h.colors[0];
  h.colors[0] = turn_sum_high_color;
  const int field = Scan_Input();
  // The field > 0 check keeps out the NO_FIELD range that stands while no page is up.
  if (field >= g_first_list_field && field <= g_last_list_field && field > 0) {
    Set_Selected_List_Entry(&h, field);
  }
  g_selected_msg_p = Get_Selected_List_Entry(&h);
  Set_Page_Off();
  Display_List_Text(&h, g_selected_msg_p);
  h.colors[0] = normal;
}

// While it runs, current_screen reads SCREEN_MAIN. Afterwards it becomes SCREEN_REPORTS, unless
// something changed it while the popup was up.
void Turn_Summary_Popup() {
  current_screen = SCREEN_MAIN;
  const int n = N_Msgs_For_Player(PLAYER_NUM);
  if (n > 0 && off_page_buffer != nullptr && Archive_Exists(TURN_SUMMARY_ARCHIVE)) {
    // Coming from the reports screen restarts at the first message. Otherwise the main palette is
    // loaded behind a fade-out.
    if (return_screen == SCREEN_REPORTS) {
      g_turn_message_ix = 0;
    } else {
      Fast_Fade_Out();
      Load_Palette(MAIN_SCREEN_PALETTE, 0, 255);
      // The map's colours stay dark until the popup fades in over it.
      Turn_Off_Palettes();
    }
    Clear_Mouse_Buffer();
    Deactivate_Help_List();
    Save_Auto_Function();
    Clear_Fields();
    Set_Refresh_Stencil();
    std::uint8_t* block = Box_Memory_Block();
    // The pictures below are loaded past the block's used mark. Setting the block back to this
    // mark at the end releases them.
    const std::int32_t used = Block_Used(block);
    std::uint8_t* background = Far_Reload_Next(TURN_SUMMARY_ARCHIVE, 0, block);
    std::uint8_t* up_picture = Far_Reload_Next(TURN_SUMMARY_ARCHIVE, 1, block);
    std::uint8_t* down_picture = Far_Reload_Next(TURN_SUMMARY_ARCHIVE, 2, block);
    std::uint8_t* ok_picture = Far_Reload_Next(TURN_SUMMARY_ARCHIVE, 3, block);
    s_list_header& h = g_turn_sum_header;
    bool rebuild = true;
    bool done = false;
    int up = 0, down = 0, ok = 0, outside = 0;
    while (!done) {
      if (rebuild) {
        // Build: the fields, the list, the still screen below and the help.
        FULL_DRAW_SCREEN_FLAG = 0;
        Clear_Fields();
        Assign_Auto_Function(Draw_Turn_Summary_Popup, 2);
        up = Add_Button_Field(UP_X, UP_Y, "", up_picture, "", -1);
        down = Add_Button_Field(DOWN_X, DOWN_Y, "", down_picture, "", -1);
        Set_Up_Popup_Header();
        Init_Turn_Summary_Popup_List(&h, popup_turn_entries, MAX_MSGS, n);
        // Opens on the page that holds the message last opened, or message 0.
        g_selected_msg_p = Select_And_Page_By_Head_ID(&h, g_turn_message_ix);
        Set_Page_Off();
        Draw_Mini_Main_Screen();
        Turn_Summary_Popup_Help();
        rebuild = false;
      }
      // The page: its item fields, the buttons, the frame and the entries.
      Clear_Fields_Above(down);
      g_first_list_field = static_cast<std::int16_t>(Get_Field_Counter());
      g_last_list_field = static_cast<std::int16_t>(Add_Fields_To_List_Page(&h));
      ok = Add_Button_Field(OK_X, OK_Y, "", ok_picture, ESCAPE_KEY, -1);
      // A click inside the frame that misses every other field lands here. The loop skips it, so
      // such a click leaves the popup open.
      Add_Hidden_Field(POPUP_X, POPUP_Y, POPUP_X2, POPUP_Y2, ESCAPE_KEY, -1);
      // This field is added last, so it has the highest number, and the loop closes on any input
      // from it upward.
      outside = Add_Hidden_Field(0, 0, 639, 479, ESCAPE_KEY, -1);
      Set_Page_Off();
      Draw(POPUP_X, POPUP_Y, background);
      Display_List_Page(&h);
      Set_List_Up_Down_Field_Drawing(&h, up, down);
      Copy_Off_To_Back();
      Clear_Palette_Changes(0, 255);
      Toggle_Pages();
      Fast_Fade_In();
      // Input until OK, a click outside or Escape, a new page or a rebuild.
      Run_Input_Loop(2, [&](int input) {
        if (FULL_DRAW_SCREEN_FLAG != 0) {
          rebuild = true;
          return Loop_Step::kLeave;
        }
        // OK, a click outside the frame, or a negative input closes the popup.
        if (input == ok || input >= outside || input < 0) {
          done = true;
          return Loop_Step::kLeave;
        }
        if (input >= g_first_list_field && input <= g_last_list_field) {
          const s_list_entry* e = Set_Selected_List_Entry(&h, input);
          const s_msg* m = e != nullptr ? Message(e->head_number) : nullptr;
          // When the message's colony opens, the popup records itself as the screen to return to,
          // along with the message's head number for Select_And_Page_By_Head_ID.
          if (m != nullptr && Goto_Msg_Colony(*m) != 0) {
            return_screen = SCREEN_TURN_SUMMARY;
            g_turn_message_ix = e->head_number;
            done = true;
            return Loop_Step::kLeave;
          }
          return Loop_Step::kNext;
        }
        if (input == down || input == up) {
          // Only a real page change leaves the inner loop, so the new page's fields are added and
          // drawn without a full rebuild.
          const bool new_page = (input == down ? Next_List_Page(&h) : Previous_List_Page(&h)) != 0;
          return new_page ? Loop_Step::kLeave : Loop_Step::kNext;
        }
        // With no input, the page is restored from the back copy and drawn again with the entry
        // under the pointer highlighted.
        if (input != 0) return Loop_Step::kNext;
        Copy_Back_To_Off();
        Draw_Turn_Summary_Popup();
        return Loop_Step::kPresent;
      });
    }
    Restore_Auto_Function();
    Clear_Fields();
    Set_Block_Used(block, used);
    // The field range goes back to NO_FIELD so the shared range no longer names fields of this
    // popup.
    g_first_list_field = g_last_list_field = NO_FIELD;
  }
  if (current_screen == SCREEN_MAIN) current_screen = SCREEN_REPORTS;
}

namespace {
// The popup's shared state, handed to Initial_Values from the reset machinery.
const Initial_Values initial_turn_summary{g_turn_message_ix, g_selected_msg_p, g_first_list_field,
                                          g_last_list_field, g_turn_sum_header};
}  // namespace
