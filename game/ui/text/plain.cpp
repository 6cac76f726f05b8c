// Plain printing: one line by its justification, the plain paragraph with
// its own line breaking (for texts without formatting commands), lines
// centred on a point, and shadowed lines.
#include <algorithm>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "game/ui/paragraph.h"
#include "game/ui/text.h"

// The height of the last paragraph measured or printed by _Print_Paragraph_Daro.
std::int16_t __pp_max_height;
// The widest line extent since _Print_Paragraph_Daro last set it to 0. _Print_String_Daro only
// ever raises it.
std::int16_t __pp_max_width;

namespace {

bool Valid_Print(int x, int y, int width, const char* text) {
  // Accepts coordinates on a 640 by 480 screen and widths from 10 to 640. A rejected call returns
  // x and leaves both globals alone.
  return text != nullptr && width >= 10 && width <= 640 && x >= 0 && x <= 639 && y >= 0 && y <= 479;
}

int Char_Width(std::uint8_t c) {
  return font_header.current_font_widths[c];
}

}  // namespace

int _Print_String_Daro(int x, int y, int width, const char* text, int justification, int print,
                       std::uint8_t* bitmap) {
  if (!Valid_Print(x, y, width, text)) return x;
  // Left and centred lines take up their measured width, while right and full ones count the whole
  // box.
  const int extent = (justification == JUSTIFY_LEFT || justification == JUSTIFY_CENTER)
                         ? Get_String_Width(text)
                         : width;
  if (print) {
    switch (justification) {
      case JUSTIFY_LEFT:
        bitmap ? Print_To_Bitmap(x, y, text, bitmap) : Print(x, y, text);
        break;
      case JUSTIFY_RIGHT:
        // Right-justified text ends at the box's last column, x + width - 1.
        bitmap ? Print_Right_To_Bitmap(x + width - 1, y, text, bitmap)
               : Print_Right(x + width - 1, y, text);
        break;
      case JUSTIFY_CENTER:
        bitmap ? Print_Centered_To_Bitmap(x + width / 2, y, text, bitmap)
               : Print_Centered(x + width / 2, y, text);
        break;
      case JUSTIFY_FULL:
        bitmap ? Print_Full_To_Bitmap(x, y, text, width, bitmap) : Print_Full(x, y, text, width);
        break;
      default:
        break;
    }
  }
  __pp_max_width = static_cast<std::int16_t>(std::max<int>(__pp_max_width, extent));
  // With print 0 nothing is drawn, but the widest width and the return value are still worked out.
  return x + extent;
}

int _Print_Paragraph_Daro(int x, int y, int width, const char* text, int justification, int print,
                          std::uint8_t* bitmap) {
  if (!Valid_Print(x, y, width, text)) return x;
  // Reset here so that __pp_max_width gives the widest line of this paragraph only.
  __pp_max_width = 0;
  const int height = Get_Font_Height();
  // No line starts lower than the point where a whole line still fits above y = 479.
  const int bottom = 479 - height;
  int line_y = y;
  int last_line_y = -1;
  const auto* p = reinterpret_cast<const std::uint8_t*>(text);
  const int hyphen_width = Char_Width('-');
  const int spacing = font_header.current_horizontal_spacing;
  while (true) {
    // Room for PLAIN_LINE_CHARS characters, an added hyphen and the terminator.
    char line[PLAIN_LINE_CHARS + 2];
    int n = 0;
    int w = 0;
    int break_n = -1;
    const std::uint8_t* break_p = nullptr;
    bool break_hyphen = false;
    bool newline = false;
    bool at_end = false;
    while (true) {
      std::uint8_t c = *p;
      if (c == 0) {
        at_end = true;
        break;
      }
      // Each 10 or 13 ends a line by itself, so a 13 followed by a 10 ends the line and then adds
      // an empty one.
      if (c == 10 || c == 13) {
        ++p;
        newline = true;
        break;
      }
      // An 8 marks a place where a word may break with a hyphen. It counts only when the hyphen
      // still fits.
      if (c == 8) {
        if (w + hyphen_width <= width) {
          break_n = n;
          break_p = p + 1;
          break_hyphen = true;
        }
        ++p;
        continue;
      }
      if (c == 9) c = 32;
      // Other control characters are dropped.
      if (c < 32) {
        ++p;
        continue;
      }
      const int cw = Char_Width(c);
      // A space is taken even past the width and becomes the latest break point. w adds the letter
      // spacing after every character.
      if (n < PLAIN_LINE_CHARS && (c == 32 || w + cw <= width)) {
        if (c == 32) {
          break_n = n;
          break_p = p + 1;
          break_hyphen = false;
        }
        line[n++] = static_cast<char>(c);
        w += cw + spacing;
        ++p;
        continue;
      }
      // The line overflows.
      if (break_p != nullptr) {
        // Goes back to the last space or hyphen mark, and the characters after it are read again
        // for the next line.
        n = break_n;
        p = break_p;
        if (break_hyphen) line[n++] = '-';
      } else if (n == 0) {
        line[n++] = static_cast<char>(c);  // a character wider than the line stands alone
        ++p;
      }
      // With no break point and characters already taken, the line ends before the character that
      // did not fit, and that character starts the next line.
      break;
    }
    // Trailing spaces go; a line keeps one character.
    while (n > 1 && line[n - 1] == ' ') --n;
    line[n] = 0;
    // An empty line made by a line break still moves down one line feed.
    if (n > 0 || newline) {
      // The last line of a fully justified paragraph is printed left-justified, so it is not
      // stretched.
      const int mode = (at_end && justification == JUSTIFY_FULL) ? JUSTIFY_LEFT : justification;
      if (n > 0) _Print_String_Daro(x, line_y, width, line, mode, print, bitmap);
      last_line_y = line_y;
      line_y += font_header.current_line_feed;
      if (line_y > bottom) break;
    }
    if (at_end) break;
  }
  // The height runs from y to the bottom of the last line. Three lines at y = 10 with line feed 12
  // and font height 10 give 34 + 10 - 10 = 34. No line gives 0.
  const int result = last_line_y < 0 ? 0 : last_line_y + height - y;
  __pp_max_height = static_cast<std::int16_t>(result);
  return result;
}

