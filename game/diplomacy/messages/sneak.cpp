// Computer empires at peace with the humans weigh a sneak attack on each:
// they may plan one, threaten, warn, or threaten over the council.
#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/messages/messages.h"
#include "game/model/colony/queries.h"
#include "game/model/history.h"
#include "game/model/settings.h"
#include "game/services/ai.h"

namespace {

using namespace diplo;

// Score that every whim motive sets. A lowest motive still equal to it forces the attack outcome.
constexpr int DESPERATE = -150;
// Opportunity strength a planned attack must exceed; a whim lowers it, and an overwhelming fleet
// or a leading position sets 150.
constexpr int START_STRENGTH_NEED = 200;
constexpr int WHIM_STRENGTH_NEED = 100;
constexpr int STRONG_STRENGTH_NEED = 150;
constexpr int OVERWHELMING_FLEET = 300;
// Population growth is compared only from this turn on, over GROWTH_SPAN samples.
constexpr int FIRST_GROWTH_TURN = 100;
constexpr int GROWTH_SPAN = 40;
// A threat or attack needs at least this many turns since the last threat.
constexpr int MIN_THREAT_TURNS = 10;
constexpr int COUNCIL_THREAT_LEVEL = 3;

int Ptm_Personality(int i, int k) {
  return Get_Player_Diplomacy_Personality(i, k);
}

// The population sample taken `back` turns before the latest one; the
// samples form a ring that wraps after its length.
int Population_Sample(int p, int back) {
  // With ring_index 0 and back 0 the index is HISTORY_SAMPLES - 1, the slot just before the ring
  // index; larger values of back wrap the same way.
  const int latest = daro_savegame.ring_index + HISTORY_SAMPLES - 1;
  return player[p].history_population[(latest - back + HISTORY_SAMPLES) % HISTORY_SAMPLES];
}

void Hostile(int i) {
  // Starts a hostile spell of 20 more than R(20) turns; NPC_Sneak_Attacks drops the plan once it
  // reaches 0.
  player[i].hostility_countdown = static_cast<std::uint8_t>(R(20) + 20);
}

// Ends every war i has with computers.
void Make_Peace_With_Computers(int i) {
  for (int c = 0; c < Players(); ++c) {
    if (c != i && !Is_Human(c) && At_War(i, c)) Declare_Peace(i, c);
  }
}

// Queues the threat for k with worst reason 0 and the remembered amount; with a message pending,
// Determine_Diplomacy_Messages skips the pair.
void Remember_Threat(int i, int k, int message) {
  player[i].worst_amount[k] = WORST_EVENT_REMEMBERED;
  player[i].worst_reason[k] = 0;
  player[i].pending_message[k] = static_cast<std::uint8_t>(message);
}

}  // namespace

