// What a spy does: steal a technology, destroy a building, blame another.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/special/random.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/messages/msg_views.h"
#include "game/model/reports/reports.h"
#include "game/model/research/research.h"
#include "game/model/spies/espionage.h"
#include "game/model/techdata.h"
#include "game/services/diplomacy.h"

namespace {

// Relation reasons of espionage.
constexpr int REASON_TECH_STOLEN = 1;
// The framed reasons are used whenever the blamed player is not the one whose spy acted.
constexpr int REASON_TECH_STOLEN_FRAMED = 2;
constexpr int REASON_BUILDING_DESTROYED = 3;
constexpr int REASON_BUILDING_DESTROYED_FRAMED = 4;
// Building 9 (the capital) is never sabotaged.
// The treaty states in the order a framer prefers to blame them: war
// first, then none, non-aggression, peace, alliance.
constexpr int blame_order[] = {6, 5, 4, 0, 1, 3, 2};
// Sizes Frame_Another's per-state arrays; a player whose treaty state is at or above it is no
// candidate.
constexpr int NUM_TREATY_STATES = 7;

// The field cost an application is weighed by; 0 when it has no field.
std::int32_t Field_Cost(int application) {
  // A zero cost keeps the application out of Steal_App's draw.
  const int field = technology_applications[application].field;
  return field > 0 && field < NUM_TECH_FIELDS ? technology_fields[field].cost : 0;
}

// The relation cost of an act: two draws, in this order.
int Act_Penalty() {
  // Separate statements fix the draw order; inside one expression the order of the two Random
  // calls would be unspecified.
  const int a = static_cast<int>(Random(15));
  const int b = static_cast<int>(Random(5));
  return -a - b;
}

// A candidate of a running-total draw: it replaces the choice when
// Random (total) is at most its weight.
bool Draw_Replaces(std::uint32_t* total, std::uint32_t weight) {
  *total += weight;
  // Each candidate challenges the current choice against the sum of all weights so far: with
  // weights 30 then 10, the second wins when Random(40) is at most 10.
  return Random(*total) <= weight;
}

}  // namespace

// Candidates are ordinary applications the victim knows and the thief may still get, outside the
// field the thief researches and in a field of positive cost, weighed by that cost; with none
// nothing changes and no report is made.
void Steal_App(int thief, int victim, bool try_framing) {
  if (!Is_Player(thief) || !Is_Player(victim)) return;
  const int researching = player[thief].research_field;
  int chosen = -1;
  std::uint32_t total = 0;
  for (int a = 0; a <= APP_LAST_ORDINARY; ++a) {
    if (player[victim].tech_app[a] != TECH_KNOWN || !Player_May_Get_Tech_App(thief, a)) continue;
    const int field = technology_applications[a].field;
    if (field == 0 || field == researching) continue;
    const std::int32_t cost = Field_Cost(a);
    if (cost <= 0) continue;
    if (Draw_Replaces(&total, static_cast<std::uint32_t>(cost))) chosen = a;
  }
  if (chosen < 0) return;
  Player_Gets_Tech_App(thief, chosen);
  std::int16_t blamed = static_cast<std::int16_t>(thief);
  // blamed stays the thief unless framing picks someone, and the relation penalty falls on whoever
  // is blamed.
  if (try_framing) Frame_Another(thief, victim, &blamed, chosen);
  Change_Relations(Act_Penalty(), blamed, victim,
                   blamed == thief ? REASON_TECH_STOLEN : REASON_TECH_STOLEN_FRAMED, 0, chosen);

  s_report own = Make_Report(REPORT_OWN_SPY, thief, REPORT_TECH_STOLEN);
  const Report_Fields own_fields(own);
  // -1 cast to a byte marks that nobody was framed.
  own_fields.Set_Framed(static_cast<std::uint8_t>(blamed == thief ? -1 : blamed));
  own_fields.Set_Victim(static_cast<std::uint8_t>(victim));
  own_fields.Set_Application(static_cast<std::int16_t>(chosen));
  Add_Report(own);
  s_report theirs = Make_Report(REPORT_ENEMY_SPY, victim, REPORT_TECH_STOLEN);
  const Report_Fields their_fields(theirs);
  // The victim's report names only the blamed player, not the real thief.
  their_fields.Set_Blamed(blamed);
  their_fields.Set_Application(static_cast<std::int16_t>(chosen));
  Add_Report(theirs);
}

