// Fitting a new drive into a design.
#include "game/model/ships/drive_fit.h"

#include <algorithm>

#include "game/model/ship.h"
#include "game/model/ships/range.h"
#include "game/model/techdata.h"

// The hull and the old drive are clamped into their tables. The speed changes by the difference
// between the two drives' speeds for the hull, so any bonus the design has on top is kept.
// Example: combat_speed 7 with an old drive speed of 3 and a new one of 5 gives 7 - 3 + 5 = 9. The
// result is clamped to 0..255 for the byte. Without set_ftl, ftl_speed is left as it was.
void Fit_Drive(s_ship_design* d, int p, int drive, bool set_ftl) {
  const int hull = std::clamp<int>(d->hull, 0, NUM_HULL_SIZES - 1);
  const int old_speed = drives[std::clamp<int>(d->drive, 0, NUM_DRIVES - 1)].combat_speed[hull];
  const int new_drive = std::clamp(drive, 0, NUM_DRIVES - 1);
  const int speed = d->combat_speed - old_speed + drives[new_drive].combat_speed[hull];
  d->combat_speed = static_cast<std::uint8_t>(std::clamp(speed, 0, 255));
  d->drive = static_cast<std::uint8_t>(new_drive);
  if (set_ftl)
    d->ftl_speed = static_cast<std::uint8_t>(std::clamp<int>(Get_FTL_Speed(p, new_drive), 0, 255));
}
