// What each computer ambassador will say to each human next turn: chosen
// from the turn's worst change between them, else a peace proposal, a call
// to arms or a friendly proposal.
#include <cstdlib>

#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/messages/messages.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/settings.h"
#include "game/services/ai.h"

namespace {

using namespace diplo;

// Reasons 1 through this value are hostile grievances; Chosen_By_Reason sends them to
// Determine_Bad_Message, which stores them as last_grievance.
constexpr int LAST_HOSTILE_REASON = 9;
// Under a final council ruling, worst reasons 1 through 11 can still draw a complaint, a wider
// range than the hostile reasons.
constexpr int LAST_RULING_COMPLAINT_REASON = 11;
// If the human named in council_grudge caused this hostile reason, it replaces the computed
// offence chance in Determine_Bad_Message.
constexpr int COUNCIL_AGAINST_REASON = 9;
constexpr int GRUDGE_OFFENCE = 100;
// Value of council_grudge meaning that no human is held to a grudge.
constexpr std::uint8_t NO_GRUDGE = 255;
constexpr int MIN_PEACE_WAR_TURNS = 10;
constexpr int MIN_FIGHT_WAR_TURNS = 20;
constexpr int HOSTILE_RELATION = -50;
constexpr int MAX_WAR_REQUEST_LEVEL = 6;
// Sneak_Attack_Or_Declare_War declares war only when the fleet ratio, in percent, is above this.
constexpr int FLEET_WAR_RATIO = 66;

// Relation modifier of the personality i shows toward j. It is subtracted from the offence chance
// in full and from the peace score divided by 5.
int Prm(int i, int j) {
  return personality_relation_modifiers[Get_Player_Diplomacy_Personality(i, j)];
}

// True for MESSAGE_COMPLAINT + 1 through MESSAGE_WAR (complaints, demands, agreement complaints,
// broken treaties), MESSAGE_ALLY_ASKS_WAR through MESSAGE_GIFT, and the council threat and war
// request; these are withdrawn when either side is Repulsive.
bool Filtered(int message) {
  return (message >= 19 && message <= 56) || (message >= 86 && message <= 107) ||
         (message >= 124 && message <= 125);
}

void Set_Pending(int i, int j, int message) {
  player[i].pending_message[j] = static_cast<std::uint8_t>(message);
}

// Maps the turn's worst reason r to i's pending message for j. A reason that matches no branch,
// including 0, leaves the message unset, so the caller moves on to its other checks.
void Chosen_By_Reason(int i, int j, int r) {
  s_player& a = player[i];
  if (r >= 1 && r <= LAST_HOSTILE_REASON) {
    Determine_Bad_Message(i, j, r);
  } else if (r == REASON_COLONY_ATTACKED || r == REASON_SHIPS_DESTROYED) {
    // An attack gets an answer only outside war; at war nothing is set here and the caller's peace
    // check follows instead.
    if (!At_War(i, j)) {
      // An honourable personality bound by an agreement marks the betrayal on both sides before
      // the war is declared.
      if (Get_Player_Diplomacy_Personality(i, j) == PERSONALITY_HONOURABLE && Agreement(i, j)) {
        a.betrayed[j] = 1;
        player[j].betrayed[i] = 1;
        Set_Pending(i, j, MESSAGE_HONOURABLE_WAR);
      } else {
        Set_Pending(i, j,
                    r == REASON_COLONY_ATTACKED ? MESSAGE_WAR_COLONY_ATTACKED
                                                : MESSAGE_WAR_SHIPS_DESTROYED);
      }
      Declare_War(j, i);
    }
  } else if (r >= REASON_TRADE_GOODWILL && r <= REASON_COUNCIL_FOR) {
    Determine_Good_Message(i, j, r);
  } else if (r == REASON_FIRST_CONTACT) {
    // Greeting texts are laid out one per personality from each base, so the personality is added
    // as an offset.
    Set_Pending(i, j, a.personality + MESSAGE_FIRST_CONTACT);
  } else if (r == REASON_CONTACT_RENEWED) {
    // A negative relation outside war gets the cool greeting; at war the ordinary greeting is
    // used.
    const bool cool = a.relation[j] < 0 && !At_War(i, j);
    Set_Pending(i, j, a.personality + (cool ? MESSAGE_COOL_GREETING : MESSAGE_GREETING));
  } else if (r == REASON_ALLIANCE_WAR) {
    Set_Pending(i, j, MESSAGE_WAR_FOR_ALLIANCE);
  }
}

}  // namespace

