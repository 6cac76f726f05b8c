// Who may attack whom at a star, and the target each kind of attacker
// chooses: a monster by lot, a human by the attack popup (the computer for
// a human no one can ask), a computer empire by weighing the forces and the
// worth of each colony.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/fields/fields.h"
#include "engine/special/random.h"
#include "game/combat/battles/battles.h"
#include "game/model/colony/queries.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/messages.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/boxes.h"

namespace {

// Upper bound on how often the choice is offered when the human keeps refusing the war
// confirmation, so the asking loop in Get_Local_Human_Target always ends.
constexpr int kAsksAtMost = 100;
// When the summed hull weight of the attacker's ships at the star is above this,
// Get_Ship_Strength_Info scales up its strengths against each owner.
constexpr int kSizeTotalLimit = 150;
// A strength at or above this is divided by 256 together with its partner before the colony score
// multiplies them, shrinking the product while keeping roughly the same ratio; e.g. 70000 against
// 140000 becomes 273 against 546.
constexpr std::uint32_t kLargeStrength = 65536;

// Any owner for which Is_Player fails counts as not lucky.
bool Lucky(int owner) {
  return Is_Player(owner) && player[owner].race_specials[RACE_TRAIT_LUCKY] != 0;
}

bool Mind_Controller(int owner) {
  return Is_Player(owner) && player[owner].race_specials[RACE_TRAIT_MIND_CONTROL] != 0;
}

// A human whose input cannot come (a headless machine) is not asked: the
// computer chooses for it, as it commands the human's ships on the grid.
bool No_One_To_Ask() {
  return !Input_Can_Come();
}

// The computer's target for the human, as the popup would answer: a player
// or monster below COLONY_TARGET_BASE, a colony above, -1 none.
int Computer_Choice_For(int star_index, int attacker) {
  // Get_AI_Target is reused here, so it also consumes the attacker's planned sneak attack at this
  // star, and its sneak flag is dropped. A colony answer is returned only while that colony still
  // has an owner; e.g. colony 7 comes back as COLONY_TARGET_BASE + 7.
  std::int16_t who = -1, colony_target = -1, sneak = 0;
  Get_AI_Target(star_index, attacker, &who, &colony_target, &sneak);
  if (colony_target >= 0 && colony_target < MAX_COLONIES && colony[colony_target].owner >= 0) {
    return COLONY_TARGET_BASE + colony_target;
  }
  return who >= 0 ? who : -1;
}

void Add_Owner_Target(int owner) {
  // Owners beyond MAX_TARGET_OWNERS are dropped without notice.
  if (target->n_owners < MAX_TARGET_OWNERS)
    target->owner[target->n_owners++] = static_cast<std::int16_t>(owner);
}

// The 3 : 1 cap and the zero rule of the computer's force ratios.
void Cap_Ratio(std::uint64_t& mine, std::uint64_t& theirs) {
  // After this call theirs is never zero: 0 : 0 and 0 : 5 become 1 : 1, and 7 : 0 becomes 3 : 1.
  // Example: mine 10, theirs 2 gives 3 * 2 = 6 < 10, so the pair becomes 3 : 1 and the ratio is
  // capped at 3.
  if (3 * theirs < mine) {
    mine = 3;
    theirs = 1;
  } else if (mine == 0) {
    mine = theirs = 1;
  }
}

void Scale_Large(std::uint64_t& denominator, std::uint64_t& partner) {
  // Only the denominator is tested; the partner is divided by the same 256 even when it is small,
  // and can drop to zero.
  if (denominator >= kLargeStrength) {
    denominator /= 256;
    partner /= 256;
  }
}

std::uint32_t Clamp32u(std::uint64_t v) {
  // Saturates at the largest 32-bit value instead of wrapping.
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, 0xFFFFFFFFu));
}

