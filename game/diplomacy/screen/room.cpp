/*
 * Enter_Diplomacy_Room and Leave_Diplomacy_Room are a pair around one room, and they share only
 * the s_diplomacy_room record. Enter stores the running inner screen and the animation option in
 * it, saves the auto function and palette, and pushes a mark on the screen block. Leave restores
 * from that record, pops the mark and restarts the background music. Wait_In_Diplomacy_Room clears
 * the fields to one full-screen hidden field and three hot keys, then draws frames until any input
 * comes.
 */
#include "game/diplomacy/screen/room.h"

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

void Enter_Diplomacy_Room(s_diplomacy_room& room, int palette, int style) {
  room.outer_inner_screen = running_inner_screen;
  room.animations_on = settings.option_animations != 0;
  Save_Auto_Function();
  Deactivate_Help_List();
  Clip_Off();
  Clear_Fields();
  Set_Mouse_List(mouse_list_none, 1);
  Fast_Fade_Out();
  Save_Palette();
  // Pictures loaded between this push and the pop in Leave_Diplomacy_Room sit above the mark, so
  // leaving releases them together.
  Push_Block(screen_seg);
  Get_Qov_Font_Colors(style, 28, 30, room.normal_colors);
  Get_Qov_Font_Colors(style, 76, 78, room.highlight_colors);
  Get_Qov_Font_Colors(style, 21, 23, room.special_colors);
  Load_Palette(palette, 0, 255);
  Set_Palette_Changes(0, 255);
}

void Leave_Diplomacy_Room(const s_diplomacy_room& room) {
  running_inner_screen = room.outer_inner_screen;
  Set_Mouse_List(mouse_list_none, 1);
  Deactivate_Auto_Function();
  Restore_Auto_Function();
  Clear_Fields();
  Deactivate_Help_List();
  Fast_Fade_Out();
  Pop_Block(screen_seg);
  Restore_Palette();
  Turn_Off_Palettes();
  Clear_Palette_Changes(0, 255);
  tok_current_stream = -1;
  Play_Background_Music();
  // The arrow, with its own picture again.
  Daro_Reset_Mouse_Picture();
}

void Room_Pointer_Picture(std::uint8_t* picture) {
  // A null picture leaves the current pointer and palette as they are.
  if (picture == nullptr) return;
  Draw_Palette(picture);
  Daro_Picture_To_Mouse(picture);
  // Hidden until the room is up.
  Set_Mouse_List(mouse_list_none, 1);
}

void Wait_In_Diplomacy_Room(void (*draw)(), Page_Toggle toggle) {
  Clear_Fields();
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
  Add_Hot_Key("\x1b");
  Add_Hot_Key("\r");
  Add_Hot_Key(" ");
  Set_Input_Delay(1);
  Clear_Mouse_Buffer();
  Run_Input_Loop(
      DIPLOMACY_ROOM_FRAME_TICKS,
      [&](int input) {
        // Any nonzero input, from the hidden field or one of the hot keys, ends the loop before
        // that frame is drawn.
        if (input != 0) return Loop_Step::kLeave;
        draw();
        return Loop_Step::kPresent;
      },
      toggle);
  // A click made after the one that ended the wait stays for what comes
  // next (the room may be left).
  Clear_Fields();
}
