// The credits of the main menu: a list of lines, each a left text and a
// right text joined by dots, scrolling up through a window below the title
// and starting over after a pause once the whole list has passed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int CREDIT_TEXT_SIZE = 127;  // one text of a line, its end included
constexpr int CREDITS_FIRST_Y = 422;   // where the first line starts
constexpr int CREDITS_RESTART_DELAY = 10;
constexpr int CREDIT_LINE_HEIGHT = 14;
constexpr int CREDIT_LINE_WIDTH = 289;
// The colour that edges the letters of every line: the interface black, on
// which their light tans read at 8:1 or more (the glass red at 253 stood at
// 2.4:1 to them).
constexpr int CREDITS_OUTLINE_COLOR = 1;
// The window the lines scroll through (inclusive).
constexpr int CREDITS_X1 = 66, CREDITS_Y1 = 179, CREDITS_X2 = 354, CREDITS_Y2 = 422;

struct s_credit_line {
  char left[CREDIT_TEXT_SIZE];
  char right[CREDIT_TEXT_SIZE];
};
static_assert(sizeof(s_credit_line) == 254);

// Layout of the credits in a language.
struct s_credits_layout {
  const char* archive;
  std::int16_t column_one;  // x of the right column in the line
  std::int16_t font_style;
  std::int16_t font_spacing;
};
s_credits_layout Credits_Layout(int language);

extern std::vector<s_credit_line> credits;
extern std::int16_t max_credits;
extern std::int16_t credit_y;
extern std::int16_t delay_count;
extern std::uint8_t credits_enabled;

// The lines of a credits entry (a record entry of 127-byte texts: record 0
// the line count as decimal text, then left and right text of each line).
// The count is cut to the lines present and every text is terminated.
std::vector<s_credit_line> Parse_Credits(const char* const* records, int record_count);

// Reads the credits of the language and starts them (no pause).
void Load_Credits();
void Init_Credits(const char* archive);
// Back to the start after a pause.
void Restart_Credits();
// One frame of the scroll into the off page.
void Draw_Credits();
// Line i into the 289 x 14 bitmap in the current font.
void Copy_Credit_String_To_Bitmap(int line, std::uint8_t* bitmap);
// The colour list of line i at the present scroll position.
void Credit_Line_Colors(int line, std::uint8_t* colors);
