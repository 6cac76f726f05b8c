// The fleet box's record: frame, size and the action buttons it offers, kept
// inside the map window.
#include "engine/graphics/picture.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetbox/pictures.h"
#include "game/mainscreen/fleetbox/stack_walk.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/main_pictures.h"
#include "game/model/queries/ship_queries.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"

namespace {

// One grid row's height for the small frame below three rows; from three rows on, the grid
// picture's own height is used instead.
constexpr int kRowHeight = 56;
constexpr int kAllButtonGap = 4;

// The star a colonising or outpost stack works at: its star, or the star it
// is ordered to; -1 otherwise.
int Working_Star(const s_ship& first) {
  // A location below LOCATION_IN_TRANSIT is the star itself; one in
  // LOCATION_ORDERED..LOCATION_ORDERED+MAX_STARS is an ordered star with the offset removed, so
  // LOCATION_ORDERED + 5 gives star 5 when it is valid.
  const int loc = first.location;
  if (loc >= 0 && loc < LOCATION_IN_TRANSIT) return Valid_Star(loc) ? loc : -1;
  if (loc >= LOCATION_ORDERED && loc < LOCATION_ORDERED + MAX_STARS) {
    return Valid_Star(loc - LOCATION_ORDERED) ? loc - LOCATION_ORDERED : -1;
  }
  return -1;
}

bool At_Or_Ordered_From_Star(const s_ship& first) {
  const int loc = first.location;
  return (loc >= 0 && loc < LOCATION_IN_TRANSIT) ||
         (loc >= LOCATION_ORDERED && loc < LOCATION_ORDERED + MAX_STARS);
}

bool Own_Ship_Stack(int first_ship) {
  return Valid_Ship(first_ship) && ship[first_ship].owner == PLAYER_NUM;
}

// Walks the box's stack node by node. With own_working_only, ships that are not the player's or
// have status 3 or more do not count.
bool Stack_Holds_Type(int type, bool own_working_only = false) {
  bool found = false;
  For_Each_Stack_Node(Fleet_Box_First_Node(), [&](int n) {
    const int s = ship_node[n].ship;
    if (!Valid_Ship(s) || ship[s].design.ship_type != type) return;
    if (own_working_only && (ship[s].owner != PLAYER_NUM || ship[s].status >= 3)) return;
    found = true;
  });
  return found;
}

template <typename Pred>
bool Some_Orbit(int star_index, Pred&& pred) {
  // Empty or out-of-range planet indices are skipped; the first planet passing the test ends the
  // scan.
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = star[star_index].planet[o];
    if (p >= 0 && p < planet_count && p < MAX_PLANETS && pred(planet[p])) return true;
  }
  return false;
}

// The star is written only on success, so callers start it at -1.
bool Colonising_Star_Ok(int first_ship, int* out_star) {
  if (!Own_Ship_Stack(first_ship)) return false;
  const int s = Working_Star(ship[first_ship]);
  if (s < 0 || star[s].colonize_player != PLAYER_NUM) return false;
  *out_star = s;
  return true;
}

bool Colony_Of(int colony_index, int owner) {
  return colony_index >= 0 && colony_index < MAX_COLONIES && colony[colony_index].owner == owner;
}

}  // namespace

// Colonising needs the player's own stack at, or ordered to, a star whose colonize_player is the
// player, a colony ship in the stack, and a planet-type body that is uncolonised or only an
// outpost. The answer is also stored in the record's flag.
bool Check_For_Colonization_Button() {
  int s = -1;
  const bool on = Colonising_Star_Ok(Fleet_Box_First_Ship(), &s) &&
                  Stack_Holds_Type(SHIP_TYPE_COLONY) && Some_Orbit(s, [](const s_planet& p) {
                    if (p.type != PLANET_TYPE_PLANET) return false;
                    if (p.colony < 0) return true;
                    return p.colony < MAX_COLONIES && colony[p.colony].outpost != 0;
                  });
  fleet_box.colonize_button_on = on ? 1 : 0;
  return on;
}

