// The screen side of the UI kit: palette fades, refresh modes and clipping
// state, small drawing routines, the busy pointer and small utilities.
#pragma once
#include <cstddef>
#include <cstdint>

struct s_mouse_list;

extern std::uint8_t fade_percent;           // 0 normal .. 100 black
extern std::uint8_t fade_speed_in_percent;  // step of a fade-out
extern std::uint8_t hacky_need_to_fade_to_colony_palette_flag;
// The colony screens' palette is loaded (the shared fades read it).
extern std::uint8_t using_colony_screen_palette;
extern std::uint8_t reloaded_ship_palette;
extern s_mouse_list mouse_list_none[1];

// Fades and palette.
void Fast_Fade_Out();
void Fast_Fade_In();
void Set_Fade_Percent(int percent);
int Get_Fade_Percent();
void Set_Fade_Speed_Percent(int percent);
int Get_Fade_Speed_Percent();
void Fade_Into_Screen(void (*draw)(), std::int16_t* flag, int palette);
// Shows the page a screen drew: on a faded screen dark and then faded in
// (flipped first, it would show at full brightness for a frame), otherwise
// flipped.
void Fade_In_Drawn_Page();
void Fade_To_Black();
void Fade_To_Palette(int palette);
void HCLS();
void Turn_Off_Palettes();
void Turn_On_Palettes();
void Force_Fade_To_Colony_Palette(int flag);
int Fast_Fade_Out_Needed_For_Colony_Palette();
// 0 full refresh, 2 differential, 3 stencil; other values change nothing.
void Set_Refresh_Mode(int mode);

// Window and clipping.
int Save_Window_Status(std::int16_t* flag);
void Restore_Window_Status(int flag);
void Box_Clipping_Window(int color);

// Drawing.
void Draw_Centered(int x, int y, std::uint8_t* picture);
void Remap_Draw_Centered(int x, int y, std::uint8_t* picture);
void Draw_Bottom_Centered(int x, int y, std::uint8_t* picture);
void Draw_Bottom_Centered_No_Glass(int x, int y, std::uint8_t* picture);
void Draw_Highlight_Box(int x, int y, int width, int height, int c0, int c1, int c2, int c3);
void Draw_Darkened_Box(int x, int y, int width, int height, int base);
void _Darken_Fill(int x1, int y1, int x2, int y2);
void _Tri_Interlaced_Fill(int x1, int y1, int x2, int y2, int c1, int c2, int c3);
void Diagonal_Line_Fill(int x1, int y1, int x2, int y2, int spacing, int color, int edge_color);
void Pulsing_Box(int x, int y, int width, int height, int thickness, int unused, int speed);
void Pulsing_Rect(const std::int16_t* xs, const std::int16_t* ys, int unused, int speed);
void Pulsing_Rect_to_Bitmap(int unused, int speed);
int Occluded(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2);
int Get_Furthest_Endpoint(int x1, int y1, int x2, int y2, int px, int py);
int Global_Cycler(int period, int count);

// Lists, numbers, files.
int Sint_Is_In_List(int value, const std::int16_t* list, int count);
int Get_Sint_Index_From_List(int value, const std::int16_t* list, int count);
int Max(int a, int b);
int Min(int a, int b);
int Bit_Value_To_Num(std::uint32_t bits, int count);
int Next_Multiple(int n, int m);
int Scale(int n);
int Ratio_Value(int a, int b);
int Stat_Pct(std::int32_t part, std::int32_t whole);
void Move_Range(std::uint8_t* bytes, int length, int amount);
int Valid_Star_Index(int index);
int Hyper_Field_To_Pseudo_App_Index(int n);
int Pseudo_App_Index_To_Hyper_Field(int n);
void Help(const char* text);
std::int32_t Get_Time_Stamp_Int(const char* file_name);
// The file's date and time; false when it has none.
bool Get_Time_Stamp(const char* file_name, int* month, int* day, int* year, int* hour, int* minute,
                    int* second);
// Copies a file in blocks of 4096 bytes; a file that cannot be opened or
// written ends the program with a message naming it.
void Copy_File_To_File(const char* source, const char* destination);
// The first of base00.ext .. base(count - 1).ext that does not exist, into
// out; false (and "") when all do.
bool Get_File_Name(char* out, std::size_t size, const char* base, const char* extension, int count);
// base + nn + ".DAT" (upper case) for the first nn of 00..98 without a
// base + nn + ".LOG", else 99.
void Next_File_Name(char* out, std::size_t size, const char* base);
// Development aids: draw or print only what lies wholly on the screen (1),
// else log one line and draw nothing (0); the ticks since the last call at
// the top left.
int CHECK_PARAM_DRAW(int x, int y, std::uint8_t* picture);
int CHECK_PARAM_PRINT(int x, int y, const char* text);
int CHECK_PARAM_PRINT_INTEGER(int x, int y, std::int32_t value);
void Print_Clicks();
// Development aid: lists the texts of entry 0 of "display.lbx" on the error
// output when that archive is present (the stand-in set has none).
void Read_Data_File();
