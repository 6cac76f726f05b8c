// The hall of fame: the ten best results from "HOF.TZ", the newest entry
// flashing, "C" restoring the default table; and the end of a game, which
// shows the score, enters it and shows the hall of fame.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/score/score.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

namespace {

constexpr int kHofPalette = 12;
constexpr int kHallBackground = 15;
constexpr int kHallPointer = 16;
constexpr int kRowFont = 4;
// Row k of the table has its top at 135 + 29·k, so the tenth row (k = 9) starts at y 396.
constexpr int kHofRowTop = 135;
constexpr int kHofRowStep = 29;
// The flash offset runs from -1 up to this value and back.
constexpr int kFlashTop = 6;
// Fitting the race and difficulty names in other languages than English.
constexpr int kFitFirstFont = 4, kFitLastFont = 1, kFitFirstSpacing = 2;
constexpr int kRaceWidth = 67, kDifficultyWidth = 86;

// Both pictures live in screen_seg's block from Load_Hall_Of_Fame_Screen and are set back to null
// when the screen closes, so they are only valid while it is up.
std::uint8_t* hall_background = nullptr;
std::uint8_t* hall_pointer = nullptr;
std::uint8_t hof_text_colors[8];
// display_order[k].entry is the hof index shown on row k, rebuilt by each
// Init_Hall_Of_Fame_Screen.
s_score_pair display_order[HOF_ENTRIES];
std::int16_t hof_first_draw = 0;
std::int8_t flash_level = 3;
std::int8_t flash_step = 1;
std::uint8_t flash_counter = 0;
int hof_exit_field = 0;
int reset_field = 0;
// The game's new entry could not be written: the hall of fame that follows
// shows the table in memory, not the file left on the disk.
bool entry_unwritten = false;
// These counters and fields go back to the values they were loaded with when the modules reset.
const Initial_Values initial_hall{hof_first_draw, flash_level, flash_step,     flash_counter,
                                  hof_exit_field, reset_field, entry_unwritten};

// Text is clipped to a window from x1 to x2 and 20 pixels down from y, so a long name is cut at
// its column; a right-aligned text ends at x2, and ty lets the caller lower the baseline inside
// that window.
void Clipped_Text(int x1, int y, int x2, int ty, const char* text, bool right) {
  Set_Window(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y),
             static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y + 20));
  Clip_On();
  if (right) {
    Print_Right(x2, ty, text);
  } else {
    Print(x1, ty, text);
  }
  Clip_Off();
  Reset_Window();
}

// Only every sixth call moves the level, by flash_step. Starting at 3 going up, it reaches 6 after
// 18 calls, then turns and falls to -1, then rises again. The counter restarts at each turn, so it
// never gets near its 8-bit limit.
void Flash_Step() {
  // Nothing flashes when entry_to_flash is -1 or outside the table.
  if (entry_to_flash < 0 || entry_to_flash >= HOF_ENTRIES) return;
  ++flash_counter;
  if (flash_counter % 6 != 0) return;
  flash_level = static_cast<std::int8_t>(flash_level + flash_step);
  if (flash_level <= -1) {
    flash_step = 1;
    flash_counter = 0;
  } else if (flash_level >= kFlashTop) {
    flash_step = -1;
    flash_counter = 0;
  }
}

bool Hall_Can_Show() {
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(SCORE_ARCHIVE) != 0;
}

}  // namespace

std::int8_t Hall_Of_Fame_Flash_Level() {
  return flash_level;
}

// The entries from the top row down: descending score, equal scores with the
// higher entry first.
void Hall_Of_Fame_Display_Order(s_score_pair* out) {
  // Sort_HOF_Scores leaves the lowest pair first, so the copy is reversed: row 0 gets pairs[9].
  s_score_pair pairs[HOF_ENTRIES];
  Sort_HOF_Scores(pairs);
  for (int k = 0; k < HOF_ENTRIES; ++k) out[k] = pairs[HOF_ENTRIES - 1 - k];
}

s_hall_fonts Hall_Of_Fame_Fonts() {
  // Outside English, each race and difficulty name is fitted into 67 and 86 pixels, from font 4
  // with spacing 2 down to font 1. The smallest font and spacings found over all ten entries are
  // kept, so every row uses one style.
  if (settings.language == LANGUAGE_ENGLISH) return {kRowFont, 1, 1};
  s_hall_fonts fit{kFitFirstFont, kFitFirstSpacing, kFitFirstSpacing};
  for (int n = 0; n < HOF_ENTRIES; ++n) {
    char race[HOF_TEXT + 1];
    // The race name is copied with at most HOF_TEXT characters, so the fitting always gets a
    // terminated string.
    std::snprintf(race, sizeof race, "%.*s", HOF_TEXT, hof.race_name[n]);
    Set_Fitted_Font_Style(race, hof_text_colors, kFitFirstFont, kFitFirstSpacing, -1, kRaceWidth,
                          kFitLastFont);
    fit.font = std::min(fit.font, Get_Font_Style());
    fit.race_spacing = std::min(fit.race_spacing, Get_Font_Spacing());
    Set_Fitted_Font_Style(Difficulty_Name(hof.difficulty[n]), hof_text_colors, kFitFirstFont,
                          kFitFirstSpacing, -1, kDifficultyWidth, kFitLastFont);
    fit.font = std::min(fit.font, Get_Font_Style());
    fit.difficulty_spacing = std::min(fit.difficulty_spacing, Get_Font_Spacing());
  }
  return fit;
}

