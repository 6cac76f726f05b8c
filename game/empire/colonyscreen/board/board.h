// The colony's surface as a board of 6 x 6 cells seen in perspective: a
// building, a house, rubble or nothing in each cell, roads along the cell
// edges, vegetation on the empty cells and the orbital stations above. The
// board is never stored: it is built again from the colony record, from a
// random sequence seeded with the colony's index, so a colony looks the same
// at every visit while its buildings and population stay as they are.
#pragma once
#include <cstdint>

constexpr int BOARD_SIDE = 6;
constexpr int BOARD_CELLS = BOARD_SIDE * BOARD_SIDE;
constexpr int BOARD_CORNERS = BOARD_SIDE + 1;
// Ground combat fills at most this many cells.
constexpr int GROUND_COMBAT_CELLS = 18;
constexpr int MAX_SATELLITES = 10;

// Board building modes.
constexpr int BOARD_FULL = 0;
constexpr int BOARD_GROUND_COMBAT = 1;

// Pictures a cell holds besides the buildings: the numbers of orbital
// stations, which never stand on the ground, give the houses and the rubble
// their places in the building archives.
constexpr int BOARD_EMPTY = 0;
constexpr int RUBBLE_PICTURE = 8;
constexpr int NUM_HOUSE_PICTURES = 4;
inline constexpr std::int32_t house_pictures[NUM_HOUSE_PICTURES] = {3, 14, 40, 41};
// The code with which a house is placed.
constexpr int HOUSE_CODE = -3;

// Road segment kinds at a corner: 0 toward (c, r + 1), 1 toward (c + 1, r),
// 2 and 3 across the cell (never laid).
constexpr int ROAD_KINDS = 4;
constexpr int ROAD_PICTURES = 156;
struct s_road_node {
  std::int16_t picture[ROAD_KINDS];  // entry of the road archive, -1 no segment
  std::uint8_t present[ROAD_KINDS];
};

constexpr int VEGGIES_PER_CELL = 2;
struct s_veggie {
  std::int16_t picture;  // entry of the vegetation archive
  std::int16_t x, y;     // bottom centre
  std::int16_t shown;
};

struct s_board_point {
  std::int32_t x, y;
};

extern std::int32_t colony_bldgs[BOARD_SIDE][BOARD_SIDE];
extern std::int16_t colony_satellites[MAX_SATELLITES];
extern s_road_node road_list[BOARD_CORNERS][BOARD_CORNERS];
extern s_veggie veggie_list[BOARD_SIDE][BOARD_SIDE][VEGGIES_PER_CELL];
// Screen points of the cell corners, [c][r].
extern const s_board_point grid_corners[BOARD_CORNERS][BOARD_CORNERS];

// The archives of the board's pictures.
constexpr const char* ROADS_ARCHIVE = "COLROADS.LBX";
constexpr const char* VEGGIES_ARCHIVE = "COLVEGGI.LBX";
constexpr int VEGGIE_TYPES = 13;
constexpr int VEGGIE_SIZES = 8;

// Builds the board, the station list, the roads and (full mode) the
// vegetation of a colony; the game's random sequence is left as it was.
void Make_Bldg_Array_For_Colony(int colony_index, int mode);
// The cell holding the picture; false (and some empty cell) when none does.
// The game's random sequence is left as it was.
bool Get_Bldg_CR(int picture, int* out_c, int* out_r);
// Turns the picture's cell into rubble; false when it is not on the board.
bool Turn_To_Rubble_CR_Bldg(int picture);
// The centre of a cell on one axis (0 x, 1 y).
int Bldg_Coords_To_Centered_Screen_Coord(int c, int r, int axis);
// The i-th cell from the back.
void Bldg_Back_To_Front(int i, int* out_c, int* out_r);
// The entry of a building picture in its archive for a cell.
int Bldg_Coords_To_Effective_Frame(int c, int r);
int Building_Picture_Entry(int picture, int c, int r);
// The archive of a building picture, into out.
void Building_Archive_Name(int picture, char* out, int size);
// Whether a point lies inside the cell's quadrilateral (edges included).
bool Point_In_Cell(int c, int r, int x, int y);
// The text of a cell's picture.
const char* CR_Building_Name(int picture);
// A building's name from the buildings table (the empty text for none).
const char* Satellite_Name(int building);
bool Is_House_Picture(int picture);
// The stations' picture entries in "COLONY.LBX" and where they float.
int Satellite_Picture_Entry(int building);
int Satellite_X(int i);
constexpr int SATELLITE_Y = 162;
// The screen box (inclusive) of station entry i's picture where it floats;
// false for an empty entry. Without its picture the box is a station's
// usual size.
bool Satellite_Box(int i, int* x1, int* y1, int* x2, int* y2);
// Clears every road segment and numbers the segment pictures.
void Load_Road_List_Anims();
int N_Bldgs(int colony_index);

// Drawing (into the current page).
constexpr const char* COLONY_ARCHIVE = "COLONY.LBX";
constexpr int BUILDING_BUFFER_SIZE = 120;
// The 120 x 120 bitmap single cells are re-drawn in; null draws no tints.
extern std::uint8_t* building_buffer;
void Draw_Road_List();
// Vegetation and buildings of every cell, from the back (everything on a
// whole redraw, else the animated cells and the one under the pointer).
void Draw_Colony_Bldgs();
void Draw_Colony_Satellites();
// Every cell's building, as a whole redraw draws it, without the vegetation.
void Draw_Board_Buildings();
// One building's picture for cell (c, r) with the bottom centre of what it
// shows at (x, y).
void Draw_Building_With_Bottom_Centered(int x, int y, int building, int c, int r);
