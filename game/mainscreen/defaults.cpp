// Neutral defaults of the main screen's services: screens go back where they
// came from, queries answer "none", decisions decline, drawing draws nothing.
#include "game/model/screens.h"
#include "game/services/mainscreen.h"

void Add_Fltscrn_Small_Icon_Fields(int) {}
int Scan_Small_Ship_Icons(int, int, std::int16_t* out_icon, std::int16_t* out_hovered_icon) {
  if (out_icon != nullptr) *out_icon = -1;
  if (out_hovered_icon != nullptr) *out_hovered_icon = -1;
  return -1;
}
void Allocate_Fltscrn_Next_Screen_Seg() {}
void Build_Fltscrn_Big_Icon_Fields(int, int) {}
void Fleet_Screen_Big_Icon_Fields(std::int16_t*, int, int, int, int) {}
void Clear_All_Selection_Status() {}
void Cycle_Ship_Icons(std::int16_t*, std::int16_t*, int) {}
void Cycle_Star_Icons(std::int16_t*, int, int) {}
void Draw_Fltscrn_Small_Ship_Icons(int, int, int, int) {}
void Draw_Flashing_Small_Ship_Icon() {}
void Draw_Fltscrn_Big_Ship_Icons(int, int) {}
void Draw_Fltscrn_Ship_Destination_Lines(int, int, int, int) {}
void Fleet_Screen() {
  current_screen = SCREEN_MAIN;
  return_screen = SCREEN_FLEETS;
}
void Set_Fltscrn_Small_Ship_Icon_XYs(int, int, int, int) {}
void Set_Initial_Stack_Pointer() {}
void Set_Small_Ship_Stack_Pointer(int) {}
