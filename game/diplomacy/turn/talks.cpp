// The effects of a computer empire's message to a human and of the human's
// answer.
#include "game/diplomacy/turn/talks.h"

#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/messages/messages.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/research/research.h"
#include "game/model/surrender/surrender.h"

namespace {

using namespace diplo;

constexpr int RESOLUTION_BASE = 11;
constexpr int RESOLUTION_SPREAD = 13;
constexpr int REFUSED_WARNING_LOSS = -50;

// Demands take the nine codes after MESSAGE_DEMAND (MESSAGE_DEMAND + 1 to MESSAGE_DEMAND + 9).
// MESSAGE_DEMAND itself is not counted.
bool Is_Demand(int message) {
  return message > MESSAGE_DEMAND && message <= MESSAGE_DEMAND + 9;
}

// The empire the computer names against the human, from its allys_enemy entry: the target of the
// war requests and of the break-with-enemy message. It is -1 when that entry is not Valid, and
// callers test third >= 0 before they act.
int Third_Empire(int empire, int human) {
  const int k = player[empire].allys_enemy[human];
  return Valid(k) ? k : -1;
}

// The breaker ends trade, research, tribute and treaties with the victim. Npc_Message_Read uses it
// for the treaties-broken messages, and Npc_Message_Answered for a refused demand.
void Break_Everything(int breaker, int victim) {
  Break_Trade(breaker, victim);
  Break_Research(breaker, victim);
  Break_Tribute(breaker, victim);
  Break_Treaties(breaker, victim);
}

// The reward a thanks message announces: the money and technology the
// computer offered, as far as it can pay.
void Pay_Offer(int giver, int receiver) {
  // The giver pays the offer clamped to [0, treasury], and a negative treasury counts as 0.
  // Example: offered 500 with 300 in the treasury gives paid 300, so the giver ends at 0 and the
  // receiver gains 300.
  s_player& g = player[giver];
  const std::int64_t paid = std::clamp<std::int64_t>(
      g.offered_money[receiver], 0, std::max(static_cast<std::int32_t>(g.treasury), 0));
  g.treasury = To_32(g.treasury - paid);
  player[receiver].treasury = To_32(player[receiver].treasury + paid);
  const int t = g.offered_technology[receiver];
  // A technology code of 0 means none. A technology passes only when the giver knows it.
  if (t != 0 && Knows(giver, t)) Player_Gets_Tech_App(receiver, t);
  // Both offers are zeroed, so a second thanks message pays nothing.
  g.offered_money[receiver] = 0;
  g.offered_technology[receiver] = 0;
}

// The technology exchange the computer offered: the human takes the most
// valuable technology within the offer and the computer its wish.
bool Make_Exchange(int empire, int human) {
  std::uint8_t list[HUMAN_TECH_ENTRIES];
  std::int32_t values[HUMAN_TECH_ENTRIES];
  std::int16_t count = 0;
  // A negative exchange value is treated as 0 before it becomes the unsigned limit.
  const std::int32_t limit =
      std::max(static_cast<std::int32_t>(player[empire].exchange_value[human]), 0);
  Get_Differential_Tech_List(human, empire, 0, static_cast<std::uint32_t>(limit), list, values,
                             &count, 1);
  // With nothing within the limit there is no exchange. Npc_Conversation then turns the acceptance
  // into -1.
  if (count < 1) return false;
  // The human takes the first entry of the list, and the computer's wish follows only when the
  // human knows it and the computer does not.
  Player_Gets_Tech_App(human, list[0]);
  const int wish = player[empire].exchange_technology[human];
  if (Knows(human, wish) && !Knows(empire, wish)) Player_Gets_Tech_App(empire, wish);
  return true;
}

}  // namespace

// These are the messages the human answers, which go to Npc_Message_Answered. Every other message
// only takes effect through Npc_Message_Read.
bool Diplomacy_Message_Is_Interactive(int n) {
  return Is_Demand(n) || n == MESSAGE_PEACE || n == MESSAGE_PEACE_WITH_DEMANDS ||
         n == MESSAGE_PEACE_WITH_OFFER || n == MESSAGE_ALLY_ASKS_WAR ||
         (n >= MESSAGE_PACT_PROPOSAL && n <= MESSAGE_BREAK_WITH_ENEMY) ||
         n == MESSAGE_SNEAK_THREAT || n == MESSAGE_THREAT_DEMANDS || n == MESSAGE_WAR_REQUEST;
}

