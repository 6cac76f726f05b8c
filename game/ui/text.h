// The text side of the UI kit: printing a line or a paragraph so that it
// fits by narrowing spaces, letter spacing and font size step by step; the
// plain paragraph printer with its own line breaking; centred lines; the
// fitted font; the game's 8-colour font ramps and small operations on the
// font state; shadowed lines; numbers with separators; string helpers; and
// recolouring text printed into a bitmap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "game/model/startup.h"  // temp_string, qov_font_colors_offset
#include "game/model/texts.h"

// Narrowest space width that squeezing may reach, per font style.
extern const std::int16_t space_limits[6];
extern std::int16_t __pp_max_height;
extern std::int16_t __pp_max_width;
extern std::uint8_t qov_font_colors[8];

// Fitting a line.
void _Squeeze_Print(int x, int y, const char* text, int width, std::uint8_t* bitmap,
                    int justification, int center_vertically);
void Squeeze_Print(int x, int y, const char* text, int width);
void Squeeze_Print_To_Bitmap(int x, int y, const char* text, int width, std::uint8_t* bitmap);
void Squeeze_Print_Right(int x, int y, const char* text, int width);
void Squeeze_Print_Right_To_Bitmap(int x, int y, const char* text, int width, std::uint8_t* bitmap);
void Squeeze_Print_Centered(int center_x, int y, const char* text, int width);
void Squeeze_Print_Centered_To_Bitmap(int center_x, int y, const char* text, int width,
                                      std::uint8_t* bitmap);
void Squeeze_Centered_Print(int x, int y, const char* text, int width);
void Squeeze_Centered_Print_To_Bitmap(int x, int y, const char* text, int width,
                                      std::uint8_t* bitmap);
void Squeeze_Print_Full(int x, int y, const char* text, int width);
void Squeeze_Print_Full_To_Bitmap(int x, int y, const char* text, int width, std::uint8_t* bitmap);

// Fitting a paragraph into a width and a maximum height.
void _Squeeze_Print_Paragraph(int x, int y, int width, int max_height, const char* text,
                              int justification, std::uint8_t* bitmap, int formatted, int centered);
void Squeeze_Print_Paragraph(int x, int y, int width, int max_height, const char* text,
                             int justification);
void Squeeze_Print_Paragraph_To_Bitmap(int x, int y, int width, int max_height, const char* text,
                                       int justification, std::uint8_t* bitmap);
void Squeeze_Print_Formatted_Paragraph(int x, int y, int width, int max_height, const char* text,
                                       int justification);
void Squeeze_Print_Formatted_Paragraph_To_Bitmap(int x, int y, int width, int max_height,
                                                 const char* text, int justification,
                                                 std::uint8_t* bitmap);
void Squeeze_Paragraph_Centered(int x, int y, int width, int max_height, const char* text,
                                int justification);
void Squeeze_Paragraph_Centered_To_Bitmap(int x, int y, int width, int max_height, const char* text,
                                          int justification, std::uint8_t* bitmap);
void Squeeze_Formatted_Paragraph_Centered(int x, int y, int width, int max_height, const char* text,
                                          int justification);
void Squeeze_Formatted_Paragraph_Centered_To_Bitmap(int x, int y, int width, int max_height,
                                                    const char* text, int justification,
                                                    std::uint8_t* bitmap);

// Plain printing. A plain paragraph keeps at most this many characters on a
// line; a longer line is cut there.
constexpr int PLAIN_LINE_CHARS = 200;
int _Print_String_Daro(int x, int y, int width, const char* text, int justification, int print,
                       std::uint8_t* bitmap);
int _Print_Paragraph_Daro(int x, int y, int width, const char* text, int justification, int print,
                          std::uint8_t* bitmap);
void _Print_Paragraph(int x, int y, int width, const char* text, int justification);
void _Print_Paragraph_To_Bitmap(int x, int y, int width, const char* text, int justification,
                                std::uint8_t* bitmap);
int _Get_Paragraph_Max_Height(int width, const char* text);
int _Get_Paragraph_Max_Width(int width, const char* text, int justification);
void _Print_1_Or_More_Lines_Centered(int x, int y, int width, const char* text,
                                     std::uint8_t* bitmap);
void Print_1_Or_More_Lines_Centered(int x, int y, int width, const char* text);
void Print_1_Or_More_Lines_Centered_To_Bitmap(int x, int y, int width, const char* text,
                                              std::uint8_t* bitmap);
void _Print_1_Or_More_Formatted_Lines_Centered(int x, int y, int width, const char* text,
                                               std::uint8_t* bitmap);
