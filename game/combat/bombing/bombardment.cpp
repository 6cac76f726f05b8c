// Bombing a beaten colony: the hits the attacker's warships in orbit
// deliver, and each hit spent on a building, a troop, the stored production
// or a pop.
#include <algorithm>
#include <cstring>

#include "engine/special/random.h"
#include "game/combat/bombing/bomb_results.h"
#include "game/combat/bombing/bombing.h"
#include "game/combat/strategic/strategic.h"
#include "game/model/access/names.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/services/combat.h"

namespace {

// Each attacker record in Strategic_Bombardment fires missiles, beams and bombs this many times.
constexpr int kBombingPasses = 3;
// A pop whose race has more growth points than this survives the last hit
// and loses them instead.
constexpr int kSurvivalGrowth = 100;
// War damage the colony's owner records against the attacker: kDeedPerPop for each pop killed,
// kDeedWipedOut when the colony is wiped out.
constexpr int kDeedPerPop = 1;
constexpr int kDeedWipedOut = 10;
// Heavier troops with these applications, and for heavy-gravity races.

bool Unbombable(int n) {
  // Resolve_Bomb_Hit never picks these buildings.
  switch (n) {
    case BUILDING_BATTLESTATION:
    case BUILDING_CAPITAL:
    case BUILDING_MISSILE_BASE:
    case BUILDING_BEAM_BASE:
    case BUILDING_STAR_BASE:
    case BUILDING_STAR_FORTRESS:
    case BUILDING_STELLAR_CONVERTER:
    case BUILDING_FIGHTER_GARRISON:
      return true;
    default:
      return false;
  }
}

// The colony's old owner remembers what the attacker did to it.
void Add_Deed(const s_colony& c, const s_bomb_results& record, int amount) {
  // Deeds are kept only between players; the sum stops at 32767, the limit of the 16-bit field.
  if (c.owner < 0 || c.owner >= MAX_PLAYERS || record.attacker >= MAX_PLAYERS) return;
  // By value: the record is packed.
  const int deeds = player[c.owner].war_damage[record.attacker];
  player[c.owner].war_damage[record.attacker] =
      static_cast<std::int16_t>(std::min(deeds + amount, 32767));
}

int Troop_Cost(const s_colony& c, int base, int application) {
  // The defender's technology and heavy gravity each add one hit; e.g. a tank costs 2, or 4
  // against an owner with better tanks and heavy gravity.
  int cost = base;
  if (c.owner >= 0 && c.owner < MAX_PLAYERS) {
    if (Player_Has_Tech(application, c.owner)) ++cost;
    if (player[c.owner].race_specials[RACE_TRAIT_HEAVY_GRAVITY] != 0) ++cost;
  }
  return cost;
}

// The pop leaves: the last pop word takes its place.
void Remove_Pop(s_colony& c, int index) {
  // The pop order is not kept. An index out of range is ignored, and removing the last pop only
  // clears its word.
  const int last = c.population - 1;
  if (index < 0 || index > last) return;
  c.pop_unit[index] = c.pop_unit[last];
  c.pop_unit[last] = 0;
  c.population = static_cast<std::uint8_t>(last);
}

bool Any_Building(const s_colony& c) {
  for (int n = 0; n < NUM_BUILDING_FLAGS; ++n) {
    if (c.building[n] != 0) return true;
  }
  return false;
}

int Race_Of(const s_colony& c, int index) {
  // The race is clamped so that it always indexes growth_store.
  return std::clamp(Pop_Race(c.pop_unit[index]), 0, NUM_RACE_CODES - 1);
}

}  // namespace

// Clears the computed battle's records and globals, loads the ships and fires only the attacker's
// records at the colony record. The whole hits are the colony record's damage divided by
// COLONY_DEFENSE_HITS, with the remainder dropped.
std::int16_t Strategic_Bombardment(std::int16_t* ships, int count, int colony_index) {
  std::memset(qcombat_data, 0, sizeof qcombat_data);
  cmbt_colony_id = static_cast<std::int16_t>(colony_index);
  combat_turn = 0;
  combat_total_ship_count = 1;
  colony_defense_flags = 0;
  // The attacker is the owner of the first listed ship.
  combat_attacker_player = count > 0 ? ship[ships[0]].owner : -1;
  combat_defender_player = colony[colony_index].owner;
  Qload_Ships(ships, count, 0, 0, 0, 0);
  Qload_Ships(nullptr, 0, 0, 0, 0, 0);
  for (int pass = 0; pass < kBombingPasses; ++pass) {
    // Records are fired from index 1 upward.
    for (int r = 1; r < combat_total_ship_count; ++r) {
      if (qcombat_data[r].owner != combat_attacker_player) continue;
      Missile_Attack(r, COLONY_RECORD);
      Beam_Attack(r, COLONY_RECORD);
      Strat_Bomb_Attack(r);
    }
  }
  return static_cast<std::int16_t>(qcombat_data[COLONY_RECORD].damage / COLONY_DEFENSE_HITS);
}

