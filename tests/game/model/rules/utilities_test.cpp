#include "game/model/rules/utilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

#include "engine/special/random.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class UtilitiesTest : public GalaxyTest {};

TEST_F(UtilitiesTest, StarNamesFallBackToTheAttackersHome) {
  Add_Star(10, 10, "Sol");
  Add_Star(40, 10, "Ceti");
  EXPECT_STREQ(Star_Name(1), "Ceti");
  for (int bad : {-1, -100, 2, 71, 500}) EXPECT_STREQ(Star_Name(bad), "Zirodia") << bad;
  EXPECT_EQ(Star_To_Monster(0), 1);
  EXPECT_EQ(Star_To_Monster(14), 5);
}

TEST_F(UtilitiesTest, RandomPicksDrawOncePerCandidate) {
  const int s = Add_Star(10, 10);
  for (int i = 0; i < 5; ++i) Add_Colony(i % 2, Add_Planet(s));
  // Colonies 0, 2 and 4 belong to player 0: three draws of 1, 2 and 3.
  for (std::uint32_t seed : {1u, 5u, 77u, 991u}) {
    Set_Random_Seed(seed);
    const bool a = Random(1) == 1, b = Random(2) == 1, c = Random(3) == 1;
    const std::uint32_t after = Get_Random_Seed();
    const int expected = c ? 4 : (b ? 2 : (a ? 0 : -1));
    Set_Random_Seed(seed);
    EXPECT_EQ(Pick_Random_Colony(0), expected);
    EXPECT_EQ(Get_Random_Seed(), after);
  }
  Set_Random_Seed(3);
  EXPECT_EQ(Pick_Random_Colony(5), -1);
  EXPECT_EQ(Get_Random_Seed(), 3u);

  // Players still in the game.
  New_Galaxy(4);
  player[1].eliminated = 1;
  Set_Random_Seed(8);
  const bool p0 = Random(1) == 1, p2 = Random(2) == 1, p3 = Random(3) == 1;
  const std::uint32_t after = Get_Random_Seed();
  Set_Random_Seed(8);
  EXPECT_EQ(Pick_Random_Player(), p3 ? 3 : (p2 ? 2 : (p0 ? 0 : -1)));
  EXPECT_EQ(Get_Random_Seed(), after);
}

TEST_F(UtilitiesTest, CapitalOrARandomColony) {
  const int s = Add_Star(10, 10);
  Add_Colony(1, Add_Planet(s));
  const int a = Add_Colony(0, Add_Planet(s));
  const int b = Add_Colony(0, Add_Planet(s));
  colony[b].building[BUILDING_CAPITAL] = 1;
  EXPECT_EQ(Player_Capitol_World(0), b);
  colony[b].building[BUILDING_CAPITAL] = 0;
  Set_Random_Seed(50);
  const int picked = Player_Capitol_World(0);
  EXPECT_TRUE(picked == a || picked == b);
  EXPECT_EQ(Player_Capitol_World(3), -1);
}

TEST_F(UtilitiesTest, RedPrefixOnlyForNegativeValues) {
  EXPECT_STREQ(Red_If_Negative_Fmt_String(-3),
               "\x1b"
               "2");
  EXPECT_STREQ(Red_If_Negative_Fmt_String(0), Z_Strings(ZS_EMPTY));
}

