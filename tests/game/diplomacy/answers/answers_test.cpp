#include "game/diplomacy/answers/answers.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/special/random.h"
#include "game/diplomacy/relations/relations.h"
#include "game/model/research/research.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/diplomacy_fixture.h"

namespace {

using diplotest::Smallest_Passing;
using diplotest::Snapshot;

using diplotest::kComputer;
using diplotest::kHuman;

// The order of the answer bands from the worst: refused, grade 2, grade 1,
// accepted.
int Band(int grade) {
  constexpr int kBands[4] = {0, 2, 1, 3};
  return kBands[grade];
}

class AnswersTest : public diplotest::DiplomacyTest {
 protected:
  // The computer's attitude toward the human on the topic at which the
  // test's answer just reaches the band.
  static int Attitude_For_Band(int band, int topic, const std::function<int()>& answer) {
    return Smallest_Passing(-2000, 2000, [&](int x) {
      player[kComputer].attitude[topic][kHuman] = static_cast<std::int16_t>(x);
      return Band(answer()) >= band;
    });
  }
};

TEST_F(AnswersTest, TheAcceptanceTestGradesByBandsOfTwentyFiveAndFifty) {
  const auto test = [] { return Diplomacy_Test(kComputer, kHuman, 0, 0); };
  const int refused_to_2 = Attitude_For_Band(1, 0, test);
  const int to_1 = Attitude_For_Band(2, 0, test);
  const int to_accepted = Attitude_For_Band(3, 0, test);
  // v = -75 is the first grade 2, -50 the first grade 1, 0 acceptance.
  EXPECT_EQ(to_1 - refused_to_2, 25);
  EXPECT_EQ(to_accepted - to_1, 50);
  // A charismatic human is welcome by 50 more; a repulsive one by 50 less;
  // the diplomacy application adds 30.
  const std::pair<int, int> traits[] = {{RACE_TRAIT_CHARISMATIC, -50}, {RACE_TRAIT_REPULSIVE, 50}};
  for (const auto& [trait, shift] : traits) {
    const Snapshot before;
    player[kHuman].race_specials[trait] = 1;
    EXPECT_EQ(Attitude_For_Band(3, 0, test), to_accepted + shift) << trait;
    before.Restore();
  }
  const Snapshot before;
  fixture::Learn(kHuman, 200);
  EXPECT_EQ(Attitude_For_Band(3, 0, test), to_accepted - 30);
  before.Restore();
  // The honourable computer counts the reputation twice and its betrayal
  // costs 70 where the plain one gives 20.
  player[kComputer].personality = PERSONALITY_HONOURABLE;
  player[kComputer].reputation[kHuman] = -10;
  EXPECT_EQ(Attitude_For_Band(3, 0, test), to_accepted + 20 - 20);
  player[kComputer].betrayed[kHuman] = 1;
  EXPECT_EQ(Attitude_For_Band(3, 0, test), to_accepted + 20 + 70);
  // Asking costs: all four attitudes fall by 10, the topic's by 30..59 more.
  player[kComputer].betrayed[kHuman] = 0;
  for (int topic = 0; topic < 4; ++topic) player[kComputer].attitude[topic][kHuman] = 0;
  Diplomacy_Test(kComputer, kHuman, 0, 3);
  EXPECT_EQ(+player[kComputer].attitude[0][kHuman], -10);
  EXPECT_LE(+player[kComputer].attitude[3][kHuman], -70);
  EXPECT_GE(+player[kComputer].attitude[3][kHuman], -110);
}

struct Proposal_Result {
  int grade;
  std::int16_t statement;
  int extra_kind;
  int technology, money, star, tribute;
};

Proposal_Result Propose(int kind) {
  Proposal_Result r{0, -1, -1, 0, 0, 0, 0};
  r.grade = Check_Treaty_Proposal(kComputer, kHuman, kind, &r.statement, &r.extra_kind,
                                  &r.technology, &r.money, &r.star, &r.tribute);
  return r;
}

TEST_F(AnswersTest, ProposalsThatAreNeverAcceptedAndSideTreatiesThatAreNotBargainedOver) {
  // An alliance with a relation below 50 and peace in the first nine turns
  // of a war are refused whatever the test would give.
  player[kComputer].attitude[0][kHuman] = 10000;
  player[kComputer].relation[kHuman] = 49;
  EXPECT_EQ(Propose(TREATY_ALLIANCE).grade, 0);
  player[kComputer].relation[kHuman] = 50;
  EXPECT_EQ(Propose(TREATY_ALLIANCE).grade, 3);
  Declare_War(kHuman, kComputer);
  for (const int turns : {0, 9}) {
    player[kComputer].war_turns[kHuman] = static_cast<std::uint8_t>(turns);
    player[kComputer].attitude[0][kHuman] = 10000;
    EXPECT_EQ(Propose(TREATY_PEACE).grade, 0) << turns;
  }
  player[kComputer].war_turns[kHuman] = 10;
  player[kComputer].attitude[0][kHuman] = 10000;
  const Proposal_Result peace = Propose(TREATY_PEACE);
  EXPECT_EQ(peace.grade, 3);
  EXPECT_EQ(peace.statement, STATEMENT_ACCEPT_PEACE);
  // Grades 1 and 2 of a trade or research proposal are plain refusals; only
  // the research refusal says so.
  Declare_Peace(kHuman, kComputer);
  for (const int kind : {TREATY_KIND_TRADE, TREATY_KIND_RESEARCH}) {
    for (const int band : {1, 2}) {
      const Snapshot before;
      const int threshold = kind == TREATY_KIND_TRADE ? 60 : 40;
      const int x = Attitude_For_Band(
          band, 0, [threshold] { return Diplomacy_Test(kComputer, kHuman, threshold, 0); });
      player[kComputer].attitude[0][kHuman] = static_cast<std::int16_t>(x);
      const Proposal_Result r = Propose(kind);
      EXPECT_EQ(r.grade, 0) << kind << " " << band;
      EXPECT_EQ(r.statement, kind == TREATY_KIND_TRADE ? -1 : STATEMENT_REFUSE) << kind << band;
      EXPECT_EQ(r.extra_kind, EXTRA_NONE);
      before.Restore();
    }
  }
}

TEST_F(AnswersTest, RefusalsNameTheReasonsThatHold) {
  struct Case {
    int broken, betrayed, reputation, grievance;
    std::set<int> allowed;
  };
  const Case cases[] = {
      {0, 0, 0, 0, {138}},       {1, 0, 0, 0, {138, 139}}, {0, 1, 0, 0, {138, 140}},
      {0, 0, -5, 0, {138, 141}}, {0, 0, 0, 7, {138, 148}}, {3, 1, -5, 9, {138, 139, 140, 141, 150}},
  };
  player[kComputer].personality = PERSONALITY_HONOURABLE;
  for (const Case& c : cases) {
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      Set_Random_Seed(seed);
      player[kComputer].broken_kind[kHuman] = static_cast<std::uint8_t>(c.broken);
      player[kComputer].betrayed[kHuman] = static_cast<std::uint8_t>(c.betrayed);
      player[kComputer].reputation[kHuman] = static_cast<std::int8_t>(c.reputation);
      player[kComputer].last_grievance[kHuman] = static_cast<std::uint8_t>(c.grievance);
      player[kComputer].attitude[0][kHuman] = -10000;
      const Proposal_Result r = Propose(TREATY_NON_AGGRESSION);
      EXPECT_EQ(r.grade, 0);
      seen.insert(r.statement);
    }
    EXPECT_EQ(seen, c.allowed) << c.broken << c.betrayed << c.reputation << c.grievance;
  }
}

