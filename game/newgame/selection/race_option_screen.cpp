// The race pick screen: option lines, fields, frame and input loop over the
// pick rules.
#include "game/newgame/selection/race_option_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/archives.h"
#include "game/model/player.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/newgame/races/customization.h"
#include "game/newgame/races/pick_rules.h"
#include "game/newgame/races/race_file.h"
#include "game/newgame/races/race_picks.h"
#include "game/newgame/selection/race_selection.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"

// Points into option_text_block, or at "" where the text ran out. Slot 4*t is trait t's heading
// and 4*t+1..3 are its levels; 36 is the government heading and 37 onward are the governments; 41
// is the special heading and 42 onward are the specials.
const char* opt_string[NUM_OPTION_STRINGS];

namespace {

// At most 2047 bytes of option text are read, so the block always ends with a 0.
constexpr int OPTION_TEXT_SIZE = 2048;
constexpr int PICK_PASS_TICKS = 1;
// Dots are printed every 4 pixels between an option's name and its cost.
constexpr int NAME_DOT_STEP = 4;

char option_text_block[OPTION_TEXT_SIZE];
// Colour ramps for the font styles: color_opt is used for chosen lines, headings, totals and the
// name field; color_normal for the plain lines of the background; color_unavailable for lines that
// cannot be picked.
std::uint8_t color_opt[8] = {142, 157, 156, 157, 157, 157, 157, 157};
std::uint8_t color_normal[8] = {145, 149, 149, 149, 149, 149, 149, 149};
std::uint8_t color_unavailable[8] = {137, 145, 145, 145, 145, 145, 145, 145};
// The name field's cursor in the chosen colours (the field points at them
// while the screen is up).
Cursor_Colors name_cursor_colors{};

// These pictures are loaded into screen_seg by Reload_Racial_Option_Screen. They stay valid until
// Release_Block(screen_seg).
std::uint8_t* special_button_seg;
std::uint8_t* default_button_seg;
std::uint8_t* accept_button_seg;
std::uint8_t* off_button_seg;
// Indexed like opt_string's first 41 slots. The heading slots (4*t and 36) always hold FIELD_NONE,
// and FIELD_NONE also marks a line that has no field.
std::int16_t group_button[41];
std::int16_t option_button[NUM_SPECIAL_ABILITIES];
// A name_button of 0 or less makes Add_Race_Options_Fields build the name field again.
std::int16_t accept_field, defalt, cancel_key, name_button;

void Reset_Race_Option_Screen() {
  std::fill(std::begin(opt_string), std::end(opt_string), "");
  std::memset(option_text_block, 0, sizeof option_text_block);
  special_button_seg = default_button_seg = accept_button_seg = off_button_seg = nullptr;
  std::fill(std::begin(group_button), std::end(group_button), FIELD_NONE);
  std::fill(std::begin(option_button), std::end(option_button), FIELD_NONE);
  accept_field = defalt = cancel_key = name_button = 0;
}
// Registers the reset under its name, so that the module's pointers, fields and text can be put
// back to their empty state.
Module_Reset_Registration reset_race_option_screen("race pick screen", Reset_Race_Option_Screen);

// Traits sit five to a column. A column ends where the next one starts, and the third column ends
// at PICK_LAST_COLUMN_END.
int Next_Column_X(int column) {
  return column < 2 ? PICK_COLUMN_X[column + 1] : PICK_LAST_COLUMN_END;
}

// Marks screen_seg and then loads the four button pictures one after another into it. The option
// strings and ability costs are reloaded at the same time.
void Reload_Racial_Option_Screen() {
  Mark_Block(screen_seg);
  special_button_seg = Far_Reload_Next("RACEOPT.LBX", 1, screen_seg);
  default_button_seg = Far_Reload_Next("RACEOPT.LBX", 2, screen_seg);
  accept_button_seg = Far_Reload_Next("RACEOPT.LBX", 3, screen_seg);
  off_button_seg = Far_Reload_Next("RACEOPT.LBX", 5, screen_seg);
  Reload_Option_Strings();
  Load_Ability_Costs();
}

// An option line: name, dots and cost between x and the next column n.
void Print_Option_Line(int x, int y, int n, const char* name, int cost,
                       const std::uint8_t* colors) {
  // The cost is right-aligned at n - 50. For example, with the name ending at x=100, a number 10
  // pixels wide and n=300, the dots stop before 236, so dots are printed at 100, 104, up to 232
  // (34 of them).
  Set_Font_Style_Shadow_Down(2, colors);
  Print(x, y, name);
  char number[12];
  std::snprintf(number, sizeof number, "%d", cost);
  Print_Right(n - 50, y, number);
  const int end = n - 50 - Get_String_Width(number) - 4;
  for (int dx = x + Get_String_Width(name) - 1; dx < end; dx += NAME_DOT_STEP) Print(dx, y, ".");
}

// A missing picture draws nothing, so a null segment does no harm.
void Draw_Frame(int x, int y, std::uint8_t* picture, int frame) {
  if (picture == nullptr) return;
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame));
  Draw(x, y, picture);
}

