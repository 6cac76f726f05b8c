// The screen: the off page every primitive draws into, the back page with a
// saved background, the rows touched since the last frame, the refresh modes
// and the presentation of a frame (Toggle_Pages) into the emulated VESA
// video memory. Fixed to 640x480 with 256 colours in mode 4.
#pragma once
#include <cstdint>

// Screen geometry.
extern std::int32_t video_mode;
extern std::int32_t screen_pixel_width;
extern std::int32_t screen_pixel_height;
extern std::int32_t screen_pixel_size;

// Video card: 5 = VESA, -1 = none, 0..3 the low-resolution modes (no drivers).
extern std::int16_t video_card;

// One touched row: first and last 4-pixel column, both -1 when clean.
struct struct_scan_list {
  std::int16_t x_start;
  std::int16_t x_end;
};
static_assert(sizeof(struct_scan_list) == 4);

// Pages: screen_pixel_size + 46 bytes each; the 46 spare bytes take the
// pointer block that runs past the last row.
constexpr int PAGE_SPARE_BYTES = 46;
extern std::uint8_t* off_page_buffer;
extern std::uint8_t* back_page_buffer;
// The page the primitives draw into (the off page unless Set_Page_Back).
extern std::uint8_t* current_video_page;
// 0 = on (drawing meant for the screen), 1 = off page, 2 = back page.
extern std::uint8_t current_page_flag;
extern std::int16_t copy_to_on_page_flag;

// Video memory: the 64 KB window and the display pages in it.
extern std::uint8_t* video_memory;
extern std::int16_t draw_page_num;
extern std::int16_t multiple_video_pages;
extern std::int32_t total_video_memory;
extern std::int32_t video_granularity;
extern std::int32_t video_bank_increment;
extern std::int32_t vesa_write_bank;
extern std::int32_t vesa_read_bank;
extern std::int32_t hi_res_bank;

// Touched rows: screen_pixel_height entries each.
extern struct_scan_list* refresh_scan_list;
extern struct_scan_list* refresh_stencil_list;
// Masked refresh: pairs {skip, copy} in 4-byte units ended by a skip of -1.
extern std::int32_t* video_mask;

// 0 full, 1 masked, 2 differential, 3 stencil.
extern std::int32_t screen_refresh_flag;
// What the next Toggle_Pages copies: 0 whole page, 1 by the mask, 2 by the
// scan list.
extern std::int32_t screen_dump_flag;
extern std::int16_t old_screen_refresh_flag;
extern std::int16_t old_screen_dump_flag;

// Pointer position when the frame being presented began.
extern std::int16_t old_mouse_x;
extern std::int16_t old_mouse_y;

// Driver entries, installed by Assign_Video_Function_Pointers for the card.
using Video_Operation = void (*)();
using Video_Bank_Operation = void (*)(std::int32_t bank);
using Video_Rect_Operation = void (*)(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                      std::int32_t y2);
extern Video_Operation Full_Screen_Dump;
extern Video_Operation Partial_Screen_Dump;
extern Video_Operation Masked_Screen_Dump;
extern Video_Rect_Operation Copy_Off_To_On_Page;
extern Video_Operation Save_Mouse;
extern Video_Operation Restore_Mouse;
extern Video_Operation Draw_Mouse;
extern Video_Operation Save_Video_State;
extern Video_Operation Restore_Video_State;
extern Video_Bank_Operation Set_Bank_Write;
extern Video_Bank_Operation Set_Bank_Read;
extern Video_Operation Switch_Video_Pages;
using Video_Get_Bank_Operation = std::int32_t (*)();
extern Video_Get_Bank_Operation Get_Bank_Write;

// Start-up and mode.
void Init_Video_Drivers(std::int32_t mode);
void Reset_Video();
void Set_Video_Mode();
std::int16_t Get_Video_Card();
std::int32_t Get_Video_Total_Memory();
std::int32_t Get_Video_Granularity();
void Create_Screen_Buffers(std::int32_t size, std::int32_t height);
void Assign_Video_Function_Pointers();

// Pages.
void Set_Page_Off();
void Set_Page_Back();
void Set_Page_On();
std::uint8_t Get_Current_Video_Page_Flag();
void Copy_Off_To_Back();
void Copy_Back_To_Off();
void Cls();
void Cls_On();
void New_Screen();
void Copy_Off_To_On(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void Fast_Screen_Block_Copy(std::uint8_t* destination, const std::uint8_t* source,
                            std::int32_t kilobytes);

// Refresh modes.
void Set_Refresh_Full();
void Set_Refresh_Masked(std::int32_t* mask);
void Set_Refresh_Differential();
void Set_Refresh_Differential_No_Full();
void Set_Refresh_Stencil();
void Set_Refresh_Stencil_No_Full();
std::int32_t Get_Refresh_Mode();
void Save_Refresh();
void Restore_Refresh();
void Clear_Scan_List();
void Clear_Stencil_List();

// Marking touched areas (inclusive, in pixels).
void Add_Square_To_Scan_List(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void Add_Line_To_Scan_List(std::int32_t x1, std::int32_t y, std::int32_t x2);
void Add_Dot_To_Scan_List(std::int32_t x, std::int32_t y);

// Presents one frame.
void Toggle_Pages();
// Restores the rows of the stencil list from the back page into the off page.
void Stencil_Out_Background();

// The 640x480 drivers.
void Full_Screen_Dump_Hi_Res();
void Partial_Screen_Dump_Hi_Res();
void Masked_Screen_Dump_Hi_Res();
void Copy_Off_To_On_Hi_Res(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void Save_Video_State_Hi_Res();
void Restore_Video_State_Hi_Res();

// VESA BIOS.
std::int16_t Test_For_Vesa();
std::int32_t Get_Vesa_Total_Memory();
std::int32_t Get_Vesa_Granularity();
void Set_Video_Mode_Vesa();
void Set_Bank_Write_Vesa(std::int32_t bank);
void Set_Bank_Read_Vesa(std::int32_t bank);
std::int32_t Get_Bank_Write_Vesa();
void Switch_Video_Pages_Vesa();

// The mouse pointer in the shown display page and in the off page.
extern std::int16_t last_on_page_mouse_x;
extern std::int16_t last_on_page_mouse_y;
constexpr int MOUSE_IMAGE_SIZE = 24;
constexpr int MOUSE_BACKGROUND_WIDTH = 26;
extern std::uint8_t mouse_background_buffer[MOUSE_BACKGROUND_WIDTH * MOUSE_IMAGE_SIZE];
extern std::uint8_t* mouse_background_buffer_pointer;
// The 24x24 image to draw (colour 0 transparent); nullptr draws nothing.
extern const std::uint8_t* mouse_image_asm;
extern std::int32_t count_it;
void Save_Mouse_Hi_Res();
void Restore_Mouse_Hi_Res();
void Draw_Mouse_Buffer();
void Save_Mouse_Off_Page();
void Restore_Mouse_Off_Page();
void Draw_Mouse_Off_Page_Buffer();
void Count_It();
// The data segment selectors; a flat address space has one, reported as 0.
std::uint16_t Get_ES();
std::uint16_t Get_DS();
