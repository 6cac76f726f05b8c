// Troop transports of a computer player: they land at its threatened or
// restless colonies, keep with an assault fleet, and otherwise follow the
// assault fleets to their targets, timed to arrive with them; a transport
// with nothing to follow waits at the main staging point or flees to a safe
// colony.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/model/settings.h"
#include "game/model/ships/route.h"
#include "game/services/combat.h"

namespace {

constexpr std::uint8_t kNoFleet = 255;
// Objective of a computer player that defends its colonies with troops at
// the middle difficulty too.
constexpr int kDefensiveObjective = 1;
// A colony's troops should be twice its conquered units.
constexpr int kTroopsPerMarkedPop = 2;
// Turns of a key for a threatened colony star: it sorts after the others.
constexpr int kThreatenedKeyShift = 232;

// Arrival tables of the player's assault fleets, per star: 0 none, 1 one
// stands there, else 1 + the fewest turns to arrival; and the star where an
// assault fleet stands.
struct s_assault_arrivals {
  std::int16_t a1[MAX_STARS];  // assaults
  std::int16_t a6[MAX_STARS];  // overwhelming assaults
  std::uint8_t fleet_star[MAX_STARS];
};

void Note_Arrival(std::int16_t& slot, int value) {
  if (slot == 0 || value < slot) slot = static_cast<std::int16_t>(value);
}

// Unloads the transport at one of the player's colonies of the star that is
// threatened or short of troops, the outer orbits first.
void Reinforce(int transport, int star_index) {
  for (int orbit = NUM_ORBITS - 1; orbit >= 0; --orbit) {
    const int p = star[star_index].planet[orbit];
    if (p < 0 || p >= Ai_Planets()) continue;
    const int c = planet[p].colony;
    if (c < 0 || c >= Ai_Colonies() || colony[c].owner != i_ai || colony[c].outpost != 0) continue;
    const s_ai_colony_info& info = ai_colony_info[c];
    if (info.ships_coming == 0 && colony[c].infantry >= kTroopsPerMarkedPop * info.n_marked_pops) {
      continue;
    }
    const std::int16_t list[2] = {static_cast<std::int16_t>(transport), -1};
    if (Unload_Transports(c, list, 1) > 0) return;
  }
}

// A transport with no fleet to follow: to the main staging point, or away
// from a star it must flee to the nearest safe colony star.
void Withdraw(int transport, int here) {
  const std::int16_t list[2] = {static_cast<std::int16_t>(transport), -1};
  const int m = player[i_ai].ai_staging;
  if (m < Ai_Stars() && m != here && !Fleeing(m, AI_TURNS - 1) &&
      !Player_Bit(star[m].blockaded, i_ai)) {
    if (Order_Ships_To(list, m)) return;
  }
  if (!Fleeing(here, 1)) return;
  int best = -1;
  int best_key = NO_WAY_TURNS;
  for (int n = Ai_Stars() - 1; n >= 0; --n) {
    if (Fleeing(n, AI_TURNS - 1) || !Player_Bit(star[n].has_colony, i_ai)) continue;
    s_ship_route route;
    Ships_Try_To_Move_To(list, n, &route);
    if (!route.allowed) continue;
    int key = route.turns;
    if (ai_star_info[n].per_player[i_ai].ships_coming != 0) {
      key = (key + kThreatenedKeyShift) % 256;
    }
    if (key < best_key) {
      best_key = key;
      best = n;
    }
  }
  if (best >= 0) Order_Ship_To(transport, best);
}

}  // namespace

