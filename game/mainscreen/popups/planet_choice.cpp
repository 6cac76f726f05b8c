// The planet-choice popup: the planet for a new colony, an outpost or a
// troop landing at a star, chosen on the star-system display.
#include <cstdio>

#include "engine/fields/fields.h"
#include "engine/init/reset.h"
#include "engine/video/video.h"
#include "game/mainscreen/popups/choice.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/popups/officer.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/gamedata.h"
#include "game/model/reports/reports.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"

// Holds the state of the choice in progress; the outpost and troop wrappers set it back to
// SELECT_COLONY once their popup returns.
std::uint8_t selection_state_flag;
// Read only for the colony title, to pick the colony-ship wording.
std::uint8_t g_using_colony_ship;

namespace {

// Where the star-renaming box stands.
constexpr int STAR_NAME_POPUP_X = 177;
constexpr int STAR_NAME_POPUP_Y = 125;
// The special panel's offset from the popup's corner.
constexpr int CHOICE_PANEL_X = 0;
constexpr int CHOICE_PANEL_Y = 50;

char choice_title[100];
// Filled in by System_Popup_Fields; an input equal to it cancels the choice.
std::int16_t choice_cancel_field = POPUP_NO_FIELD;

void Draw_Planet_Choice_Popup() {
  Draw_System_Popup(choice_title);
  // The marooned leader is never drawn as a special panel here.
  if (g_special != 0 && g_special != STAR_SPECIAL_MAROONED_LEADER) {
    Draw_System_Special_Popup(g_x + CHOICE_PANEL_X, g_y + CHOICE_PANEL_Y, g_special, g_star_n);
  }
}

// Pop then push replaces the current field list at the same depth instead of stacking a new one.
void Rebuild_Choice_Fields(int star_index) {
  Tamb_Pop_Fields();
  Tamb_Push_Fields();
  System_Popup_Fields(star_index, true, true, &choice_cancel_field);
}

// For example, SELECT_COLONY with a colony ship gives ZS_COLONY_SHIP_TITLE. SELECT_TROOPS, and any
// other state, gives the troops title.
int Title_Format(int state, bool colony_ship) {
  switch (state) {
    case SELECT_COLONY:
      return colony_ship ? ZS_COLONY_SHIP_TITLE : ZS_COLONY_TITLE_CHOICE;
    case SELECT_OUTPOST:
      return ZS_OUTPOST_TITLE;
    default:
      return ZS_TROOPS_TITLE;
  }
}

// The special the player has still to be told of at the star.
void Take_Special(int star_index) {
  // A special is taken only while the local player's explored-this-turn bit is set. Clearing that
  // bit means it is shown once, and specials from FIRST_PLAYER_SPECIAL up are also removed from
  // the star.
  g_special = 0;
  s_star& st = star[star_index];
  if (!Player_Bit(st.explored_this_turn, PLAYER_NUM)) return;
  g_special = static_cast<std::int8_t>(Draw_Special(star_index, PLAYER_NUM));
  st.explored_this_turn = With_Player_Bit(st.explored_this_turn, PLAYER_NUM, false);
  if (st.special >= FIRST_PLAYER_SPECIAL) st.special = 0;
}

int Planet_Choice_Popup(int star_index, int state, const char* service) {
  std::int32_t scripted = -1;
  // A scripted answer skips every check and the popup itself.
  if (Next_Scripted_Answer(service, &scripted)) return scripted;
  // A bad star, or a popup that cannot be shown, returns -1, the same as a cancel.
  if (star_index < 0 || star_index >= NUM_STARS || !Popup_Can_Show(MAINPUPS_ARCHIVE)) return -1;
  selection_state_flag = static_cast<std::uint8_t>(state);
  last_scanned_field = -1;
  std::snprintf(choice_title, sizeof choice_title,
                Z_Strings(Title_Format(state, g_using_colony_ship != 0)), star[star_index].name);
  Clear_System_Special_Slots();
  Take_Special(star_index);
  System_Popup_Open(star_index, Draw_Planet_Choice_Popup);
  Set_Planet_Selection_Popup_Help_List();
  System_Popup_Fields(star_index, true, true, &choice_cancel_field);
  Draw_Planet_Choice_Popup();
  Toggle_Pages();
  int chosen = -1;
  bool done = false;
  while (!done) {
    System_Popup_Pace();
    const int input = Get_Input();
    const int hovered = Scan_Input();
    // The special gets the input first. When the leader step fires, the fields and help list are
    // rebuilt for what it drew.
    const Special_Step special =
        System_Popup_Special_Step(star_index, input, Draw_Planet_Choice_Popup);
    if (special == Special_Step::leader) {
      Rebuild_Choice_Fields(star_index);
      Set_New_System_Discovery_Popup_Help_List();
    } else if (special == Special_Step::panel) {
      // the input went to the special's panel
    } else if (input != 0 && input == choice_cancel_field) {
      done = true;
    } else {
      s_system_scan scan{};
      const int result = System_Popup_Scan(hovered, input, &scan);
      // Only result 0 with an orbit index counts as a click on a planet.
      if (result == 0 && scan.clicked_orbit >= 0) {
        const int p = star[star_index].planet[scan.clicked_orbit];
        int help = 0;
        if (Planet_Choice_Acceptable(state, p, PLAYER_NUM, &help)) {
          // Colonies need the confirmation box as well; refusing it keeps the popup open with
          // rebuilt fields.
          if (state != SELECT_COLONY || New_Colony_Confirmation_Box(p)) {
            chosen = p;
            done = true;
          }
        } else if (help != 0) {
          Help(Z_Strings(help));
        }
        if (!done) {
          Rebuild_Choice_Fields(star_index);
          full_draw = 1;
        }
      }
    }
    if (!done) {
      Draw_Planet_Choice_Popup();
      _TOGGLE_PAGES();
    }
  }
  // The star can be renamed only after a planet was chosen, when renaming is allowed and the
  // animations option is off.
  if (chosen >= 0 && Can_Change_Star_Name(star_index) && settings.option_animations == 0) {
    Change_Star_Name_Popup(star_index, STAR_NAME_POPUP_X, STAR_NAME_POPUP_Y);
  }
  // Cleared so a later popup does not draw this star's special panel.
  g_special = 0;
  System_Popup_Close();
  return chosen;
}

}  // namespace

