// Attack and defence values of a combatant: computer, crew, specials, the
// fleet's officers, stations and race traits; the ordnance bonus.
#include <algorithm>

#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/player.h"
#include "game/model/ships/crew.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"

namespace {

// The best value the bonus function gives over officers on the owner's ships still in battle, or 0
// when there are none, so officers' bonuses of one kind never add up.
int Best_Officer(int owner, int (*bonus)(int)) {
  int best = 0;
  for (int s = 0; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.owner != owner || !In_Battle(s) || c.officer < 0) continue;
    best = std::max(best, bonus(c.officer));
  }
  return best;
}

}  // namespace

int Get_Fleet_Engineer_Bonus(int owner) {
  return Best_Officer(owner, Engineer_Bonus);
}
int Get_Fleet_Pilot_Bonus(int owner) {
  return Best_Officer(owner, Fighter_Pilot_Bonus);
}
int Get_Fleet_Ordnance_Bonus(int owner) {
  return Best_Officer(owner, Leader_Ordnance_Bonus);
}
int Get_Fleet_Commando_Bonus(int owner) {
  return Best_Officer(owner, Commando_Bonus);
}
int Get_Fleet_Security_Bonus(int owner) {
  return Best_Officer(owner, Security_Bonus);
}

void Set_Combat_Ordnance_Values() {
  // ordnance_bonus is a per-side percentage: 100 plus the best ordnance officer, so an officer
  // worth 15 gives 115. Sides outside 0 to 14 are skipped.
  for (int side : {combat_attacker_player, combat_defender_player}) {
    if (side >= 0 && side < 15)
      ordnance_bonus[side] = static_cast<std::int16_t>(100 + Get_Fleet_Ordnance_Bonus(side));
  }
}

int Computer_Bonus(int slot) {
  const s_combat_ship& c = combat_data[slot];
  // The computer counts only while its system_hits entry is positive and its type indexes the
  // computers table.
  if (c.system_hits[SYS_COMPUTER] <= 0 || c.computer_type >= NUM_COMPUTERS) return 0;
  return computers[c.computer_type].attack_bonus;
}

int Crew_Offensive_Combat_Bonus(int slot) {
  return Crew_Row(combat_data[slot].crew_level).attack;
}
int Crew_Defensive_Combat_Bonus(int slot) {
  return Crew_Row(combat_data[slot].crew_level).defense;
}
int Crew_Boarding_Combat_Bonus(int slot) {
  return Crew_Row(combat_data[slot].crew_level).fourth;
}

// Adds the best weaponry officer and a station bonus.
int Fleet_Offensive_Bonus(int owner) {
  int weaponry = Best_Officer(owner, Weaponry_Bonus);
  int station = 0;
  bool lore_special = false;
  for (int s = 1; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.owner != owner || !In_Battle(s)) continue;
    // A ship with drive_type 0 is treated as a station and gives ten per size step above
    // STATION_SIZE_FIRST. A later station replaces an earlier one's value, and a negative value
    // counts as 0.
    if (c.drive_type == 0) station = (c.size_class - STATION_SIZE_FIRST) * 10;
    if (Does_Combat_Ship_Have_Special(s, SHIP_SPECIAL_LORE)) lore_special = true;
  }
  int bonus = weaponry + std::max(station, 0);
  // The lore officer bonus and 20 for any lore special apply only when either battle side's player
  // number is above 8.
  if (combat_attacker_player > 8 || combat_defender_player > 8) {
    bonus += Best_Officer(owner, Galactic_Lore_Bonus);
    if (lore_special) bonus += 20;
  }
  return bonus;
}

int Ship_Specials_Offensive_Bonus(int slot) {
  return Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_ATTACK) ? 50 : 0;
}

int Offensive_Combat_Bonus(int slot) {
  const s_combat_ship& c = combat_data[slot];
  int v = Computer_Bonus(slot) + Crew_Offensive_Combat_Bonus(slot) + Fleet_Offensive_Bonus(c.owner);
  v += Ship_Specials_Offensive_Bonus(slot);
  if (Is_Player(c.owner)) v += player[c.owner].race_specials[RACE_TRAIT_SHIP_ATTACK];
  return v;
}