// The colony's owner (o) holds two or more colonies at the star.
int Colonies_Of(int star_index, int owner) {
  // Non-players always give 0, so a non-player owner never meets the two-colony test in
  // Get_Best_Colony_Target.
  return Is_Player(owner) ? star_has_player[star_index][owner].colonies : 0;
}

}  // namespace

// The checks run in this order: an owner never attacks itself, owners from OWNER_ZIRODOZ up may
// attack anyone, other non-players never may, players with the human objective always may, and a
// computer player may always attack a non-player. Only then do the computer's treaty state and
// personality decide.
bool Player_May_Attack_Player(int a, int b) {
  if (a == b) return false;
  if (a >= OWNER_ZIRODOZ) return true;
  if (!Is_Player(a)) return false;
  if (player[a].objective == OBJECTIVE_HUMAN) return true;
  if (!Is_Player(b)) return true;
  const int state = player[a].treaty[b];
  // With no treaty, an attack pause or a trade or research treaty forbids the attack; otherwise
  // personality 0 always attacks and personality 3 attacks on one draw out of ten.
  if (state == TREATY_NONE) {
    if (player[a].attack_pause[b] != 0 || player[a].trade_treaty[b] != 0 ||
        player[a].research_treaty[b] != 0) {
      return false;
    }
    switch (player[a].personality) {
      case 0:
        return true;
      case 3:
        return Random(10) == 1;
      default:
        return false;
    }
  }
  // Any treaty state other than none allows an attack only inside the war range.
  return state >= TREATY_WAR_FIRST && state <= TREATY_WAR_LAST;
}

// Fills the shared target record that Get_NPC_Target, Get_Local_Human_Target, Get_AI_Target and
// Get_Best_Colony_Target read, so it must run for the same star and attacker before they do. The
// whole record is cleared first, so targets left from an earlier star never carry over.
void Collect_Targets_For_Combat(int star_index, int attacker) {
  *target = {};
  // At the index NUM_STARS no planets are walked, but owners are still gathered from the presence
  // tables at that index.
  if (star_index != NUM_STARS) {
    const s_star& st = star[star_index];
    for (int o = NUM_ORBITS - 1; o >= 0; --o) {
      const int p = st.planet[o];
      if (p < 0 || p >= MAX_PLANETS) continue;
      const int c = planet[p].colony;
      if (c < 0 || c >= MAX_COLONIES || colony[c].owner < 0) continue;
      if (!Player_May_Attack_Player(attacker, colony[c].owner)) continue;
      if (target->n_colonies < MAX_TARGET_COLONIES) {
        target->colony[target->n_colonies++] = static_cast<std::int16_t>(c);
      }
    }
  }
  for (int p = NUM_PLAYERS - 1; p >= 0; --p) {
    if (p == attacker) continue;
    const s_star_presence& here = star_has_player[star_index][p];
    // A player with a colony here is reached through its colonies and is not listed as an owner; a
    // player without ships here is skipped.
    if (here.has_ships == 0 || here.colonies != 0) continue;
    if (Player_May_Attack_Player(attacker, p)) Add_Owner_Target(p);
  }
  const std::uint8_t monsters = star_has_nonplayer[star_index];
  if (monsters != 0) {
    // Bit k of star_has_nonplayer stands for owner OWNER_ZIRODOZ + k; e.g. bits 101 add
    // OWNER_ZIRODOZ + 2, then OWNER_ZIRODOZ.
    for (int m = OWNER_HYDRA; m >= OWNER_ZIRODOZ; --m) {
      if (m != attacker && (monsters & (1u << (m - OWNER_ZIRODOZ)))) Add_Owner_Target(m);
    }
  }
}

