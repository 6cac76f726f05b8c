// The end-of-turn espionage step and the spies placed against one empire.
#include <algorithm>
#include <cstdint>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/rules/choice.h"
#include "game/model/settings.h"
#include "game/model/spies/counters.h"
#include "game/model/spies/espionage.h"

namespace {

// These are the thresholds for the success score h: stealing needs 80, sabotage needs 70 and
// framing needs 90. The detection score w is compared with plus and minus 80.
constexpr int STEAL_ROLL = 80;
constexpr int SABOTAGE_ROLL = 70;
constexpr int FRAME_ROLL = 90;
constexpr int DETECTION_ROLL = 80;
constexpr int DETECTION_HANDICAP = 20;  // spared to spies lying low (mission 2)

// Any objective other than OBJECTIVE_HUMAN counts as a computer empire.
bool Computer(int p) {
  return player[p].objective != OBJECTIVE_HUMAN;
}

}  // namespace

void Resolve_Spies() {
  // Assassins act first, so the spy counts read below already reflect their kills.
  Resolve_Assassins();
  std::uint8_t list[MAX_PLAYERS];
  int n = 0;
  // Every living empire's bonuses are written before any spy acts, so each target faces the
  // offence values of this turn.
  for (int p = Player_Count() - 1; p >= 0; --p) {
    if (player[p].eliminated != 0) continue;
    list[n++] = static_cast<std::uint8_t>(p);
    Compute_Spy_Bonuses(p, &spy_bonuses[p][SPY_OFFENCE], &spy_bonuses[p][SPY_DEFENCE]);
  }
  // Two independent shuffles randomize first the order of computer redeployment and then the order
  // in which targets are resolved.
  Shuffle_Char(list, n);
  for (int i = n - 1; i >= 0; --i) {
    if (Computer(list[i])) Allocate_AI_Spies(list[i]);
  }
  Shuffle_Char(list, n);
  for (int i = n - 1; i >= 0; --i) Resolve_Player_Spies(list[i]);
}

void Resolve_Player_Spies(int t) {
  if (t < 0 || t >= MAX_PLAYERS) return;
  // The target's own agents defend, and their bonus follows the same curve as the attacking spy
  // count.
  const int agents = Get_Their_Spy_Number(t, t);
  const int agents_bonus = N_Spies_Bonus(agents);
  const int defence = spy_bonuses[t][SPY_DEFENCE];
  int killed = 0;
  for (int a = Player_Count() - 1; a >= 0; --a) {
    if (a == t) continue;
    const int n = Get_Their_Spy_Number(a, t);
    if (n <= 0) continue;
    const int mission = Get_Their_Spy_Mission(a, t);
    const int offence = spy_bonuses[a][SPY_OFFENCE];
    const int spies_bonus = N_Spies_Bonus(n);
    const int r1 = static_cast<int>(Random(100));
    const int r2 = static_cast<int>(Random(100));
    // Worked case: 6 spies (bonus 11), offence 10 and rolls 70 and 20, against defence 15 and 3
    // agents (bonus 6). This gives h = 11 + 70 + 10 - 20 - 15 - 6 = 50, which is below every
    // threshold.
    int h = spies_bonus + r1 + offence - r2 - defence - agents_bonus;
    // Computer spies acting against a human target get difficulty - 2 added, which becomes a
    // penalty below difficulty 2.
    if (Computer(a) && !Computer(t)) h += settings.difficulty - 2;
    const bool sure = r1 == 100;
    // Only mission 0 steals and only mission 1 sabotages. Hiding and idle spies still face the
    // detection roll below.
    if (mission == SPY_MISSION_STEAL && (h >= STEAL_ROLL || sure)) {
      Steal_App(a, t, h >= FRAME_ROLL || sure);
    } else if (mission == SPY_MISSION_SABOTAGE && (h >= SABOTAGE_ROLL || sure)) {
      // Sabotage is blamed on the spy's owner unless Frame_Another replaces the blamed empire.
      std::int16_t blamed = static_cast<std::int16_t>(a);
      if (h >= FRAME_ROLL || sure) Frame_Another(a, t, &blamed, -1);
      Destroy_Random_Building(a, t, blamed);
    }
    const int m = static_cast<int>(Random(100));
    const int r = static_cast<int>(Random(100));
    const int handicap = mission == SPY_MISSION_HIDE ? 0 : DETECTION_HANDICAP;
    // Each attacking pair can kill at most one agent (w of 80 or more) and lose at most one spy (w
    // of -80 or less). Spies on the hide mission are spared the 20-point handicap.
    const int w = m + offence + spies_bonus - (r + defence + agents_bonus + handicap);
    if (w >= DETECTION_ROLL || m == 100) ++killed;
    if (w <= -DETECTION_ROLL || r == 100) {
      // The spy's owner gets the report, with the target named as the catcher.
      Set_Their_Spy_Number(a, t, n - 1);
      s_msg caught = Make_Msg(MSG_LOST_ATTACKING_SPY, 0);
      Lost_Spy_Msg(caught).Set_Catcher(static_cast<std::int16_t>(t));
      Add_Msg(caught, a);
    }
  }
  if (killed == 0) return;
  // Kills beyond the agents on hand are dropped. With no agents the count stays 0 and no message
  // is sent.
  const int left = std::max(agents - killed, 0);
  Set_Their_Spy_Number(t, t, left);
  if (agents - left >= 1) {
    s_msg lost = Make_Msg(MSG_LOST_DEFENDING_SPIES, 0);
    Lost_Spy_Msg(lost).Set_Count(static_cast<std::int16_t>(agents - left));
    Add_Msg(lost, t);
  }
}

void Bring_Home_Spies_Vs(int a, int b) {
  if (a == b) return;
  const int n = Get_Their_Spy_Number(a, b);
  if (n <= 0) return;
  // The cap of 63 agents drops any surplus, so 60 agents plus 10 returning spies leave 63.
  Set_Their_Spy_Number(a, a, std::min(Get_Their_Spy_Number(a, a) + n, MAX_SPIES));
  Set_Their_Spy_Number(a, b, 0);
}