// Against beams a cloaked ship gains 80; against missiles only the best missile-defence special
// counts (130, 100 or 70), and it is also returned through part. Both evasion specials stack.
int Ship_Specials_Defensive_Bonus(int slot, int vs_missiles, int* part) {
  const s_combat_ship& c = combat_data[slot];
  *part = 0;
  int v = 0;
  if (vs_missiles == 0) {
    if (c.cloak_state == CLOAK_ON) v += 80;
  } else if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_MISSILE_DEFENSE_3)) {
    *part = 130;
  } else if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_MISSILE_DEFENSE_2)) {
    *part = 100;
  } else if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_MISSILE_DEFENSE_1)) {
    *part = 70;
  }
  v += *part;
  if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_EVASION_2)) v += vs_missiles == 0 ? 100 : 50;
  if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_EVASION_1)) v += vs_missiles == 0 ? 50 : 25;
  return v;
}

int Fleet_Defensive_Bonus(int owner, int vs_missiles, int* part) {
  *part = 0;
  const int helm = Best_Officer(owner, Helmsman_Bonus);
  // Against beams only the helm bonus counts; against missiles the helm bonus is halved and 70 is
  // added if any friendly ship in battle has missile defence 3.
  if (vs_missiles == 0) return helm;
  for (int s = 1; s < combat_total_ship_count; ++s) {
    if (combat_data[s].owner == owner && In_Battle(s) &&
        Does_Combat_Ship_Have_Special(s, SHIP_SPECIAL_MISSILE_DEFENSE_3)) {
      *part = 70;
      break;
    }
  }
  return helm / 2 + *part;
}

// Crew is halved against missiles. Against beams speed counts 5 per point, and a stopped ship
// loses 20.
int Defensive_Combat_Bonus(int slot, int vs_missiles) {
  const s_combat_ship& c = combat_data[slot];
  int crew = Crew_Defensive_Combat_Bonus(slot);
  if (vs_missiles != 0) crew /= 2;
  int speed = 0;
  if (vs_missiles == 0) {
    speed = c.current_speed * 5;
    if (c.current_speed == 0) speed -= 20;
  }
  int p1 = 0, p2 = 0;
  int own = Ship_Specials_Defensive_Bonus(slot, vs_missiles, &p1);
  int fleet = Fleet_Defensive_Bonus(c.owner, vs_missiles, &p2);
  // Of the ship's and the fleet's missile-defence parts, the smaller is taken back out so only one
  // counts: own 130 with fleet 70 drops the fleet's 70. On a tie the fleet's part is dropped.
  if (p2 > p1) {
    own -= p1;
  } else {
    fleet -= p2;
  }
  int trait = 0;
  // The race defence trait applies only to ships with a drive, so stations do not get it.
  if (c.drive_type != 0 && Is_Player(c.owner))
    trait = player[c.owner].race_specials[RACE_TRAIT_SHIP_DEFENSE];
  return crew + speed + own + fleet + trait;
}

void Combat_Bonus(int attacker, int defender, int vs_missiles, int* attack, int* defence) {
  *attack = Offensive_Combat_Bonus(attacker);
  *defence = Defensive_Combat_Bonus(defender, vs_missiles);
}

// Returns the special id of the n-th set bit among bits 0 to 38, counting from 0, or -1 when fewer
// than n+1 bits are set.
int Get_Combat_Ship_Special_Id(int slot, int n) {
  int seen = 0;
  constexpr int kLastSpecialBit = 38;
  for (int s = 0; s <= kLastSpecialBit; ++s) {
    if (!Special_Bit(combat_data[slot].special_bits, s)) continue;
    if (seen == n) return s;
    ++seen;
  }
  return -1;
}

// Blast damage by size class, clamped to 0 to 5 and tripled with self-destruct: class 3 gives 75,
// or 225.
int Damage_From_Ship_Exploding(int slot) {
  constexpr int kExplosion[6] = {10, 25, 50, 75, 100, 200};
  int d = kExplosion[std::clamp<int>(combat_data[slot].size_class, 0, 5)];
  if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_SELF_DESTRUCT)) d *= 3;
  return d;
}