// Weighs whether i turns on human k. f sums every motive into one attitude, g keeps the strongest
// single motive (lowest value) with its statement h, and m is the opportunity strength a plan
// needs. A lower f raises the chance; strength and statement are written only when an outcome is
// returned past the repulsive check.
int Sneak_Attack_Evaluations(int i, int k, std::int32_t* strength, std::int16_t* statement,
                             std::int16_t*) {
  s_player& a = player[i];
  const int d = settings.difficulty;
  const int p = Ptm_Personality(i, k);
  std::int64_t m = START_STRENGTH_NEED;
  const int r = a.relation[k];
  // Starting attitude from relation, with double weight from 50 up: relation 30 gives 3, relation
  // 60 gives 12.
  std::int64_t f = r < 50 ? r / 10 : r / 5;
  std::int64_t g = f;
  int h = SNEAK_HOSTILITY;
  if (a.offences[k] > 0 && a.last_grievance[k] != 0) {
    // The grievance motive grows with offences against the personality's threat limit: 3 offences
    // over a limit of 2 give -15.
    const std::int64_t l = -10 * a.offences[k] / personality_max_threats[p];
    if (l < g) {
      g = l;
      h = a.last_grievance[k] + SNEAK_GRIEVANCE;
    }
    f += l;
  }
  // Whims replace the score with the desperate value; the last whim that fires sets the statement.
  if (p == 3 && R(200) <= d + 1) {
    f = g = DESPERATE;
    h = SNEAK_WHIM;
    m = WHIM_STRENGTH_NEED;
  }
  if (R(100) < a.famine_turns) {
    f = g = DESPERATE;
    h = SNEAK_FAMINE;
  }
  if (p == 1 && Fleet_Strength_Comparison(i, k) >= 100 && a.opportunity_strength[k] >= 200 &&
      a.opportunity_planet[k] != -1) {
    const std::int64_t u = -static_cast<std::int64_t>(a.opportunity_strength[k]) / 20;
    if (u < g) {
      g = u;
      h = SNEAK_OPPORTUNITY;
    }
    f += u;
  }
  if (p == 0 && R(400) <= System_Proximity_Count(i, k)) {
    f = g = DESPERATE;
    h = SNEAK_PROXIMITY;
  }
  // Reputation always counts toward f, but it names the motive only when a victim of the broken
  // treaty is known.
  const std::int64_t t = a.reputation[k] * 3 / 5;
  if (t < g && a.reputation_victim[k] != -1) {
    g = t;
    h = a.reputation_victim[k] == i ? SNEAK_BROKEN_OWN : SNEAK_BROKEN_OTHER;
  }
  f += t;
  const int fleet = Fleet_Strength_Comparison(i, k);
  if (fleet >= OVERWHELMING_FLEET && a.personality != 5) {
    // A fleet comparison of 400 gives -10.
    const std::int64_t w = -fleet / 40;
    if (w < g) {
      g = w;
      h = SNEAK_FLEET;
    }
    m = STRONG_STRENGTH_NEED;
    f += w;
  }
  int computers = 0;
  int largest = 0;
  for (int c = 0; c < Players(); ++c) {
    if (!Alive(c) || Is_Human(c)) continue;
    ++computers;
    if (c != i) largest = std::max<int>(largest, player[c].total_population);
  }
  // i counts as strongest when it is the only computer, or when, among fewer than three, it has
  // more population than any other.
  if ((computers < 3 && a.total_population > largest) || computers == 1) {
    if (g > -10) {
      g = -10;
      h = SNEAK_STRONGEST;
    }
    m = STRONG_STRENGTH_NEED;
    f -= 10;
  }
  const int now = stardate - FIRST_STARDATE - 1;
  if (now >= FIRST_GROWTH_TURN) {
    // Growth over the last GROWTH_SPAN samples; half the gap is the motive, so k growing 60 more
    // than i gives -30.
    const int mine = Population_Sample(i, 0) - Population_Sample(i, GROWTH_SPAN);
    const int theirs = Population_Sample(k, 0) - Population_Sample(k, GROWTH_SPAN);
    if (theirs > mine) {
      const std::int64_t u = -(theirs - mine) / 2;
      if (u < g) {
        g = u;
        h = SNEAK_GROWTH;
      }
      f += u;
    }
  }
  // Treaties, personality, k's diplomatic advantages and low difficulty all raise f and so lower
  // the chance.
  if (a.treaty[k] == TREATY_NON_AGGRESSION) f += 10;
  if (a.treaty[k] == TREATY_ALLIANCE) f += 20;
  f += personality_sneak_attack_modifiers[p];
  if (Knows(k, APP_DIPLOMATIC_CORPS)) f += 5;
  if (Charismatic(k)) f += 10;
  f += Best_Leader_Diplomat_Bonus(k);
  f += 15 - d;
  const std::int64_t turns = a.turns_since_threat[k];
  // Percent chance scales with turns since the last threat: f = -5 after 12 turns gives 60, and f
  // = 4 after 16 turns gives 16 / Isqrt(69) = 2.
  std::int64_t e = f < 0 ? turns * -f : turns / std::max<std::int64_t>(Isqrt(f * f * f + 5), 1);
  // An honourable personality under a pact or alliance gets chance 0.
  if ((a.treaty[k] == TREATY_NON_AGGRESSION || a.treaty[k] == TREATY_ALLIANCE) &&
      p == PERSONALITY_HONOURABLE) {
    e = 0;
  }
  // Demand level is the fleet comparison / 40 plus R(3) - 1, at least 1; it becomes 0 when
  // Get_Demands finds nothing to ask.
  int level = std::max(fleet / 40 + R(3) - 1, 1);
  if (Get_Demands(i, k, level, true, true, true, true) == 0) level = 0;
  if (R(100) > e || turns < MIN_THREAT_TURNS) return SNEAK_OUTCOME_NONE;
  int outcome = SNEAK_OUTCOME_NONE;
  // Attack when the difficulty draw passes, no demand exists, or the motive is still a whim.
  // Otherwise the largest empire with no council elected may threaten by council above level 3,
  // and the rest choose between warning and threat.
  if (R(16) + d >= 16 || level <= 0 || g == DESPERATE) {
    outcome = SNEAK_OUTCOME_ATTACK;
  } else {
    bool largest_empire = true;
    for (int c = 0; c < Players(); ++c) {
      if (c != i && Alive(c) && player[c].total_population > a.total_population) {
        largest_empire = false;
      }
    }
    if (largest_empire && R(4) <= 3 && COUNCIL_FLAG == COUNCIL_NONE_ELECTED &&
        level > COUNCIL_THREAT_LEVEL) {
      outcome = SNEAK_OUTCOME_COUNCIL;
    } else if (Repulsive(i) || Repulsive(k)) {
      return SNEAK_OUTCOME_NONE;
    } else {
      // Warning when R(4) beats Isqrt(level + 4); level 5 gives 3, so a warning needs a draw above
      // 3.
      outcome = R(4) > Isqrt(level + 4) ? SNEAK_OUTCOME_WARNING : SNEAK_OUTCOME_THREAT;
    }
  }
  *strength = To_32(m);
  *statement = static_cast<std::int16_t>(h);
  return outcome;
}

