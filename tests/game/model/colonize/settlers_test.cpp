/*
 * Checks moving population units between an empire's colonies. Settler_ETA gives travel turns.
 * Pop_Tries_To_Settle fills an s_settle_check with why a move is refused or warned about.
 * Settle_Pop moves a unit at once within a star, or packs it into a settler group for another
 * star. Move_Settlers counts groups down, delivers or turns them back, and posts arrival notices.
 * The fixture gives empire 0 colony a (4 units) and b (1) at home, and c (1) at a star 9 parsecs
 * away, with 20 freighters and drive speed 3.
 */
#include "game/model/colonize/settlers.h"

#include <gtest/gtest.h>

#include "game/diplomacy/events/events.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/service_log.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class SettlersTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    Allocate_Msg_Slots();
    home = Add_Star(100, 100);
    // 30 units per parsec, as the inline comment gives, so 270 units is 9 parsecs.
    far = Add_Star(100 + 30 * 9, 100);  // 9 parsecs
    a = Add_Colony(0, Add_Planet(home), 4);
    b = Add_Colony(0, Add_Planet(home), 1);
    c = Add_Colony(0, Add_Planet(far), 1);
    player[0].freighters = 20;
    player[0].best_drive_speed = 3;
  }
  s_settle_check Check(int source, int unit, int target) {
    s_settle_check check;
    // Filling with 0xEE first means any field the check leaves unwritten shows up as a wrong value
    // instead of a lucky zero.
    std::memset(&check, 0xEE, sizeof check);
    Pop_Tries_To_Settle(source, unit, target, &check);
    return check;
  }
  int home = -1, far = -1, a = -1, b = -1, c = -1;
};

TEST_F(SettlersTest, TravelTimes) {
  EXPECT_EQ(Settler_ETA(0, home, home), 0);
  // 9 parsecs at speed 3 is 3 turns. Speed 1 is counted as 2, giving 9/2 rounded up = 5. The
  // distant star is 31 parsecs away, which at speed 2 gives 16, the cap.
  EXPECT_EQ(Settler_ETA(0, home, far), 3);
  player[0].best_drive_speed = 1;  // counted as 2
  EXPECT_EQ(Settler_ETA(0, home, far), 5);
  const int distant = Add_Star(100, 100 + 30 * 31);
  EXPECT_EQ(Settler_ETA(0, home, distant), MAX_SETTLER_TURNS);  // 16 capped
}