TEST_F(AnswersTest, APeaceAcceptedWithAnExtraNamesTheDemandBothWays) {
  Declare_War(kHuman, kComputer);
  player[kComputer].war_turns[kHuman] = 20;
  player[kHuman].treasury = 5000;
  // Grade 1 asks at level 4: tribute at rate 2 or 400 (10 x 4 x 10).
  const int x = Attitude_For_Band(2, 0, [] { return Propose(TREATY_PEACE).grade; });
  player[kComputer].attitude[0][kHuman] = static_cast<std::int16_t>(x);
  const Proposal_Result r = Propose(TREATY_PEACE);
  EXPECT_EQ(r.grade, 1);
  EXPECT_EQ(r.statement, STATEMENT_COUNTER_DEMAND);
  if (r.extra_kind == EXTRA_TRIBUTE) {
    EXPECT_EQ(r.tribute, 2);
  } else {
    ASSERT_EQ(r.extra_kind, EXTRA_MONEY);
    EXPECT_EQ(r.money, 400);
  }
  for (const auto& [a, b] : {std::pair{kComputer, kHuman}, std::pair{kHuman, kComputer}}) {
    EXPECT_EQ(+player[a].demanded_money[b], r.extra_kind == EXTRA_MONEY ? r.money : 0);
    EXPECT_EQ(+player[a].demanded_tribute[b], r.extra_kind == EXTRA_TRIBUTE ? 2 : 0);
    EXPECT_EQ(+player[a].demanded_star[b], -1);
  }
}

