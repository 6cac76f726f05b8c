// The colony screen's panes and the colony pictures, colour sets and small
// widgets that the colony screens share: the colonist rows, the production
// and morale icon rows, the production gauge, the star-system pane, the
// troop row, the leader and the scanned text.
#pragma once
#include <cstdint>

#include "game/services/empire.h"

constexpr int C_ANIMS_COUNT = 36;
// Entries of the colony picture table.
enum : int {
  CA_LANDSCAPE = 0,
  CA_FRAME = 1,
  CA_STRIP = 3,
  CA_STRIP_CARRYING = 4,
  CA_MORALE_GOOD = 5,
  CA_MORALE_BAD = 6,
  CA_SMALL_MORALE_GOOD = 8,
  CA_SMALL_MORALE_BAD = 9,
  CA_PLANET_SUMMARY_FRAME = 14,
  CA_CARRIED_FRAME = 15,
  CA_BUILD_QUEUE_BUTTON = 19,
  CA_BUY_BUTTON = 20,
  CA_RETURN_BUTTON = 21,
  CA_TRANSPORT_BUTTON = 24,
  CA_LEADER_PORTRAIT = 30,
  CA_LEADER_BUTTON = 32,
  CA_LEADER_FRAME = 33,
  CA_GAUGE_TOP = 34,
  CA_GAUGE = 35,
};
extern std::uint8_t* C_Anims[C_ANIMS_COUNT];

// Archives.
constexpr const char* COLONY2_ARCHIVE = "COLONY2.LBX";
constexpr const char* COLPUPS_ARCHIVE = "COLPUPS.LBX";
constexpr const char* COLSYSDI_ARCHIVE = "COLSYSDI.LBX";
constexpr const char* RACEICON_ARCHIVE = "RACEICON.LBX";
constexpr const char* LANDSCAPE_ARCHIVE = "PLANETS.LBX";
// The screen frame's entry in COLONY2_ARCHIVE.
constexpr int COLONY_FRAME_ENTRY = 49;
constexpr int LANDSCAPE_VARIANTS = 3;

// The swap and pointer bitmaps (30 x 30), allocated once.
constexpr int SWAP_BITMAP_SIZE = 30;
extern std::uint8_t* colony_swap_bitmap;
extern std::uint8_t* colony_pointer_bitmap;

// Loads the screen's pictures into the screen block (the colony shown is
// colony_handle); false when the colony screen's archives are missing.
bool Load_Colony_Screen_Seg();
void Update_Colony_Palette();
// Clears the pane's field numbers.
void Reset_Pane_Fields();
// A picture shown at the pointer (null none).
void Set_Colony_Pointer_Picture(std::uint8_t* picture);
std::uint8_t* Colony_Pointer_Picture();

// The design slot a product shows (a design slot's own, design slot 5 for
// the hull-size-5 ship, design slot 4 for the new-design entry), -1 none.
constexpr int NEW_DESIGN_SHOWN_SLOT = 4;
int Product_Design_Slot_Shown(int code);
// Where a pane shows a product's picture: centred at (x, y), the automatic
// civilian designs at (x, ship_y) and an orbital station at (x, station_y);
// a building stands on the line bottom.
struct Product_Picture_Places {
  int x, y, ship_y, station_y, bottom;
};
// A product's picture at its place: a ship in its owner's colours on the
// colony screen's ship ramp; nothing for a code without one.
void Draw_Product_Picture(int code, int owner, const Product_Picture_Places& at);

// Colour sets.
void Set_Colony_Font_To(int style);
void Set_Colony_Font_To_Shadowed(int style);
void Set_Colony_Font();
void Set_Colony_Font_To_Player(int style, int player_index);
void Set_Colony_Font_To_Blue(int style, bool on);
void Set_Colony_Font_To_Reg_Blue(int style, int k);
void Set_Colony_Font_To_Red(int style, int k);

// Pictures of colonists (Colony_Pop_Anim and their remap colours,
// Take_Colonist_Remap_Colors, are services) and troops.
// A captured colonist of the race (its conquered picture), null for none.
std::uint8_t* Race_Conquered_Anim(int race);
// Takes the remap colours that show the main screen's colours (those of a
// leader's portrait) in the palette shown; false when the main screen's
// frame, which carries them, brings none.
bool Take_Main_Screen_Remap_Colors();
int Military_Anim_Entry(int player_index, int kind);
const char* Military_Name(int player_index, int kind);

