// Recording and carrying out surrenders of star systems and of whole empires.
#include "game/model/surrender/surrender.h"

#include <algorithm>
#include <vector>

#include "engine/special/random.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/leaders/hiring.h"
#include "game/model/leaders/posts.h"
#include "game/model/research/research.h"
#include "game/model/ships/range.h"
#include "game/model/spies/counters.h"
#include "game/model/spies/espionage.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"

namespace {

// This value is written to colonize_player after a star changes hands. The star header names 255
// as contested.
constexpr std::uint8_t kNobodyColonizes = 255;

// The empire's colonies at the star (outposts too), highest orbit first;
// the count.
int Colonies_At_Star(int star_index, int empire, int* out) {
  // out needs room for NUM_ORBITS entries. Empty orbits and planet numbers outside
  // 0..MAX_PLANETS-1 are skipped.
  int n = 0;
  for (int o = NUM_ORBITS - 1; o >= 0; --o) {
    const int p = star[star_index].planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    const int c = planet[p].colony;
    if (c >= 0 && c < MAX_COLONIES && colony[c].owner == empire) out[n++] = c;
  }
  return n;
}

bool Capital_At_Star(int star_index, int empire) {
  int list[NUM_ORBITS];
  const int n = Colonies_At_Star(star_index, empire, list);
  for (int i = 0; i < n; ++i) {
    // A star counts as the capital's if any of the empire's colonies there has the capital
    // building.
    if (colony[list[i]].building[BUILDING_CAPITAL] != 0) return true;
  }
  return false;
}

// The stars holding a colony of the empire, highest first.
std::vector<int> Colony_Stars(int empire) {
  std::vector<int> stars;
  int list[NUM_ORBITS];
  // Only the first min(NUM_STARS, MAX_STARS) stars are scanned.
  for (int s = std::min<int>(NUM_STARS, MAX_STARS) - 1; s >= 0; --s) {
    if (Colonies_At_Star(s, empire, list) > 0) stars.push_back(s);
  }
  return stars;
}

// Every entry naming from names to instead; then, when to's own entry is
// set, every entry naming to names that empire. Shared by the star and the
// empire entries.
void Collapse_Chain(std::int8_t* entry_of, int giver, int receiver) {
  // Example: 2 gave to 5, and now 5 gives to 3. Entry 5 becomes 3 and entry 2 is redirected to 3.
  // If entry 3 is 6, every entry naming 3, including 5 and 2, then becomes 6. Only this one step
  // past the receiver is followed.
  entry_of[giver] = static_cast<std::int8_t>(receiver);
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (entry_of[p] == giver) entry_of[p] = static_cast<std::int8_t>(receiver);
  }
  const int onward = entry_of[receiver];
  if (onward < 0) return;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (entry_of[p] == receiver) entry_of[p] = static_cast<std::int8_t>(onward);
  }
}

int Total_Spies(int empire) {
  int n = 0;
  // The total includes the empire's own entry, so its agents are counted along with its placed
  // spies.
  for (int j = 0; j < MAX_PLAYERS; ++j) n += Get_Their_Spy_Number(empire, j);
  return n;
}

}  // namespace

void Init_Surrenders() {
  for (int s = 0; s < MAX_STARS; ++s) {
    // A value of -1 in every entry means no surrender is pending.
    for (std::int8_t& e : star[s].surrendered_to) e = -1;
  }
  for (int p = 0; p < MAX_PLAYERS; ++p) player[p].surrender_to = -1;
}

bool May_Surrender_Star(int star_index, int giver, int receiver) {
  if (!Valid_Star(star_index) || !Player_In_Game(giver) || !Player_In_Game(receiver)) return false;
  const s_star& s = star[star_index];
  // A capital star may never be given away.
  if (Capital_At_Star(star_index, giver)) return false;
  // The gift is refused when the receiver already surrenders this star to the giver, or when the
  // giver already has a gift pending here.
  if (s.surrendered_to[receiver] == giver || s.surrendered_to[giver] != -1) return false;
  if (!Star_In_Normal_Range_Of_Player(star_index, receiver)) return false;
  // The giver must keep some colony whose star is not this one, so its last system cannot be
  // surrendered.
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    if (colony[c].owner == giver && Colony_Star_Or_None(c) != star_index) return true;
  }
  return false;
}

