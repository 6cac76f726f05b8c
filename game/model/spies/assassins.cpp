// Leaders with the assassin skill kill spies.
#include <algorithm>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/spies/counters.h"
#include "game/model/spies/espionage.h"

// Runs from the last leader to the first, only over player-owned leaders in the pool or assigned;
// the higher skill gives 3 per officer step, the plain one 2, so level 2 with the higher skill has
// chance 9 and strikes when Random(100) is at most 9.
void Resolve_Assassins() {
  for (int l = NUM_LEADERS - 1; l >= 0; --l) {
    const s_leader& ld = leaders[l];
    if (ld.owner < 0 || ld.owner >= MAX_PLAYERS) continue;
    if (ld.status != LEADER_STATUS_POOL && ld.status != LEADER_STATUS_ASSIGNED) continue;
    const int steps = Owned_Officer_Level(l) + 1;
    int chance = 0;
    if (Leader_Has_Skill(l, SKILL_ASSASSIN + 1)) {
      chance = 3 * steps;
    } else if (Leader_Has_Skill(l, SKILL_ASSASSIN)) {
      chance = 2 * steps;
    }
    if (chance > 0 && static_cast<int>(Random(100)) <= chance) Leader_Assassinates(l);
  }
}

void Leader_Assassinates(int leader) {
  if (leader < 0 || leader >= NUM_LEADERS) return;
  const int o = leaders[leader].owner;
  if (o < 0 || o >= MAX_PLAYERS) return;
  // A spy placed against the leader's empire is preferred; an agent at home
  // of an empire it spies on is the fallback.
  int victim_owner = -1;
  int victim_other = -1;
  std::uint32_t spies = 0;
  std::uint32_t agents = 0;
  // From the highest player down; agents at home count only while no spy against o has been met,
  // and both groups use a running-total draw weighed by spy counts.
  for (int x = std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS) - 1; x >= 0; --x) {
    if (x == o || player[x].eliminated != 0) continue;
    const std::uint32_t n = static_cast<std::uint32_t>(Get_Their_Spy_Number(x, o));
    if (n > 0) {
      spies += n;
      if (Random(spies) <= n) {
        victim_owner = x;
        victim_other = o;
      }
    } else if (spies == 0 && Get_Their_Spy_Number(o, x) > 0) {
      const std::uint32_t m = static_cast<std::uint32_t>(Get_Their_Spy_Number(x, x));
      if (m == 0) continue;
      agents += m;
      if (Random(agents) <= m) {
        victim_owner = x;
        victim_other = x;
      }
    }
  }
  if (victim_owner < 0) return;
  // Both owners get the same message before Take_Their_Spy acts on the chosen owner and target.
  s_msg m = Make_Msg(MSG_ASSASSINATION, 0);
  Assassination_Msg(m).Set_Victim_Owner(static_cast<std::uint8_t>(victim_owner));
  Assassination_Msg(m).Set_Spy_Owner(static_cast<std::uint8_t>(victim_other));
  Assassination_Msg(m).Set_Leader(static_cast<std::uint8_t>(leader));
  Assassination_Msg(m).Set_Leader_Owner(static_cast<std::uint8_t>(o));
  Add_Msg(m, o);
  Add_Msg(m, victim_owner);
  Take_Their_Spy(victim_owner, victim_other);
}
