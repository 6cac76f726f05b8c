// Fonts and text printing: the font archive's entry 0 (glass colours, font
// header with six styles, run-coded glyphs), the current style and its three
// colour ramps, and the printers for the page, the clip window and bitmaps.
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct s_font_header {
  std::uint8_t current_colors[8];
  std::int16_t height;
  std::int16_t shadow_flag;
  std::uint8_t normal_colors[8];
  std::uint8_t highlight_colors[8];
  std::uint8_t special_colors[8];
  std::int16_t current_base_height;
  std::int16_t current_line_feed;
  std::int16_t current_vertical_spacing;
  std::int16_t current_horizontal_spacing;
  std::uint8_t current_font_widths[256];
  std::uint32_t current_data_offsets[256];
  std::int16_t base_height[8];
  std::int16_t horizontal_spacing[8];
  std::int16_t vertical_spacing[8];
  std::uint8_t font_widths[6][256];
  std::uint32_t data_offsets[6][256];
};
#pragma pack(pop)
static_assert(sizeof(s_font_header) == 9052);
static_assert(offsetof(s_font_header, current_base_height) == 36);
static_assert(offsetof(s_font_header, current_font_widths) == 44);
static_assert(offsetof(s_font_header, current_data_offsets) == 300);
static_assert(offsetof(s_font_header, base_height) == 1324);
static_assert(offsetof(s_font_header, font_widths) == 1372);
static_assert(offsetof(s_font_header, data_offsets) == 2908);

// Layout of the font archive's entry 0.
constexpr int FONT_GLASS_COLORS_SIZE = 64;
constexpr int FONT_HEADER_OFFSET = 64;
constexpr int FONT_DATA_OFFSET = 9116;
constexpr int FONT_STYLE_COUNT = 6;
// A palette entry of the font archive: 256 colours of 4 bytes, then 20
// pointer images of 24 x 24.
constexpr int PALETTE_BLOCK_SIZE = 12644;
constexpr int MOUSE_IMAGE_BYTES = 576;

// Control bytes of printed strings.
constexpr std::uint8_t FONT_NORMAL_COLORS = 1;
constexpr std::uint8_t FONT_HIGHLIGHT_COLORS = 2;
constexpr std::uint8_t FONT_SPECIAL_COLORS = 3;
constexpr std::uint8_t FONT_NEW_LINE = 13;
constexpr std::uint8_t FONT_NEW_LINE2 = 20;
constexpr std::uint8_t FONT_END = 21;
constexpr std::uint8_t FONT_TAB = 25;
constexpr std::uint8_t FONT_TAB2 = 29;

extern s_font_header font_header;
extern std::uint8_t* font_data;       // glyph data (byte 9,116 of entry 0)
extern std::uint32_t font_data_size;  // bytes of glyph data
extern char font_name[16];
extern std::uint8_t* palette_block;
extern std::uint8_t* mouse_palette;

extern std::int16_t current_font_style;
extern std::int16_t current_font_color;
extern std::uint8_t current_font_color_array[8];
extern std::int16_t print_xpos;
extern std::int16_t print_ypos;
extern std::int16_t outline_color;
extern std::int16_t alias_outline_color;
extern std::int16_t draw_alias_flag;
extern std::uint8_t old_alias_colors[4];
extern std::int16_t default_font_colors[16];
extern std::int16_t font_background_color;
extern std::int16_t PSTR_style;

// The places of a glyph's shadow or outline copies for a shadow mode (1..5), in
// drawing order; answers how many were written (at most MAX_SHADOW_OFFSETS).
struct Shadow_Offset {
  signed char dx, dy;
};
constexpr int MAX_SHADOW_OFFSETS = 16;
int Shadow_Offsets(int mode, Shadow_Offset* out);

// Loading.
void Load_Font_File(const char* name);
void Load_Palette(int n, int start, int end);
void Load_System_Font();
void Load_System_Mouse();