void Npc_Give_Gift(int giver, int receiver) {
  // Invalid empires, or a giver paying itself, change nothing.
  if (!Valid(giver) || !Valid(receiver) || giver == receiver) return;
  s_player& g = player[giver];
  // The demand record lives on the giver's side, indexed by the receiver. Only the first set field
  // of tribute, technology, money and star is carried out.
  if (g.demanded_tribute[receiver] != 0) {
    // A demanded tribute of 1 starts the treaty with 1, and any other nonzero value starts it with
    // 2.
    Start_Tribute_Treaty(giver, receiver, g.demanded_tribute[receiver] == 1 ? 1 : 2);
  } else if (g.demanded_technology[receiver] != 0) {
    Player_Gets_Tech_App(receiver, g.demanded_technology[receiver]);
  } else if (g.demanded_money[receiver] != 0) {
    // The receiver gains what the giver could pay.
    const std::int64_t paid = std::clamp<std::int64_t>(
        g.demanded_money[receiver], 0, std::max(static_cast<std::int32_t>(g.treasury), 0));
    player[receiver].treasury = To_32(player[receiver].treasury + paid);
    // The giver is charged the full demand, not the clamped payment, and is then floored at 0.
    // Example: a demand of 500 against a treasury of 300 gives the receiver +300 and the giver 300
    // - 500 = -200, raised to 0.
    g.treasury = To_32(g.treasury - g.demanded_money[receiver]);
    if (g.treasury < 1) g.treasury = 0;
  } else if (g.demanded_star[receiver] != -1) {
    const int s = g.demanded_star[receiver];
    // The star must lie in the star table and pass May_Surrender_Star, or nothing happens.
    if (s >= 0 && s < NUM_STARS && May_Surrender_Star(s, giver, receiver)) {
      Surrender_Star(s, giver, receiver);
    }
  }
}

void Accepted_Npc_Demand_Resolution(int human, int computer) {
  if (!Valid(human) || !Valid(computer)) return;
  // The relation change runs with the human first and the computer second. The gain is
  // RESOLUTION_BASE plus R(RESOLUTION_SPREAD).
  Change_Relations(RESOLUTION_BASE + R(RESOLUTION_SPREAD), human, computer, REASON_GENERAL, 0, 0);
  player[human].offences[computer] = 0;
  player[computer].offences[human] = 0;
}

void Npc_Message_Read(int empire, int human, int message) {
  if (!Valid(empire) || !Valid(human)) return;
  // The four codes after MESSAGE_TREATIES_BROKEN end every tie, with the human passed as the
  // breaker.
  if (message > MESSAGE_TREATIES_BROKEN && message <= MESSAGE_TREATIES_BROKEN + 4) {
    Break_Everything(human, empire);
  } else if (message == MESSAGE_WAR + 1 || message == MESSAGE_WAR + 2) {
    Declare_War(human, empire);
  } else if (message == MESSAGE_THANKS_VOTE_GIFT || message == MESSAGE_GIFT) {
    Npc_Give_Gift(empire, human);
  } else if (message == MESSAGE_THANKS_REWARD) {
    Pay_Offer(empire, human);
  }
}

