// A computer empire calls its spies home and places them again.
#include <algorithm>
#include <cstdint>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/research/research.h"
#include "game/model/rules/choice.h"
#include "game/model/settings.h"
#include "game/model/spies/counters.h"
#include "game/model/spies/espionage.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"

namespace {

// A free spy is given only after this stardate.
constexpr std::int32_t FREE_SPY_STARDATE = 35030;
constexpr int PERSONALITY_SABOTEUR = 3;

// An empire with nothing spied yet may get one spy for free.
int Free_Spy(int p) {
  const s_player& e = player[p];
  const bool spying_race = e.race_specials[RACE_TRAIT_SPYING] > 0;
  // Level 4 always gives 1, level 3 has three chances, level 2 two, any other level none; || stops
  // at the first hit, so the number of draws depends on earlier results.
  switch (settings.difficulty) {
    case 4:
      // Drawn and not used.
      if (e.objective != 0) Random(8);
      if (spying_race) Random(5);
      return 1;
    case 3:
      return (e.objective == 0 && Random(7) == 1) || Random(25) == 1 ||
                     (spying_race && Random(6) == 1)
                 ? 1
                 : 0;
    case 2:
      return (e.objective == 0 && Random(13) == 1) || (spying_race && Random(13) == 1) ? 1 : 0;
    default:
      return 0;
  }
}

// What the technologies of x that p may still gain are worth to steal.
std::uint64_t Theft_Value(int p, int x) {
  // Sums the field cost of each ordinary application x knows and p may get; unlike Steal_App, the
  // field p researches is not left out.
  std::uint64_t value = 0;
  for (int a = 0; a <= APP_LAST_ORDINARY; ++a) {
    if (player[x].tech_app[a] != TECH_KNOWN || !Player_May_Get_Tech_App(p, a)) continue;
    const int field = technology_applications[a].field;
    if (field <= 0 || field >= NUM_TECH_FIELDS) continue;
    value += static_cast<std::uint64_t>(std::max<std::int32_t>(technology_fields[field].cost, 0));
  }
  return value;
}

// A factor of 100 less the defence, never below 0 (a defence above 100
// must not make the weight wrap round).
std::uint64_t Defence_Factor(int base, int defence) {
  return static_cast<std::uint64_t>(std::max(base - defence, 0));
}

// x's spies at home (d) defend: the value rises with the other empires' spies on x, shrinks with
// x's defence bonus and again at 25 or more, is split among the defenders, then grows when r
// exceeds d. Example: value 1000, d 2, others 3, r 3, defence 30 gives 1000*6/3 = 2000, 1400,
// 1330, /2 = 665, r-d = 1, returning 666.
std::uint32_t Weight(int p, int x, int r) {
  std::uint64_t v = Theft_Value(p, x);
  if (v == 0) return 0;
  const int d = Get_Their_Spy_Number(x, x);
  if (d > 0) {
    std::uint64_t others = 0;
    for (int y = 0; y < Player_Count(); ++y) {
      if (y != x) others += static_cast<std::uint64_t>(Get_Their_Spy_Number(y, x));
    }
    if (others > 0)
      v = v * (others + static_cast<std::uint64_t>(r)) / static_cast<std::uint64_t>(r);
    const int defence = spy_bonuses[x][SPY_DEFENCE];
    v = v * Defence_Factor(100, defence) / 100;
    if (defence >= 25) v = v * Defence_Factor(125, defence) / 100;
    v /= static_cast<std::uint64_t>(d);
  }
  if (r > d) v *= static_cast<std::uint64_t>(r - d);
  // The +1 keeps any target with something to steal in the draw; a zero value returned 0 above and
  // is left out.
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, UINT32_MAX - 1)) + 1;
}

}  // namespace

// Gathers every spy p has placed into total, keeps at home enough to match the most spies any
// rival has against p, and sends the rest out by weighted draw.
void Allocate_AI_Spies(int p) {
  if (p < 0 || p >= MAX_PLAYERS || player[p].eliminated != 0 || settings.difficulty == 0) return;
  int total = 0;
  for (int x = 0; x < Player_Count(); ++x) {
    total += Get_Their_Spy_Number(p, x);
    Set_Their_Spy_Number(p, x, 0);
  }
  int max_human = 0;
  int max_ai = 0;
  for (int x = 0; x < Player_Count(); ++x) {
    if (x == p) continue;
    int& best = player[x].objective == OBJECTIVE_HUMAN ? max_human : max_ai;
    best = std::max(best, Get_Their_Spy_Number(x, p));
  }
  if (total == 0 && AI_Player_N_Contacts(p) > 0 && stardate > FREE_SPY_STARDATE) {
    total = Free_Spy(p);
  }
  if (total == 0) return;

  int home = total;
  if (spy_bonuses[p][SPY_OFFENCE] >= 0) {
    // From difficulty 3 only human rivals' spies are matched; a negative offence bonus keeps every
    // spy home, up to MAX_SPIES.
    home = settings.difficulty >= 3 ? std::min(total, max_human)
                                    : std::min(total, std::max(max_human, max_ai));
  }
  home = std::min(home, MAX_SPIES);
  Set_Their_Spy_Number(p, p, home);
  if (home == total) return;

  int r = total - home;
  std::uint32_t weights[MAX_PLAYERS] = {};
  for (int x = 0; x < Player_Count(); ++x) {
    if (x == p || player[p].contact[x] == 0 || player[p].spying_pause[x] != 0) continue;
    weights[x] = Weight(p, x, r);
  }
  while (r > 0) {
    const int x = Get_Weighted_Choice_Int(weights, Player_Count());
    if (x < 0) {
      // No target has weight, so the rest go home.
      Set_Their_Spy_Number(p, p, std::min(home + r, MAX_SPIES));
      break;
    }
    // Each drawn target takes up to MAX_SPIES of those left.
    Set_Their_Spy_Number(p, x, std::min(r, MAX_SPIES));
    r = r > MAX_SPIES ? r - MAX_SPIES : 0;
    const bool sabotage = player[p].personality == PERSONALITY_SABOTEUR && Random(8) == 1;
    Set_Their_Spy_Mission(p, x, sabotage ? SPY_MISSION_SABOTAGE : SPY_MISSION_STEAL);
  }
}
