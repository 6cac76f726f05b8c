// The discovery popup: a star explored for the first time, with its special
// panel, or a marooned leader found there.
#include <cstdio>

#include "engine/fields/fields.h"
#include "engine/video/video.h"
#include "game/mainscreen/popups/choice.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/popups/officer.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/gamedata.h"
#include "game/model/leaders/heroes.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"

namespace {

constexpr int DISCOVERY_TITLE = 456;
constexpr int DISCOVERY_PANEL_X = 6;
constexpr int DISCOVERY_PANEL_Y = 76;

// Filled before the popup opens and read by Draw_Discovery_Popup on every redraw, so it lives at
// file scope.
char discovery_title[100];

void Draw_Discovery_Popup() {
  Draw_System_Popup(discovery_title);
  // The special panel is drawn only for a real special other than a marooned leader, offset from
  // the popup's top-left g_x, g_y.
  if (g_special != 0 && g_special != STAR_SPECIAL_MAROONED_LEADER) {
    Draw_System_Special_Popup(g_x + DISCOVERY_PANEL_X, g_y + DISCOVERY_PANEL_Y, g_special,
                              g_star_n);
  }
}

void Build_Fields(int star_index) {
  System_Popup_Fields(star_index, false, true, nullptr);
}

}  // namespace

// Nothing happens when no marooned hero is found (leader stays -1). The officer state is set only
// for this popup and put back to OFFICER_GAINED_LEVEL so later level-up popups behave as usual.
void Show_Marooned_Leader(int star_index) {
  std::int16_t leader = -1;
  const bool joins = Marooned_Hero_At_Star_Can_Join(star_index, &leader, PLAYER_NUM);
  if (leader < 0) return;
  officer_gains_level_state = joins ? OFFICER_MAROONED_JOINS : OFFICER_MAROONED_CANNOT_JOIN;
  Officer_Gains_Level_Popup(star_index, leader);
  officer_gains_level_state = OFFICER_GAINED_LEVEL;
}

void New_System_Discovery_Popup(int star_index, int special) {
  Log_Service_Call("New_System_Discovery_Popup", {star_index, special});
  if (star_index < 0 || star_index >= NUM_STARS) return;
  // When popups cannot be shown, nothing is drawn and the function returns early.
  if (!Popup_Can_Show(MAINPUPS_ARCHIVE)) {
    // The leader found there joins (or leaves) all the same.
    if (special == STAR_SPECIAL_MAROONED_LEADER) Show_Marooned_Leader(star_index);
    return;
  }
  std::snprintf(discovery_title, sizeof discovery_title, Z_Strings(DISCOVERY_TITLE),
                star[star_index].name);
  Clear_System_Special_Slots();
  // Read by the draw callback; it is cleared back to 0 after the loop.
  g_special = static_cast<std::int8_t>(special);
  System_Popup_Open(star_index, Draw_Discovery_Popup);
  Build_Fields(star_index);
  Draw_Discovery_Popup();
  Toggle_Pages();
  bool done = false;
  while (!done) {
    System_Popup_Pace();
    const int input = Get_Input();
    const int hovered = Scan_Input();
    // The special panel gets first claim on each input. Only when it takes none does a positive
    // input close the popup; otherwise the hovered field is scanned.
    if (System_Popup_Special_Step(star_index, input, Draw_Discovery_Popup) == Special_Step::none) {
      if (input > 0) {
        done = true;
      } else {
        s_system_scan scan{};
        System_Popup_Scan(hovered, input, &scan);
      }
    }
    if (!done) {
      Draw_Discovery_Popup();
      _TOGGLE_PAGES();
    }
  }
  g_special = 0;
  System_Popup_Close();
}