TEST_F(AnswersTest, DemandsByLevelKindAndWhatThePayerHas) {
  const int a = kComputer;
  const int b = kHuman;
  EXPECT_EQ(Get_Demands(a, b, 0, true, true, true, true), 0);
  // Tribute: rate 1 below level 3, 2 from it, none above level 6.
  EXPECT_EQ(Get_Demands(a, b, 2, true, false, false, false), 1);
  EXPECT_EQ(+diplomacy_proposal_tribute_bribe, 1);
  EXPECT_EQ(Get_Demands(a, b, 6, true, false, false, false), 1);
  EXPECT_EQ(+diplomacy_proposal_tribute_bribe, 2);
  EXPECT_EQ(Get_Demands(a, b, 7, true, false, false, false), 0);
  EXPECT_EQ(+diplomacy_proposal_tribute_bribe, 0);
  // No star below level 6 (and none to give here).
  EXPECT_EQ(Get_Demands(a, b, 5, false, false, false, true), 0);
  EXPECT_EQ(diplomacy_proposal_system_bribe, -1);
  // Money: the demander's maintenance (at least 10) x level x 10, within
  // the payer's treasury, cut to tens below 100 and hundreds from 100, at
  // most 32,000; the level may not pass the payer's treasury / maintenance
  // / 10 (at most 10).
  struct Money {
    std::int32_t maintenance, treasury;
    int level;
    int expected;
  };
  const Money cases[] = {
      {0, 5000, 1, 100},          {0, 5000, 4, 400},     {37, 5000, 1, 300},
      {14, 290, 2, 200},          {0, 99, 1, 0},         {0, 250, 3, 0},
      {5000, 1000000, 10, 32000}, {0, 100000, 10, 1000}, {0, 100000, 12, 1000},
  };
  for (const Money& m : cases) {
    player[a].total_maintenance = m.maintenance;
    player[b].treasury = m.treasury;
    const int found = Get_Demands(a, b, m.level, false, false, true, false);
    EXPECT_EQ(found, m.expected != 0 ? 1 : 0) << m.maintenance << " " << m.treasury;
    EXPECT_EQ(diplomacy_proposal_gold_bribe, m.expected) << m.maintenance << " " << m.treasury;
  }
  // A technology the payer knows and the demander lacks and may get.
  player[a].total_maintenance = 0;
  player[b].treasury = 0;
  int offered = -1;
  for (int app = 1; app < 204 && offered < 0; ++app) {
    const Snapshot before;
    fixture::Learn(b, app);
    if (Get_Demands(a, b, 1, false, true, false, false) == 1) offered = app;
    before.Restore();
  }
  ASSERT_GT(offered, 0);
  fixture::Learn(b, offered);
  EXPECT_EQ(Get_Demands(a, b, 1, false, true, false, false), 1);
  EXPECT_EQ(+diplomacy_proposal_tech_bribe1, offered);
  fixture::Learn(a, offered);
  EXPECT_EQ(Get_Demands(a, b, 1, false, true, false, false), 0);
}

