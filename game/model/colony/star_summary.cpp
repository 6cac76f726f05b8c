// Per-star colony summaries.
#include "game/model/colony/star_summary.h"

#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/research/application_ids.h"
#include "game/model/ships/route.h"

namespace {

// The star bytes are masks with one bit per empire. This sets empire p's bit through
// With_Player_Bit.
void Set_Bit(std::uint8_t& bits, int p) {
  bits = With_Player_Bit(bits, p, true);
}

}  // namespace

// All eight masks are cleared before the orbits are scanned, so the bits of colonies lost since
// the last call disappear. Bits are only ever set, so the orbit order does not affect the result.
void Compute_Star_Colony_Stuff(int star_index) {
  if (star_index < 0 || star_index >= MAX_STARS) return;
  s_star& s = star[star_index];
  s.has_colony = 0;
  s.interdictor = 0;
  s.redirect_2 = 0;
  s.redirect_5 = 0;
  s.stargate = 0;
  s.jumpgate = 0;
  s.artemis_net = 0;
  s.dimensional_portal = 0;
  for (int o = NUM_ORBITS - 1; o >= 0; --o) {
    const int p = s.planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    const int c = planet[p].colony;
    if (!colony_rules::Owned_Colony(c)) continue;
    const s_colony& col = colony[c];
    const int e = col.owner;
    Set_Bit(s.has_colony, e);
    if (colony_rules::Has_Building(col, BUILDING_INTERDICTOR)) Set_Bit(s.interdictor, e);
    // The redirect bits need both a station building at the colony and the matching application.
    if (Colony_Can_Build_Large_Ships(c)) {
      if (colony_rules::Knows(e, APP_STATION_REDIRECT_2)) Set_Bit(s.redirect_2, e);
      if (colony_rules::Knows(e, APP_STATION_REDIRECT_5)) Set_Bit(s.redirect_5, e);
    }
    if (colony_rules::Has_Building(col, BUILDING_ARTEMIS_NET)) Set_Bit(s.artemis_net, e);
    if (colony_rules::Has_Building(col, BUILDING_DIMENSIONAL_PORTAL))
      Set_Bit(s.dimensional_portal, e);
    // The gate bits come from the empire's applications alone, once it owns any colony at the
    // star.
    if (colony_rules::Knows(e, APP_JUMPGATE)) Set_Bit(s.jumpgate, e);
    if (colony_rules::Knows(e, APP_STARGATE)) Set_Bit(s.stargate, e);
  }
}

void Compute_All_Star_Colony_Stuff() {
  for (int s = NUM_STARS - 1; s >= 0; --s) Compute_Star_Colony_Stuff(s);
}

// The colony's star is recomputed. When the colony holds an interdictor, that star's interdictor
// mask has changed owner, so the ship ETAs of every player are redone.
void Do_Colony_Owner_Change_Star_Colony_Stuff(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  const s_colony& c = colony[colony_index];
  Compute_Star_Colony_Stuff(colony_rules::Star_Of(c));
  if (colony_rules::Has_Building(c, BUILDING_INTERDICTOR)) {
    for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) Update_Ship_ETAs(p);
  }
}

bool Colony_Can_Build_Large_Ships(int colony_index) {
  if (!colony_rules::Valid_Colony(colony_index)) return false;
  const s_colony& c = colony[colony_index];
  return colony_rules::Has_Building(c, BUILDING_STAR_BASE) ||
         colony_rules::Has_Building(c, BUILDING_BATTLESTATION) ||
         colony_rules::Has_Building(c, BUILDING_STAR_FORTRESS);
}

void Rebuild_WFI_List() {}
