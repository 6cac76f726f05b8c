/*
 * Shares the one message table msgs among the living players and fills each share by priority.
 * Allocate_Msg_Slots sets first_msg, max_msgs and n_msgs for every player, and Add_Msg writes into
 * the player's share, replacing a lower-priority message once the share is full. The tests also
 * cover the colony notice's two-byte planet number, which players receive diplomatic news, the
 * messages Add_Ongoing_Event_Msgs makes from running events, and the April 1 message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/diplomacy/events/events.h"
#include "game/model/gamedata.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/service_log.h"
#include "platform/clock.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class MessageSlotsTest : public GalaxyTest {
 protected:
  // The priorities of the player's messages, in table order.
  std::vector<int> Priorities(int p) const {
    std::vector<int> out;
    for (int i = 0; i < N_Msgs_For_Player(p); ++i) {
      out.push_back(msgs[First_Msg_For_Player(p) + i].priority);
    }
    return out;
  }
  // A financial message whose word 2 carries a tag, so tests can see exactly which message sits in
  // a slot.
  static s_msg Msg(int priority, int tag = 0) {
    s_msg m = Make_Msg(MSG_FINANCIAL, priority);
    Set_Msg_Word(m, 2, static_cast<std::int16_t>(tag));
    return m;
  }
};

TEST_F(MessageSlotsTest, SharesTileTheTableAmongTheLiving) {
  const struct {
    int players;
    std::vector<int> dead;
    // Each share starts at 100·k/n, where k is the player's rank among the n living players, and
    // runs to the next share. For example, with 8 players player 3 starts at 300/8 = 37 and the
    // next at 50, giving 13 slots; an eliminated player gets size 0 and start 0.
    std::vector<int> first, size;
  } cases[] = {
      {3, {}, {0, 33, 66}, {33, 33, 34}},
      {2, {}, {0, 50}, {50, 50}},
      {4, {1}, {0, 0, 33, 66}, {33, 0, 33, 34}},
      {8, {}, {0, 12, 25, 37, 50, 62, 75, 87}, {12, 13, 12, 13, 12, 13, 12, 13}},
  };
  for (const auto& c : cases) {
    New_Galaxy(c.players);
    for (int d : c.dead) player[d].eliminated = 1;
    // A stale count for player 0 must be reset to 0 by the allocation.
    n_msgs[0] = 7;
    Allocate_Msg_Slots();
    for (int p = 0; p < c.players; ++p) {
      EXPECT_EQ(first_msg[p], c.first[p]) << c.players << " players, " << p;
      EXPECT_EQ(max_msgs[p], c.size[p]) << c.players << " players, " << p;
      EXPECT_EQ(n_msgs[p], 0);
    }
  }
}

TEST_F(MessageSlotsTest, AFullShareReplacesOnlyLowerPriorities) {
  New_Galaxy(3);
  player[2].eliminated = 1;
  Allocate_Msg_Slots();  // 50 each for players 0 and 1
  for (int i = 0; i < 50; ++i) Add_Msg(Msg(5, i), 1);
  EXPECT_EQ(N_Msgs_For_Player(1), 50);
  EXPECT_EQ(First_Msg_For_Player(1), 50);

  Add_Msg(Msg(5, 100), 1);  // equal: dropped
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Msg_Word(msgs[50 + i], 2), i);
  Add_Msg(Msg(6, 101), 1);  // takes the first message's place
  EXPECT_EQ(Msg_Word(msgs[50], 2), 101);

  // Now the first has 6: the search from the last finds a 5 at once.
  Add_Msg(Msg(6, 102), 1);
  // The slot at the end of the share, index 99, had priority 5 and was replaced first.
  EXPECT_EQ(Msg_Word(msgs[99], 2), 102);
  // A lower one further toward the start is found when the later ones are not lower.
  msgs[70].priority = 1;
  // Every later slot is raised to 6 and slot 70 is left at 1, so a priority 2 message can only
  // take slot 70.
  for (int i = 71; i < 100; ++i) msgs[i].priority = 6;
  Add_Msg(Msg(2, 103), 1);
  EXPECT_EQ(Msg_Word(msgs[70], 2), 103);
  // Player 0's share was never touched; the eliminated player gets nothing.
  EXPECT_EQ(N_Msgs_For_Player(0), 0);
  // Eliminated player 2 has a share of size 0, so nothing is added; players -1 and 8 lie outside
  // the table and the calls must simply return.
  Add_Msg(Msg(9), 2);
  EXPECT_EQ(N_Msgs_For_Player(2), 0);
  Add_Msg(Msg(9), -1);
  Add_Msg(Msg(9), 8);
}

TEST_F(MessageSlotsTest, ColonyNoticesKeepPlanetsAbove255) {
  const s_msg m = Make_Colony_Msg(COLONY_MSG_PLAGUE, 300, 2);
  EXPECT_EQ(m.type, MSG_COLONY);
  EXPECT_EQ(m.priority, 2);
  // Planet 300 keeps its low byte, 300 & 0xFF = 44, at byte 2 and its high part, 1, at byte 17,
  // and Msg_Colony_Planet puts them back together as 256 + 44.
  EXPECT_EQ(Msg_Byte(m, 2), 300 & 0xFF);
  EXPECT_EQ(Msg_Byte(m, 3), COLONY_MSG_PLAGUE);
  EXPECT_EQ(Msg_Byte(m, 17), 1);
  EXPECT_EQ(Msg_Colony_Planet(m), 300);
  // Planet 44 shares that low byte with 300, so this round trip shows that the high byte is read
  // and not left over.
  EXPECT_EQ(Msg_Colony_Planet(Make_Colony_Msg(0, 44, 0)), 44);
}

TEST_F(MessageSlotsTest, DiplomaticNewsGoesToThoseInContact) {
  New_Galaxy(5);
  Allocate_Msg_Slots();
  Meet(0, 1);
  Meet(3, 2);
  // Empires 0 and 3 each know one side of the war, and empire 4 knows neither side, so it gets
  // nothing.
  Add_War_Msg(1, 2);  // players 0 and 3 know one of them; 1 and 2 themselves
  for (int p : {0, 1, 2, 3}) {
    ASSERT_EQ(N_Msgs_For_Player(p), 1) << p;
    const s_msg& m = msgs[First_Msg_For_Player(p)];
    EXPECT_EQ(m.type, MSG_DIPLOMACY);
    EXPECT_EQ(m.priority, 0);
    EXPECT_EQ(Msg_Byte(m, 2), DIPLOMACY_MSG_WAR);
    EXPECT_EQ(Msg_Byte(m, 3), 1);
    EXPECT_EQ(Msg_Byte(m, 4), 2);
  }
  EXPECT_EQ(N_Msgs_For_Player(4), 0);
  // Unlike the war news, the end of peace between 0 and 4 reaches only those two here: player 1,
  // who has met 0, still has one message.
  Add_Peace_Ended_Msg(0, 4);
  EXPECT_EQ(N_Msgs_For_Player(0), 2);
  EXPECT_EQ(N_Msgs_For_Player(1), 1);
  EXPECT_EQ(N_Msgs_For_Player(4), 1);
  EXPECT_EQ(Msg_Byte(msgs[First_Msg_For_Player(4)], 2), DIPLOMACY_MSG_PEACE_ENDED);
  const struct {
    void (*post)(int, int);
    int kind;
  } kinds[] = {{Add_Peace_Msg, DIPLOMACY_MSG_PEACE},
               {Add_Alliance_Msg, DIPLOMACY_MSG_ALLIANCE},
               {Add_Nonaggression_Msg, DIPLOMACY_MSG_NON_AGGRESSION}};
  for (const auto& k : kinds) {
    // Reallocating clears every share, so each kind is checked alone; naming empire 4 as both
    // sides must still give it only one message.
    Allocate_Msg_Slots();
    k.post(4, 4);
    EXPECT_EQ(N_Msgs_For_Player(4), 1);
    EXPECT_EQ(Msg_Byte(msgs[First_Msg_For_Player(4)], 2), k.kind);
  }
}

TEST_F(MessageSlotsTest, RunningEventsAreReported) {
  const int a = Add_Star(10, 10);
  const int b = Add_Star(100, 10);
  const int pa = Add_Planet(a);
  const int pb = Add_Planet(b);
  const int ca = Add_Colony(0, pa);
  const int cb = Add_Colony(1, pb);
  Allocate_Msg_Slots();
  Run_Event(EVENT_HYPERSPACE_FLUX, -1);
  Run_Event(EVENT_PLAGUE, ca, 0);
  Run_Event(EVENT_POPULATION_BOOM, cb, 1);
  Run_Event(EVENT_COMET, ca, 0);
  Run_Event(EVENT_SPACE_ANOMALY, b, 1);
  Add_Ongoing_Event_Msgs();
  auto types = [](int p) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < N_Msgs_For_Player(p); ++i) {
      const s_msg& m = msgs[First_Msg_For_Player(p) + i];
      // Colony messages carry their kind at byte 3 and the others their first field at byte 2, so
      // the flux reads 0 and the anomaly reads star b.
      out.push_back({m.type, m.type == MSG_COLONY ? Msg_Byte(m, 3) : Msg_Byte(m, 2)});
    }
    return out;
  };
  // Plague and comet fall on empire 0's colony and the boom on empire 1's, while the flux and the
  // anomaly at star b reach both empires.
  const std::vector<std::pair<int, int>> expected0 = {{MSG_HYPERSPACE_FLUX, 0},
                                                      {MSG_COLONY, COLONY_MSG_PLAGUE},
                                                      {MSG_COLONY, COLONY_MSG_COMET},
                                                      {MSG_ANOMALY, b}};
  const std::vector<std::pair<int, int>> expected1 = {
      {MSG_HYPERSPACE_FLUX, 0}, {MSG_COLONY, COLONY_MSG_BOOM}, {MSG_ANOMALY, b}};
  EXPECT_EQ(types(0), expected0);
  EXPECT_EQ(types(1), expected1);
  EXPECT_EQ(Msg_Colony_Planet(msgs[First_Msg_For_Player(0) + 1]), pa);
  EXPECT_EQ(Msg_Colony_Planet(msgs[First_Msg_For_Player(1) + 1]), pb);
}

TEST_F(MessageSlotsTest, TheAprilFoolComesOnlyOnItsDayAndDate) {
  Allocate_Msg_Slots();
  const struct {
    std::int32_t date;
    int month, day;
    int expected;
  } cases[] = {
      {APRIL1_STARDATE, 4, 1, 1},
      {APRIL1_STARDATE, 4, 2, 0},
      {APRIL1_STARDATE + 1, 4, 1, 0},
      {APRIL1_STARDATE, 3, 1, 0},
  };
  for (const auto& c : cases) {
    // Each case starts from empty shares, so the counts below show only this case's messages.
    Allocate_Msg_Slots();
    stardate = c.date;
    plat::clock::set_virtual_date(c.month, c.day);
    Add_Ongoing_Event_Msgs();
    EXPECT_EQ(N_Msgs_For_Player(0), c.expected) << c.date << " " << c.month << "/" << c.day;
    EXPECT_EQ(N_Msgs_For_Player(1), c.expected);
    if (c.expected) {
      EXPECT_EQ(msgs[First_Msg_For_Player(1)].type, MSG_APRIL1);
    }
  }
  // The virtual date is set back off April 1 so later tests do not receive the message.
  plat::clock::set_virtual_date(1, 1);
}

}  // namespace
