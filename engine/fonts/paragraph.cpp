/*
 * Lays a byte string out into lines within a width, keeps each line clear of up to
 * PARAGRAPH_MAX_EXCLUSIONS rectangles, then prints or measures those lines. Mark_Paragraph does
 * the layout. It fills the shared per-line arrays and the private end index, and writes byte 21
 * over each blank where it wraps. The printing and measuring functions then run
 * Remove_Paragraph_Marks to put those blanks back. Print_Paragraph and Print_Paragraph_To_Bitmap
 * send each line through Print_Lines to an alignment-specific print call and then clear the
 * exclusion list, so exclusions must be set before each print.
 */
#include "engine/fonts/paragraph.h"

#include <algorithm>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/special/int16.h"
#include "engine/video/video.h"

// Inclusive rectangles, exclusion_count of them in use; Mark_Paragraph keeps each line's text out
// of them.
std::int16_t exclusion_area_x1[PARAGRAPH_MAX_EXCLUSIONS];
std::int16_t exclusion_area_y1[PARAGRAPH_MAX_EXCLUSIONS];
std::int16_t exclusion_area_x2[PARAGRAPH_MAX_EXCLUSIONS];
std::int16_t exclusion_area_y2[PARAGRAPH_MAX_EXCLUSIONS];
std::int16_t exclusion_count;
// Results of the last Mark_Paragraph, valid below paragraph_max_lines: each line's inclusive x
// span, its top y, and the byte offset of its first character in the string.
std::int16_t paragraph_line_x_start[PARAGRAPH_MAX_LINES];
std::int16_t paragraph_line_x_end[PARAGRAPH_MAX_LINES];
std::int16_t paragraph_line_y_start[PARAGRAPH_MAX_LINES];
std::int16_t paragraph_line_offset[PARAGRAPH_MAX_LINES];
std::int16_t paragraph_max_lines;

namespace {

// Where each line's text ends (exclusive): a broken word has no mark.
std::int32_t paragraph_line_end[PARAGRAPH_MAX_LINES];

// Run on module reset; only the counts go to zero, and the arrays are not read past the counts.
void Reset_Paragraphs() {
  exclusion_count = 0;
  paragraph_max_lines = 0;
}
Module_Reset_Registration reset_paragraphs("paragraphs", Reset_Paragraphs);

// Bytes that end a line: 0 ends the text, 25 and 29 take two digits after them, and 13 and 20
// simply start a new line.
bool Line_Ender(std::uint8_t b) {
  return b == 0 || b == 13 || b == 20 || b == 25 || b == 29;
}

// Reads exactly two decimal digits, so "07" gives 7 and "7x" gives -1. A non-digit first byte
// stops the test before the second byte is read, so a terminator straight after the control byte
// is not passed.
int Two_Digits(const std::uint8_t* p) {
  if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return -1;
  return (p[0] - '0') * 10 + (p[1] - '0');
}

// The text of line i, cut at its end, in buffer.
const char* Line_Text(const char* string, int i, char* buffer, std::size_t size) {
  // Copies at most size-1 bytes, so from Print_Lines a line longer than 1023 bytes is cut short.
  // The break mark sits at the end index and is left out.
  const int start = paragraph_line_offset[i];
  const std::size_t n = std::min<std::size_t>(paragraph_line_end[i] - start, size - 1);
  std::memcpy(buffer, string + start, n);
  buffer[n] = 0;
  return buffer;
}

template <class Printer>
void Print_Lines(const char* string, int print_type, bool bottom_test, Printer print) {
  char buffer[1024];
  for (int i = 0; i < paragraph_max_lines; ++i) {
    const int top = paragraph_line_y_start[i];
    // Only lines whose bottom falls below the screen are skipped, so a later line moved up by a 25
    // control can still print.
    if (bottom_test && top + Get_Font_Height() > screen_pixel_height) continue;
    const int left = paragraph_line_x_start[i], right = paragraph_line_x_end[i];
    const char* text = Line_Text(string, i, buffer, sizeof buffer);
    int type = print_type;
    // Justified text leaves its last line left-aligned: of three type-3 lines, the third prints as
    // type 0.
    if (type == 3 && i == paragraph_max_lines - 1) type = 0;
    print(type, left, right, top, text);
  }
}

}  // namespace

void Reset_Paragraph_Exclusions() {
  // Both paragraph print functions call this after printing, so exclusions last for one print
  // only.
  exclusion_count = 0;
}