void Draw_Heading(int x, int y, const char* text) {
  Set_Font_Style_Shadow_Down(4, color_opt);
  Set_Outline_Color(119, 119);
  Print(x, y, text);
}

// Draws the static layer: both backgrounds, every heading, and every line in the plain colours,
// with an empty button frame wherever the line has a field. Draw_Racial_Option_Screen later draws
// only chosen and unavailable lines over this.
void Draw_Race_Option_Background() {
  Draw(0, 0, Buffer_Reload("RACEOPT.LBX", 4, global_cache_seg));
  Draw(131, 0, Buffer_Reload("patch13.lbx", 0, global_cache_seg));
  for (int t = 0; t < NUM_GRADED_TRAITS; ++t) {
    const int x = Pick_Level_X(t);
    const int n = Next_Column_X(t / 5);
    Draw_Heading(x - 22, Pick_Level_Y(t, 1) - 22, opt_string[4 * t]);
    for (int l = 1; l <= 3; ++l) {
      if (group_button[4 * t + l] != FIELD_NONE)
        Draw_Frame(x - 20, Pick_Level_Y(t, l), special_button_seg, 0);
      Print_Option_Line(x, Pick_Level_Y(t, l), n, opt_string[4 * t + l],
                        ability_costs[Graded_Cost_Index(t, l)], color_normal);
    }
  }
  Draw_Heading(232, 350, opt_string[36]);
  for (int g = 0; g < NUM_GOVERNMENTS; ++g) {
    const int y = PICK_GOVERNMENT_Y + 13 * g;
    if (group_button[37 + g] != FIELD_NONE)
      Draw_Frame(PICK_GOVERNMENT_X - 20, y, special_button_seg, 0);
    Print_Option_Line(PICK_GOVERNMENT_X, y, Next_Column_X(1), opt_string[37 + g],
                      ability_costs[GOVERNMENT_COST_INDEX + g], color_normal);
  }
  Draw_Heading(420, 50, opt_string[41]);
  for (int s = 0; s < NUM_SPECIAL_ABILITIES; ++s) {
    const int y = PICK_SPECIAL_Y + PICK_SPECIAL_STEP * s;
    if (option_button[s] != FIELD_NONE) Draw_Frame(PICK_SPECIAL_X - 20, y, special_button_seg, 0);
    Print_Option_Line(PICK_SPECIAL_X, y, PICK_LAST_COLUMN_END, opt_string[42 + s],
                      ability_costs[SPECIAL_COST_INDEX + s], color_normal);
  }
}

// The background is drawn on the back page and copied to the off page, so each pass's
// Copy_Back_To_Off brings back a clean background.
void Background_On_Both_Pages() {
  Set_Page_Back();
  Draw_Race_Option_Background();
  Copy_Back_To_Off();
  Set_Page_Off();
}