// When any colony is listed, only a colony can be chosen and player_target stays -1; owners are
// drawn only when there are no colonies.
void Get_NPC_Target(int star_index, int attacker, std::int16_t* player_target,
                    std::int16_t* colony_target) {
  *player_target = *colony_target = -1;
  // OWNER_EEL never chooses a target.
  if (attacker == OWNER_EEL) return;
  if (star_index == NUM_STARS) {
    // At NUM_STARS every attacker except OWNER_ZIRODOZ itself targets OWNER_ZIRODOZ.
    if (attacker != OWNER_ZIRODOZ) *player_target = OWNER_ZIRODOZ;
    return;
  }
  // Two groups walked together from the last candidate: the preferred one is
  // chosen from whenever it has a candidate.
  std::uint32_t k_preferred = 0, k_other = 0;
  int preferred = -1, other = -1;
  // The k-th candidate of a group replaces the kept one when Random(k) gives 1. If the draw runs
  // evenly over 1..k, every candidate of a group is equally likely to be kept; e.g. with three
  // preferred colonies each has a 1 in 3 chance.
  auto walk = [&](int candidate, bool is_preferred) {
    if (is_preferred) {
      if (Random(++k_preferred) == 1) preferred = candidate;
    } else if (Random(++k_other) == 1) {
      other = candidate;
    }
  };
  if (target->n_colonies > 0) {
    for (int i = target->n_colonies - 1; i >= 0; --i) {
      const int c = target->colony[i];
      // A colony of a lucky owner is chosen only when every listed colony belongs to a lucky
      // owner.
      walk(c, !Lucky(colony[c].owner));
    }
    *colony_target = static_cast<std::int16_t>(preferred >= 0 ? preferred : other);
    return;
  }
  for (int i = target->n_owners - 1; i >= 0; --i) {
    const int t = target->owner[i];
    // Non-players fall into the second group, so any player who is not lucky is picked before a
    // monster.
    walk(t, Is_Player(t) && !Lucky(t));
  }
  *player_target = static_cast<std::int16_t>(preferred >= 0 ? preferred : other);
}

// Asks only when both sides are players and the attacker holds an agreement with the defender that
// has not yet been confirmed. A yes is stored in attack_confirmed, so later fights between the
// pair go ahead without asking; a no is not stored and is asked again next time.
bool Human_Confirms_Attack(int attacker, int defender) {
  if (defender >= OWNER_ZIRODOZ || !Is_Player(defender) || !Is_Player(attacker)) {
    return true;
  }
  if (attack_confirmed[attacker][defender] != 0) return true;
  const s_player& a = player[attacker];
  std::string text;
  auto line = [&text](const char* s) {
    text += s;
    text += '\n';
  };
  line(Module_String(LS_you_have_following_treaties_msg));
  bool agreements = false;
  const int state = a.treaty[defender];
  // Only the treaty states from non-aggression to peace are listed, by their label; a missing
  // label adds an empty line.
  if (state >= TREATY_NON_AGGRESSION && state <= TREATY_PEACE) {
    line(treaty_labels[state] != nullptr ? treaty_labels[state] : "");
    agreements = true;
  }
  if (a.trade_treaty[defender] != 0) {
    line(Module_String(LS_trade_treaty_msg));
    agreements = true;
  }
  if (a.research_treaty[defender] != 0) {
    line(Module_String(LS_research_treaty_msg));
    agreements = true;
  }
  // Tribute counts only when the defender pays it to the attacker.
  if (player[defender].tribute[attacker] != 0) {
    line(Module_String(LS_receiving_tribute_msg));
    agreements = true;
  }
  if (!agreements) return true;
  text += Module_String(LS_really_risk_war_msg);
  if (!Confirmation_Box(text.c_str())) return false;
  attack_confirmed[attacker][defender] = 1;
  return true;
}