// The human's demand on the computer; the statement and whether it was
// accepted.
struct Demand_Answer {
  std::int16_t statement = -1;
  int accepted = -1;
};
Demand_Answer Demand(int kind, int value) {
  Demand_Answer d;
  Get_Demand_Response(kHuman, kComputer, kind, value, &d.accepted, &d.statement);
  return d;
}

class DemandResponseTest : public AnswersTest {
 protected:
  // The human's worst attitude toward the computer at which the demand is
  // just accepted.
  static int Acceptance_Point(int kind, int value) {
    return Smallest_Passing(-3000, 3000, [&](int x) {
      for (int t = 0; t < 4; ++t)
        player[kHuman].attitude[t][kComputer] = static_cast<std::int16_t>(x);
      return Demand(kind, value).accepted == 1;
    });
  }
  static Demand_Answer Demand_At(int kind, int value, int x) {
    const Snapshot before;
    for (int t = 0; t < 4; ++t)
      player[kHuman].attitude[t][kComputer] = static_cast<std::int16_t>(x);
    const Demand_Answer d = Demand(kind, value);
    before.Restore();
    return d;
  }
};

TEST_F(DemandResponseTest, EachKindWeighsItsOwnCost) {
  // Against the withdrawal (-50), the other kinds' costs: tribute at rate 1
  // the same, at rate 2 100 more, spying the same; war on a computer at
  // peace with the computer 25 + 25 + half the relation + a quarter of the
  // fleet comparison more than 50; making peace with an empire of
  // personality 3 80 + 0 - 50 more; breaking with the third empire twice
  // the relation - 50.
  const int third = 2;
  player[kComputer].relation[third] = 20;
  player[third].relation[kComputer] = 20;
  const int withdraw = Acceptance_Point(DEMAND_WITHDRAW, 0);
  const int fleet = Fleet_Comparison(kComputer, third);
  struct Case {
    int kind, value, extra;
  };
  const Case cases[] = {
      {DEMAND_TRIBUTE_1, 0, 0},
      {DEMAND_TRIBUTE_2, 0, 100},
      {DEMAND_STOP_SPYING, third, 0},
      {DEMAND_DECLARE_WAR, third, 25 + 25 + 10 + fleet / 4 - 50},
      {DEMAND_MAKE_PEACE, third, 80 - 50},
      {DEMAND_BREAK_ALLIANCE, third, 40 - 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Acceptance_Point(c.kind, c.value) - withdraw, c.extra) << c.kind;
  }
  // Making peace with a human is never worth anything: v becomes 0, accepted
  // however the human stands.
  EXPECT_EQ(Demand_At(DEMAND_MAKE_PEACE, 3, -3000).accepted, 0);
  player[3].objective = OBJECTIVE_HUMAN;
  EXPECT_EQ(Demand_At(DEMAND_MAKE_PEACE, 3, -3000).accepted, 1);
  // An accepted demand to stop spying pauses the computer's spies against
  // the demander.
  const int x = Acceptance_Point(DEMAND_STOP_SPYING, third);
  for (int t = 0; t < 4; ++t) player[kHuman].attitude[t][kComputer] = static_cast<std::int16_t>(x);
  ASSERT_EQ(Demand(DEMAND_STOP_SPYING, third).accepted, 1);
  EXPECT_GE(+player[kComputer].spying_pause[kHuman], 12);
  EXPECT_EQ(+player[kComputer].spying_pause[third], 0);
  // Each demand costs the demander 50 on every attitude.
  EXPECT_EQ(+player[kHuman].attitude[2][kComputer], x - 50);
}