// A hidden field over each option line; the mutation screen offers only the
// lines its rules allow and no government.
void Add_Option_Line_Fields(bool mutation) {
  const char* none = Z_Strings(ZS_EMPTY);
  // Each field is 10 rows high and runs from the button frame, 20 pixels left of the text, to the
  // cost's right edge. A line that is not offered gets FIELD_NONE.
  auto field = [none](bool offered, int x1, int y, int x2) {
    return offered ? static_cast<std::int16_t>(Add_Hidden_Field(x1, y, x2, y + 9, none, -1))
                   : static_cast<std::int16_t>(FIELD_NONE);
  };
  for (int t = 0; t < NUM_GRADED_TRAITS; ++t) {
    group_button[4 * t] = FIELD_NONE;
    const int x = Pick_Level_X(t), n = Next_Column_X(t / 5);
    for (int l = 1; l <= 3; ++l)
      group_button[4 * t + l] =
          field(!mutation || Mutation_Level_Has_Field(t, l), x - 20, Pick_Level_Y(t, l), n - 50);
  }
  group_button[36] = FIELD_NONE;
  for (int g = 0; g < NUM_GOVERNMENTS; ++g)
    group_button[37 + g] = field(!mutation, 234, PICK_GOVERNMENT_Y + 13 * g, 392);
  for (int sp = 0; sp < NUM_SPECIAL_ABILITIES; ++sp)
    option_button[sp] = field(!mutation || Mutation_Special_Has_Field(sp), 422,
                              PICK_SPECIAL_Y + PICK_SPECIAL_STEP * sp, 594);
}

void Add_Race_Options_Fields() {
  const char* none = Z_Strings(ZS_EMPTY);
  // The name field is built only when there is none yet. Otherwise only the fields added after it
  // are removed, so the name field stays while the others are rebuilt.
  if (name_button <= 0) {
    Clear_Fields();
    // A 15-byte name: at most 14 characters and the end, in font style 4
    // and the chosen colours.
    Set_Font_Style(4, color_opt);
    name_cursor_colors = Cursor_Colors_From_Ramp(color_opt);
    // The name field edits cur_race_name in place and takes at most RACE_NAME_LEN - 1 characters,
    // at (248, 15) and 150 pixels wide.
    name_button = static_cast<std::int16_t>(Add_Input_Field(
        248, 15, 150, cur_race_name, RACE_NAME_LEN - 1, 0, 0, 0, &name_cursor_colors, none, -1));
  } else {
    Clear_Fields_Above(name_button);
  }
  cancel_key = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_CANCEL)));
  accept_field = static_cast<std::int16_t>(
      Add_Button_Field(PICK_ACCEPT_X, PICK_ACCEPT_Y, none, accept_button_seg, "a", -1));
  defalt = static_cast<std::int16_t>(
      Add_Button_Field(PICK_CLEAR_X, PICK_CLEAR_Y, none, default_button_seg, "c", -1));
  Add_Option_Line_Fields(false);
}

// Text 0 means the rule had no warning. After a box, the background is redrawn on both pages,
// because the box was drawn over it.
void Warn(int text) {
  if (text == 0) return;
  char message[200];
  Pel_Get_Text_Message(text, message, sizeof message);
  Warning_Box(message);
  Background_On_Both_Pages();
}

// The accept sequence: 1 when the race is named and has a banner.
int Accept_Race(s_player* record) {
  // The picks are written into the record before naming, because Naming_Popup reads record->race.
  Convert_Flags_To_Player(record);
  Assign_Auto_Function(Null_Autofunction, 1);
  int r = 1;
  do {
    Set_Page_Back();
    Draw(0, 0, Buffer_Reload("RACEOPT.LBX", 4, global_cache_seg));
    Draw(0, 430, Buffer_Reload("RACEOPT.LBX", 6, global_cache_seg));
    Copy_Back_To_Off();
    Set_Page_Off();
    Deactivate_Help_List();
    r = Naming_Popup(record->emperor_name, record->race);
    Set_Page_Back();
    Draw(0, 0, Buffer_Reload("RACEOPT.LBX", 4, global_cache_seg));
    Draw(0, 430, Buffer_Reload("RACEOPT.LBX", 6, global_cache_seg));
    Copy_Back_To_Off();
    Set_Page_Off();
    _TOGGLE_PAGES();
    if (r == 1) {
      old_race = record->race;
      // Flag_Screen's 0 or 1 turns r into 1 or 2. A cancelled banner (r = 1) goes back to the name
      // box; a chosen one (r = 2) ends the loop. Any other result of the name box also ends it,
      // and the function returns 0.
      r = 1 + Flag_Screen(&record->banner);
    }
  } while (r == 1);
  if (r == 2) {
    std::memcpy(record->race_name, cur_race_name, RACE_NAME_LEN);
    record->race_name[RACE_NAME_LEN - 1] = '\0';
    Write_Last_Race_File(record->race_specials, record->race, record->race_name);
    current_screen = return_screen;
    Fast_Fade_Out();
    return 1;
  }
  Set_Race_Option_Help_List();
  // Resetting name_button makes the next field build start again with the name field.
  name_button = 0;
  Assign_Auto_Function(Draw_Racial_Option_Screen, 2);
  return 0;
}

}  // namespace

