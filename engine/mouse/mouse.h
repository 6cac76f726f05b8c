// The mouse: position, buttons and a click buffer filled by the driver's
// event handler, the pointer shape chosen from the screen's pointer list, and
// the pointer redrawn on the screen as it moves between frames.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
// One pointer-shape area of a screen's pointer list.
struct s_mouse_list {
  std::int16_t image_num;       // 1..20 pointer image, 0 = no pointer
  std::int16_t center_offset;   // hot-spot offset added to both coordinates
  std::int16_t x1, y1, x2, y2;  // inclusive
};
#pragma pack(pop)
static_assert(sizeof(s_mouse_list) == 12);

constexpr int MOUSE_IMAGE_COUNT = 20;

extern std::int16_t mouse_x;
extern std::int16_t mouse_y;
extern std::int16_t mouse_buttons;

extern std::int16_t mouse_buffer_flag;
extern std::int16_t mouse_buffer_flag2;
extern std::int16_t mouse_buffer_x;
extern std::int16_t mouse_buffer_y;
extern std::int16_t mouse_buffer_button;

extern std::int16_t mouse_enabled;
extern std::int16_t mouse_state;
extern std::int16_t mouse_interrupt_active;
// Set while a frame is presented or Copy_Off_To_On runs.
extern std::uint8_t toggle_flag;

extern std::int16_t mouse_overide_flag;
extern std::int16_t mouse_overide_left_button;
extern std::int16_t mouse_overide_right_button;

extern const s_mouse_list* current_mouse_list;
extern std::int16_t current_mouse_list_count;
extern std::int16_t current_mouse_list_ptr;
extern std::int16_t current_mouse_shape;
extern s_mouse_list default_mouse_list[1];
// Events the driver has reported.
extern std::int32_t num;

void Init_Mouse_Driver();
void Reset_System_Mouse();
void Get_Mouse_Sensitivity();
void Set_Old_Mouse_Sensitivity();
void Set_User_Mouse_Handler();
void Mouse_Button_Handler();
void Mouse_Movement_Handler();
// The driver's event handler.
void User_Mouse_Handler(int event_mask, int buttons, int x, int y);

std::int16_t Mouse_Button();
void Mouse_Wait();
std::int16_t Pointer_X();
std::int16_t Pointer_Y();
void Set_Pointer_Position(std::int16_t x, std::int16_t y);
void Set_Mouse_Position(std::int16_t x, std::int16_t y);
void Set_Mouse_X(std::int16_t x);
void Set_Mouse_Y(std::int16_t y);

std::int16_t Mouse_Buffer();
std::int16_t Mouse_Buffer2();
std::int16_t Mouse_Buffer_X();
std::int16_t Mouse_Buffer_Y();
std::int16_t Mouse_Buffer_Button();
void Set_Mouse_Buffer(std::int16_t x, std::int16_t y, std::int16_t buttons);
void Set_Buffer_2(std::int16_t x, std::int16_t y);
void Check_Mouse_Buffer();

void Enable_Mouse();
void Disable_Mouse();
void Save_Mouse_State();
void Restore_Mouse_State();
std::int16_t Mouse_Active();

void Set_Mouse_Overide_Input();
void Clear_Mouse_Overide_Input();
void Set_Mouse_Left_Down();
void Set_Mouse_Left_Up();
void Set_Mouse_Right_Down();
void Set_Mouse_Right_Up();

// Installs a screen's pointer areas (the list must stay valid while it is
// installed) and picks the shape under the pointer.
void Set_Mouse_List(const s_mouse_list* list, std::int16_t count);
void Check_Mouse_Shape();
std::int16_t Get_Pointer_Offset();
std::int16_t Get_Pointer_Image_Number();

// Draw the current pointer image (image current_mouse_shape of the palette's
// pointer images, mouse_palette) into the off page / straight to the screen;
// nothing for a shape outside 1..20.
void Draw_Mouse_Off_Page();
void Draw_Mouse_Hi_Res();

// Present for completeness; nothing calls them. The first two keep and put
// back the off page's 28 x 24 pixels under the pointer (from its 4-pixel
// group, cut at the page); the third draws the pointer into the off page at
// the pointer; Say_Hello prints a number.
void Save_Mouse_From_Off_Page();
void Restore_Mouse_From_Off_Page();
void Draw_Mouse_To_Off_Page();
void Say_Hello(int x, int y, std::int32_t value);
void Save_Correct_Mouse_Hi_Res();
std::int16_t S_Mouse();
