// The ship-stack views the fleet screen shares with the leaders screen: the
// small galaxy map's stack icons (placed, given fields, scanned and drawn in
// a box of the screen's choosing, the stack shown flashing), the big-icon
// grid of the stack shown, and the stepping through stacks and colony stars.
// Each screen loads its own icon pictures into the picture slots and sets
// the grid's place and size.
#pragma once
#include <cstdint>

#include "game/ui/field_kit.h"

// One slot per owner: 0..7 the empires by banner colour, 8..14 the
// attackers and the monsters (owner 8..14).
constexpr int SMALL_ICON_SLOTS = 15;
extern std::uint8_t* fltscrn_small_icon_picture[SMALL_ICON_SLOTS];
extern std::uint8_t* fltscrn_flash_icon_picture[SMALL_ICON_SLOTS];
// The slot of an owner's icon, -1 none.
int Small_Icon_Slot(int owner);

// A map icon's place in the small map and its field (-1000 none).
struct s_small_icon {
  std::int16_t x, y;
  std::int16_t width, height;
  std::int16_t field;
};
extern s_small_icon fltscrn_small_icon[];

// The big-icon grid: its top-left, columns, rows and the cells a page
// shows; the first row shown; cell size; the frames of a selected and a
// scanned cell (null: none).
extern std::int16_t big_icon_x_offset, big_icon_y_offset;
extern std::int16_t big_icon_display_columns, big_icon_display_rows, big_icon_display_max_icons;
extern std::int16_t big_icon_first_row;
extern std::uint8_t* fltscrn_selected_frame;
extern std::uint8_t* fltscrn_scanned_frame;
constexpr int BIG_ICON_CELL_WIDTH = 62;
constexpr int BIG_ICON_CELL_HEIGHT = 60;
// The entry under the pointer (-1 none), a ship to list first (-1 none),
// the owner of the stack shown (-1 none).
extern std::int16_t scanned_big_ship;
extern std::int16_t fleet_icon_ship_id_to_move;
extern std::int16_t fltscrn_stack_owner;

// Rows of the list: ceil(entries / columns).
int Big_Icon_Rows();

// The grid's scroll bar, over the rows of the list: its record, the thumb
// picture each screen loads (null: lines only), and its track (the fleet
// screen's is 234 pixels long from (606, 81), the leaders screen's 121
// from (612, 45)).
extern s_scroll_bar fltscrn_scroll_bar;
extern std::uint8_t* fltscrn_scroll_thumb;
constexpr int FLTSCRN_SCROLL_X = 606, FLTSCRN_SCROLL_Y = 81;
constexpr int FLTSCRN_SCROLL_WIDTH = 12, FLTSCRN_SCROLL_TRACK = 234;
constexpr int OFFSCRN_SCROLL_X = 612, OFFSCRN_SCROLL_Y = 45;
constexpr int OFFSCRN_SCROLL_WIDTH = 10, OFFSCRN_SCROLL_TRACK = 121;
// The bar for the list as it stands, the thumb at the top and the first row
// shown 0.
void Initialize_Scroll_Bar(s_scroll_bar* bar);
// The list is longer than the grid shows: the bar and its field are up.
bool Big_Icon_List_Scrolls();
// The thumb: vertical lines over its height (the fleet screen's 12 from
// colour 166 down, the leaders screen's 10 from colour 175 down, each
// colour two lines), clipped to the track, and the thumb picture at its
// left edge.
void Fill_FltScrn_Scroll_Bar();
// Settles the thumb and draws the bar; when the list moved, the first row
// shown follows it, the cells take their new places and the cell under the
// pointer is forgotten. True when the list moved.
bool Draw_Fltscrn_Scroll_Bar();
// The arrows: the list one row up or down, the thumb with it.
void Fltscrn_Scroll_Up();
void Fltscrn_Scroll_Down();
// The entry whose cell field is the field, -1 none.
int Big_Icon_From_Field(int field);
// The entry showing the ship, -1 none.
int Fleet_Screen_Icon_Ship_Id(int ship_index);
// Which ships the list takes: 0 all (the leaders screen, or both filters
// on), 1 support ships, 2 warships, -1 none.
int Get_Filter_Button_Status();
bool Ok_To_Add_Ship(int ship_index);
// The owner's ships at the stack's map point that pass the filter.
int Fltscrn_Ships_To_Be_Displayed(int stack);
// The next or previous stack from the one shown (wrapping), among the
// stacks of the same side (own among own, foreign among foreign) with a ship
// passing the filter; the shown stack when there is none.
int Next_Ship_Icon(int stack);
int Previous_Ship_Icon(int stack);
// The map icon whose stack starts at the node, -1 none; the map icon of the
// stack, -1 none; the first stack of the local player, -1 none.
int F_Ship_Icon_From_Node_Ptr(int node);
int Small_Icon_Of_Stack(int stack);
// The picture size of a map icon; whether another map icon lies at its spot.
void Get_Small_Icon_Animation_Size(int icon, std::int16_t* width, std::int16_t* height);
bool Button_Underneath(int icon);
// The owner of the stack shown: recorded from it; whether it is not the
// local player's.
void Set_Fleet_Screen_Stack_Owner();
bool Is_Other_Players_Stack();
int First_Own_Stack();
// The stack that holds the ship, -1 none.
int Stack_Holding_Ship(int ship_index);
// The screen place of a grid cell, and the hidden fields of the visible
// cells of the local player's stack.
void Get_Fltscrn_Big_Icon_XY(int cell, std::int16_t* x, std::int16_t* y);
void Add_Fltscrn_Big_Icon_Fields();
// An entry emptied (ship -1, no field, not selected); an entry swapped with
// the first (and no ship waiting to be listed first).
void Create_Blank_Fleet_Icon(int entry);
void Move_Ship_To_Front_Of_List(int entry);
// The selection of the list: all on or off, the count, the count from the
// first row shown on, the first, the first two (true when there are two).
void Set_Fltscrn_Big_Icons(bool on);
int Update_Selection_Flags();
int N_Fltscrn_Ships_Selected();
int First_Selected_Ship();
bool Get_2_Selected_Fields(std::int16_t* first_ship, std::int16_t* second_ship);
// The small map's point of a map position (the box last placed).
void Small_Map_Point(int map_px, int map_py, std::int16_t* out_x, std::int16_t* out_y);
// The owner and contents of a map icon's stack ("RACE FLEET" and the counts
// by kind and hull; the race alone for the attackers and monsters), and its
// printing centred in a box of the width, 21 pixels high.
void Galmap_Scanned_Ship_Text(int icon, char* out, int size);
void Print_Galmap_Scanned_Ship(int icon, int x, int y, int width);
