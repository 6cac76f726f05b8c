// The computer's boarding, stasis, self-destruct and threat tests, and the
// seizure of ships by the crystal monster.
#include <algorithm>
#include <cstdint>

#include "engine/special/random.h"
#include "game/combat/ground/ground.h"
#include "game/combat/tactical/ai/ai.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/gamedata.h"
#include "game/model/player.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

namespace {

// Owners above this never board or are boarded; this owner itself only raids.
constexpr int kLastBoardingOwner = 8;  // the attackers from beyond
constexpr int kSecurityDeviceBonus = 20;
// The party size assumed for both sides in the self-destruct estimate.
constexpr int kSelfDestructParty = 5;
constexpr int kNearBand = 2;
constexpr int kTransporterThreatBand = 6;

// The NO_MARINES marker reads as 0, so comparisons and halving work on it.
int Marines(int slot) {
  const int m = combat_data[slot].marines;
  return m == NO_MARINES ? 0 : m;
}

// The owner is range-checked before the player table is indexed.
bool Trait_Uses_Captured(int owner) {
  return owner >= 0 && owner < MAX_PLAYERS &&
         player[owner].race_specials[RACE_TRAIT_MIND_CONTROL] != 0;
}

// The fighters and missiles within two bands of a combatant, own and enemy.
struct Nearby_Groups {
  int own_fighters = 0, enemy_fighters = 0, own_missiles = 0, enemy_missiles = 0;
};

// Torpedoes are left out. The counts add group units (count), not groups.
Nearby_Groups Groups_Near(int slot) {
  Nearby_Groups n;
  const int owner = combat_data[slot].owner;
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    if (g.weapon <= 0 || Weapon_Category_Of(g.weapon) == WEAPON_TORPEDO) continue;
    if (Range_To_XY(slot, g.px, g.py) > kNearBand) continue;
    const bool own = Missile_Owner(m) == owner;
    if (Weapon_Category_Of(g.weapon) == WEAPON_FIGHTER) {
      (own ? n.own_fighters : n.enemy_fighters) += g.count;
    } else {
      (own ? n.own_missiles : n.enemy_missiles) += g.count;
    }
  }
  return n;
}

}  // namespace

int Boarding_Action_Type(int me, int t) {
  if (t < 0 || t >= combat_total_ship_count || me < 0 || me >= combat_total_ship_count)
    return BOARD_NONE;
  const s_combat_ship& c = combat_data[me];
  const s_combat_ship& tc = combat_data[t];
  const bool transporter = Does_Combat_Ship_Have_Special(me, SHIP_SPECIAL_TRANSPORTER);
  // Without a transporter, boarding needs an adjacent target that does not move; with one, the
  // target may be up to TRANSPORTER_REACH away.
  const int reach = transporter ? TRANSPORTER_REACH : 1;
  if (tc.owner > kLastBoardingOwner || c.owner > kLastBoardingOwner) return BOARD_NONE;
  if (!Combat_Ship_Is_Functional(t) || tc.cloak_state == CLOAK_DEEP) return BOARD_NONE;
  if ((c.turn_flags & TURN_BOARDED) != 0 || t == PLANET_SLOT) return BOARD_NONE;
  // The owner and marine checks compare against the acting combatant cur_ship, as well as me.
  if (tc.owner == combat_data[cur_ship].owner) return BOARD_NONE;
  const int range = Range_To_Ship(me, t);
  if (range > reach) return BOARD_NONE;
  if (reach == 1 && Calc_Current_Speed(t) > 0) return BOARD_NONE;
  if (Marines(cur_ship) <= 0 || Marines(me) <= 0) return BOARD_NONE;
  // Transporter boarding at range, or onto a moving target, needs the target's shield facing the
  // boarder to be down and the target to have no nebula shields.
  if (transporter && !(range <= 1 && tc.current_speed <= 0)) {
    const int facing = Facing_Shield(Relative_Bearing(t, me));
    if (tc.shield_facings[facing] > 0 ||
        Does_Combat_Ship_Have_Special(t, SHIP_SPECIAL_NEBULA_SHIELDS))
      return BOARD_NONE;
  }
  // The boarding must be one the rules let any commander make.
  if (!Boarding_Is_Allowed(me, t)) return BOARD_NONE;
  if (combat_attacker_player > kLastBoardingOwner || combat_defender_player > kLastBoardingOwner)
    return BOARD_NONE;
  if (c.owner == kLastBoardingOwner) return BOARD_RAID;
  const int e = Other_Side(c.owner);
  s_ground_combat_info a{}, d{};
  Get_Boarding_Info(c.owner, 1, 0, e, 1, 0, &a, &d);
  const int attack = Get_Fleet_Commando_Bonus(c.owner) + Crew_Boarding_Combat_Bonus(me) +
                     a.strength[GROUND_INFANTRY];
  const int defence =
      Get_Fleet_Commando_Bonus(e) + Get_Fleet_Security_Bonus(e) +
      (Does_Combat_Ship_Have_Special(t, SHIP_SPECIAL_SECURITY) ? kSecurityDeviceBonus : 0) +
      Crew_Boarding_Combat_Bonus(t) + d.strength[GROUND_INFANTRY];
  // For example, an attack of 44 against a defence of 65 gives no boarding. An attack of 50 gives
  // a raid, because 50 ≤ 55. An attack of 60 gives a capture, provided the boarder has at least as
  // many marines as the target. Mind-control races capture whenever the first test passes.
  if (attack <= defence - 20) return BOARD_NONE;
  if (Trait_Uses_Captured(c.owner)) return BOARD_CAPTURE;
  if (Marines(me) < Marines(t) || attack <= defence - 10) return BOARD_RAID;
  return BOARD_CAPTURE;
}

