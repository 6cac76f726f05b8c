// Placeholder bodies; replaced module by module.
#include "engine/fonts/fonts.h"

// Zero-initialised, like every global here. Mark_Paragraph reads its height,
// current_horizontal_spacing, current_line_feed and current_font_widths, the last indexed by byte
// value for bytes 32 and up.
s_font_header font_header{};
std::uint8_t* font_data{};
std::uint32_t font_data_size{};
// Sixteen chars, zero-filled, so the name starts as an empty string.
char font_name[16]{};
std::uint8_t* palette_block{};
std::uint8_t* mouse_palette{};
std::int16_t current_font_style{};
std::int16_t current_font_color{};
std::uint8_t current_font_color_array[8]{};
std::int16_t print_xpos{};
std::int16_t print_ypos{};
std::int16_t outline_color{};
std::int16_t alias_outline_color{};
std::int16_t draw_alias_flag{};
std::uint8_t old_alias_colors[4]{};
std::int16_t default_font_colors[16]{};
std::int16_t font_background_color{};
std::int16_t PSTR_style{};

void Load_Font_File(const char* name) {}
void Load_Palette(int n, int start, int end) {}
void Load_System_Font() {}
void Load_System_Mouse() {}
void Set_Font_Style(int style, const std::uint8_t* colors) {}
void Set_Font_Style_Shadow_Down(int style, const std::uint8_t* colors) {}
void Set_Font_Style_Shadow_Up(int style, const std::uint8_t* colors) {}
void Set_Font_Style_Shadow_Heavy(int style, const std::uint8_t* colors) {}
void Set_Font_Style_Outline(int style, const std::uint8_t* colors) {}
void Set_Font_Style_Outline_Heavy(int style, const std::uint8_t* colors) {}
void Set_Remap_Font_Style(int style, const std::uint8_t* colors) {}
void Set_Remap_Font_Style_Shadow_Down(int style, const std::uint8_t* colors) {}
void Set_Remap_Font_Style_Shadow_Up(int style, const std::uint8_t* colors) {}
void Set_Remap_Font_Style_Shadow_Heavy(int style, const std::uint8_t* colors) {}
void Set_Remap_Font_Style_Outline(int style, const std::uint8_t* colors) {}
void Set_Remap_Font_Style_Outline_Heavy(int style, const std::uint8_t* colors) {}
void Set_Font(int style, int color_number) {}
void Set_Foreground_Color(int color_number) {}
void Set_Font_Solid(int style, int color) {}
void Set_Outline_Color(int color, int alias_color) {}
void Set_Font_LF(int n) {}
void Set_Font_Spacing(int n) {}
void Set_Font_Spacing_Width(int n) {}
void Set_Font_Highlight_Colors(const std::uint8_t* colors) {}
void Set_Font_Special_Colors(const std::uint8_t* colors) {}
void Set_Normal_Colors_On() {}
void Set_Highlight_Colors_On() {}
void Set_Special_Colors_On() {}
void Set_Alias_Color(int color) {}
void Save_Alias_Colors() {}
void Restore_Alias_Colors() {}
void No_Print_Alias() {}
void Set_Background_Color(int color) {}
int Get_Current_Font_Style() {
  return 0;
}
std::uint8_t* Get_Current_Font_Color() {
  return nullptr;
}
// Print_Lines adds this to a line's top for its bottom-of-screen test. With the 0 returned here,
// Print_Paragraph drops a line only when its top lies below screen_pixel_height.
// Get_Paragraph_Max_Height reads font_header.height instead.
int Get_Font_Height() {
  return 0;
}
int Get_Font_Vertical_Spacing() {
  return 0;
}
std::uint8_t* Get_Current_Highlight_Color() {
  return nullptr;
}
std::uint8_t* Get_Current_Special_Color() {
  return nullptr;
}
// Get_Paragraph_Max_Width measures each laid-out line with this, passing the line's text without
// its break mark.
int Get_String_Width(const char* string) {
  return 0;
}
// Print_Paragraph's left-aligned case passes the line's left x and top y.
void Print(int x, int y, const char* string) {}
// Print_Paragraph passes the line's right x here, so x is the right edge.
void Print_Right(int x, int y, const char* string) {}
// Print_Paragraph passes the midpoint of the line's left and right edges as x.
void Print_Centered(int x, int y, const char* string) {}
// Print_Paragraph's justified case passes right - left as w, one less than the inclusive line
// width. The last justified line goes to Print instead.
void Print_Full(int x, int y, const char* string, int w) {}
void Print_Integer(int x, int y, std::int32_t value) {}
void Print_Integer_Right(int x, int y, std::int32_t value) {}
void Print_Integer_Centered(int x, int y, std::int32_t value) {}
void Print_Unsigned(int x, int y, std::uint32_t value) {}
void Print_Unsigned_Right(int x, int y, std::uint32_t value) {}
void Print_Unsigned_Centered(int x, int y, std::uint32_t value) {}
int Print_Display(int x, int y, const char* string, int w) {
  return 0;
}
int Print_String(int x, int y, const char* string, int change_colors, int w) {
  return 0;
}
int Clipped_Print_String(int x, int y, const char* string, int change_colors, int w) {
  return 0;
}
int Print_Character(int x, int y, int c) {
  return 0;
}
int Print_Character_No_Alias(int x, int y, int c) {
  return 0;
}
int Print_Clipped_Character(int x, int y, int c) {
  return 0;
}
int Print_Clipped_Letter(int x, int y, int c, int skip_x, int width, int skip_y, int rows) {
  return 0;
}
void Print_Character_ASM(std::uint8_t* dest, const std::uint8_t* glyph, const std::uint8_t* ramp,
                         int rows) {}
void Print_Character_No_Alias_ASM(std::uint8_t* dest, const std::uint8_t* glyph,
                                  const std::uint8_t* ramp, int rows) {}
// Print_Paragraph_To_Bitmap passes these bitmap forms the same positions as their page
// counterparts, plus the bitmap. No bottom-of-screen test limits which lines reach them.
void Print_To_Bitmap(int x, int y, const char* string, std::uint8_t* bitmap) {}
void Print_Right_To_Bitmap(int x, int y, const char* string, std::uint8_t* bitmap) {}
void Print_Centered_To_Bitmap(int x, int y, const char* string, std::uint8_t* bitmap) {}
void Print_Full_To_Bitmap(int x, int y, const char* string, int w, std::uint8_t* bitmap) {}
int Print_Display_To_Bitmap(int x, int y, const char* string, int w, std::uint8_t* bitmap) {
  return 0;
}
int Print_String_To_Bitmap(int x, int y, const char* string, int change_colors, int w,
                           std::uint8_t* bitmap) {
  return 0;
}
int Print_Character_To_Bitmap(int x, int y, int c, std::uint8_t* bitmap) {
  return 0;
}
void PSTRS(int column, int row, const char* string) {}
void PSTR(int column, int row, std::int16_t value) {}
void PSTRL(int column, int row, std::int32_t value) {}
void PSTRU(int column, int row, std::uint16_t value) {}
void PSTRM(int column, int row, const char* label, std::int32_t value) {}
void Disp_PSTR(int column, int row, const char* string) {}
void Set_PSTR_Style(int style) {}
void Set_PSTR_Color(int color) {}
void Find_Closest_PSTR_Color() {}
