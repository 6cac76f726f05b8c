// The board's fields on the colony screen: a hidden field over each
// occupied cell and each station, the cell under the pointer, selling a
// building or a station, and a building's description on a right click.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/fields/fields.h"
#include "engine/mouse/mouse.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/board/board.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/colonyscreen/screen/build_anims.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/gamedata.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"

// One hidden field number per station slot, kept so that Check_Satellite_Fields can match clicks
// and pointer scans; a slot that Satellite_Box reports as absent holds FIELD_NONE.
std::int16_t satellite_fields[MAX_SATELLITES];
// Field numbers indexed [column][row] like colony_bldgs. An empty cell holds FIELD_NONE, so only
// occupied cells can match a click or a scan.
std::int16_t bldg_fields[BOARD_SIDE][BOARD_SIDE];

namespace {

// The capital passes none of these tests. Callers that also accept BUILDING_CAPITAL let it be
// described but never sold, while houses and rubble are neither described nor sold.
bool Sellable(int picture) {
  return picture > 0 && picture < NUM_BUILDINGS && !Is_House_Picture(picture) &&
         picture != RUBBLE_PICTURE && picture != BUILDING_CAPITAL;
}

// The sale of a building or station (named as the colony screen names it);
// true when it was sold.
bool Sell(int building, const char* name) {
  // screen_state holds the stardate of the colony's last sale. Both sides are compared as 16-bit
  // unsigned values, so the truncated stardate stored at the sale still matches later, and a
  // second sale on the same stardate is refused.
  s_colony& c = colony[colony_handle];
  if (static_cast<std::uint16_t>(c.screen_state) == static_cast<std::uint16_t>(stardate)) {
    Help(Z_Strings(ZS_ALREADY_SOLD));
    return false;
  }
  // The refund is half the build cost, rounded down by integer division: a cost of 75 gives 37.
  const std::int32_t refund = buildings[building].cost / 2;
  char text[200];
  // The question is cut to fit the 200-byte buffer. A refusal in the box sells nothing and leaves
  // screen_state untouched.
  std::snprintf(text, sizeof text, Z_Strings(ZS_ASK_SELL), name, static_cast<int>(refund));
  if (!Confirmation_Box(text)) return false;
  // The stardate is recorded before the building is removed, so that the check above blocks any
  // further sale this stardate.
  c.screen_state = static_cast<std::int16_t>(stardate);
  Remove_Building(colony_handle, building);
  // The building is removed even when PLAYER_NUM lies outside the player table; only the refund is
  // skipped.
  if (PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS) player[PLAYER_NUM].treasury += refund;
  return true;
}

// The text is derived from the building's application, held in up to 1400 bytes, and shown with
// the given name as its title.
void Describe(int building, const char* name) {
  char text[1400];
  Get_App_Description_String(buildings[building].application, text, sizeof text);
  Text_Box(name, text);
}

// The cell at the pointer when the whole-screen field was used.
bool Cell_At(int x, int y, int* out_c, int* out_r) {
  // Walks the order from Bldg_Back_To_Front starting at its last index, so the first occupied cell
  // whose quadrilateral holds the point in that reversed order wins. The outputs are written only
  // on a hit.
  for (int i = BOARD_CELLS - 1; i >= 0; --i) {
    int c = 0, r = 0;
    Bldg_Back_To_Front(i, &c, &r);
    if (colony_bldgs[c][r] != BOARD_EMPTY && Point_In_Cell(c, r, x, y)) {
      *out_c = c;
      *out_r = r;
      return true;
    }
  }
  return false;
}

}  // namespace

void Add_Bldg_Fields() {
  // Every entry is reset first, so a cell emptied since the last call keeps no stale field number.
  for (auto& column : bldg_fields)
    std::fill(std::begin(column), std::end(column), std::int16_t{FIELD_NONE});
  for (int i = BOARD_CELLS - 1; i >= 0; --i) {
    int c = 0, r = 0;
    Bldg_Back_To_Front(i, &c, &r);
    if (colony_bldgs[c][r] == BOARD_EMPTY) continue;
    // Example for cell (0,0): corners (316,492) and (316,430) give the centre (316,461), and the
    // field spans x 296..336 and y 431..471.
    const int x = Bldg_Coords_To_Centered_Screen_Coord(c, r, 0);
    const int y = Bldg_Coords_To_Centered_Screen_Coord(c, r, 1);
    // The box runs from 20 left to 20 right of the centre and from 30 above it to 10 below,
    // clamped to the 640 by 480 screen.
    bldg_fields[c][r] = static_cast<std::int16_t>(
        Add_Hidden_Field(std::max(x - 20, 0), std::max(y - 30, 0), std::min(x + 20, 639),
                         std::min(y + 10, 479), "", SOUND_WINDOW_CLICK));
  }
}

void Add_Satellite_Fields() {
  for (int i = 0; i < MAX_SATELLITES; ++i) {
    satellite_fields[i] = FIELD_NONE;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // A slot with no box keeps FIELD_NONE. Only the x edges are clamped; the y edges are used as
    // Satellite_Box gives them.
    if (!Satellite_Box(i, &x1, &y1, &x2, &y2)) continue;
    satellite_fields[i] = static_cast<std::int16_t>(
        Add_Hidden_Field(std::max(x1, 0), y1, std::min(x2, 639), y2, "", SOUND_WINDOW_CLICK));
  }
}

