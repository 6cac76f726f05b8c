// The colony screen's state.
#include "game/empire/colonyscreen/colony_state.h"

#include <algorithm>
#include <iterator>

#include "engine/fields/fields.h"
#include "engine/init/reset.h"

std::uint8_t valid_colony;
std::uint8_t drawing_display;
std::int16_t planet_display_handle;
std::int32_t colony_sys_disp_star;
std::uint8_t colony_full_draw;
std::int16_t colony_saved_screen;
std::int16_t colony_fields[COLONY_FIELDS];
std::uint8_t colony_field_mode;
std::int16_t move_colonist;
// The scanned_* values are -1 when nothing of their kind is under the pointer;
// Print_Scanned_String tests military, then satellite, then building, then unit.
std::int16_t scanned_pop;
std::int16_t scanned_military;
std::int16_t scanned_satellite;
std::int16_t scanned_bldg_C;
std::int16_t scanned_bldg_R;
std::int16_t g_scanned_planet;
// Frame counter; Blink uses it for the blinking red texts.
std::int32_t g_count;
std::int16_t scanned_colony;
std::uint8_t colony_screen_waiting;
std::int32_t colony_screen_entries;

namespace {

// Registered with the module reset: nothing shown or under the pointer, no pick-up, no field
// numbers kept, the left pane on the star system.
void Reset_Colony_State() {
  valid_colony = 0;
  drawing_display = DISPLAY_SYSTEM;
  planet_display_handle = -1;
  colony_sys_disp_star = 0;
  colony_full_draw = 0;
  colony_saved_screen = -1;
  // FIELD_NONE keeps a stale field number from matching a later input.
  std::fill(std::begin(colony_fields), std::end(colony_fields), std::int16_t{FIELD_NONE});
  colony_field_mode = FIELD_MODE_NORMAL;
  move_colonist = -1;
  scanned_pop = scanned_military = scanned_satellite = -1;
  scanned_bldg_C = scanned_bldg_R = g_scanned_planet = -1;
  g_count = 0;
  scanned_colony = -1;
  colony_screen_waiting = 0;
  colony_screen_entries = 0;
}
Module_Reset_Registration colony_screen_state_reset("colony screen state", Reset_Colony_State);

}  // namespace