bool Planet_Choice_Acceptable(int state, int planet_index, int player_index, int* out_help) {
  // The help shown on refusal depends on the state: troops get HELP_NOT_OWN_COLONY, and colonies
  // and outposts get HELP_NOT_COLONIZABLE.
  int help = state == SELECT_TROOPS ? HELP_NOT_OWN_COLONY : HELP_NOT_COLONIZABLE;
  bool ok = false;
  if (planet_index >= 0 && planet_index < planet_count && planet_index < MAX_PLANETS) {
    const s_planet& pl = planet[planet_index];
    const int c = pl.colony;
    // A colony counts only when its index is in range and it has an owner of 0 or above.
    const bool has_colony = c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0;
    switch (state) {
      case SELECT_COLONY:
        // A free planet proper, or the player's own outpost on one.
        ok = pl.type == PLANET_TYPE_PLANET &&
             (!has_colony || (colony[c].outpost != 0 && colony[c].owner == player_index));
        break;
      case SELECT_OUTPOST:
        // An outpost can go on any planet type, as long as it has no colony.
        ok = !has_colony;
        break;
      default:
        // Transports land their troops as the garrison of one of the
        // player's own colonies (the fleet box offers them only there);
        // enemy colonies are invaded after a won battle instead. An outpost
        // has no people to keep troops.
        ok = has_colony && colony[c].owner == player_index && colony[c].outpost == 0;
        break;
    }
  }
  // On success the help is 0; a null out_help is allowed.
  if (out_help != nullptr) *out_help = ok ? 0 : help;
  return ok;
}

int New_Colony_Selection_Popup(int star_index, int using_colony_ship) {
  Log_Service_Call("New_Colony_Selection_Popup", {star_index, using_colony_ship});
  // Stored as 0 or 1 whatever the caller passes.
  g_using_colony_ship = static_cast<std::uint8_t>(using_colony_ship != 0);
  return Planet_Choice_Popup(star_index, SELECT_COLONY, "New_Colony_Selection_Popup");
}

int New_Outpost_Selection_Popup(int star_index) {
  Log_Service_Call("New_Outpost_Selection_Popup", {star_index});
  const int chosen = Planet_Choice_Popup(star_index, SELECT_OUTPOST, "New_Outpost_Selection_Popup");
  selection_state_flag = SELECT_COLONY;
  return chosen;
}

int Drop_Troops_Selection_Popup(int star_index) {
  Log_Service_Call("Drop_Troops_Selection_Popup", {star_index});
  const int chosen = Planet_Choice_Popup(star_index, SELECT_TROOPS, "Drop_Troops_Selection_Popup");
  selection_state_flag = SELECT_COLONY;
  return chosen;
}

namespace {
// Gathers this file's selection state, colony-ship flag and cancel field into one Initial_Values
// object at static initialisation.
const Initial_Values initial_planet_choice{selection_state_flag, g_using_colony_ship,
                                           choice_cancel_field};
}  // namespace