// Same star test as colonising, but with an outpost ship, and any orbit body without a colony will
// do, whatever its type.
bool Check_For_Build_Outpost_Button() {
  int s = -1;
  const bool on = Colonising_Star_Ok(Fleet_Box_First_Ship(), &s) &&
                  Stack_Holds_Type(SHIP_TYPE_OUTPOST) &&
                  Some_Orbit(s, [](const s_planet& p) { return p.colony < 0; });
  fleet_box.outpost_button_on = on ? 1 : 0;
  return on;
}

// Troops need the stack actually at the star (an ordered location does not count), a transport in
// it, and a planet there holding one of the player's colonies.
bool Check_For_Transport_Troops_Button() {
  const int first = Fleet_Box_First_Ship();
  bool on = false;
  if (Own_Ship_Stack(first)) {
    const int loc = ship[first].location;
    on = loc >= 0 && loc < LOCATION_IN_TRANSIT && Valid_Star(loc) &&
         Stack_Holds_Type(SHIP_TYPE_TRANSPORT) &&
         Some_Orbit(loc, [](const s_planet& p) { return Colony_Of(p.colony, PLAYER_NUM); });
  }
  fleet_box.transport_button_on = on ? 1 : 0;
  return on;
}

// The star comes from the ship's coordinates, not its location, so a stack ordered away but still
// sitting at the star counts. It needs a warship of the player's with status below 3 and the
// player's bit set in the star's ignore_combat.
bool Check_For_Engage_Enemy_Forces_Button() {
  const int first = Fleet_Box_First_Ship();
  bool on = false;
  if (Own_Ship_Stack(first) && At_Or_Ordered_From_Star(ship[first])) {
    const int s = XY_To_Star_Id(ship[first].x, ship[first].y);
    on = Valid_Star(s) && Stack_Holds_Type(SHIP_TYPE_WARSHIP, true) && PLAYER_NUM >= 0 &&
         PLAYER_NUM < MAX_PLAYERS && Player_Bit(star[s].ignore_combat, PLAYER_NUM);
  }
  fleet_box.engage_button_on = on ? 1 : 0;
  return on;
}

// The first ship must be a warship at a star with a dimensional portal, with location other than
// NUM_STARS; then any ship with status below 3 at the same coordinates turns the button on, the
// scan stopping at the first.
bool Check_For_Attack_Zirodia_Button() {
  const int first = Fleet_Box_First_Ship();
  bool on = false;
  if (Valid_Ship(first) && ship[first].design.ship_type == SHIP_TYPE_WARSHIP) {
    const s_ship& f = ship[first];
    const int s = XY_To_Star_Id(f.x, f.y);
    if (Valid_Star(s) && f.location != NUM_STARS && star[s].dimensional_portal != 0) {
      for (int i = 0; i < MAX_SHIPS && !on; ++i) {
        on = ship[i].status < 3 && ship[i].x == f.x && ship[i].y == f.y;
      }
    }
  }
  fleet_box.attack_button_on = on ? 1 : 0;
  return on;
}

int Fleet_Box_Width() {
  return fleet_box.width;
}

// Columns are 58 pixels apart from 14, rows 56 apart from 38: cell FLEET_BOX_COLUMNS + 1 (second
// row, second column) is at (72, 94).
void Get_Fleet_Icon_Button_XY(int cell, std::int16_t* out_x, std::int16_t* out_y) {
  *out_x = static_cast<std::int16_t>(14 + 58 * (cell % FLEET_BOX_COLUMNS));
  *out_y = static_cast<std::int16_t>(38 + 56 * (cell / FLEET_BOX_COLUMNS));
}