// Reads the current language's entry and splits it at zero bytes, skipping runs of zeros, so that
// "A\0\0B\0" fills slots "A" and "B". Slots past the end of the text get "".
void Reload_Option_Strings() {
  std::memset(option_text_block, 0, sizeof option_text_block);
  std::int32_t offset = 0, length = 0;
  const int entry = Current_Language();
  Farload_Open_Entry(RACE_ARCHIVE, entry, &offset, &length);
  // The last byte stays 0 so that every text ends.
  const int n = std::clamp<std::int32_t>(length, 0, OPTION_TEXT_SIZE - 1);
  if (n > 0) Farload_Read(RACE_ARCHIVE, entry, option_text_block, n);
  int pos = 0;
  for (int k = 0; k < NUM_OPTION_STRINGS; ++k) {
    if (pos >= n) {
      opt_string[k] = "";
      continue;
    }
    opt_string[k] = option_text_block + pos;
    pos += static_cast<int>(std::strlen(option_text_block + pos));
    while (pos < n && option_text_block[pos] == 0) ++pos;
  }
}

int Pick_Level_X(int trait) {
  return PICK_COLUMN_X[trait / 5];
}
// Example: trait 7, level 3 lies in column 7 / 5 = 1 at PICK_ROW_Y[2] + 26.
int Pick_Level_Y(int trait, int level) {
  return PICK_ROW_Y[trait % 5] + 13 * (level - 1);
}

// Draws only the changing layer: the picks left, the score figure with its "%", and each chosen or
// unavailable line in its colours over the background. Plain lines are left as the background
// shows them.
void Draw_Racial_Option_Screen() {
  char text[16];
  Set_Font_Style_Shadow_Down(3, color_opt);
  Set_Outline_Color(119, 119);
  std::snprintf(text, sizeof text, "%d", picks);
  Print_Right(303, 449, text);
  std::snprintf(text, sizeof text, "%d", Race_Option_Score_Figure());
  Print_Right(439, 449, text);
  Print_Right(453, 449, "%");
  for (int t = 0; t < NUM_GRADED_TRAITS; ++t) {
    const int x = Pick_Level_X(t), n = Next_Column_X(t / 5);
    for (int l = 1; l <= 3; ++l) {
      const int y = Pick_Level_Y(t, l);
      const bool chosen = button_variable[t] == l;
      const bool off = Race_Option_Level_Unavailable(t, l, group_button[4 * t + l] != FIELD_NONE);
      if (chosen) {
        Draw_Frame(x - 20, y, special_button_seg, 1);
      } else if (off) {
        Draw(x - 20, y, off_button_seg);
      }
      if (chosen || off)
        Print_Option_Line(x, y, n, opt_string[4 * t + l], ability_costs[Graded_Cost_Index(t, l)],
                          chosen ? color_opt : color_unavailable);
    }
  }
  for (int g = 0; g < NUM_GOVERNMENTS; ++g) {
    const int y = PICK_GOVERNMENT_Y + 13 * g;
    // The government's choice is held in button_variable[9], after the traits' slots.
    const bool chosen = button_variable[9] == g;
    const bool off = Race_Option_Government_Unavailable(g, group_button[37 + g] != FIELD_NONE);
    if (chosen) {
      Draw_Frame(PICK_GOVERNMENT_X - 20, y, special_button_seg, 1);
    } else if (off) {
      Draw(PICK_GOVERNMENT_X - 20, y, off_button_seg);
    }
    if (chosen || off)
      Print_Option_Line(PICK_GOVERNMENT_X, y, Next_Column_X(1), opt_string[37 + g],
                        ability_costs[GOVERNMENT_COST_INDEX + g],
                        chosen ? color_opt : color_unavailable);
  }
  for (int s = 0; s < NUM_SPECIAL_ABILITIES; ++s) {
    const int y = PICK_SPECIAL_Y + PICK_SPECIAL_STEP * s;
    const bool on = option_toggle[s] != 0;
    // A special that is toggled on is never drawn as unavailable.
    const bool off = !on && Race_Option_Special_Unavailable(s, option_button[s] != FIELD_NONE);
    if (on) {
      Draw_Frame(PICK_SPECIAL_X - 20, y, special_button_seg, 1);
    } else if (off) {
      Draw(PICK_SPECIAL_X - 20, y, off_button_seg);
    }
    if (on || off)
      Print_Option_Line(PICK_SPECIAL_X, y, PICK_LAST_COLUMN_END, opt_string[42 + s],
                        ability_costs[SPECIAL_COST_INDEX + s], on ? color_opt : color_unavailable);
  }
}