void Move_Transports() {
  if (!AI_Data_Ready() || i_ai < 0 || i_ai >= MAX_PLAYERS) return;
  s_assault_arrivals arrivals;
  std::memset(arrivals.a1, 0, sizeof arrivals.a1);
  std::memset(arrivals.a6, 0, sizeof arrivals.a6);
  std::memset(arrivals.fleet_star, kNoFleet, sizeof arrivals.fleet_star);
  const int difficulty = settings.difficulty;
  const bool defends = difficulty > 1 || player[i_ai].objective == kDefensiveObjective;
  std::int16_t transports[MAX_SHIPS];
  int n = 0;
  for (int i = Ai_Ships() - 1; i >= 0; --i) {
    s_ship& s = ship[i];
    if (s.owner != i_ai || s.status > SHIP_ORDERED) continue;
    if (s.design.ship_type == SHIP_TYPE_WARSHIP &&
        (s.mission == AI_MISSION_ASSAULT || s.mission == AI_MISSION_OVERWHELM)) {
      std::int16_t* table = s.mission == AI_MISSION_ASSAULT ? arrivals.a1 : arrivals.a6;
      if (s.status == SHIP_AT_STAR) {
        if (s.location < 0 || s.location >= MAX_STARS) continue;
        table[s.location] = 1;
        arrivals.fleet_star[s.location] = static_cast<std::uint8_t>(s.location);
      } else {
        const int d = Ship_Destination_Star(i);
        if (d >= 0 && d < MAX_STARS) Note_Arrival(table[d], s.turns_to_arrival + 1);
      }
    } else if (s.design.ship_type == SHIP_TYPE_TRANSPORT) {
      if (s.status == SHIP_AT_STAR && s.location >= 0 && s.location < MAX_STARS && difficulty > 0 &&
          Player_Bit(star[s.location].has_colony, i_ai) && defends) {
        Reinforce(i, s.location);
      }
      if (s.status != SHIP_FREE) transports[n++] = static_cast<std::int16_t>(i);
    }
  }

  for (int k = n - 1; k >= 0; --k) {
    const int t = transports[k];
    const s_ship& s = ship[t];
    if (s.status != SHIP_AT_STAR || s.location < 0 || s.location >= MAX_STARS) continue;
    const int e = s.location;
    const std::int16_t list[2] = {static_cast<std::int16_t>(t), -1};
    if (arrivals.fleet_star[e] != kNoFleet) {
      // An assault fleet stands here: the transport keeps with it.
      const int f = arrivals.fleet_star[e];
      std::int16_t first = -1, turns = 0;
      Move_Ships_With_Possible_Intermediate(list, f, &first, &turns);
      if (first >= 0) {
        if (first != e && (turns >= arrivals.a6[f] - 1 || turns == arrivals.a1[f] - 1)) {
          Order_Ship_To(t, first);
        }
        continue;
      }
    }
    // Follow the assault that the transport can join at its arrival.
    int best_turns = NO_WAY_TURNS;
    int best_first = -1;
    bool best_waits = false;
    for (int b = 0; b < Ai_Stars(); ++b) {
      const int a1 = arrivals.a1[b];
      const int a6 = arrivals.a6[b];
      if (a1 == 0 && a6 == 0) continue;
      if ((a1 >= 2 && a1 <= AI_TURNS && Fleeing(b, a1 - 1)) ||
          (a6 >= 2 && a6 <= AI_TURNS && Fleeing(b, a6 - 1))) {
        continue;
      }
      std::int16_t first = -1, turns = 0;
      Move_Ships_With_Possible_Intermediate(list, b, &first, &turns);
      if (first < 0) continue;
      int effective;
      bool waits;
      if (turns < a6 - 1 || turns < a1 - 1) {
        waits = true;
        effective = a1 - 1;
      } else if (turns == a1 - 1 || (turns > a1 - 1 && a6 != 0)) {
        if (turns >= AI_TURNS || Fleeing(b, turns)) continue;
        waits = false;
        effective = turns;
      } else {
        continue;
      }
      if (effective < best_turns) {
        best_turns = effective;
        best_first = first;
        best_waits = waits;
      }
    }
    if (best_first >= 0) {
      if (!best_waits) Order_Ship_To(t, best_first);
      continue;
    }
    Withdraw(t, e);
  }
}
