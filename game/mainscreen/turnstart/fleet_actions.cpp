// The fleet box's actions (screens 30, 31 and 34: colonise, build an
// outpost, unload transports at one of the player's colonies) and the two
// small screens of the side panel's windows (35 scrapping freighters, 43 the
// command points), each drawn over the still main screen.
#include <algorithm>
#include <cstdio>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetbox/stack_walk.h"
#include "game/mainscreen/records.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/mainscreen/turnstart/turn_start.h"
#include "game/model/colonize/colonize.h"
#include "game/model/colonize/settlers.h"
#include "game/model/colony/production.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/moveable_box.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"

namespace {

constexpr int kActionsScreenRight = 639;
constexpr int kActionsScreenBottom = 479;

enum class Fleet_Action { colonise, outpost, unload };

// The star of the fleet box's stack, -1 none.
int Fleet_Box_Star() {
  const int first = Fleet_Box_First_Ship();
  if (first < 0 || first >= MAX_SHIPS) return -1;
  const int s = ship[first].location;
  return s >= 0 && s < NUM_STARS && s < MAX_STARS ? s : -1;
}

// The first ship of the design type among the fleet box's ships, in the
// stack's order; -1 none.
int First_Box_Ship_Of_Type(int type) {
  int found = -1;
  For_Each_Stack_Node(Fleet_Box_First_Node(), [&](int n) {
    const int s = ship_node[n].ship;
    if (found < 0 && s >= 0 && s < MAX_SHIPS && ship[s].owner == PLAYER_NUM &&
        ship[s].status < SHIP_FREE && ship[s].design.ship_type == type) {
      found = s;
    }
  });
  return found;
}

// The ships of the fleet box's stack.
int Box_Stack_Ships() {
  int n = 0;
  For_Each_Stack_Node(Fleet_Box_First_Node(), [&](int) { ++n; });
  return n;
}

// The screen cleared to black, then the still main screen presented.
void Present_Still_Screen() {
  Set_Page_Off();
  Fill(0, 0, kActionsScreenRight, kActionsScreenBottom, 0);
  Toggle_Pages();
  Set_Page_Off();
  Draw_Mini_Main_Screen();
  Toggle_Pages();
}

// The still main screen presented on a black screen, the box closed.
void Clear_To_Still_Screen() {
  Assign_Auto_Function(Draw_Mini_Main_Screen, 1);
  Clear_Fields();
  Vanish_Fleet_Movement_Box();
  Present_Still_Screen();
}

// The main screen drawn again with the fleet box open on its ships (closed
// when none of them is left).
void Reopen_Fleet_Box(bool update_icons) {
  if (update_icons) Update_Ship_Icons_In_Between_Turns();
  draw_main_screen_to_back = 1;
  Set_Page_Off();
  Draw_Main_Screen();
  Toggle_Pages();
  Reload_Fleet_Box_Palette(PLAYER_NUM);
  moveable_box[FLEET_BOX].shown = 1;
  Update_Ship_Icons_In_Between_Turns();
  if (!Get_Stack_Start_From_Saved_Ship_Array()) Vanish_Fleet_Movement_Box();
}

// The box forgets its first node and holds one cell less.
void Box_Lost_A_Ship() {
  first_node_ptr_in_stack = -1;
  if (fleet_icon_buttons_added > 0) --fleet_icon_buttons_added;
}

void Leave_Fleet_Action(std::uint8_t animations) {
  settings.option_main_popups = animations;
  current_screen = return_screen;
  Clear_Fields();
  Deactivate_Auto_Function();
  Clear_System_Display_Loaded_Flag();
}

void Fleet_Action(Fleet_Action action) {
  const int s = Fleet_Box_Star();
  const std::uint8_t animations = settings.option_main_popups;
  if (s < 0 || !Local_Human_Loaded()) {
    current_screen = return_screen;
    return;
  }
  const int stack_ships = Box_Stack_Ships();
  // The selected transports, taken before the box closes and forgets them.
  std::int16_t transports[FLEET_SHIP_LIST_SIZE];
  const int n_transports = action == Fleet_Action::unload
                               ? Fleet_Box_Selected_Ships(transports, SHIP_TYPE_TRANSPORT)
                               : 0;
  Build_Saved_Ship_Array();
  settings.option_main_popups = 0;
  Clear_To_Still_Screen();
  int chosen = -1;
  switch (action) {
    case Fleet_Action::colonise:
      chosen = New_Colony_Selection_Popup(s);
      break;
    case Fleet_Action::outpost:
      chosen = New_Outpost_Selection_Popup(s);
      break;
    case Fleet_Action::unload:
      chosen = Drop_Troops_Selection_Popup(s);
      break;
  }
  bool stack_gone = false;
  if (chosen >= 0 && chosen < planet_count && chosen < MAX_PLANETS) {
    if (action == Fleet_Action::unload) {
      const int c = planet[chosen].colony;
      if (c >= 0 && c < MAX_COLONIES && colony[c].owner == PLAYER_NUM) {
        const int used =
            Unload_Transports(c, transports, std::min(n_transports, MAX_FLEET_MOVEMENT_ICONS));
        stack_gone = used > 0 && used >= stack_ships;
        Box_Lost_A_Ship();
      }
    } else {
      const bool colonise = action == Fleet_Action::colonise;
      const int used = First_Box_Ship_Of_Type(colonise ? SHIP_TYPE_COLONY : SHIP_TYPE_OUTPOST);
      // Nothing is made (and the ship stays) when the planet cannot take it.
      const int made = used < 0   ? -1
                       : colonise ? Make_New_Colony(chosen, PLAYER_NUM)
                                  : Make_New_Outpost(chosen, PLAYER_NUM);
      if (made >= 0) {
        Kill_Ship(used);
        Box_Lost_A_Ship();
        stack_gone = stack_ships <= 1;
        if (colonise && settings.option_animations != 0) {
          screen_data[0] = static_cast<std::int16_t>(s);
          screen_data[1] = planet[chosen].orbit;
          Colony_Landing_Screen();
          Fade_Into_Screen(Draw_Mini_Main_Screen, nullptr, 0);
        }
      }
    }
  }
  if (!stack_gone) Reopen_Fleet_Box(action == Fleet_Action::unload);
  Leave_Fleet_Action(animations);
}

const char* Freighter_Word(int n) {
  return Q_Message(n == 1 ? QS_FREIGHTER : QS_FREIGHTERS);
}

}  // namespace

