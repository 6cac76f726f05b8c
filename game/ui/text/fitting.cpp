// Fitting text: squeezing a line or a paragraph into its room by narrowing
// spaces, letter spacing and font size, the fitted font, the font ramps and
// the small operations on the library's font state.
#include <algorithm>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "game/ui/paragraph.h"
#include "game/ui/text.h"

// The smallest space width a squeeze may narrow to, indexed by the font style clamped to 0..5 (see
// Style_Limit).
const std::int16_t space_limits[6] = {0, 1, 1, 1, 2, 3};
// The shared result buffer of Font_Colors, Font_Colors2 and Min_Font_Colors. Each call overwrites
// it and returns a pointer to it, so a caller that needs two ramps at once must copy the first, as
// the Get_Qov_ functions do.
std::uint8_t qov_font_colors[8];

namespace {

int Space_Width() {
  // The width of the space character in the current font's width table, which is the value
  // Set_Font_Spacing_Width changes during a squeeze.
  return font_header.current_font_widths[32];
}

// The font state a squeeze changes and puts back.
struct Font_State {
  int space_width;
  int spacing;
  int style;
  int shadow;
  // Only read for vertical centring; Put_Back does not set it.
  int height;
};

Font_State Remember() {
  return {Space_Width(), font_header.current_horizontal_spacing, current_font_style,
          font_header.shadow_flag, Get_Font_Height()};
}

void Put_Back(const Font_State& s) {
  // The style goes back first, and only when it differs. The shadow flag, space width and letter
  // spacing are then set on that font.
  if (current_font_style != s.style) Change_Font_Style(s.style);
  font_header.shadow_flag = static_cast<std::int16_t>(s.shadow);
  Set_Font_Spacing_Width(s.space_width);
  Set_Font_Spacing(s.spacing);
}

int Style_Limit() {
  // Styles outside 0..5 use the nearest end of the table.
  const int s = std::clamp<int>(current_font_style, 0, 5);
  return space_limits[s];
}

}  // namespace

// ------------------------------------------------------------ font state

void Set_Font_Style_With_Shadow(int style, const std::uint8_t* colors, int shadow_mode) {
  Set_Font_Style(style, colors);
  font_header.shadow_flag = static_cast<std::int16_t>(shadow_mode);
}

void Change_Font_Style(int style) {
  // Switches the style but keeps the current colours, the three colour tables, the colour copy and
  // the shadow flag. All are saved, Set_Font_Style is given the current colours, and the rest is
  // written back, so anything Set_Font_Style did to them is undone.
  std::uint8_t current[8], normal[8], highlight[8], special[8], copy[8];
  std::memcpy(current, font_header.current_colors, 8);
  std::memcpy(normal, font_header.normal_colors, 8);
  std::memcpy(highlight, font_header.highlight_colors, 8);
  std::memcpy(special, font_header.special_colors, 8);
  std::memcpy(copy, current_font_color_array, 8);
  const std::int16_t shadow = font_header.shadow_flag;
  Set_Font_Style(style, current);
  std::memcpy(font_header.normal_colors, normal, 8);
  std::memcpy(font_header.highlight_colors, highlight, 8);
  std::memcpy(font_header.special_colors, special, 8);
  std::memcpy(current_font_color_array, copy, 8);
  font_header.shadow_flag = shadow;
}

void Set_Font_Colors(const std::uint8_t* colors) {
  // Both the header's current colours and current_font_color_array are written, so the two stay
  // equal.
  std::memcpy(font_header.current_colors, colors, 8);
  std::memcpy(current_font_color_array, colors, 8);
}

void Get_Font_Colors(std::uint8_t* out) {
  std::memcpy(out, font_header.current_colors, 8);
}

void Increase_Font_Color_Range(int n) {
  // Entry 0 is left as it is. Entries 1..7 rise by n and stop at 255.
  for (int i = 1; i < 8; ++i) {
    const int v = std::min(255, font_header.current_colors[i] + n);
    font_header.current_colors[i] = current_font_color_array[i] = static_cast<std::uint8_t>(v);
  }
}

void Decrease_Font_Color_Range(int n) {
  for (int i = 1; i < 8; ++i) {
    // Entries 1..7 fall by n and stop at 0. Entry 0 is kept.
    const int v = std::max(0, font_header.current_colors[i] - n);
    font_header.current_colors[i] = current_font_color_array[i] = static_cast<std::uint8_t>(v);
  }
}

int Get_Font_Style() {
  return current_font_style;
}

int Get_Font_Spacing() {
  return font_header.current_horizontal_spacing;
}

void Set_Font_Default_Spacing() {
  const int s = std::clamp<int>(current_font_style, 0, 5);
  // The style is clamped to 0..5 to index the default spacing of each style.
  Set_Font_Spacing(font_header.horizontal_spacing[s]);
}