// Candidates are players other than the two who have met both and do not know the application (an
// index out of range skips that test), grouped by the spy owner's treaty with them. Going from the
// highest index down, the k-th of a group replaces its pick when Random(k) draws 1; the first
// group in blame_order with a pick is blamed.
bool Frame_Another(int spy_owner, int victim, std::int16_t* blamed, int application) {
  if (!Is_Player(spy_owner) || !Is_Player(victim) || blamed == nullptr) return false;
  int pick[NUM_TREATY_STATES];
  int count[NUM_TREATY_STATES] = {};
  std::fill(std::begin(pick), std::end(pick), -1);
  bool any = false;
  for (int x = std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS) - 1; x >= 0; --x) {
    if (x == spy_owner || x == victim) continue;
    if (player[x].contact[spy_owner] == 0 || player[x].contact[victim] == 0) continue;
    if (application >= 0 && application < NUM_TECH_APPS &&
        player[x].tech_app[application] == TECH_KNOWN) {
      continue;
    }
    const int state = player[spy_owner].treaty[x];
    if (state >= NUM_TREATY_STATES) continue;
    any = true;
    ++count[state];
    if (Random(static_cast<std::uint32_t>(count[state])) == 1) pick[state] = x;
  }
  for (int state : blame_order) {
    if (pick[state] >= 0) {
      *blamed = static_cast<std::int16_t>(pick[state]);
      break;
    }
  }
  // True when any candidate was seen, even if no draw picked one and *blamed was left unchanged.
  return any;
}

// Weighs every building except the capital in every colony of the victim by its cost, negative
// costs as 0; blamed comes from the caller and is not checked.
void Destroy_Random_Building(int spy_owner, int victim, int blamed) {
  if (!Is_Player(spy_owner) || !Is_Player(victim)) return;
  int chosen_colony = -1;
  int chosen_building = -1;
  std::uint32_t total = 0;
  const int colonies = std::clamp<int>(NUM_COLONIES, 0, MAX_COLONIES);
  for (int c = 0; c < colonies; ++c) {
    const s_colony& col = colony[c];
    if (col.owner != victim) continue;
    for (int b = 0; b < NUM_BUILDINGS; ++b) {
      if (b == BUILDING_CAPITAL || col.building[b] == 0) continue;
      const std::int32_t cost = std::max<std::int32_t>(buildings[b].cost, 0);
      if (Draw_Replaces(&total, static_cast<std::uint32_t>(cost))) {
        chosen_colony = c;
        chosen_building = b;
      }
    }
  }
  if (chosen_colony < 0) return;
  // Read before the removal; the relation change and both reports use it.
  const int planet_index = colony[chosen_colony].planet;
  Remove_Building(chosen_colony, chosen_building);
  Change_Relations(
      Act_Penalty(), blamed, victim,
      blamed == spy_owner ? REASON_BUILDING_DESTROYED : REASON_BUILDING_DESTROYED_FRAMED,
      planet_index, chosen_building);

  s_report own = Make_Report(REPORT_OWN_SPY, spy_owner, REPORT_BUILDING_DESTROYED);
  const Report_Fields own_fields(own);
  own_fields.Set_Framed(static_cast<std::uint8_t>(blamed == spy_owner ? -1 : blamed));
  own_fields.Set_Victim(static_cast<std::uint8_t>(victim));
  own_fields.Set_Planet(planet_index);
  own_fields.Set_Building(static_cast<std::uint8_t>(chosen_building));
  Add_Report(own);
  s_report theirs = Make_Report(REPORT_ENEMY_SPY, victim, REPORT_BUILDING_DESTROYED);
  const Report_Fields their_fields(theirs);
  their_fields.Set_Blamed(static_cast<std::int16_t>(blamed));
  their_fields.Set_Planet(planet_index);
  their_fields.Set_Building(static_cast<std::uint8_t>(chosen_building));
  Add_Report(theirs);
}
