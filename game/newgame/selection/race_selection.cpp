// The race selection screen: loading, its frame with portrait and
// description, and its input loop in normal and custom mode.
#include "game/newgame/selection/race_selection.h"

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
#include "game/model/inner_screens.h"
#include "game/model/player.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/newgame/races/race_file.h"
#include "game/newgame/selection/race_option_screen.h"
#include "game/services/multiplayer.h"
#include "game/services/newgame.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"

std::uint8_t hot_seat_flag;
std::int16_t race_button_status[NUM_RACE_BUTTONS];
std::int16_t custom_flag;
std::int16_t displayed_race;
std::int16_t old_race;

namespace {

constexpr int FIRST_DISPLAYED_RACE = 3;
constexpr int CHOICE_WAIT_TICKS = 5;
constexpr int RACE_PASS_TICKS = 2;
constexpr int DESCRIPTION_SIZE = 600;

std::int8_t last_race_block[RACE_SPECIALS_SIZE];
bool last_race_exists;
std::uint8_t* race_button_seg[NUM_RACE_BUTTONS] = {};
std::uint8_t* last_race_seg;
std::int16_t race_button_field[NUM_RACE_BUTTONS];
std::int16_t escape_field;
std::uint8_t description_colors[8] = {120, 124, 124, 124, 124, 124, 124, 124};

// Zeroes every piece of module state, including the picture pointers, so nothing from an earlier
// run of the screen is reused after a reset.
void Reset_Race_Selection() {
  hot_seat_flag = 0;
  std::memset(race_button_status, 0, sizeof race_button_status);
  custom_flag = 0;
  displayed_race = 0;
  old_race = 0;
  std::memset(last_race_block, 0, sizeof last_race_block);
  last_race_exists = false;
  std::fill(std::begin(race_button_seg), std::end(race_button_seg), nullptr);
  last_race_seg = nullptr;
  std::memset(race_button_field, 0, sizeof race_button_field);
  escape_field = 0;
}
// Registers Reset_Race_Selection under the name "race selection".
Module_Reset_Registration reset_race_selection("race selection", Reset_Race_Selection);

bool Network_Game() {
  return game_type == GAME_NETWORK || game_type == GAME_MODEM;
}

// The human left the network game's set-up with Escape while a request
// waited for its host: the page has nothing more to ask.
bool Left_Network_Setup() {
  return Network_Game() && Setup_Escaped();
}

// A race for this human: granted by the set-up host in network games.
bool Take_Race(int race) {
  // In network games the host decides: a nonzero reply from Request_Race means the race was
  // granted; in local games every request succeeds.
  if (Network_Game()) return Request_Race(race) != 0;
  return true;
}
// Undoes Take_Race: the network request is withdrawn, or locally the race's taken flag is cleared,
// but only for a stock race index.
void Give_Race_Back(int race) {
  if (Network_Game()) {
    Unrequest_Race(race);
  } else if (race >= 0 && race < NUM_STOCK_RACES) {
    race_flag[race] = 0;
  }
}

void Show_Text_Box(int text) {
  char message[200];
  Pel_Get_Text_Message(text, message, sizeof message);
  Message_Box(message);
}

// Clears the back page, draws the background picture there, copies it to the off page and leaves
// the off page active, so later drawing lands on the off page over a clean background.
void Draw_Background_On_Both_Pages() {
  Set_Page_Back();
  Fill(0, 0, 639, 479, 0);
  Draw(0, 0, Buffer_Reload("RACEOPT.LBX", 0, global_cache_seg));
  Copy_Back_To_Off();
  Set_Page_Off();
}

// The race buttons 0..12 and button 13 (the custom button, or in custom
// mode the last race's button when there is one).
void Add_Race_Buttons(bool with_last_race) {
  const char* none = Z_Strings(ZS_EMPTY);
  for (int i = 0; i < NUM_STOCK_RACES; ++i) {
    race_button_field[i] = static_cast<std::int16_t>(
        Add_Radio_Button_Field(Race_Button_X(i), Race_Button_Y(i), none, race_button_seg[i],
                               &race_button_status[i], none, -1));
  }
  // -1000 marks button 13 as having no field; Button_Of_Field never matches it because it rejects
  // fields of 0 or below. It stays -1000 in custom mode when there is no last race to offer.
  race_button_field[CUSTOM_RACE_BUTTON] = -1000;
  if (custom_flag == 0) {
    race_button_field[CUSTOM_RACE_BUTTON] = static_cast<std::int16_t>(Add_Radio_Button_Field(
        Race_Button_X(CUSTOM_RACE_BUTTON), Race_Button_Y(CUSTOM_RACE_BUTTON), none,
        race_button_seg[CUSTOM_RACE_BUTTON], &race_button_status[CUSTOM_RACE_BUTTON], none, -1));
  } else if (with_last_race && last_race_seg != nullptr) {
    race_button_field[CUSTOM_RACE_BUTTON] = static_cast<std::int16_t>(
        Add_Radio_Button_Field(LAST_RACE_BUTTON_X, LAST_RACE_BUTTON_Y, none, last_race_seg,
                               &race_button_status[CUSTOM_RACE_BUTTON], none, -1));
  }
}

void Add_Screen_Fields(bool with_last_race) {
  Clear_Fields();
  // In network games Escape gets no hot key; -1000 keeps the escape test in the input loop from
  // ever matching.
  escape_field = -1000;
  if (!Network_Game())
    escape_field = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_CANCEL)));
  Add_Race_Buttons(with_last_race);
}