// The colonist row widget. Modes: 0 draw, 1 list the units and add the
// drag field, 2 measure, 3 the unit at the scroll value, 4 the unit under
// the pointer. Answers the unit (modes 3, 4), the spacing (mode 2) or 0.
constexpr int POP_ROW_DRAW = 0;
constexpr int POP_ROW_FIELDS = 1;
constexpr int POP_ROW_MEASURE = 2;
constexpr int POP_ROW_SELECTED = 3;
constexpr int POP_ROW_POINTER = 4;
constexpr int POP_ROW_ALL_JOBS = -1;
int Do_Colony_Info_Pop_Stuff_For_Pop(int colony_index, int job, int mode, int x1, int y, int x2,
                                     bool shadow, std::int16_t* index_list,
                                     std::int16_t* last_index, std::int16_t* scroll_value,
                                     std::int16_t* field_out);
// Spacing of a row of icons squeezed between x1 and x2; 0 draws nothing.
int Calculate_Squish_Step(int x1, int x2, int count, int spacing);

void Draw_Colony_Prod(int colony_index, int kind, int x1, int y, int x2, int spacing);
void Draw_Colony_Wee_Prod(int colony_index, int kind, int x1, int y, int x2, int spacing);
void Draw_Info_Morale(int colony_index, int x1, int y, int x2);
void Draw_Info_Wee_Morale(int colony_index, int x1, int y, int x2);
void Draw_Colony_PC_Bar(int x, int y, int cost, int progress);
void Draw_Col_Sys_Disp(int x, int y);
void Add_Col_Sys_Disp_Fields(int x, int y, int x2);
void Draw_Col_Sys_Disp_Last_Scanned(int x, int y);
void Planet_Summary_String(char* out, int size, int planet_index, int style);
void Clear_Col_Sys_Disp_Fields();
// The colonists carried at the pointer.
void Draw_Cluster(int x, int y);

// The planet's small picture: its entry in the small-planet archive (size +
// 5 x climate, the colony's own climate where there is a colony), -1 none.
int Small_Planet_Entry(int planet_index);
// A planet's box (182 x 198 at x, y) for the colonies summary: the frame in
// the colours of the planet's small picture and the planet's description.
void Draw_Planet_Summary(int x, int y, int planet_index);

// Ship pictures in the owner's colours, centred on a point, recoloured in
// one of two buffers of the screen block (allocated with the screen's
// pictures; without them in a scratch bitmap at each drawing).
constexpr int SHIP_BUFFER_SIZE = 120;
void Allocate_Ship_Buffers(std::uint8_t* block);
// Ship colours 1..31 become 81..111, 192 + i and 208 + i become 81 + 2i.
void Remap_Ship_Colors(std::uint8_t* bitmap);
// A ship record's picture, a picture of PLAYER_NUM's set, a design slot's.
void Remap_Draw_Ship_Centered(int x, int y, int ship_index);
void Remap_Draw_Ship_Seg_N_Centered(int x, int y, int picture);
void Remap_Draw_Ship_D_Centered(int x, int y, int design_slot);
// A picture of an owner's set (the colony's owner in its production pane).
void Remap_Draw_Owner_Ship_Centered(int x, int y, int owner, int picture);

// Field numbers of the panes.
constexpr int JOB_ROWS = 3;
constexpr int TROOP_KINDS = 2;
constexpr int NUM_ORBITS_SHOWN = 5;
extern std::int16_t job_fields[JOB_ROWS];
extern std::int16_t job_scroll[JOB_ROWS];
extern std::int16_t job_index_list[JOB_ROWS][42];
extern std::int16_t job_last_index[JOB_ROWS];
extern std::int16_t military_fields[TROOP_KINDS];
extern std::int16_t sys_disp_planet_fields[NUM_ORBITS_SHOWN];
extern std::int16_t sys_disp_summ_fields[NUM_ORBITS_SHOWN];
extern std::int16_t satellite_fields[10];
extern std::int16_t bldg_fields[6][6];
// Job rows.
constexpr int JOB_ROW_X1 = 310, JOB_ROW_X2 = 510, JOB_ROW_Y = 62, JOB_ROW_STEP = 30;
void Add_Job_Row_Fields(int colony_index);
void Add_Troop_Fields(int colony_index);
void Draw_Troop_Row(int colony_index, bool add_fields);
