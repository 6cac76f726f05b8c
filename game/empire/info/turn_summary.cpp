// The turn summary: the local player's messages of the turn as a paged list;
// a message about one of the player's colonies opens that colony, and the
// list comes back on the same message afterwards.
#include <cstdio>
#include <cstdlib>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/info/info.h"
#include "game/empire/summary/turn_summary_popup.h"
#include "game/empire/terms.h"
#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/ui/input_loop.h"
#include "game/ui/paragraph.h"
#include "game/ui/sounds.h"

namespace {

constexpr int kFont = 4;
constexpr int kSubtitleFont = 4;
constexpr int kSubtitleY = 66, kSubtitleRuleY = 81;
constexpr int kLineFeed = 10;
constexpr int kIndent = 13;
constexpr int kWidth = 345;
constexpr s_drop_area turn_summary_drop = {218, 60, 612, 414};

s_list_entry turn_entries[MAX_MSGS];
s_list_header g_turn_header;

// One message of the list: a bullet and the message as a paragraph.
void Print_Turn_Summary_Message(int x, int y, int m) {
  // Nothing for an index past the message table.
  if (m < 0 || m >= MAX_MSGS) return;
  Set_Font_LF(kLineFeed);
  Print(x, y, "^");
  char text[MSG_TEXT_SIZE];
  sprintf_msg(text, sizeof text, msgs[m]);
  Print_Formatted_Paragraph(x + kIndent, y, kWidth, text, JUSTIFY_LEFT);
}

void Set_Up_Turn_Header() {
  s_list_header& h = g_turn_header;
  h = s_list_header{};
  h.x = 223;
  h.y = 96;
  h.width = kWidth;
  h.bottom = 408;
  h.line_offsets = h.field_tops = TURN_INDENT_Y;
  h.field_bottoms = TURN_FIELD_Y2;
  h.offset_count = 15;
  h.gap = 8;
  h.head_font = h.item_font = kFont;
  h.item_printer = Print_Turn_Summary_Message;
  h.indent = kIndent;
  h.selected_colors = info_high_color;
  for (auto& c : h.colors) c = info_normal_color;
}

void Draw_Turn_Summary_Subscreen() {
  s_list_header& h = g_turn_header;
  const std::uint8_t* normal = h.colors[0];
  h.colors[0] = info_high_color;
  const int field = Scan_Input();
  if (field > 0 && field >= g_first_list_field && field <= g_last_list_field) {
    Set_Selected_List_Entry(&h, field);
  }
  g_selected_msg_p = Get_Selected_List_Entry(&h);
  Set_Page_Off();
  Display_List_Text(&h, g_selected_msg_p);
  h.colors[0] = normal;
  Cycle_Info_Highlight();
}

// Without messages the page is drawn once; nothing is redrawn each frame.
void Draw_Dummy_Turn_Summary_Subscreen() {}

void Draw_Frame() {
  Set_Page_Off();
  Draw_Drop_Area(turn_summary_drop);
  Subscreen_Title(DT_TURN_TITLE);
  char subtitle[TEMPLATE_RECORD_SIZE + 32];
  std::snprintf(subtitle, sizeof subtitle, "%s", Info_Text(DT_TURN_SUBTITLE));
  Decode_Text_Year(subtitle, sizeof subtitle);
  // The subtitle stands over its rule, in its style when that one ends above
  // the rule. A font whose large style is taller than the band from the
  // subtitle's top to the rule (the stand-in font's is; a shorter one would
  // shrink the large texts of every screen) would have the rule run through
  // its letters: the largest smaller style that ends above the rule prints
  // it then.
  int style = kSubtitleFont;
  Set_Font_Style(style, info_normal_color);
  while (style > 0 && kSubtitleY + Get_Font_Height() > kSubtitleRuleY) {
    Set_Font_Style(--style, info_normal_color);
  }
  Print_Centered(414, kSubtitleY, subtitle);
  Line(238, kSubtitleRuleY, 580, kSubtitleRuleY, 0xB8);
  // The page buttons' backgrounds, also where a turn without messages has
  // no buttons.
  if (cur_plyr_ptr_pictures[12] != nullptr) Draw(592, 84, cur_plyr_ptr_pictures[12]);
  if (cur_plyr_ptr_pictures[13] != nullptr) Draw(592, 395, cur_plyr_ptr_pictures[13]);
}

}  // namespace

int Turn_Summary_Subscreen(int first_field) {
  const int n = N_Msgs_For_Player(PLAYER_NUM);
  if (n <= 0) {
    Draw_Frame();
    Set_Font_Style(4, info_normal_color);
    Print_Centered(414, 216, Info_Text(DT_NO_MESSAGES));
    Assign_Auto_Function(Draw_Dummy_Turn_Summary_Subscreen, 2);
    Introduce_Subscreen();
    int input = 0;
    Run_Input_Loop(2, [&](int field) {
      if (Info_Redraw_Requested()) return Loop_Step::kLeave;
      input = std::abs(field);
      return input != 0 ? Loop_Step::kLeave : Loop_Step::kPresent;
    });
    return input < first_field ? input : 0;
  }
  const int previous =
      Add_Button_Field(592, 84, "", cur_plyr_ptr_pictures[14], "", SOUND_BUTTON_CLICK);
  const int next =
      Add_Button_Field(592, 395, "", cur_plyr_ptr_pictures[15], "", SOUND_BUTTON_CLICK);
  Set_Up_Turn_Header();
  s_list_header& h = g_turn_header;
  Init_Info_Turn_Summary_List(&h, turn_entries, MAX_MSGS, n);
  g_selected_msg_p = Select_And_Page_By_Head_ID(&h, g_turn_message_ix);
  for (;;) {
    Draw_Frame();
    Clear_Fields_Above(next);
    g_first_list_field = static_cast<std::int16_t>(Get_Field_Counter());
    g_last_list_field = static_cast<std::int16_t>(Add_Fields_To_List_Page(&h));
    Display_List_Page(&h);
    Set_List_Up_Down_Field_Drawing(&h, previous, next);
    Assign_Auto_Function(Draw_Turn_Summary_Subscreen, 2);
    Introduce_Subscreen();
    // What closes the subscreen; none when a new page is shown.
    int closing = -1;
    const bool redraw = Run_Info_Loop([&](int input) {
      if (input < first_field) {
        closing = input;
        return Loop_Step::kLeave;
      }
      if (input == previous || input == next) {
        const bool new_page = (input == next ? Next_List_Page(&h) : Previous_List_Page(&h)) != 0;
        return new_page ? Loop_Step::kLeave : Loop_Step::kNext;
      }
      if (input >= g_first_list_field && input <= g_last_list_field) {
        s_list_entry* e = Set_Selected_List_Entry(&h, input);
        if (e == nullptr) return Loop_Step::kNext;
        const int m = e->head_number;
        if (m >= 0 && m < MAX_MSGS && Goto_Msg_Colony(msgs[m]) != 0) {
          g_turn_message_ix = static_cast<std::int16_t>(m);
          info_opened_colony = true;
          closing = 0;
          return Loop_Step::kLeave;
        }
      }
      return Loop_Step::kNext;
    });
    if (redraw) return 0;
    if (closing >= 0) return closing;
  }
}

void Init_Info_Turn_Summary_List(s_list_header* list, s_list_entry* entries, int capacity,
                                 int count) {
  Init_Turn_Summary_List(list, entries, capacity, count, kFont, kLineFeed);
}