void Draw_Hall_Of_Fame_Screen() {
  const s_hall_fonts fonts = Hall_Of_Fame_Fonts();
  // On the first draw after Init, the screen is cleared to black and no pointer is drawn.
  if (hof_first_draw != 0) {
    Fill(0, 0, 639, 479, 0);
    if (hall_background != nullptr) Draw(0, 0, hall_background);
    FULL_DRAW_SCREEN_FLAG = 0;
  } else if (hall_background != nullptr) {
    Draw(0, 0, hall_background);
  }
  for (int k = 0; k < HOF_ENTRIES; ++k) {
    const int y = kHofRowTop + kHofRowStep * k;
    const int n = display_order[k].entry;
    std::uint8_t row[8];
    std::memcpy(row, hof_text_colors, sizeof row);
    // For the flashing entry, colours 1..7 are shifted by flash_level; at level 6 each is raised
    // by 6, and at -1 each is lowered by 1. Colour 0 stays as it is.
    if (n == entry_to_flash) {
      for (int c = 1; c < 8; ++c) row[c] = static_cast<std::uint8_t>(row[c] + flash_level);
    }
    Set_Font_Style(kRowFont, row);
    Set_Font_Spacing(1);
    Clipped_Text(164, y, 281, y, hof.name[n], false);
    Set_Font_Style(fonts.font, row);
    Set_Font_Spacing(fonts.race_spacing);
    // Fitted fonts are bottom-aligned on a 16-pixel line. With a font 10 high, the text starts at
    // y + 6.
    Clipped_Text(292, y, 354, y + 16 - Get_Font_Height(), hof.race_name[n], false);
    Set_Font_Spacing(fonts.difficulty_spacing);
    Clipped_Text(364, y, 449, y + 16 - Get_Font_Height(), Difficulty_Name(hof.difficulty[n]),
                 false);
    Set_Font_Style(kRowFont, row);
    Set_Font_Spacing(1);
    char score[16];
    std::snprintf(score, sizeof score, "%d", hof.score[n]);
    Clipped_Text(458, y, 500, y, score, true);
  }
  if (hof_first_draw == 0 && hall_pointer != nullptr) {
    // The pointer is held at least four pixels inside the right and bottom edges.
    const int x = std::min<int>(Pointer_X(), 636);
    const int y = std::min<int>(Pointer_Y(), 476);
    Clip_On();
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), hall_pointer);
    Clip_Off();
  }
  // The flash steps once per drawn frame, which is why the loop below must be the only caller.
  Flash_Step();
  hof_first_draw = 0;
}

void Init_Hall_Of_Fame_Screen() {
  Clear_Fields();
  hof_first_draw = 1;
  Hall_Of_Fame_Display_Order(display_order);
  for (int k = 0; k < HOF_ENTRIES; ++k) {
    // There is one hidden field per row, from x 139 to 155, aligned with the rows' 29-pixel step.
    Add_Hidden_Field(139, 131 + kHofRowStep * k, 155, 153 + kHofRowStep * k, "", -1);
  }
  // A click anywhere on the screen or Escape gives this field, which leaves the hall of fame.
  hof_exit_field = Add_Hidden_Field(0, 0, 639, 479, "\x1b", -1);
  reset_field = Add_Multi_Hot_Key_Field("C");
  qov_font_colors_offset = 240;
  std::memcpy(hof_text_colors, Font_Colors2(kRowFont, 239, 244), sizeof hof_text_colors);
  flash_level = 3;
  flash_step = 1;
  flash_counter = 0;
  draw_fields_flag = 0;
  Set_Mouse_List(mouse_list_none, 1);
  // The page goes black before the palette is loaded, and the palette is darkened fully. The first
  // frame is then drawn unseen, and Fast_Fade_In brings it up.
  Fast_Fade_Out();
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  Toggle_Pages();
  Load_Palette(kHofPalette, 0, 255);
  Set_Palette_Changes(0, 255);
  Refresh_Palette();
  Darken_Palette(100);
  Copy_Difficulty_Names();
  Set_Page_Off();
  Draw_Hall_Of_Fame_Screen();
  Clear_Palette_Changes(0, 255);
  Fast_Fade_In();
  Copy_Off_To_Back();
  Toggle_Pages();
  draw_fields_flag = 1;
  if (hall_background != nullptr) Draw_Palette(hall_background);
}