// ----------------------------------------------------------------- ramps

std::uint8_t* Font_Colors2(int style, int a, int b) {
  auto c = [](int v) { return static_cast<std::uint8_t>(v); };
  std::uint8_t* r = qov_font_colors;
  const int offset = qov_font_colors_offset;
  // Styles 0 and 1 give entry 0 = a and b everywhere else. Styles 2 to 4 do the same but set entry
  // 2 to the offset if it is nonzero, else to b - 1 for style 4, else to a + 1 capped at b. For
  // style 3, a = 10, b = 20: {10, 20, 11, 20, 20, 20, 20, 20}. Unknown styles give all zeros.
  switch (style) {
    case 0:
    case 1:
      r[0] = c(a);
      for (int i = 1; i < 8; ++i) r[i] = c(b);
      break;
    case 2:
    case 3:
    case 4: {
      r[0] = c(a);
      for (int i = 1; i < 8; ++i) r[i] = c(b);
      if (offset != 0) {
        r[2] = c(offset);
      } else if (style == 4) {
        r[2] = c(b - 1);
      } else {
        r[2] = c(a + 1 < b ? a + 1 : b);
      }
      break;
    }
    case 5: {
      // For this style entry 0 is 0, whatever a is.
      const std::uint8_t ramp[8] = {0, c(a), c(b - 1), c(b - 1), c(b - 1), c(b), c(b), c(b)};
      std::memcpy(r, ramp, 8);
      break;
    }
    default:
      std::memset(r, 0, 8);
      break;
  }
  // The offset works for one call only. It is cleared every time, even when the style ignored it.
  qov_font_colors_offset = 0;
  return r;
}

void Get_Qov_Font_Colors(int style, int first_color, int second_color, std::uint8_t* out) {
  // Copies out of the shared buffer, so the result outlives the next ramp call.
  std::memcpy(out, Font_Colors2(style, first_color, second_color), 8);
}

std::uint8_t* Font_Colors(int style, int base) {
  static const std::uint8_t steps[6][8] = {{0, 3, 3, 4, 4, 5, 5, 0}, {0, 1, 2, 2, 3, 4, 4, 4},
                                           {0, 1, 2, 3, 4, 5, 6, 6}, {0, 1, 2, 3, 4, 5, 6, 6},
                                           {0, 1, 2, 3, 4, 5, 6, 6}, {0, 0, 1, 1, 2, 3, 4, 4}};
  for (int i = 0; i < 8; ++i) {
    // Each entry is base plus the style's step, and a style outside 0..5 gets base + i. For style
    // 1 and base 100: {100, 101, 102, 102, 103, 104, 104, 104}.
    const int step = (style >= 0 && style < 6) ? steps[style][i] : i;
    qov_font_colors[i] = static_cast<std::uint8_t>(base + step);
  }
  return qov_font_colors;
}

std::uint8_t* Min_Font_Colors(int style, int a, int offset) {
  // Each entry is either a itself or c plus 1 to 4, where c = a + offset. For style 3, a = 50,
  // offset 10: {50, 50, 50, 61, 62, 63, 64, 64}. An unknown style gives a followed by zeros.
  const int c = a + offset;
  auto v = [](int n) { return static_cast<std::uint8_t>(n); };
  std::uint8_t r[8];
  switch (style) {
    case 0: {
      const std::uint8_t t[8] = {v(a),     v(c + 1), v(c + 1), v(c + 2),
                                 v(c + 2), v(c + 3), v(c + 4), v(a)};
      std::memcpy(r, t, 8);
      break;
    }
    case 1: {
      const std::uint8_t t[8] = {v(a), v(c + 1), v(c + 1), v(c + 2),
                                 v(a), v(c + 2), v(c + 3), v(a)};
      std::memcpy(r, t, 8);
      break;
    }
    case 2: {
      const std::uint8_t t[8] = {v(a), v(c + 1), v(c + 1), v(c + 2),
                                 v(a), v(c + 3), v(c + 4), v(c + 4)};
      std::memcpy(r, t, 8);
      break;
    }
    case 3: {
      const std::uint8_t t[8] = {v(a),     v(a),     v(a),     v(c + 1),
                                 v(c + 2), v(c + 3), v(c + 4), v(c + 4)};
      std::memcpy(r, t, 8);
      break;
    }
    case 4:
    case 5: {
      const std::uint8_t t[8] = {v(a),     v(a),     v(c + 1), v(c + 1),
                                 v(c + 2), v(c + 3), v(c + 4), v(c + 4)};
      std::memcpy(r, t, 8);
      break;
    }
    default:
      std::memset(r, 0, 8);
      r[0] = v(a);
      break;
  }
  // The ramp is built in a local array and then copied into the shared buffer.
  std::memcpy(qov_font_colors, r, 8);
  return qov_font_colors;
}