// Back to normal mode with the buttons and the background, as at entry.
void Back_To_Normal_Mode() {
  custom_flag = 0;
  Set_Race_Select_Help();
  Draw_Background_On_Both_Pages();
  // With old_race at 0, the next draw sees a change for any displayed race other than 0, so the
  // button statuses and the portrait palette are refreshed.
  old_race = 0;
  std::memset(race_button_status, 0, sizeof race_button_status);
  if (displayed_race >= 0 && displayed_race < NUM_RACE_BUTTONS)
    race_button_status[displayed_race] = 1;
  Add_Screen_Fields(false);
  Assign_Auto_Function(Draw_Race_Selection_Screen, RACE_PASS_TICKS);
}

int Button_Of_Field(int field) {
  // 0 means no input and negative values are absent fields, so neither can name a button.
  if (field <= 0) return -1;
  for (int i = 0; i < NUM_RACE_BUTTONS; ++i)
    if (race_button_field[i] == field) return i;
  return -1;
}

// Level form into value form.
void To_Value_Form(std::int8_t* block) {
  // Converts in place, so it must run exactly once on a block still in level form; running it
  // again would convert the values a second time.
  for (int b = RS_FIRST_GRADED; b < RS_FIRST_GRADED + NUM_GRADED_TRAITS; ++b)
    block[b] = static_cast<std::int8_t>(Graded_Value_From_Level(b, block[b]));
}

// Normal mode: the emperor's name and the banner of stock race i. 1 when
// both were chosen, 0 when the name was cancelled (or the network set-up
// was left meanwhile: nothing more to name or choose).
int Name_And_Banner(s_player* record, int race) {
  int r = 1;
  do {
    // Naming_Popup returns 1 when a name was entered.
    r = Naming_Popup(record->emperor_name, race);
    Draw_Background_On_Both_Pages();
    _TOGGLE_PAGES();
    old_race = static_cast<std::int16_t>(race);
    if (r == 1) {
      // Flag_Screen's result is shifted by one, so a chosen banner gives 2. Any other result
      // reloads the race screen's pictures, and a result of 1 runs the naming popup again.
      r = 1 + Flag_Screen(&record->banner);
      if (r != 2) Reload_Race_Selection_Screen();
    }
  } while (r == 1 && !Left_Network_Setup());
  // Only the path through both the name and the banner returns 1.
  return r == 2 ? 1 : 0;
}

bool Last_Race_File_Present() {
  // The file is read only to learn whether it can be read; its contents are discarded.
  s_last_race_file file{};
  return Read_Last_Race_File(&file);
}

