// Treaties: starting, breaking, war and peace. Every state is written both
// ways; grace counters are 8-bit and stop at 127.
#include <algorithm>

#include "engine/special/random.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/relations/relations.h"
#include "game/model/contacts/agreements.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"

using namespace diplo;

namespace {

// The value given to treaty attitudes after a declared war or a broken treaty.
constexpr int ATTITUDE_FLOOR = -200;
constexpr int WAR_PEACE_ATTITUDE = -130;
// Set on peace rather than added; turn.cpp lapses the peace back to no treaty when this grace runs
// out.
constexpr int PEACE_GRACE_TURNS = 30;
constexpr int DECLARE_PEACE_GAIN = 50;

// Checks both bounds so the per-player arrays are never overrun. It does not reject a equal to b.
bool Valid_Pair(int a, int b) {
  return a >= 0 && b >= 0 && a < MAX_PLAYERS && b < MAX_PLAYERS && a < NUM_PLAYERS &&
         b < NUM_PLAYERS;
}

// Uses the personality as seen toward other, so an honourable empire betrayed by other uses the
// betrayed duration.
int Peace_Duration(int owner, int other) {
  return personality_peace_duration[Get_Player_Diplomacy_Personality(owner, other)];
}

// Grace counters saturate: a pact on top of an alliance leaves 127 turns,
// never a negative count that would read as no goodwill.
void Add_Grace(int owner, int other, int turns) {
  std::int8_t& g = player[owner].grace[other];
  // The sum is formed as int before clamping, so the 8-bit counter never wraps. For example, 120 +
  // 15 gives 127.
  g = static_cast<std::int8_t>(std::clamp(g + turns, 0, 127));
}

// Both directions are written, so treaty[a][b] always equals treaty[b][a] after any call.
void Set_State(int a, int b, std::uint8_t state) {
  player[a].treaty[b] = state;
  player[b].treaty[a] = state;
}

// The relation floored at -100 and copied to the other side.
void Floor_And_Copy_Relation(int a, int b, int change) {
  // Also clamped to 127 for the 8-bit field. A change of 0 just re-floors the relation and makes
  // both sides equal. For example, -90 with -30 gives -100.
  const int r = std::max(player[a].relation[b] + change, RELATION_MIN);
  player[a].relation[b] = static_cast<std::int8_t>(std::min(r, 127));
  player[b].relation[a] = player[a].relation[b];
}

void Lower_Base_Relation(int a, int b, int change) {
  const int r = std::max(player[a].base_relation[b] + change, RELATION_MIN);
  player[a].base_relation[b] = static_cast<std::int8_t>(std::min(r, 127));
  player[b].base_relation[a] = player[a].base_relation[b];
}

// Floored at -128 so the int8 record cannot wrap.
void Lower_Good_Faith(int owner, int other, int amount) {
  std::int8_t& g = player[owner].good_faith[other];
  g = static_cast<std::int8_t>(std::max(g - amount, -128));
}

// The pact attitude value goes to every attitude from pact through exchange, and peace gets its
// own value, both ways.
void Set_Attitudes(int a, int b, int pact, int peace) {
  for (int k = ATTITUDE_PACT; k <= ATTITUDE_EXCHANGE; ++k) {
    player[a].attitude[k][b] = static_cast<std::int16_t>(pact);
    player[b].attitude[k][a] = static_cast<std::int16_t>(pact);
  }
  player[a].attitude[ATTITUDE_PEACE][b] = static_cast<std::int16_t>(peace);
  player[b].attitude[ATTITUDE_PEACE][a] = static_cast<std::int16_t>(peace);
}

// Offences, losses, damage and the other war counter are cleared both ways.
void Clear_War_Counters(int a, int b) {
  for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
    player[x].offences[y] = 0;
    player[x].war_losses[y] = 0;
    player[x].war_damage[y] = 0;
    player[x].war_cleared_1807[y] = 0;
  }
}

// Breaking a side treaty (trade or research) of the breaker's record.
void Break_Side_Treaty(int breaker, int victim, std::uint8_t (s_player::*treaty)[MAX_PLAYERS],
                       int kind) {
  // The member pointer lets the same steps serve the trade and research records.
  s_player& b = player[breaker];
  s_player& v = player[victim];
  const std::uint8_t value = (b.*treaty)[victim];
  // With no side treaty in force nothing is changed, not even the relation or war requests.
  if (value == 0) return;
  v.broken_kind[breaker] = static_cast<std::uint8_t>(kind);
  Floor_And_Copy_Relation(breaker, victim, 0);
  (b.*treaty)[victim] = 0;
  (v.*treaty)[breaker] = 0;
  b.war_request[victim] = -1;
  v.war_request[breaker] = -1;
  // Penalties apply only outside a war and only when the stored value is 1. Otherwise the treaty
  // is simply cleared.
  if (At_War(breaker, victim) || value != 1) return;
  // An honourable breaker loses 15 good faith with the victim, any other 5.
  Lower_Good_Faith(breaker, victim, b.personality == PERSONALITY_HONOURABLE ? 15 : 5);
  // The relation falls by the sum of two draws of bound 20, and the base relation by one more
  // draw.
  Floor_And_Copy_Relation(breaker, victim,
                          -static_cast<int>(Random(20)) - static_cast<int>(Random(20)));
  Lower_Base_Relation(breaker, victim, -static_cast<int>(Random(20)));
  b.broken_by_self[victim] = static_cast<std::uint8_t>(kind);
  // The breaker's good faith with every third empire also drops by 5.
  for (int k = 0; k < NUM_PLAYERS && k < MAX_PLAYERS; ++k) {
    if (k != breaker && k != victim) Lower_Good_Faith(breaker, k, 5);
  }
}

}  // namespace