// Runs over every living computer i and every living human j, leaving at most one new pending
// message per pair. A pair is skipped if it has never met, already has a message, or has been in
// permanent war on both this and the previous turn.
void Determine_Diplomacy_Messages() {
  // Called first, so its limits are in place before any per-pair check runs.
  Limit_Treaty_Modifiers();
  for (int i = Players() - 1; i >= 0; --i) {
    if (Is_Human(i) || !Alive(i)) continue;
    for (int j = Players() - 1; j >= 0; --j) {
      if (j == i || !Is_Human(j) || !Alive(j)) continue;
      s_player& a = player[i];
      if (a.contact[j] == 0 || a.pending_message[j] != 0) continue;
      if (a.treaty[j] == TREATY_PERMANENT_WAR && a.previous_treaty[j] == TREATY_PERMANENT_WAR) {
        continue;
      }
      // During a final ruling only a complaint can be queued. Worst reasons 1 to 11 qualify, with
      // a percent chance of a tenth of the worst amount: an amount of -400 passes when R(100) is
      // at most 40.
      if (COUNCIL_FLAG == COUNCIL_FINAL_RULING) {
        const int r = a.worst_reason[j];
        if (r >= 1 && r <= LAST_RULING_COMPLAINT_REASON &&
            R(100) <= std::abs(a.worst_amount[j] / 10)) {
          Set_Pending(i, j, MESSAGE_FINAL_RULING_COMPLAINT);
        }
      } else {
        // Each later step runs only while nothing is pending, so the first one that sets a message
        // wins. The order is the reason reply, then peace if at war, then alliance calls, then
        // unprovoked proposals.
        Chosen_By_Reason(i, j, a.worst_reason[j]);
        if (a.pending_message[j] == 0 && At_War(i, j)) Peace_Proposal(i, j, 0);
        if (a.pending_message[j] == 0) Required_Alliances(i, j);
        if (a.pending_message[j] == 0) NPC_Required_Alliances(i, j);
        if (a.pending_message[j] == 0) Unprovoked_Good_Messages(i, j);
      }
      // The withdrawal clears both directions of the pair, including the human's entry toward the
      // computer.
      if (Filtered(a.pending_message[j]) && (Repulsive(i) || Repulsive(j))) {
        a.pending_message[j] = 0;
        player[j].pending_message[i] = 0;
      }
    }
  }
}