void Set_Paragraph_Exclusion_Area(int x1, int y1, int x2, int y2) {
  // An area past the fourth is dropped without notice.
  if (exclusion_count >= PARAGRAPH_MAX_EXCLUSIONS) return;
  exclusion_area_x1[exclusion_count] = I16(x1);
  exclusion_area_y1[exclusion_count] = I16(y1);
  exclusion_area_x2[exclusion_count] = I16(x2);
  exclusion_area_y2[exclusion_count] = I16(y2);
  ++exclusion_count;
}

void Set_Paragraph_Exclusion_Picture(int x, int y, const std::uint8_t* picture) {
  Check_Picture(picture);
  const s_animation_header h = Picture_Header(picture);
  // A 32 by 16 picture at (10,20) excludes (10,20)-(41,35).
  Set_Paragraph_Exclusion_Area(x, y, x + h.ddx - 1, y + h.ddy - 1);
}

void Mark_Paragraph(int x, int y, int width, char* string) {
  // The string is written to: the blank where a line wraps becomes byte 21, so callers must run
  // Remove_Paragraph_Marks afterwards.
  auto* s = reinterpret_cast<std::uint8_t*>(string);
  const int height = font_header.height;
  const int spacing = font_header.current_horizontal_spacing;
  const int line_feed = font_header.current_line_feed;
  paragraph_max_lines = 0;
  int offset = 0, pen_y = y, override_x = 0;
  bool has_override = false;
  // Every pass records a line or moves the pen; the guard only stops a
  // layout that could not finish.
  for (int guard = 0; s[offset] != 0 && paragraph_max_lines < PARAGRAPH_MAX_LINES && guard < 4096;
       ++guard) {
    // A line starts at x unless the previous pass left a start column, either after an exclusion
    // cut the row or after a 29 control.
    int left = has_override ? override_x : x;
    has_override = false;
    int right = x + width - 1;
    bool room = left < right;
    for (int a = 0; a < exclusion_count && room; ++a) {
      // An area blocks this row if the pen lies within its rows, or if pen_y + line_feed reaches
      // its top while pen_y + height stays above its bottom.
      const bool rows =
          (pen_y >= exclusion_area_y1[a] && pen_y <= exclusion_area_y2[a]) ||
          (pen_y + line_feed >= exclusion_area_y1[a] && pen_y + height <= exclusion_area_y2[a]);
      if (!rows || !(left < exclusion_area_x2[a] && right > exclusion_area_x1[a])) continue;
      // With x=0, width 200 and an area over x 50..99, the first pass gets 0..49. The next pass
      // starts at 50, fails left < x1, and jumps to 100..199 on the same row.
      if (left < exclusion_area_x1[a])
        right = exclusion_area_x1[a] - 1;
      else
        left = exclusion_area_x2[a] + 1;
      room = left < right;
    }
    if (room) {
      const int line_top = pen_y;
      // space counts down the pixels left on the line; blank is the last space seen on it, and -1
      // means none yet.
      int space = right - left + 1, blank = -1, i = offset, end = -1, next = -1;
      while (true) {
        const std::uint8_t b = s[i];
        if (Line_Ender(b)) {
          end = i;
          if (b == 0) {
            next = i;
          } else if (b == 25 || b == 29) {
            const int n = Two_Digits(s + i + 1);
            if (n < 0) {
              // Digits missing: the text ends at the control byte.
              next = i;
              while (s[next] != 0) ++next;
            } else if (b == 25) {
              // Subtracts the line feed that the end of the pass adds back, so the next line's top
              // is exactly n, an absolute y rather than one relative to y.
              pen_y = n - line_feed;
              next = i + 3;
            } else {
              // Cancels the coming line feed so the next line stays on this row, starting at
              // absolute x n.
              pen_y -= line_feed;
              has_override = true;
              override_x = n;
              next = i + 3;
            }
          } else {
            next = i + 1;
          }
          break;
        }
        if (b >= 32) {
          space -= font_header.current_font_widths[b] + spacing;
          if (b == ' ') blank = i;
          // Overflow is judged below -spacing because the last character's trailing spacing needs
          // no room. With width 20, glyphs 5 wide and spacing 1, three glyphs fit (space 2), and
          // the fourth leaves -4 and breaks.
          if (space < -spacing) {
            if (blank >= offset) {
              // A wrap at a blank marks it with 21 and leaves it out of both lines.
              s[blank] = 21;
              end = blank;
              next = blank + 1;
            } else {
              // A word wider than the line is broken where it overflows.
              end = std::max(i, offset + 1);
              next = end;
            }
            break;
          }
        }
        ++i;
      }
      // A pass with no room records nothing and only moves the pen.
      const int line = paragraph_max_lines++;
      paragraph_line_x_start[line] = I16(left);
      paragraph_line_x_end[line] = I16(right);
      paragraph_line_y_start[line] = I16(line_top);
      paragraph_line_offset[line] = I16(offset);
      paragraph_line_end[line] = end;
      offset = next;
    }
    // If an exclusion cut the line short of the right edge, the next pass continues on the same
    // row just right of the cut; otherwise the pen moves down one line feed.
    if (right < x + width - 1) {
      has_override = true;
      override_x = right + 1;
    } else {
      pen_y += line_feed;
    }
  }
}

