// The fleet box's status line: the ship under the pointer, where the stack
// is or goes, or the route answer for the star under the pointer.
#include <cstdio>

#include "engine/fonts/fonts.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetbox/internal.h"
#include "game/mainscreen/fleetbox/pictures.h"
#include "game/mainscreen/fleetbox/stack_walk.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/queries/location.h"
#include "game/model/queries/star_queries.h"
#include "game/model/ships/route.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/text.h"

namespace {

constexpr int kInfoStyle = 3;
// Widths the status text is fitted into for the small and large frames.
constexpr int kSmallInfoWidth = 112;
constexpr int kLargeInfoWidth = 132;
// Height of the two-line band used when the text does not fit on one line.
constexpr int kBandHeight = 20;

// snprintf truncates to size and always terminates the result.
void Copy(char* out, int size, const char* text) {
  std::snprintf(out, static_cast<std::size_t>(size), "%s", text);
}

// The hull is clamped to 0..3 before the lookup, so hull 5 reads as huge and a negative hull as
// small.
const char* Hull_Class(int hull) {
  static const int kNames[] = {ZS_SMALL, ZS_MEDIUM, ZS_LARGE, ZS_HUGE};
  return Z_Strings(kNames[hull < 0 ? 0 : (hull > 3 ? 3 : hull)]);
}

// Turns t to star s: a named star when the player knows it.
void Travel_Text(char* out, int size, int t, int s) {
  // NUM_STARS stands for the attackers' home, which is always named; turn count 1 uses the
  // singular message.
  const bool home = s == NUM_STARS;
  if (home || Player_Has_Visited(PLAYER_NUM, s)) {
    const char* name = home ? Q_Message(QS_ATTACKERS_HOME) : star[s].name;
    Format_Message(out, size, t == 1 ? QS_FLEET_ETA_1 : QS_FLEET_ETA_N, "%d%s", "%d: %s", t, name);
  } else {
    Format_Message(out, size, t == 1 ? QS_FLEET_ETA_UNKNOWN_1 : QS_FLEET_ETA_UNKNOWN_N, "%d", "%d",
                   t);
  }
}

}  // namespace

// Leaves out empty when the scanned entry or its ship is out of range. Another race's warships
// show only their hull class; every other ship shows its design name.
void Get_Fleetpop_Scanned_Ship_Info(char* out, int size) {
  if (size <= 0) return;
  out[0] = '\0';
  if (fleet_ship_scanned < 0 || fleet_ship_scanned >= MAX_FLEET_MOVEMENT_ICONS) return;
  const int s = Fleet_Movement_Ship_Id(fleet_ship_scanned);
  if (s < 0 || s >= MAX_SHIPS) return;
  const s_ship& sh = ship[s];
  if (sh.design.ship_type == SHIP_TYPE_WARSHIP && sh.owner >= 0 && sh.owner <= OWNER_ZIRODOZ &&
      sh.owner != PLAYER_NUM) {
    Format_Message(out, size, QS_FOREIGN_WARSHIP, "%s", "%s", Hull_Class(sh.design.hull));
    return;
  }
  Copy(out, size, sh.design.name);
}