// Turns a hostile reason into offences against j and answers by the offence count. One offence
// brings a complaint; two under an agreement bring a demand or broken treaties. Three, or two
// without an agreement, bring war or a sneak attack. An honourable party to an agreement goes to
// war at the first offence.
void Determine_Bad_Message(int i, int j, int r) {
  if (!Valid(i) || !Valid(j)) return;
  s_player& a = player[i];
  const int w = a.worst_amount[j];
  // A zero worst amount gives nothing to judge and no message.
  if (w == 0) return;
  // At war, a grievance only leads to a peace check.
  if (At_War(i, j)) {
    Peace_Proposal(i, j, 0);
    return;
  }
  if (Repulsive(i) || Repulsive(j)) return;
  // Percent chance of adding offences. A worst amount of -30 with Prm 10, good faith 5 and
  // reputation 5 gives 60 - 10 - 5 - 5 = 40; a relation of -20 then lifts it to 60.
  std::int64_t e = std::abs(2 * w) - Prm(i, j) - a.good_faith[j] - a.reputation[j];
  // A council vote by the human held in council_grudge sets the chance to 100 and uses up the
  // grudge that NPC_Sneak_Attacks recorded.
  if (r == COUNCIL_AGAINST_REASON && a.council_grudge == j) {
    e = GRUDGE_OFFENCE;
    a.council_grudge = NO_GRUDGE;
  }
  if (a.relation[j] < 0) e += std::abs(a.relation[j]);
  // Up to three offences per event, drawn against e, e/2 and e/4; with e = 60 the thresholds are
  // 60, 30 and 15.
  int added = 0;
  if (R(100) <= e) ++added;
  if (R(100) <= e / 2) ++added;
  if (R(100) <= e / 4) ++added;
  // Saturates at 255 so the count fits its byte.
  a.offences[j] = static_cast<std::uint8_t>(std::min(a.offences[j] + added, 255));
  // Read by Sneak_Attack_Evaluations, which builds its grievance statement from it.
  if (r >= 1 && r <= LAST_HOSTILE_REASON) a.last_grievance[j] = static_cast<std::uint8_t>(r);
  const bool agreement = Agreement(i, j);
  const int offences = a.offences[j];
  if (offences > 0 && Get_Player_Diplomacy_Personality(i, j) == PERSONALITY_HONOURABLE &&
      agreement) {
    a.betrayed[j] = 1;
    player[j].betrayed[i] = 1;
    Declare_War(j, i);
    Set_Pending(i, j, MESSAGE_HONOURABLE_WAR);
    return;
  }
  // Three offences, or two with no agreement left to break first, go past complaints.
  if (offences >= 3 || (offences >= 2 && !agreement)) {
    Sneak_Attack_Or_Declare_War(i, j, r);
    return;
  }
  if (offences == 1) {
    // The message number is the base plus the reason: reason 3 under an agreement gives
    // MESSAGE_AGREEMENT_COMPLAINT + 3 = 41.
    Set_Pending(i, j, r + (agreement ? MESSAGE_AGREEMENT_COMPLAINT : MESSAGE_COMPLAINT));
    return;
  }
  // Two offences under an agreement give a personality-based chance of a demand, if Get_Demands
  // finds one. Otherwise every treaty, research and trade agreement with j ends.
  if (offences == 2 && agreement) {
    if (R(100) <= threat_demand_chance[Get_Player_Diplomacy_Personality(i, j)] &&
        Get_Demands(i, j, 6, true, true, true, true) == 1) {
      Set_Pending(i, j, r + MESSAGE_DEMAND);
      Set_Demands(i, j);
    } else {
      Break_Treaties(j, i);
      Break_Research(j, i);
      Break_Trade(j, i);
      Set_Pending(i, j, r + MESSAGE_TREATIES_BROKEN);
    }
  }
}

// For a non-honourable personality, a known opportunity of strength 200 or more becomes a planned
// sneak attack. Otherwise war is declared only if i's fleet figure is large enough against j's; if
// not, no message is set.
void Sneak_Attack_Or_Declare_War(int i, int j, int r) {
  if (!Valid(i) || !Valid(j)) return;
  s_player& a = player[i];
  if (a.opportunity_planet[j] != -1 && a.opportunity_strength[j] >= 200 &&
      Get_Player_Diplomacy_Personality(i, j) != PERSONALITY_HONOURABLE) {
    // The statement is the grievance offset by SNEAK_GRIEVANCE, the same form
    // Sneak_Attack_Evaluations produces.
    Plan_Sneak_Attack(i, j, a.opportunity_planet[j], r + SNEAK_GRIEVANCE);
    return;
  }
  // Ratio in percent, with one added to each side so a zero fleet never divides by zero. 99
  // against 149 gives 100 * 100 / 150 = 66, which is not above FLEET_WAR_RATIO, so there is no
  // war.
  const std::int64_t q =
      (static_cast<std::int64_t>(a.fleet_strength[j]) + 1) * 100 /
      std::max<std::int64_t>(static_cast<std::int64_t>(player[j].fleet_strength[i]) + 1, 1);
  if (q > FLEET_WAR_RATIO) {
    Declare_War(j, i);
    Set_Pending(i, j, r + MESSAGE_WAR);
  }
}

