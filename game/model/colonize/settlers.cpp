// Settlers between colonies of one empire.
#include "game/model/colonize/settlers.h"

#include <algorithm>
#include <cstring>

#include "game/model/colony/colony_rules.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/map/geometry.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/services/diplomacy.h"

namespace {

constexpr int MIN_SETTLER_SPEED = 2;

bool Blockaded_For(int star_index, int empire) {
  // Stars out of range count as not blockaded.
  return star_index >= 0 && star_index < MAX_STARS &&
         Player_Bit(star[star_index].blockaded, empire);
}

}  // namespace

int Settler_ETA(int empire, int source_star, int target_star) {
  const std::int32_t parsecs = Parsecs_Between_Stars(source_star, target_star);
  // A zero distance, as between colonies of one star, takes no turns.
  if (parsecs <= 0) return 0;
  int speed = empire >= 0 && empire < MAX_PLAYERS ? player[empire].best_drive_speed : 0;
  if (speed < MIN_SETTLER_SPEED) speed = MIN_SETTLER_SPEED;
  // Ceiling division: 7 parsecs at speed 3 give (7 + 2) / 3 = 3 turns; 40 parsecs at speed 2 would
  // be 20, capped at MAX_SETTLER_TURNS.
  return static_cast<int>(std::min<std::int32_t>((parsecs + speed - 1) / speed, MAX_SETTLER_TURNS));
}

bool Room_For_Another(int colony_index, int race, bool count_groups) {
  if (!colony_rules::Owned_Colony(colony_index)) return false;
  const s_colony& c = colony[colony_index];
  const int limit = Colony_Race_Pop_Limit(colony_index, race);
  int n = 0;
  // Units of races whose limit here is no higher than this race's take room; with limit 10, a race
  // limited to 12 does not.
  for (int u = 0; u < colony_rules::Units(c); ++u) {
    if (Colony_Race_Pop_Limit(colony_index, Pop_Race(c.pop_unit[u])) <= limit) ++n;
  }
  if (count_groups) {
    const s_player& owner = player[c.owner];
    const int groups = std::clamp<int>(owner.n_settler_groups, 0, MAX_SETTLER_GROUPS);
    for (int g = groups - 1; g >= 0; --g) {
      const std::uint32_t group = owner.settler_group[g];
      // Groups bound for this colony's planet count by the same rule.
      if (Settler_Target(group) != c.planet) continue;
      if (Colony_Race_Pop_Limit(colony_index, Settler_Race(group)) <= limit) ++n;
    }
  }
  return n < limit;
}

void Pop_Tries_To_Settle(int source, int unit, int target, s_settle_check* check) {
  if (check == nullptr) return;
  // The answer is cleared first, so on a bad index ok stays 0.
  std::memset(check, 0, sizeof *check);
  if (!colony_rules::Owned_Colony(source) || !colony_rules::Owned_Colony(target)) return;
  const s_colony& s = colony[source];
  const s_colony& t = colony[target];
  if (unit < 0 || unit >= colony_rules::Units(s)) return;
  const s_player& owner = player[s.owner];
  const int from = colony_rules::Star_Of(colony[source]);
  const int to = colony_rules::Star_Of(colony[target]);
  // Refusals are tried in this order and only the first that applies is set; ok is set only where
  // none applies.
  if (s.owner != t.owner) {
    check->different_owners = 1;
  } else if (Blockaded_For(from, s.owner)) {
    check->source_blockaded = 1;
  } else if (Event_Check_Space_Anomaly(source)) {
    check->source_anomaly = 1;
  } else if (Event_Check_Plague(source)) {
    check->source_plague = 1;
  } else if (t.outpost != 0) {
    check->target_outpost = 1;
  } else if (s.population == 1) {
    check->last_unit = 1;
  } else if (Pop_Conquered(s.pop_unit[unit])) {
    check->conquered = 1;
  } else if (source == target) {
    check->ok = 1;
  } else if (from != to &&
             owner.freighters < FREIGHTERS_PER_SETTLER_GROUP * (owner.n_settler_groups + 1)) {
    check->few_freighters = 1;
  } else if (from != to && owner.n_settler_groups >= MAX_SETTLER_GROUPS) {
    check->too_many_groups = 1;
  } else {
    // These flags only warn; ok is 1 whatever they say.
    check->no_room = Room_For_Another(target, Pop_Race(s.pop_unit[unit]), true) ? 0 : 1;
    check->target_blockaded = Blockaded_For(to, t.owner) ? 1 : 0;
    check->target_anomaly = Event_Check_Space_Anomaly(target) ? 1 : 0;
    check->ok = 1;
    check->eta = static_cast<std::uint8_t>(Settler_ETA(s.owner, from, to));
  }
}

