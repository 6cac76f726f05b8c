// The formatted-paragraph engine: fills lines character by character with
// the style's advances, breaks them at spaces, tabs or break points (with a
// hyphen), justifies them, moves down by line feeds, keeps baselines level
// across font changes, draws each character with its shadow and colour set,
// and records the extent of what it laid out. The library's font state is
// saved before and restored after, so a paragraph never changes the caller's
// font, colours or shadow setting.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/glass.h"
#include "engine/video/video.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"
#include "game/ui/screen_size.h"

namespace {

// Top bit of a character record's font byte: the font is drawn remapped. Establish masks it off
// with 0x7F to get the font number.
constexpr std::uint8_t REMAP_BIT = 0x80;
constexpr std::uint8_t COLOR_NORMAL = 0;
// Colour sets use bits 5 to 7 of a record's shadow_color byte, and the shadow mode uses the low
// four bits. Select_Colors masks with 0xE0 and Establish with 0x0F.
constexpr std::uint8_t COLOR_HIGHLIGHT = 32;
constexpr std::uint8_t COLOR_SPECIAL = 64;
// Letters accepted after PARA_FUNCTION. Lower case is folded to upper case before the lookup.
constexpr const char* LEGAL_FUNCTIONS = "FRTXYSHVPIMOC^=";
// Read_Argument stops at the first byte not in this set, so ',' and '.' end an argument.
constexpr const char* LEGAL_FN_ARG_CHARS = "1234567890+- ";

// Used by insert D for 0 to 10; larger or negative values fall back to the digits-and-ending form.
const char* const ordinal_word[11] = {"zeroeth", "first",   "second", "third", "fourth", "fifth",
                                      "sixth",   "seventh", "eighth", "ninth", "tenth"};
// Indexed by the absolute value of the last decimal digit.
const char* const ordinal_ending[10] = {"th", "st", "nd", "rd", "th", "th", "th", "th", "th", "th"};
const char* const plural_s_str = "s";
const char* const plural_es_str = "es";
// Number, the ending two font sizes smaller, back to the font.
const char* const ordinal_fmt = "%ld\x07^2.%s\x07^0.";

// The attributes every placed character is recorded with. A break keeps a copy, so returning to it
// restores the font in force there.
struct Style {
  std::uint8_t font;
  std::uint8_t remap;
  std::uint8_t shadow;
  std::uint8_t style_number;
  std::uint8_t color_set;
  std::int16_t height;
  const std::uint8_t* widths;
  std::int16_t space_width;
};

// x is where the next character starts and start is the line's left limit. last_end is the
// rightmost pixel placed so far and prev_x is the previous character's x; advances are stored
// relative to it.
struct Paragraph_Line {
  std::int16_t x;
  std::int16_t start;
  std::int16_t right_limit;
  std::int16_t last_end;
  std::int16_t count;
  std::int16_t spaces;
  std::int16_t lift;
  std::int16_t prev_x;
  std::int16_t width;
  std::int16_t spacing;
  std::uint8_t completed;
  std::uint8_t at_start;
};

// advance is the distance from the previous character's x. Since prev_x starts each line at 0, the
// first record's advance is its absolute x.
struct Char_Record {
  std::int16_t advance;
  std::int16_t y;
  std::uint8_t font;
  std::uint8_t shadow_color;
  std::uint8_t style_number;
  std::uint8_t code;
};

// A snapshot of everything that placing characters changes, so Place_Character can undo back to
// the last space, tab or break point and start the next line there.
struct Break {
  const std::uint8_t* pos;
  std::int16_t x;
  std::int16_t end_x;
  std::uint8_t case_mode;
  std::int16_t lift;
  std::int16_t spacing;
  std::int16_t nesting;
  const std::uint8_t* saved[PARA_MAX_NESTING];
  std::int16_t count;
  std::int16_t spaces;
  std::int16_t prev_x;
  bool hyphen;
  bool valid;
  Char_Record hyphen_char;
  Style style;
};

// One paragraph's working records.
struct Work {
  // Each call gets its own Work on the stack, so a paragraph printed from a user call does not
  // disturb the one calling it.
  s_paragraph para;
  Style style;
  Style saved_style;  // function "^"
  bool has_saved_style;
  Paragraph_Line line;
  Break brk;
  Char_Record chars[PARA_LINE_CHARS];
  const std::uint8_t* outer_end;  // the outermost text's byte 0
  bool done;
  // Drawing state: what was last established in the library.
  int drawn_font;  // -1 none
  int drawn_shadow_color;
  // How far the shadow and outline copies reach beyond the letters.
  int shadow_reach;
  char numbers[PARA_MAX_NESTING][48];  // inserted numbers, one per level
};

// Points at the innermost running call's Work. _Print_Formatted_Paragraph sets it and restores the
// outer value on every return after validation.
Work* w = nullptr;

// ------------------------------------------------------------------ style

int Font_Height(int font) {
  return font_header.base_height[font];
}

void Style_From_Font(Style& s, int font) {
  s.font = static_cast<std::uint8_t>(font);
  s.height = static_cast<std::int16_t>(Font_Height(font));
  s.widths = font_header.font_widths[font];
  // The space width comes from the width table; function S can change it afterwards without
  // touching the table.
  s.space_width = s.widths[32];
}

int Style_Spacing(int font) {
  return font_header.horizontal_spacing[font];
}

int Advance_Of(const Style& s, int c) {
  // Only spaces use space_width, so S and reset 1 affect spaces alone.
  return c == 32 ? s.space_width : s.widths[c];
}

// ------------------------------------------------------------ line limits

bool Set_Line_Limits() {
  s_paragraph& p = w->para;
  Paragraph_Line& l = w->line;
  int left = p.left + p.left_margin;
  // The indent applies only while para_start is set, which lasts until a line with characters is
  // printed.
  if (p.para_start) left += p.indent;
  const int right = p.right - p.right_margin;
  l.right_limit = static_cast<std::int16_t>(right);
  l.count = l.spaces = l.lift = l.prev_x = 0;
  w->brk.count = w->brk.spaces = 0;
  w->brk.valid = false;
  // Example: left 10, left margin 5, indent 20, right 209 and right margin 0 give a line from 35
  // to 209. When the margins leave no room, false tells callers to move down and try again.
  if (left < right) {
    l.start = l.x = l.last_end = static_cast<std::int16_t>(left);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- drawing

void Select_Font_Tables(int font) {
  font_header.current_base_height = font_header.base_height[font];
  font_header.height = font_header.base_height[font];
  font_header.current_horizontal_spacing = font_header.horizontal_spacing[font];
  font_header.current_vertical_spacing = font_header.vertical_spacing[font];
  // The chosen font's tables are copied into the library's current slots, which Print_Character
  // reads.
  std::memcpy(font_header.current_font_widths, font_header.font_widths[font], 256);
  std::memcpy(font_header.current_data_offsets, font_header.data_offsets[font],
              sizeof font_header.current_data_offsets);
  current_font_style = static_cast<std::int16_t>(font);
}

// The colours of a character: its set, remapped for a remapped font.
void Select_Colors(std::uint8_t shadow_color, std::uint8_t font_byte) {
  const std::uint8_t set = shadow_color & 0xE0;
  // Set values above 64 reuse whatever current colours are in place.
  const std::uint8_t* src = set == COLOR_HIGHLIGHT ? font_header.highlight_colors
                            : set == COLOR_SPECIAL ? font_header.special_colors
                            : set == COLOR_NORMAL  ? font_header.normal_colors
                                                   : font_header.current_colors;
  std::uint8_t c[8];
  std::memcpy(c, src, 8);
  if (font_byte & REMAP_BIT) {
    // Each colour of a remapped font goes through the picture remap list.
    for (auto& v : c) v = picture_remap_color_list[v];
  }
  std::memcpy(font_header.current_colors, c, 8);
}

void Establish(const Char_Record& ch) {
  if (ch.font != w->drawn_font) {
    Select_Font_Tables(ch.font & 0x7F);
    w->drawn_font = ch.font;
    // A font change forces the colours to be set again, because Select_Font_Tables leaves colour
    // state to Select_Colors.
    w->drawn_shadow_color = -1;
  }
  if (ch.shadow_color != w->drawn_shadow_color) {
    font_header.shadow_flag = ch.shadow_color & 0x0F;
    Select_Colors(ch.shadow_color, ch.font);
    w->drawn_shadow_color = ch.shadow_color;
  }
}

void Draw_Glyph(int x, int y, int c) {
  if (w->para.bitmap != nullptr) {
    Print_Character_To_Bitmap(x, y, c, w->para.bitmap);
  } else {
    Print_Character(x, y, c);
  }
}

// The extent takes a character at x.
void Fold_Character(const Char_Record& ch, int x) {
  const int font = ch.font & 0x7F;
  // A space folds as a one-pixel width at its position, since the max with 1 below applies to it
  // too.
  const int glyph_width = ch.code == 32 ? 0 : font_header.font_widths[font][ch.code];
  para_global.min_x = static_cast<std::int16_t>(std::min<int>(para_global.min_x, x));
  para_global.max_x =
      static_cast<std::int16_t>(std::max<int>(para_global.max_x, x + std::max(glyph_width, 1) - 1));
  para_global.min_y = static_cast<std::int16_t>(std::min<int>(para_global.min_y, ch.y));
  para_global.max_y =
      static_cast<std::int16_t>(std::max<int>(para_global.max_y, ch.y + Font_Height(font)));
}

// The extent takes the characters of the line so far, which stay on it.
void Fold_Line_Extent() {
  // Positions accumulate from 0 just as in Print_Line. Folding the same characters again when they
  // print is harmless, since only minima and maxima are kept.
  int x = 0;
  for (int i = 0; i < w->line.count; ++i) {
    x += w->chars[i].advance;
    Fold_Character(w->chars[i], x);
  }
}

void Print_Line() {
  s_paragraph& p = w->para;
  Paragraph_Line& l = w->line;
  // The first record's advance is absolute, so x becomes real screen positions.
  int x = 0;
  // The text check reads the line as one text, shadows and letters.
  const bool checked = p.print && Text_Check_Enabled();
  if (checked) {
    char text[PARA_LINE_CHARS + 1];
    int n = 0;
    for (int i = 0; i < l.count && n < PARA_LINE_CHARS; ++i)
      text[n++] = static_cast<char>(w->chars[i].code);
    text[n] = 0;
    Text_Check_Begin(text, p.bitmap != nullptr ? p.bitmap : current_video_page,
                     p.bitmap != nullptr);
  }
  for (int i = 0; i < l.count; ++i) {
    const Char_Record& ch = w->chars[i];
    // The indent belongs to the first line only. This runs during measuring too, because it comes
    // before the print test.
    if (i == 0 && p.para_start) p.para_start = 0;
    x += ch.advance;
    Fold_Character(ch, x);
    // A measuring pass stops after the extent is folded.
    if (!p.print) continue;
    Establish(ch);
    const int mode = ch.shadow_color & 0x0F;
    if (mode != 0 && ch.code != 32) {
      Shadow_Offset copies[MAX_SHADOW_OFFSETS];
      const int n = Shadow_Offsets(mode, copies);
      // Shadow and outline copies are drawn in the outline colour first. Select_Colors then
      // restores the character's own ramp for the letter.
      std::memset(font_header.current_colors, static_cast<std::uint8_t>(outline_color), 8);
      if (checked) Text_Check_Shadows();
      for (int k = 0; k < n; ++k) {
        Draw_Glyph(x + copies[k].dx, ch.y + copies[k].dy, ch.code);
        // The largest offset used is kept so the screen refresh rectangle grows to cover the
        // copies.
        w->shadow_reach =
            std::max({w->shadow_reach, std::abs(copies[k].dx), std::abs(copies[k].dy)});
      }
      Select_Colors(ch.shadow_color, ch.font);
    }
    if (checked) Text_Check_Letters();
    // Spaces take their advance but draw nothing.
    if (ch.code != 32) Draw_Glyph(x, ch.y, ch.code);
  }
  if (checked) Text_Check_End();
}

// ---------------------------------------------------------- justification

void Justify_Fully(int slack) {
  Paragraph_Line& l = w->line;
  int row = 0;
  // The pass pattern depends on how many spaces the line has. With 40 characters: 12 spaces (more
  // than 10) or none gives row 0, 6 spaces (more than 5) gives row 1, and 3 spaces gives row 2.
  if (l.spaces == 0 || l.spaces > l.count / 4) {
    row = 0;
  } else if (l.spaces > l.count / 8) {
    row = 1;
  } else {
    row = 2;
  }
  // Each letter is one pass. In an S pass every space gets one more pixel; in an A pass every
  // character does. Passes repeat until the slack is used up.
  static const char* const rows[3] = {"SAS", "SSSAS", "SSSSASA"};
  const char* pass = rows[row];
  const int passes = static_cast<int>(std::strlen(pass));
  int first = 0;
  while (first < l.count && w->chars[first].code == 32) ++first;
  if (first >= l.count) return;
  int all_gaps = 0;
  while (true) {
    bool widened = false;
    for (int k = 0; k < passes; ++k) {
      bool gaps = pass[k] == 'A';
      // After three all-character passes, only spaces are widened; a line without spaces stops
      // here with slack left over.
      if (gaps && all_gaps >= 3) {
        if (l.spaces == 0) return;
        gaps = false;
      }
      if (gaps) ++all_gaps;
      for (int i = first + 1; i < l.count; ++i) {
        if (!gaps && w->chars[i].code != 32) continue;
        ++w->chars[i].advance;
        widened = true;
        if (--slack <= 0) return;
      }
    }
    // A whole round that widened nothing ends the loop, so slack that no character can take does
    // not loop forever.
    if (!widened) return;
  }
}

void Justify_Line(int mode) {
  Paragraph_Line& l = w->line;
  const int slack = l.right_limit - l.start + 1 - l.width;
  if (mode == JUSTIFY_LEFT || l.count == 0 || slack <= 0) return;
  if (mode == JUSTIFY_RIGHT) {
    w->chars[0].advance = static_cast<std::int16_t>(w->chars[0].advance + slack);
  } else if (mode == JUSTIFY_CENTER) {
    w->chars[0].advance = static_cast<std::int16_t>(w->chars[0].advance + slack / 2);
  } else if (mode == JUSTIFY_FULL) {
    Justify_Fully(slack);
  }
}

bool At_Paragraph_End() {
  const std::uint8_t b = *w->para.pos;
  return b == PARA_NEW_LINE || b == PARA_NEW_PARAGRAPH || b == PARA_FORM_FEED ||
         (b == 0 && w->para.nesting == 0);
}

void Complete_Line() {
  s_paragraph& p = w->para;
  Paragraph_Line& l = w->line;
  l.completed = 1;
  // A font with a lower baseline raised the line's earlier characters. Pushing every character and
  // the paragraph's y down by the lift levels the baselines.
  if (l.count > 0 && l.lift > 0) {
    for (int i = 0; i < l.count; ++i) {
      w->chars[i].y = static_cast<std::int16_t>(std::max(0, w->chars[i].y + l.lift));
    }
    p.y = static_cast<std::int16_t>(p.y + l.lift);
  }
  // The width runs from start to the rightmost pixel: start 10 and last_end 159 give 150.
  l.width = static_cast<std::int16_t>(l.count > 0 ? l.last_end - l.start + 1 : 0);
  int mode = p.justification;
  // The last line before a paragraph end is left-aligned rather than spread out.
  if (mode == JUSTIFY_FULL && At_Paragraph_End()) mode = JUSTIFY_LEFT;
  Justify_Line(mode);
  Print_Line();
}

// Finishes the characters so far as a segment ending at the current x; the
// line goes on from there.
void Complete_Segment() {
  Paragraph_Line& l = w->line;
  const std::int16_t right = l.right_limit;
  // The segment is justified within start to x - 1, then the line goes on from x under the new
  // settings.
  l.right_limit = static_cast<std::int16_t>(l.x - 1);
  Complete_Line();
  l.right_limit = right;
  l.completed = 0;
  l.count = l.spaces = 0;
  l.prev_x = 0;
  l.start = l.x;
  l.last_end = static_cast<std::int16_t>(l.x - 1);
  w->brk.valid = false;
}

void Drop_Rest() {
  w->para.nesting = 0;
  // Moving to the outermost byte 0 makes the next Command(PARA_END) complete the line and end the
  // paragraph.
  w->para.pos = w->outer_end;
}

void Vertical_Move(int amount) {
  s_paragraph& p = w->para;
  const std::int16_t old = p.y;
  p.y = static_cast<std::int16_t>(p.y + amount);
  while (!Set_Line_Limits() && p.y <= p.bottom) ++p.y;
  // If nothing fits above the bottom, y keeps its old value and the rest of the text is not laid
  // out.
  if (p.y > p.bottom) {
    p.y = old;
    Drop_Rest();
  }
}

void End_Line(int amount) {
  Complete_Line();
  Vertical_Move(amount);
}

// ----------------------------------------------------------------- breaks

void Record_Break(bool hyphen) {
  Paragraph_Line& l = w->line;
  // No break is recorded before the line's first character, so returning to a break never leaves a
  // line empty.
  if (l.at_start) return;
  Break& b = w->brk;
  // Resuming one byte past the space, tab or break point means that byte is not repeated on the
  // next line.
  b.pos = w->para.pos + 1;
  b.x = l.x;
  b.end_x = l.last_end;
  b.case_mode = insert_case;
  b.lift = l.lift;
  b.spacing = l.spacing;
  b.nesting = w->para.nesting;
  std::memcpy(b.saved, w->para.saved, sizeof b.saved);
  b.count = l.count;
  b.spaces = l.spaces;
  b.prev_x = l.prev_x;
  b.style = w->style;
  b.hyphen = hyphen;
  b.valid = true;
  if (hyphen) {
    const int advance = w->style.widths[static_cast<unsigned char>('-')];
    b.hyphen_char = {static_cast<std::int16_t>(l.x - l.prev_x),
                     w->para.y,
                     static_cast<std::uint8_t>(w->style.font | (w->style.remap ? REMAP_BIT : 0)),
                     static_cast<std::uint8_t>(w->style.shadow | w->style.color_set),
                     w->style.style_number,
                     '-'};
    b.end_x = static_cast<std::int16_t>(l.x + advance - 1);
    // With a hyphen, the line resumes as if the hyphen had been placed: its record goes at the
    // current x, and the end and next x include its width.
    b.x = static_cast<std::int16_t>(l.x + advance);
  }
}

void Return_To_Last_Break() {
  Paragraph_Line& l = w->line;
  const Break& b = w->brk;
  w->para.pos = b.pos;
  l.x = b.x;
  l.last_end = b.end_x;
  insert_case = b.case_mode;
  l.lift = b.lift;
  l.spacing = b.spacing;
  w->para.nesting = b.nesting;
  std::memcpy(w->para.saved, b.saved, sizeof b.saved);
  l.count = b.count;
  l.spaces = b.spaces;
  l.prev_x = b.prev_x;
  w->style = b.style;
  // The hyphen is appended only while the line has room for another record.
  if (b.hyphen && l.count < PARA_LINE_CHARS) w->chars[l.count++] = b.hyphen_char;
}

// -------------------------------------------------------------- characters

void Place_Character(std::uint8_t c) {
  s_paragraph& p = w->para;
  Paragraph_Line& l = w->line;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    // Case modes 1 and 3 raise lower-case letters and mode 2 lowers upper-case ones. Mode 3 turns
    // itself off after one letter.
    if (insert_case == 1 || insert_case == 3) {
      if (c >= 'a') c = static_cast<std::uint8_t>(c - 32);
      if (insert_case == 3) insert_case = 0;
    } else if (insert_case == 2 && c <= 'Z') {
      c = static_cast<std::uint8_t>(c + 32);
    }
  }
  const int advance = Advance_Of(w->style, c);
  const int end_x = l.x + advance - 1;
  // A line's first character is placed even when it overflows, so a character wider than the line
  // still makes progress.
  const bool fits = l.count < PARA_LINE_CHARS && (end_x <= l.right_limit || l.at_start);
  if (fits) {
    // The break is recorded before the space is added, so returning to it drops the space and all
    // that follows.
    if (c == 32) Record_Break(false);
    l.last_end = static_cast<std::int16_t>(end_x);
    w->chars[l.count++] = {
        static_cast<std::int16_t>(l.x - l.prev_x),
        p.y,
        static_cast<std::uint8_t>(w->style.font | (w->style.remap ? REMAP_BIT : 0)),
        static_cast<std::uint8_t>(w->style.shadow | w->style.color_set),
        w->style.style_number,
        c};
    if (c == 32) ++l.spaces;
    l.prev_x = l.x;
    // The next character starts past this one's right pixel plus the font's horizontal spacing.
    l.x = static_cast<std::int16_t>(end_x + l.spacing + 1);
    l.at_start = 0;
    ++p.pos;
    return;
  }
  // A space that does not fit is consumed and ends the line. A letter returns to the last break,
  // or, with no break, stays unread and starts the next line.
  if (c == 32) {
    ++p.pos;
  } else if (w->brk.valid) {
    Return_To_Last_Break();
  }
  End_Line(p.line_feed);
}

// ---------------------------------------------------------------- reading

// The next argument byte; a byte 0 is never consumed.
std::uint8_t Take() {
  // Leaving byte 0 unread lets the command loop see the text's end.
  const std::uint8_t b = *w->para.pos;
  if (b != 0) ++w->para.pos;
  return b;
}

int Variable_Number(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A variable name after optional spaces, consumed; -1 (nothing consumed but
// the spaces) when the character names none.
int Take_Variable() {
  while (*w->para.pos == ' ') ++w->para.pos;
  const int v = Variable_Number(*w->para.pos);
  if (v >= 0) ++w->para.pos;
  return v;
}

void Push_Text(const char* text) {
  s_paragraph& p = w->para;
  // A null string or full nesting inserts nothing, and reading goes on in the current text.
  if (text == nullptr || p.nesting >= PARA_MAX_NESTING) return;
  // The position saved here is where PARA_END resumes after the inserted text's byte 0.
  p.saved[p.nesting++] = p.pos;
  p.pos = reinterpret_cast<const std::uint8_t*>(text);
}

const char* String_Of(int v) {
  if (v < 0 || para_global.vars[v].type != PARA_VAR_STRING) return nullptr;
  return static_cast<const char*>(para_global.vars[v].pointer);
}

char* Number_Buffer() {
  // Each nesting level has its own buffer, so a number inserted inside inserted text does not
  // overwrite text still being read. Levels past the last share its buffer.
  return w->numbers[std::min<int>(w->para.nesting, PARA_MAX_NESTING - 1)];
}

void Insert_Number(std::int32_t n, bool ordinal, bool words) {
  para_global.plural_flag = n != 1;
  char* out = Number_Buffer();
  if (words && n >= 0 && n <= 10) {
    std::snprintf(out, 48, "%s", ordinal_word[n]);
  } else if (ordinal) {
    const long digit = std::labs(static_cast<long>(n) % 10);
    // Example: 23 prints "23", then the ending "rd" two font sizes smaller, then the original
    // font.
    std::snprintf(out, 48, ordinal_fmt, static_cast<long>(n), ordinal_ending[digit]);
  } else {
    std::snprintf(out, 48, "%ld", static_cast<long>(n));
  }
  Push_Text(out);
}

void Insert_Command() {
  const std::uint8_t letter = Take();
  int v = -1, u = -1;
  // two reads the second variable name only when the first was valid.
  auto one = [&]() { return (v = Take_Variable()) >= 0; };
  auto two = [&]() { return one() && (u = Take_Variable()) >= 0; };
  switch (letter) {
    case 'A':
      if (one()) Push_Text(String_Of(v));
      break;
    case 'B':
      if (one()) Insert_Number(Get_Item_Value(v), false, false);
      break;
    case 'C':
      if (one()) Insert_Number(Get_Item_Value(v), true, false);
      break;
    case 'D':
      if (one()) Insert_Number(Get_Item_Value(v), true, true);
      break;
    case 'E':
      if (para_global.plural_flag) Push_Text(plural_s_str);
      break;
    case 'F':
      if (one() && Get_Item_Value(v) != 1) Push_Text(plural_s_str);
      break;
    case 'G':
      if (para_global.plural_flag) Push_Text(plural_es_str);
      break;
    case 'H':
      if (one() && Get_Item_Value(v) != 1) Push_Text(plural_es_str);
      break;
    case 'I':
      if (one() && para_global.plural_flag) Push_Text(String_Of(v));
      break;
    case 'J':
      if (two() && Get_Item_Value(v) != 1) Push_Text(String_Of(u));
      break;
    case 'K':
      if (one() && !para_global.plural_flag) Push_Text(String_Of(v));
      break;
    case 'L':
      if (two() && Get_Item_Value(v) == 1) Push_Text(String_Of(u));
      break;
    case 'M':
      if (one() && para_global.test_flag) Push_Text(String_Of(v));
      break;
    case 'N':
      if (two() && Get_Item_Value(v) != 0) Push_Text(String_Of(u));
      break;
    case 'O':
      if (one() && !para_global.test_flag) Push_Text(String_Of(v));
      break;
    case 'P':
      if (two() && Get_Item_Value(v) == 0) Push_Text(String_Of(u));
      break;
    case 'Q':
      insert_case = 1;
      break;
    case 'R':
      insert_case = 2;
      break;
    case 'S':
      insert_case = 3;
      break;
    case 'T':
      insert_case = 0;
      break;
    default:
      break;
  }
}

void Test_Command() {
  // The flag is cleared first, so an unknown test or a missing variable leaves it false.
  para_global.test_flag = 0;
  const std::uint8_t letter = Take();
  if (letter == '1') {
    para_global.test_flag = para_global.plural_flag;
    return;
  }
  if (letter == '0') {
    const int v = Take_Variable();
    para_global.test_flag = v >= 0 && Get_Item_Value(v) != 0;
    return;
  }
  // Digits 5 to 9 and A compare two variables with ==, !=, <, >, <= and >= in that order.
  if ((letter >= '5' && letter <= '9') || letter == 'A') {
    const int v = Take_Variable();
    if (v < 0) return;
    const int u = Take_Variable();
    if (u < 0) return;
    const std::int32_t a = Get_Item_Value(v);
    const std::int32_t b = Get_Item_Value(u);
    bool r = false;
    switch (letter) {
      case '5':
        r = a == b;
        break;
      case '6':
        r = a != b;
        break;
      case '7':
        r = a < b;
        break;
      case '8':
        r = a > b;
        break;
      case '9':
        r = a <= b;
        break;
      default:
        r = a >= b;
        break;
    }
    para_global.test_flag = r;
    return;
  }
  // Any other test letter also consumes the byte after it.
  if (letter != 0) Take();
}

void Add_Tab(int x) {
  // Tabs beyond the tenth are ignored.
  if (tabs.count >= PARA_MAX_TABS) return;
  tabs.x[tabs.count++] = static_cast<std::int16_t>(x);
}

void Sort_Tabs() {
  // Tabs are kept sorted so PARA_TAB can take the first stop to the right of x.
  std::stable_sort(tabs.x, tabs.x + tabs.count);
}

void Set_From_Position() {
  s_paragraph& p = w->para;
  // x is measured from the paragraph's left edge, while tabs are stored as absolute positions.
  const int x = w->line.x - p.left;
  switch (Take()) {
    case 'L':
      p.left_margin = static_cast<std::int16_t>(x);
      break;
    case 'R':
      p.right_margin = static_cast<std::int16_t>(p.width - x);
      break;
    case 'I':
      p.indent = static_cast<std::int16_t>(x - p.left_margin);
      break;
    case 'T':
      Add_Tab(w->line.x);
      Sort_Tabs();
      break;
    case 'l':
      p.left_margin = 0;
      break;
    case 'r':
      p.right_margin = 0;
      break;
    case 'i':
      p.indent = 0;
      break;
    case 'm':
      p.left_margin = p.right_margin = 0;
      break;
    case 't':
      tabs.count = 0;
      break;
    default:
      break;
  }
}

// Reset 0 restores spacing and widths, 1 the space width, 2 the height and line feed, and 3 makes
// the form feed equal the line feed.
void Reset_Metrics(int what) {
  s_paragraph& p = w->para;
  Style& s = w->style;
  const int f = s.font;
  if (what == 0) {
    w->line.spacing = static_cast<std::int16_t>(Style_Spacing(f));
    s.widths = font_header.font_widths[f];
    s.space_width = s.widths[32];
  } else if (what == 1) {
    s.space_width = font_header.font_widths[f][32];
  } else if (what == 2) {
    s.height = static_cast<std::int16_t>(Font_Height(f));
    p.line_feed = static_cast<std::int16_t>(s.height + font_header.vertical_spacing[f]);
  } else if (what == 3) {
    p.form_feed = p.line_feed;
  }
}

void Reset_Command() {
  const std::uint8_t d = Take();
  switch (d) {
    case '0':
    case '1':
    case '2':
    case '3':
      Reset_Metrics(d - '0');
      break;
    case '4':
      Reset_Metrics(2), Reset_Metrics(3);
      break;
    case '5':
      Reset_Metrics(0), Reset_Metrics(2), Reset_Metrics(3);
      break;
    case '6':
      Reset_Paragraph_Variables();
      break;
    case '7': {
      const std::uint8_t c = Take();
      Reset_A_Paragraph_Variable(Variable_Number(c));
      break;
    }
    case '8':
      Reset_Metrics(0), Reset_Metrics(2), Reset_Metrics(3);
      Reset_Paragraph_Variables();
      break;
    default:
      break;
  }
}

// ------------------------------------------------------------- functions

struct Argument {
  // empty means neither a digit nor a sign was read; relative means the value was signed.
  bool empty;
  bool relative;
  int value;
};

Argument Read_Argument() {
  Argument a{true, false, 0};
  s_paragraph& p = w->para;
  bool sign_seen = false, negative = false;
  long n = 0;
  // Spaces are skipped. Only a sign that comes before any digit counts, so "+12" is relative 12
  // and "3-4" is absolute 34. Digits stop accumulating once the value reaches 100000.
  while (*p.pos != 0 && std::strchr(LEGAL_FN_ARG_CHARS, *p.pos) != nullptr) {
    const std::uint8_t c = *p.pos++;
    if (c == ' ') continue;
    if (c == '+' || c == '-') {
      if (!sign_seen && a.empty) {
        sign_seen = true;
        negative = c == '-';
        a.relative = true;
        a.empty = false;
      }
      continue;
    }
    a.empty = false;
    if (n < 100000) n = n * 10 + (c - '0');
  }
  a.value = static_cast<int>(negative ? -n : n);
  return a;
}

int Resolve(const Argument& a, int base, int current) {
  // Example: X+10 at x 50 gives 60, while X10 with the paragraph's left at 100 gives 110.
  return a.relative ? current + a.value : base + a.value;
}

void Select_Font(int font, bool remap) {
  s_paragraph& p = w->para;
  Paragraph_Line& l = w->line;
  const int old = w->style.font;
  Style_From_Font(w->style, font);
  w->style.remap = remap ? 1 : 0;
  l.spacing = static_cast<std::int16_t>(Style_Spacing(font));
  // The line feed, bottom and y limit follow the new font's height.
  p.line_feed = static_cast<std::int16_t>(w->style.height + font_header.vertical_spacing[font]);
  p.bottom = static_cast<std::int16_t>(SCREEN_H - w->style.height);
  p.y_limit = p.bottom;
  // y moves up by the difference in baseline offsets, and lift keeps the largest such difference
  // for Complete_Line. For offsets 8 to 12, y rises 4 and lift is at least 4. If that would go
  // above row 0, y becomes 0 and lift takes up the old y.
  const int d = font_base_offsets[font] - font_base_offsets[old];
  l.lift = static_cast<std::int16_t>(std::max<int>(l.lift, d));
  if (p.y - d < 0) {
    l.lift = p.y;
    p.y = 0;
  } else {
    p.y = static_cast<std::int16_t>(p.y - d);
  }
}

void Apply_Function(char letter, int index, const Argument& a) {
  s_paragraph& p = w->para;
  Paragraph_Line& l = w->line;
  switch (letter) {
    case 'F':
    case 'R': {
      // F selects a plain font and R a remapped one; only the first argument counts.
      if (index != 0 || a.empty) return;
      const int f = a.relative ? w->style.font + a.value : a.value;
      if (f >= 0 && f < 6) Select_Font(f, letter == 'R');
      return;
    }
    case 'T': {
      // The first argument clears the tab list; each argument then adds one stop inside the
      // paragraph's left and right.
      if (index == 0) tabs.count = 0;
      if (a.empty) return;
      const int x = Resolve(a, p.left, l.x);
      if (x >= p.left && x <= p.right) Add_Tab(x);
      return;
    }
    case 'X': {
      // The second argument of X acts as Y.
      if (index == 1) return Apply_Function('Y', 0, a);
      if (index != 0 || a.empty) return;
      const int x = Resolve(a, p.left, l.x);
      if (x >= p.left && x <= p.right) l.x = static_cast<std::int16_t>(x);
      return;
    }
    case 'Y': {
      if (index != 0 || a.empty) return;
      int y = Resolve(a, p.top, p.y);
      y = std::clamp(y, 0, SCREEN_H - w->style.height);
      // A y above the paragraph's top raises the lift, so the line is pushed back down when it
      // completes.
      if (y < p.top) l.lift = static_cast<std::int16_t>(std::max<int>(l.lift, p.top - y));
      p.y = static_cast<std::int16_t>(y);
      return;
    }
    case 'H': {
      if (index == 1) return Apply_Function('S', 0, a);
      if (index != 0 || a.empty) return;
      const int v = a.relative ? l.spacing + a.value : a.value;
      if (v >= 0 && v <= 63) l.spacing = static_cast<std::int16_t>(v);
      return;
    }
    case 'S': {
      if (index != 0) return;
      if (a.empty) {
        // S with no value makes a space as wide as the character spacing.
        w->style.space_width = l.spacing;
        return;
      }
      const int v = a.relative ? w->style.space_width + a.value : a.value;
      if (v >= 0 && v <= 63) w->style.space_width = static_cast<std::int16_t>(v);
      return;
    }
    case 'V': {
      if (index == 1) return Apply_Function('P', 0, a);
      if (index != 0 || a.empty) return;
      const int v = a.relative ? p.line_feed + a.value : a.value;
      if (std::abs(v) < 64) p.line_feed = static_cast<std::int16_t>(v);
      return;
    }
    case 'P': {
      if (index != 0) return;
      if (a.empty) {
        p.form_feed = p.line_feed;
        return;
      }
      const int v = a.relative ? p.form_feed + a.value : a.value;
      if (std::abs(v) < 64) p.form_feed = static_cast<std::int16_t>(v);
      return;
    }
    case 'I': {
      if (index != 0 || a.empty) return;
      const int v = a.relative ? p.indent + a.value : a.value;
      // The indent is accepted only if it leaves room on the line. A negative one may hang left
      // only as far as the left margin.
      if (p.left_margin + v + p.right_margin < p.width) p.indent = static_cast<std::int16_t>(v);
      // A first line hanging left of the paragraph's edge stops at the edge.
      if (p.left_margin + p.indent < 0) p.indent = static_cast<std::int16_t>(-p.left_margin);
      // The current line's limits are recomputed at once, which also clears its character count
      // and break.
      Set_Line_Limits();
      return;
    }
    case 'M': {
      // M's first argument is the left margin, its second the right margin and its third the
      // indent.
      if (index == 2) return Apply_Function('I', 0, a);
      if (index > 2 || a.empty) return;
      if (index == 0) {
        int v = a.relative ? p.left_margin + a.value : a.value;
        if (v < p.width) {
          if (v < 0) v = 0;
          p.left_margin = static_cast<std::int16_t>(v);
          // A left margin that leaves no room drops the right margin.
          if (p.left + p.left_margin >= p.right - p.right_margin) p.right_margin = 0;
        }
      } else {
        const int v = a.relative ? p.right_margin + a.value : a.value;
        if (v >= 0 && v < p.width - p.left_margin) p.right_margin = static_cast<std::int16_t>(v);
      }
      Set_Line_Limits();
      return;
    }
    case 'O': {
      // A new origin: the rest of the text is laid out there, and the
      // paragraph ends with it. What the line holds so far is printed
      // where it stands first.
      if (a.empty) return;
      if (l.count > 0) Complete_Line();
      if (index == 0) {
        const int x = a.relative ? p.left + a.value : a.value;
        if (x >= 0 && x <= SCREEN_W - 1) {
          const int width = p.width;
          p.left = static_cast<std::int16_t>(x);
          p.right = static_cast<std::int16_t>(std::min(x + width - 1, SCREEN_W - 1));
        }
      } else if (index == 1) {
        const int y = a.relative ? p.top + a.value : a.value;
        if (y >= 0 && y <= SCREEN_H - 1) p.top = p.y = static_cast<std::int16_t>(y);
      } else if (index == 2) {
        const int width = a.relative ? p.width + a.value : a.value;
        if (width >= 1 && width <= SCREEN_W) {
          p.width = static_cast<std::int16_t>(width);
          p.right = static_cast<std::int16_t>(std::min(p.left + width - 1, SCREEN_W - 1));
        }
      }
      p.left_margin = p.right_margin = p.indent = 0;
      Set_Line_Limits();
      return;
    }
    case 'C': {
      // C's first argument is stored and its second calls the user function with both. The extent
      // is folded first, so the call sees the characters of the unfinished line.
      if (para_global.user_call == nullptr) return;
      if (index == 0) {
        para_global.user_call_arg = a.empty ? 0 : a.value;
      } else if (index == 1) {
        Fold_Line_Extent();
        para_global.user_call(&p, para_global.user_call_arg, a.empty ? 0 : a.value);
      }
      return;
    }
    case '^': {
      if (index != 0) return;
      // An empty or zero argument restores the font saved at the first shrink.
      if (a.empty || a.value == 0) {
        if (w->has_saved_style) {
          w->style = w->saved_style;
          l.spacing = static_cast<std::int16_t>(Style_Spacing(w->style.font));
          w->has_saved_style = false;
        }
        return;
      }
      if (!w->has_saved_style) {
        w->saved_style = w->style;
        w->has_saved_style = true;
      }
      // The shrink is measured from the saved font, not the current one: saved font 3 with ^2
      // gives font 1. The height is kept, so the line feed and baselines stay as they were.
      const int f = std::clamp(w->saved_style.font - std::abs(a.value), 0, 5);
      const std::int16_t height = w->style.height;
      Style_From_Font(w->style, f);
      w->style.height = height;
      l.spacing = static_cast<std::int16_t>(Style_Spacing(f));
      return;
    }
    case '=': {
      if (index == 0) {
        // The first argument names the variable (sign ignored). The second assigns it: a relative
        // value adds to it, and an empty one stores 0.
        if (!a.empty) para_global.assign_variable = static_cast<std::int16_t>(std::abs(a.value));
        return;
      }
      if (index != 1) return;
      const int v = para_global.assign_variable;
      if (v < 0 || v >= PARA_VARIABLES) return;
      const std::int32_t value = a.empty ? 0 : a.relative ? Get_Item_Value(v) + a.value : a.value;
      Set_Item_Value(v, value);
      return;
    }
    default:
      return;
  }
}

void Function_Sequence() {
  s_paragraph& p = w->para;
  p.y_limit = static_cast<std::int16_t>(SCREEN_H - w->style.height);
  const int tabs_before = tabs.count;
  bool tabs_changed = false;
  while (true) {
    const std::uint8_t c = *p.pos;
    const char letter = static_cast<char>((c >= 'a' && c <= 'z') ? c - 32 : c);
    if (c != 0 && std::strchr(LEGAL_FUNCTIONS, letter) != nullptr) {
      ++p.pos;
      for (int index = 0;; ++index) {
        const Argument a = Read_Argument();
        if (letter == 'T') tabs_changed = true;
        Apply_Function(letter, index, a);
        // Commas separate arguments; each raises the index that Apply_Function reads.
        if (*p.pos != ',') break;
        ++p.pos;
      }
      continue;
    }
    // A sequence ends at '.' or another PARA_FUNCTION. An unknown letter skips ahead to the next
    // terminator.
    if (c == '.') {
      ++p.pos;
    } else if (c == PARA_FUNCTION) {
      ++p.pos;
    } else {
      while (*p.pos != 0 && *p.pos != '.' && *p.pos != PARA_FUNCTION) ++p.pos;
      if (*p.pos == '.') ++p.pos;
    }
    break;
  }
  // Tabs added by T or by any function are sorted again.
  if (tabs_changed || tabs.count != tabs_before) Sort_Tabs();
}

// ---------------------------------------------------------------- commands

void Command(std::uint8_t b) {
  s_paragraph& p = w->para;
  Paragraph_Line& l = w->line;
  switch (b) {
    case PARA_END:
      // The case mode ends with every text, inserted or outer.
      insert_case = 0;
      if (p.nesting > 0) {
        p.pos = p.saved[--p.nesting];
      } else {
        Complete_Line();
        w->done = true;
      }
      return;
    case PARA_FUNCTION:
      ++p.pos;
      Function_Sequence();
      return;
    case PARA_BREAK_POINT:
      // A break point is recorded only where the hyphen would still fit on the line.
      if (l.x + w->style.widths[static_cast<unsigned char>('-')] <= l.right_limit)
        Record_Break(true);
      ++p.pos;
      return;
    case PARA_TAB: {
      // A tab is also a break. With no stop right of x, x stays where it is.
      Record_Break(false);
      ++p.pos;
      for (int i = 0; i < tabs.count; ++i) {
        if (tabs.x[i] > l.x) {
          l.x = tabs.x[i];
          break;
        }
      }
      return;
    }
    case PARA_NEW_PARAGRAPH:
      p.para_start = 1;
      End_Line(p.line_feed);
      // After Drop_Rest the position is on the outer byte 0 and must stay there, so the next read
      // ends the paragraph.
      if (p.pos != w->outer_end) ++p.pos;
      return;
    case PARA_LINE_FEED:
      // The line keeps what it holds; a move past the bottom drops the rest
      // as any other vertical move does.
      if (p.y + p.line_feed > p.bottom) {
        Drop_Rest();
        return;
      }
      p.y = static_cast<std::int16_t>(p.y + p.line_feed);
      ++p.pos;
      return;
    case PARA_FORM_FEED:
      Complete_Line();
      p.para_start = 1;
      Vertical_Move(p.form_feed);
      if (p.pos != w->outer_end) ++p.pos;
      return;
    case PARA_NEW_LINE:
      End_Line(p.line_feed);
      if (p.pos != w->outer_end) ++p.pos;
      return;
    case PARA_SET_FROM_POSITION:
      ++p.pos;
      Set_From_Position();
      return;
    case PARA_INSERT:
      ++p.pos;
      Insert_Command();
      return;
    case PARA_TEST:
      ++p.pos;
      Test_Command();
      return;
    case PARA_JUSTIFY: {
      ++p.pos;
      const std::uint8_t d = Take();
      // Digits 0 to 3 are accepted. The line so far is printed as a segment under the old mode
      // before the new one takes over.
      if (d < '0' || d > '3') return;
      if (l.count > 0) Complete_Segment();
      p.justification = static_cast<std::uint8_t>(d - '0');
      return;
    }
    case PARA_COLOR_SET: {
      ++p.pos;
      const std::uint8_t d = Take();
      if (d == '0') w->style.color_set = COLOR_NORMAL;
      if (d == '1') w->style.color_set = COLOR_HIGHLIGHT;
      if (d == '2') w->style.color_set = COLOR_SPECIAL;
      return;
    }
    case PARA_SHADOW: {
      ++p.pos;
      const std::uint8_t d = *p.pos;
      // Digits 0 to 5 set the shadow mode. A 6 consumes a variable name after it, and any other
      // byte but 0 is consumed alone.
      if (d >= '0' && d <= '5') {
        w->style.shadow = static_cast<std::uint8_t>(d - '0');
        ++p.pos;
      } else if (d == '6') {
        ++p.pos;
        Take_Variable();
      } else if (d != 0) {
        ++p.pos;
      }
      return;
    }
    case PARA_RESET:
      ++p.pos;
      Reset_Command();
      return;
    case PARA_SKIP_LETTER:
      ++p.pos;
      // The byte after PARA_SKIP_LETTER is dropped unread.
      Take();
      return;
    default:
      // Control bytes without a meaning here are skipped one at a time.
      ++p.pos;
      return;
  }
}

void Process_Paragraph_Text() {
  while (!w->done) {
    // Each pass of the outer loop is one line. Bytes 32 and above are characters, and lower ones
    // are commands.
    Paragraph_Line& l = w->line;
    l.completed = 0;
    l.at_start = 1;
    l.prev_x = 0;
    l.last_end = l.x;
    w->brk.valid = false;
    while (!l.completed && !w->done) {
      const std::uint8_t b = *w->para.pos;
      if (b >= 32) {
        Place_Character(b);
      } else {
        Command(b);
      }
    }
  }
}

// The colour set that the library's current colours are.
std::uint8_t Current_Color_Set() {
  // Colours matching neither the normal nor the highlight ramp are taken as the special set.
  if (std::memcmp(font_header.current_colors, font_header.normal_colors, 8) == 0)
    return COLOR_NORMAL;
  if (std::memcmp(font_header.current_colors, font_header.highlight_colors, 8) == 0)
    return COLOR_HIGHLIGHT;
  return COLOR_SPECIAL;
}

}  // namespace

const char* _Print_Formatted_Paragraph(int x, int y, int width, const char* text, int justification,
                                       std::uint8_t* bitmap, int print) {
  // Invalid arguments return the text unchanged, with nothing drawn and the extent left as it was.
  if (text == nullptr || width < 10 || width > SCREEN_W || x < 0 || x > SCREEN_W - 1 || y < 0 ||
      y > SCREEN_H - 1) {
    return text;
  }
  Work work{};
  Work* const outer = w;
  w = &work;
  s_paragraph& p = work.para;
  const auto* start = reinterpret_cast<const std::uint8_t*>(text);
  // outer_end marks the outermost text's byte 0, where Drop_Rest and the return value point.
  work.outer_end = start + std::strlen(text);
  p.y = static_cast<std::int16_t>(y);
  p.pos = start;
  p.left = static_cast<std::int16_t>(x);
  p.right = static_cast<std::int16_t>(x + width - 1);
  p.top = static_cast<std::int16_t>(y);
  p.y_limit = SCREEN_H - 1;
  p.width = static_cast<std::int16_t>(width);
  p.bitmap = bitmap;
  p.print = static_cast<std::uint8_t>(print != 0);
  p.justification = static_cast<std::uint8_t>(std::clamp(justification, 0, 3));
  p.para_start = 1;
  // The paragraph starts in the library's current font, or font 0 when that is out of range.
  const int font = (current_font_style >= 0 && current_font_style < 6) ? current_font_style : 0;
  Style_From_Font(work.style, font);
  work.style.remap = 0;
  work.style.shadow = static_cast<std::uint8_t>(font_header.shadow_flag & 0x0F);
  work.style.style_number = 0;
  work.style.color_set = Current_Color_Set();
  work.line.spacing = static_cast<std::int16_t>(Style_Spacing(font));
  p.line_feed = static_cast<std::int16_t>(work.style.height + font_header.vertical_spacing[font]);
  p.form_feed = p.line_feed;
  p.bottom = static_cast<std::int16_t>(SCREEN_H - work.style.height);
  work.drawn_font = -1;
  work.drawn_shadow_color = -1;

  // The first line moves down until the margins leave room on it.
  while (!Set_Line_Limits()) {
    if (++p.y > p.bottom) break;
  }
  if (p.y > p.bottom) {
    w = outer;
    return nullptr;
  }
  // The extent starts with its minimum at the left and top, so it always includes that corner.
  para_global.min_x = p.left;
  para_global.min_y = p.top;
  para_global.max_x = para_global.max_y = 0;

  // The whole font header, style and colours are restored after the text, whatever fonts and
  // colours it chose.
  const s_font_header saved_header = font_header;
  const std::int16_t saved_style = current_font_style;
  std::uint8_t saved_colors[8];
  std::memcpy(saved_colors, current_font_color_array, 8);
  Process_Paragraph_Text();
  font_header = saved_header;
  current_font_style = saved_style;
  std::memcpy(current_font_color_array, saved_colors, 8);

  // The refresh takes the shadows and outlines too.
  if (para_global.max_x >= para_global.min_x && para_global.max_y >= para_global.min_y &&
      bitmap == nullptr) {
    const int reach = work.shadow_reach;
    Add_Square_To_Scan_List(para_global.min_x - reach, para_global.min_y - reach,
                            para_global.max_x + reach, para_global.max_y + reach);
  }
  w = outer;
  return reinterpret_cast<const char*>(work.outer_end + 1);
}

const char* Print_Formatted_Paragraph(int x, int y, int width, const char* text,
                                      int justification) {
  return _Print_Formatted_Paragraph(x, y, width, text, justification, nullptr, 1);
}

const char* Print_Formatted_Paragraph_To_Bitmap(int x, int y, int width, const char* text,
                                                int justification, std::uint8_t* bitmap) {
  return _Print_Formatted_Paragraph(x, y, width, text, justification, bitmap, 1);
}

std::int16_t Get_Last_Formatted_Paragraph_Max_Height() {
  return static_cast<std::int16_t>(para_global.max_y - para_global.min_y + 1);
}

std::int16_t Get_Last_Formatted_Paragraph_Max_Width() {
  return static_cast<std::int16_t>(para_global.max_x - para_global.min_x + 1);
}

std::int16_t Get_Formatted_Paragraph_Max_Height(int width, const char* text) {
  // Measuring lays the text out at 0,0 without drawing, then reads the extent it recorded.
  _Print_Formatted_Paragraph(0, 0, width, text, JUSTIFY_LEFT, nullptr, 0);
  return Get_Last_Formatted_Paragraph_Max_Height();
}

std::int16_t Get_Formatted_Paragraph_Max_Width(int width, const char* text, int justification) {
  _Print_Formatted_Paragraph(0, 0, width, text, justification, nullptr, 0);
  return Get_Last_Formatted_Paragraph_Max_Width();
}