void Get_Qov_Min_Font_Colors(int style, int first_color, int offset, std::uint8_t* out) {
  std::memcpy(out, Min_Font_Colors(style, first_color, offset), 8);
}

int Set_Fitted_Font_Style(const char* text, const std::uint8_t* colors, int start_font,
                          int start_spacing, int shadow_mode, int width_limit, int smallest_font) {
  // A shadow mode of -1 means no shadow.
  const int shadow = shadow_mode == -1 ? 0 : shadow_mode;
  int font = std::clamp(start_font, 0, 5);
  int spacing = start_spacing;
  // At each font the letter spacing is tried from start_spacing down to 1, then the next smaller
  // font is tried from start_spacing again, until the width is below width_limit. For start_font
  // 3, start_spacing 2, smallest_font 2 the order is (3, 2), (3, 1), (2, 2), (2, 1). The last font
  // tried stays set, and when nothing fits the returned width is still at least width_limit.
  while (true) {
    Set_Font_Style_With_Shadow(font, colors, shadow);
    Set_Font_Spacing(spacing);
    const int width = Get_String_Width(text != nullptr ? text : "");
    // The fit is strict: a width equal to the limit does not fit.
    if (width < width_limit) return width;
    if (spacing > 1) {
      --spacing;
    } else if (font - 1 >= std::max(smallest_font, 0)) {
      --font;
      spacing = start_spacing;
    } else {
      return width;
    }
  }
}

// --------------------------------------------------------------- squeezing

void _Squeeze_Print(int x, int y, const char* text, int width, std::uint8_t* bitmap,
                    int justification, int center_vertically) {
  if (text == nullptr) return;
  // Text that already fits is printed with the font as it is, and no state is saved.
  if (Get_String_Width(text) <= width) {
    _Print_String_Daro(x, y, width, text, justification, 1, bitmap);
    return;
  }
  const Font_State start = Remember();
  auto too_wide = [&] { return Get_String_Width(text) > width; };
  int line_y = y;
  // Each pass first narrows the space toward the style's limit, then the letter spacing toward 1,
  // and only then drops to the next smaller style. The space limit is read again after each style
  // change.
  while (too_wide()) {
    while (Space_Width() > Style_Limit() && too_wide()) Set_Font_Spacing_Width(Space_Width() - 1);
    while (too_wide() && font_header.current_horizontal_spacing > 1) {
      Set_Font_Spacing(font_header.current_horizontal_spacing - 1);
    }
    if (!too_wide()) break;
    // At style 0 the squeeze gives up, and the text is printed still too wide.
    if (current_font_style <= 0) break;
    Change_Font_Style(current_font_style - 1);
    // Keeps the smaller font centred on the first font's line. Going from height 16 to 12 moves
    // the line down by 2.
    if (center_vertically) line_y = y + (start.height - Get_Font_Height()) / 2;
  }
  // The shadow flag is set back to its starting value before printing.
  font_header.shadow_flag = static_cast<std::int16_t>(start.shadow);
  _Print_String_Daro(x, line_y, width, text, justification, 1, bitmap);
  // Style, shadow, space width and spacing go back to their starting values, so a squeeze leaves
  // these parts of the font state unchanged.
  Put_Back(start);
}

void Squeeze_Print(int x, int y, const char* text, int width) {
  _Squeeze_Print(x, y, text, width, nullptr, JUSTIFY_LEFT, 1);
}
void Squeeze_Print_To_Bitmap(int x, int y, const char* text, int width, std::uint8_t* bitmap) {
  _Squeeze_Print(x, y, text, width, bitmap, JUSTIFY_LEFT, 1);
}
void Squeeze_Print_Right(int x, int y, const char* text, int width) {
  _Squeeze_Print(x, y, text, width, nullptr, JUSTIFY_RIGHT, 1);
}
void Squeeze_Print_Right_To_Bitmap(int x, int y, const char* text, int width,
                                   std::uint8_t* bitmap) {
  _Squeeze_Print(x, y, text, width, bitmap, JUSTIFY_RIGHT, 1);
}
void Squeeze_Print_Centered(int center_x, int y, const char* text, int width) {
  // center_x is the middle of the box, so its left edge lies half the width to the left.
  // Squeeze_Centered_Print below takes the left edge instead.
  _Squeeze_Print(center_x - width / 2, y, text, width, nullptr, JUSTIFY_CENTER, 1);
}
void Squeeze_Print_Centered_To_Bitmap(int center_x, int y, const char* text, int width,
                                      std::uint8_t* bitmap) {
  _Squeeze_Print(center_x - width / 2, y, text, width, bitmap, JUSTIFY_CENTER, 1);
}
void Squeeze_Centered_Print(int x, int y, const char* text, int width) {
  _Squeeze_Print(x, y, text, width, nullptr, JUSTIFY_CENTER, 1);
}
void Squeeze_Centered_Print_To_Bitmap(int x, int y, const char* text, int width,
                                      std::uint8_t* bitmap) {
  _Squeeze_Print(x, y, text, width, bitmap, JUSTIFY_CENTER, 1);
}
void Squeeze_Print_Full(int x, int y, const char* text, int width) {
  _Squeeze_Print(x, y, text, width, nullptr, JUSTIFY_FULL, 1);
}
void Squeeze_Print_Full_To_Bitmap(int x, int y, const char* text, int width, std::uint8_t* bitmap) {
  _Squeeze_Print(x, y, text, width, bitmap, JUSTIFY_FULL, 1);
}