void Resolve_Ai_Boarding(int me, int t, int kind) {
  if (kind == BOARD_NONE) return;
  s_combat_ship& c = combat_data[me];
  // The party is half the marines, at least one: 7 marines send 3. A ship with no marines gets n
  // 1, which exceeds its count, so nothing happens.
  const int n = std::max(1, Marines(me) / 2);
  // The party goes over as the player's own boarding order would send it
  // (a third of it through transporters onto a hardened hull); one the
  // hull leaves with nobody to fight is lost.
  if (n > Marines(me)) return;
  if (!Boarding_Party_Is_Valid(me, t, n)) {
    // A party the target cannot receive is deducted anyway, and the board flag is cleared as after
    // a real boarding.
    c.marines = static_cast<std::uint8_t>(Marines(me) - n);
    board_flag = 0;
    return;
  }
  // The target of a capture is marked as being taken: its side no longer
  // repairs it or counts its dissipator, and the computer spares it its fire.
  if (kind == BOARD_CAPTURE) combat_data[t].turn_flags |= TURN_BEING_CAPTURED;
  Board(me, t, n, kind);
  board_flag = 0;
}

// Counts the opposing combatants in battle (the planet only when it has defences) and how many of
// them are in stasis, and returns the number still free. At 0, for example 3 enemies all held, it
// releases one of Other_Side(p)'s ships so the side has something to fight.
int Ai_Stasis_Check(int p) {
  int count = 0, held = 0;
  for (int s = 0; s < combat_total_ship_count; ++s) {
    if (s == PLANET_SLOT && Does_Combat_Planet_Have_Defenses() == 0) continue;
    if (!In_Battle(s) || combat_data[s].owner == p) continue;
    ++count;
    if (Ship_Is_In_Stasis(s)) ++held;
  }
  if (count - held < 1) Release_Smallest_Ship_From_Stasis(Other_Side(p));
  return count - held;
}

void Release_Smallest_Ship_From_Stasis(int p) {
  int best = -1;
  // Slot 1 upward skips the planet. Among equal size classes, the first slot found is released.
  for (int s = 1; s < combat_total_ship_count; ++s) {
    if (!In_Battle(s) || combat_data[s].owner != p || !Ship_Is_In_Stasis(s)) continue;
    if (best < 0 || combat_data[s].size_class < combat_data[best].size_class) best = s;
  }
  if (best >= 0) Remove_Stasis_Beam(best);
}

