// The scrolling credits of the main menu.
#include "game/newgame/menu/credits.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "game/model/texts.h"
#include "game/ui/screen.h"

// Parsed lines of the current archive; max_credits is their count capped at INT16_MAX and bounds
// the drawing loop.
std::vector<s_credit_line> credits;
std::int16_t max_credits;
std::int16_t credit_y = CREDITS_FIRST_Y;
// Frames left to wait before scrolling resumes.
std::int16_t delay_count;
// Draw_Credits does nothing while this is 0; Init_Credits sets it.
std::uint8_t credits_enabled;

namespace {

constexpr const char* DEFAULT_CREDITS_ARCHIVE = "CREDITS.LBX";
constexpr int CREDIT_DOT_STEP = 4;

// Layout of the current language: Copy_Credit_String_To_Bitmap reads column_one, and Draw_Credits
// reads the font settings.
s_credits_layout layout;
// One line's bitmap, reused for every line of every frame.
std::vector<std::uint8_t> line_bitmap;

const Initial_Values initial_credits{credit_y};

// Module reset: empties the list, restores the English layout and frees the bitmap; credit_y is
// handed to Initial_Values instead.
void Reset_Credits() {
  credits.clear();
  max_credits = 0;
  delay_count = 0;
  credits_enabled = 0;
  layout = Credits_Layout(LANGUAGE_ENGLISH);
  line_bitmap.clear();
}

Module_Reset_Registration reset_credits("credits", Reset_Credits);

// Copies a fixed-size record and forces its last byte to 0, so a record without a terminator still
// yields a string.
void Copy_Credit_Text(char* out, const char* record) {
  std::memcpy(out, record, CREDIT_TEXT_SIZE);
  out[CREDIT_TEXT_SIZE - 1] = '\0';
}

// Where a line stands: across the window's top edge, across its bottom
// edge, or between (integer division and remainder keep the sign of the
// dividend).
enum class Line_Place { kInside, kTop, kBottom };
Line_Place Place_Of(int line) {
  if (credit_y <= CREDITS_Y1 && line == (CREDITS_Y1 - credit_y) / CREDIT_LINE_HEIGHT)
    return Line_Place::kTop;
  if (line == (CREDITS_Y2 - credit_y) / CREDIT_LINE_HEIGHT) return Line_Place::kBottom;
  return Line_Place::kInside;
}

}  // namespace

// Each layout gives the archive, column_one, font_style and font_spacing; any language not listed
// gets the default archive.
s_credits_layout Credits_Layout(int language) {
  switch (language) {
    case LANGUAGE_GERMAN:
      return {"GERCRDTS.LBX", 154, 2, 2};
    case LANGUAGE_FRENCH:
      return {"FRECRDTS.LBX", 164, 2, 1};
    case LANGUAGE_SPANISH:
      return {"SPACRDTS.LBX", 146, 2, 1};
    case LANGUAGE_ITALIAN:
      return {"ITACRDTS.LBX", 146, 2, 1};
    default:
      return {DEFAULT_CREDITS_ARCHIVE, 124, 3, 1};
  }
}

std::vector<s_credit_line> Parse_Credits(const char* const* records, int record_count) {
  std::vector<s_credit_line> lines;
  // Null records or a count below 1 give an empty list.
  if (records == nullptr || record_count < 1) return lines;
  char count_text[CREDIT_TEXT_SIZE];
  Copy_Credit_Text(count_text, records[0]);
  // Text that is not a number reads as 0, and the clamp cuts the count to the pairs present: 7
  // records with a stated 5 give 3 lines, and a negative count gives none.
  const long stated = std::strtol(count_text, nullptr, 10);
  const long present = (record_count - 1) / 2;
  const long n = std::clamp<long>(stated, 0, present);
  lines.resize(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) {
    Copy_Credit_Text(lines[i].left, records[1 + 2 * i]);
    Copy_Credit_Text(lines[i].right, records[2 + 2 * i]);
  }
  return lines;
}

void Init_Credits(const char* archive) {
  credits.clear();
  const int count = Get_Farload_Data_Record_Count(archive, 0);
  if (count > 0) {
    // Reads every record of entry 0 into one buffer of count * CREDIT_TEXT_SIZE bytes; the parsed
    // lines are copies, so the buffer can go when this returns.
    std::vector<char> bytes(static_cast<std::size_t>(count) * CREDIT_TEXT_SIZE);
    Farload_Data_Static(archive, 0, bytes.data(), 0, static_cast<std::uint16_t>(count),
                        CREDIT_TEXT_SIZE);
    std::vector<const char*> records;
    for (int r = 0; r < count; ++r) records.push_back(bytes.data() + r * CREDIT_TEXT_SIZE);
    credits = Parse_Credits(records.data(), count);
  }
  max_credits = static_cast<std::int16_t>(std::min<std::size_t>(credits.size(), INT16_MAX));
  // Enabled even with no lines; Draw_Credits then draws nothing and keeps restarting.
  credits_enabled = 1;
  delay_count = 0;
  credit_y = CREDITS_FIRST_Y;
  line_bitmap.assign(Get_Bitmap_Size(CREDIT_LINE_WIDTH, CREDIT_LINE_HEIGHT), 0);
}

