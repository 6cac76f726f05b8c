// The colony screen's state: the colony shown, what lies under the pointer,
// the pick-up of colonists and the screen's field numbers. The build-queue
// popup, the colonies summary and the combat screens over a colony share it.
#pragma once
#include <cstdint>

constexpr int COLONY_FIELDS = 21;

// Roles of the screen's fixed fields.
enum : int {
  CF_PLANET_SURFACE = 0,
  CF_RETURN = 1,
  CF_RETURN_KEY = 2,
  CF_BUY = 3,
  CF_BUILD_QUEUE = 4,
  CF_RECOMPUTE = 5,
  CF_NEXT = 6,
  CF_PREVIOUS = 7,
  CF_OCCUPATION = 8,
  CF_TRANSPORT = 11,
  CF_MORALE = 12,
  CF_MONEY = 13,
  CF_FOOD = 14,
  CF_INDUSTRY = 15,
  CF_RESEARCH = 16,
  CF_LEADERS = 17,
  CF_AUTO_BUILD = 18,
  CF_CHEAT_COMPLETE = 19,
  CF_CHEAT_TOGGLE = 20,
};

// What the left pane shows.
constexpr int DISPLAY_SYSTEM = 0;
constexpr int DISPLAY_PLANET_PENDING = 2;

// Field modes.
constexpr int FIELD_MODE_NORMAL = 0;
constexpr int FIELD_MODE_CARRYING = 1;

extern std::uint8_t valid_colony;
extern std::uint8_t drawing_display;
extern std::int16_t planet_display_handle;
// The pane's star, the full redraw and the field mode are the screen's own,
// apart from the popups' globals of the same roles (sys_disp_star_handle,
// full_draw, field_mode): a popup opened over the screen sets those.
extern std::int32_t colony_sys_disp_star;  // the star the left pane shows
extern std::uint8_t colony_full_draw;      // redraw everything at the next frame
extern std::int16_t colony_saved_screen;
extern std::int16_t colony_fields[COLONY_FIELDS];
extern std::uint8_t colony_field_mode;  // FIELD_MODE_*
extern std::int16_t move_colonist;
extern std::int16_t scanned_pop;
extern std::int16_t scanned_military;
extern std::int16_t scanned_satellite;
extern std::int16_t scanned_bldg_C;
extern std::int16_t scanned_bldg_R;
extern std::int16_t g_scanned_planet;
extern std::int32_t g_count;
// The colony whose unit is under the pointer (the summary shows several).
extern std::int16_t scanned_colony;
// Set while the screen's loop waits for input; the visits that reached it.
extern std::uint8_t colony_screen_waiting;
extern std::int32_t colony_screen_entries;