// The screen is redrawn and PLAYER_NUM is set to the attacker before the first question.
// PLAYER_NUM is not restored on return.
void Get_Local_Human_Target(int star_index, int attacker, std::int16_t* player_target,
                            std::int16_t* colony_target) {
  *player_target = *colony_target = -1;
  if (star_index == NUM_STARS) {
    *player_target = OWNER_ZIRODOZ;
    return;
  }
  // Returns before any drawing when nothing at the star may be attacked.
  if (target->n_colonies == 0 && target->n_owners == 0) return;
  Draw_Mini_Main_Screen();
  something_interesting_happened[attacker] = 1;
  star[star_index].explored = With_Player_Bit(star[star_index].explored, attacker, true);
  PLAYER_NUM = static_cast<std::int16_t>(attacker);
  Update_Ship_Icons_In_Between_Turns();
  // Each pass asks once. A negative answer ends with no target; a refused confirmation asks the
  // popup again, up to kAsksAtMost times, after which both outputs stay -1.
  for (int ask = 0; ask < kAsksAtMost; ++ask) {
    const int choice = No_One_To_Ask() ? Computer_Choice_For(star_index, attacker)
                                       : Defense_Colony_Selection_Popup(star_index, attacker);
    if (choice < 0) return;
    int defender = -1;
    std::int16_t chosen_player = -1, chosen_colony = -1;
    // Answers below COLONY_TARGET_BASE name an owner; higher answers name a colony, e.g.
    // COLONY_TARGET_BASE + 4 is colony 4, and its owner is the defender the confirmation asks
    // about.
    if (choice < COLONY_TARGET_BASE) {
      defender = choice;
      chosen_player = static_cast<std::int16_t>(choice);
    } else {
      const int c = choice - COLONY_TARGET_BASE;
      // A colony past the table or without an owner ends the choice with no target.
      if (c >= MAX_COLONIES || colony[c].owner < 0) return;
      defender = colony[c].owner;
      chosen_colony = static_cast<std::int16_t>(c);
    }
    messed_up_fleet_palette = 1;
    if (Human_Confirms_Attack(attacker, defender)) {
      *player_target = chosen_player;
      *colony_target = chosen_colony;
      return;
    }
    // The computer's choice stands or falls with the confirmation.
    if (No_One_To_Ask()) return;
  }
}

// enemy[o] adds up every ship of owner o at the star against the attacker; mine[o] adds up the
// attacker's ships against owner o; vs_shield[j] adds up the attacker's damage through shield
// level j. The sums run in 64 bits and are clamped to 32 bits at the end.
void Get_Ship_Strength_Info(std::uint32_t enemy[15], std::uint32_t mine[15],
                            std::uint32_t vs_shield[4], int star_index, int attacker) {
  std::uint64_t e[15] = {}, m[15] = {}, v[4] = {};
  std::uint64_t size_total = 0;
  const std::uint8_t monsters = star_has_nonplayer[star_index];
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    const s_ship& s = ship[i];
    if (s.status != SHIP_AT_STAR || s.location != star_index) continue;
    if (s.owner < 0 || s.owner > OWNER_HYDRA) continue;
    if (s.owner != attacker) {
      e[s.owner] += Ship_Strength_Vs_Ships(i, attacker);
      continue;
    }
    // Each ship adds 2 to the power of its hull value, at most 2^30; e.g. hulls 2 and 3 add 4 + 8
    // = 12.
    size_total += std::uint64_t{1} << std::min<int>(s.design.hull, 30);
    for (int p = 0; p < NUM_PLAYERS; ++p) {
      if (p == attacker) continue;
      const s_star_presence& here = star_has_player[star_index][p];
      // Strength is counted only against players with ships or colonies here; every other player
      // entry stays 0.
      if (here.has_ships != 0 || here.colonies != 0) m[p] += Ship_Strength_Vs_Ships(i, p);
    }
    for (int o = OWNER_ZIRODOZ; o <= OWNER_HYDRA; ++o) {
      if ((monsters & (1u << (o - OWNER_ZIRODOZ))) == 0) continue;
      // A non-player whose bit (1 << o) is set in player_needs_to_attack for this star gets no
      // strength from the attacker.
      if (player_needs_to_attack[star_index] & (1u << o)) continue;
      m[o] += Ship_Strength_Vs_Ships(i, o);
    }
    std::uint16_t levels[NUM_PLANETARY_SHIELD_LEVELS];
    Ship_Strength_Vs_Planetary_Shield(i, levels);
    for (int j = 0; j < NUM_PLANETARY_SHIELD_LEVELS; ++j) v[j] += levels[j];
  }
  if (size_total > kSizeTotalLimit) {
    // Strengths are scaled by size_total / kSizeTotalLimit after whole division, and never
    // lowered: with size_total 300, 3000 becomes 3000 / 150 * 300 = 6000, while 100 gives 0 and
    // stays 100.
    for (std::uint64_t& x : m) x = std::max(x, x / kSizeTotalLimit * size_total);
  }
  for (int i = 0; i < 15; ++i) {
    enemy[i] = Clamp32u(e[i]);
    mine[i] = Clamp32u(m[i]);
  }
  for (int j = 0; j < 4; ++j) vs_shield[j] = Clamp32u(v[j]);
}