// Sets the state both ways and clears offences. A pact adds 1.5 times each side's peace duration
// as grace and an alliance adds twice it; for a duration of 20 that is 30 or 40 turns. Other
// states add no grace.
void Start_Treaty(int a, int b, int state) {
  if (!Valid_Pair(a, b)) return;
  Set_State(a, b, static_cast<std::uint8_t>(state));
  player[a].offences[b] = 0;
  player[b].offences[a] = 0;
  if (state == TREATY_NON_AGGRESSION) {
    const int da = Peace_Duration(a, b);
    const int db = Peace_Duration(b, a);
    Add_Grace(a, b, da + da / 2);
    Add_Grace(b, a, db + db / 2);
  } else if (state == TREATY_ALLIANCE) {
    Add_Grace(a, b, 2 * Peace_Duration(a, b));
    Add_Grace(b, a, 2 * Peace_Duration(b, a));
  }
}

// Grace is added before the agreement starts, one peace duration per side. Research follows the
// same steps.
void Start_Trade_Treaty(int a, int b) {
  if (!Valid_Pair(a, b)) return;
  Add_Grace(a, b, Peace_Duration(a, b));
  Add_Grace(b, a, Peace_Duration(b, a));
  Start_Trade_Agreement(a, b);
}

void Start_Research_Treaty(int a, int b) {
  if (!Valid_Pair(a, b)) return;
  Add_Grace(a, b, Peace_Duration(a, b));
  Add_Grace(b, a, Peace_Duration(b, a));
  Start_Research_Agreement(a, b);
}

// The rate is stored only on the payer's record. Both sides get grace of twice their peace
// duration.
void Start_Tribute_Treaty(int payer, int receiver, int rate) {
  if (!Valid_Pair(payer, receiver)) return;
  player[payer].tribute[receiver] = static_cast<std::int16_t>(rate);
  player[payer].offences[receiver] = 0;
  player[receiver].offences[payer] = 0;
  Add_Grace(payer, receiver, 2 * Peace_Duration(payer, receiver));
  Add_Grace(receiver, payer, 2 * Peace_Duration(receiver, payer));
}

// The relation rises by 50 but not above 0. For example, -80 becomes -30 and -20 becomes 0. Grace
// is set, not added, and war counters are cleared.
void Declare_Peace(int a, int b) {
  if (!Valid_Pair(a, b)) return;
  Set_State(a, b, TREATY_PEACE);
  player[a].relation[b] =
      static_cast<std::int8_t>(std::min(player[a].relation[b] + DECLARE_PEACE_GAIN, 0));
  player[b].relation[a] = player[a].relation[b];
  player[a].grace[b] = PEACE_GRACE_TURNS;
  player[b].grace[a] = PEACE_GRACE_TURNS;
  Clear_War_Counters(a, b);
}

void Declare_War(int aggressor, int victim) {
  // Human sides mark each other as met before the validity checks, so even a refused declaration
  // records the meeting.
  for (const auto& [x, y] : {std::pair{aggressor, victim}, std::pair{victim, aggressor}}) {
    if (x >= 0 && x < MAX_PLAYERS && y >= 0 && y < MAX_PLAYERS && Is_Human(x) &&
        player[x].met[y] == 0) {
      player[x].met[y] = 1;
    }
  }
  // Declaring war on oneself, or on an empire already at war with the aggressor, changes nothing
  // further.
  if (!Valid_Pair(aggressor, victim) || aggressor == victim || At_War(aggressor, victim)) return;
  Clear_War_Counters(aggressor, victim);
  // Side treaties, tribute and the main treaty are broken in turn before the war state is written.
  // Each break applies its own penalties.
  Break_Trade(aggressor, victim);
  Break_Research(aggressor, victim);
  Break_Tribute(aggressor, victim);
  Break_Treaties(aggressor, victim);
  for (const auto& [x, y] : {std::pair{aggressor, victim}, std::pair{victim, aggressor}}) {
    player[x].base_relation[y] =
        static_cast<std::int8_t>(std::max(player[x].base_relation[y] - 10, RELATION_MIN));
  }
  // The shared relation starts at -75 lowered by a draw of bound 25.
  const auto relation = static_cast<std::int8_t>(-75 - static_cast<int>(Random(25)));
  player[aggressor].relation[victim] = relation;
  player[victim].relation[aggressor] = relation;
  // Wars between computers only get one state. A war involving a human is permanent at difficulty
  // 3 or above.
  std::uint8_t state = TREATY_WAR_COMPUTERS;
  if (Is_Human(aggressor) || Is_Human(victim)) {
    state = settings.difficulty >= 3 ? TREATY_PERMANENT_WAR : TREATY_WAR_HUMAN;
  }
  Set_State(aggressor, victim, state);
  Set_Attitudes(aggressor, victim, ATTITUDE_FLOOR, WAR_PEACE_ATTITUDE);
  // Each side's war request, war turn count and grace are reset.
  for (const auto& [x, y] : {std::pair{aggressor, victim}, std::pair{victim, aggressor}}) {
    player[x].war_request[y] = -1;
    player[x].war_turns[y] = 0;
    player[x].grace[y] = 0;
  }
}