// Style.
void Set_Font_Style(int style, const std::uint8_t* colors);
void Set_Font_Style_Shadow_Down(int style, const std::uint8_t* colors);
void Set_Font_Style_Shadow_Up(int style, const std::uint8_t* colors);
void Set_Font_Style_Shadow_Heavy(int style, const std::uint8_t* colors);
void Set_Font_Style_Outline(int style, const std::uint8_t* colors);
void Set_Font_Style_Outline_Heavy(int style, const std::uint8_t* colors);
void Set_Remap_Font_Style(int style, const std::uint8_t* colors);
void Set_Remap_Font_Style_Shadow_Down(int style, const std::uint8_t* colors);
void Set_Remap_Font_Style_Shadow_Up(int style, const std::uint8_t* colors);
void Set_Remap_Font_Style_Shadow_Heavy(int style, const std::uint8_t* colors);
void Set_Remap_Font_Style_Outline(int style, const std::uint8_t* colors);
void Set_Remap_Font_Style_Outline_Heavy(int style, const std::uint8_t* colors);
void Set_Font(int style, int color_number);
void Set_Foreground_Color(int color_number);
void Set_Font_Solid(int style, int color);
void Set_Outline_Color(int color, int alias_color);
void Set_Font_LF(int n);
void Set_Font_Spacing(int n);
void Set_Font_Spacing_Width(int n);
void Set_Font_Highlight_Colors(const std::uint8_t* colors);
void Set_Font_Special_Colors(const std::uint8_t* colors);
void Set_Normal_Colors_On();
void Set_Highlight_Colors_On();
void Set_Special_Colors_On();
void Set_Alias_Color(int color);
void Save_Alias_Colors();
void Restore_Alias_Colors();
void No_Print_Alias();
void Set_Background_Color(int color);

int Get_Current_Font_Style();
std::uint8_t* Get_Current_Font_Color();
int Get_Font_Height();
int Get_Font_Vertical_Spacing();
std::uint8_t* Get_Current_Highlight_Color();
std::uint8_t* Get_Current_Special_Color();

// Measuring.
int Get_String_Width(const char* string);

// Printing on the current page.
void Print(int x, int y, const char* string);
void Print_Right(int x, int y, const char* string);
void Print_Centered(int x, int y, const char* string);
void Print_Full(int x, int y, const char* string, int w);
void Print_Integer(int x, int y, std::int32_t value);
void Print_Integer_Right(int x, int y, std::int32_t value);
void Print_Integer_Centered(int x, int y, std::int32_t value);
void Print_Unsigned(int x, int y, std::uint32_t value);
void Print_Unsigned_Right(int x, int y, std::uint32_t value);
void Print_Unsigned_Centered(int x, int y, std::uint32_t value);
int Print_Display(int x, int y, const char* string, int w);
int Print_String(int x, int y, const char* string, int change_colors, int w);
int Clipped_Print_String(int x, int y, const char* string, int change_colors, int w);
int Print_Character(int x, int y, int c);
int Print_Character_No_Alias(int x, int y, int c);
int Print_Clipped_Character(int x, int y, int c);
int Print_Clipped_Letter(int x, int y, int c, int skip_x, int width, int skip_y, int rows);
// Row decoders: draw `rows` rows of the glyph at `glyph` (at most `limit`
// bytes of it) into dest with a pitch of `pitch`.
void Print_Character_ASM(std::uint8_t* dest, const std::uint8_t* glyph, const std::uint8_t* ramp,
                         int rows);
void Print_Character_No_Alias_ASM(std::uint8_t* dest, const std::uint8_t* glyph,
                                  const std::uint8_t* ramp, int rows);

// Printing into a bitmap (a picture of kind 1).
void Print_To_Bitmap(int x, int y, const char* string, std::uint8_t* bitmap);
void Print_Right_To_Bitmap(int x, int y, const char* string, std::uint8_t* bitmap);
void Print_Centered_To_Bitmap(int x, int y, const char* string, std::uint8_t* bitmap);
void Print_Full_To_Bitmap(int x, int y, const char* string, int w, std::uint8_t* bitmap);
int Print_Display_To_Bitmap(int x, int y, const char* string, int w, std::uint8_t* bitmap);
int Print_String_To_Bitmap(int x, int y, const char* string, int change_colors, int w,
                           std::uint8_t* bitmap);
// Glyph c at (x, y), cut to the bitmap; returns x + width + spacing.
int Print_Character_To_Bitmap(int x, int y, int c, std::uint8_t* bitmap);
// The clipped decoder: columns skip_x .. skip_x + width - 1 and glyph rows
// skip_y .. rows - 1 of glyph c, the first of them at (x, y) of the bitmap.
int Print_Clipped_Letter_To_Bitmap(int x, int y, int c, int skip_x, int width, int skip_y, int rows,
                                   std::uint8_t* bitmap);

// Developer text output (silent in a release build).
void PSTRS(int column, int row, const char* string);
void PSTR(int column, int row, std::int16_t value);
void PSTRL(int column, int row, std::int32_t value);
void PSTRU(int column, int row, std::uint16_t value);
void PSTRM(int column, int row, const char* label, std::int32_t value);
void Disp_PSTR(int column, int row, const char* string);
void Set_PSTR_Style(int style);
void Set_PSTR_Color(int color);
void Find_Closest_PSTR_Color();