void Surrender_Star(int star_index, int giver, int receiver) {
  if (!Valid_Star(star_index) || !Player_In_Game(giver) || !Player_In_Game(receiver)) return;
  // This only records the gift; Do_Surrenders carries it out later.
  Collapse_Chain(star[star_index].surrendered_to, giver, receiver);
}

bool May_Surrender_Empire(int giver, int receiver) {
  if (!Player_In_Game(giver) || !Player_In_Game(receiver)) return false;
  // The gift is refused when the receiver already surrenders to the giver or the giver already has
  // a surrender pending.
  return player[receiver].surrender_to != giver && player[giver].surrender_to == -1;
}

void Surrender_Empire(int giver, int receiver) {
  if (!Player_In_Game(giver) || !Player_In_Game(receiver)) return;
  std::int8_t entries[MAX_PLAYERS];
  for (int p = 0; p < MAX_PLAYERS; ++p) entries[p] = player[p].surrender_to;
  Collapse_Chain(entries, giver, receiver);
  for (int p = 0; p < MAX_PLAYERS; ++p) player[p].surrender_to = entries[p];
}

void Do_Surrenders() {
  const int empires = std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS);
  // Star gifts are carried out before whole-empire gifts, each from the highest index down.
  for (int s = std::min<int>(NUM_STARS, MAX_STARS) - 1; s >= 0; --s) {
    for (int j = empires - 1; j >= 0; --j) {
      const int to = star[s].surrendered_to[j];
      if (to != -1) Do_Surrender_Star(s, j, to);
    }
  }
  for (int j = empires - 1; j >= 0; --j) {
    const int to = player[j].surrender_to;
    if (to != -1) Do_Surrender_Empire(j, to);
  }
}

void Do_Surrender_Star(int star_index, int giver, int receiver) {
  if (!Valid_Star(star_index) || !Player_In_Game(giver)) return;
  s_star& s = star[star_index];
  // A gift to an empire no longer in the game is cancelled, and the colonies stay with the giver.
  if (!Player_In_Game(receiver)) {
    s.surrendered_to[giver] = -1;
    return;
  }
  int list[NUM_ORBITS];
  const int n = Colonies_At_Star(star_index, giver, list);
  for (int i = 0; i < n; ++i) Do_Surrender_Colony(list[i], receiver);
  // The star's bits are switched only after every colony has moved, then the star's derived data
  // is recomputed.
  s.has_colony = With_Player_Bit(s.has_colony, giver, false);
  s.has_colony = With_Player_Bit(s.has_colony, receiver, true);
  s.explored = With_Player_Bit(s.explored, receiver, true);
  Compute_Star_Colony_Stuff(star_index);
  s.colonize_player = kNobodyColonizes;
  const int leader = s.colony_leader[giver];
  // The giver's colony leader at this star goes back to the pool, and its slot is cleared.
  if (leader >= 0 && leader < NUM_LEADERS) Move_Officer_To_Pool(leader);
  s.colony_leader[giver] = -1;
  s.surrendered_to[giver] = -1;
}

void Do_Surrender_Colony(int colony_index, int receiver) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES || !Player_In_Game(receiver)) return;
  s_colony& c = colony[colony_index];
  const int old_owner = c.owner;
  // The capital building and autobuild are cleared, so the receiver inherits neither.
  c.building[BUILDING_CAPITAL] = 0;
  c.autobuild = 0;
  c.owner = static_cast<std::int8_t>(receiver);
  for (int u = 0; u < c.population && u < MAX_POPULATION_UNITS; ++u) {
    // Only population loyal to the old owner switches; units loyal to a third empire keep their
    // loyalty.
    if (Pop_Loyalty(c.pop_unit[u]) == old_owner) {
      c.pop_unit[u] = Pop_With_Loyalty(c.pop_unit[u], receiver);
    }
  }
  Do_Colony_Owner_Change_Star_Colony_Stuff(colony_index);
  Colony_Environmental_Stuff(colony_index);
  Enforce_Population_Limits_At_Colony(colony_index);
  Clear_Colony_Queue(colony_index);
  // Outposts skip the production calculation.
  if (c.outpost == 0) Colony_Production_Calculation(colony_index);
  Update_Player_Stats(receiver);
  c.turns_owned = 0;
  const int s = Colony_Star_Or_None(colony_index);
  if (s >= 0 && s < MAX_STARS) star[s].explored = With_Player_Bit(star[s].explored, receiver, true);
}