void Print_1_Or_More_Formatted_Lines_Centered(int x, int y, int width, const char* text);
void Print_Paragraph_Centered_Vertically(int x, int y, int width, int height, const char* text,
                                         int justification);
void Print_Paragraph_Centered(int x, int y, int width, int height, const char* text);
void _Print_Shadow_Down(int x, int y, int shadow_color, const char* text);
void _Print_Centered_Shadow_Down(int x, int y, int shadow_color, const char* text);
void _Print_Right_Shadow_Down(int x, int y, int shadow_color, const char* text);
void _Print_Centered(int x, int y, const char* text);

// Fonts and colours.
// Texts over pictures whose colours a screen cannot know: the palette's
// darkest colour (1..254) for an edge round the letters, and the colour
// nearest to `color` whose letters, edged in `edge`, read at 3:1 over any
// colour of the palette shown (against the ground, or against the edge
// where the edge stands out from it); `color` itself when it does.
int Darkest_Palette_Color();
int Color_Reading_Over_Anything(int color, int edge);
std::uint8_t* Font_Colors2(int style, int first_color, int second_color);
void Get_Qov_Font_Colors(int style, int first_color, int second_color, std::uint8_t* out_colors);
std::uint8_t* Font_Colors(int style, int base);
std::uint8_t* Min_Font_Colors(int style, int first_color, int offset);
void Get_Qov_Min_Font_Colors(int style, int first_color, int offset, std::uint8_t* out_colors);
// Chooses font and spacing so that the text is narrower than the limit;
// returns its width in the setting chosen. A shadow mode of -1 means 0.
int Set_Fitted_Font_Style(const char* text, const std::uint8_t* colors, int start_font,
                          int start_spacing, int shadow_mode, int width_limit, int smallest_font);
void Change_Font_Style(int style);
void Set_Font_Colors(const std::uint8_t* colors);
void Get_Font_Colors(std::uint8_t* out);
void Increase_Font_Color_Range(int n);
void Decrease_Font_Color_Range(int n);
int Get_Font_Style();
int Get_Font_Spacing();
void Set_Font_Default_Spacing();
// Sets the style with the colours given, keeping the shadow mode given.
void Set_Font_Style_With_Shadow(int style, const std::uint8_t* colors, int shadow_mode);

// Texts.
const char* Get_Comma_String(std::int32_t n);
void Get_LBX_Message(int n, char* out);
// Formats into the destination (of the given size): mode 0 replaces it, a
// positive mode appends the new text on a new line; a negative mode does
// nothing. A text longer than 1000 characters ends the program.
void String_Builder2(char* destination, std::size_t size, int mode, const char* format, ...);
const char* Singular_Or_Plural_String(int n, const char* singular, const char* plural);
int Is_Vowel(int c);
int Is_First_Letter_A_Vowel(const char* text);
void Remove_Chars(char* text, const char* characters);
void Replace_Char(char* text, char from, char to);
int Substring(const char* text, const char* part);
// Text in bitmaps.
void Get_Bitmap_String_Range(int slice, int slices, std::int16_t* x1, std::int16_t* y1,
                             std::int16_t* x2, std::int16_t* y2, const char* text);
void Get_Advancing_Bitmap_String_Range(int step, int steps, std::int16_t* x1, std::int16_t* y1,
                                       std::int16_t* x2, std::int16_t* y2, const char* text,
                                       int finish);
void Draw_Advancing_Fill_Message(int style, std::int16_t* step_counter, int steps,
                                 const std::uint8_t* from_colors, const std::uint8_t* to_colors,
                                 int x, int y, const char* text, std::uint8_t* bitmap, int finish);
void Replace_Bitmap_Colors(int x1, int y1, int x2, int y2, int whole,
                           const std::uint8_t* from_colors, const std::uint8_t* to_colors,
                           int count, std::uint8_t* bitmap);
void Swap_Bitmap_Colors(int x1, int y1, int x2, int y2, const std::uint8_t* from_colors,
                        const std::uint8_t* to_colors, int count, std::uint8_t* bitmap);
void Tint_Bitmap_Colors(int x1, int y1, int x2, int y2, int whole, int amount,
                        std::uint8_t* bitmap);
void Tint_Bitmap_Colors_In_Range(int x1, int y1, int x2, int y2, int whole, int amount, int low,
                                 int high, std::uint8_t* bitmap);
void Fill_Bitmap(int x1, int y1, int x2, int y2, int color, std::uint8_t* bitmap);
void Fill_Bitmap_Unbounded(int x1, int y1, int x2, int y2, int color, std::uint8_t* bitmap);
void Get_Bitmap_Dimensions(const std::uint8_t* bitmap, std::int16_t* width, std::int16_t* height);