// On first_time the kept buttons are dropped and the list scrolls to the top. Up to
// FLEET_BOX_SMALL_MAX ships take the small frame, more the large.
void Fleet_Box_Data(int n) {
  if (first_time != 0) {
    fleet_box.keep_buttons = 0;
    fltpop_scroll_bar.first = 0;
  }
  const bool small = n <= FLEET_BOX_SMALL_MAX;
  fleet_box.small_frame = small ? 1 : 0;
  const int name_entry = small ? FLEET_BOX_SMALL_NAME_PICTURE : FLEET_BOX_LARGE_NAME_PICTURE;
  const int bottom_entry = small ? FLEET_BOX_SMALL_BOTTOM_PICTURE : FLEET_BOX_LARGE_BOTTOM_PICTURE;
  if (small) {
    // Rows round up and are never fewer than one: FLEET_BOX_COLUMNS + 1 ships make 2 rows, a
    // 112-pixel grid.
    const int rows = n > 0 ? (n - 1) / FLEET_BOX_COLUMNS + 1 : 1;
    const int grid =
        rows >= 3 ? Fleet_Picture_Height(FLEET_BOX_SMALL_GRID_PICTURE) : rows * kRowHeight;
    fleet_box_map_height = static_cast<std::int16_t>(grid);
    fleet_box.grid_height = static_cast<std::int16_t>(grid);
  } else {
    fleet_box.grid_height =
        static_cast<std::int16_t>(Fleet_Picture_Height(FLEET_BOX_LARGE_GRID_PICTURE));
  }
  const int name_height = Fleet_Picture_Height(name_entry);
  const int close_height = Fleet_Button_Height(FLEET_BUTTON_LARGE_CLOSE);
  fleet_box.x = moveable_box[FLEET_BOX].x;
  fleet_box.y = moveable_box[FLEET_BOX].y;
  fleet_box.width = static_cast<std::int16_t>(Fleet_Picture_Width(name_entry));
  fleet_box.base_height = static_cast<std::int16_t>(
      name_height + Fleet_Picture_Height(bottom_entry) + close_height + fleet_box.grid_height);
  // While keep_buttons is set the earlier height, buttons included, stays, and the return below
  // skips the button checks and the edge clamp.
  if (fleet_box.keep_buttons == 0) fleet_box.height = fleet_box.base_height;
  fleet_box.all_button_y =
      static_cast<std::int16_t>(name_height + fleet_box.grid_height + kAllButtonGap);
  fleet_box.ship_count = static_cast<std::int16_t>(n);
  if (fleet_box.keep_buttons != 0) return;
  // Starts at 1; each button the checks below show adds one.
  n_added_buttons = 1;
  // Evaluated in this order; each button shown makes the box taller.
  const struct {
    bool (*check)();
    int picture;
  } kButtons[] = {
      {Check_For_Colonization_Button, FLEET_BUTTON_LARGE_COLONIZE},
      {Check_For_Transport_Troops_Button, FLEET_BUTTON_LARGE_TRANSPORT},
      {Check_For_Build_Outpost_Button, FLEET_BUTTON_LARGE_OUTPOST},
      {Check_For_Engage_Enemy_Forces_Button, FLEET_BUTTON_LARGE_ENGAGE},
      {Check_For_Attack_Zirodia_Button, FLEET_BUTTON_LARGE_ATTACK},
  };
  // Each shown button adds the large button's height, whichever frame is used.
  for (const auto& b : kButtons) {
    if (!b.check()) continue;
    ++n_added_buttons;
    fleet_box.height = static_cast<std::int16_t>(fleet_box.height + Fleet_Button_Height(b.picture));
  }
  s_moveable_box& box = moveable_box[FLEET_BOX];
  box.width = fleet_box.width;
  box.height = fleet_box.height;
  // Only the right and bottom edges are clamped: a box reaching past BOX_AREA_X2 or BOX_AREA_Y2 is
  // pushed left or up until it touches it.
  if (fleet_box.x + fleet_box.width > BOX_AREA_X2) {
    fleet_box.x = static_cast<std::int16_t>(BOX_AREA_X2 - fleet_box.width);
  }
  if (fleet_box.y + fleet_box.height > BOX_AREA_Y2) {
    fleet_box.y = static_cast<std::int16_t>(BOX_AREA_Y2 - fleet_box.height);
  }
  box.x = fleet_box.x;
  box.y = fleet_box.y;
}
