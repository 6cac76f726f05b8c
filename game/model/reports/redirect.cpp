// New ships sent on to their star's relocation target.
#include <algorithm>

#include "game/model/access/stars.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/reports/reports.h"
#include "game/model/ships/route.h"

// Every just-built ship of the player loses its flag, even when it is not at a star or its star
// has no relocation target. Only ships sitting at a star with a target are routed on.
void Redirect_Newly_Built_Ships(int player_index) {
  bool cleared = false;
  for (int i = std::clamp<int>(NUM_SHIPS, 0, MAX_SHIPS) - 1; i >= 0; --i) {
    s_ship& s = ship[i];
    if (s.owner != player_index || s.just_built == 0) continue;
    s.just_built = 0;
    cleared = true;
    if (s.status != SHIP_AT_STAR || s.location < 0 || s.location >= MAX_STARS) continue;
    if (!Star_Has_Relocation(s.location, player_index)) continue;
    const int target = Relocation(s.location, player_index);
    // A group of one ship, closed by -1.
    const std::int16_t group[2] = {static_cast<std::int16_t>(i), -1};
    s_ship_route route{};
    Ships_Try_To_Move_To(group, target, &route);
    // The move is made only when the route check allows it; otherwise the ship stays where it was
    // built.
    if (route.allowed != 0) Make_Ships_Move_To(group, target, &route);
  }
  // Colony figures are recalculated once, after the loop, and only when at least one flag was
  // cleared.
  if (cleared) Do_Player_Colony_Calculations(player_index);
}