// Only states from non-aggression through peace are broken; any other state returns without
// effect.
void Break_Treaties(int breaker, int victim) {
  if (!Valid_Pair(breaker, victim)) return;
  const int state = player[breaker].treaty[victim];
  if (state < TREATY_NON_AGGRESSION || state > TREATY_PEACE) return;
  s_player& v = player[victim];
  v.betrayed[breaker] = 1;
  v.offences[breaker] = static_cast<std::uint8_t>(v.offences[breaker] + 1);
  v.broken_kind[breaker] = static_cast<std::uint8_t>(state);
  player[breaker].grace[victim] = 0;
  v.grace[breaker] = 0;
  // A pact costs 20 good faith and any other treaty 40, tripled for an honourable breaker. For an
  // alliance that is 120, and the base relation also drops until floored at -100.
  int penalty = state == TREATY_NON_AGGRESSION ? 20 : 40;
  if (player[breaker].personality == PERSONALITY_HONOURABLE) penalty *= 3;
  Lower_Good_Faith(breaker, victim, penalty);
  for (int k = 0; k < NUM_PLAYERS && k < MAX_PLAYERS; ++k) {
    if (k == breaker) continue;
    s_player& w = player[k];
    // The victim always learns of it. Others learn only with contact to either party. Eliminated
    // empires are skipped.
    const bool knows = k == victim || w.contact[breaker] != 0 || w.contact[victim] != 0;
    if (w.eliminated != 0 || !knows) continue;
    const int drop = w.personality == PERSONALITY_HONOURABLE ? 20 : 10;
    w.reputation[breaker] = static_cast<std::int8_t>(std::max(w.reputation[breaker] - drop, -128));
    w.reputation_victim[breaker] = static_cast<std::int8_t>(victim);
    w.reputation_kind[breaker] = static_cast<std::uint8_t>(state);
  }
  if (state == TREATY_ALLIANCE) Lower_Base_Relation(breaker, victim, -penalty);
  player[breaker].broken_by_self[victim] = static_cast<std::uint8_t>(state);
  v.broken_by_self[breaker] = static_cast<std::uint8_t>(state);
  // The state becomes no treaty both ways only after the breaker's record has been written to
  // every witness.
  Set_State(breaker, victim, TREATY_NONE);
  player[breaker].war_request[victim] = -1;
  v.war_request[breaker] = -1;
  Floor_And_Copy_Relation(breaker, victim, 0);
  // All treaty attitudes, peace included, drop to the floor both ways.
  Set_Attitudes(breaker, victim, ATTITUDE_FLOOR, ATTITUDE_FLOOR);
}

void Break_Research(int breaker, int victim) {
  if (!Valid_Pair(breaker, victim)) return;
  Break_Side_Treaty(breaker, victim, &s_player::research_treaty, TREATY_KIND_RESEARCH);
}

void Break_Trade(int breaker, int victim) {
  if (!Valid_Pair(breaker, victim)) return;
  Break_Side_Treaty(breaker, victim, &s_player::trade_treaty, TREATY_KIND_TRADE);
}

// The receiver's offence count rises and war requests reset even when no tribute was set. The good
// faith and relation penalties apply only outside a war with a positive rate.
void Break_Tribute(int payer, int receiver) {
  if (!Valid_Pair(payer, receiver)) return;
  s_player& p = player[payer];
  s_player& r = player[receiver];
  const int rate = p.tribute[receiver];
  r.offences[payer] = static_cast<std::uint8_t>(r.offences[payer] + 1);
  Floor_And_Copy_Relation(payer, receiver, 0);
  p.tribute[receiver] = 0;
  r.tribute[payer] = 0;
  p.war_request[receiver] = -1;
  r.war_request[payer] = -1;
  if (At_War(payer, receiver) || rate <= 0) return;
  Lower_Good_Faith(payer, receiver, p.personality == PERSONALITY_HONOURABLE ? 20 : 10);
  // The relation falls by the sum of two draws of bound 50.
  Floor_And_Copy_Relation(payer, receiver,
                          -static_cast<int>(Random(50)) - static_cast<int>(Random(50)));
}