// Returns 1 when the race was accepted, and 0 when it was cancelled or the record is null. The
// record's flags must be converted before the picks are counted, and the fields must exist before
// the first snapshot.
int Racial_Option_Screen(s_player* record) {
  if (record == nullptr) return 0;
  name_button = 0;
  Set_Race_Option_Help_List();
  Clear_Fields();
  Convert_Player_To_Flags(record);
  Reload_Racial_Option_Screen();
  std::memcpy(cur_race_name, record->race_name, RACE_NAME_LEN);
  cur_race_name[RACE_NAME_LEN - 1] = '\0';
  Calculate_Picks();
  Assign_Auto_Function(Draw_Racial_Option_Screen, 1);
  Add_Race_Options_Fields();
  Race_Option_Snapshot();
  Background_On_Both_Pages();
  Draw_Racial_Option_Screen();
  _TOGGLE_PAGES();
  Set_Mouse_List(mouse_list_arrow, 1);

  int result = -1;
  Run_Input_Loop(PICK_PASS_TICKS, [&](int input) {
    bool handled = false;
    // Only the first matching field is handled. Its rule's warning text, if any, is shown by Warn.
    for (int t = 0; t < NUM_GRADED_TRAITS && !handled; ++t)
      for (int l = 1; l <= 3 && !handled; ++l)
        if (input > 0 && input == group_button[4 * t + l]) {
          Warn(Race_Option_Click_Level(t, l));
          handled = true;
        }
    for (int g = 0; g < NUM_GOVERNMENTS && !handled; ++g)
      if (input > 0 && input == group_button[37 + g]) {
        Warn(Race_Option_Click_Government(g));
        handled = true;
      }
    for (int s = 0; s < NUM_SPECIAL_ABILITIES && !handled; ++s)
      if (input > 0 && input == option_button[s]) {
        Warn(Race_Option_Click_Special(s));
        handled = true;
      }
    if (!handled && input > 0 && input == defalt) {
      Race_Option_Clear();
    } else if (!handled && input > 0 && input == cancel_key) {
      result = 0;
      return Loop_Step::kLeave;
    } else if (!handled && input > 0 && input == accept_field) {
      const int warning = Race_Option_Accept();
      if (warning != 0) {
        Warn(warning);
      } else if (Accept_Race(record) == 1) {
        result = 1;
        return Loop_Step::kLeave;
      } else {
        Background_On_Both_Pages();
      }
    }
    // After any input, the state is snapshotted again and the picks are recounted. The fields are
    // rebuilt afterwards, so that the offered lines follow the rules.
    if (input != 0) {
      Race_Option_Snapshot();
      Calculate_Picks();
    }
    if (FULL_DRAW_SCREEN_FLAG != 0) {
      Background_On_Both_Pages();
      FULL_DRAW_SCREEN_FLAG = 0;
    }
    if (input != 0) Add_Race_Options_Fields();
    Set_Page_Off();
    Copy_Back_To_Off();
    Draw_Racial_Option_Screen();
    return Loop_Step::kPresent;
  });
  Clear_Fields();
  Deactivate_Auto_Function();
  Deactivate_Help_List();
  // Only a cancel releases screen_seg here; after an accept the block is kept.
  if (result == 0) Release_Block(screen_seg);
  return result;
}

