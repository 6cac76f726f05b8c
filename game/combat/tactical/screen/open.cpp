// Opening the battle screen when a battle with a human side starts and
// giving back the screen below when it ends.
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/fx/beams.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/startup.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/field_kit.h"
#include "game/ui/screen.h"

namespace {

// Ticks between the frames of a phase; the screen opens drawing every tick.
constexpr int kOpeningFrameDelay = 1, kPhaseFrameDelay = 2;

struct s_screen_below {
  bool saved;
  s_field_stats fields;
  const s_mouse_list* pointers;
  std::int16_t pointer_count;
  Tactical_Commander commander;
  std::int16_t inner_screen;
  s_help_list* help;
  std::int16_t help_count, help_active;
  // The screen below's colours: the battle loads palettes of its own.
  std::uint8_t palette[PALETTE_BYTES];
};
s_screen_below below = {};

// The first combatant the local human commands, the planet as a last
// resort.
int First_Local_Combatant() {
  for (int s = 1; s < combat_total_ship_count; ++s) {
    if (combat_data[s].status == COMBATANT_IN_BATTLE && Local_Commands(s) &&
        Is_Human_Side(combat_data[s].owner)) {
      return s;
    }
  }
  return PLANET_SLOT;
}

}  // namespace

bool Open_Combat_Screen() {
  if (!Is_Human_Side(combat_attacker_player) && !Is_Human_Side(combat_defender_player)) {
    return false;
  }
  // Without a font, its palettes or the battle's art nothing can be shown.
  // A battle fought again from a log is not shown.
  if (tactical_log_replay != 0) return false;
  if (!Input_Can_Come() || screen_seg == nullptr || font_name[0] == 0 ||
      Archive_Exists(COMBAT_ARCHIVE) == 0) {
    return false;
  }
  // Fire points the archive cannot give are refused (a warning names it)
  // over the screen below: the battle is shown, its beams leave from the
  // ships' centres.
  Fire_Points_Usable();
  below = {};
  below.saved = true;
  Save_Field_Stats(&below.fields);
  below.pointers = current_mouse_list;
  below.pointer_count = current_mouse_list_count;
  below.commander = tactical_commander;
  below.inner_screen = running_inner_screen;
  below.help = help_struct_pointer;
  below.help_count = help_list_count;
  below.help_active = help_list_active;
  std::memcpy(below.palette, current_palette, sizeof below.palette);
  Save_Auto_Function();
  Reset_Window();
  Play_Combat_Music();
  Clear_Fields();
  // The screen below fades out before the battle's palette is loaded; the
  // battle fades in once its first frame is drawn.
  Fast_Fade_Out();
  Mark_Block(screen_seg);
  Load_Combat_Screen_Art(true);
  Darken_Palette(100);
  Clear_Palette_Changes(0, 255);
  if (tactical_commander == nullptr) tactical_commander = Battle_Screen_Command;
  // Every battle opens on the weapon list with the star layers at rest.
  ship_status_display = 0;
  combat_ship_frame = 0;
  combat_clock_frame = COMBAT_FIRST_CLOCK_FRAME;
  combat_far_x = combat_far_y = combat_mid_x = combat_mid_y = combat_near_x = combat_near_y = 0;
  const int first = First_Local_Combatant();
  int ox = 0, oy = 0;
  Center_View_Origin(combat_data[first].grid_x, combat_data[first].grid_y, &ox, &oy);
  Move_View_Window(ox, oy);
  Note_Battle_Start();
  Assign_Auto_Function(Draw_Main_Combat_Screen, kOpeningFrameDelay);
  Set_Page_Off();
  Refresh_Combat_Screen_Full();
  Fast_Fade_In();
  // The screen runs once it is shown.
  running_inner_screen = INNER_SCREEN_BATTLE;
  return true;
}

void Pace_Combat_Phase() {
  if (combat_screen_open != 0) Assign_Auto_Function(Draw_Main_Combat_Screen, kPhaseFrameDelay);
}

void Close_Combat_Screen() {
  if (!below.saved) return;
  Clear_Fields();
  Deactivate_Auto_Function();
  Deactivate_Help_List();
  if (below.pointers != nullptr && below.pointer_count > 0) {
    Set_Mouse_List(below.pointers, below.pointer_count);
  }
  // The battle's last frame fades out, and its music with it.
  Fast_Fade_Out();
  combat_screen_open = 0;
  Restore_Auto_Function();
  Fade_Down_Background_Music();
  Play_Background_Music();
  Restore_Field_Stats(&below.fields);
  tactical_commander = below.commander;
  running_inner_screen = below.inner_screen;
  if (below.help_active != 0) Set_Help_List(below.help, below.help_count);
  Release_Block(screen_seg);
  // The map's ship icons lose the ships the battle took.
  Update_Ship_Icons_In_Between_Turns();
  Restore_Combat_Glass_Colors();
  std::memcpy(current_palette, below.palette, sizeof below.palette);
  Set_Palette_Changes(0, 255);
  // The galaxy fades in again, and the screen below draws itself whole.
  Refresh_Palette();
  Darken_Palette(100);
  Clear_Palette_Changes(0, 255);
  Set_Page_Off();
  Draw_Mini_Main_Screen();
  Fast_Fade_In();
  FULL_DRAW_SCREEN_FLAG = 1;
  below = {};
}
