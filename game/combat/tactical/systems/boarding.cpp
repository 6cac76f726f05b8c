// Boarding: raids on a ship's systems and its capture by marines.
#include <algorithm>

#include "engine/special/random.h"
#include "game/combat/ground/ground.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/gamedata.h"
#include "game/model/leaders/posts.h"
#include "game/model/player.h"
#include "game/model/rules/choice.h"
#include "game/model/ship.h"
#include "game/model/ships/special_ids.h"

namespace {

// Owner numbers from 9 up can never be boarded; Boarding_Is_Allowed rejects them.
constexpr int kFirstUnboardableOwner = 9;
// The damage pool that the two system hits of one winning raid contest share between them.
constexpr int kRaidPool = 50;
// Caps the ground-combat rounds of a capture, in case neither side's front ever reaches
// GROUND_NONE_LEFT.
constexpr int kMaxRounds = 10000;

// True when the target is within one square and its current speed is zero or less; a transporter
// party that meets this boards as if from alongside.
bool Adjacent_And_Still(int slot, int target) {
  return Range_To_Ship(slot, target) <= 1 && combat_data[target].current_speed <= 0;
}

// The marines that actually fight of a boarding party of count.
int Fighting_Marines(int slot, int target, int count) {
  // Only a transporter party boarding from afar against a ship with the quarter-damage special is
  // cut, to a third by integer division: 5 marines become 1 and 2 become 0, which makes
  // Boarding_Party_Is_Valid fail.
  if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_TRANSPORTER) &&
      !Adjacent_And_Still(slot, target) &&
      Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_QUARTER_DAMAGE)) {
    return count / 3;
  }
  return count;
}

// The defending owner's best commando and best security officer bonuses among its ships in battle,
// plus 20 when the target carries the security special.
int Defender_Bonus(int target) {
  const int owner = combat_data[target].owner;
  int b = Get_Fleet_Commando_Bonus(owner) + Get_Fleet_Security_Bonus(owner);
  if (Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_SECURITY)) b += 20;
  return b;
}

// Picks one system of the target through weighted choice and returns it as a kind plus a slot
// index within the mounts or specials.
void Select_Raid_Internal(int target, int* kind, int* index) {
  // The draw is discarded but still advances the random sequence, so every later roll depends on
  // it being made.
  Random(100);
  const s_combat_ship& c = combat_data[target];
  // Kept at least 1 so the weighting below never divides by zero.
  const int total = std::max(1, Total_Internal_Space(target));
  // Slots: 0 drive, 1 computer, 2 to 9 the eight mounts, 10 to 17 the eight specials, 18 the
  // shield.
  std::uint16_t w[19] = {};
  // An entry of zero or less gives weight 0, so that system cannot be picked; otherwise the weight
  // falls as the entry grows against total space. With total 40, entry 10 gives 100 - 25 = 75, and
  // an entry of 40 or more gives 0.
  auto weigh = [total](int hits) {
    return static_cast<std::uint16_t>(hits > 0 ? std::clamp(100 - hits * 100 / total, 0, 65535)
                                               : 0);
  };
  w[0] = weigh(c.system_hits[SYS_DRIVE] / 2);
  w[1] = weigh(c.system_hits[SYS_COMPUTER]);
  for (int k = 0; k < 8; ++k) {
    w[2 + k] = weigh(c.system_hits[SYS_MOUNT_TOTAL + k]);
    w[10 + k] = weigh(c.system_hits[SYS_SPECIAL + k]);
  }
  w[18] = weigh(c.system_hits[SYS_SHIELD]);
  // A negative choice is taken as no system to hit, which ends the raid's hits for that contest.
  const int choice = Get_Weighted_Choice_Short(w, 19);
  *index = 0;
  if (choice < 0) {
    *kind = INTERNAL_NONE;
  } else if (choice == 0) {
    *kind = INTERNAL_DRIVE;
  } else if (choice == 1) {
    *kind = INTERNAL_COMPUTER;
  } else if (choice < 10) {
    *kind = INTERNAL_MOUNT;
    *index = choice - 2;
  } else if (choice < 18) {
    *kind = INTERNAL_SPECIAL;
    *index = choice - 10;
  } else {
    *kind = INTERNAL_SHIELD;
  }
}

