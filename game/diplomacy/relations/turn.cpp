// The diplomacy steps of a new game and of every turn: relations drift,
// attitudes recover, grace and war counters age, contacts are noticed.
#include <algorithm>
#include <cstdlib>

#include "engine/special/random.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/relations/relations.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/turn/next_turn.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"

using namespace diplo;

namespace {

// During a war the relation is held at or below this value, both ways.
constexpr int WAR_RELATION_CEILING = -90;
constexpr int PEACE_ATTITUDE_LIMIT = 200;
constexpr int PACT_ATTITUDE_MIN = -200;
constexpr int PACT_ATTITUDE_MAX = 120;
// Each turn the end-of-turn step raises every attitude by this amount, stopping at 0.
constexpr int ATTITUDE_RECOVERY = 10;
// Pending statements of one human to another: the personality + 1 on first
// contact; + 7 (hostile) or + 13 on renewed contact.
constexpr int FIRST_CONTACT_STATEMENT = 1;
constexpr int RENEWED_HOSTILE_STATEMENT = 7;
constexpr int RENEWED_FRIENDLY_STATEMENT = 13;
// The human modifier by the computer's personality.
constexpr std::int16_t kHumanModifier[6] = {-3, -2, 0, 0, 2, 5};

// Saturates at DIPLOMACY_COUNTER_CAP, so the 8-bit counter never wraps past 255.
std::uint8_t Age(std::uint8_t v) {
  return static_cast<std::uint8_t>(std::min(v + 1, DIPLOMACY_COUNTER_CAP));
}

// Covers every pair, including an empire with itself, except permanent wars. A negative attitude
// gets two random raises and an attitude below 50 one. The peace attitude is then clamped to plus
// or minus 200.
void Modifier_Diplomacy_Adjustments() {
  for (int i = Players() - 1; i >= 0; --i) {
    for (int j = Players() - 1; j >= 0; --j) {
      if (player[i].treaty[j] == TREATY_PERMANENT_WAR) continue;
      for (int k = ATTITUDE_PACT; k <= ATTITUDE_PEACE; ++k) {
        int a = player[i].attitude[k][j];
        if (a < 0) a += static_cast<int>(Random(5));
        if (a < 50) a += static_cast<int>(Random(5));
        player[i].attitude[k][j] = To_16(a);
      }
      const int peace = player[i].attitude[ATTITUDE_PEACE][j];
      player[i].attitude[ATTITUDE_PEACE][j] =
          To_16(std::clamp(peace, -PEACE_ATTITUDE_LIMIT, PEACE_ATTITUDE_LIMIT));
    }
  }
}

// The goodwill that treaties bring between i and j (only j's opinion moves).
void Treaty_Goodwill(int i, int j) {
  s_player& a = player[i];
  // Half the time a relation below -50 with grace left rises by 1.
  if (Random(2) == 1 && a.relation[j] < -50 && a.grace[j] > 0) {
    Change_Relations(1, i, j, REASON_GENERAL, 0, 0);
  }
  // Passes when a draw of bound 100 is at most 100 minus i's relation toward j. A relation of 20
  // passes on draws up to 80, and any negative relation always passes.
  auto chance = [i, j] { return static_cast<int>(Random(100)) <= 100 - player[i].relation[j]; };
  if (a.treaty[j] == TREATY_NON_AGGRESSION && chance()) {
    Change_Relations(static_cast<int>(Random(3)), i, j, REASON_GENERAL, 0, 0);
  }
  if (a.trade_treaty[j] != 0 && chance()) {
    Change_Relations(static_cast<int>(Random(3)), i, j, REASON_TRADE_GOODWILL, 0, 0);
  }
  if (a.research_treaty[j] != 0 && chance()) {
    Change_Relations(static_cast<int>(Random(3)), i, j, REASON_RESEARCH_GOODWILL, 0, 0);
  }
  if (a.treaty[j] == TREATY_ALLIANCE) {
    Change_Relations(static_cast<int>(Random(5)), i, j, REASON_GENERAL, 0, 0);
  }
  if (a.tribute[j] == 1 && chance()) {
    Change_Relations(static_cast<int>(Random(3)), i, j, REASON_TRIBUTE_GOODWILL, 0, 0);
  } else if (a.tribute[j] == 2) {
    Change_Relations(static_cast<int>(Random(8)), i, j, REASON_TRIBUTE_GOODWILL, 0, 0);
  }
  // Both sides are capped at RELATION_MAX after the raises above.
  a.relation[j] = std::min<std::int8_t>(a.relation[j], RELATION_MAX);
  player[j].relation[i] = std::min<std::int8_t>(player[j].relation[i], RELATION_MAX);
}

// A human's fleet that threatens a computer's colony.
void Threatening_Fleet(int i, int j) {
  // The sentinels -1 stay if the query finds no threat, so such a result returns early.
  std::int16_t s = -1;
  std::int16_t q = 0;
  std::int16_t p = -1;
  Player_Threatens_Player(i, j, &s, &q, &p);
  if (p < 0 || p >= MAX_PLANETS || s == -1) return;
  const int c = planet[p].colony;
  if (c < 0 || c >= MAX_COLONIES || colony[c].owner < 0) return;
  const int population = colony[c].population;
  // Only colonies above 4 population and a threat above 100 count. For example, 10 population and
  // q = 250 give -(6 + 5) = -11.
  if (population > 4 && q > 100) {
    Change_Relations(-(population - 4 + q / 50), i, j, REASON_THREATENING_FLEET, s, 0);
  }
}

}  // namespace

