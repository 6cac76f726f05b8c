// The free planets a computer player may settle: every planet proper in its
// extended range without a colony, valued by the planning pass, less those a
// ship of its own is already committed to and those a colony base of the same
// system is already building for.
#include <algorithm>
#include <cstdint>

#include "game/ai/colonyships/colonyships.h"
#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/model/access/names.h"
#include "game/model/research/application_ids.h"
#include "game/model/ships/route.h"
#include "game/services/ai.h"
#include "game/services/empire.h"

namespace {

constexpr std::uint8_t kPlanetProper = 3;
// The building that founds a colony on another planet of its own system.
constexpr std::int16_t kColonyBase = 11;

// Removes the first entry from the end of the list whose planet lies at the
// star; whether one was found.
bool Remove_Entry_At_Star(s_colonizable* list, std::int16_t* count, int star_index) {
  for (int k = *count - 1; k >= 0; --k) {
    if (planet[list[k].planet].star != star_index) continue;
    std::copy(list + k + 1, list + *count, list + k);
    --*count;
    return true;
  }
  return false;
}

}  // namespace

int Sort_colonizable(const s_colonizable& a, const s_colonizable& b) {
  return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
}

void Get_Colonizable_Planets(s_colonizable* list, std::int16_t* count) {
  *count = 0;
  if (!AI_Data_Ready() || i_ai < 0 || i_ai >= MAX_PLAYERS) return;
  for (int p = Ai_Planets() - 1; p >= 0; --p) {
    const s_planet& pl = planet[p];
    if (pl.colony != -1 || pl.type != kPlanetProper || pl.star >= MAX_STARS) continue;
    if (!Player_Bit(star_in_extended_range_of_player[pl.star], i_ai)) continue;
    list[(*count)++] = {static_cast<std::int16_t>(p), g_contextual_planet_values[i_ai][p]};
  }
}

void Delete_Already_Assigned_Planets(s_colonizable* list, std::int16_t* count) {
  if (i_ai < 0 || i_ai >= MAX_PLAYERS) return;
  const s_player& me = player[i_ai];
  if (!Player_Has_Tech(APP_REDIRECT_ANYWHERE, i_ai)) {
    for (int i = Ai_Ships() - 1; i >= 0; --i) {
      const s_ship& s = ship[i];
      if (s.owner != i_ai || s.design.ship_type != SHIP_TYPE_COLONY ||
          s.status != SHIP_IN_TRANSIT || Can_Order_Ship(i)) {
        continue;
      }
      Remove_Entry_At_Star(list, count, s.location - LOCATION_IN_TRANSIT);
    }
  }
  if (me.objective == OBJECTIVE_HUMAN) return;
  for (int c = Ai_Colonies() - 1; c >= 0; --c) {
    s_colony& col = colony[c];
    if (col.owner != i_ai || col.queue[0] != kColonyBase) continue;
    const int s = Ai_Colony_Star(c);
    // A colony base with no free planet left in its system is withdrawn.
    if (s < 0 || !Remove_Entry_At_Star(list, count, s)) col.queue[0] = PRODUCT_DEFAULT_HEAD;
  }
}

void Build_Colonizable_List(s_colonizable* list, std::int16_t* count) {
  Get_Colonizable_Planets(list, count);
  std::stable_sort(list, list + *count, [](const s_colonizable& a, const s_colonizable& b) {
    return Sort_colonizable(a, b) < 0;
  });
  Delete_Already_Assigned_Planets(list, count);
}

int Best_Uncolonized_Undestined_Planet(int player_index) {
  if (!AI_Data_Ready() || player_index < 0 || player_index >= Ai_Players()) return -1;
  i_ai = player_index;
  p_ai = &player[player_index];
  s_colonizable list[MAX_PLANETS];
  std::int16_t count = 0;
  Build_Colonizable_List(list, &count);
  return count > 0 ? list[count - 1].planet : -1;
}
