// The score screen shown when a game ends: one line per term with its
// value, the pictures of the population, of the eliminated empires and of
// the captured colonists, and the total with the race picks' percentage.
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/score/score.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

// Set to SCORE_SCREEN_UP only while the screen's input loop runs, and set back to 0 after it.
std::int16_t score_screen_up = 0;

namespace {

constexpr int kScorePalette = SCORE_SCREEN_PALETTE;
// Left edge of the score lines and of the picture rows.
constexpr int kLineX = 140;
constexpr int kValueRight = 499;
// A 20-pixel picture plus a 2-pixel gap, matching Draw_Colonist's 20-by-20 square.
constexpr int kPictureStep = 22;
constexpr int kPicturesPerRow = 25;
constexpr int kScoreFont = 4;
constexpr int kScoreNameFont = 1;

// Entry numbers in SCORE.LBX: the background, the frame, then one picture per stock race from
// entry 2 on.
enum : int {
  SCORE_BACKGROUND = 0,
  SCORE_FRAME = 1,
  SCORE_RACES = 2,
};

// These point into screen_seg and are cleared when the screen closes, since that block is reused.
std::uint8_t* background = nullptr;
std::uint8_t* frame_picture = nullptr;
std::uint8_t* race_pictures[SCORE_RACE_PICTURES];
std::uint8_t score_text_colors[8];
// Nonzero makes the next Draw_Hi_Score_Screen clear the whole screen first; Fade_Into_Screen
// receives its address.
std::int16_t score_first_draw = 0;
// The running vertical cursor: each line and picture row draws at it and moves it down, so the
// drawing order decides the layout.
std::int16_t line_y = 0;
int score_player = 0;
const Initial_Values initial_score_screen{score_screen_up, score_first_draw, line_y, score_player};

// A colonist without a picture: a square of the race's colour with its
// initial.
void Draw_Colonist(int x, int y, int race) {
  // A race outside the colour table is drawn with race 0's colour and initial.
  const int r = race >= 0 && race < SCORE_RACE_CHIPS ? race : 0;
  Fill(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
       static_cast<std::int16_t>(x + 19), static_cast<std::int16_t>(y + 19),
       SCORE_RACE_CHIP_COLORS[r]);
  // A 20-by-20 outline in colour 15 around the filled square.
  Box(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 20, 20, 1, 15);
  const char* name = race_names[r];
  char initial[2] = {name != nullptr && name[0] != '\0' ? name[0] : '?', '\0'};
  Set_Font_Style(kScoreNameFont, score_text_colors);
  Print_Centered(x + 10, y + 6, initial);
}

// The dots after a label printed at (x, y) while they stay left of the
// stop; answers where they stopped.
int Print_Dots(int x, int y, const char* label, int stop) {
  Set_Font_Style(kScoreFont, Font_Colors2(kScoreFont, 208, 209));
  Set_Font_Spacing(1);
  // The dot's width sets the step; if it is zero, the loop is skipped instead of never ending.
  const int dot = Get_String_Width(".");
  // The dots start one dot width after the end of the label.
  int dx = x + Get_String_Width(label) + dot;
  while (dot > 0 && dx < stop) {
    Print(dx, y, ".");
    dx += dot;
  }
  // Back to the line colours after the dots' own colours 208 and 209, for the value printed next.
  Set_Font_Style(kScoreFont, score_text_colors);
  Set_Font_Spacing(1);
  return dx;
}

void Dots_And_Value(int x, int y, const char* label, const char* value, int right) {
  // The dots stop 3 pixels short of the right-aligned value's left edge.
  Print_Dots(x, y, label, right - (Get_String_Width(value) + 3));
  Print_Right(right, y, value);
}

void Print_Score_String(int y, const char* label, int value) {
  Set_Font_Style(kScoreFont, score_text_colors);
  Set_Font_Spacing(1);
  // Label and value sit 4 pixels right of and below the line's y.
  Print(kLineX + 4, y + 4, label);
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  Dots_And_Value(kLineX + 4, y + 4, label, text, kValueRight);
}

// A line's pictures: the population's (population) or the captured
// colonists', in rows of 25 below the line; the colony screen's pictures
// of the colonists, in this screen's colours when the colony pictures
// bring their palette.
void Draw_Pop(int count, bool population) {
  // The colony screen's remap colours are taken once for all pictures, and not at all when there
  // is none to draw.
  const bool remap = count > 0 && Take_Colonist_Remap_Colors();
  for (int k = 0; k < count; ++k) {
    const int x = kLineX + kPictureStep * (k % kPicturesPerRow);
    const int y = line_y + kPictureStep * (k / kPicturesPerRow);
    int race = 0;
    std::uint8_t* picture = nullptr;
    if (population) {
      const s_pop_picture& pic = hi.pop_pictures[k];
      picture = Colony_Pop_Anim(pic.colony, pic.unit);
      if (pic.colony >= 0 && pic.colony < MAX_COLONIES && pic.unit >= 0 &&
          pic.unit < MAX_POPULATION_UNITS) {
        const int code = Pop_Race(colony[pic.colony].pop_unit[pic.unit]);
        race = code < MAX_PLAYERS ? player[code].race : 0;
      }
    } else {
      race = hi.captured_picture_races[k];
      picture = Race_Conquered_Anim(race);
    }
    if (picture == nullptr) {
      // A picture that cannot be had is replaced by the race's coloured square with its initial.
      Draw_Colonist(x, y, race);
    } else if (remap) {
      Remap_Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture);
    } else {
      Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture);
    }
  }
  line_y = static_cast<std::int16_t>(
      line_y + (count > 0 ? 28 + kPictureStep * ((count - 1) / kPicturesPerRow) : 3));
}