void Clear_Last_Proposal_Turn(int a, int b) {
  if (a < 0 || b < 0 || a >= MAX_PLAYERS || b >= MAX_PLAYERS) return;
  player[a].turns_since_proposal[b] = 0;
  player[b].turns_since_proposal[a] = 0;
}

// Resets every pairwise diplomacy field, then sets human modifiers and the council state.
void Init_Diplomatic_Relations() {
  for (int i = 0; i < Players(); ++i) {
    s_player& a = player[i];
    for (int j = 0; j < Players(); ++j) {
      // Taking the race modulo the table size keeps the index inside the starting table.
      const std::int16_t start =
          starting_relations[a.race % NUM_RELATION_RACES][player[j].race % NUM_RELATION_RACES];
      // Keeps the low byte, so a table value such as -24 reads back as -24 in the 8-bit field.
      a.relation[j] = static_cast<std::int8_t>(start & 0xFF);
      a.base_relation[j] = a.relation[j];
      a.treaty[j] = a.trade_treaty[j] = a.research_treaty[j] = 0;
      a.tribute[j] = 0;
      a.met[j] = a.worst_reason[j] = 0;
      a.worst_amount[j] = a.worst_detail_1[j] = a.worst_detail_2[j] = 0;
      for (int k = ATTITUDE_PACT; k <= ATTITUDE_PEACE; ++k) a.attitude[k][j] = 0;
      a.last_grievance[j] = 0;
      a.good_faith[j] = 0;
      a.war_losses[j] = a.war_damage[j] = 0;
      a.war_cleared_1807[j] = a.war_turns[j] = a.offences[j] = a.betrayed[j] = 0;
      a.grace[j] = 0;
      a.previous_treaty[j] = a.pending_message[j] = 0;
      a.cleared_1879[j] = a.demanded_tribute[j] = a.demanded_technology[j] = a.cleared_1903[j] = 0;
      a.demanded_money[j] = 0;
      // -1 marks no star, victim, request or planet, since 0 is a valid index.
      a.demanded_star[j] = -1;
      a.allys_enemy[j] = 0;
      a.offered_money[j] = 0;
      a.offered_technology[j] = 0;
      a.reputation[j] = 0;
      a.turns_since_threat[j] = 0;
      a.reputation_victim[j] = -1;
      a.war_request[j] = -1;
      a.opportunity_planet[j] = -1;
      a.delayed_order[j] = DELAYED_ORDER_NONE;
      Clear_Last_Proposal_Turn(i, j);
    }
    a.hostility_countdown = 0;
    a.council_vote = 255;
    a.council_grudge = 255;
    a.sneak_attack_target = -1;
    a.sneak_victim = -1;
    a.sneak_statement = 0;
    a.lucky_event = 0;
  }
  // Delayed orders are per-run state that a load marks "none" in every
  // record; a new game starts the same way, so that it saves and loads back
  // byte for byte.
  for (int i = 0; i < MAX_PLAYERS; ++i) {
    for (std::uint8_t& order : player[i].delayed_order) order = DELAYED_ORDER_NONE;
  }
  // Each computer-human pair gets the computer's modifier both ways. The personality is capped at
  // 5 to index the 6-entry table.
  for (int i = 0; i < Players(); ++i) {
    if (Is_Human(i)) continue;
    const int personality = std::min<int>(player[i].personality, 5);
    for (int j = i + 1; j < Players(); ++j) {
      if (!Is_Human(j)) continue;
      player[i].human_modifier[j] = kHumanModifier[personality];
      player[j].human_modifier[i] = kHumanModifier[personality];
    }
  }
  // The council starts with no flag, no winner and its first meeting turn.
  COUNCIL_FLAG = 0;
  council_winner = -1;
  next_council_meeting_turn = FIRST_COUNCIL_TURN;
}