bool Description_Under_Point(int x, int y) {
  for (int i = 0; i < MAX_SATELLITES; ++i) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Any station box that holds the point counts, whatever station fills it.
    if (Satellite_Box(i, &x1, &y1, &x2, &y2) && x >= x1 && x <= x2 && y >= y1 && y <= y2) {
      return true;
    }
  }
  int c = -1, r = -1;
  bool found = false;
  // Scans the same reversed order and the same 40 by 40 box as the fields from Add_Bldg_Fields. It
  // stops at the first hit, leaving c and r on that cell.
  for (int i = 0; i < BOARD_CELLS && !found; ++i) {
    Bldg_Back_To_Front(BOARD_CELLS - 1 - i, &c, &r);
    if (colony_bldgs[c][r] == BOARD_EMPTY) continue;
    const int cx = Bldg_Coords_To_Centered_Screen_Coord(c, r, 0);
    const int cy = Bldg_Coords_To_Centered_Screen_Coord(c, r, 1);
    found = x >= cx - 20 && x <= cx + 20 && y >= cy - 30 && y <= cy + 10;
  }
  // Falls back to the exact cell shape, the same test the whole-surface field uses in
  // Check_Bldg_Fields.
  if (!found) found = Cell_At(x, y, &c, &r);
  if (!found) return false;
  const int picture = colony_bldgs[c][r];
  return Sellable(picture) || picture == BUILDING_CAPITAL;
}

// clicked and scanned are field numbers. A click matching the negated number of a field takes the
// description path below, and a click matching the field itself takes the sale path.
void Check_Bldg_Fields(int clicked, int scanned) {
  int cc = -1, cr = -1;
  bool hit = false;
  for (int c = 0; c < BOARD_SIDE && !hit; ++c) {
    for (int r = 0; r < BOARD_SIDE && !hit; ++r) {
      const int f = bldg_fields[c][r];
      // Only positive field numbers are matched, so FIELD_NONE and non-positive results of
      // Add_Hidden_Field never hit.
      if (f != FIELD_NONE && f > 0 && (clicked == f || clicked == -f)) {
        cc = c;
        cr = r;
        hit = true;
      }
    }
  }
  const int surface = colony_fields[CF_PLANET_SURFACE];
  if (!hit && surface > 0 && (clicked == surface || clicked == -surface)) {
    // A click on the planet's surface field, rather than on a cell's own field, is resolved to the
    // cell under the pointer by shape.
    hit = Cell_At(Pointer_X(), Pointer_Y(), &cc, &cr);
  }
  // The scanned cell is recomputed on every call, click or not. It stays -1, -1 when nothing below
  // matches.
  scanned_bldg_C = scanned_bldg_R = -1;
  int sc = -1, sr = -1;
  for (int c = 0; c < BOARD_SIDE; ++c) {
    for (int r = 0; r < BOARD_SIDE; ++r) {
      if (bldg_fields[c][r] > 0 && scanned == bldg_fields[c][r]) {
        sc = c;
        sr = r;
      }
    }
  }
  // Through the whole-screen field a cell is under the pointer only when no
  // job row, troop or station drawn over the board is, nor the panes above.
  if (sc < 0 && scanned_pop < 0 && scanned_military < 0 && scanned_satellite < 0 &&
      Pointer_Y() > 150) {
    Cell_At(Pointer_X(), Pointer_Y(), &sc, &sr);
  }
  if (sc >= 0) {
    scanned_bldg_C = static_cast<std::int16_t>(sc);
    scanned_bldg_R = static_cast<std::int16_t>(sr);
  }
  // Without a click, only the scan above has any effect.
  if (!hit) return;
  const int picture = colony_bldgs[cc][cr];
  if (clicked < 0) {
    // Houses and rubble get no description box and no screen restore.
    if (Sellable(picture) || picture == BUILDING_CAPITAL) {
      Describe(picture, CR_Building_Name(picture));
      Restore_Colony_Screen();
    }
    return;
  }
  if (!Sellable(picture)) return;
  // The board picture number is passed as the building index for the refund cost and the name.
  if (Sell(picture, CR_Building_Name(picture))) {
    // A sold cell becomes rubble in place, and the colony's figures are recomputed.
    colony_bldgs[cc][cr] = RUBBLE_PICTURE;
    Col_Calc_Wrapper(colony_handle);
  }
  // Runs even when the sale was refused, to restore the screen under the boxes that were shown.
  Restore_Colony_Screen();
}

void Check_Satellite_Fields(int clicked, int scanned) {
  // Holds a building number, not a slot index, so callers can name or describe the station
  // directly.
  scanned_satellite = -1;
  for (int i = 0; i < MAX_SATELLITES; ++i) {
    const int f = satellite_fields[i];
    if (f == FIELD_NONE || f <= 0) continue;
    const int building = colony_satellites[i];
    if (scanned == f) scanned_satellite = static_cast<std::int16_t>(building);
    // A description does not end the scan. The loop goes on, so later slots can still set
    // scanned_satellite.
    if (clicked == -f) {
      // A station's number may be a house picture's on the board: it is
      // named by its building.
      Describe(building, Satellite_Name(building));
      Restore_Colony_Screen();
    } else if (clicked == f) {
      if (Sell(building, Satellite_Name(building))) {
        // After a station sale the board arrays are rebuilt in full and a full redraw is
        // requested. The loop returns at once, because the field table may no longer match the
        // stations.
        Make_Bldg_Array_For_Colony(colony_handle, BOARD_FULL);
        colony_full_draw = 1;
        Col_Calc_Wrapper(colony_handle);
      }
      Restore_Colony_Screen();
      return;
    }
  }
}
