// The answers to broken treaties, declarations of war, gifts and demands.
#include <cstdlib>

#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/common.h"
#include "game/model/colony/limits.h"
#include "game/model/research/valuation.h"
#include "game/services/ai.h"

namespace {

using namespace diplo;

constexpr int RETALIATION_MARGIN = 100;
constexpr int TRIBUTE_RETALIATION_MARGIN = 75;
constexpr int MAX_MONEY_GIFT_WORTH = 8;
constexpr int TECHNOLOGY_GIFT_WORTH = 5;

// How much the computer i wants to retaliate against j.
int Retaliation(int i, int j) {
  // Example: a draw of 180, a fleet comparison of 30 and no wars give 150, which is above the pact
  // margin of 100. Each war i has counted against j subtracts 50.
  const int c = Fleet_Comparison(i, j);
  return To_16(static_cast<std::int64_t>(R(200)) - c - 50 * Get_War_Count(i, j));
}

int Chance_Of_War(int i) {
  // The personality is capped at PERSONALITY_BETRAYED so the index stays within the war-chance
  // table.
  return personality_break_treaty_war[std::min<int>(player[i].personality, PERSONALITY_BETRAYED)];
}

bool Honourable(int i) {
  return player[i].personality == PERSONALITY_HONOURABLE;
}

// Offences rise on both sides and stop at 255. The base relation drops by 10, not below
// RELATION_MIN, and j's value is copied to i so the two stay equal.
void Angry_Refusal(int j, int i, std::int16_t* statement) {
  player[j].offences[i] = static_cast<std::uint8_t>(std::min(player[j].offences[i] + 1, 255));
  player[i].offences[j] = static_cast<std::uint8_t>(std::min(player[i].offences[j] + 1, 255));
  player[j].base_relation[i] = To_8(std::max(player[j].base_relation[i] - 10, RELATION_MIN));
  player[i].base_relation[j] = player[j].base_relation[i];
  *statement = STATEMENT_DEMAND_ANGRY;
}

}  // namespace

// Retaliation draws R(200) before the R(100) chance draw. War needs both the chance test and a
// retaliation above 100.
void Get_Break_Treaty_Message(int j, int i, std::int16_t* statement) {
  if (!Valid(i) || !Valid(j)) return;
  const int d = Retaliation(i, j);
  if (R(100) <= Chance_Of_War(i) && d > RETALIATION_MARGIN) {
    Declare_War(j, i);
    *statement = STATEMENT_BROKEN_PACT_WAR;
  } else {
    *statement = Honourable(i) ? STATEMENT_BROKEN_PACT_HONOURABLE : STATEMENT_BROKEN_PACT;
  }
  // Both sides are marked betrayed whether or not war follows. Refusal_Statement,
  // Get_Declare_War_Message and Get_Demand_Response all read this flag.
  player[i].betrayed[j] = 1;
  player[j].betrayed[i] = 1;
}

namespace {

// Shared by broken trade and research treaties. Retaliation here breaks i's treaties with j rather
// than declaring war, and only while i still holds a pact or alliance with j. The two statements
// are passed in by the caller.
void Broken_Side_Treaty(int j, int i, std::int16_t* statement, int plain, int retaliation) {
  if (!Valid(i) || !Valid(j)) return;
  const int d = Retaliation(i, j);
  const int s = player[i].treaty[j];
  if (R(100) <= Chance_Of_War(i) && d > RETALIATION_MARGIN &&
      (s == TREATY_NON_AGGRESSION || s == TREATY_ALLIANCE)) {
    Break_Treaties(j, i);
    *statement = static_cast<std::int16_t>(retaliation);
  } else {
    *statement = static_cast<std::int16_t>(plain);
  }
}

}  // namespace

void Get_Break_Trade_Message(int j, int i, std::int16_t* statement) {
  Broken_Side_Treaty(j, i, statement, STATEMENT_BROKEN_TRADE, STATEMENT_BROKEN_TRADE_RETALIATION);
}

void Get_Break_Research_Message(int j, int i, std::int16_t* statement) {
  Broken_Side_Treaty(j, i, statement, STATEMENT_BROKEN_RESEARCH,
                     STATEMENT_BROKEN_RESEARCH_RETALIATION);
}

