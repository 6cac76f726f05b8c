// The build-queue popup (screen 25): a colony's queue with the buildings on
// the left, ships and special products on the right and a description of the
// product under the pointer; entries are added, deleted, moved and repeated
// in the working copy, which OK, the buy key and the step to another colony
// commit and cancel forgets.
#pragma once
#include <cstdint>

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

// The screen the popup returns to when opened from another screen (never
// the popup itself), and the design request that comes back to it.
extern std::int16_t colony_bldg_saved_screen;
extern std::uint8_t return_to_build_popup_from_custom_design;
extern std::uint8_t hacky_speed_refitted_ship_flag;
extern std::int16_t scanned_prod;
extern std::int16_t bq_fields[BQ_FIELDS];
extern std::int16_t queue_fields[7];

// The colony of the star and orbit in screen_data, -1 none.
int Screen_Data_Colony();
void Draw_Build_Queue_Popup();
// OK's question: removes, one at a time while the player agrees (or without
// asking when the option is set), the never-ending products (-2, -3, the
// repeat marker) that have entries behind them; false when the player
// declined one.
bool Ask_Remove_Endless_Products();