void Load_Credits() {
  layout = Credits_Layout(Current_Language());
  // A language without its own credits shows the first.
  if (!Archive_Exists(layout.archive)) layout.archive = DEFAULT_CREDITS_ARCHIVE;
  Init_Credits(layout.archive);
}

void Restart_Credits() {
  delay_count = CREDITS_RESTART_DELAY;
  credit_y = CREDITS_FIRST_Y;
}

// Fills eight colours: entry 0 straight from the base table, entries 1 to 3 from it plus the
// shift, and entries 4 to 7 repeating entry 3 plus the shift, each clamped to 0..255.
void Credit_Line_Colors(int line, std::uint8_t* colors) {
  static const std::uint8_t kTop[4] = {212, 217, 215, 217};
  static const std::uint8_t kBottom[4] = {211, 213, 212, 213};
  static const std::uint8_t kInside[4] = {213, 220, 218, 220};
  const std::uint8_t* base = kInside;
  int shift = 0;
  switch (Place_Of(line)) {
    case Line_Place::kTop:
      base = kTop;
      // Remainders keep the dividend's sign, so the top line dims: with credit_y at 170, (170 -
      // 179) % 14 is -9, divided by 3 is -3, and the shift is -6.
      shift = 2 * (((credit_y - CREDITS_Y1) % CREDIT_LINE_HEIGHT) / 3);
      break;
    case Line_Place::kBottom:
      base = kBottom;
      // With credit_y at 400, (422 - 400) % 14 is 8, divided by 4 is 2, and the shift is 4.
      shift = 2 * (((CREDITS_Y2 - credit_y) % CREDIT_LINE_HEIGHT) / 4);
      break;
    case Line_Place::kInside:
      break;
  }
  for (int i = 0; i < 8; ++i) {
    const int c = base[std::min(i, 3)] + (i >= 1 ? shift : 0);
    colors[i] = static_cast<std::uint8_t>(std::clamp(c, 0, 255));
  }
}

void Copy_Credit_String_To_Bitmap(int line, std::uint8_t* bitmap) {
  if (line < 0 || line >= static_cast<int>(credits.size()) || bitmap == nullptr) return;
  const s_credit_line& l = credits[line];
  Create_Blank_Bitmap(CREDIT_LINE_WIDTH, CREDIT_LINE_HEIGHT, bitmap);
  if (l.left[0] != 0) Print_To_Bitmap(0, 0, l.left, bitmap);
  // A line with only one text gets no dots: a left text alone stays at x 0, and a right text alone
  // goes to its column.
  if (l.left[0] == 0 || l.right[0] == 0) {
    if (l.right[0] != 0) Print_To_Bitmap(layout.column_one + CREDIT_DOT_STEP, 0, l.right, bitmap);
    return;
  }
  // Dots every 4 pixels from just past the left text up to the right column: a left text 50 wide
  // with column_one at 124 gets dots at 54, 58 and so on up to 122.
  for (int x = Get_String_Width(l.left) + CREDIT_DOT_STEP; x < layout.column_one;
       x += CREDIT_DOT_STEP)
    Print_To_Bitmap(x, 0, ".", bitmap);
  Print_To_Bitmap(layout.column_one + CREDIT_DOT_STEP, 0, l.right, bitmap);
}

void Draw_Credits() {
  if (credits_enabled == 0) return;
  // While pausing, each call only counts down and draws nothing.
  if (delay_count > 0) {
    --delay_count;
    return;
  }
  credit_y = static_cast<std::int16_t>(credit_y - 2);
  // The bitmap is allocated here if a reset freed it and Init_Credits has not run since.
  if (line_bitmap.empty())
    line_bitmap.assign(Get_Bitmap_Size(CREDIT_LINE_WIDTH, CREDIT_LINE_HEIGHT), 0);
  // The previous window is saved before the clipped drawing and restored after it.
  Save_Window();
  Set_Window(CREDITS_X1, CREDITS_Y1, CREDITS_X2, CREDITS_Y2);
  Clip_On();
  for (int i = 0; i < max_credits; ++i) {
    const int y = credit_y + CREDIT_LINE_HEIGHT * i;
    // Lines lie in screen order, so lines wholly above the window are skipped and the first line
    // below it ends the loop.
    if (y + CREDIT_LINE_HEIGHT <= CREDITS_Y1) continue;
    if (y > CREDITS_Y2) break;
    std::uint8_t colors[8];
    Credit_Line_Colors(i, colors);
    Set_Font_Style_Outline(layout.font_style, colors);
    Set_Font_Spacing(layout.font_spacing);
    Set_Outline_Color(CREDITS_OUTLINE_COLOR, CREDITS_OUTLINE_COLOR);
    {
      // The lines across the window's edges dim as they come and go: a
      // passing effect, read once they are inside.
      std::optional<Text_Check_Passing> passing;
      if (Place_Of(i) != Line_Place::kInside) passing.emplace();
      Copy_Credit_String_To_Bitmap(i, line_bitmap.data());
    }
    Draw(static_cast<std::int16_t>(CREDITS_X1), static_cast<std::int16_t>(y), line_bitmap.data());
  }
  Clip_Off();
  Restore_Window();
  // Once the last line has passed the window's top, the list starts again.
  if (credit_y + CREDIT_LINE_HEIGHT * max_credits < CREDITS_Y1) Restart_Credits();
}