void Load_Hall_Of_Fame_Screen() {
  Allocate_First_Block(screen_seg, 1);
  hall_background = Far_Reload_Next(SCORE_ARCHIVE, kHallBackground, screen_seg);
  hall_pointer = Far_Reload_Next(SCORE_ARCHIVE, kHallPointer, screen_seg);
}

void Hall_Of_Fame_Screen(int entry) {
  Log_Service_Call("Hall_Of_Fame_Screen", {entry});
  entry_to_flash = static_cast<std::int16_t>(entry);
  Copy_Difficulty_Names();
  // When the last write failed, the table in memory is used rather than the file being re-read.
  const bool keep_table = entry_unwritten;
  entry_unwritten = false;
  // If the file cannot be read, a table whose version differs from HOF_VERSION is replaced by the
  // default one, and the data is sorted either way.
  if (!keep_table && !Read_HOF_File()) {
    // A table entered this game but not written is kept as it is.
    if (hof.version != HOF_VERSION) Create_Default_HOF_File();
    Move_Sorted_HOF_Data();
  }
  // Without a screen, input or score archive, the table is still read but the screen is skipped.
  if (!Hall_Can_Show()) {
    current_screen = return_screen;
    return;
  }
  Disable_Cancel();
  Deactivate_Help_List();
  Load_Hall_Of_Fame_Screen();
  Init_Hall_Of_Fame_Screen();
  score_screen_up = HALL_OF_FAME_UP;
  // The loop draws every frame itself (a redraw callback too would step
  // the flashing twice a frame).
  Run_Input_Loop(
      2,
      [&](int field) {
        // Field numbers are compared by their absolute value, so a negative input counts as the
        // same field.
        const int input = std::abs(field);
        if (input != 0 && input == hof_exit_field) return Loop_Step::kLeave;
        if (input != 0 && input == reset_field) {
          // "C" rebuilds the default table, stops the flashing and sets the screen up again from
          // its first draw.
          Create_Default_HOF_File();
          Move_Sorted_HOF_Data();
          entry_to_flash = -1;
          Init_Hall_Of_Fame_Screen();
          return Loop_Step::kNext;
        }
        Set_Page_Off();
        Draw_Hall_Of_Fame_Screen();
        return Loop_Step::kPresent;
      },
      Page_Toggle::kPlain);
  score_screen_up = 0;
  Enable_Cancel();
  Fast_Fade_Out();
  current_screen = return_screen;
  Clear_Fields();
  Deactivate_Auto_Function();
  Set_Mouse_List(mouse_list_arrow, 1);
  // The pictures' block is given up here, so the pointers are cleared with it.
  hall_background = hall_pointer = nullptr;
}

void End_Of_Game_Hi_Score(int p) {
  Log_Service_Call("End_Of_Game_Hi_Score", {p});
  // An invalid player index goes straight to the main menu, with no score or hall of fame shown.
  if (p < 0 || p >= MAX_PLAYERS) {
    current_screen = SCREEN_MAIN_MENU;
    previous_screen = SCREEN_HALL_OF_FAME;
    return;
  }
  const int score = Hi_Score_Screen(p);
  Deactivate_Auto_Function();
  // A negative place means the score does not enter the table, and nothing flashes.
  const int place = Hall_Of_Fame_Place(score);
  int flash = -1;
  if (place >= 0) {
    // A player marked as cheating gets a warning and no entry, but the hall of fame is still
    // shown.
    if (player[p].cheated != 0) {
      Warning_Box(Q_Message(QS_CHEATER_NOT_ENTERED));
      Set_Mouse_List(mouse_list_arrow, 1);
    } else {
      int top = 0;
      // The best score is taken before entering, so a tie with it also counts as a new high score.
      // For example, with a top of 900, a score of 900 gets the new-high-score message.
      for (int k = 0; k < HOF_ENTRIES; ++k) top = std::max<int>(top, hof.score[k]);
      char text[160];
      char name[EMPEROR_NAME_LEN + 1];
      std::snprintf(name, sizeof name, "%.*s", EMPEROR_NAME_LEN, player[p].emperor_name);
      std::snprintf(text, sizeof text,
                    Q_Message(score >= top ? QS_NEW_HIGH_SCORE : QS_HALL_OF_FAME_ENTRY), name);
      Warning_Box(text);
      Enter_Hall_Of_Fame(place, p, score);
      // A nonzero result from Write_HOF_File marks the entry as unwritten. Hall_Of_Fame_Screen
      // then shows the table in memory and clears the mark.
      entry_unwritten = Write_HOF_File() != 0;
      flash = place;
    }
  }
  // The flashing row is the newly entered place, or -1 when there was no entry.
  Hall_Of_Fame_Screen(flash);
  current_screen = SCREEN_MAIN_MENU;
  previous_screen = SCREEN_HALL_OF_FAME;
}
