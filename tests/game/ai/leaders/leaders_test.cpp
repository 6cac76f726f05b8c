// The computer players' leaders: hiring the offered leader, posting ship
// officers on the best warship and colony leaders where they count most.
#include "game/ai/leaders/leaders.h"

#include <gtest/gtest.h>

#include "game/ai/planning/planning.h"
#include "game/model/leader.h"
#include "game/model/settings.h"
#include "game/services/ai.h"
#include "tests/game/ai/planning_fixture.h"

namespace {

using aitest::Warship;

// Players: 0 human, 1 computer with a colony at A.
class AiLeadersTest : public aitest::PlanningTest {
 protected:
  // Star A holds player 1's only colony; B, a parsec-and-a-half east at the same height, starts
  // empty and serves as the far star or a second colony site.
  void SetUp() override {
    PlanningTest::SetUp();
    a = fixture::Add_Star(100, 100);
    b = fixture::Add_Star(160, 100);
    fixture::Add_Colony(1, fixture::Add_Planet(a), 4);
  }
  // Leader l offered to player 1 with the skill masks.
  void Offer(int l, int kind, std::uint32_t general, std::uint32_t special) {
    // Status starts as not in play; the tests read the status afterwards to tell an offer that was
    // left standing from one that was taken.
    leaders[l].kind = static_cast<std::uint8_t>(kind);
    leaders[l].general_skills = general;
    leaders[l].special_skills = special;
    leaders[l].owner = 1;
    leaders[l].status = LEADER_STATUS_NOT_IN_PLAY;
    player[1].offered_leader = static_cast<std::int8_t>(l);
  }
  int a = 0;
  int b = 0;
};

// Each case offers leader 5 with the treasury exactly 51 above its price, so a hire must leave
// exactly 51 behind. A refusal must leave the price untouched. Either way, the offer slot is
// cleared.
TEST_F(AiLeadersTest, WantedLeadersHiredWhenTheTreasuryAllows) {
  struct Case {
    const char* what;
    int kind;
    std::uint32_t general;
    std::uint32_t special;
    bool hyper;
    bool repulsive;
    bool hired;
  } cases[] = {
      {"a wanted general skill", 1, 1u << 8, 0, false, false, true},
      {"only skills nobody wants", 1, (1u << 2) | (1u << 20), 0xFFFFFFFFu, false, false, false},
      {"a research skill", 1, 1u << 12, 0, false, false, true},
      {"a research skill after the last fields", 1, 1u << 12, 0, true, false, false},
      {"a diplomat", 0, 1u << 19, 0, false, false, true},
      {"a diplomat for a repulsive race", 0, 1u << 19, 0, false, true, false},
      {"an officer's wanted skill", 0, 0, 1u << 14, false, false, true},
      {"a colony leader's skill of that bit", 1, 0, 1u << 14, false, false, false},
  };
  for (const Case& k : cases) {
    // Wiping every leader and marking it unowned keeps one case's hire from changing the next
    // case's choice.
    for (int l = 0; l < NUM_LEADERS; ++l) leaders[l] = {};
    for (int l = 0; l < NUM_LEADERS; ++l) leaders[l].owner = -1;
    Offer(5, k.kind, k.general, k.special);
    player[1].no_more_research = k.hyper ? 1 : 0;
    player[1].race_specials[RACE_TRAIT_REPULSIVE] = k.repulsive ? 1 : 0;
    // The price is read before planning runs, and the expectations assume hiring deducts exactly
    // this amount.
    const std::int32_t cost = Calculate_Officer_Cost(1, 5);
    player[1].treasury = cost + 51;
    Compute_AI_Data();
    Do_AI_Leaders();
    // The offer is answered in every case, whether it is hired or declined.
    EXPECT_EQ(+player[1].offered_leader, -1) << k.what;
    if (k.hired) {
      EXPECT_EQ(+leaders[5].owner, 1) << k.what;
      EXPECT_NE(+leaders[5].status, LEADER_STATUS_OFFERED) << k.what;
      EXPECT_EQ(+player[1].treasury, 51) << k.what;
    } else {
      EXPECT_EQ(+player[1].treasury, cost + 51) << k.what;
    }
  }
  // 50 or less to spare: not hired.
  Offer(6, 1, 1u << 8, 0);
  const std::int32_t cost = Calculate_Officer_Cost(1, 6);
  // This is one less than the margin above, so a spare of exactly 50 is refused.
  player[1].treasury = cost + 50;
  Compute_AI_Data();
  Do_AI_Leaders();
  EXPECT_EQ(+player[1].treasury, cost + 50);
  // Unlike the declined cases, the offer is not withdrawn here: the leader is left offered.
  EXPECT_EQ(+leaders[6].status, LEADER_STATUS_OFFERED);
}

// The small ship has hull 1, and both big and seasoned have hull 3, but only seasoned has
// experience. The colony ship's 500 experience does not matter, since only warships are
// candidates.
TEST_F(AiLeadersTest, OfficersGoToTheBestEquippedMostExperiencedWarship) {
  const int small = Warship(1, a, 1);
  const int big = Warship(1, a, 3);
  const int seasoned = Warship(1, a, 3);
  ship[seasoned].crew_experience = 50;
  const int settler = fixture::Add_Ship(1, a, 4, SHIP_TYPE_COLONY);
  ship[settler].crew_experience = 500;
  fixture::Hire_Leader(7, 1, LEADER_SHIP_OFFICER);
  Compute_AI_Data();
  Do_AI_Leaders();
  EXPECT_EQ(+leaders[7].location, seasoned);
  EXPECT_EQ(+ship[seasoned].officer, 7);
  EXPECT_EQ(+ship[small].officer, -1);
  EXPECT_EQ(+ship[big].officer, -1);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

// At first, own and equal match in hull and experience (0), so the officer stays. The far ship's
// 900 experience at B never draws it away.
TEST_F(AiLeadersTest, AnOfficerMovesOnlyToAStrictlyMoreExperiencedShipBeside) {
  const int own = Warship(1, a, 2);
  const int equal = Warship(1, a, 2);
  const int far = Warship(1, b, 2);
  ship[far].crew_experience = 900;
  fixture::Hire_Leader(8, 1, LEADER_SHIP_OFFICER);
  fixture::Post_Officer(8, own);
  Compute_AI_Data();
  Do_AI_Leaders();
  EXPECT_EQ(+leaders[8].location, own);
  // The ship beside it gains experience: the officer moves.
  ship[equal].crew_experience = 10;
  // Planning data is not recomputed; the changed experience alone makes the move.
  Do_AI_Leaders();
  EXPECT_EQ(+leaders[8].location, equal);
  EXPECT_EQ(+ship[equal].officer, 8);
  EXPECT_EQ(+ship[own].officer, -1);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

// In these masks, skill n sits at bit 2n: skill 4 at bit 8, skill 3 at bit 6.
TEST_F(AiLeadersTest, ColonyLeadersGoWhereTheirSkillCountsMost) {
  // An industry leader (skill 4): the star with the most industry.
  const int rich = fixture::Add_Colony(1, fixture::Add_Planet(b), 8);
  aitest::Calculate_Colonies();
  // Industry is forced after the colony calculation, so that the recalculation does not overwrite
  // it, and B outranks A.
  colony[rich].industry = 40;
  fixture::Hire_Leader(9, 1, LEADER_COLONY_LEADER);
  leaders[9].special_skills = 1u << 8;
  Compute_AI_Data();
  Do_AI_Leaders();
  EXPECT_EQ(+leaders[9].location, b);
  EXPECT_EQ(+star[b].colony_leader[1], 9);
  // A leader without any counted skill stays in the pool.
  fixture::Hire_Leader(10, 1, LEADER_COLONY_LEADER);
  leaders[10].special_skills = 1u << 6;  // skill 3 counts nowhere
  // Again planning is not recomputed before this second pass.
  Do_AI_Leaders();
  EXPECT_EQ(+leaders[10].location, -1);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

// Player 0 is human, so neither its unposted officer nor its standing offer may be touched.
TEST_F(AiLeadersTest, HumansAndTheirLeadersAreLeftAlone) {
  fixture::Hire_Leader(11, 0, LEADER_SHIP_OFFICER);
  Warship(0, a, 2);
  player[0].offered_leader = 12;
  Compute_AI_Data();
  Do_AI_Leaders();
  EXPECT_EQ(+leaders[11].location, -1);
  EXPECT_EQ(+player[0].offered_leader, 12);
}

}  // namespace