void Planet_Colonization_In_Main_Screen() {
  if (Fleet_Box_Star() >= 0) Can_Change_Star_Name(Fleet_Box_Star());
  Fleet_Action(Fleet_Action::colonise);
}

void Building_Outposts_In_Main_Screen() {
  Fleet_Action(Fleet_Action::outpost);
}

void Unloading_Transports_In_Main_Screen() {
  Fleet_Action(Fleet_Action::unload);
}

bool Scrap_Needs_Confirmation(int player_index, int amount) {
  if (player_index < 0 || player_index >= MAX_PLAYERS || amount <= 0) return false;
  const s_player& p = player[player_index];
  return amount >= p.freighters || amount >= p.spare_freighters;
}

void Scrap_Player_Freighters(int player_index, int amount) {
  if (player_index < 0 || player_index >= MAX_PLAYERS || amount <= 0) return;
  s_player& p = player[player_index];
  p.freighters = static_cast<std::int16_t>(std::max(0, p.freighters - amount));
  Do_Player_Colony_Calculations(player_index);
}

void Scrap_Freighters() {
  if (!Local_Human_Loaded()) {
    current_screen = return_screen;
    return;
  }
  // Only the freighters the settler groups leave free can go.
  const int n = N_Freighters_Player_Can_Scrap(PLAYER_NUM);
  const bool box_was_open = Moveable_Box_Selected(FLEET_BOX);
  if (n <= 0) {
    User_Box(&draw_main_screen_to_back, Q_Message(QS_NO_SHIP_FOR_ATTACK), USER_BOX_WARNING);
  } else {
    Set_Scrap_Freighters_Help_List();
    Assign_Auto_Function(Draw_Mini_Main_Screen, 1);
    Clear_Fields();
    moveable_box[FLEET_BOX].shown = box_off_flag[FLEET_BOX];
    Present_Still_Screen();
    const int amount = Slider_Popup(0, n, 0, Q_Message(QS_ASK_SCRAP_FREIGHTERS), 0);
    // Scrapping none asks nothing and changes nothing.
    bool go = amount > 0;
    if (go && Scrap_Needs_Confirmation(PLAYER_NUM, amount)) {
      const int idle = player[PLAYER_NUM].spare_freighters;
      char text[200];
      std::snprintf(text, sizeof text, Q_Message(QS_ASK_SCRAP_BUSY_FREIGHTERS), idle,
                    Freighter_Word(idle), amount, Freighter_Word(amount));
      go = User_Box(&draw_main_screen_to_back, text, USER_BOX_CONFIRM) == 1;
    }
    if (go) {
      char text[120];
      std::snprintf(text, sizeof text, Q_Message(QS_FREIGHTERS_SCRAPPED), amount,
                    Freighter_Word(amount));
      User_Box(&draw_main_screen_to_back, text, USER_BOX_MESSAGE);
      Scrap_Player_Freighters(PLAYER_NUM, amount);
    }
    Deactivate_Help_List();
  }
  current_screen = return_screen;
  if (box_was_open) moveable_box[FLEET_BOX].shown = 1;
  Clear_Fields();
  Deactivate_Auto_Function();
}

void Show_Command_Points_Screen() {
  Deactivate_Help_List();
  Assign_Auto_Function(Draw_Mini_Main_Screen, 1);
  Clear_Fields();
  Add_Hidden_Field(0, 0, kActionsScreenRight, kActionsScreenBottom, "", SOUND_WINDOW_CLICK);
  Present_Still_Screen();
  if (Local_Human_Loaded()) Show_Command_Points(PLAYER_NUM);
  current_screen = return_screen;
}
