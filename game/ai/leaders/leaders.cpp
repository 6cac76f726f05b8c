// The computer players' leaders: which offered leader an empire hires, the
// marooned leaders it meets, and where it posts its ship officers (on its
// best-equipped, most experienced warship) and colony leaders (where their
// skills count most).
#include "game/ai/leaders/leaders.h"

#include <algorithm>
#include <cstdint>

#include "game/ai/planning/planning.h"
#include "game/ai/production/terms.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/leaders/heroes.h"
#include "game/model/leaders/hiring.h"
#include "game/model/leaders/posts.h"
#include "game/services/ai.h"

namespace {

// General skills any computer empire wants (skill mask A).
constexpr std::uint32_t kWantedSkills = 0x3u | (0x3Fu << 6) | (0xFu << 14);
// Wanted unless the empire researches hyper-advanced fields.
constexpr std::uint32_t kResearchSkills = 0x3u << 12;
// Wanted unless the race is repulsive.
constexpr std::uint32_t kDiplomacySkills = 0x3u << 18;
// Ship-officer skills wanted (skill mask B).
constexpr std::uint32_t kWantedOfficerSkills = (0x3u << 6) | (0x3u << 14);
// Keeps this much in the treasury beyond a hiring price.
constexpr std::int32_t kHiringReserve = 50;
// Star specials 80 + p: a marooned leader found by player p.
constexpr int kMaroonedFoundBase = 80;
// Specials 80 to 89 mark a marooned leader found by players 0 to 9; Do_AI_Leaders takes the finder
// as the special minus 80.
constexpr int kMaroonedFoundLast = 89;

// A leader is wanted when any general skill falls in the always-wanted mask; research skills count
// only while no_more_research is 0, diplomacy skills only for a race without the repulsive trait,
// and officer skills only for a ship officer.
bool Wanted(int p, const s_leader& l) {
  const s_player& pl = player[p];
  if ((l.general_skills & kWantedSkills) != 0) return true;
  if ((l.general_skills & kResearchSkills) != 0 && pl.no_more_research == 0) return true;
  if ((l.general_skills & kDiplomacySkills) != 0 && pl.race_specials[RACE_TRAIT_REPULSIVE] == 0) {
    return true;
  }
  return l.kind == LEADER_SHIP_OFFICER && (l.special_skills & kWantedOfficerSkills) != 0;
}

// The offer is cleared before any check, so an out-of-range leader index or a refused hire still
// uses it up; Set_Officer_To_Player is called either way, with hired telling it which.
void Answer_Offer(int p) {
  s_player& pl = player[p];
  const int l = pl.offered_leader;
  if (l < 0) return;
  pl.offered_leader = -1;
  if (l >= NUM_LEADERS) return;
  bool hired = false;
  if (Wanted(p, leaders[l])) {
    const std::int32_t cost = Calculate_Officer_Cost(p, l);
    // The price plus 50 must be strictly below the treasury: at a price of 200 a treasury of 250
    // refuses, while 251 pays and leaves 51.
    if (cost + kHiringReserve < pl.treasury) {
      pl.treasury -= cost;
      hired = true;
    }
  }
  Set_Officer_To_Player(l, p, hired);
}

// A warship of the player that may take an officer.
bool Qualifies(int p, int s) {
  const s_ship& sh = ship[s];
  return sh.owner == p && sh.design.ship_type == SHIP_TYPE_WARSHIP && sh.status <= SHIP_ORDERED &&
         sh.officer < 0;
}

// X is better equipped in every way and more experienced than Y.
bool Better(int x, int y) {
  // Better is not a total order: a ship that wins on hull but loses on shield is neither better
  // nor worse, so the pick depends on scan order, and equal experience never replaces the current
  // pick.
  const s_ship_design& a = ship[x].design;
  const s_ship_design& b = ship[y].design;
  return a.hull >= b.hull && a.shield >= b.shield && a.armor >= b.armor &&
         a.computer >= b.computer && ship[x].crew_experience > ship[y].crew_experience;
}

}  // namespace

void Assign_Fleet_Officer(int p, int leader) {
  int best = -1;
  // Ships are scanned from the highest index down; the first qualifying ship becomes the pick and
  // a later one replaces it only when Better holds against that pick.
  for (int s = Ai_Ships() - 1; s >= 0; --s) {
    if (!Qualifies(p, s)) continue;
    if (best < 0 || Better(s, best)) best = s;
  }
  if (best >= 0) Ai_Assign_Leader_To_Ship(&player[p], &leaders[leader], &ship[best]);
}

