// Sending the fleet box's selected ships to a star.
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetbox/stack_walk.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/model/gamedata.h"
#include "game/model/ships/route.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"

namespace {

// The warning of a refused move, 0 when none applies.
int Refusal_Message(const s_ship_route& route) {
  // Checked in this order, so a route carrying several of these flags warns with the first one
  // only; a refusal with none of the four set gives 0 and no warning.
  if (route.black_hole != 0) return QS_MOVE_BLACK_HOLE;
  if (route.unused_1 != 0) return QS_MOVE_REFUSED;
  if (route.no_drive != 0) return QS_MOVE_NO_DRIVE;
  if (route.hyperspace_flux != 0) return QS_MOVE_FLUX;
  return 0;
}

// Both the game's star count and the array bound are checked, so -1, an index past either limit,
// or a black hole are all refused.
bool Orderable_Star(int s) {
  return s >= 0 && s < NUM_STARS && s < MAX_STARS && star[s].spectral_class != SPECTRAL_BLACK_HOLE;
}

}  // namespace

// Hovering drops the scanned ship and marks the star whose arrival time is shown; a star that
// cannot be ordered leaves no mark (-1).
void Fleet_Box_Hover_Star(int star_index) {
  fleet_ship_scanned = -1;
  eta_star_id = static_cast<std::int16_t>(Orderable_Star(star_index) ? star_index : -1);
}

// Nothing changes when false comes back early: an unorderable star, a fleet box that is not
// selected, or no selected ship. Ships_Try_To_Move_To only fills the route, and Make_Ships_Move_To
// below carries it out.
bool Fleet_Box_Order_Move(int star_index) {
  if (!Orderable_Star(star_index) || !Moveable_Box_Selected(FLEET_BOX)) return false;
  std::int16_t ids[FLEET_SHIP_LIST_SIZE];
  if (Fleet_Box_Selected_Ships(ids) == 0) return false;
  s_ship_route route{};
  Ships_Try_To_Move_To(ids, star_index, &route);
  if (route.allowed == 0) {
    const int message = Refusal_Message(route);
    if (message != 0) User_Box(&draw_main_screen_to_back, Q_Message(message), USER_BOX_WARNING);
    return false;
  }
  // The box stays with the ships left behind, or follows the whole stack.
  const bool whole_stack = Fleet_Buttons_Chosen() >= fleet_box.ship_count;
  // The ship to follow is read before the move, because the stacks and icons are rebuilt
  // afterwards and entry numbers no longer hold: the first moved ship when all go, else the ship
  // of the first unselected entry, which stays behind.
  const int follow = whole_stack ? ids[0] : Fleet_Movement_Ship_Id(First_Unselected_Icon());
  Make_Ships_Move_To(ids, star_index, &route);
  eta_star_id = -1;
  if (whole_stack) just_moved_stack = 1;
  Build_Ship_Icons();
  Set_Ship_Icon_XYs();
  // The box's stack is found again by ship after the rebuild; -1 means that ship is in no stack,
  // and the box is taken away.
  fleet_box_ship_stack = static_cast<std::int16_t>(Stack_Of_Ship(follow));
  if (fleet_box_ship_stack < 0) Vanish_Fleet_Movement_Box();
  Clear_Ship_Node_Selection_Flags();
  Clear_Fleet_Selection_Status_Flags();
  draw_main_screen_to_back = 1;
  first_node_ptr_in_stack = -1;
  return true;
}