// An honourable personality never breaks a pact or alliance this way. Otherwise a known
// opportunity becomes a sneak-attack plan; failing that, an in-range human gets the message and an
// immediate war declaration.
void Sneak_Attack_War_Check(int i, int j, int statement, int message) {
  if (!Valid(i) || !Valid(j)) return;
  s_player& a = player[i];
  const int s = a.treaty[j];
  if (Get_Player_Diplomacy_Personality(i, j) == PERSONALITY_HONOURABLE &&
      (s == TREATY_NON_AGGRESSION || s == TREATY_ALLIANCE)) {
    return;
  }
  if (a.opportunity_planet[j] != -1) {
    Plan_Sneak_Attack(i, j, a.opportunity_planet[j], statement);
  } else if (a.in_range[j] == 1) {
    Set_Pending(i, j, message);
    Declare_War(i, j);
  }
}

// Sums a war score s from i's and j's war counts, attacks, fleets and losses, then draws a chance
// that grows with war length. A high s makes i ask for terms, a low s makes i offer them. The
// third argument is ignored.
void Peace_Proposal(int i, int j, int) {
  if (!Valid(i) || !Valid(j)) return;
  s_player& a = player[i];
  // Needs at least 10 turns of war, so c below is at least 1.
  if (a.war_turns[j] < MIN_PEACE_WAR_TURNS) return;
  const std::int64_t c = a.war_turns[j] - 9;
  std::int64_t s =
      5 * Get_War_Count(i, j) - 5 * Get_War_Count(j, i) + Fleet_Strength_Comparison(i, j) / 10 -
      10 + 40 * Number_Of_Attacks_Underway(i, j) - 20 * Number_Of_Attacks_Underway(j, i) +
      a.reputation[j] + a.good_faith[j] / 2 + Total_War_Loss_Comparison(i, j) / 10 - Prm(i, j) / 5;
  for (int k = 0; k < Players(); ++k) {
    // Every third empire attacking j raises the score.
    if (k != i && k != j) s += 20 * Number_Of_Attacks_Underway(k, j);
  }
  s = To_16(s);
  // Percent chance. A negative score makes peace likelier the longer the war lasts: s = -5 at 20
  // war turns (c = 11) gives 55. A positive score shrinks it: s = 13 gives 11 / Isqrt(16) = 2.
  const std::int64_t t = s < 0 ? -s * c : c / std::max<std::int64_t>(Isqrt(s + 3), 1);
  if (R(100) > t) return;
  int message = MESSAGE_PEACE;
  if (s < -10) {
    // The size of the offer grows with the deficit: s = -25 asks Get_Demands for level (25 - 10) /
    // 5 + 2 = 5.
    if (Get_Demands(j, i, static_cast<int>((-s - 10) / 5 + 2), true, true, true, true) == 1) {
      message = MESSAGE_PEACE_WITH_OFFER;
      Set_Demands(i, j);
    }
  } else if (s > 10) {
    if (Get_Demands(i, j, static_cast<int>((s - 10) / 5 + 2), true, true, true, true) == 1) {
      message = MESSAGE_PEACE_WITH_DEMANDS;
      Set_Demands(i, j);
    }
  }
  Set_Pending(i, j, message);
  // Restarting the war counter means no further proposal for at least 10 turns.
  a.war_turns[j] = 0;
}

void Required_Alliances(int i, int j) {
  // Only for allies, and only when R(10) returns 1.
  if (!Valid(i) || !Valid(j) || player[i].treaty[j] != TREATY_ALLIANCE || R(10) != 1) return;
  int target = -1;
  // The last matching empire in index order becomes the target: one at war with i that j has met,
  // can reach and is not fighting.
  for (int k = 0; k < Players(); ++k) {
    if (k == i || k == j) continue;
    if (At_War(k, i) && player[j].contact[k] == 1 && player[j].in_range[k] == 1 && !At_War(j, k)) {
      target = k;
    }
  }
  if (target < 0) return;
  // Stored with the request as the enemy i asks j to fight.
  player[i].allys_enemy[j] = static_cast<std::uint8_t>(target);
  Set_Pending(i, j, MESSAGE_ALLY_ASKS_WAR);
}