// Each computer that is not at war with a human and has no plan weighs every eligible human. It
// then acts on each outcome: plan an attack, threaten, warn or threaten by council.
void NPC_Sneak_Attacks() {
  for (int i = Players() - 1; i >= 0; --i) {
    if (Is_Human(i) || !Alive(i)) continue;
    s_player& a = player[i];
    int hw = 0;
    int cw = 0;
    for (int k = 0; k < Players(); ++k) {
      if (k == i || !At_War(i, k)) continue;
      if (Is_Human(k)) {
        ++hw;
      } else {
        ++cw;
      }
    }
    // An existing plan or a war with a human skips the evaluation; the plan is dropped once the
    // hostility countdown is 0.
    if (a.sneak_attack_target != -1 || hw > 0) {
      if (a.hostility_countdown == 0) {
        a.sneak_attack_target = -1;
        a.sneak_victim = -1;
      }
      continue;
    }
    // Values without a known planet are reset to 0.
    for (int k = 0; k < Players(); ++k) {
      if (a.opportunity_planet[k] == -1) {
        a.opportunity_value[k] = 0;
        a.opportunity_strength[k] = 0;
      }
    }
    int outcome[MAX_PLAYERS] = {};
    std::int32_t need[MAX_PLAYERS] = {};
    std::int16_t said[MAX_PLAYERS] = {};
    // Each evaluation leaves its demand in the chooser's globals; each human
    // keeps its own.
    std::int16_t gold[MAX_PLAYERS] = {};
    std::int16_t system[MAX_PLAYERS] = {};
    std::uint8_t tribute[MAX_PLAYERS] = {};
    std::uint8_t technology[MAX_PLAYERS] = {};
    for (int k = Players() - 1; k >= 0; --k) {
      if (k == i || !Is_Human(k) || !Alive(k) || At_War(i, k)) continue;
      if (a.contact[k] != 1 || a.in_range[k] != 1) continue;
      // Skips a human whose previous treaty was a pact, alliance or peace.
      const int previous = a.previous_treaty[k];
      if (previous == TREATY_NON_AGGRESSION || previous == TREATY_ALLIANCE ||
          previous == TREATY_PEACE) {
        continue;
      }
      std::int16_t third = 0;
      outcome[k] = Sneak_Attack_Evaluations(i, k, &need[k], &said[k], &third);
      // Snapshots this human's demand from the globals before the next evaluation overwrites them.
      gold[k] = diplomacy_proposal_gold_bribe;
      system[k] = diplomacy_proposal_system_bribe;
      tribute[k] = diplomacy_proposal_tribute_bribe;
      technology[k] = diplomacy_proposal_tech_bribe1;
    }
    for (int k = 0; k < Players(); ++k) {
      if (k == i) continue;
      const int o = outcome[k];
      // Restores this human's demand before acting on it; the system bribe becomes -1 when there
      // is no outcome.
      diplomacy_proposal_gold_bribe = gold[k];
      diplomacy_proposal_system_bribe = o != 0 ? system[k] : -1;
      diplomacy_proposal_tribute_bribe = tribute[k];
      diplomacy_proposal_tech_bribe1 = technology[k];
      // During grace, a failed break-treaty draw turns any outcome into hostility only.
      if (a.grace[k] != 0) {
        if (R(100) >
                personality_break_peace_treaty_chance[Get_Player_Diplomacy_Personality(i, k)] &&
            o != 0) {
          Hostile(i);
          continue;
        }
      }
      // Honourable personalities never act on an attack outcome. A plan is made only when the
      // opportunity exceeds the needed strength and has value. Otherwise i only turns hostile and,
      // more often at higher difficulty, may end its computer wars.
      if (o == SNEAK_OUTCOME_ATTACK &&
          Get_Player_Diplomacy_Personality(i, k) != PERSONALITY_HONOURABLE) {
        Clear_Threat_Turn(i, k);
        if (a.opportunity_planet[k] != -1 && a.opportunity_strength[k] > need[k]) {
          if (a.opportunity_value[k] >= 1) {
            Plan_Sneak_Attack(i, k, a.opportunity_planet[k], said[k]);
            Hostile(i);
            if (cw > 0) Make_Peace_With_Computers(i);
          }
        } else {
          Hostile(i);
          if (cw > 0 && R(4) < settings.difficulty) Make_Peace_With_Computers(i);
        }
      } else if (o == SNEAK_OUTCOME_THREAT) {
        Clear_Threat_Turn(i, k);
        // The statement is kept with the threat.
        a.threat_message[k] = static_cast<std::uint8_t>(said[k]);
        Hostile(i);
        Remember_Threat(i, k, MESSAGE_THREAT_DEMANDS);
        Set_Demands(i, k);
      } else if (o == SNEAK_OUTCOME_WARNING) {
        Clear_Threat_Turn(i, k);
        Remember_Threat(i, k, MESSAGE_SNEAK_THREAT);
        // A warning uses a shorter countdown of 10 more than R(20) turns.
        a.hostility_countdown = static_cast<std::uint8_t>(R(20) + 10);
        Set_Demands(i, k);
      } else if (o == SNEAK_OUTCOME_COUNCIL) {
        // Recorded so that a council vote by k against i counts as a full offence in
        // Determine_Bad_Message.
        a.council_grudge = static_cast<std::uint8_t>(k);
        Clear_Threat_Turn(i, k);
        Remember_Threat(i, k, MESSAGE_COUNCIL_THREAT);
        Hostile(i);
        Set_Demands(i, k);
      }
    }
  }
}