void _Squeeze_Print_Paragraph(int x, int y, int width, int max_height, const char* text,
                              int justification, std::uint8_t* bitmap, int formatted,
                              int centered) {
  if (text == nullptr) return;
  // Formatted text is measured by the formatted paragraph code and plain text by the plain line
  // breaker. Both measure with the font as it is at that moment.
  auto measure = [&] {
    return formatted ? Get_Formatted_Paragraph_Max_Height(width, text)
                     : _Get_Paragraph_Max_Height(width, text);
  };
  const Font_State start = Remember();
  int height = measure();
  // Each pass narrows the space to the style's limit, measuring after each pixel, and then drops
  // one style. Unlike the one-line squeeze, letter spacing is not changed. The loop ends when the
  // paragraph fits or nothing more can change, and the text is printed either way.
  while (height > max_height) {
    bool changed = false;
    while (height > max_height && Space_Width() > Style_Limit()) {
      Set_Font_Spacing_Width(Space_Width() - 1);
      changed = true;
      height = measure();
    }
    if (height > max_height && current_font_style > 0) {
      Change_Font_Style(current_font_style - 1);
      changed = true;
      height = measure();
    }
    if (!changed) break;
  }
  // With centered set, y is the middle of the box, and the paragraph starts half its measured
  // height above it.
  if (centered) y -= height / 2;
  if (formatted) {
    if (bitmap != nullptr) {
      Print_Formatted_Paragraph_To_Bitmap(x, y, width, text, justification, bitmap);
    } else {
      Print_Formatted_Paragraph(x, y, width, text, justification);
    }
  } else {
    _Print_Paragraph_Daro(x, y, width, text, justification, 1, bitmap);
  }
  Put_Back(start);
}

void Squeeze_Print_Paragraph(int x, int y, int width, int max_height, const char* text,
                             int justification) {
  _Squeeze_Print_Paragraph(x, y, width, max_height, text, justification, nullptr, 0, 0);
}
void Squeeze_Print_Paragraph_To_Bitmap(int x, int y, int width, int max_height, const char* text,
                                       int justification, std::uint8_t* bitmap) {
  _Squeeze_Print_Paragraph(x, y, width, max_height, text, justification, bitmap, 0, 0);
}
void Squeeze_Print_Formatted_Paragraph(int x, int y, int width, int max_height, const char* text,
                                       int justification) {
  _Squeeze_Print_Paragraph(x, y, width, max_height, text, justification, nullptr, 1, 0);
}
void Squeeze_Print_Formatted_Paragraph_To_Bitmap(int x, int y, int width, int max_height,
                                                 const char* text, int justification,
                                                 std::uint8_t* bitmap) {
  _Squeeze_Print_Paragraph(x, y, width, max_height, text, justification, bitmap, 1, 0);
}
void Squeeze_Paragraph_Centered(int x, int y, int width, int max_height, const char* text,
                                int justification) {
  // y + max_height/2 is the middle of the box. For y = 100, max_height = 60 and a measured height
  // of 40, the text starts at 130 - 20 = 110.
  _Squeeze_Print_Paragraph(x, y + max_height / 2, width, max_height, text, justification, nullptr,
                           0, 1);
}
void Squeeze_Paragraph_Centered_To_Bitmap(int x, int y, int width, int max_height, const char* text,
                                          int justification, std::uint8_t* bitmap) {
  _Squeeze_Print_Paragraph(x, y + max_height / 2, width, max_height, text, justification, bitmap, 0,
                           1);
}
void Squeeze_Formatted_Paragraph_Centered(int x, int y, int width, int max_height, const char* text,
                                          int justification) {
  _Squeeze_Print_Paragraph(x, y + max_height / 2, width, max_height, text, justification, nullptr,
                           1, 1);
}
void Squeeze_Formatted_Paragraph_Centered_To_Bitmap(int x, int y, int width, int max_height,
                                                    const char* text, int justification,
                                                    std::uint8_t* bitmap) {
  _Squeeze_Print_Paragraph(x, y + max_height / 2, width, max_height, text, justification, bitmap, 1,
                           1);
}