TEST_F(SettlersTest, TheChecksInTheirOrder) {
  const int enemy = Add_Colony(1, Add_Planet(home), 2);
  s_settle_check k = Check(a, 0, enemy);
  // Different owners stop the checks at once: the move is refused and the blockade flag is still
  // 0, not 0xEE.
  EXPECT_EQ(k.different_owners, 1);
  EXPECT_EQ(k.ok, 0);
  EXPECT_EQ(k.source_blockaded, 0);

  star[home].blockaded = 1;
  EXPECT_EQ(Check(a, 0, c).source_blockaded, 1);
  star[home].blockaded = 0;
  // The anomaly is at the home star. Ending it before the plague shows that the plague flag comes
  // from the colony itself.
  Run_Event(EVENT_SPACE_ANOMALY, home, 0);
  k = Check(a, 0, c);
  EXPECT_EQ(k.source_anomaly, 1);
  EXPECT_EQ(k.target_anomaly, 0);
  event_data[EVENT_SPACE_ANOMALY].state = EVENT_OVER;
  Run_Event(EVENT_PLAGUE, a, 0);
  EXPECT_EQ(Check(a, 0, c).source_anomaly, 0);
  EXPECT_EQ(Check(a, 0, c).source_plague, 1);
  event_data[EVENT_PLAGUE].state = EVENT_OVER;

  const int outpost = Add_Outpost(0, Add_Planet(far));
  EXPECT_EQ(Check(a, 0, outpost).target_outpost, 1);
  // b has a single unit, so moving it is flagged as its last.
  EXPECT_EQ(Check(b, 0, a).last_unit, 1);
  // A unit marked conquered is flagged when it tries to leave.
  colony[a].pop_unit[2] = Pop_With_Conquered(colony[a].pop_unit[2], true);
  EXPECT_EQ(Check(a, 2, c).conquered, 1);

  // Within one colony: allowed without further tests.
  player[0].freighters = 0;
  // A move within one colony passes with no further checks, even with 0 freighters.
  k = Check(a, 0, a);
  EXPECT_EQ(k.ok, 1);
  EXPECT_EQ(k.few_freighters, 0);
  // Within one star no freighters are needed.
  EXPECT_EQ(Check(a, 0, b).ok, 1);
  EXPECT_EQ(Check(a, 0, b).eta, 0);
  // Between stars: 5 freighters a group.
  k = Check(a, 0, c);
  EXPECT_EQ(k.few_freighters, 1);
  EXPECT_EQ(k.ok, 0);
  player[0].freighters = 5 * 26;
  player[0].n_settler_groups = MAX_SETTLER_GROUPS;
  k = Check(a, 0, c);
  EXPECT_EQ(k.too_many_groups, 1);
  EXPECT_EQ(k.ok, 0);
  player[0].n_settler_groups = 0;
  k = Check(a, 0, c);
  EXPECT_EQ(k.ok, 1);
  // The allowed move reports its travel time (3 turns) and leaves every warning field at 0.
  EXPECT_EQ(k.eta, 3);
  EXPECT_EQ(k.no_room, 0);
  EXPECT_EQ(k.target_blockaded, 0);
  EXPECT_EQ(k.unused, 0);
  // Warnings go with an allowed move.
  star[far].blockaded = 1;
  colony[c].population = static_cast<std::uint8_t>(Colony_Race_Pop_Limit(c, 0));
  // A blockaded target and a full target are warnings only: ok stays 1.
  k = Check(a, 0, c);
  EXPECT_EQ(k.ok, 1);
  EXPECT_EQ(k.no_room, 1);
  EXPECT_EQ(k.target_blockaded, 1);
}

TEST_F(SettlersTest, MovesWithinAStarAreAtOnceAndLostWithoutRoom) {
  colony[a].pop_unit[1] = Make_Pop_Unit(0, 0, JOB_WORKER);
  // Within a star the unit arrives at once, keeps its worker job and needs no group.
  EXPECT_EQ(Settle_Pop(a, 1, b), SETTLE_MOVED);
  EXPECT_EQ(colony[a].population, 3);
  EXPECT_EQ(colony[b].population, 2);
  EXPECT_EQ(Pop_Job(colony[b].pop_unit[1]), JOB_WORKER);
  EXPECT_EQ(+player[0].n_settler_groups, 0);
  // The last unit fills the hole.
  EXPECT_EQ(Pop_Job(colony[a].pop_unit[1]), JOB_FARMER);
  colony[b].population = static_cast<std::uint8_t>(Colony_Race_Pop_Limit(b, 0));
  const std::uint32_t last = colony[a].pop_unit[2];
  // With b full, the unit leaves a and is lost. a's last unit moves into slot 0 and its old slot
  // is zeroed.
  EXPECT_EQ(Settle_Pop(a, 0, b), SETTLE_LOST);  // no room: the colonist is gone
  EXPECT_EQ(colony[a].population, 2);
  EXPECT_EQ(colony[a].pop_unit[0], last);
  EXPECT_EQ(colony[a].pop_unit[2], 0u);
  EXPECT_EQ(colony[b].population, Colony_Race_Pop_Limit(b, 0));
  EXPECT_EQ(+player[0].n_settler_groups, 0);
  EXPECT_EQ(Settle_Pop(a, 0, a), SETTLE_STAYED);  // the same colony: nothing
  EXPECT_EQ(colony[a].population, 2);
}