void Get_Break_Tribute_Treaty_Message(int j, int i, std::int16_t* statement) {
  if (!Valid(i) || !Valid(j)) return;
  const int d = Retaliation(i, j);
  // The draw is out of 150 rather than 100, which makes the chance test harder to pass, while the
  // retaliation margin is lower at 75. Unlike a broken pact, nobody is marked betrayed.
  if (R(150) <= Chance_Of_War(i) && d > TRIBUTE_RETALIATION_MARGIN) {
    Declare_War(j, i);
    *statement = STATEMENT_TRIBUTE_ENDED_WAR;
  } else {
    *statement = Honourable(i) ? STATEMENT_TRIBUTE_ENDED_HONOURABLE : STATEMENT_TRIBUTE_ENDED;
  }
}

// Only speaks and changes no state. The honourable-ally statement needs an honourable i, a j never
// marked as betraying i, and a pact or alliance held by i.
void Get_Declare_War_Message(int j, int i, std::int16_t* statement) {
  if (!Valid(i) || !Valid(j)) return;
  const int s = player[i].treaty[j];
  const bool partner = s == TREATY_NON_AGGRESSION || s == TREATY_ALLIANCE;
  *statement = Honourable(i) && player[j].betrayed[i] == 0 && partner
                   ? STATEMENT_WAR_BY_HONOURABLE_ALLY
                   : STATEMENT_WAR_DECLARED;
}

// The gift kind is remembered for Acceptance_Statement. The gift's worth f grows with its size.
// Money: value / maintenance / 10, capped at 8. Tribute: 2. Technology: 5 * level / giver's
// highest level. Star: half the system's population plus 1. Example: 400 money at maintenance 5
// gives f = 8.
void Get_Gift_Response(int g, int r, int kind, int value, std::int16_t* statement) {
  if (!Valid(g) || !Valid(r)) return;
  player[r].last_gift_kind[g] = static_cast<std::uint8_t>(kind);
  std::int64_t f = 0;
  switch (kind) {
    case GIFT_MONEY:
      *statement = STATEMENT_THANKS_MONEY;
      f = std::min<std::int64_t>(value / Maintenance(g) / 10, MAX_MONEY_GIFT_WORTH);
      break;
    case GIFT_TRIBUTE:
      *statement = STATEMENT_THANKS_TRIBUTE;
      f = 2;
      break;
    case GIFT_TECHNOLOGY:
      *statement = STATEMENT_THANKS_TECHNOLOGY;
      f = TECHNOLOGY_GIFT_WORTH * App_Level(value) / Highest_Level(g);
      break;
    case GIFT_STAR:
      *statement = STATEMENT_THANKS_STAR;
      f = Get_System_Population(value, g) / 2 + 1;
      break;
    default:
      break;
  }
  // Dividing turns_since_proposal by f shortens the wait on both sides; for example, 12 turns with
  // f 3 becomes 4. A worth of 0 skips the division entirely.
  if (f != 0) {
    for (const auto& [a, b] : {std::pair{g, r}, std::pair{r, g}}) {
      player[a].turns_since_proposal[b] = To_16(player[a].turns_since_proposal[b] / f);
    }
  }
  // Relation rises by (R(4)+4) * f and base relation by f, both capped at RELATION_MAX. The
  // giver's values are then copied to the receiver so the two sides agree.
  const std::int64_t relation =
      std::min<std::int64_t>(player[g].relation[r] + (R(4) + 4) * f, RELATION_MAX);
  const std::int64_t base = std::min<std::int64_t>(player[g].base_relation[r] + f, RELATION_MAX);
  player[g].relation[r] = To_8(relation);
  player[g].base_relation[r] = To_8(base);
  player[r].relation[g] = player[g].relation[r];
  player[r].base_relation[g] = player[g].base_relation[r];
}

