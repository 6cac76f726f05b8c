// The turn's empire step, and the command-point box.
#include <algorithm>
#include <array>
#include <limits>

#include "game/model/empire/bankruptcy.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/notices.h"
#include "game/model/research/research.h"
#include "game/model/ships/ship_events.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"

namespace {

// Below this treasury a falling income is reported.
constexpr std::int32_t kLowTreasury = 50;

}  // namespace

// Passing a buffer makes Compute_Player_Maintenance recompute the maintenance as well as write the
// text.
void Show_Command_Points(int empire) {
  std::array<char, COMMAND_POINTS_TEXT_SIZE> text{};
  Compute_Player_Maintenance(empire, text.data());
  Show_Text(Module_String(LS_command_summary_msg), text.data());
}

// Player_Maintenance runs before income is added, so that step's sales and scraps are reflected in
// net_income first. The treasury is summed in 64 bits and clamped to 32.
void Apply_All_Player_Changes() {
  for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
    s_player& pl = player[p];
    if (pl.eliminated != 0) continue;
    Player_Maintenance(p);
    const std::int64_t treasury = std::int64_t{pl.treasury} + pl.net_income;
    pl.treasury = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(treasury, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
    Update_Player_Stats(p);
    Check_For_Research_Breakthrough(p);
    Compute_Player_Total_Known_Tech_Cost(p);
    // The message carries the treasury in 16 bits, clamped there.
    if (pl.net_income < 0 && pl.treasury < kLowTreasury) {
      s_msg m = Make_Msg(MSG_FINANCIAL, 0);
      const std::int32_t treasury_now = pl.treasury;
      const Financial_Msg v(m);
      v.Set_Treasury(
          static_cast<std::int16_t>(std::clamp<std::int32_t>(treasury_now, INT16_MIN, INT16_MAX)));
      v.Set_Income(pl.net_income);
      Add_Msg(m, p);
    }
    if (pl.food_balance < 0 || pl.spare_freighters < 0) something_interesting_happened[p] = 1;
  }
  // Ships marked just built are left out of command points used. Clearing the mark after all
  // empires are done makes them count from the next computation.
  Unmark_Just_Built_AI_Ships();
}