// Thanks j for a good deed with a small percent chance: 10 for a reward, 20 for a council vote, 3
// otherwise. Any thanks also clears i's offences against j.
void Determine_Good_Message(int i, int j, int r) {
  if (!Valid(i) || !Valid(j)) return;
  s_player& a = player[i];
  const int chance = r == REASON_REWARD ? 10 : r == REASON_COUNCIL_FOR ? 20 : 3;
  if (R(100) > chance) return;
  a.offences[j] = 0;
  if (r == REASON_TRADE_GOODWILL) {
    Set_Pending(i, j, MESSAGE_THANKS_TRADE);
  } else if (r == REASON_RESEARCH_GOODWILL) {
    Set_Pending(i, j, MESSAGE_THANKS_RESEARCH);
  } else if (r == REASON_TRIBUTE_GOODWILL) {
    Set_Pending(i, j, MESSAGE_THANKS_TRIBUTE);
  } else if (r == REASON_REWARD) {
    // A pending war request means the reward answered it, so the request is cleared.
    if (a.war_request[j] != -1) {
      a.war_request[j] = -1;
      Set_Pending(i, j, MESSAGE_THANKS_REWARD);
    } else if (R(100) + a.relation[j] >= 75) {
      Set_Pending(i, j, MESSAGE_WARM_THANKS);
    } else if (R(3) == 1 && Get_Demands(j, i, 4, false, true, true, false) == 1) {
      a.offered_money[j] = diplomacy_proposal_gold_bribe;
      a.offered_technology[j] = diplomacy_proposal_tech_bribe1;
      Set_Pending(i, j, MESSAGE_THANKS_REWARD);
      Set_Demands(i, j);
    } else {
      Set_Pending(i, j, MESSAGE_THANKS_FIGHTING);
    }
  } else if (r == REASON_COUNCIL_FOR) {
    if (R(4) == 1 && Get_Demands(j, i, 4, false, true, true, false) == 1) {
      Set_Pending(i, j, MESSAGE_THANKS_VOTE_GIFT);
      Set_Demands(i, j);
    } else {
      Set_Pending(i, j, MESSAGE_THANKS_VOTE);
    }
  }
}

