// A newly explored star or a special found, shown at the start of a turn.
#include <algorithm>

#include "game/model/gamedata.h"
#include "game/model/reports/reports.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/shell/reports/report_display.h"

// Scans stars from the highest index down and stops at the first one that this player explored
// this turn or that holds a special for them. For an omniscient race, a star without a special
// only loses its explored bit and the call reports nothing. With show, the popup is drawn, the
// explored bit is cleared and the special is zeroed. Without show nothing changes, so the same
// star is found again.
std::uint8_t Explored_New_Star(int p, bool show) {
  for (int s = std::clamp<int>(NUM_STARS, 0, MAX_STARS) - 1; s >= 0; --s) {
    s_star& st = star[s];
    const bool special = Star_Has_Special_For_Player(s, p);
    if (!Player_Bit(st.explored_this_turn, p) && !special) continue;
    if (player[p].race_specials[RACE_TRAIT_OMNISCIENT] != 0 && !special) {
      st.explored_this_turn = With_Player_Bit(st.explored_this_turn, p, false);
      return REPORT_ITEM_NONE;
    }
    if (show) {
      Remove_Box_Check();
      New_System_Discovery_Popup(s, Draw_Special(s, p));
      st.explored_this_turn = With_Player_Bit(st.explored_this_turn, p, false);
      if (special) st.special = 0;
    }
    return REPORT_ITEM_POPUP;
  }
  return REPORT_ITEM_NONE;
}
