// The colonies summary (screen 20): the player's colonies ten rows at a
// time with their colonists by job, product and buy button; the facts of
// the colony under the pointer, the empire's totals and a small galaxy map
// below. Colonists are picked up and dropped between jobs and colonies, a
// name opens the colony, a product its build queue.
#pragma once
#include <cstdint>

constexpr int COLSUM_ROWS = 10;
constexpr int COLSUM_PICTURES = 21;
constexpr int COLSUM_JOBS = 3;

// Entries of "COLSUM.LBX".
enum : int {
  COLSUM_BACKGROUND = 0,
  COLSUM_RETURN = 1,
  COLSUM_UP = 2,
  COLSUM_DOWN = 3,
  COLSUM_SORT_BUTTONS = 4,  // 4..10, one per sort key
  COLSUM_BUY_BUTTONS = 11,  // 11..20, one per row
};

// Roles of the fixed fields.
enum : int {
  CS_BACKDROP = 0,
  CS_UP = 1,
  CS_DOWN = 2,
  CS_RETURN = 3,
  CS_RETURN_KEY = 4,
  CS_SORT = 5,  // 5..11
  CS_BAR = 12,
  CS_REDRAW_KEY = 13,
  CS_FIELDS = 14,
};

// The screen the return button leads to (the main screen at first).
extern std::int16_t colony_summary_saved_screen;
// The colony of each row (-1 none) and its bought production, bound to the
// row's buy button.
extern std::int16_t summary_list_col[COLSUM_ROWS];
extern std::int16_t list_buy_data[COLSUM_ROWS];
// Field numbers, -1000 where there is none.
extern std::int16_t x_fields[CS_FIELDS];
extern std::int16_t list_fields[COLSUM_ROWS];
extern std::int16_t list_col_prod_fields[COLSUM_ROWS];
extern std::int16_t list_buy_fields[COLSUM_ROWS];
extern std::int16_t list_col_job_fields[COLSUM_ROWS * COLSUM_JOBS];
// The colony whose facts are shown, -1 none.
extern std::int16_t g_colony_n;
// Set while the planet box (of screen_data's star and orbit) is shown.
extern std::uint8_t draw_planet_sum;
// Set while the screen's loop waits for input.
extern std::uint8_t colony_summary_waiting;
// Pictures of "COLSUM.LBX" while the screen runs.
extern std::uint8_t* colsum_anims[COLSUM_PICTURES];

// The rows from the list's first shown position, the buy data and the
// field list.
void Update_Col_List();
void Draw_Colony_Summary_Screen();
// The text of a row's product column into out (empty when nothing shows).
void Colony_Summary_Product_Text(int colony_index, char* out, int size);
// The text of a row's name column into out.
void Colony_Summary_Name_Text(int colony_index, char* out, int size);