void Draw_Reg_Pop() {
  Draw_Pop(hi.pop_picture_count, true);
}

void Draw_Cap_Pop() {
  Draw_Pop(hi.captured_picture_count, false);
}

// The first line, at a fixed place; the lines below follow it.
void Draw_Time_Score(const char* label, int value) {
  Print_Score_String(139, label, value);
  // 146 is 7 below the first line's 139, matching the 2-pixel gap Draw_Generic_Score leaves after
  // its 4-pixel offset.
  line_y = static_cast<std::int16_t>(Get_Font_Height() + 146);
}

void Draw_Generic_Score(const char* label, int value) {
  Print_Score_String(line_y, label, value);
  // The next line starts one font height plus 2 pixels lower.
  line_y = static_cast<std::int16_t>(line_y + Get_Font_Height() + 2);
}

void Draw_Eliminated_Race_Pictures() {
  const s_player& p = player[score_player];
  int x = 142;
  int last_height = -1;
  // Only empires with a nonzero elimination date are pictured, side by side from x 142.
  for (int j = 0; j < NUM_PLAYERS && j < MAX_PLAYERS; ++j) {
    const std::int16_t v = p.eliminated_on[j];
    if (v == 0) continue;
    // A race without a stock picture uses race 0's picture.
    const int race = player[j].race < SCORE_RACE_PICTURES ? player[j].race : 0;
    std::uint8_t* picture = race_pictures[race];
    if (picture == nullptr) continue;
    std::int16_t w = 0, h = 0;
    Get_Bitmap_Dimensions(picture, &w, &h);
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(line_y + 2), picture);
    // The window clips the date and name to the picture, so a long emperor name cannot spill onto
    // the next picture.
    Set_Window(static_cast<std::int16_t>(x), static_cast<std::int16_t>(line_y + 2),
               static_cast<std::int16_t>(x + w - 1), static_cast<std::int16_t>(line_y + 1 + h));
    Clip_On();
    Set_Font_Style_Outline(kScoreNameFont, score_text_colors);
    Set_Outline_Color(2, 1);
    Set_Font_Spacing(1);
    char date[16];
    Elimination_Date_Text(v, date, sizeof date);
    Print_Centered(x + w / 2, line_y + 3, date);
    const char* name = player[j].emperor_name;
    char bounded[EMPEROR_NAME_LEN + 1];
    std::snprintf(bounded, sizeof bounded, "%.*s", EMPEROR_NAME_LEN, name);
    const int ny = line_y + 2 + h - Get_Font_Height() - 1;
    // A name wider than the picture is printed from its left edge and cut at the right by the
    // clip; a shorter one is centred.
    if (Get_String_Width(bounded) > w) {
      Print(x + 1, ny, bounded);
    } else {
      Print_Centered(x + w / 2, ny, bounded);
    }
    Clip_Off();
    Reset_Window();
    if (frame_picture != nullptr) {
      Draw(static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(line_y + 1), frame_picture);
    }
    Box(static_cast<std::int16_t>(x - 2), line_y, static_cast<std::int16_t>(w + 3),
        static_cast<std::int16_t>(h + 3), 1, 75);
    Box(static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(line_y + 1),
        static_cast<std::int16_t>(w + 1), static_cast<std::int16_t>(h + 1), 1, 15);
    x += w + 4;
    last_height = h;
  }
  // The cursor moves down by the last picture's height plus 4; with no eliminated empire it stays
  // put.
  if (last_height >= 0) line_y = static_cast<std::int16_t>(line_y + last_height + 4);
}