void Do_Surrender_Empire(int giver, int receiver) {
  if (!Player_In_Game(giver)) return;
  // A receiver that is out of the game, or is the giver itself, cancels the surrender and nothing
  // moves.
  if (!Player_In_Game(receiver) || receiver == giver) {
    player[giver].surrender_to = -1;
    return;
  }
  // Every ship of the giver that is in use changes owner, and any officer aboard is deassigned.
  for (int i = 0; i < MAX_SHIPS; ++i) {
    s_ship& sh = ship[i];
    if (sh.owner != giver || sh.status == SHIP_FREE) continue;
    sh.owner = static_cast<std::int8_t>(receiver);
    if (sh.officer >= 0 && sh.officer < NUM_LEADERS) Deassign_Officer(sh.officer);
    sh.officer = -1;
  }
  Update_Ship_Icons_In_Between_Turns();
  // Each application the giver knows is passed on only when Player_May_Get_Tech_App allows it.
  for (int a = NUM_TECH_APPS - 1; a >= 0; --a) {
    if (player[giver].tech_app[a] == TECH_KNOWN && Player_May_Get_Tech_App(receiver, a)) {
      Player_Gets_Tech_App(receiver, a);
    }
  }
  for (int c = std::min<int>(NUM_COLONIES, MAX_COLONIES) - 1; c >= 0; --c) {
    if (colony[c].owner != giver) continue;
    Do_Surrender_Colony(c, receiver);
    const int s = Colony_Star_Or_None(c);
    // Each colony's star is recomputed right after that colony moves.
    if (s >= 0 && s < MAX_STARS) Compute_Star_Colony_Stuff(s);
  }
  const int agents = Get_Their_Spy_Number(receiver, receiver);
  // All of the giver's spies, both its agents and those placed against others, become the
  // receiver's agents, capped at 63.
  Set_Their_Spy_Number(receiver, receiver, std::min(MAX_SPIES, agents + Total_Spies(giver)));
  s_player& r = player[receiver];
  s_player& g = player[giver];
  // Freighters and treasury are summed with clamping, so the results fit their 16-bit and 32-bit
  // fields.
  r.freighters = static_cast<std::int16_t>(std::clamp(r.freighters + g.freighters, -32768, 32767));
  r.treasury = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      static_cast<std::int64_t>(r.treasury) + g.treasury, INT32_MIN, INT32_MAX));
  g.surrender_to = -1;
  // By this point the colonies, ships and spies have already moved, so the elimination clears only
  // what remains.
  Eliminate_Player(giver);
}

void Eliminate_Player(int empire) {
  if (!Player_In_Game(empire)) return;
  s_player& p = player[empire];
  // The empire is flagged first. Its remaining outposts are then destroyed; inhabited colonies are
  // not touched here.
  p.eliminated = 1;
  for (int c = std::min<int>(NUM_COLONIES, MAX_COLONIES) - 1; c >= 0; --c) {
    if (colony[c].owner == empire && colony[c].outpost != 0) Destroy_Colony(c, -1);
  }
  for (int l = 0; l < NUM_LEADERS; ++l) {
    s_leader& le = leaders[l];
    if (le.owner != empire) continue;
    // Every leader of the empire dies. Colony leaders are cleared from their star's slot and other
    // leaders from their ship's officer slot, but only if that slot still names them.
    le.status = LEADER_STATUS_DEAD;
    le.eta = 0;
    if (le.kind == LEADER_COLONY_LEADER) {
      if (le.location >= 0 && le.location < MAX_STARS &&
          star[le.location].colony_leader[empire] == l) {
        star[le.location].colony_leader[empire] = -1;
      }
    } else if (le.location >= 0 && le.location < MAX_SHIPS && ship[le.location].officer == l) {
      ship[le.location].officer = -1;
    }
    le.location = -1;
    le.owner = -1;
  }
  for (int i = MAX_SHIPS - 1; i >= 0; --i) {
    // Ships are scanned from the top down, and only slots in use are killed.
    if (ship[i].owner == empire && ship[i].status != SHIP_FREE) Kill_Ship(i);
  }
  Update_Ship_Icons_In_Between_Turns();
  for (int j = 0; j < MAX_PLAYERS; ++j) {
    if (j != empire) {
      // The empire's spies against others vanish, while other empires' spies against it come home
      // as their agents.
      p.spies[j] = 0;
      Bring_Home_Spies_Vs(j, empire);
    }
    s_player& o = player[j];
    // Treaties, trade, research treaties and tribute are cleared both ways. At j equal to the
    // empire, this also clears the empire's own entries.
    p.treaty[j] = o.treaty[empire] = 0;
    p.trade_treaty[j] = o.trade_treaty[empire] = 0;
    p.research_treaty[j] = o.research_treaty[empire] = 0;
    p.tribute[j] = o.tribute[empire] = 0;
  }
  p.freighters = 0;
  p.n_settler_groups = 0;
  p.treasury = 0;
  const int k = p.last_attacker;
  // The last attacker, if still in the game, records the stardate of this elimination.
  if (Player_In_Game(k)) player[k].eliminated_on[empire] = static_cast<std::int16_t>(stardate);
}