// The last custom race, opened for the pick screen: 1 accepted there, 0
// left there, -1 not opened.
int Edit_Last_Race(s_player* record) {
  s_last_race_file file{};
  if (!Read_Last_Race_File(&file)) return -1;
  // The race whose portrait the last custom race uses is the one claimed from the host or the
  // local flags.
  const int race = file.picture_race;
  if (!Take_Race(race)) {
    Show_Text_Box(PT_RACE_TAKEN);
    Draw_Background_On_Both_Pages();
    return -1;
  }
  std::memcpy(record->race_specials, file.specials, RACE_SPECIALS_SIZE);
  // The file's specials are copied and then passed through Convert_Custom_Race_Flags before the
  // pick screen opens.
  Convert_Custom_Race_Flags(record->race_specials);
  record->race = static_cast<std::uint8_t>(race);
  std::memcpy(record->race_name, file.race_name, RACE_NAME_LEN);
  // The name copied from the file may lack a terminator, so the last byte is forced to zero.
  record->race_name[RACE_NAME_LEN - 1] = '\0';
  // The auto redraw and the selection fields are removed so they cannot act while the pick screen
  // runs.
  Deactivate_Auto_Function();
  Clear_Fields();
  old_race = static_cast<std::int16_t>(race);
  if (Racial_Option_Screen(record) == 1) {
    // The race is marked as taken only once the pick screen has accepted it; on leaving, the claim
    // is released again.
    race_flag[race] = 1;
    return 1;
  }
  Give_Race_Back(race);
  return 0;
}

// Custom mode: stock race i's traits on the pick screen.
int Edit_Stock_Race(s_player* record, int race) {
  // Starts the pick screen from the stock race's level-form block. An accepted pick screen is left
  // to put the block into value form, which is why To_Value_Form is not called on this path.
  std::memcpy(record->race_specials, race_specials[race], RACE_SPECIALS_SIZE);
  record->race = static_cast<std::uint8_t>(race);
  std::snprintf(record->race_name, RACE_NAME_LEN, "%s", race_names[race]);
  Deactivate_Auto_Function();
  Clear_Fields();
  if (Racial_Option_Screen(record) == 1) {
    race_flag[race] = 1;
    return 1;
  }
  Give_Race_Back(race);
  return 0;
}

void Leave_Custom_Mode_After_Pick_Screen() {
  // The pick screen replaced the fields and pictures, so they are reloaded before the screen
  // returns to normal mode.
  Reload_Race_Selection_Screen();
  custom_flag = 0;
  Back_To_Normal_Mode();
}

}  // namespace

void Clear_Race_And_Color_Flags() {
  std::memset(race_flag, 0, sizeof race_flag);
  std::memset(color_flag, 0, sizeof color_flag);
}

int Race_Button_X(int button) {
  // Buttons are laid out in columns of seven. For example, button 9 is in column 9/7 = 1, giving x
  // = 351 + 126 = 477, and in row 9 % 7 = 2, giving y = 90 + 96 = 186.
  return 351 + 126 * (button / 7);
}
int Race_Button_Y(int button) {
  return 90 + 48 * (button % 7);
}
int Banner_X(int color_index) {
  // Colour indexes 3 and 7 sit one pixel further left. For example, index 5 gives x = 95 + 124 + 1
  // = 220 and y = 144 + 136 = 280, while index 3 gives x = 95 + 372 = 467.
  const int a = (color_index == 3 || color_index == 7) ? 0 : 1;
  return 95 + 124 * (color_index % 4) + a;
}
int Banner_Y(int color_index) {
  return 144 + 136 * (color_index / 4);
}

void Reload_Race_Selection_Screen() {
  // Button 0 starts the loads into screen_seg, and the following pictures are added after it with
  // the _Next loads.
  race_button_seg[0] = Far_Reload(RACE_SELECT_ARCHIVE, RACE_BUTTON_ENTRY, screen_seg);
  for (int i = 1; i < NUM_RACE_BUTTONS; ++i)
    race_button_seg[i] = Far_Reload_Next(RACE_SELECT_ARCHIVE, RACE_BUTTON_ENTRY + i, screen_seg);
  last_race_seg = Far_Reload_Next(LAST_RACE_BUTTON_ARCHIVE, LAST_RACE_BUTTON_ENTRY, screen_seg);
  std::int8_t* stock = reinterpret_cast<std::int8_t*>(Far_Reload_Next_Data(
      RACE_ARCHIVE, STOCK_RACES_ENTRY, screen_seg, 0, NUM_STOCK_RACES, RACE_SPECIALS_SIZE));
  for (int r = 0; r < NUM_STOCK_RACES; ++r)
    race_specials[r] = stock != nullptr ? stock + r * RACE_SPECIALS_SIZE : nullptr;
  last_race_exists = Load_Last_Race(last_race_block);
}