// With no star under the pointer, the line tells the scanned ship, or else where the first ship is
// or is heading. With a star, it tries the selected ships' route there: an allowed route gives the
// arrival or travel time, and the first refusal found, in the order black hole, no drive, out of
// range, hyperspace flux, gives a warning. Only a refusal returns true.
bool Fleet_Box_Info_Text(char* out, int size) {
  if (size <= 0) return false;
  out[0] = '\0';
  if (!Valid_Star(eta_star_id) && eta_star_id != NUM_STARS) {
    if (fleet_ship_scanned >= 0) {
      Get_Fleetpop_Scanned_Ship_Info(out, size);
      return false;
    }
    const int first = Fleet_Box_First_Ship();
    if (first < 0) return false;
    const s_ship& f = ship[first];
    if (f.status == SHIP_AT_STAR) {
      if (Valid_Star(f.location))
        Format_Message(out, size, QS_FLEET_AT_STAR, "%s", "%s", star[f.location].name);
      return false;
    }
    std::int16_t s = -1;
    Actual_Star_Id(f.location, &s);
    if (Valid_Star(s) || s == NUM_STARS) Travel_Text(out, size, f.turns_to_arrival, s);
    return false;
  }
  std::int16_t ids[FLEET_SHIP_LIST_SIZE];
  if (Fleet_Box_Selected_Ships(ids) == 0) return false;
  s_ship_route route{};
  Ships_Try_To_Move_To(ids, eta_star_id, &route);
  const int s = eta_star_id;
  // Always false for the attackers' home, so an out-of-range home gets the parsec-count message.
  const bool known = s < NUM_STARS && Player_Has_Visited(PLAYER_NUM, s);
  if (route.allowed != 0) {
    if (route.turns == 0) {
      Format_Message(out, size, QS_FLEET_AT_STAR, "%s", "%s", s < NUM_STARS ? star[s].name : "");
    } else {
      Travel_Text(out, size, route.turns, s);
    }
    return false;
  }
  if (route.black_hole != 0) {
    Copy(out, size, Q_Message(QS_ROUTE_BLACK_HOLE));
  } else if (route.no_drive != 0) {
    Copy(out, size, Q_Message(QS_ROUTE_NO_DRIVE));
  } else if (route.out_of_range != 0) {
    const int p = route.parsecs_to_range;
    // A zero parsec shortfall gets the generic out-of-range message.
    if (p == 0) {
      Copy(out, size, Q_Message(QS_ROUTE_OUT_OF_RANGE));
    } else if (known) {
      Format_Message(out, size, p == 1 ? QS_ROUTE_RANGE_1 : QS_ROUTE_RANGE_N, "%d%s", "%d: %s", p,
                     star[s].name);
    } else {
      Format_Count_Message(out, size, QS_PARSECS_OUT, p, "%d", "%d", p);
    }
  } else if (route.hyperspace_flux != 0) {
    Copy(out, size, Q_Message(QS_ROUTE_FLUX));
  } else {
    return false;
  }
  return true;
}

// Places the line below the grid, centred at x + 128 in the small frame or x + 138 at y + 214 in
// the large one. Refusals get different colours. If the fitted width fits, the text is printed on
// one centred line; otherwise it is wrapped into a 20-pixel band starting 6 pixels higher.
void Print_Fleet_Box_Info() {
  char text[120];
  const bool refusal = Fleet_Box_Info_Text(text, sizeof text);
  if (text[0] == '\0') return;
  const bool small = fleet_box.small_frame != 0;
  const int x = Fleet_Box_Draw_X(), y = Fleet_Box_Draw_Y();
  const int name_height =
      Fleet_Picture_Height(small ? FLEET_BOX_SMALL_NAME_PICTURE : FLEET_BOX_LARGE_NAME_PICTURE);
  const int cx = small ? x + 128 : x + 138;
  int cy = small ? y + name_height + fleet_box.grid_height + 10 : y + 214;
  const int width = small ? kSmallInfoWidth : kLargeInfoWidth;
  std::uint8_t colors[8];
  Get_Qov_Font_Colors(kInfoStyle, refusal ? 0x4B : 0x70, refusal ? 0x50 : 0x73, colors);
  const int fitted = Set_Fitted_Font_Style(text, colors, kInfoStyle, 2, 0, width, 1);
  // When the fitter ends on style 1, the line moves down 2 pixels.
  if (Get_Font_Style() == 1) cy += 2;
  if (fitted < width) {
    Print_Centered(cx, cy, text);
  } else {
    Print_Paragraph_Centered_Vertically(cx - width / 2, cy - 6, width, kBandHeight, text, 2);
  }
}