Settle_Outcome Settle_Pop(int source, int unit, int target) {
  if (source == target || !colony_rules::Owned_Colony(source) ||
      !colony_rules::Owned_Colony(target))
    return SETTLE_STAYED;
  s_colony& s = colony[source];
  if (unit < 0 || unit >= colony_rules::Units(s)) return SETTLE_STAYED;
  const std::uint32_t u = s.pop_unit[unit];
  const int from = colony_rules::Star_Of(colony[source]);
  const int to = colony_rules::Star_Of(colony[target]);
  Settle_Outcome outcome = SETTLE_MOVED;
  // Within one star the unit joins at once; between stars it becomes a group holding source,
  // target planet, race, travel turns and job.
  if (from == to) {
    // The player was warned that there is no room: the unit is lost.
    if (!Add_Settler_To_Colony(Make_Settler_Group(0, 0, Pop_Race(u), 0, Pop_Job(u)), target)) {
      outcome = SETTLE_LOST;
    }
  } else {
    s_player& owner = player[s.owner];
    if (owner.n_settler_groups < 0) owner.n_settler_groups = 0;
    if (owner.n_settler_groups >= MAX_SETTLER_GROUPS) return SETTLE_STAYED;  // no 26th group
    owner.settler_group[owner.n_settler_groups++] = Make_Settler_Group(
        source, colony[target].planet, Pop_Race(u), Settler_ETA(s.owner, from, to), Pop_Job(u));
  }
  // The unit is removed whether it joined, left or was lost: the last unit fills its place,
  // changing unit order, and the old last entry is zeroed.
  s.population = static_cast<std::uint8_t>(s.population - 1);
  s.pop_unit[unit] = s.pop_unit[s.population];
  s.pop_unit[s.population] = 0;
  return outcome;
}

bool Add_Settler_To_Colony(std::uint32_t group, int colony_index) {
  const int race = Settler_Race(group);
  // Groups under way are not counted, only units already here.
  if (!Room_For_Another(colony_index, race, false)) return false;
  s_colony& k = colony[colony_index];
  if (k.population >= MAX_POPULATION_UNITS) return false;
  int job = Settler_Job(group);
  if (job == JOB_FARMER) {
    int farmers = 0;
    int empire_farmer = -1;
    for (int u = 0; u < colony_rules::Units(k); ++u) {
      if (Pop_Job(k.pop_unit[u]) != JOB_FARMER) continue;
      ++farmers;
      if (Pop_Race(k.pop_unit[u]) < MAX_PLAYERS) empire_farmer = u;
    }
    // No food to be had from more farmers.
    if (k.farmable <= farmers) {
      if (race < MAX_PLAYERS) {
        job = JOB_SCIENTIST;
      } else if (empire_farmer >= 0) {
        k.pop_unit[empire_farmer] = Pop_With_Job(k.pop_unit[empire_farmer], JOB_SCIENTIST);
      }
    }
  }
  // Loyalty is race & 7, so race codes 8 and 9 get loyalty 0 and 1.
  k.pop_unit[k.population] = Make_Pop_Unit(race, race & 7, job);
  k.population = static_cast<std::uint8_t>(k.population + 1);
  return true;
}

void Move_Settlers() {
  for (int p = std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS) - 1; p >= 0; --p) {
    s_player& e = player[p];
    std::uint8_t arrived[MAX_PLANETS] = {};
    std::uint8_t refused[MAX_PLANETS] = {};
    bool any = false;
    int n = std::clamp<int>(e.n_settler_groups, 0, MAX_SETTLER_GROUPS);
    for (int i = 0; i < n;) {
      std::uint32_t g = e.settler_group[i];
      // Each group loses a turn and takes SETTLER_ARRIVED_SOURCE as source; one with turns left is
      // stored back and the scan moves on.
      const int turns = Settler_Turns(g) - 1;
      g = Settler_With_Source(Settler_With_Turns(g, std::max(turns, 0)), SETTLER_ARRIVED_SOURCE);
      if (turns > 0) {
        e.settler_group[i++] = g;
        continue;
      }
      const int t = Settler_Target(g);
      if (t < MAX_PLANETS) {
        any = true;
        ++arrived[t];
        const int s = planet[t].star;
        const int k = planet[t].colony;
        // A group joins only the player's own colony, not an outpost, at a star neither blockaded
        // nor with an anomaly; otherwise it counts as arrived and is dropped.
        const bool joins = !Blockaded_For(s, p) && !Event_Check_Space_Anomaly_At_Star(s) &&
                           k >= 0 && k < MAX_COLONIES && colony[k].outpost == 0 &&
                           colony[k].owner == p;
        if (joins && !Add_Settler_To_Colony(g, k)) ++refused[t];
      }
      // An arrived group is removed by shifting the rest down in order; i stays put since the next
      // group now sits there.
      for (int j = i + 1; j < n; ++j) e.settler_group[j - 1] = e.settler_group[j];
      e.settler_group[--n] = 0;
    }
    e.n_settler_groups = static_cast<std::int16_t>(n);
    if (!any) continue;
    // One message per planet that received groups, highest planet index first, with the arrived
    // and refused counts.
    for (int t = MAX_PLANETS - 1; t >= 0; --t) {
      if (arrived[t] == 0) continue;
      s_msg m = Make_Colony_Msg(COLONY_MSG_SETTLERS_ARRIVED, t, 0);
      Colony_Msg(m).Set_Settlers(arrived[t]);
      Colony_Msg(m).Set_Over_Limit(refused[t]);
      Colony_Msg(m).Set_Blockaded(Blockaded_For(planet[t].star, p) ? 1 : 0);
      Add_Msg(m, p);
    }
  }
}

int N_Freighters_Player_Can_Scrap(int empire) {
  if (empire < 0 || empire >= MAX_PLAYERS) return 0;
  return player[empire].freighters - FREIGHTERS_PER_SETTLER_GROUP * player[empire].n_settler_groups;
}