void Draw_Elimination_Score(const char* label, int value) {
  Draw_Generic_Score(label, value);
  Draw_Eliminated_Race_Pictures();
}

void Draw_Captured_Colonies_Score(const char* label, int value) {
  Draw_Generic_Score(label, value);
  Draw_Cap_Pop();
}

void Draw_Total_Score() {
  const int y = line_y + 6;
  char value[48];
  // With a modifier of 100 the two totals are equal and only the number is shown; otherwise the
  // form is "(total x modifier) final".
  if (hi.final_score == hi.total) {
    std::snprintf(value, sizeof value, "%d", hi.final_score);
  } else {
    char modifier[16];
    if (hi.modifier < 100) {
      // The modifier is a percentage shown as a decimal: 85 prints ".85" and 125 prints "1.25".
      std::snprintf(modifier, sizeof modifier, ".%d", hi.modifier);
    } else {
      std::snprintf(modifier, sizeof modifier, "%d.%d", hi.modifier / 100, hi.modifier % 100);
    }
    std::snprintf(value, sizeof value, "(%d x %s) %d", hi.total, modifier, hi.final_score);
  }
  Set_Font_Style(kScoreFont, score_text_colors);
  Set_Font_Spacing(1);
  const int value_width = Get_String_Width(value);
  const std::uint8_t colors[3] = {209, 210, 209};
  // Three rows of lines, 2 pixels wider than the value, drawn above where the value will be
  // printed.
  for (int k = 0; k < 3; ++k) Line(500 - (value_width + 2), y + k, 498, y + k, colors[k]);
  const char* label = Q_Message(QS_TOTAL_SCORE);
  Print(144, y + 4, label);
  // The dots up to the lines over the value, and the value where they stop.
  Print(Print_Dots(144, y + 4, label, 500 - (value_width + 2)), y + 4, value);
}

}  // namespace

// The star date kept in 16 bits: dates from 32768 on read back unsigned.
void Elimination_Date_Text(std::int16_t stored, char* text, int size) {
  // Reading the 16 bits as unsigned: a stored -30000 becomes 35536 and prints "3553.6".
  const int v = static_cast<std::uint16_t>(stored);
  std::snprintf(text, static_cast<std::size_t>(size), "%d.%d", v / 10, v % 10);
}

// The score screen's lines, top down.
void Score_Lines(char lines[9][96], int values[9], int* count) {
  int n = 0;
  auto add = [&](const char* text, int value) {
    std::snprintf(lines[n], 96, "%s", text != nullptr ? text : "");
    values[n++] = value;
  };
  char text[96];
  // The time line counts the star dates since the first one, in singular or plural wording.
  const int turns = static_cast<int>(stardate - FIRST_STARDATE);
  Format_Count_Message(text, sizeof text, QS_TIME_SCORE, turns, "%d", "%d", turns);
  add(text, hi.time);
  std::snprintf(text, sizeof text, Q_Message(QS_POPULATION_SCORE), hi.population);
  add(text, hi.population);
  // The elimination line has three wordings: none, one or several empires.
  if (hi.eliminated_count == 0) {
    add(Q_Message(QS_NONE_ELIMINATED), hi.elimination);
  } else {
    std::snprintf(text, sizeof text,
                  Q_Message(hi.eliminated_count == 1 ? QS_ONE_ELIMINATED : QS_N_ELIMINATED),
                  hi.eliminated_count);
    add(text, hi.elimination);
  }
  if (hi.captured_colonists == 1) {
    add(Q_Message(QS_ONE_COLONIST_CAPTURED), hi.captured);
  } else {
    std::snprintf(text, sizeof text, Q_Message(QS_COLONISTS_CAPTURED), hi.captured_colonists);
    add(text, hi.captured);
  }
  add(Q_Message(QS_TECHNOLOGY_SCORE), hi.technology);
  add(Q_Message(QS_SPECIAL_STAR_SCORE), hi.special_star);
  add(Q_Message(QS_ATTACKERS_SCORE), hi.attackers);
  if (hi.council > 0) add(Q_Message(QS_COUNCIL_SCORE), hi.council);
  *count = n;
}