void Remove_Paragraph_Marks(char* string) {
  // Turns every byte 21 back into a blank, including any that the caller's string held before
  // layout.
  for (char* p = string; *p != 0; ++p)
    if (*p == 21) *p = ' ';
}

void Print_Paragraph(int x, int y, int width, char* string, int print_type) {
  Mark_Paragraph(x, y, width, string);
  // Types: 1 is right-aligned at the right edge, 2 is centred on the midpoint, 3 is justified
  // across right - left, and any other value is left-aligned.
  Print_Lines(string, print_type, true,
              [](int type, int left, int right, int top, const char* text) {
                switch (type) {
                  case 1:
                    Print_Right(right, top, text);
                    break;
                  case 2:
                    Print_Centered((left + right) / 2, top, text);
                    break;
                  case 3:
                    Print_Full(left, top, text, right - left);
                    break;
                  default:
                    Print(left, top, text);
                    break;
                }
              });
  Remove_Paragraph_Marks(string);
  Reset_Paragraph_Exclusions();
}

void Print_Paragraph_To_Bitmap(int x, int y, int width, char* string, int print_type,
                               std::uint8_t* bitmap) {
  Mark_Paragraph(x, y, width, string);
  // There is no bottom test here: bitmap lines print wherever the layout put them.
  Print_Lines(string, print_type, false,
              [bitmap](int type, int left, int right, int top, const char* text) {
                switch (type) {
                  case 1:
                    Print_Right_To_Bitmap(right, top, text, bitmap);
                    break;
                  case 2:
                    Print_Centered_To_Bitmap((left + right) / 2, top, text, bitmap);
                    break;
                  case 3:
                    Print_Full_To_Bitmap(left, top, text, right - left, bitmap);
                    break;
                  default:
                    Print_To_Bitmap(left, top, text, bitmap);
                    break;
                }
              });
  Remove_Paragraph_Marks(string);
  Reset_Paragraph_Exclusions();
}

int Get_Paragraph_Max_Height(int width, char* string) {
  // Laid out at the origin, so the height is the last line's top plus the font height. Three lines
  // with line feed 10 and height 8 give 20 + 8 = 28. Exclusions in force still apply and are not
  // cleared.
  Mark_Paragraph(0, 0, width, string);
  Remove_Paragraph_Marks(string);
  if (paragraph_max_lines == 0) return 0;
  return paragraph_line_y_start[paragraph_max_lines - 1] + font_header.height;
}

int Get_Paragraph_Max_Width(int width, char* string, int print_type) {
  // Each line's used span is worked out per alignment, and the result runs from the leftmost start
  // to the rightmost end. In width 100, centred, a 40-pixel line on 0..99 spans 49-19=30 to
  // 49+19=68.
  Mark_Paragraph(0, 0, width, string);
  int lo = 1000, hi = 0;
  char buffer[1024];
  for (int i = 0; i < paragraph_max_lines; ++i) {
    const int w = Get_String_Width(Line_Text(string, i, buffer, sizeof buffer));
    const int left = paragraph_line_x_start[i], right = paragraph_line_x_end[i];
    int a, b;
    switch (print_type) {
      case 1:
        a = right - w + 1, b = right;
        break;
      case 2:
        a = (left + right) / 2 - (w - 1) / 2, b = (left + right) / 2 + (w - 1) / 2;
        break;
      case 3:
        // Justified lines count as filling their whole span whatever the text width.
        a = left, b = right;
        break;
      default:
        a = left, b = left + w - 1;
        break;
    }
    lo = std::min(lo, a);
    hi = std::max(hi, b);
  }
  Remove_Paragraph_Marks(string);
  return hi - lo + 1;
}