// The answer's standing draws the population comparison first and its own
// chance after it: the acceptance point moves by exactly those two draws,
// whatever the seed.
TEST_F(DemandResponseTest, ThePopulationDrawComesBeforeTheAnswersOwn) {
  player[kHuman].total_population = 300;
  player[kComputer].total_population = 100;
  std::set<int> sums;
  for (std::uint32_t seed : {1u, 77u, 4096u, 123457u, 999331u}) {
    Set_Random_Seed(seed);
    const int population = Population_Comparison(kHuman, kComputer);
    const int chance = static_cast<int>(Random(200));
    const int standing =
        (Fleet_Comparison(kHuman, kComputer) + population + Tech_Comparison(kHuman, kComputer)) /
            3 +
        chance;
    Set_Random_Seed(seed);
    sums.insert(Acceptance_Point(DEMAND_WITHDRAW, 0) + standing);
  }
  EXPECT_EQ(sums.size(), 1u);
}

TEST_F(DemandResponseTest, AnswersWithAndWithoutAPact) {
  struct Case {
    int state;
    int below;  // the answer at the acceptance point less this
    int statement;
  };
  const Case cases[] = {
      {TREATY_NONE, 0, STATEMENT_DEMAND_ACCEPTED},
      {TREATY_NONE, 1, STATEMENT_DEMAND_REFUSED},
      {TREATY_NONE, 75, STATEMENT_DEMAND_REFUSED},
      {TREATY_NONE, 76, STATEMENT_DEMAND_ANGRY},
      {TREATY_NONE, 150, STATEMENT_DEMAND_ANGRY},
      {TREATY_NONE, 151, STATEMENT_DEMAND_WAR},
      {TREATY_NON_AGGRESSION, 0, STATEMENT_DEMAND_ACCEPTED},
      {TREATY_NON_AGGRESSION, 25, STATEMENT_DEMAND_REFUSED},
      {TREATY_NON_AGGRESSION, 26, STATEMENT_DEMAND_ANGRY},
      {TREATY_ALLIANCE, 50, STATEMENT_DEMAND_ANGRY},
      {TREATY_ALLIANCE, 51, STATEMENT_DEMAND_BREAK},
      {TREATY_ALLIANCE, 100, STATEMENT_DEMAND_BREAK},
      {TREATY_ALLIANCE, 101, STATEMENT_DEMAND_WAR},
  };
  for (const Case& c : cases) {
    const Snapshot before;
    player[kHuman].treaty[kComputer] = static_cast<std::uint8_t>(c.state);
    player[kComputer].treaty[kHuman] = static_cast<std::uint8_t>(c.state);
    const int point = Acceptance_Point(DEMAND_TRIBUTE_1, 0);
    for (int t = 0; t < 4; ++t) {
      player[kHuman].attitude[t][kComputer] = static_cast<std::int16_t>(point - c.below);
    }
    const Demand_Answer d = Demand(DEMAND_TRIBUTE_1, 0);
    EXPECT_EQ(d.statement, c.statement) << c.state << " " << c.below;
    EXPECT_EQ(d.accepted, c.statement == STATEMENT_DEMAND_ACCEPTED ? 1 : 0);
    if (c.statement == STATEMENT_DEMAND_WAR) {
      EXPECT_TRUE(Treaty_Is_War(player[kHuman].treaty[kComputer]));
    } else if (c.statement == STATEMENT_DEMAND_BREAK) {
      EXPECT_EQ(+player[kHuman].treaty[kComputer], TREATY_NONE);
      EXPECT_EQ(+player[kHuman].offences[kComputer], 1);
    } else if (c.statement == STATEMENT_DEMAND_ANGRY) {
      EXPECT_EQ(+player[kHuman].base_relation[kComputer], -10);
      EXPECT_EQ(+player[kComputer].base_relation[kHuman], -10);
      EXPECT_EQ(+player[kComputer].offences[kHuman], 1);
    }
    before.Restore();
  }
  // A betrayed honourable computer answers every demand with war.
  player[kComputer].personality = PERSONALITY_HONOURABLE;
  player[kComputer].betrayed[kHuman] = 1;
  player[kHuman].betrayed[kComputer] = 1;
  EXPECT_EQ(Demand_At(DEMAND_TRIBUTE_1, 0, 3000).statement, STATEMENT_DEMAND_WAR);
}

