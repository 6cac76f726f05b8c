// The single entry through which every subsystem changes a relation.
#include <algorithm>
#include <cstdlib>

#include "engine/special/random.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/relations/relations.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"

using namespace diplo;

namespace {

// The highest relation outside an alliance.
constexpr int RELATION_CAP_WITHOUT_ALLIANCE = 65;
// A rise out of a negative relation stops here.
constexpr int RELATION_RISE_LIMIT = 10;
// Turns after which two computer empires' relations move faster.
constexpr int LATE_GAME_TURNS = 100;
// The relation rise a third empire gives an attacker whose war it requested against the victim.
constexpr int REWARD_AMOUNT = 200;

// The owner's opinion of the other moved by x, its attitudes with it.
void Record_Worst(s_player& o, int other, int x, int reason, int detail_1, int detail_2) {
  o.worst_amount[other] = To_16(x);
  o.worst_reason[other] = static_cast<std::uint8_t>(reason);
  o.worst_detail_2[other] = To_16(detail_2);
  o.worst_detail_1[other] = To_16(detail_1);
}

}  // namespace

bool Is_Human(int empire) {
  return empire >= 0 && empire < MAX_PLAYERS && player[empire].objective == OBJECTIVE_HUMAN;
}

void Change_Relations(int amount, int other, int owner, int reason, int detail_1, int detail_2) {
  Log_Service_Call("Change_Relations", {amount, other, owner, reason, detail_1, detail_2});
  if (!Valid(other) || !Valid(owner) || other == owner || amount == 0) return;
  s_player& o = player[owner];
  s_player& t = player[other];
  // A human owner, or an eliminated side, changes nothing. The human's relation moves only through
  // a computer owner's call, which writes both sides at the end.
  if (Is_Human(owner) || o.eliminated != 0 || t.eliminated != 0) return;
  if (o.contact[other] == 0 || t.contact[owner] == 0) return;
  if (t.treaty[owner] == TREATY_PERMANENT_WAR) return;
  if (reason == REASON_COLONY_ATTACKED) Reward_Check(amount, other, owner, detail_1, detail_2);
  // The marker amount only records the worst entry, and only toward a human with a positive
  // reason; the relation is left unchanged.
  if (amount == RELATION_MARKER) {
    if (Is_Human(other) && reason > 0)
      Record_Worst(o, other, -RELATION_MARKER, reason, detail_1, detail_2);
    return;
  }
  int r = o.relation[other];
  // Toward zero a change counts double; away from it, less the further the
  // relation already is.
  int x;
  // Example: from -5 a gain of 10 doubles to 20 but is cut to 15, so the relation stops at 10.
  // From 60 a gain of 9 is divided by 60/25 + 1 = 3, giving 3. From -60 a loss of 9 likewise
  // becomes -3.
  if (amount > 0 && r < 0) {
    x = 2 * amount;
    if (r + x > RELATION_RISE_LIMIT) x = RELATION_RISE_LIMIT - r;
  } else if (amount > 0) {
    x = amount / (r / 25 + 1);
  } else if (r > 0) {
    x = 2 * amount;
  } else {
    x = amount / (r / -25 + 1);
  }
  x = To_16(x);
  if (o.personality == PERSONALITY_HONOURABLE && x < 0) x = To_16(2 * x);
  // Personality 0 makes losses 1.5 times as large and gains 0.75 times.
  if (o.personality == 0) x = x < 0 ? 3 * x / 2 : 3 * x / 4;
  // The change before charisma, used for the peace attitude.
  const int p = x;
  if (t.race_specials[RACE_TRAIT_CHARISMATIC] == 1) x = x > 0 ? To_16(2 * x) : x / 2;
  // At war the relation and the other attitudes stay unchanged. Only the peace attitude moves, and
  // only toward a human.
  if (Treaty_Is_War(o.treaty[other])) {
    if (o.treaty[other] <= TREATY_WAR_HUMAN && reason >= 1 && reason <= 9 && x < 0 &&
        Is_Human(other)) {
      o.attitude[ATTITUDE_PEACE][other] = To_16(o.attitude[ATTITUDE_PEACE][other] + x / 4);
      t.attitude[ATTITUDE_PEACE][owner] = To_16(t.attitude[ATTITUDE_PEACE][owner] - x / 4);
    }
    return;
  }
  // Late in the game between two computer empires, gains double and losses are divided by
  // difficulty / 2 + 1.
  if (!Is_Human(owner) && !Is_Human(other) && stardate - FIRST_STARDATE > LATE_GAME_TURNS) {
    if (x > 0) {
      x = To_16(2 * x);
    } else if (x < 0) {
      x /= settings.difficulty / 2 + 1;
    }
  }
  if (x != 0) {
    r = std::clamp(r + x, RELATION_MIN, RELATION_MAX);
    for (int a = ATTITUDE_PACT; a <= ATTITUDE_EXCHANGE; ++a) {
      o.attitude[a][other] = To_16(o.attitude[a][other] + x);
      t.attitude[a][owner] = o.attitude[a][other];
    }
  }
  if (p < 0) {
    t.attitude[ATTITUDE_PEACE][owner] = To_16(t.attitude[ATTITUDE_PEACE][owner] - p / 4);
    o.attitude[ATTITUDE_PEACE][other] = To_16(o.attitude[ATTITUDE_PEACE][other] + p / 4);
  } else {
    o.attitude[ATTITUDE_PEACE][other] = To_16(o.attitude[ATTITUDE_PEACE][other] + p);
  }
  if (std::abs(o.worst_amount[other]) < std::abs(x))
    Record_Worst(o, other, x, reason, detail_1, detail_2);
  // The cap is applied after the clamp. Both sides then store the same value.
  if (o.treaty[other] != TREATY_ALLIANCE && r > RELATION_CAP_WITHOUT_ALLIANCE) {
    r = RELATION_CAP_WITHOUT_ALLIANCE;
  }
  o.relation[other] = static_cast<std::int8_t>(r);
  t.relation[owner] = static_cast<std::int8_t>(r);
}

// A third empire whose war request named the victim rewards the attacker.
void Reward_Check(int, int attacker, int victim, int detail_1, int) {
  for (int t = 0; t < NUM_PLAYERS && t < MAX_PLAYERS; ++t) {
    if (t == attacker || t == victim) continue;
    if (player[t].war_request[attacker] == victim) {
      Change_Relations(REWARD_AMOUNT, attacker, t, REASON_REWARD, detail_1, victim);
    }
  }
}