// Writes the separator that goes before the next item: nothing for the first item, the "and" text
// before item n (when there are at least two items), and ", " otherwise. With n = 3 the items are
// joined as A, B and C. Nothing is written once the buffer is full.
void Message_Build(int* counter, int n, char* text, std::size_t size) {
  ++*counter;
  const std::size_t used = std::strlen(text);
  if (used >= size) return;
  if (*counter == n && n >= 2) {
    char and_text[40];
    Pel_Get_Text_Message(PT_AND, and_text, sizeof and_text);
    std::snprintf(text + used, size - used, "%s", and_text);
  } else if (*counter >= 2) {
    std::snprintf(text + used, size - used, ", ");
  }
}

void Race_Description(const std::int8_t* block, char* out, std::size_t size) {
  if (size == 0) return;
  out[0] = '\0';
  // n counts every item written below, so that Message_Build can put the "and" text before the
  // last one, which is always the government.
  int n = 1;  // the government
  for (int b = RS_FIRST_GRADED; b < RS_FIRST_GRADED + NUM_GRADED_TRAITS; ++b) n += block[b] != 0;
  for (int b = RS_LOW_GRAVITY; b < RACE_SPECIALS_SIZE; ++b) n += block[b] != 0;
  int counter = 0;
  auto append = [&](const char* item) {
    Message_Build(&counter, n, out, size);
    const std::size_t used = std::strlen(out);
    if (used < size) std::snprintf(out + used, size - used, "%s", item);
  };
  char item[80];
  for (int b = RS_FIRST_GRADED; b < RS_FIRST_GRADED + NUM_GRADED_TRAITS; ++b) {
    if (block[b] == 0) continue;
    // The level is clamped to 0..3 before conversion, so a corrupt byte still maps to a valid
    // level.
    const int value = Graded_Value_From_Level(b, std::clamp<int>(block[b], 0, 3));
    char number[16];
    if (b == 5) {
      // This trait is shown in halves: a value of 1 gives "1/2", any negative value "-1/2", and
      // anything else "1".
      std::snprintf(number, sizeof number, "%s", value == 1 ? "1/2" : value < 0 ? "-1/2" : "1");
    } else if (b == RS_FOOD) {
      std::snprintf(number, sizeof number, "%d", value / 2);
    } else {
      std::snprintf(number, sizeof number, "%d", value);
    }
    // Integer division rounds -1/2 to 0, so a food value of -1 would show as "0". It is printed as
    // "-1/2" instead.
    if (b == RS_FOOD && value / 2 == 0 && value < 0) std::snprintf(number, sizeof number, "-1/2");
    // The labels are words without a trailing blank: the value follows
    // after one, as on the info screen.
    std::snprintf(item, sizeof item, "%s %s%s", special_ability_names[b], value > 0 ? "+" : "",
                  number);
    append(item);
  }
  for (int b = RS_LOW_GRAVITY; b < RACE_SPECIALS_SIZE; ++b) {
    if (block[b] == 0) continue;
    // Byte 15 holds rich (+1) or poor (-1) home minerals; the poor world
    // has its own label.
    const int label = (b == RS_HOME_MINERALS && block[b] < 0) ? NUM_SPECIAL_ABILITY_NAMES - 1 : b;
    append(special_ability_names[label]);
  }
  // The government byte is clamped to the eight entries of government_labels.
  append(government_labels[std::clamp<int>(block[RS_GOVERNMENT], 0, 7)]);
}

