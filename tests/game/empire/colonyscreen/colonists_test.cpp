// Colonists picked up, given jobs and sent to other colonies on fixture
// colonies: the cluster taken from the clicked unit on, the job rules for
// natives, androids and farmers (counted where the unit is to work), the
// only colonist kept, the moves to another colony and the texts shown; and
// the colony list of the transport popup.
#include "game/empire/colonyscreen/colonists/colonists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/empire/colonyscreen/colonists/transport.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/model/access/planets.h"
#include "game/model/colonize/settlers.h"
#include "game/model/service_log.h"
#include "tests/game/empire/colonyscreen/colony_fixture.h"
#include "tests/support/packed_value.h"
#include "tests/support/service_texts.h"

namespace colonyscreen_test {
namespace {

using testenv::Value;

class ColonistsTest : public ColonyFixture {};

using testenv::Last_Text;

TEST_F(ColonistsTest, APickUpTakesTheClickedColonistAndTheIdenticalOnesAfterIt) {
  // Units 0..4 farmers; 2 becomes a scientist: picking unit 1 takes 1, 3, 4.
  Set_Job(0, 2, JOB_SCIENTIST);
  Get_Cluster(0, 1);
  EXPECT_EQ(cluster_colony_n, 0);
  for (int u = 0; u < 10; ++u) {
    EXPECT_EQ(Pop_Assigned(colony[0].pop_unit[u]), u != 1 && u != 3 && u != 4) << "unit " << u;
  }
  EXPECT_EQ(Get_First_Unemployed(0), 1);
  EXPECT_EQ(Get_Num_Unemployed(0), 3);
  Clear_Cluster();
  EXPECT_EQ(Get_Num_Unemployed(0), 0);
  EXPECT_EQ(cluster_colony_n, -1);
}

TEST_F(ColonistsTest, NativesStayWhereTheyAre) {
  colony[0].pop_unit[4] = Make_Pop_Unit(RACE_CODE_NATIVE, 0, JOB_FARMER);
  Get_Cluster(0, 4);
  EXPECT_EQ(cluster_colony_n, -1);
  EXPECT_EQ(Get_Num_Unemployed(0), 0);
  EXPECT_EQ(Last_Text("Message_Box"), Z_Strings(ZS_NATIVES_STAY));
}

TEST_F(ColonistsTest, JobRulesRefuseWithTheirTexts) {
  colony[0].pop_unit[0] = Make_Pop_Unit(RACE_CODE_NATIVE, 0, JOB_FARMER);
  colony[0].pop_unit[1] = Make_Pop_Unit(RACE_CODE_ANDROID, 0, JOB_WORKER);
  const struct {
    int unit, job;
    int farmable;
    bool given;
    int text;
  } cases[] = {
      {0, JOB_WORKER, 255, false, ZS_NATIVES_FARM_ONLY},
      {0, JOB_FARMER, 255, true, 0},
      {1, JOB_SCIENTIST, 255, false, ZS_ANDROIDS_KEEP_JOBS},
      {5, JOB_FARMER, 0, false, ZS_JOB_FULL},  // nothing grows here
      {5, JOB_FARMER, 4, false, ZS_JOB_FULL},  // four farmers already (unit 1 an android)
      {5, JOB_FARMER, 5, true, 0},
      {6, JOB_SCIENTIST, 0, true, 0},
  };
  for (const auto& c : cases) {
    Start_Service_Log();
    colony[0].farmable = static_cast<std::uint8_t>(c.farmable);
    const std::uint32_t before = colony[0].pop_unit[c.unit];
    EXPECT_EQ(Give_Colonist_New_Job(0, c.unit, c.job), c.given) << "unit " << c.unit;
    if (c.given) {
      EXPECT_EQ(Pop_Job(colony[0].pop_unit[c.unit]), c.job);
      EXPECT_TRUE(Pop_Assigned(colony[0].pop_unit[c.unit]));
      EXPECT_TRUE(Service_Calls("Message_Box").empty());
    } else {
      EXPECT_EQ(Value(colony[0].pop_unit[c.unit]), before);
      EXPECT_EQ(Last_Text("Message_Box"), Z_Strings(c.text));
    }
  }
}

TEST_F(ColonistsTest, WorkersDroppedOnTheFarmRowOfABarrenColonyStayPickedUp) {
  Get_Cluster(0, 5);  // the workers 5, 6, 7
  ASSERT_EQ(Get_Num_Unemployed(0), 3);
  colony[0].farmable = 0;  // nothing grows here
  Send_Cluster(0, JOB_FARMER);
  EXPECT_EQ(Get_Num_Unemployed(0), 3);
  EXPECT_EQ(cluster_colony_n, 0);
  EXPECT_EQ(Last_Text("Message_Box"), Z_Strings(ZS_JOB_FULL));
  // On the scientists' row they go to work.
  Send_Cluster(0, JOB_SCIENTIST);
  EXPECT_EQ(Get_Num_Unemployed(0), 0);
  EXPECT_EQ(Sum_Colonists(0, JOB_SCIENTIST, -1, -1, -1, -1), 5);
  EXPECT_EQ(cluster_colony_n, -1);
}

TEST_F(ColonistsTest, ColonistsMoveToAnotherColonyOfTheStarAndTheMoveIsReported) {
  const int before_target = colony[1].population;
  Get_Cluster(0, 8);  // the scientists 8, 9
  Send_Cluster(1, -1);
  EXPECT_EQ(Value(colony[0].population), 8);
  EXPECT_EQ(Value(colony[1].population), before_target + 2);
  EXPECT_EQ(Sum_Colonists(1, JOB_SCIENTIST, -1, -1, -1, -1), 2);
  EXPECT_EQ(cluster_colony_n, -1);
  const auto boxes = Service_Calls("Text_Box");
  ASSERT_FALSE(boxes.empty());
  const std::string& text = boxes.back().text;
  EXPECT_NE(text.find("2 x"), std::string::npos) << text;
  // Both planets named, the source before the target.
  const std::string from = Get_Planet_Name(colony[0].planet);
  const std::string to = Get_Planet_Name(colony[1].planet);
  ASSERT_NE(from, to);
  const std::size_t at_from = text.find(from), at_to = text.find(to);
  EXPECT_NE(at_from, std::string::npos) << text;
  EXPECT_NE(at_to, std::string::npos) << text;
  EXPECT_LT(at_from, at_to) << text;
}

TEST_F(ColonistsTest, ADropOnAnotherColonyCountsTheFarmsThere) {
  // The source cannot farm, the target can: workers become its farmers.
  Get_Cluster(0, 5);
  colony[0].farmable = 0;
  colony[1].farmable = 255;
  Send_Cluster(1, JOB_FARMER);
  EXPECT_EQ(Sum_Colonists(1, JOB_FARMER, -1, -1, -1, -1), 6);
  EXPECT_EQ(Value(colony[0].population), 7);
  // And the other way round: the target's own rule refuses the scientists.
  int scientist = 0;
  while (Pop_Job(colony[0].pop_unit[scientist]) != JOB_SCIENTIST) ++scientist;
  Get_Cluster(0, scientist);
  colony[0].farmable = 255;
  colony[1].farmable = 0;
  const int picked = Get_Num_Unemployed(0);
  Send_Cluster(1, JOB_FARMER);
  EXPECT_EQ(Get_Num_Unemployed(0), picked);
  EXPECT_EQ(Last_Text("Message_Box"), Z_Strings(ZS_JOB_FULL));
}

TEST_F(ColonistsTest, TheOnlyColonistOfAColonyIsKeptWithItsReason) {
  colony[1].population = 1;
  colony[1].pop_unit[0] = Make_Pop_Unit(0, 0, JOB_WORKER);
  Get_Cluster(1, 0);
  Send_Cluster(0, -1);
  EXPECT_EQ(Value(colony[1].population), 1);
  EXPECT_EQ(Get_Num_Unemployed(1), 1);
  const auto boxes = Service_Calls("Text_Box");
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().text.find(Z_Strings(ZS_ONLY_COLONIST)), std::string::npos);
}

// The refusal's box counts the colonists already moved: the drop ends
// there, with no report of the move after it.
TEST_F(ColonistsTest, ARefusalAfterSomeMovedEndsTheDropAtItsReason) {
  colony[1].population = 2;
  colony[1].pop_unit[0] = Make_Pop_Unit(0, 0, JOB_WORKER);
  colony[1].pop_unit[1] = Make_Pop_Unit(0, 0, JOB_WORKER);
  Get_Cluster(1, 0);
  ASSERT_EQ(Get_Num_Unemployed(1), 2);
  Send_Cluster(0, -1);
  EXPECT_EQ(Value(colony[1].population), 1);
  const auto boxes = Service_Calls("Text_Box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(Z_Strings(ZS_ONLY_COLONIST)), std::string::npos) << boxes[0].text;
}

TEST_F(ColonistsTest, AMoveToAnotherStarAsksFirstAndANoKeepsThemWithTheGenericText) {
  // The other star is a turn away: the question comes, headless it is "no".
  player[0].freighters = 50;
  Get_Cluster(0, 8);
  Send_Cluster(far_colony, -1);
  EXPECT_EQ(Value(colony[0].population), 10);
  EXPECT_EQ(Get_Num_Unemployed(0), 2);
  EXPECT_FALSE(Service_Calls("Confirmation_Box").empty());
}

TEST_F(ColonistsTest, FreightersShortListTheirReason) {
  player[0].freighters = 0;
  Get_Cluster(0, 8);
  s_settle_check k{};
  Pop_Tries_To_Settle(0, 8, far_colony, &k);
  ASSERT_EQ(k.ok, 0);
  Send_Cluster(far_colony, -1);
  EXPECT_EQ(Get_Num_Unemployed(0), 2);
  const auto boxes = Service_Calls("Text_Box");
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().text.find(Z_Strings(ZS_FEW_FREIGHTERS)), std::string::npos)
      << boxes.back().text;
}

TEST_F(ColonistsTest, TheColonyListHoldsThePlayersColoniesAndRoomForTheEnd) {
  EXPECT_EQ(Build_Global_Colony_List(), 3);  // 0, 1 and the far one; not the outpost
  EXPECT_EQ(g_colony_list_ptr[0], 0);
  EXPECT_EQ(g_colony_list_ptr[3], -1);
  EXPECT_EQ(g_colony_list_ptr[COLONY_LIST_SIZE - 1], -1);
  // Every record the player's: the end mark still fits.
  NUM_COLONIES = MAX_COLONIES;
  for (int c = 0; c < MAX_COLONIES; ++c) {
    colony[c].owner = 0;
    colony[c].outpost = 0;
  }
  EXPECT_EQ(Build_Global_Colony_List(), MAX_COLONIES);
  EXPECT_EQ(g_colony_list_ptr[MAX_COLONIES], -1);
  // Colonize_Planet refuses without a free record.
  EXPECT_FALSE(Colonize_Planet(2));
}

TEST_F(ColonistsTest, TheListsTopRowAndScrollBarStayInRange) {
  colony_list_count = 8;
  colony_list_first = 0;
  Increment_First(XPORT_ROWS);
  EXPECT_EQ(colony_list_first, 0);
  Decrement_First(XPORT_ROWS);
  Decrement_First(XPORT_ROWS);
  Decrement_First(XPORT_ROWS);
  EXPECT_EQ(colony_list_first, 2);
  EXPECT_EQ(slider_bar_position, 0);
  // The summary's ten rows with a position the popup left.
  Decrement_First(10);
  EXPECT_EQ(colony_list_first, 2);
  colony_list_count = 12;
  colony_list_first = 0;
  Increment_First(10);
  EXPECT_EQ(colony_list_first, 0);
  EXPECT_EQ(slider_bar_position, 2);
  std::int16_t top = 0, slider = 1;
  Update_First(10, &top, &slider);
  EXPECT_EQ(top, 1);
  colony_list_count = 3;
  Update_First(6, &top, &slider);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(slider, -1);
}

}  // namespace
}  // namespace colonyscreen_test
