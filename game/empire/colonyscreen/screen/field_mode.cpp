// The colony screen's pick-up mode, its restoring after a box and the
// pointer pictures it carries colonists with.
#include <algorithm>
#include <iterator>

#include "engine/fields/fields.h"
#include "engine/mouse/mouse.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/colonists/colonists.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/model/gamedata.h"
#include "game/model/startup.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"

// Reset_Field_Mode: releases any chosen cluster, returns to normal mode, forgets the carried
// colonist (-1) and puts the arrow pointer back.
void Reset_Field_Mode() {
  if (cluster_colony_n >= 0) Clear_Cluster();
  colony_field_mode = FIELD_MODE_NORMAL;
  move_colonist = -1;
  Reset_Mouse_Picture();
  // The bounds and owner test keeps Col_Calc_Wrapper away from a handle outside the colony table
  // or a colony without an owner.
  if (colony_handle >= 0 && colony_handle < MAX_COLONIES && colony[colony_handle].owner >= 0) {
    Col_Calc_Wrapper(colony_handle);
  }
}

void Reset_Field_Arrays() {
  // Every colony field becomes FIELD_NONE before the panes reset their own fields.
  std::fill(std::begin(colony_fields), std::end(colony_fields), std::int16_t{FIELD_NONE});
  Reset_Pane_Fields();
}

void Restore_Colony_Screen() {
  // Drawing is handed to Draw_Colony_Screen as the auto function, with a full redraw requested and
  // the help list set again.
  FULL_DRAW_SCREEN_FLAG = 0;
  Assign_Auto_Function(Draw_Colony_Screen, 1);
  colony_full_draw = 1;
  Set_Colony_Screen_Help_List();
}

void Picture_To_Mouse(std::uint8_t* picture) {
  Set_Colony_Pointer_Picture(picture);
}

void Clear_Mouse_Picture() {
  Set_Colony_Pointer_Picture(nullptr);
}

// The arrow list replaces whatever picture was carried; Clear_Mouse_Picture instead passes nullptr
// to the colony pointer.
void Reset_Mouse_Picture() {
  Set_Mouse_List(mouse_list_arrow, 1);
}