void Draw_Race_Selection_Screen() {
  const bool custom = custom_flag != 0;
  std::uint8_t* title =
      Buffer_Reload(RACE_SELECT_ARCHIVE, custom ? RACE_CUSTOM_TITLE_ENTRY : RACE_NORMAL_TITLE_ENTRY,
                    global_cache_seg);
  // The custom and normal titles are drawn at slightly different offsets.
  Draw(custom ? 367 : 366, custom ? 48 : 52, title);
  const int shown = displayed_race;
  const bool stock = shown >= 0 && shown < NUM_STOCK_RACES;
  // If the hovered race is the same as on the last pass, the content is drawn: the race-taken
  // notice for a taken stock race, or its portrait. If it has just changed, only the highlight
  // moves and the portrait's palette is loaded, and the portrait itself follows on the next pass.
  if (shown == old_race) {
    if (stock && race_flag[shown] != 0) {
      char message[200];
      Pel_Get_Text_Message(PT_RACE_TAKEN, message, sizeof message);
      Set_Font_Style_Shadow_Down(4, description_colors);
      Print_Formatted_Paragraph(60, 175, 280, message, JUSTIFY_CENTER);
    } else if (stock) {
      Draw(54, 63,
           Buffer_Reload(RACE_SELECT_ARCHIVE, RACE_PORTRAIT_ENTRY + shown, global_cache_seg));
    }
  } else {
    if (old_race >= 0 && old_race < NUM_RACE_BUTTONS) race_button_status[old_race] = 0;
    if (shown >= 0 && shown < NUM_RACE_BUTTONS) race_button_status[shown] = 1;
    if (stock && race_flag[shown] == 0)
      Draw_Palette(
          Buffer_Reload(RACE_SELECT_ARCHIVE, RACE_PORTRAIT_ENTRY + shown, global_cache_seg));
  }
  // Records the race drawn on this pass; the change test above compares against it on the next
  // pass.
  old_race = static_cast<std::int16_t>(shown);

  const std::int8_t* block = nullptr;
  // A description is shown for an untaken stock race in normal mode, or for button 13 in custom
  // mode when a last race was loaded. The last race's name is printed only in the second case.
  if (!custom && stock && race_flag[shown] == 0) block = race_specials[shown];
  if (custom && shown == CUSTOM_RACE_BUTTON && last_race_exists)
    block = race_specials[CUSTOM_RACE_SLOT];
  if (block != nullptr) {
    char text[DESCRIPTION_SIZE];
    Race_Description(block, text, sizeof text);
    Set_Font_Style_Shadow_Down(2, description_colors);
    Set_Outline_Color(0, 0);
    Print_Formatted_Paragraph(50, 391, 295, text, JUSTIFY_LEFT);
    if (shown == CUSTOM_RACE_BUTTON) {
      Set_Font_Style_Shadow_Down(4, description_colors);
      Print_Centered(197, 42, last_race_name);
    }
  }
  // The frame is drawn last so that it overlaps the portrait and the text.
  Draw(48, 58, Buffer_Reload(RACE_SELECT_ARCHIVE, RACE_SELECT_FRAME_ENTRY, global_cache_seg));
}