// A colony is scored only when the attacker's fleet beats the defending ships plus the colony's
// space defence, and its bombing beats the ground strength. The score is the colony's worth times
// both ratios after each is capped at 3 : 1; e.g. worth 100, fleet 20 against 10 and bombing 9
// against 3 give 100 * 20 / 10 * 9 / 3 = 600.
void Get_Best_Colony_Target(const std::uint32_t enemy[15], const std::uint32_t mine[15],
                            const std::uint32_t vs_shield[4], int star_index, int attacker,
                            std::uint32_t* best_score, std::int16_t* best_colony,
                            int sneak_victim) {
  *best_score = 0;
  *best_colony = -1;
  std::uint32_t victim_score = 0;
  std::int16_t victim_colony = -1;
  const s_star_presence& own = star_has_player[star_index][attacker];
  const bool mind = Mind_Controller(attacker);
  for (int i = target->n_colonies - 1; i >= 0; --i) {
    const int c = target->colony[i];
    const s_colony& col = colony[c];
    const int o = col.owner;
    if (o < 0 || o > OWNER_HYDRA) continue;
    // The shield level is clamped so it always indexes vs_shield.
    const int shield = std::clamp(Colony_Planetary_Shield(c), 0, NUM_PLANETARY_SHIELD_LEVELS - 1);
    const std::uint32_t space = Colony_Space_Strength_Vs_Player(c, attacker);
    std::uint64_t their = std::uint64_t{enemy[o]} + space;
    std::uint64_t my = mine[o];
    std::uint64_t bomb = vs_shield[shield];
    std::uint64_t ground = Colony_Ground_Strength_Vs_Player(c, attacker);
    const bool mind_here = mind && !Mind_Controller(o);
    const bool transports = own.transports != 0;
    // Skips colonies the attacker has no means against: fleet strength, bombing, transports, mind
    // control over an owner without it, or the colony being an outpost.
    if (!(my > 0 || bomb > 0 || transports || mind_here || col.outpost != 0)) continue;
    if (!(their < my && bomb > ground)) continue;
    // An owner with two or more colonies here is not attacked on fleet strength alone when this
    // colony has no space defence.
    if (Colonies_Of(star_index, o) >= 2 && bomb == 0 && !transports && !mind_here && space == 0) {
      continue;
    }
    // A one-pop colony of the attacker's own race is skipped unless own.transport is set or the
    // attacker has personality 1.
    if (col.population == 1 && Pop_Race(col.pop_unit[0]) == attacker && own.transport == 0 &&
        player[attacker].personality != 1) {
      continue;
    }
    Cap_Ratio(my, their);
    Cap_Ratio(bomb, ground);
    Scale_Large(their, my);
    Scale_Large(ground, bomb);
    std::uint64_t score = Enemy_Colony_Worth_To_Player(c, attacker);
    // Both multiplications come before their divisions so that small ratios are not lost to
    // rounding.
    score = their > 0 ? score * my / their : 0;
    score = ground > 0 ? score * bomb / ground : 0;
    const std::uint32_t s = Clamp32u(score);
    if (s > *best_score) {
      *best_score = s;
      *best_colony = static_cast<std::int16_t>(c);
    }
    if (o == sneak_victim && s > victim_score) {
      victim_score = s;
      victim_colony = static_cast<std::int16_t>(c);
    }
  }
  // With a sneak victim, only that victim's best colony is returned, with score 0 and colony -1 if
  // it has none, even when another owner's colony scored higher.
  if (sneak_victim >= 0) {
    *best_score = victim_score;
    *best_colony = victim_colony;
  }
}