void Count_Raid_Hit(s_boarding_report* report, int kind, int index) {
  // Mount and special hits are counted only for slot indices 0 to 7; a kind of none is not
  // counted.
  const bool slot = index >= 0 && index < 8;
  if (kind == INTERNAL_DRIVE) {
    ++report->drive_hits;
  } else if (kind == INTERNAL_SHIELD) {
    ++report->shield_hits;
  } else if (kind == INTERNAL_COMPUTER) {
    ++report->computer_hits;
  } else if (kind == INTERNAL_MOUNT && slot) {
    ++report->mount_hits[index];
  } else if (kind == INTERNAL_SPECIAL && slot) {
    ++report->special_hits[index];
  }
}

}  // namespace

bool Boarding_Is_Allowed(int slot, int target) {
  // The planet slot and every slot below it, and slots past the last combatant, can never be
  // boarded.
  if (target <= PLANET_SLOT || target >= combat_total_ship_count) return false;
  const s_combat_ship& t = combat_data[target];
  const s_combat_ship& c = combat_data[slot];
  if (t.status != COMBATANT_IN_BATTLE || t.owner >= kFirstUnboardableOwner || t.owner == c.owner)
    return false;
  const bool transporter = Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_TRANSPORTER);
  // Without a transporter the boarder must be within one square and the target must be stopped.
  const int reach = transporter ? TRANSPORTER_REACH : 1;
  if (Range_To_Ship(slot, target) > reach) return false;
  if (reach == 1 && t.current_speed > 0) return false;
  // A ship holding no marines, or the NO_MARINES marker, has nobody to send.
  if (c.marines == 0 || c.marines == NO_MARINES) return false;
  // Boarding from afar by transporter needs the target's shield facing toward the boarder to be
  // below 1, and fails outright against nebula shields.
  if (transporter && !Adjacent_And_Still(slot, target)) {
    const int facing = Facing_Shield(Relative_Bearing(target, slot));
    if (t.shield_facings[facing] >= 1) return false;
    if (Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_NEBULA_SHIELDS)) return false;
  }
  return true;
}

bool Boarding_Party_Is_Valid(int slot, int target, int count) {
  return Fighting_Marines(slot, target, count) > 0;
}