int Race_Selection_Screen(s_player* record) {
  if (record == nullptr) return 0;
  // The caller's inner-screen id and cancel setting are saved here and restored before returning,
  // including when the screen is left early.
  const std::int16_t outer_inner_screen = running_inner_screen;
  running_inner_screen = INNER_SCREEN_RACE_SELECTION;
  // Esc and the right button choose nothing here: Esc is a key of its own
  // (none in network games) and the right button asks for help. The
  // screens that follow get back the cancelling they had.
  const std::int16_t outer_cancel_disabled = mouse_cancel_disabled;
  Disable_Cancel();
  Deactivate_Help_List();
  Clear_Fields();
  Set_Mouse_List(mouse_list_none, 1);
  Fast_Fade_Out();
  Load_Palette(RACE_SELECT_PALETTE, 0, 255);
  custom_flag = 0;
  // The screen opens showing race 3, already highlighted. With old_race at 0, the first draw
  // counts this as a change and loads the race's palette.
  displayed_race = FIRST_DISPLAYED_RACE;
  std::memset(race_button_status, 0, sizeof race_button_status);
  race_button_status[FIRST_DISPLAYED_RACE] = 1;
  Reload_Race_Selection_Screen();
  Set_Race_Select_Help();
  Draw_Background_On_Both_Pages();
  Add_Screen_Fields(false);
  Assign_Auto_Function(Draw_Race_Selection_Screen, RACE_PASS_TICKS);
  old_race = 0;
  Set_Page_Off();
  Draw_Race_Selection_Screen();
  // The first frame is drawn on the off page at full darkness, then the pages are flipped and the
  // palette faded in, so the screen appears without flicker.
  Darken_Palette(100);
  _TOGGLE_PAGES();
  Fast_Fade_In();
  Set_Mouse_List(mouse_list_arrow, 1);

  // -1 keeps the loop running. 1 means a race was accepted and 0 means the screen was left without
  // one; either value ends the loop.
  int result = -1;
  Run_Input_Loop(RACE_PASS_TICKS, [&](int input) {
    // Left the network set-up while a send held the page: nothing more to
    // choose here.
    if (Left_Network_Setup()) {
      result = 0;
      return Loop_Step::kLeave;
    }
    const int under = Button_Of_Field(Scan_Field());
    // The race under the mouse is shown; when the mouse is over no button, the last shown race
    // stays.
    displayed_race = static_cast<std::int16_t>(under >= 0 ? under : old_race);
    const int button = Button_Of_Field(input);
    // Clicks on taken stock races are ignored.
    if (button >= 0 && button < NUM_STOCK_RACES && race_flag[button] == 0) {
      if (!Take_Race(button)) {
        // A refused request can come from leaving the network set-up while waiting, and in that
        // case there is nothing left to report.
        if (Left_Network_Setup()) {
          result = 0;
        } else {
          Show_Text_Box(PT_RACE_TAKEN);
          Draw_Background_On_Both_Pages();
        }
      } else if (custom_flag == 0) {
        Release_Time(CHOICE_WAIT_TICKS);
        Clear_Fields();
        std::memcpy(record->race_specials, race_specials[button], RACE_SPECIALS_SIZE);
        record->race = static_cast<std::uint8_t>(button);
        std::snprintf(record->race_name, RACE_NAME_LEN, "%s", race_names[button]);
        Deactivate_Help_List();
        // Flagged as taken before naming, so the redraws during the popups show it as taken.
        // Give_Race_Back clears the flag again on cancel.
        race_flag[button] = 1;
        if (Name_And_Banner(record, button) == 1) {
          // Only this normal-mode path converts the copied levels itself.
          To_Value_Form(record->race_specials);
          result = 1;
        } else {
          Give_Race_Back(button);
          displayed_race = static_cast<std::int16_t>(button);
          Back_To_Normal_Mode();
          if (Left_Network_Setup()) result = 0;
        }
      } else if (Edit_Stock_Race(record, button) == 1) {
        result = 1;
      } else {
        Leave_Custom_Mode_After_Pick_Screen();
      }
    } else if (button == CUSTOM_RACE_BUTTON) {
      if (custom_flag == 0) {
        custom_flag = 1;
        Add_Screen_Fields(Last_Race_File_Present());
      } else {
        const int r = Edit_Last_Race(record);
        if (r == 1) {
          result = 1;
        } else if (r == 0) {
          Leave_Custom_Mode_After_Pick_Screen();
        }
      }
    } else if (input != 0 && input == escape_field) {
      // Escape leaves the screen with 0 in normal mode, but in custom mode it only rebuilds the
      // normal fields.
      if (custom_flag == 0) {
        result = 0;
      } else {
        custom_flag = 0;
        Add_Screen_Fields(false);
      }
    }
    if (result >= 0) return Loop_Step::kLeave;
    // Another screen or popup asked for a full redraw, so the background is rebuilt on both pages.
    if (FULL_DRAW_SCREEN_FLAG != 0) {
      Draw_Background_On_Both_Pages();
      FULL_DRAW_SCREEN_FLAG = 0;
    }
    Set_Page_Off();
    Copy_Back_To_Off();
    Draw_Race_Selection_Screen();
    return Loop_Step::kPresent;
  });
  Clear_Fields();
  Deactivate_Auto_Function();
  Deactivate_Help_List();
  // Only an accepted race fades out here; on a cancel the palette is left as it is.
  if (result == 1) Fast_Fade_Out();
  running_inner_screen = outer_inner_screen;
  mouse_cancel_disabled = outer_cancel_disabled;
  return result;
}