class MindControlTest : public UtilitiesTest {
 protected:
  void SetUp() override {
    UtilitiesTest::SetUp();
    system_ = Add_Star(100, 100);
    target_ = Add_Colony(1, Add_Planet(system_));
    player[0].race_specials[RACE_TRAIT_MIND_CONTROL] = 1;
    cruiser_ = Add_Ship(0, system_, 2);
    for (int id : {ZS_MIND_CONTROL_UNKNOWN, ZS_MIND_CONTROL_NO_SHIPS, ZS_MIND_CONTROL_GUARDED,
                   ZS_MIND_CONTROL_TELEPATHS}) {
      texts_.push_back("refusal " + std::to_string(id));
      strings[id] = texts_.back().data();
    }
  }
  // The refusal shown by the explaining form ("" when allowed).
  std::string Refusal() {
    Start_Service_Log();
    const bool allowed = Player_Can_Mind_Control_Colony_With_Help(0, target_);
    EXPECT_EQ(allowed, Player_Can_Mind_Control_Colony(0, target_));
    const auto boxes = Service_Calls("Message_Box");
    EXPECT_EQ(boxes.size(), allowed ? 0u : 1u);
    return boxes.empty() ? "" : boxes[0].text;
  }
  int system_, target_, cruiser_;
  std::deque<std::string> texts_;  // stable addresses
};

TEST_F(MindControlTest, TestsInOrderAndTheFirstFailureExplained) {
  EXPECT_EQ(Refusal(), "");
  // The owner is a telepath too.
  player[1].race_specials[RACE_TRAIT_MIND_CONTROL] = 1;
  EXPECT_EQ(Refusal(), "refusal " + std::to_string(ZS_MIND_CONTROL_TELEPATHS));
  // A guarding leader of the owner comes first: a colony leader at the star
  // or a ship officer whose ship is there, arrived.
  const int guard = Add_Ship(1, system_);
  Hire_Leader(5, 1, LEADER_SHIP_OFFICER);
  Give_Leader_Skill(5, SKILL_ASSASSIN);
  Post_Officer(5, guard);
  EXPECT_EQ(Refusal(), "refusal " + std::to_string(ZS_MIND_CONTROL_GUARDED));
  leaders[5].eta = 2;  // not arrived: no guard
  EXPECT_EQ(Refusal(), "refusal " + std::to_string(ZS_MIND_CONTROL_TELEPATHS));
  leaders[5].eta = 0;
  // The ship must be a cruiser or larger, at rest in orbit.
  ship[cruiser_].design.hull = 1;
  EXPECT_EQ(Refusal(), "refusal " + std::to_string(ZS_MIND_CONTROL_NO_SHIPS));
  ship[cruiser_].design.hull = 4;
  ship[cruiser_].status = SHIP_ORDERED;
  EXPECT_EQ(Refusal(), "refusal " + std::to_string(ZS_MIND_CONTROL_NO_SHIPS));
  player[0].race_specials[RACE_TRAIT_MIND_CONTROL] = 0;
  EXPECT_EQ(Refusal(), "refusal " + std::to_string(ZS_MIND_CONTROL_UNKNOWN));
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(UtilitiesTest, DerelictGivesTheNearestBeamAboveTheBestAndTheBestShield) {
  New_Galaxy(3);
  const auto derelict = [] {
    std::int16_t values[2] = {-1, -1};
    std::int16_t count = -1;
    Get_Derelict_Applications(0, values, &count);
    return std::vector<int>(values, values + count);
  };
  // Nobody fields a beam above the basic one, nor a shield.
  EXPECT_EQ(derelict(), (std::vector<int>{100}));
  // Knowing that beam, the player gets the later of the two closest above.
  Learn(0, APP_BEAM_SHIPS);
  EXPECT_EQ(derelict(), (std::vector<int>{70}));
  // Another empire fields weapon row 10 and shield row 3.
  Learn(1, 54);
  Learn(2, 35);
  EXPECT_EQ(derelict(), (std::vector<int>{54, 35}));
  // A best beam of the unlinked field counts as row 10.
  Learn(1, APP_HERO_BEAM);
  EXPECT_EQ(derelict(), (std::vector<int>{54, 35}));
  Learn(0, 54);
  Learn(0, 35);
  EXPECT_EQ(derelict(), (std::vector<int>{}));
}

TEST_F(UtilitiesTest, DeveloperChecksNeverWait) {
  EXPECT_EQ(qgetch(), 0);
  __assertqa("1 == 2", "somewhere.cpp", 12);
  __assertqa("a very long expression that does not fit on the line at all", "file.cpp", 3);
}

}  // namespace