// Each marine of the party makes one contest g = sa + raider roll - defender roll - sd. With sa
// 50, sd 40 and rolls 70 and 30, g is 50: over 20, so two systems are hit, but not over 50, so no
// defender falls. A g below -50 costs one raider.
void Resolve_Raid(int raider, int target, int* marines) {
  if (combat_data[raider].owner == combat_data[target].owner) return;
  s_ground_combat_info a{}, d{};
  const int defenders = combat_data[target].marines == NO_MARINES ? 0 : combat_data[target].marines;
  Get_Boarding_Info(
      combat_data[raider].owner, *marines,
      Get_Fleet_Commando_Bonus(combat_data[raider].owner) + Crew_Boarding_Combat_Bonus(raider),
      combat_data[target].owner, defenders,
      Defender_Bonus(target) + Crew_Boarding_Combat_Bonus(target), &a, &d);
  const int sa = a.strength[GROUND_INFANTRY];
  const int sd = d.strength[GROUND_INFANTRY];
  s_boarding_report report;
  report.target = target;
  int raiders = *marines;
  int left_defenders = defenders;
  // The bound is the party size on entry; *marines is only rewritten after the loop.
  for (int i = 0; i < *marines; ++i) {
    // The raider's roll is drawn before the defender's.
    const int raider_roll = static_cast<int>(Random(100));
    const int defender_roll = static_cast<int>(Random(100));
    const int g = sa + raider_roll - defender_roll - sd;
    if (g > 20) {
      // Two hits share the pool; the second is picked also when the first
      // spent it all.
      int pool = kRaidPool;
      for (int hit = 0; hit < 2; ++hit) {
        int kind = INTERNAL_NONE, index = 0;
        Select_Raid_Internal(target, &kind, &index);
        if (kind == INTERNAL_NONE) break;
        Apply_Internal_Damage(target, &pool, kind, index, 0);
        Count_Raid_Hit(&report, kind, index);
      }
    }
    if (g > 50 && left_defenders > 0) --left_defenders;
    if (g < -50) --raiders;
  }
  // A target marked NO_MARINES keeps that marker rather than getting a count.
  if (combat_data[target].marines != NO_MARINES)
    combat_data[target].marines = static_cast<std::uint8_t>(left_defenders);
  report.boarder = raider;
  report.boarders = *marines;
  report.boarders_lost = *marines - std::max(raiders, 0);
  report.defenders = defenders;
  report.defenders_lost = defenders - left_defenders;
  report.boarder_strength = sa;
  report.defender_strength = sd;
  *marines = std::max(raiders, 0);
  const int death = Is_Combat_Ship_Dead(target);
  // Only a ship still counted in battle is destroyed here; its grid square is scaled to pixels for
  // the blast.
  if (death != 0 && combat_data[target].status == COMBATANT_IN_BATTLE) {
    Destroy_Ship(target, COMBAT_SQUARE_PIXELS * combat_data[target].grid_x,
                 COMBAT_SQUARE_PIXELS * combat_data[target].grid_y, death);
  }
  Show_Raid_Report(report);
}

void Capture_Ship(int target, int x, int y) {
  s_combat_ship& t = combat_data[target];
  if (t.officer >= 0) {
    Kill_Officer(t.officer);
    if (t.game_ship >= 0 && t.game_ship < MAX_SHIPS) ship[t.game_ship].officer = -1;
    t.officer = -1;
  }
  t.turn_flags = static_cast<std::uint16_t>(t.turn_flags & ~TURN_BEING_CAPTURED);
  // A ship with the self-destruct special blows up when the Random(10) draw is below 6, and then
  // no change of owner happens.
  if (Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_SELF_DESTRUCT) && Random(10) < 6) {
    Destroy_Ship(target, x, y, DEATH_SELF_DESTRUCT);
    return;
  }
  t.owner = static_cast<std::uint8_t>(Other_Side(t.owner));
  Retarget_Missiles_Aimed_At(target);
  Remove_Continuing_Effect_Specials(target);
  // The captured flag is left unset when the new owner is a player with the mind-control race
  // trait.
  if (!(t.owner < MAX_PLAYERS && player[t.owner].race_specials[RACE_TRAIT_MIND_CONTROL] != 0))
    t.captured = 1;
  t.retreat_state = RETREAT_NONE;
  t.tractor_target = NO_SLOT;
  // The acting order gains a leading skip; the end marker stays in the list.
  int end = 0;
  while (end < MAX_COMBAT_SLOTS && ship_turn_order[end] != TURN_ORDER_END) ++end;
  // The whole list up to and including the end marker moves one place down, with a skip entry in
  // front, but only when there is room for one more entry. Raising cur_ptr keeps it on the same
  // ship: order 3, 5, end with cur_ptr 1 becomes skip, 3, 5, end with cur_ptr 2, still at 5.
  if (end < MAX_COMBAT_SLOTS - 1) {
    for (int i = end; i >= 0; --i) ship_turn_order[i + 1] = ship_turn_order[i];
    ship_turn_order[0] = TURN_ORDER_SKIP;
    ++cur_ptr;
  }
}