bool Ai_Self_Destruct_Check(int me) {
  const s_combat_ship& c = combat_data[me];
  // Never self-destructs for owners above kLastBoardingOwner, for the planet, or for a combatant
  // with drive_type 0.
  if (c.owner > kLastBoardingOwner || me == PLANET_SLOT || c.drive_type == 0) return false;
  const int e = Other_Side(c.owner);
  int ea = 0, md = 0;
  // The infantry estimate is made only against an empire; otherwise ea and md stay 0.
  if (e < NUM_PLAYERS) {
    s_ground_combat_info a{}, d{};
    Get_Boarding_Info(
        e, kSelfDestructParty, Get_Fleet_Commando_Bonus(e), c.owner, kSelfDestructParty,
        Get_Fleet_Commando_Bonus(c.owner) + Get_Fleet_Security_Bonus(c.owner) +
            (Does_Combat_Ship_Have_Special(me, SHIP_SPECIAL_SECURITY) ? kSecurityDeviceBonus : 0) +
            Crew_Boarding_Combat_Bonus(me),
        &a, &d);
    ea = a.strength[GROUND_INFANTRY];
    md = d.strength[GROUND_INFANTRY];
  }
  int friends = 0, near = 0, threat = 0;
  for (int i = 1; i < combat_total_ship_count; ++i) {
    if (i == me || combat_data[i].status != COMBATANT_IN_BATTLE || Ship_Is_In_Stasis(i)) continue;
    const int r = Range_To_Ship(me, i);
    // Every other combatant in battle adds its crew bonus to ea, whatever its owner.
    ea += Crew_Boarding_Combat_Bonus(i);
    // An adjacent combatant weighs 2, one at range 2 weighs 1, and farther ones weigh 0.
    const int weight = r <= 1 ? 2 : r == 2 ? 1 : 0;
    const bool transporter = Does_Combat_Ship_Have_Special(i, SHIP_SPECIAL_TRANSPORTER);
    if (combat_data[i].owner == c.owner) {
      friends += weight;
    } else if (weight > 0) {
      near += weight;
      // Near enemies threaten with half their marines if they carry transporters or this ship is
      // stationary; transporter ships up to kTransporterThreatBand away threaten too.
      if (transporter || c.current_speed == 0) threat += Marines(i) / 2;
    } else if (r <= kTransporterThreatBand && transporter) {
      threat += Marines(i) / 2;
    }
  }
  const Nearby_Groups g = Groups_Near(me);
  int score = g.enemy_fighters * 5 + g.enemy_missiles + near * 20 - g.own_fighters * 5 -
              g.own_missiles - friends * 10;
  if (threat > 0 && e < NUM_PLAYERS) {
    int m = Marines(me);
    const int diff = ea - md;
    // A boarder's advantage multiplies the threat, and a defender's advantage multiplies the own
    // marines, in bands of ten.
    if (diff > 50) {
      threat *= 10;
    } else if (diff >= 40) {
      threat *= 7;
    } else if (diff >= 30) {
      threat *= 4;
    } else if (diff >= 20) {
      threat *= 3;
    } else if (diff >= 10) {
      threat *= 2;
    } else if (diff < -50) {
      m *= 10;
    } else if (diff <= -40) {
      m *= 7;
    } else if (diff <= -30) {
      m *= 4;
    } else if (diff <= -20) {
      m *= 3;
    } else if (diff <= -10) {
      m *= 2;
    }
    // For example, one adjacent enemy (near 2, 40 points) with threat 6 against 4 marines at diff
    // 0 adds 10, making the score 50.
    if (threat > m) score += (threat - m) * (Trait_Uses_Captured(e) ? 10 : 5);
  }
  if (score <= 0) return false;
  // The score is the chance in per cent, and only a stationary ship destroys itself.
  return static_cast<int>(Random(100)) < score && c.current_speed == 0;
}

// True while any live fighter group launched by slot remains.
bool Check_For_Launched_Fighters(int slot) {
  for (int m = 0; m < MAX_MISSILES; ++m) {
    if (missile[m].weapon > 0 && missile[m].launcher == slot &&
        Weapon_Category_Of(missile[m].weapon) == WEAPON_FIGHTER)
      return true;
  }
  return false;
}

// A ship with a dissipator or the third missile defence is never out. Beams and torpedoes never
// run out. Rockets count only when empty, bombs count only for the attacker, and fighters count as
// out only when none are held or aloft. A ship with no usable mount is out.
bool Is_Ship_Out_Of_Ammo(int slot) {
  if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_DISSIPATOR) ||
      Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_MISSILE_DEFENSE_3))
    return false;
  const s_combat_ship& c = combat_data[slot];
  for (int k = 0; k < 8; ++k) {
    const s_combat_mount& mt = c.mounts[k];
    if (mt.weapon <= 0 || mt.count == 0) continue;
    switch (Weapon_Category_Of(mt.weapon)) {
      case WEAPON_BEAM:
      case WEAPON_TORPEDO:
        return false;
      case WEAPON_SPECIAL:
        if (mt.weapon != ROW_ROCKETS || mt.ammo > 0) return false;
        break;
      case WEAPON_MISSILE:
        if (mt.ammo > 0) return false;
        break;
      case WEAPON_BOMB:
        if (mt.ammo > 0 && c.owner == combat_attacker_player) return false;
        break;
      case WEAPON_FIGHTER:
        if (mt.ammo > 0 || Check_For_Launched_Fighters(slot)) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

// Counts only groups of another owner aimed at slot with target kind 0 that Will_Missile_Do_Damage
// accepts.
bool Does_Ship_Have_Missiles_Incoming(int slot) {
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    if (g.weapon > 0 && g.target_kind == 0 && g.target_id == slot &&
        Missile_Owner(m) != combat_data[slot].owner && Will_Missile_Do_Damage(slot, m))
      return true;
  }
  return false;
}

// Unlike the check above, owner and damage are ignored; only the ship's own launches are skipped.
bool Is_Ship_Targeted_By_Missile(int slot) {
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    if (g.weapon > 0 && g.target_kind == 0 && g.target_id == slot && g.launcher != slot)
      return true;
  }
  return false;
}

void Crystal_Control(int t) {
  // Only ship slots above the planet, in battle and with a marine count of exactly 0, can be
  // seized.
  if (t <= PLANET_SLOT || t >= combat_total_ship_count) return;
  s_combat_ship& c = combat_data[t];
  if (c.status != COMBATANT_IN_BATTLE || c.marines != 0) return;
  // The seized ship is placed at its square's pixel position.
  Capture_Ship(t, c.grid_x * COMBAT_SQUARE_PIXELS, c.grid_y * COMBAT_SQUARE_PIXELS);
  // It acts for its new owner at once.
  if (combat_data[t].status != COMBATANT_IN_BATTLE) return;
  combat_data[t].captured = 0;
  Show_Ship_Seized(t);
}