void Get_Demand_Response(int j, int i, int kind, int value, int* accepted,
                         std::int16_t* statement) {
  if (!Valid(i) || !Valid(j)) return;
  // An honourable empire that j has betrayed answers with the betrayed personality's modifier. Any
  // other empire uses its own personality, capped to the table.
  const int p = Honourable(i) && player[j].betrayed[i] == 1
                    ? PERSONALITY_BETRAYED
                    : std::min<int>(player[i].personality, PERSONALITY_BETRAYED);
  // This betrayal test forces war in either branch below, whatever v is.
  const bool betrayed = Get_Player_Diplomacy_Personality(i, j) == PERSONALITY_BETRAYED;
  // The population comparison draws before the answer's own draw.
  const std::int64_t standing = (static_cast<std::int64_t>(Fleet_Comparison(j, i)) +
                                 Population_Comparison(j, i) + Tech_Comparison(j, i)) /
                                3;
  // v is the average of j's standing over i in fleet, population and technology, plus R(200), the
  // worst modifier and twice the personality modifier. The demand's cost is then subtracted.
  const std::int64_t chance = R(200);
  std::int64_t v =
      standing + chance + Find_Worst_Modifier(j, i) + 2 * personality_relation_modifiers[p];
  // Only a valid empire other than i counts as the third empire. Otherwise the war, peace and
  // break-alliance demands cost nothing extra.
  const bool third = value >= 0 && value < Players() && value != i;
  switch (kind) {
    case DEMAND_DECLARE_WAR:
      if (third) {
        const int s = player[i].treaty[value];
        // Costs: 75 to abandon a pact partner, 150 for an ally and 25 otherwise, plus half the
        // relation and a quarter of the fleet comparison. A computer target costs 25 more.
        v -= s == TREATY_NON_AGGRESSION ? 75 : s == TREATY_ALLIANCE ? 150 : 25;
        v -= player[i].relation[value] / 2;
        v -= Fleet_Comparison(i, value) / 4;
        if (!Is_Human(value)) v -= 25;
      }
      break;
    case DEMAND_MAKE_PEACE:
      if (third) {
        const int k = std::min<int>(player[value].personality, PERSONALITY_BETRAYED);
        v -= personality_relation_modifiers[k] + 80;
        // Setting v to exactly 0 makes peace with a human always accepted unless i counts as
        // betrayed.
        if (Is_Human(value)) v = 0;
      }
      break;
    case DEMAND_BREAK_ALLIANCE:
      if (third) v -= 2 * player[i].relation[value];
      break;
    case DEMAND_TRIBUTE_1:
      v -= 50;
      break;
    case DEMAND_TRIBUTE_2:
      v -= 150;
      break;
    case DEMAND_STOP_SPYING:
    case DEMAND_WITHDRAW:
      v -= 50;
      break;
    case DEMAND_TECHNOLOGY: {
      // An empire without technology values nothing.
      const std::int64_t most = Get_Max_Technology_Value(j);
      // Scaled so the most valuable technology costs 100. Example: a value of 300 against a
      // maximum of 600 costs 50.
      if (most > 0) v -= static_cast<std::int64_t>(Calc_Tech_Value(j, value)) * 100 / most;
      break;
    }
    case DEMAND_STAR: {
      const std::int64_t population = player[i].total_population;
      const std::int64_t system = Get_System_Population(value, i);
      // The cost is the system's share of i's population in thousandths, capped at 300. Example:
      // 50 of 500 costs 100. An empire with no population pays the full 300.
      v -= population > 0 ? std::min<std::int64_t>(system * 1000 / population, 300) : 300;
      break;
    }
    default:
      break;
  }
  for (int k = 0; k < 5; ++k) Adjust_Diplomat_Modifiers(j, i);
  const int s = player[j].treaty[i];
  *accepted = 0;
  // Partners react more sharply. Below -100 means war, -100..-51 breaks every treaty, -50..-26 is
  // an angry refusal and -25..-1 a plain refusal. Others go to war only below -150 and refuse
  // angrily from -150 to -76.
  if (s == TREATY_NON_AGGRESSION || s == TREATY_ALLIANCE) {
    if (v < -100 || betrayed) {
      *statement = STATEMENT_DEMAND_WAR;
      Declare_War(j, i);
    } else if (v < -50) {
      player[j].offences[i] = static_cast<std::uint8_t>(std::min(player[j].offences[i] + 1, 255));
      player[i].offences[j] = static_cast<std::uint8_t>(std::min(player[i].offences[j] + 1, 255));
      *statement = STATEMENT_DEMAND_BREAK;
      Break_Treaties(j, i);
      Break_Research(j, i);
      Break_Trade(j, i);
    } else if (v < -25) {
      Angry_Refusal(j, i, statement);
    } else if (v < 0) {
      *statement = STATEMENT_DEMAND_REFUSED;
    } else {
      *statement = STATEMENT_DEMAND_ACCEPTED;
      *accepted = 1;
    }
  } else if (v < -150 || betrayed) {
    *statement = STATEMENT_DEMAND_WAR;
    Declare_War(j, i);
  } else if (v < -75) {
    Angry_Refusal(j, i, statement);
  } else if (v < 0) {
    *statement = STATEMENT_DEMAND_REFUSED;
  } else {
    // An answer of exactly 0 counts as a yes.
    *statement = STATEMENT_DEMAND_ACCEPTED;
    *accepted = 1;
  }
  // The spies that pause are those working against the demander.
  if (*accepted == 1 && kind == DEMAND_STOP_SPYING) {
    // The pause lasts R(50) + R(50) + 10 turns.
    player[i].spying_pause[j] = static_cast<std::uint8_t>(R(50) + R(50) + 10);
  }
}