std::int16_t Bombardment(s_bomb_results* record) {
  // combat_bomb_result is cleared even when the colony is rejected and 0 is returned.
  combat_bomb_result = {};
  const int c = record->colony;
  if (c >= MAX_COLONIES || colony[c].owner < 0 || colony[c].planet < 0) return 0;
  const int star_index = planet[colony[c].planet].star;
  std::int16_t ships[MAX_SHIPS];
  int count = 0;
  // Only the attacker's warships at this star bomb; other ship types are left out.
  for (int s = 0; s < MAX_SHIPS; ++s) {
    const s_ship& sh = ship[s];
    if (sh.owner == record->attacker && sh.status == SHIP_AT_STAR && sh.location == star_index &&
        sh.design.ship_type == SHIP_TYPE_WARSHIP) {
      ships[count++] = static_cast<std::int16_t>(s);
    }
  }
  // A computed battle always reports bombs as dropped and never gives biological hits; in the
  // tactical battle the record is filled by Tactical_Bombardment.
  if (settings.strategic_combat != 0) {
    record->bomb_hits = count > 0 ? Strategic_Bombardment(ships, count, c) : 0;
    record->bombs_dropped = 1;
    record->bio_used = 0;
    record->bio_hits = 0;
  } else {
    Tactical_Bombardment(ships, count, record);
  }
  return record->bomb_hits;
}

int Apply_Bomb_Hits(s_bomb_results* record) {
  // Biological hits are spent one per pass, before any bomb hit. Bomb hits are then spent in the
  // amounts that Resolve_Bomb_Hit reports.
  while (record->bomb_hits + record->bio_hits > 0) {
    if (record->bio_hits > 0) {
      Resolve_Biological_Hit(record->colony, record);
      --record->bio_hits;
      continue;
    }
    const int used = Resolve_Bomb_Hit(record->colony, record, record->bomb_hits);
    // A zero return, either because nothing is left to hit or because a troop costs more than the
    // hits left, throws away all remaining bomb hits; e.g. 3 hits against a tank costing 4.
    if (used <= 0) {
      record->bomb_hits = 0;
      break;
    }
    record->hits_spent += used;
    record->bomb_hits = static_cast<std::int16_t>(std::max(record->bomb_hits - used, 0));
  }
  return record->bomb_hits + record->bio_hits;
}