void Clear_Diplomacy_Messages() {
  // Attitudes recover before this turn's per-pair records are cleared.
  Modifier_Diplomacy_Adjustments();
  for (int i = 0; i < Players(); ++i) {
    s_player& a = player[i];
    for (int j = 0; j < Players(); ++j) {
      // Last turn's worst amount is kept, so the drift in Diplomacy_Growth can tell whether a
      // grievance was recorded.
      a.previous_worst_amount[j] = a.worst_amount[j];
      a.worst_amount[j] = 0;
      a.worst_reason[j] = a.pending_message[j] = 0;
      a.cleared_1879[j] = a.demanded_tribute[j] = a.demanded_technology[j] = a.cleared_1903[j] = 0;
      a.demanded_money[j] = 0;
      a.demanded_star[j] = -1;  // 0 would name star 0
    }
  }
  for (int i = 0; i < Players(); ++i) {
    for (int j = i + 1; j < Players(); ++j) {
      // Grace counts down to 0 per side. Peace lapses to no treaty both ways once i's grace toward
      // j is spent, whatever j's grace.
      if (player[i].grace[j] > 0) --player[i].grace[j];
      if (player[j].grace[i] > 0) --player[j].grace[i];
      if (player[i].grace[j] == 0 && player[i].treaty[j] == TREATY_PEACE) {
        player[i].treaty[j] = TREATY_NONE;
        player[j].treaty[i] = TREATY_NONE;
      }
      if (Treaty_Is_War(player[i].treaty[j])) {
        // War turn counts age only while at war and stop at the counter cap.
        player[i].war_turns[j] = Age(player[i].war_turns[j]);
        player[j].war_turns[i] = Age(player[j].war_turns[i]);
      }
    }
  }
}

void Diplomacy_Growth() {
  for (int i = Players() - 1; i >= 0; --i) {
    for (int j = Players() - 1; j > i; --j) {
      // Treaty goodwill runs once per pair, skipping pairs of two humans.
      if (Is_Human(i) && Is_Human(j)) continue;
      Treaty_Goodwill(i, j);
    }
  }
  for (int i = 0; i < Players(); ++i) {
    if (!Is_Human(i)) continue;
    for (int j = 0; j < Players(); ++j) {
      // Allied computers are not checked for threatening human fleets.
      if (Is_Human(j) || player[i].treaty[j] == TREATY_ALLIANCE) continue;
      Threatening_Fleet(i, j);
    }
  }
  for (int i = Players() - 1; i >= 0; --i) {
    s_player& a = player[i];
    for (int j = Players() - 1; j >= 0; --j) {
      int d = 0;
      // The draw of bound 105 must exceed the size of the relation, and then a 1 in 4 chance, so
      // strong feelings drift less often. For example, a relation of 100 passes only on draws
      // above 100.
      if (static_cast<int>(Random(105)) > std::abs(a.relation[j]) && Random(4) == 1) {
        d = static_cast<int>(Random(2)) - 1;
      }
      // Drift applies only to others without a grievance last turn. The relation never crosses its
      // base and stays in the relation range.
      if (j != i && a.previous_worst_amount[j] == 0) {
        int r = a.relation[j];
        const int base = a.base_relation[j];
        if (r < base) {
          r = std::min(r + d, base);
        } else if (r > base) {
          r = std::max(r - d, base);
        }
        a.relation[j] = static_cast<std::int8_t>(std::clamp(r, RELATION_MIN, RELATION_MAX));
      }
      // At war, a relation above -90 is forced to -90 both ways.
      if (Treaty_Is_War(a.treaty[j]) && a.relation[j] > WAR_RELATION_CEILING) {
        a.relation[j] = WAR_RELATION_CEILING;
        player[j].relation[i] = WAR_RELATION_CEILING;
      }
    }
  }
  // From empire 0 up: the higher index's view of a pair is the one kept.
  for (int i = 0; i < Players(); ++i) {
    for (int k = 0; k < Players(); ++k) player[i].relation[k] = player[k].relation[i];
    // An empire's relation with itself is always 0.
    player[i].relation[i] = 0;
  }
  for (int i = 0; i < Players(); ++i) {
    for (int j = 0; j < Players(); ++j) {
      // Spying and attack pauses count down to 0 each turn.
      if (player[i].spying_pause[j] != 0) --player[i].spying_pause[j];
      if (player[i].attack_pause[j] != 0) --player[i].attack_pause[j];
    }
  }
  // Under the council's final ruling every pair of distinct empires is set to permanent war at the
  // lowest relation.
  if (COUNCIL_FLAG == COUNCIL_FINAL_RULING) {
    for (int i = 0; i < Players(); ++i) {
      for (int j = 0; j < Players(); ++j) {
        if (i == j) continue;
        player[i].treaty[j] = TREATY_PERMANENT_WAR;
        player[i].relation[j] = RELATION_MIN;
      }
    }
  }
}

