// Where the board's cells lie on the screen: the corner table of the
// perspective grid, the cells' centres and hit tests, the building picture
// of a cell, the stations' places and the names shown for a cell.
#include <cstdio>

#include "game/empire/colonyscreen/board/board.h"
#include "game/model/colony/building_ids.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"

// Corner points of the 7 by 7 perspective grid. Cell (c, r) spans corners [c][r], [c+1][r],
// [c+1][r+1] and [c][r+1]. Some points fall off the 640-pixel width, which is why field boxes are
// clamped.
const s_board_point grid_corners[BOARD_CORNERS][BOARD_CORNERS] = {
    {{316, 492}, {225, 461}, {153, 428}, {96, 401}, {50, 379}, {10, 361}, {-21, 348}},
    {{406, 461}, {316, 430}, {242, 404}, {182, 381}, {130, 363}, {88, 346}, {53, 333}},
    {{480, 430}, {391, 403}, {317, 381}, {255, 362}, {204, 348}, {158, 334}, {121, 322}},
    {{539, 403}, {454, 382}, {380, 363}, {319, 348}, {264, 335}, {219, 322}, {180, 312}},
    {{587, 382}, {505, 363}, {434, 348}, {372, 334}, {318, 323}, {271, 312}, {232, 303}},
    {{629, 364}, {549, 349}, {479, 335}, {419, 323}, {367, 314}, {318, 303}, {277, 295}},
    {{666, 351}, {586, 336}, {517, 324}, {459, 313}, {409, 304}, {360, 295}, {320, 288}},
};

namespace {

// Building pictures are grouped ten to an archive, and each picture holds BOARD_CELLS frames, one
// per cell.
constexpr int kPicturesPerArchive = 10;

bool Cell_Valid(int c, int r) {
  return c >= 0 && c < BOARD_SIDE && r >= 0 && r < BOARD_SIDE;
}

// Which side of the edge a to b the point lies on.
long long Side(const s_board_point& a, const s_board_point& b, int x, int y) {
  return static_cast<long long>(b.x - a.x) * (y - a.y) -
         static_cast<long long>(b.y - a.y) * (x - a.x);
}

}  // namespace

// The centre is the midpoint of the diagonal from corner [c][r] to [c+1][r+1]. Cell (0,0) gives
// ((316+316)/2, (492+430)/2) = (316, 461). An invalid cell yields 0 on both axes.
int Bldg_Coords_To_Centered_Screen_Coord(int c, int r, int axis) {
  if (!Cell_Valid(c, r)) return 0;
  const s_board_point& a = grid_corners[c][r];
  const s_board_point& b = grid_corners[c + 1][r + 1];
  return axis == 0 ? (a.x + b.x) / 2 : (a.y + b.y) / 2;
}

int Bldg_Coords_To_Effective_Frame(int c, int r) {
  // Frames snake across the board: even rows count columns upward and odd rows count them
  // downward. Row 1, column 0 gets 2*BOARD_SIDE-1, the last frame of that row.
  return r % 2 == 0 ? c + BOARD_SIDE * r : BOARD_SIDE * r - c + BOARD_SIDE - 1;
}

void Building_Archive_Name(int picture, char* out, int size) {
  // Pictures below 1 are treated as 1. Picture 23 selects archive (23-1)/10 = 2.
  const int b = picture < 1 ? 1 : picture;
  std::snprintf(out, static_cast<std::size_t>(size), Z_Strings(ZS_BUILDING_ARCHIVE),
                (b - 1) / kPicturesPerArchive);
}

int Building_Picture_Entry(int picture, int c, int r) {
  const int b = picture < 1 ? 1 : picture;
  // Picture 23 in the cell with frame f gives ((23-1)%10)*BOARD_CELLS + f = 2*BOARD_CELLS + f.
  return ((b - 1) % kPicturesPerArchive) * BOARD_CELLS + Bldg_Coords_To_Effective_Frame(c, r);
}

bool Point_In_Cell(int c, int r, int x, int y) {
  if (!Cell_Valid(c, r)) return false;
  const s_board_point q[4] = {grid_corners[c][r], grid_corners[c + 1][r],
                              grid_corners[c + 1][r + 1], grid_corners[c][r + 1]};
  // The point is inside when no two edges put it on opposite sides. Points on an edge count as
  // inside, and the test assumes the quadrilateral is convex.
  bool negative = false, positive = false;
  for (int i = 0; i < 4; ++i) {
    const long long s = Side(q[i], q[(i + 1) % 4], x, y);
    negative = negative || s < 0;
    positive = positive || s > 0;
  }
  return !(negative && positive);
}

const char* Satellite_Name(int building) {
  // Out-of-range or unnamed buildings get the shared empty text rather than a null pointer.
  if (building < 0 || building >= NUM_BUILDINGS || buildings[building].name == nullptr) {
    return Z_Strings(ZS_EMPTY);
  }
  return buildings[building].name;
}

const char* CR_Building_Name(int picture) {
  if (Is_House_Picture(picture)) return Z_Strings(ZS_HOUSING);
  if (picture == RUBBLE_PICTURE) return Z_Strings(ZS_RUBBLE);
  // Houses and rubble are named by kind; any other picture is named as the building with that
  // number.
  return Satellite_Name(picture);
}

int Satellite_Picture_Entry(int building) {
  // The listed stations map to fixed entries 9 to 12 and 16; any other building gets -1.
  constexpr int kFirst = 9;
  switch (building) {
    case BUILDING_STAR_FORTRESS:
      return kFirst + 0;
    case BUILDING_BATTLESTATION:
      return kFirst + 1;
    case BUILDING_STAR_BASE:
      return kFirst + 2;
    case BUILDING_DIMENSIONAL_PORTAL:
      return kFirst + 3;
    case BUILDING_ARTEMIS_NET:
      return kFirst + 7;
    default:
      return -1;
  }
}

int Satellite_X(int i) {
  // Slots alternate around x 295: slot 0 gives 295, slot 1 gives 245, slot 2 gives 395 and slot 3
  // gives 145.
  return i % 2 == 0 ? 295 + 50 * i : 295 - 50 * i;
}
