// The build-queue popup (screen 25): a colony's queue with the buildings on
// the left, ships and special products on the right and a description of the
// product under the pointer; entries are added, deleted, moved and repeated
// in the working copy, which OK, the buy key and the step to another colony
// commit and cancel forgets.
#pragma once
#include <cstdint>

#include "game/ui/boxes.h"

// Field roles of the popup.
enum : int {
  BQ_CANCEL = 0,
  BQ_CANCEL_KEY = 1,
  BQ_AUTO_BUILD = 2,
  BQ_OK = 3,
  BQ_REFIT = 4,
  BQ_DESIGN = 5,
  BQ_REPEAT = 6,
  BQ_UNUSED = 7,
  BQ_PREVIOUS_KEY = 8,
  BQ_NEXT_KEY = 9,
  BQ_BUY_KEY = 10,
  BQ_FIELDS = 11,
};

// The boxes the popup's parts stand in (screen coordinates, inclusive): its
// picture frames them, and their texts and buttons keep inside them.
inline constexpr Screen_Box BQ_POPUP_BOX = {4, 2, 635, 477};
// The building list (x 13, 171 wide, from y 20) and the military list (x 485,
// 138 wide, from y 20, a column of 308 pixels).
inline constexpr Screen_Box BQ_BUILDING_BOX = {9, 16, 188, 474};
inline constexpr Screen_Box BQ_MILITARY_BOX = {481, 16, 627, 330};
// The pane describing the product under the pointer, the queue with its
// title, and the buttons.
inline constexpr Screen_Box BQ_PANE_BOX = {198, 5, 467, 300};
inline constexpr Screen_Box BQ_QUEUE_BOX = {198, 304, 467, 474};
inline constexpr Screen_Box BQ_BUTTON_BOX = {481, 336, 627, 474};

// The screen the popup returns to when opened from another screen (never
// the popup itself), and the design request that comes back to it.
extern std::int16_t colony_bldg_saved_screen;
extern std::uint8_t return_to_build_popup_from_custom_design;
extern std::uint8_t hacky_speed_refitted_ship_flag;
extern std::int16_t scanned_prod;
extern std::int16_t bq_fields[BQ_FIELDS];
extern std::int16_t queue_fields[7];

// The row height of a list of count entries in its column (pixels): 19,
// squeezed like an icon row when the list would run past the column's end.
int Build_List_Row_Step(int count, int column);
// The font style of a list's names in its column of the width with rows of
// the step: the largest of styles 3, 2, 1 and 0 whose widest name fits the
// width and whose letters stay inside a row's frame; 0 when none does (its
// names are then squeezed). Leaves that style set.
int Build_List_Style(const std::int16_t* codes, int count, int width, int step);
// The colony of the star and orbit in screen_data, -1 none.
int Screen_Data_Colony();
void Draw_Build_Queue_Popup();
// The popup's colours: its picture's, or the colonies summary's when it was
// opened from there.
void Set_Build_Queue_Palette();
// OK's question: removes, one at a time while the player agrees (or without
// asking when the option is set), the never-ending products (-2, -3, the
// repeat marker) that have entries behind them; false when the player
// declined one.
bool Ask_Remove_Endless_Products();