TEST_F(SettlersTest, GroupsTravelArriveAndAreCapped) {
  Settle_Pop(a, 0, c);
  ASSERT_EQ(player[0].n_settler_groups, 1);
  // The group records source a, c's planet as target, and 3 turns; a drops to 3 at once.
  const std::uint32_t g = player[0].settler_group[0];
  EXPECT_EQ(Settler_Source(g), a);
  EXPECT_EQ(Settler_Target(g), +colony[c].planet);
  EXPECT_EQ(Settler_Turns(g), 3);
  EXPECT_EQ(colony[a].population, 3);
  // Room counts the groups on the way.
  colony[c].population = static_cast<std::uint8_t>(Colony_Race_Pop_Limit(c, 0) - 1);
  EXPECT_TRUE(Room_For_Another(c, 0, false));
  // Counting groups on the way, one slot short of the limit plus this group means no room.
  EXPECT_FALSE(Room_For_Another(c, 0, true));
  colony[c].population = 1;

  // After the first turn the source is replaced by SETTLER_ARRIVED_SOURCE and 2 turns remain; the
  // group arrives on the third call.
  Move_Settlers();
  EXPECT_EQ(Settler_Source(player[0].settler_group[0]), SETTLER_ARRIVED_SOURCE);
  EXPECT_EQ(Settler_Turns(player[0].settler_group[0]), 2);
  Move_Settlers();
  EXPECT_EQ(N_Msgs_For_Player(0), 0);
  Move_Settlers();
  EXPECT_EQ(+player[0].n_settler_groups, 0);
  EXPECT_EQ(colony[c].population, 2);
  ASSERT_EQ(N_Msgs_For_Player(0), 1);
  const s_msg& m = msgs[First_Msg_For_Player(0)];
  EXPECT_EQ(Msg_Byte(m, 3), COLONY_MSG_SETTLERS_ARRIVED);
  EXPECT_EQ(Msg_Colony_Planet(m), +colony[c].planet);
  // Byte 4 counts arrivals (1); bytes 5 and 6 stay 0 for this plain arrival.
  EXPECT_EQ(Msg_Byte(m, 4), 1);
  EXPECT_EQ(Msg_Byte(m, 5), 0);
  EXPECT_EQ(Msg_Byte(m, 6), 0);
}

TEST_F(SettlersTest, TheTwentySixthGroupIsRefused) {
  player[0].freighters = 1000;
  colony[a].population = 30;
  for (int u = 0; u < 30; ++u) colony[a].pop_unit[u] = Make_Pop_Unit(0, 0, JOB_FARMER);
  // Each group takes one unit and 5 freighters; after MAX_SETTLER_GROUPS groups the next move is
  // refused and nothing changes.
  for (int i = 0; i < MAX_SETTLER_GROUPS; ++i) Settle_Pop(a, 0, c);
  EXPECT_EQ(+player[0].n_settler_groups, MAX_SETTLER_GROUPS);
  EXPECT_EQ(colony[a].population, 30 - MAX_SETTLER_GROUPS);
  EXPECT_EQ(Settle_Pop(a, 0, c), SETTLE_STAYED);
  EXPECT_EQ(+player[0].n_settler_groups, MAX_SETTLER_GROUPS);
  EXPECT_EQ(colony[a].population, 30 - MAX_SETTLER_GROUPS);
  EXPECT_EQ(N_Freighters_Player_Can_Scrap(0), 1000 - 5 * MAX_SETTLER_GROUPS);
}