void Determine_First_Contacts() {
  for (int i = 0; i < Players(); ++i) {
    if (!Is_Human(i)) continue;
    for (int j = 0; j < Players(); ++j) {
      if (j == i || player[i].contact[j] == 0) continue;
      // Statements between humans are suppressed during the final ruling.
      const bool both_human = Is_Human(j) && COUNCIL_FLAG != COUNCIL_FINAL_RULING;
      // First meeting: the treaty is cleared both ways and each side adds twice its peace duration
      // as grace, capped at 127.
      if (player[i].met[j] == 0) {
        player[i].met[j] = 1;
        player[i].treaty[j] = TREATY_NONE;
        player[j].treaty[i] = TREATY_NONE;
        const int gi = personality_peace_duration[Get_Player_Diplomacy_Personality(i, j)];
        const int gj = personality_peace_duration[Get_Player_Diplomacy_Personality(j, i)];
        player[i].grace[j] =
            static_cast<std::int8_t>(std::clamp(player[i].grace[j] + 2 * gi, 0, 127));
        player[j].grace[i] =
            static_cast<std::int8_t>(std::clamp(player[j].grace[i] + 2 * gj, 0, 127));
        if (both_human) {
          player[j].pending_message[i] =
              static_cast<std::uint8_t>(player[j].personality + FIRST_CONTACT_STATEMENT);
        }
        // A computer j gets the first-contact relation change, which the renewed branch mirrors
        // with its own reason.
        if (!Is_Human(j)) Change_Relations(RELATION_MARKER, i, j, REASON_FIRST_CONTACT, 0, 0);
      } else if ((player[i].contact_began_mask >> j) & 1) {
        if (both_human) {
          // Hostile means j dislikes i without being at war. A statement is queued for j to make
          // toward i.
          const bool hostile = player[j].relation[i] < 0 && !Treaty_Is_War(player[j].treaty[i]);
          player[j].pending_message[i] = static_cast<std::uint8_t>(
              player[j].personality +
              (hostile ? RENEWED_HOSTILE_STATEMENT : RENEWED_FRIENDLY_STATEMENT));
        }
        if (!Is_Human(j)) Change_Relations(RELATION_MARKER, i, j, REASON_CONTACT_RENEWED, 0, 0);
      }
    }
  }
}

void End_Of_Turn_Diplomacy_Adjustments() {
  for (int i = 0; i < Players(); ++i) {
    for (int j = 0; j < Players(); ++j) {
      // Without contact, i's agreement attitude and its side of both side treaties are cleared.
      if (player[i].contact[j] != 0) continue;
      player[i].attitude[ATTITUDE_AGREEMENT][j] = 0;
      player[i].trade_treaty[j] = 0;
      player[i].research_treaty[j] = 0;
    }
  }
  NPC_Treaty_Hatred();
  Add_Diplomacy_Turn_Summary_Messages();
  for (int i = 0; i < Players(); ++i) {
    s_player& a = player[i];
    // Snapshot after NPC_Treaty_Hatred and the summary messages, so next turn compares against
    // this turn's final states.
    for (int j = 0; j < Players(); ++j) a.previous_treaty[j] = a.treaty[j];
    // Counts consecutive turns of negative food balance and resets on any other turn.
    a.famine_turns = a.food_balance < 0 ? To_16(a.famine_turns + 1) : 0;
    for (int k = ATTITUDE_PACT; k <= ATTITUDE_PEACE; ++k) {
      for (int j = 0; j < Players(); ++j) {
        // Attitudes recover by 10 but may not stay above 0. For example, -35 becomes -25 and 25
        // becomes 0.
        a.attitude[k][j] = std::min<std::int16_t>(To_16(a.attitude[k][j] + ATTITUDE_RECOVERY), 0);
      }
    }
    if (a.hostility_countdown > 0) --a.hostility_countdown;
  }
  for (int i = 0; i < Players(); ++i) {
    if (Is_Human(i)) continue;
    // Proposal and threat counters age only for a computer toward a human it has contact with,
    // capped at 250.
    for (int j = 0; j < Players(); ++j) {
      if (!Is_Human(j) || player[i].contact[j] == 0) continue;
      player[i].turns_since_proposal[j] = std::min<std::int16_t>(
          To_16(player[i].turns_since_proposal[j] + 1), DIPLOMACY_COUNTER_CAP);
      player[i].turns_since_threat[j] = Age(player[i].turns_since_threat[j]);
    }
  }
}

// Only the pact attitude is clamped, to between -200 and 120.
void Limit_Treaty_Modifiers() {
  for (int i = 0; i < Players(); ++i) {
    for (int j = 0; j < Players(); ++j) {
      const int a = player[i].attitude[ATTITUDE_PACT][j];
      player[i].attitude[ATTITUDE_PACT][j] =
          To_16(std::clamp(a, PACT_ATTITUDE_MIN, PACT_ATTITUDE_MAX));
    }
  }
}