namespace {

// The mutation screen's fields: the Accept button and the options the
// mutation rules offer; no name, no Clear, no cancel.
void Add_Race_Options_Fields_EM() {
  Clear_Fields();
  const char* none = Z_Strings(ZS_EMPTY);
  name_button = 0;
  cancel_key = defalt = FIELD_NONE;
  accept_field = static_cast<std::int16_t>(
      Add_Button_Field(PICK_ACCEPT_X, PICK_ACCEPT_Y, none, accept_button_seg, none, -1));
  Add_Option_Line_Fields(true);
}

}  // namespace

// Saves the caller's auto function and restores it at the end. Every path through the screen
// releases screen_seg and fades into the mini main screen.
void Evolutionary_Mutation_Screen(std::int8_t* block) {
  if (block == nullptr) return;
  Save_Auto_Function();
  Set_Mouse_List(mouse_list_none, 1);
  Fast_Fade_Out();
  Load_Palette(RACE_SELECT_PALETTE, 0, 255);
  Set_Race_Option_Help_List();
  Clear_Fields();
  Reload_Racial_Option_Screen();
  Mutation_Begin(block);
  Assign_Auto_Function(Draw_Racial_Option_Screen, 1);
  Add_Race_Options_Fields_EM();
  Race_Option_Snapshot();
  Background_On_Both_Pages();
  Draw_Racial_Option_Screen();
  Darken_Palette(100);
  _TOGGLE_PAGES();
  Clear_Palette_Changes(0, 255);
  Fast_Fade_In();
  Set_Mouse_List(mouse_list_arrow, 1);
  char intro[201] = {};
  char more[101] = {};
  // The intro is read into at most 101 bytes, which leaves room in the 201-byte buffer for the
  // second text of up to 100 characters. strncat stops at the buffer's end.
  Pel_Get_Text_Message(PT_MUTATION_INTRO, intro, 101);
  Pel_Get_Text_Message(PT_MUTATION_PICKS, more, sizeof more);
  std::strncat(intro, more, sizeof intro - std::strlen(intro) - 1);
  Message_Box(intro);
  Background_On_Both_Pages();

  Run_Input_Loop(PICK_PASS_TICKS, [&](int input) {
    bool done = false;
    for (int t = 0; t < NUM_GRADED_TRAITS && input > 0; ++t)
      for (int l = 1; l <= 3; ++l)
        if (group_button[4 * t + l] == input) Warn(Mutation_Click_Level(t, l));
    for (int sp = 0; sp < NUM_SPECIAL_ABILITIES && input > 0; ++sp)
      if (option_button[sp] == input) Warn(Mutation_Click_Special(sp));
    // Only an accept that returns no warning leaves the loop, so the mutation screen has no way
    // out other than a valid accept.
    if (input > 0 && input == accept_field) {
      const int warning = Mutation_Accept();
      if (warning != 0) {
        Warn(warning);
      } else {
        done = true;
      }
    }
    if (done) return Loop_Step::kLeave;
    if (FULL_DRAW_SCREEN_FLAG != 0) {
      Background_On_Both_Pages();
      FULL_DRAW_SCREEN_FLAG = 0;
    }
    // Any input rebuilds all the mutation fields from scratch and takes a new snapshot.
    if (input != 0) {
      Add_Race_Options_Fields_EM();
      Race_Option_Snapshot();
    }
    Set_Page_Off();
    Copy_Back_To_Off();
    Draw_Racial_Option_Screen();
    return Loop_Step::kPresent;
  });
  Mutation_End(block);
  Deactivate_Help_List();
  Deactivate_Auto_Function();
  Restore_Auto_Function();
  Clear_Fields();
  Release_Block(screen_seg);
  Fade_Into_Screen(Draw_Mini_Main_Screen, nullptr, MAIN_SCREEN_PALETTE);
}