TEST_F(SettlersTest, ArrivalsLostRefusedAndAbove255) {
  // Groups bound for: a full colony, a colony lost meanwhile, a blockaded
  // star, and a planet numbered above 255.
  while (planet_count <= 300) {
    const int s = Add_Star(10 + 8 * NUM_STARS, 400);
    for (int o = 0; o < NUM_ORBITS; ++o) Add_Planet(s);
  }
  const int high = Add_Colony(0, 300, 1);
  const int lost = Add_Colony(1, Add_Planet(far), 1);
  colony[b].population = static_cast<std::uint8_t>(Colony_Race_Pop_Limit(b, 0));
  s_player& e = player[0];
  // Two groups go to full colony b, one to the colony now owned by empire 1, and two to planet
  // 300. The last of these has 2 in place of 1, and it is the one still travelling after this
  // turn.
  const std::uint32_t groups[] = {
      Make_Settler_Group(a, colony[b].planet, 0, 1, JOB_FARMER),
      Make_Settler_Group(a, colony[b].planet, 0, 1, JOB_FARMER),
      Make_Settler_Group(a, colony[lost].planet, 0, 1, JOB_FARMER),
      Make_Settler_Group(a, 300, 0, 1, JOB_WORKER),
      Make_Settler_Group(a, 300, 0, 2, JOB_WORKER),
  };
  e.n_settler_groups = 5;
  for (int i = 0; i < 5; ++i) e.settler_group[i] = groups[i];
  // Four groups are resolved: one lands at 300 (population 2), the other empire's colony is
  // untouched, and the two for b are refused.
  Move_Settlers();
  EXPECT_EQ(+e.n_settler_groups, 1);
  EXPECT_EQ(Settler_Target(e.settler_group[0]), 300);
  EXPECT_EQ(colony[high].population, 2);
  EXPECT_EQ(colony[lost].population, 1);
  // Notices from the highest planet down: the lost one (303), 300, then b.
  ASSERT_EQ(N_Msgs_For_Player(0), 3);
  const s_msg* m = &msgs[First_Msg_For_Player(0)];
  EXPECT_EQ(Msg_Colony_Planet(m[0]), +colony[lost].planet);
  EXPECT_EQ(Msg_Byte(m[0], 4), 1);
  EXPECT_EQ(Msg_Byte(m[0], 5), 0);  // lost, not refused
  EXPECT_EQ(Msg_Colony_Planet(m[1]), 300);
  EXPECT_EQ(Msg_Byte(m[1], 4), 1);
  EXPECT_EQ(Msg_Colony_Planet(m[2]), +colony[b].planet);
  // b's notice has 2 arrivals in byte 4 and 2 refusals in byte 5.
  EXPECT_EQ(Msg_Byte(m[2], 4), 2);
  EXPECT_EQ(Msg_Byte(m[2], 5), 2);
  // A blockaded star turns the last group back.
  star[planet[300].star].blockaded = 1;
  // Allocating again empties the notices, so the first notice read back is this turn's.
  Allocate_Msg_Slots();
  Move_Settlers();
  EXPECT_EQ(+e.n_settler_groups, 0);
  EXPECT_EQ(colony[high].population, 2);
  // The blockade turns the group back: it is dropped, the population stays 2, and byte 6 of the
  // notice counts it.
  EXPECT_EQ(Msg_Byte(msgs[First_Msg_For_Player(0)], 6), 1);
}

TEST_F(SettlersTest, FarmersWithoutFarmlandBecomeScientists) {
  colony[c].farmable = 1;  // one farmer already works it
  // c's one farmland is already worked, so the arriving farmer becomes an assigned scientist with
  // loyalty 0.
  ASSERT_TRUE(Add_Settler_To_Colony(Make_Settler_Group(0, 0, 0, 0, JOB_FARMER), c));
  EXPECT_EQ(Pop_Job(colony[c].pop_unit[1]), JOB_SCIENTIST);
  EXPECT_EQ(Pop_Loyalty(colony[c].pop_unit[1]), 0);
  EXPECT_TRUE(Pop_Assigned(colony[c].pop_unit[1]));
  // An android farmer takes the land; the empire farmer turns scientist.
  ASSERT_TRUE(Add_Settler_To_Colony(Make_Settler_Group(0, 0, RACE_CODE_ANDROID, 0, JOB_FARMER), c));
  EXPECT_EQ(Pop_Job(colony[c].pop_unit[2]), JOB_FARMER);
  EXPECT_EQ(Pop_Loyalty(colony[c].pop_unit[2]), RACE_CODE_ANDROID & 7);
  EXPECT_EQ(Pop_Job(colony[c].pop_unit[0]), JOB_SCIENTIST);
}

}  // namespace