// Rejects a bad capturer, a planet or out-of-range target, a friendly target or one no longer in
// battle.
void Resolve_Capture(int capturer, int target, int count, int x, int y) {
  if (capturer < 0 || capturer >= combat_total_ship_count || target <= PLANET_SLOT ||
      target >= combat_total_ship_count ||
      combat_data[capturer].owner == combat_data[target].owner ||
      combat_data[target].status != COMBATANT_IN_BATTLE) {
    return;
  }
  // A ship that carries no marines (not a warship) has nobody to defend it:
  // the boarders take it without a fight.
  const int aboard = combat_data[target].marines == NO_MARINES ? 0 : combat_data[target].marines;
  s_ground_combat_info a{}, d{};
  // Unlike a raid, neither side gets a crew boarding bonus here.
  Get_Boarding_Info(combat_data[capturer].owner, count,
                    Get_Fleet_Commando_Bonus(combat_data[capturer].owner),
                    combat_data[target].owner, aboard, Defender_Bonus(target), &a, &d);
  // Rounds run until one side's front reaches GROUND_NONE_LEFT or the round cap is hit.
  for (int round = 0;
       round < kMaxRounds && a.front < GROUND_NONE_LEFT && d.front < GROUND_NONE_LEFT; ++round) {
    Ground_Combat_Round(&a, &d);
  }
  const int attackers = std::max<int>(0, a.units[GROUND_INFANTRY]);
  const int defenders = std::max<int>(0, d.units[GROUND_INFANTRY]);
  s_boarding_report report;
  report.boarder = capturer;
  report.target = target;
  report.boarders = count;
  report.boarders_lost = std::max(0, count - attackers);
  report.defenders = aboard;
  report.defenders_lost = std::max(0, report.defenders - defenders);
  // The report shows a computer player's marines without the edge its
  // difficulty gives them.
  report.boarder_strength = a.strength[GROUND_INFANTRY] - a.bonuses.difficulty;
  report.defender_strength = d.strength[GROUND_INFANTRY] - d.bonuses.difficulty;
  // The ship is taken only when attackers are left and their front is not exhausted; the
  // survivors, capped at 254, become its marines.
  if (attackers > 0 && a.front < GROUND_NONE_LEFT) {
    combat_data[target].marines = static_cast<std::uint8_t>(std::min(attackers, 254));
    Capture_Ship(target, x, y);
  } else if (combat_data[target].marines != NO_MARINES) {
    combat_data[target].marines = static_cast<std::uint8_t>(std::min(defenders, 254));
  }
  Show_Capture_Report(report);
}

// Boarding breaks either kind of cloak. The whole party leaves the ship before the fight; kind 1
// is a raid and any other value is a capture.
void Board(int slot, int target, int count, int kind) {
  s_combat_ship& c = combat_data[slot];
  if (c.cloak_state == CLOAK_ON) {
    c.cloak_state = CLOAK_OFF_ACTED;
    Draw_Cloak(slot, CLOAK_OUT);
  }
  if (c.cloak_state == CLOAK_DEEP) {
    c.cloak_state = CLOAK_DEEP_OFF_ACTED;
    Draw_Cloak(slot, CLOAK_OUT_OF_DEEP);
  }
  c.turn_flags |= TURN_BOARDED;
  c.marines = static_cast<std::uint8_t>(std::max(0, c.marines - count));
  int fighting = Fighting_Marines(slot, target, count);
  if (kind == 1) {
    Resolve_Raid(slot, target, &fighting);
    // Raid survivors go back aboard, capped at 254, unless the ship is marked NO_MARINES.
    if (combat_data[slot].marines != NO_MARINES) {
      combat_data[slot].marines =
          static_cast<std::uint8_t>(std::min(254, combat_data[slot].marines + fighting));
    }
  } else {
    Resolve_Capture(slot, target, fighting, COMBAT_SQUARE_PIXELS * combat_data[target].grid_x,
                    COMBAT_SQUARE_PIXELS * combat_data[target].grid_y);
  }
}