void Check_For_Eliminated_Players() {
  for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
    if (player[p].eliminated != 0) continue;
    bool inhabited = false;
    for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES && !inhabited; ++c) {
      // An empire with only outposts, or with no colonies at all, is eliminated.
      inhabited = colony[c].owner == p && colony[c].outpost == 0;
    }
    if (!inhabited) {
      Eliminate_Player(p);
      Event_Race_Eliminated(p);
    }
  }
  // Every player's last attacker is reset to 255 after the check, so the next check sees only
  // attacks recorded after this one.
  for (int p = 0; p < MAX_PLAYERS; ++p) player[p].last_attacker = 255;
}

int N_Living_Players() {
  int n = 0;
  // Only the first NUM_PLAYERS slots are counted.
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) n += player[p].eliminated == 0;
  return n;
}

int N_Living_Human_Players() {
  int n = 0;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    n += player[p].eliminated == 0 && player[p].objective == OBJECTIVE_HUMAN;
  }
  return n;
}

int Get_Possible_Surrender_Systems(int giver, int receiver, std::int16_t* list) {
  if (!Player_In_Game(giver) || !Player_In_Game(receiver)) return 0;
  const std::vector<int> stars = Colony_Stars(giver);
  // A giver with one colony star or none offers no system.
  if (stars.size() <= 1) return 0;
  int n = 0;
  for (const int s : stars) {
    // Stars outside the receiver's fuel range and the giver's capital star are left out. list may
    // be null to get only the count.
    if (!Star_In_Range_Of_Player(s, receiver, player[receiver].fuel_range)) continue;
    if (Capital_At_Star(s, giver)) continue;
    if (list != nullptr) list[n] = static_cast<std::int16_t>(s);
    ++n;
  }
  return n;
}

int Get_Surrender_System(int giver, int receiver, bool prefer_large) {
  std::int16_t list[MAX_STARS];
  const int count = Get_Possible_Surrender_Systems(giver, receiver, list);
  if (count <= 0) return -1;
  struct Candidate {
    int star_index;
    int weight;
  };
  std::vector<Candidate> candidates;
  for (int i = 0; i < count; ++i) {
    int units[NUM_ORBITS];
    const int n = Colonies_At_Star(list[i], giver, units);
    int weight = 0;
    // A star's weight is the giver's total population there, with outposts adding their population
    // as well.
    for (int k = 0; k < n; ++k) weight += colony[units[k]].population;
    candidates.push_back({list[i], weight});
  }
  // The stable sort keeps the highest-star-first order among equal weights.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.weight < b.weight; });
  const int half = (count + 1) / 2;
  // Example with 5 candidates, so half is 3. If Random(3) yields 0..2, prefer_large gives 5, 4 or
  // 3, clamped to 4, 4 or 3. Otherwise it gives -1, 0 or 1, clamped to 0, 0 or 1.
  const int index =
      prefer_large ? count - static_cast<int>(Random(half)) : static_cast<int>(Random(half)) - 1;
  return candidates[std::clamp(index, 0, count - 1)].star_index;
}
