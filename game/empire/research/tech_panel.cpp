// The research panel's screen: its fields, its drawing every frame (the line
// under the pointer selected, arrows at what will be gained, a pulsing
// frame) and its input loop.
#include "game/empire/research/tech_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/animate/file_animation.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

// Set by _Tech_Select to the panel's mode.
std::int16_t g_changing_tech;
// Top-left corner of the panel: x is 80 in change mode and 161 otherwise, y is 0. Entries, buttons
// and fills are placed relative to it, and the list's help side is chosen against it.
std::int16_t g_scrn_x, g_scrn_y;
// Colour index for the cursor frame and arrows, cycled every frame: 239 in change mode, 255
// otherwise.
std::uint8_t g_cursor_box_color;
// Five ramps of eight colours, copied by mode from one of the two tables below. Ramps 0 to 2 are
// the panel's normal, selected and researching colours; the area list also uses ramps 3 and 4.
std::uint8_t tech_color[5][8];
// The panel's entries in screen_seg, valid only while _Tech_Select runs. It is set to null when
// the panel closes.
s_tech_entry* g_entries_p;

namespace {

constexpr std::uint8_t tech_select_colors[5][8] = {
    {0xF1, 0xF4, 0xF4, 0xF4, 0xF3, 0xF3, 0xF4, 0xF5},
    {0xF1, 0xF7, 0xF7, 0xF7, 0xF5, 0xF6, 0xF7, 0xF8},
    {0xF1, 0xF8, 0xF8, 0xF8, 0xF7, 0xF8, 0xF8, 0xF9},
    {0xF1, 0xF5, 0xF5, 0xF5, 0xF4, 0xF5, 0xF5, 0xF5},
    {0xF1, 0xF4, 0xF4, 0xF4, 0xF3, 0xF3, 0xF4, 0xF4},
};
// Same layout as tech_select_colors, used in change mode.
constexpr std::uint8_t tech_change_colors[5][8] = {
    {0xE1, 0xE4, 0xE4, 0xE4, 0xE3, 0xE3, 0xE4, 0xE5},
    {0xE1, 0xE7, 0xE7, 0xE7, 0xE5, 0xE6, 0xE7, 0xE8},
    {0xE1, 0xE8, 0xE8, 0xE8, 0xE7, 0xE8, 0xE8, 0xE8},
    {0xE1, 0xE5, 0xE5, 0xE5, 0xE4, 0xE5, 0xE5, 0xE5},
    {0xE1, 0xE4, 0xE4, 0xE4, 0xE3, 0xE3, 0xE4, 0xE4},
};
struct s_panel_xy {
  std::int16_t x, y;
};
// Offset of each entry's area button from g_scrn_x/g_scrn_y, indexed by entry.
constexpr s_panel_xy tech_button_pos[TECH_ENTRIES] = {{21, 30},  {248, 31},  {21, 135}, {248, 135},
                                                      {21, 240}, {248, 240}, {21, 347}, {248, 347}};
constexpr int kRampNormal = 0;
constexpr int kRampSelected = 1;
constexpr int kRampResearching = 2;
constexpr int kNameStyle = 4;
constexpr int kLineStyle = 3;
constexpr int kNameWidth = 218;
constexpr int kPanelLineWidth = 208;
constexpr int kScientistFrameOfRace7 = 17;
constexpr int kTechRoomSlot = 1;

// Pictures by mode: background, first area button, exit.
constexpr int kBackground[2] = {0, 14};
constexpr int kFirstButton[2] = {1, 15};
constexpr int kPointerPicture = 13;
constexpr int kExitPicture = 27;

int g_player = 0;
// The area buttons' pictures, by entry.
std::uint8_t* g_button_pictures[TECH_ENTRIES];
// Range of the hidden entry-box fields, added one per entry in entry order, so field -
// g_first_tech_field gives the entry index. Both are -1000 until set.
int g_first_tech_field = -1000, g_last_tech_field = -1000;
// 0 when there is no exit button (select mode); the loop's exit test also requires it to be
// positive.
int g_exit_field = 0;
// First and last area-button fields added. The loop treats every number between them as a button.
int g_first_button = -1000, g_last_button = -1000;
std::uint8_t* g_background;
std::uint8_t* g_science_picture;
// The pointer of the choice after a breakthrough.
std::uint8_t* g_pointer_picture;

int Research_Field() {
  return player[g_player].research_field;
}

// The line's name against the chosen application's, without regard to case.
bool Same_Name(const char* a, const char* b) {
  // Compares the strings in step, uppercasing ASCII lowercase letters only. Both strings must end
  // together: "Laser" matches "LASER" but not "Lasers".
  for (; *a != 0 && *b != 0; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return *a == *b;
}

// Prints the field name squeezed into 218 pixels at y+21, and the cost right-aligned at x+212 on
// y+2.
void Print_Head(const s_tech_entry& e, int ramp) {
  Set_Font_Style(kNameStyle, tech_color[ramp]);
  Squeeze_Print(e.x, e.y + 21, e.field_name, kNameWidth);
  Set_Font_Style(kLineStyle, tech_color[ramp]);
  Print_Right(e.x + 212, e.y + 2, e.cost_text);
}

void Display_Entry_Text(const s_tech_entry& e) {
  // An entry with field 0 offers nothing and prints nothing.
  if (e.field == 0) return;
  const bool researching = e.field == Research_Field();
  Print_Head(e, researching ? kRampResearching : kRampNormal);
  const bool all = Tech_All_Applications(g_player, e.field);
  char chosen[TECH_TEXT];
  Technology_Applications_Name_To(g_player, player[g_player].research_app, chosen, sizeof chosen);
  for (int j = 0; j < e.choice_count; ++j) {
    // Lines light only in the field under research: every line when Tech_All_Applications holds,
    // otherwise only the line whose name matches the chosen application's name, including its
    // level suffix for hyper applications.
    const bool lit = researching && (all || Same_Name(e.choice_names[j], chosen));
    Set_Font_Style(kLineStyle, tech_color[lit ? kRampResearching : kRampNormal]);
    Squeeze_Print(e.arrow_x, e.choice_y[j], e.choice_names[j], kPanelLineWidth);
  }
}

void Display_Selected_Entry_Text(const s_tech_entry& e) {
  if (e.selected == 0 || e.field == 0) return;
  Print_Head(e, kRampSelected);
  Set_Font_Style(kLineStyle, tech_color[kRampSelected]);
  Squeeze_Print(e.arrow_x, e.choice_y[e.selected_choice], e.choice_names[e.selected_choice],
                kPanelLineWidth);
  // 218 by 82 starting at x-2,y+18, the same rectangle as the entry's hidden field (x-2..x+215,
  // y+18..y+99).
  Box(static_cast<std::int16_t>(e.x - 2), static_cast<std::int16_t>(e.y + 18), 218, 82, 1,
      g_cursor_box_color);
}

// For each gained line, draws a stroke down x-9 from the first line's y-3 to the line, then across
// to x-2, with two diagonals meeting at x-2,y+5 as the head. Without Tech_All_Applications, only
// the selected line gets an arrow.
void Draw_Little_Arrow(const s_tech_entry& e) {
  if (e.selected == 0 || e.field == 0) return;
  const bool all = Tech_All_Applications(g_player, e.field);
  const int x = e.arrow_x;
  const int y0 = e.choice_y[0];
  for (int j = 0; j < e.choice_count; ++j) {
    if (!all && j != e.selected_choice) continue;
    const int y = e.choice_y[j];
    const int c = g_cursor_box_color;
    Line(x - 9, y0 - 3, x - 9, y + 5, c);
    Line(x - 9, y + 5, x - 2, y + 5, c);
    Line(x - 5, y + 2, x - 2, y + 5, c);
    Line(x - 5, y + 8, x - 2, y + 5, c);
  }
}

// The hover rule: an entry's box selects its last line, any other field
// the line it is.
void Select_By_Field(int field) {
  if (field >= g_first_tech_field && field <= g_last_tech_field) {
    s_tech_entry& e = g_entries_p[field - g_first_tech_field];
    // An entry with no lines passes -1000, so nothing from it is selected.
    const int line = e.choice_count > 0 ? e.choice_fields[e.choice_count - 1] : -1000;
    Set_Selected_Entry(g_entries_p, line);
  } else if (field > 0) {
    Set_Selected_Entry(g_entries_p, field);
  }
}

}  // namespace

// The panel's auto function. It rebuilds the frame from the back page, applies the hover rule,
// overlays the selection and arrow, and cycles the cursor colour; callers swap the pages.
void Draw_Tech_Select() {
  Copy_Back_To_Off();
  Select_By_Field(Scan_Input());
  s_tech_entry* e = Get_Selected_Entry(g_entries_p);
  if (e != nullptr) {
    Display_Selected_Entry_Text(*e);
    Draw_Little_Arrow(*e);
  }
  Cycle_Palette_Color(g_cursor_box_color, 8, 32, 0, 40, 63, 8, 8);
}

namespace {

// Select mode first paints the room animation, blanks the panel area and sets both pictures'
// palettes. Both modes then rebuild the help, install the auto function, and draw the static panel
// into the back page before the first frame and the fade-in.
void Full_Tech_Redraw(int mode) {
  if (mode == TECH_MODE_SELECT) {
    Set_Page_Off();
    Fill(0, 0, 639, 479, 0);
    const bool race7 = player[g_player].race == 7;
    Set_Multi_File_Animation_Frame(kTechRoomSlot, race7 ? kScientistFrameOfRace7 : 0);
    Draw_Multi_File_Animation(kTechRoomSlot);
    Fill(static_cast<std::int16_t>(g_scrn_x + 4), static_cast<std::int16_t>(g_scrn_y + 4),
         static_cast<std::int16_t>(g_scrn_x + 471), static_cast<std::int16_t>(g_scrn_y + 472), 0);
    Draw_Palette(g_background);
    Draw_Palette(g_science_picture);
  }
  Set_Input_Delay(5);
  // Each area offering an application answers a right click with the
  // application's description, not with the panel's help.
  s_help_list areas[TECH_ENTRIES];
  // Help areas are packed: entries with field 0 are skipped, so area i need not be entry i, and no
  // more than RESEARCH_HELP_AREAS are kept.
  int offered = 0;
  for (int k = 0; k < TECH_ENTRIES && offered < RESEARCH_HELP_AREAS; ++k) {
    const s_tech_entry& e = g_entries_p[k];
    if (e.field == 0) continue;
    areas[offered++] = {HELP_FIELD_ANSWERS, static_cast<std::int16_t>(e.x - 2),
                        static_cast<std::int16_t>(e.y + 18), static_cast<std::int16_t>(e.x + 215),
                        static_cast<std::int16_t>(e.y + 99)};
  }
  if (mode == TECH_MODE_CHANGE) {
    Technology_Change_Help(areas, offered);
  } else {
    Technology_Select_Help(areas, offered);
  }
  // Cleared here so a request raised before this redraw does not cause another one.
  FULL_DRAW_SCREEN_FLAG = 0;
  Assign_Auto_Function(Draw_Tech_Select, 4);
  Fill(static_cast<std::int16_t>(g_scrn_x + 4), static_cast<std::int16_t>(g_scrn_y + 4),
       static_cast<std::int16_t>(g_scrn_x + 471), static_cast<std::int16_t>(g_scrn_y + 472), 0);
  Draw(g_scrn_x, g_scrn_y, g_background);
  Display_All_Entry_Text(g_entries_p);
  // The back page now holds the static panel. Draw_Tech_Select copies it into the off page every
  // frame before overlaying the selection.
  Copy_Off_To_Back();
  Draw_Tech_Select();
  if (mode == TECH_MODE_SELECT && g_pointer_picture != nullptr) {
    Daro_Picture_To_Mouse(g_pointer_picture);
  }
  Fast_Fade_In();
  Reset_Cycle_Palette_Color();
  Clear_Mouse_Buffer();
}

// One idle frame: draw, swap pages, then wait out 2 ticks from Mark_Time.
void Tech_Idle_Frame() {
  Mark_Time();
  Draw_Tech_Select();
  _TOGGLE_PAGES();
  Release_Time(2);
}

// The area list of the entry whose button is the field, its button shown
// pressed under the list; the panel is drawn afresh when it closes.
void Open_Area_List(int button_field, int mode) {
  int k = 0;
  while (k < TECH_ENTRIES && g_entries_p[k].button_field != button_field) ++k;
  // A field matching no entry's button returns without drawing anything.
  if (k >= TECH_ENTRIES) return;
  s_tech_entry* e = &g_entries_p[k];
  // Frame 1 is drawn and copied to the back page so the button stays shown pressed under the list.
  Set_Animation_Frame(g_button_pictures[k], 1);
  Draw(static_cast<std::int16_t>(g_scrn_x + tech_button_pos[k].x),
       static_cast<std::int16_t>(g_scrn_y + tech_button_pos[k].y), g_button_pictures[k]);
  Copy_Off_To_Back();
  e->button_state = 0;
  _Tech_List(e, mode);
  // The list painted over the panel and replaced the auto function and help, so the panel is
  // redrawn in full.
  Full_Tech_Redraw(mode);
}

// Three frames of 4 ticks, the entry lit in the middle one.
void Flash_Entry(const s_tech_entry& e) {
  for (int i = 0; i < 3; ++i) {
    Mark_Time();
    Copy_Back_To_Off();
    if (i == 1) Display_Selected_Entry_Text(e);
    Toggle_Pages();
    Release_Time(4);
  }
}

}  // namespace

// Adds a button at tech_button_pos for each entry that offers a field. Skipped entries keep their
// old picture pointer and button_field.
void Setup_Entry_Buttons(s_tech_entry* entries, std::uint8_t* const* pictures) {
  g_first_button = g_last_button = -1000;
  for (int k = 0; k < TECH_ENTRIES; ++k) {
    s_tech_entry& e = entries[k];
    if (e.field == 0) continue;
    g_button_pictures[k] = pictures[k];
    e.button_field = static_cast<std::int16_t>(
        Add_Button_Field(g_scrn_x + tech_button_pos[k].x, g_scrn_y + tech_button_pos[k].y, "",
                         pictures[k], "", SOUND_BUTTON_CLICK));
    // g_first_button starts at -1000, so the first button added becomes the first of the range.
    if (g_first_button < 0) g_first_button = e.button_field;
    g_last_button = e.button_field;
  }
}

void Display_All_Entry_Text(const s_tech_entry* entries) {
  for (int k = 0; k < TECH_ENTRIES; ++k) Display_Entry_Text(entries[k]);
}

// Modal research panel. It saves the inner screen, refresh mode, auto function and hyper values,
// builds the entries, fields and pictures, then loops on input until exit or a choice. The same
// cleanup runs even when no entry offers a field and the panel is never shown.
void _Tech_Select(int mode) {
  const std::int16_t outer_inner_screen = running_inner_screen;
  Qov_Update();
  Clear_Fields();
  const std::int32_t saved_refresh = screen_refresh_flag;
  Set_Refresh_Mode(3);
  Save_Auto_Function();
  Push_Block(screen_seg);
  g_player = PLAYER_NUM;
  s_player& pl = player[g_player];
  // Saved before the promotion and put back by Restore_Hyper_Tech_Values when the panel closes.
  Save_Hyper_Tech_Values(g_player);
  Promote_Hyper_Field_Values(g_player);
  Disable_Cancel();
  g_changing_tech = static_cast<std::int16_t>(mode);
  const int researching = pl.research_field;

  g_entries_p = reinterpret_cast<s_tech_entry*>(Allocate_Next_Block(
      screen_seg, static_cast<std::int32_t>(sizeof(s_tech_entry)) * TECH_ENTRIES));
  const int m = mode == TECH_MODE_CHANGE ? 1 : 0;
  g_scrn_x = m != 0 ? 80 : 161;
  g_scrn_y = 0;
  g_cursor_box_color = m != 0 ? 239 : 255;
  std::memcpy(tech_color, m != 0 ? tech_change_colors : tech_select_colors, sizeof tech_color);
  g_background = Far_Reload_Next(TECHSEL_ARCHIVE, kBackground[m], screen_seg);
  std::uint8_t* buttons[TECH_ENTRIES];
  for (int k = 0; k < TECH_ENTRIES; ++k) {
    buttons[k] = Far_Reload_Next(TECHSEL_ARCHIVE, kFirstButton[m] + k, screen_seg);
  }

  g_exit_field = 0;
  if (mode == TECH_MODE_CHANGE) {
    std::uint8_t* exit_picture = Far_Reload_Next(TECHSEL_ARCHIVE, kExitPicture, screen_seg);
    g_exit_field = Add_Button_Field(g_scrn_x + 189, g_scrn_y + 452, "", exit_picture, "\x1b",
                                    SOUND_BUTTON_CLICK);
    // In change mode the entries are built from the player's research points with research_field
    // cleared, and the field is put back afterwards.
    pl.research_field = 0;
    Init_Entry_Positions(g_entries_p, mode);
    Init_Entry_Data(g_entries_p, g_player, pl.research_points);
    pl.research_field = static_cast<std::uint8_t>(researching);
  } else {
    Init_Entry_Positions(g_entries_p, mode);
    // In select mode a hyper field under research is cleared, and it stays cleared unless a choice
    // sets it.
    if (pl.research_field >= FIRST_HYPER_FIELD) pl.research_field = 0;
    Init_Entry_Data(g_entries_p, g_player, 0);
  }
  g_first_tech_field = Get_Field_Counter();
  for (int k = 0; k < TECH_ENTRIES; ++k) {
    const s_tech_entry& e = g_entries_p[k];
    // One box field is added per entry, including entries with field 0, so the range spans all
    // TECH_ENTRIES.
    g_last_tech_field = Add_Hidden_Field(e.x - 2, e.y + 18, e.x + 215, e.y + 99, "", -1);
  }
  int offering = 0;
  for (int k = 0; k < TECH_ENTRIES; ++k) offering += g_entries_p[k].field != 0 ? 1 : 0;

  if (offering > 0) {
    Setup_Entry_Buttons(g_entries_p, buttons);
    Add_Hidden_Field(0, 0, 639, 479, "", -1);
    if (mode == TECH_MODE_SELECT) {
      char name[16];
      // The room animation's file name is built from the race number in hexadecimal, masked to one
      // byte.
      std::snprintf(name, sizeof name, "SR_R%x_SC.LBX", static_cast<unsigned>(pl.race & 0xFF));
      Open_Multi_File_Animation(name, 0, kTechRoomSlot);
      g_science_picture = Far_Reload_Next(SCIENCE_ARCHIVE, 0, screen_seg);
      g_pointer_picture = Far_Reload_Next(TECHSEL_ARCHIVE, kPointerPicture, screen_seg);
    }
    Full_Tech_Redraw(mode);
    // Up and waiting for its answer.
    running_inner_screen = INNER_SCREEN_TECH_SELECT;
    bool done = false;
    while (!done) {
      if (mode == TECH_MODE_SELECT)
        Play_Streaming_Music(MUSIC_SCIENCE, MUSIC_TRANSITION_BACKGROUND, 1);
      const int field = Get_Input();
      // A negative result in -999..-2 stands for field -field. Negative button numbers open the
      // list.
      if (field < -1 && field > -1000 && -field >= g_first_button && -field <= g_last_button) {
        // A right click on an area button opens the list as a left click.
        Open_Area_List(-field, mode);
      } else if (field < -1 && field > -1000) {
        s_tech_entry* e = Set_Selected_Entry(g_entries_p, -field);
        // A line with a nonzero application shows its description. The box covered the panel, so
        // the panel is redrawn in full.
        if (e != nullptr && e->choice_apps[e->selected_choice] != 0) {
          Display_Selected_Entry_Text(*e);
          Draw_Application_Description(e->choice_apps[e->selected_choice]);
          Full_Tech_Redraw(mode);
        } else {
          Tech_Idle_Frame();
        }
      } else if (field == g_exit_field && g_exit_field > 0) {
        done = true;
      } else if (field > g_exit_field && field < g_first_button) {
        Select_By_Field(field);
        const s_tech_entry* e = Get_Selected_Entry(g_entries_p);
        if (e != nullptr) {
          Flash_Entry(*e);
          pl.research_field = static_cast<std::uint8_t>(e->field);
          pl.research_app = static_cast<std::uint8_t>(e->choice_apps[e->selected_choice]);
          done = true;
        }
      } else if (field >= g_first_button && field <= g_last_button) {
        Open_Area_List(field, mode);
      } else {
        Tech_Idle_Frame();
      }
      // A requested full redraw is skipped once the panel is closing.
      if (!done && FULL_DRAW_SCREEN_FLAG != 0) Full_Tech_Redraw(mode);
    }
  }
  // Cleanup runs whether or not the panel was shown: it frees the blocks, restores the saved state
  // and hyper values, clears g_entries_p and restores the outer inner screen.
  Pop_Block(screen_seg);
  Restore_Auto_Function();
  Clear_Fields();
  Restore_Hyper_Tech_Values(g_player);
  Deactivate_Help_List();
  screen_refresh_flag = saved_refresh;
  g_entries_p = nullptr;
  running_inner_screen = outer_inner_screen;
}