void _Print_Paragraph(int x, int y, int width, const char* text, int justification) {
  _Print_Paragraph_Daro(x, y, width, text, justification, 1, nullptr);
}

void _Print_Paragraph_To_Bitmap(int x, int y, int width, const char* text, int justification,
                                std::uint8_t* bitmap) {
  _Print_Paragraph_Daro(x, y, width, text, justification, 1, bitmap);
}

int _Get_Paragraph_Max_Height(int width, const char* text) {
  // Measures with print 0 at 0, 0, so the stop at the screen bottom still caps very long
  // paragraphs.
  return _Print_Paragraph_Daro(0, 0, width, text, JUSTIFY_LEFT, 0, nullptr);
}

// For right and full justification every printed line counts the whole width.
int _Get_Paragraph_Max_Width(int width, const char* text, int justification) {
  _Print_Paragraph_Daro(0, 0, width, text, justification, 0, nullptr);
  return __pp_max_width;
}

void _Print_1_Or_More_Lines_Centered(int x, int y, int width, const char* text,
                                     std::uint8_t* bitmap) {
  const int height = _Get_Paragraph_Max_Height(width, text);
  // y is taken as the line of a one-line text, and extra lines move the start up by half their
  // extra height, never above 0. Three lines with height 10 and line feed 12 give a height of 34,
  // which moves y up by 12.
  y = std::max(0, y - (height - Get_Font_Height()) / 2);
  _Print_Paragraph_Daro(x, y, width, text, JUSTIFY_CENTER, 1, bitmap);
}

void Print_1_Or_More_Lines_Centered(int x, int y, int width, const char* text) {
  _Print_1_Or_More_Lines_Centered(x, y, width, text, nullptr);
}

void Print_1_Or_More_Lines_Centered_To_Bitmap(int x, int y, int width, const char* text,
                                              std::uint8_t* bitmap) {
  _Print_1_Or_More_Lines_Centered(x, y, width, text, bitmap);
}

void _Print_1_Or_More_Formatted_Lines_Centered(int x, int y, int width, const char* text,
                                               std::uint8_t* bitmap) {
  // The same centring for formatted text, without the clamp at 0.
  y -= (Get_Formatted_Paragraph_Max_Height(width, text) - Get_Font_Height()) / 2;
  if (bitmap != nullptr) {
    Print_Formatted_Paragraph_To_Bitmap(x, y, width, text, JUSTIFY_CENTER, bitmap);
  } else {
    Print_Formatted_Paragraph(x, y, width, text, JUSTIFY_CENTER);
  }
}

void Print_1_Or_More_Formatted_Lines_Centered(int x, int y, int width, const char* text) {
  _Print_1_Or_More_Formatted_Lines_Centered(x, y, width, text, nullptr);
}

void Print_Paragraph_Centered_Vertically(int x, int y, int width, int height, const char* text,
                                         int justification) {
  const int h = _Get_Paragraph_Max_Height(width, text);
  // Starts the text so that its measured height sits in the middle of the given height.
  _Print_Paragraph_Daro(x, y + height / 2 - h / 2, width, text, justification, 1, nullptr);
}

void Print_Paragraph_Centered(int x, int y, int width, int height, const char* text) {
  Print_Paragraph_Centered_Vertically(x, y, width, height, text, JUSTIFY_CENTER);
}

void _Print_Shadow_Down(int x, int y, int shadow_color, const char* text) {
  if (text == nullptr) return;
  std::uint8_t saved[8], saved_copy[8];
  std::memcpy(saved, font_header.current_colors, 8);
  std::memcpy(saved_copy, current_font_color_array, 8);
  // Entry 0 is kept and entries 1..7 take the shadow colour. The shadow is drawn one pixel right
  // and down, then both colour arrays are restored before the text is drawn over it.
  for (int i = 1; i < 8; ++i)
    font_header.current_colors[i] = static_cast<std::uint8_t>(shadow_color);
  Print(x + 1, y + 1, text);
  std::memcpy(font_header.current_colors, saved, 8);
  std::memcpy(current_font_color_array, saved_copy, 8);
  Print(x, y, text);
}

void _Print_Centered_Shadow_Down(int x, int y, int shadow_color, const char* text) {
  if (text == nullptr) return;
  // x is the middle of the text.
  _Print_Shadow_Down(x - Get_String_Width(text) / 2, y, shadow_color, text);
}

void _Print_Right_Shadow_Down(int x, int y, int shadow_color, const char* text) {
  if (text == nullptr) return;
  // x is the right end of the text.
  _Print_Shadow_Down(x - Get_String_Width(text), y, shadow_color, text);
}

void _Print_Centered(int x, int y, const char* text) {
  if (text != nullptr) Print_Centered(x, y, text);
}