void Reassign_Fleet_Officer(int p, int leader) {
  // The officer's location must be a ship index, otherwise nothing moves.
  const int present = leaders[leader].location;
  if (present < 0 || present >= MAX_SHIPS) return;
  // Because best starts at the present ship, best differs from it only after a strictly better
  // qualifying ship in the same place is found.
  int best = present;
  for (int s = Ai_Ships() - 1; s >= 0; --s) {
    if (!Qualifies(p, s) || !Ships_In_Same_Place(s, present)) continue;
    if (Better(s, best)) best = s;
  }
  if (best != present) Ai_Assign_Leader_To_Ship(&player[p], &leaders[leader], &ship[best]);
}

void Assign_Star_Officer(int p, int leader) {
  if (!AI_Data_Ready()) return;
  const std::uint32_t m = leaders[leader].special_skills;
  // Skill k is the 2-bit field at bits 2k and 2k+1 of special_skills; any nonzero level counts, so
  // level 1 and level 3 score alike.
  auto skill = [m](int k) { return ((m >> (2 * k)) & 0x3u) != 0; };
  // Scores add up per star, so several of the player's colonies at one star add together;
  // outposts, colonies without a star, other players' colonies and stars that already hold this
  // player's colony leader are skipped.
  std::int64_t score[MAX_STARS] = {};
  const bool unification =
      player[p].race_specials[RACE_SPECIAL_GOVERNMENT] / 2 == GOVERNMENT_CHOICE_UNIFICATION;
  for (int c = Ai_Colonies() - 1; c >= 0; --c) {
    const s_colony& col = colony[c];
    const int s = Ai_Colony_Star(c);
    if (col.owner != p || col.outpost != 0 || s < 0 || star[s].colony_leader[p] != -1) continue;
    const s_ai_colony_info& info = ai_colony_info[c];
    std::int64_t add = 0;
    // Each skill adds the colony figure it acts on: skills 2 and 4 together at a colony of
    // population 8 and industry 30 add 38.
    if (skill(0) && info.lacks_trait != 0) add += col.pollution;
    if (skill(1) && col.food_per_farmer != 0) add += col.food;
    if (skill(2)) add += col.population;
    if (skill(4)) add += col.industry;
    if (skill(5) && info.pop_limit > col.population) add += info.pop_limit - col.population;
    if (skill(6)) add += col.research;
    if (skill(7) && !unification) add += col.population;
    if (skill(8)) {
      const s_ai_star_player& at = ai_star_info[s].per_player[p];
      add += at.n_no_treaty + at.n_war;
    }
    score[s] += add;
  }
  // On equal scores the higher star index stays, since a later (lower) star must score strictly
  // more; with a best score of 0 the leader is not posted.
  int best = -1;
  for (int s = Ai_Stars() - 1; s >= 0; --s) {
    if (best < 0 || score[s] > score[best]) best = s;
  }
  if (best >= 0 && score[best] != 0) {
    Ai_Assign_Leader_To_Star(&player[p], &leaders[leader], &star[best]);
  }
}

void Assign_Unassigned_Leaders(int p) {
  // Each of the player's leaders is handled by status and kind: pool colony leaders go to a star,
  // pool ship officers to a ship, assigned ship officers may move; all others are left alone.
  for (int l = NUM_LEADERS - 1; l >= 0; --l) {
    const s_leader& ld = leaders[l];
    if (ld.owner != p) continue;
    if (ld.status == LEADER_STATUS_POOL && ld.kind == LEADER_COLONY_LEADER) {
      Assign_Star_Officer(p, l);
    } else if (ld.status == LEADER_STATUS_POOL && ld.kind == LEADER_SHIP_OFFICER) {
      Assign_Fleet_Officer(p, l);
    } else if (ld.status == LEADER_STATUS_ASSIGNED && ld.kind == LEADER_SHIP_OFFICER) {
      Reassign_Fleet_Officer(p, l);
    }
  }
}

void Do_AI_Leaders() {
  // Three separate rounds over all players: offers are answered first, then marooned leaders at
  // stars, then postings, so posting sees the results of both earlier rounds.
  const int n = Ai_Players();
  for (int p = n - 1; p >= 0; --p) {
    if (ai_terms::Computer_In_Game(p)) Answer_Offer(p);
  }
  for (int s = Ai_Stars() - 1; s >= 0; --s) {
    // p is derived before the range check but used only after it; specials outside 80..89 and
    // finder indexes at or beyond the player count are skipped.
    const int p = star[s].special - kMaroonedFoundBase;
    if (star[s].special < kMaroonedFoundBase || star[s].special > kMaroonedFoundLast) continue;
    if (p >= n || !ai_terms::Computer_In_Game(p)) continue;
    std::int16_t joined = -1;
    Marooned_Hero_At_Star_Can_Join(s, &joined, p);
  }
  for (int p = n - 1; p >= 0; --p) {
    if (ai_terms::Computer_In_Game(p)) Assign_Unassigned_Leaders(p);
  }
}