int Npc_Message_Answered(int empire, int human, int message, int answer) {
  if (!Valid(empire) || !Valid(human)) return 0;
  // The third empire is looked up once, before branching, and is used by the war and
  // break-with-enemy cases.
  const int third = Third_Empire(empire, human);
  if (answer == ANSWER_ACCEPTED) {
    // The acceptance is recorded with 1, and the refusal path below records 0.
    NPC_Proposal_Rejection_Accept(empire, human, 1);
    // For a demand or either threat, relations rise and offences are cleared, and then the human
    // pays. Npc_Give_Gift(human, empire) reads the human's demanded_* fields for this empire.
    if (Is_Demand(message) || message == MESSAGE_SNEAK_THREAT ||
        message == MESSAGE_THREAT_DEMANDS) {
      Accepted_Npc_Demand_Resolution(human, empire);
      Npc_Give_Gift(human, empire);
      return MESSAGE_DEMAND_ACCEPTED;
    }
    switch (message) {
      case MESSAGE_PEACE:
        Declare_Peace(human, empire);
        break;
      // With demands, the human pays first, then peace is declared, then relations rise.
      case MESSAGE_PEACE_WITH_DEMANDS:
        Npc_Give_Gift(human, empire);
        Declare_Peace(human, empire);
        Accepted_Npc_Demand_Resolution(human, empire);
        break;
      case MESSAGE_PEACE_WITH_OFFER:
        // With an offer, the computer pays the human from its own demanded_* fields.
        Npc_Give_Gift(empire, human);
        Declare_Peace(human, empire);
        break;
      case MESSAGE_ALLY_ASKS_WAR:
        if (third >= 0) Declare_War(human, third);
        // The ally's thanks is returned even when no valid third empire exists and no war starts.
        return MESSAGE_ALLY_ACCEPTED;
      case MESSAGE_PACT_PROPOSAL:
        Start_Treaty(human, empire, TREATY_NON_AGGRESSION);
        break;
      case MESSAGE_ALLIANCE_PROPOSAL:
        Start_Treaty(human, empire, TREATY_ALLIANCE);
        break;
      case MESSAGE_TRADE_PROPOSAL:
        Start_Trade_Treaty(human, empire);
        break;
      case MESSAGE_RESEARCH_PROPOSAL:
        Start_Research_Treaty(human, empire);
        break;
      case MESSAGE_JOIN_WAR:
        if (third >= 0) Declare_War(human, third);
        break;
      case MESSAGE_JOIN_WAR_GIFT:
        Npc_Give_Gift(empire, human);
        if (third >= 0) Declare_War(human, third);
        break;
      case MESSAGE_BREAK_WITH_ENEMY:
        if (third >= 0) Break_Treaties(human, third);
        break;
      default:
        break;
    }
    return 0;
  }
  // Every answer other than ANSWER_ACCEPTED, including -1, takes this path and is recorded as a
  // rejection.
  NPC_Proposal_Rejection_Accept(empire, human, 0);
  if (Is_Demand(message)) {
    Break_Everything(human, empire);
    return MESSAGE_DEMAND_REFUSED;
  }
  switch (message) {
    case MESSAGE_ALLY_ASKS_WAR:
      // Refusing an ally's call to war ends the human's treaties with that ally itself, not with
      // the third empire.
      Break_Treaties(human, empire);
      return MESSAGE_ALLY_REFUSED;
    case MESSAGE_BREAK_WITH_ENEMY:
      Break_Treaties(human, empire);
      break;
    case MESSAGE_SNEAK_THREAT:
      // The computer thinks less of the human who ignored its warning.
      Change_Relations(REFUSED_WARNING_LOSS, human, empire, REASON_GENERAL, 0, 0);
      return MESSAGE_DEMAND_REFUSED;
    case MESSAGE_THREAT_DEMANDS:
      // With no opportunity planet (-1), the computer goes to war at once and says
      // MESSAGE_THREAT_WAR. Otherwise it plans a sneak attack on that planet, and no statement
      // follows.
      if (player[empire].opportunity_planet[human] == -1) {
        Declare_War(empire, human);
        return MESSAGE_THREAT_WAR;
      }
      Plan_Sneak_Attack(empire, human, player[empire].opportunity_planet[human],
                        player[empire].threat_message[human]);
      break;
    default:
      break;
  }
  return 0;
}

void Npc_Conversation(int empire, int sneak) {
  const int human = PLAYER_NUM;
  // Eliminated empires say nothing.
  if (!Valid(empire) || !Valid(human) || player[empire].eliminated != 0) return;
  const int message =
      sneak == 1 ? player[empire].sneak_statement : player[empire].pending_message[human];
  if (!Diplomacy_Message_Is_Interactive(message)) {
    Npc_Message_Read(empire, human, message);
    return;
  }
  // A request to join a war is only read: the human answers with a click.
  int answer = message == MESSAGE_WAR_REQUEST ? ANSWER_REFUSED : Get_Non_Player_Proposals();
  // An accepted exchange with nothing to give becomes -1. That answer falls to the refusal path,
  // which has no case for the exchange, so only the rejection is recorded.
  if (message == MESSAGE_EXCHANGE_PROPOSAL && answer == ANSWER_ACCEPTED &&
      !Make_Exchange(empire, human)) {
    answer = -1;
  }
  // The ambassador's statement returned here is dropped.
  Npc_Message_Answered(empire, human, message, answer);
}

void Npc_Display_Diplomacy_Messages() {
  const int human = PLAYER_NUM;
  if (!Valid(human)) return;
  for (int e = 0; e < Players(); ++e) {
    // The human's own slot and empty messages (0) are skipped. Each message shown is then zeroed
    // so it is not shown again.
    if (e == human || player[e].pending_message[human] == 0) continue;
    Npc_Diplomacy_Screen(e, 0);
    player[e].pending_message[human] = 0;
  }
}