void Draw_Hi_Score_Screen() {
  if (score_first_draw != 0) {
    // Runs only on the first draw, since score_first_draw is cleared straight after.
    Fill(0, 0, 639, 479, 0);
    score_first_draw = 0;
  }
  if (background != nullptr) Draw(0, 0, background);
  char lines[9][96];
  int values[9];
  int n = 0;
  Score_Lines(lines, values, &n);
  Set_Font_Style(kScoreFont, score_text_colors);
  // Time, population, elimination and captured colonists always come first.
  Draw_Time_Score(lines[0], values[0]);
  Draw_Generic_Score(lines[1], values[1]);
  // The population pictures go right after the population line because Draw_Pop moves line_y below
  // them.
  Draw_Reg_Pop();
  Draw_Elimination_Score(lines[2], values[2]);
  Draw_Captured_Colonies_Score(lines[3], values[3]);
  for (int k = 4; k < n; ++k) Draw_Generic_Score(lines[k], values[k]);
  // The total comes last, below where line_y was left by the lines above.
  Draw_Total_Score();
}

void Load_Hi_Score_Screen() {
  // The background, the frame and the race pictures are then loaded one after another into
  // screen_seg, in the entry order of the archive.
  Allocate_First_Block(screen_seg, 1);
  background = Far_Reload_Next(SCORE_ARCHIVE, SCORE_BACKGROUND, screen_seg);
  frame_picture = Far_Reload_Next(SCORE_ARCHIVE, SCORE_FRAME, screen_seg);
  for (int r = 0; r < SCORE_RACE_PICTURES; ++r) {
    race_pictures[r] = Far_Reload_Next(SCORE_ARCHIVE, SCORE_RACES + r, screen_seg);
  }
}

void Get_Hi_Score_Colors() {
  // Copies the 8 font colours once, so later font changes cannot alter them.
  std::memcpy(score_text_colors, Font_Colors2(kScoreFont, 208, 210), sizeof score_text_colors);
}

int Add_Hi_Score_Screen_Fields() {
  // One hidden field over the whole 640-by-480 screen bound to Escape; its number tells the loop
  // when to leave.
  return Add_Hidden_Field(0, 0, 639, 479, "\x1b", -1);
}

bool Score_Screen_Can_Show() {
  // Needs both drawing buffers, a way to get input and the score archive; without them the score
  // is worked out but not shown.
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(SCORE_ARCHIVE) != 0;
}

int Hi_Score_Screen(int p) {
  if (p < 0 || p >= MAX_PLAYERS) return 0;
  Deactivate_Help_List();
  if (!Read_HOF_File()) {
    // The default table is written in descending order, so it is sorted here as Read_HOF_File
    // would have done.
    Create_Default_HOF_File();
    Move_Sorted_HOF_Data();
  }
  // The record is cleared and scored_player set before Calculate_Hi_Scores, which takes its
  // modifier from that field.
  std::memset(&hi, 0, sizeof hi);
  score_player = p;
  hi.scored_player = static_cast<std::int16_t>(p);
  Calculate_Hi_Scores(p);
  if (!Score_Screen_Can_Show()) {
    current_screen = return_screen;
    // The screen cannot be shown, so the score is returned without the pictures being built.
    return hi.final_score;
  }
  // Both picture lists keep the game's random sequence where it was, so showing the screen does
  // not change later draws.
  Set_Hi_Score_Pop_Icon_Ids(p);
  Build_Captured_Colonists_Array(p);
  Clear_Fields();
  Load_Hi_Score_Screen();
  Get_Hi_Score_Colors();
  const int exit_field = Add_Hi_Score_Screen_Fields();
  Fade_Into_Screen(Draw_Hi_Score_Screen, &score_first_draw, kScorePalette);
  Update_Glass_Remap_Colors();
  score_screen_up = SCORE_SCREEN_UP;
  // The inner screen that was running is saved and put back once the loop ends.
  const std::int16_t outer_inner_screen = running_inner_screen;
  running_inner_screen = INNER_SCREEN_SCORE;
  // The loop draws every frame itself: no redraw callback besides.
  Run_Input_Loop(
      2,
      [&](int input) {
        // The exit field may come back as its number or its negative; either one ends the loop.
        if (input == exit_field || -input == exit_field) return Loop_Step::kLeave;
        Set_Page_Off();
        Draw_Hi_Score_Screen();
        return Loop_Step::kPresent;
      },
      Page_Toggle::kPlain);
  score_screen_up = 0;
  running_inner_screen = outer_inner_screen;
  Set_Page_Off();
  // A last draw, copied to the back page, leaves the screen's image in place after the loop.
  Draw_Hi_Score_Screen();
  Copy_Off_To_Back();
  Set_Refresh_Stencil();
  current_screen = return_screen;
  Clear_Fields();
  Deactivate_Auto_Function();
  // The pictures live in screen_seg, so the pointers are cleared before that block is reused
  // elsewhere.
  background = frame_picture = nullptr;
  for (auto& r : race_pictures) r = nullptr;
  // The final score after the race picks' percentage, as kept in 16 bits.
  return hi.final_score;
}