TEST_F(AnswersTest, GiftsAreWorthWhatTheGiverCanSpare) {
  struct Case {
    int kind, value;
    std::int32_t maintenance;
    int worth;
    int statement;
  };
  const Case cases[] = {
      {GIFT_MONEY, 99, 0, 0, STATEMENT_THANKS_MONEY},
      {GIFT_MONEY, 250, 0, 2, STATEMENT_THANKS_MONEY},
      {GIFT_MONEY, 250, 25, 1, STATEMENT_THANKS_MONEY},
      {GIFT_MONEY, 100000, 0, 8, STATEMENT_THANKS_MONEY},
      {GIFT_TRIBUTE, 1, 0, 2, STATEMENT_THANKS_TRIBUTE},
  };
  for (const Case& c : cases) {
    const Snapshot before;
    player[kHuman].total_maintenance = c.maintenance;
    player[kComputer].turns_since_proposal[kHuman] = 40;
    std::int16_t statement = 0;
    Get_Gift_Response(kHuman, kComputer, c.kind, c.value, &statement);
    EXPECT_EQ(statement, c.statement);
    EXPECT_EQ(+player[kComputer].last_gift_kind[kHuman], c.kind);
    const int gain = player[kHuman].relation[kComputer];
    EXPECT_GE(gain, 5 * c.worth) << c.value;
    EXPECT_LE(gain, 8 * c.worth) << c.value;
    EXPECT_EQ(+player[kComputer].relation[kHuman], gain);
    EXPECT_EQ(+player[kComputer].base_relation[kHuman], c.worth);
    EXPECT_EQ(+player[kComputer].turns_since_proposal[kHuman], c.worth == 0 ? 40 : 40 / c.worth);
    before.Restore();
  }
}

TEST_F(AnswersTest, BrokenTreatiesAndWarAreAnswered) {
  // A computer of personality 5 rarely retaliates; the betrayal is noted
  // both ways whatever it says.
  player[kComputer].personality = 5;
  std::int16_t s = 0;
  Get_Break_Treaty_Message(kHuman, kComputer, &s);
  EXPECT_TRUE(s == STATEMENT_BROKEN_PACT || s == STATEMENT_BROKEN_PACT_WAR);
  EXPECT_EQ(+player[kHuman].betrayed[kComputer], 1);
  EXPECT_EQ(+player[kComputer].betrayed[kHuman], 1);
  // An honourable computer answers a pact partner's declaration of war,
  // when it did not betray him, with its own statement.
  player[kComputer].personality = PERSONALITY_HONOURABLE;
  Start_Treaty(kHuman, kComputer, TREATY_NON_AGGRESSION);
  player[kHuman].betrayed[kComputer] = 0;
  Get_Declare_War_Message(kHuman, kComputer, &s);
  EXPECT_EQ(s, STATEMENT_WAR_BY_HONOURABLE_ALLY);
  player[kHuman].betrayed[kComputer] = 1;
  Get_Declare_War_Message(kHuman, kComputer, &s);
  EXPECT_EQ(s, STATEMENT_WAR_DECLARED);
}

}  // namespace