// Chooses at most one unprompted proposal for a human at peace: three draws pick a kind, then a
// strength or ratio check decides. Every path past the guard ends by clearing the last proposal
// turn.
void Unprovoked_Good_Messages(int i, int j) {
  if (!Valid(i) || !Valid(j) || At_War(i, j) || NPC_Good_Proposal_Check(i, j) == 0) return;
  s_player& a = player[i];
  const int d = settings.difficulty;
  const int prm = personality_relation_modifiers[std::min<int>(a.personality, 5)];
  int b = 0;
  // Each draw overwrites b only when its kind fits the current treaties, so the last fitting draw
  // wins and b stays 0 if none fit. Up to 5 means tech exchange, 6-9 pact, 10-12 trade, 13-15
  // research, 16-18 alliance.
  for (int draw = 0; draw < 3; ++draw) {
    const int c = R(20);
    if (c <= 5) {
      b = 5;
    } else if (c <= 9) {
      if (a.treaty[j] == TREATY_NONE) b = 2;
    } else if (c <= 12) {
      if (a.relation[j] >= 0 && a.trade_treaty[j] == 0) b = 1;
    } else if (c <= 15) {
      if (a.relation[j] >= 0 && a.research_treaty[j] == 0) b = 4;
    } else if (c <= 18) {
      if (a.treaty[j] == TREATY_NON_AGGRESSION) b = 3;
    } else if (a.treaty[j] != TREATY_ALLIANCE && R(3) == 1 && a.relation[j] >= 0) {
      b = 6;
    }
  }
  const auto finish = [i, j] { Clear_Last_Proposal_Turn(i, j); };
  if (b == 5) {
    NPC_Tech_Exchange_Check(i, j);
    // An exchange that set a message ends here; otherwise the function falls through to finish at
    // the end.
    if (a.pending_message[j] != 0) return finish();
  }
  // Higher difficulty narrows the draw range and so lowers the chance: difficulty 2 and prm 10
  // give R(420) against the fleet comparison.
  if (b == 2 && R(500 - 50 * d + 2 * prm) >= Fleet_Strength_Comparison(i, j)) {
    Set_Pending(i, j, MESSAGE_PACT_PROPOSAL);
    return finish();
  }
  if (b == 3 && R(350 - 50 * d + 2 * prm) >= Fleet_Strength_Comparison(i, j)) {
    Set_Pending(i, j, MESSAGE_ALLIANCE_PROPOSAL);
    return finish();
  }
  const auto agreement_need = [&](std::int64_t ratio) {
    // Ratio needed for research or trade. Ratio 100 at difficulty 2 and prm 10 gives 181, lowered
    // to 156 under a pact or 131 under an alliance, then compared with R(300).
    std::int64_t x = ratio + 1 + 50 * d - 2 * prm;
    if (a.treaty[j] == TREATY_NON_AGGRESSION) x -= 25;
    if (a.treaty[j] == TREATY_ALLIANCE) x -= 50;
    return x;
  };
  if (b == 4) {
    const std::int64_t ratio = static_cast<std::int64_t>(a.known_fields) * 100 /
                               (static_cast<std::int64_t>(player[j].known_fields) + 1);
    if (R(300) >= agreement_need(ratio)) {
      Set_Pending(i, j, MESSAGE_RESEARCH_PROPOSAL);
      return finish();
    }
  }
  if (b == 1) {
    const std::int64_t ratio = static_cast<std::int64_t>(a.total_maintenance) * 100 /
                               (static_cast<std::int64_t>(player[j].total_maintenance) + 1);
    if (R(300) >= agreement_need(ratio)) {
      Set_Pending(i, j, MESSAGE_TRADE_PROPOSAL);
      return finish();
    }
    // With no trade proposal made, i may instead ask j to join a war. A candidate is met by both
    // and not fought by j; i rates it at -50 or below and has fought it 20+ turns, losing more to
    // it than it lost to i.
    int candidates[MAX_PLAYERS];
    int n = 0;
    for (int k = Players() - 1; k >= 0; --k) {
      if (k == i || k == j || a.contact[k] == 0 || player[j].contact[k] == 0 || At_War(j, k)) {
        continue;
      }
      if (a.relation[k] > HOSTILE_RELATION || a.personality == 0 ||
          a.war_turns[k] < MIN_FIGHT_WAR_TURNS) {
        continue;
      }
      if (a.war_losses[k] > 0 && a.war_losses[k] > player[k].war_losses[i]) candidates[n++] = k;
    }
    if (n > 0) {
      // R(n) - 1 is used as a zero-based index into the n candidates.
      const int k = candidates[R(n) - 1];
      // The request level is the loss ratio, capped at 6: losses of 30 against 9 give 30 / 10 = 3.
      const int level =
          std::min(a.war_losses[k] / (player[k].war_losses[i] + 1), MAX_WAR_REQUEST_LEVEL);
      if (Get_Demands(j, i, level, false, true, true, false) == 1) {
        Set_Pending(i, j, MESSAGE_WAR_REQUEST);
        a.offered_money[j] = diplomacy_proposal_gold_bribe;
        a.offered_technology[j] = diplomacy_proposal_tech_bribe1;
        // Kept so a later reward from j counts as the answer in Determine_Good_Message.
        a.war_request[j] = static_cast<std::int8_t>(k);
        Set_Demands(i, j);
      }
    }
  }
  finish();
}
