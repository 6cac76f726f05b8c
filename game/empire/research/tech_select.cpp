// The research panel's two ways in: the choice after a breakthrough (or
// when nothing is being researched), with the science room first and the
// scientists behind the panel, and screen 36, the change of research over
// the screen below. Without a screen to draw on or input to answer, the
// field is chosen as the computer players choose theirs.
#include "engine/allocate/allocate.h"
#include "engine/animate/file_animation.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/empire/research/tech_panel.h"
#include "game/empire/science/science_room.h"
#include "game/empire/terms.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/services/ai.h"
#include "game/services/empire.h"
#include "game/ui/screen.h"

namespace {

// The buffer the streamed room animations are read through.

}  // namespace

bool Empire_Screen_Can_Show(const char* archive) {
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(archive) != 0;
}

void _Tech_Finished() {
  Fast_Fade_Out();
  Restore_Palette();
  Turn_Off_Palettes();
  Clear_Palette_Changes(0, 255);
  Deactivate_Help_List();
  Daro_Reset_Mouse_Picture();
  Reset_File_Animation_Buffer();
  Play_Background_Music();
}

void Tech_Select(int player_index) {
  Log_Service_Call("Tech_Select", {player_index});
  if (player_index != PLAYER_NUM || !Empire_Screen_Can_Show(TECHSEL_ARCHIVE) ||
      !Empire_Screen_Can_Show(SCIENCE_ARCHIVE)) {
    AI_Tech_Select(player_index);
    return;
  }
  Save_Palette();
  Push_Block(screen_seg);
  Set_File_Animation_Buffer(Allocate_Next_Block(screen_seg, ROOM_ANIMATION_BUFFER));
  Show_Off_Researched_Tech(player_index);
  _Tech_Select(TECH_MODE_SELECT);
  Pop_Block(screen_seg);
  _Tech_Finished();
}

void Tech_Change() {
  if (Empire_Screen_Can_Show(TECHSEL_ARCHIVE)) {
    // The panel is drawn in the main screen's colours, above those the map
    // keeps: a box open on the map may hold them for its pictures (the star
    // system's planets take 192..255), which would leave the panel's lines
    // black. The map's boxes take theirs again when the map is entered.
    Load_Palette(MAIN_SCREEN_PALETTE, MAIN_SCREEN_LAST_FILE_COLOR + 1, 255);
    Allocate_First_Block(screen_seg, 4);
    Set_Page_Off();
    Draw_Visible_Fields();
    Copy_Off_To_Back();
    _Tech_Select(TECH_MODE_CHANGE);
  }
  current_screen = return_screen;
}