// One call picks a single target evenly among the bombable buildings, each infantry, each tank,
// the stored production as one item and the pops. It returns the hits that target cost.
int Resolve_Bomb_Hit(int colony_index, s_bomb_results* record, int available) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES || colony[colony_index].owner < 0) return 0;
  s_colony& c = colony[colony_index];
  int buildings_left[NUM_BUILDING_FLAGS];
  int n_buildings = 0;
  for (int n = NUM_BUILDING_FLAGS - 1; n >= 0; --n) {
    if (c.building[n] != 0 && !Unbombable(n)) buildings_left[n_buildings++] = n;
  }
  const int infantry = std::max<int>(c.infantry, 0);
  const int tanks = std::max<int>(c.tanks, 0);
  const int stored = c.production_stored > 0 ? 1 : 0;
  const int others = n_buildings + infantry + tanks + stored;
  // A last pop with nothing else to hit either gives up kSurvivalGrowth growth points or dies, and
  // its death also removes the capital and wipes out the colony; either way one hit is spent.
  if (c.population == 1 && others == 0) {
    const int race = Race_Of(c, 0);
    if (c.growth_store[race] > kSurvivalGrowth) {
      c.growth_store[race] = static_cast<std::int16_t>(c.growth_store[race] - kSurvivalGrowth);
    } else {
      ++record->pops_killed;
      c.growth_store[race] = 0;
      c.pop_unit[0] = 0;
      c.population = 0;
      Remove_Building(colony_index, BUILDING_CAPITAL);
      record->wiped_out = 1;
      Add_Deed(c, *record, kDeedWipedOut);
    }
    record->changed = 1;
    return 1;
  }
  // While other targets remain, a lone pop is not among the choices.
  const int pops = c.population == 1 ? 0 : c.population;
  const int total = others + pops;
  if (total == 0) return 0;
  // Random is read here as a draw of 1..total, so pick runs from 0 to total - 1. Example: 2
  // buildings, 3 infantry, stored production and 4 pops give total 10: picks 0-1 hit a building,
  // 2-4 infantry, 5 the production, and 6-9 the pop at pick - 6.
  int pick = static_cast<int>(Random(static_cast<std::uint32_t>(total))) - 1;
  if (pick < n_buildings) {
    const int n = buildings_left[pick];
    Remove_Building(colony_index, n);
    record->building_destroyed[n] = 1;
    record->changed = 1;
    return 1;
  }
  pick -= n_buildings;
  if (pick < infantry) {
    const int cost = Troop_Cost(c, 1, APP_POWERED_ARMOR);
    // When the troop costs more than the hits left, nothing changes and 0 is returned.
    if (cost > available) return 0;
    --c.infantry;
    ++record->infantry_killed;
    record->changed = 1;
    return cost;
  }
  pick -= infantry;
  if (pick < tanks) {
    const int cost = Troop_Cost(c, 2, APP_BETTER_TANKS);
    if (cost > available) return 0;
    --c.tanks;
    ++record->tanks_killed;
    record->changed = 1;
    return cost;
  }
  pick -= tanks;
  if (pick < stored) {
    // All stored production is lost to one hit.
    record->production_destroyed = c.production_stored;
    c.production_stored = 0;
    record->changed = 1;
    return 1;
  }
  pick -= stored;
  ++record->pops_killed;
  Remove_Pop(c, pick);
  Add_Deed(c, *record, kDeedPerPop);
  record->changed = 1;
  return 1;
}

// Androids are never the victim, and a colony with only androids is left unchanged. Unlike
// bombing, the last pop's death removes no building and wipes out the colony only when no building
// is left.
void Resolve_Biological_Hit(int colony_index, s_bomb_results* record) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES || colony[colony_index].owner < 0) return;
  s_colony& c = colony[colony_index];
  // The victim: a pop of any race but the androids, chosen walking from the
  // last pop word.
  int victim = -1;
  int seen = 0;
  for (int i = c.population - 1; i >= 0; --i) {
    if (Pop_Race(c.pop_unit[i]) == RACE_CODE_ANDROID) continue;
    ++seen;
    if (Random(static_cast<std::uint32_t>(seen)) == 1) victim = i;
  }
  if (victim < 0) return;
  record->changed = 1;
  const int infantry = std::max<int>(c.infantry, 0);
  const int tanks = std::max<int>(c.tanks, 0);
  // The kind is drawn whenever there is infantry, also when no tank is left.
  auto kill_troop = [&]() {
    // Infantry is taken when Random(infantry + tanks) is at most the infantry count, otherwise a
    // tank; with no infantry a tank is always taken.
    if (infantry > 0 &&
        static_cast<int>(Random(static_cast<std::uint32_t>(infantry + tanks))) <= infantry) {
      --c.infantry;
      ++record->infantry_killed;
    } else {
      --c.tanks;
      ++record->tanks_killed;
    }
  };
  if (c.population >= 2) {
    // r at most the population kills the chosen pop, otherwise a troop dies; e.g. 4 pops, 2
    // infantry and 1 tank kill a pop on 4 draws of 7.
    const int r =
        static_cast<int>(Random(static_cast<std::uint32_t>(c.population + infantry + tanks)));
    if (r <= c.population) {
      ++record->pops_killed;
      ++record->bio_pops_killed;
      Remove_Pop(c, victim);
      Add_Deed(c, *record, kDeedPerPop);
    } else {
      kill_troop();
    }
    return;
  }
  // With a single pop left, its troops die before the pop is touched.
  if (infantry + tanks > 0) {
    kill_troop();
    return;
  }
  const int race = Race_Of(c, victim);
  if (c.growth_store[race] > kSurvivalGrowth) {
    c.growth_store[race] = static_cast<std::int16_t>(c.growth_store[race] - kSurvivalGrowth);
    return;
  }
  ++record->pops_killed;
  ++record->bio_pops_killed;
  c.growth_store[race] = 0;
  c.pop_unit[0] = 0;
  c.population = 0;
  if (!Any_Building(c)) {
    record->wiped_out = 1;
    Add_Deed(c, *record, kDeedWipedOut);
  }
}