// colony_target wins ties with the owner score and needs a score above 0; an owner wins only with
// a strictly higher score. When neither scores above 0, both outputs stay -1.
void Get_AI_Target(int star_index, int attacker, std::int16_t* player_target,
                   std::int16_t* colony_target, std::int16_t* sneak) {
  *player_target = *colony_target = -1;
  *sneak = 0;
  if (star_index == NUM_STARS) {
    *player_target = OWNER_ZIRODOZ;
    return;
  }
  if (target->n_colonies == 0 && target->n_owners == 0) return;
  s_player& a = player[attacker];
  int victim = -1;
  const int planned = a.sneak_attack_target;
  // A planned sneak attack on a planet of this star is used up here: the victim is read and the
  // plan, countdown and victim are reset, even if no target is chosen afterwards.
  if (planned >= 0 && planned < MAX_PLANETS && planet[planned].star == star_index) {
    victim = a.sneak_victim;
    a.sneak_attack_target = -1;
    a.hostility_countdown = 0;
    a.sneak_victim = -1;
  }
  std::uint32_t enemy[15], mine[15], vs_shield[4];
  Get_Ship_Strength_Info(enemy, mine, vs_shield, star_index, attacker);
  std::uint32_t colony_score = 0;
  std::int16_t best_colony = -1;
  Get_Best_Colony_Target(enemy, mine, vs_shield, star_index, attacker, &colony_score, &best_colony,
                         victim);
  std::uint32_t player_score = 0;
  int best_player = -1;
  // Owners are not weighed at all when the sneak victim has a colony worth attacking.
  const bool victim_colony_chosen = victim >= 0 && best_colony >= 0;
  if (!victim_colony_chosen) {
    for (int i = target->n_owners - 1; i >= 0; --i) {
      const int t = target->owner[i];
      if (t < 0 || t > OWNER_HYDRA) continue;
      bool attack = false;
      // A weaker attacker never attacks. At equal strength it attacks when it holds a colony here
      // that this player blockades, when the owner is the sneak victim, or when its personality is
      // 0 or 1. Personalities 2 and 3 attack when Random(2) is not 1; higher personalities never
      // attack.
      if (enemy[t] < mine[t]) {
        attack = true;
      } else if (enemy[t] == mine[t]) {
        const bool blockaded = star_has_player[star_index][attacker].colonies != 0 &&
                               Is_Player(t) && Player_Bit(star[star_index].blockaders[attacker], t);
        if (blockaded || t == victim || a.personality <= 1) {
          attack = true;
        } else if (a.personality <= 3) {
          attack = Random(2) - 1 != 0;
        }
      }
      if (!attack) continue;
      // The sneak victim takes the highest possible score. Other owners score 16 * mine / enemy
      // after the 3 : 1 cap, at most 48; e.g. 10 against 4 scores 40.
      std::uint32_t score = 0xFFFFFFFFu;
      if (t != victim) {
        std::uint64_t m = mine[t], e = enemy[t];
        Cap_Ratio(m, e);
        score = Clamp32u(e > 0 ? 16 * m / e : 0);
      }
      if (score > player_score) {
        player_score = score;
        best_player = t;
      }
    }
  }
  int defender = -1;
  if (colony_score < player_score) {
    *player_target = static_cast<std::int16_t>(best_player);
    defender = best_player;
  } else if (colony_score > 0) {
    *colony_target = best_colony;
    defender = colony[best_colony].owner;
  }
  // The sneak flag is set only when the chosen defender is the planned victim.
  if (defender >= 0 && defender == victim) *sneak = 1;
}
