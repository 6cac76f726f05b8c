// The monsters' moves: where a monster goes next, eels resting and
// breeding, and a monster with nowhere to go vanishing.
#include "game/ai/monsters/monsters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/special/random.h"
#include "game/model/initship.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "tests/game/ai/orders_fixture.h"

namespace {

constexpr int kMonster = 11;

// Player 1's colonies at A, B (3 parsecs from M) and D (10 parsecs), player
// 2's at E (5 parsecs); the monster's star M; a colony of player 2 at F, 20
// parsecs off.
class MonsterTest : public aitest::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    fixture::New_Galaxy(3);
    m = fixture::Add_Star(100, 100);
    a = fixture::Add_Star(100, 130);
    b = fixture::Add_Star(190, 100);
    d = fixture::Add_Star(100, 400);
    e = fixture::Add_Star(250, 100);
    f = fixture::Add_Star(700, 100);
    for (int s : {a, b, d}) fixture::Add_Colony(1, fixture::Add_Planet(s), 3);
    for (int s : {e, f}) fixture::Add_Colony(2, fixture::Add_Planet(s), 3);
    Allocate_Msg_Slots();
  }
  static int Monster(int owner, int star_index) {
    const int i = fixture::Add_Ship(owner, star_index);
    ship[i].design.date = 0;
    return i;
  }
  // The messages of the type player 0 has, by their star byte.
  static std::vector<int> Messages(std::uint8_t type) {
    std::vector<int> stars;
    for (int k = 0; k < N_Msgs_For_Player(0); ++k) {
      const s_msg& msg = msgs[First_Msg_For_Player(0) + k];
      if (msg.type == type) stars.push_back(Msg_Byte(msg, 2));
    }
    return stars;
  }
  int m = 0, a = 0, b = 0, d = 0, e = 0, f = 0;
};

TEST_F(MonsterTest, MonstersGoToColonyStarsWithinFourteenParsecsByChance) {
  const int monster = Monster(kMonster, m);
  std::set<int> chosen;
  std::uint8_t claimed[MAX_STARS] = {};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Set_Random_Seed(seed);
    chosen.insert(NPC_Dest(monster, claimed));
  }
  // Never F (too far), nor its own star; each of the others sometimes.
  EXPECT_EQ(chosen, (std::set<int>{a, b, d, e}));
  // Claimed stars are passed over.
  claimed[a] = claimed[b] = claimed[d] = 1;
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    Set_Random_Seed(seed);
    EXPECT_EQ(NPC_Dest(monster, claimed), e);
  }
  // A monster heading somewhere claims that star for the others.
  const int moving = Monster(kMonster, m);
  ship[moving].status = SHIP_IN_TRANSIT;
  ship[moving].location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + e);
  claimed[a] = claimed[b] = claimed[d] = 0;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    Set_Random_Seed(seed);
    ship[monster].status = SHIP_AT_STAR;
    ship[monster].location = static_cast<std::int16_t>(m);
    Move_NPCs();
    ASSERT_EQ(ship[monster].status, SHIP_ORDERED);
    EXPECT_NE(+ship[monster].location, LOCATION_ORDERED + e);
  }
}

TEST_F(MonsterTest, DestinationsOrderOtherRacesFirstThenNearStrongOwners) {
  // fields: star, parsecs, lucky, other, lucky value, other value
  const s_npc_dest lucky_near{1, 2, 1, 0, 100, 0};
  const s_npc_dest other_far{2, 12, 0, 1, 0, 5};
  const s_npc_dest other_near_weak{3, 3, 0, 1, 0, 5};
  const s_npc_dest other_near_strong{4, 6, 0, 1, 0, 50};
  const s_npc_dest other_nearer_same{5, 5, 0, 1, 0, 50};
  EXPECT_LT(Sort_npc_dests(other_far, lucky_near), 0);
  EXPECT_LT(Sort_npc_dests(other_near_weak, other_far), 0);
  EXPECT_LT(Sort_npc_dests(other_near_strong, other_near_weak), 0);
  EXPECT_LT(Sort_npc_dests(other_nearer_same, other_near_strong), 0);
  EXPECT_GT(Sort_npc_dests(other_near_strong, other_nearer_same), 0);
  EXPECT_EQ(Sort_npc_dests(other_far, other_far), 0);
  // With more than seven choices only the first seven are drawn.
  const int monster = Monster(kMonster, m);
  for (int k = 0; k < 8; ++k) {
    const int s = fixture::Add_Star(130 + 10 * k, 140);
    fixture::Add_Colony(2, fixture::Add_Planet(s), 1);
  }
  player[2].race_specials[RACE_TRAIT_LUCKY] = 1;  // E and the eight new stars last
  std::uint8_t claimed[MAX_STARS] = {};
  std::set<int> chosen;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    Set_Random_Seed(seed);
    chosen.insert(NPC_Dest(monster, claimed));
  }
  EXPECT_TRUE(chosen.count(a) && chosen.count(b) && chosen.count(d));
  EXPECT_EQ(chosen.size(), 7u);
}

TEST_F(MonsterTest, AMonsterWithNowhereToGoVanishes) {
  const int lost = Monster(kMonster, f);
  const int staying = Monster(kMonster, m);
  ship[staying].design.ftl_speed = 0;  // no drive: never moves
  Move_NPCs();
  EXPECT_EQ(ship[lost].status, SHIP_FREE);
  EXPECT_EQ(Messages(MSG_EEL_VANISHED), (std::vector<int>{f}));
  EXPECT_TRUE(Stays_At(staying, m));
}

TEST_F(MonsterTest, OfTwoEelsAtAStarOneMovesOn) {
  const int first = Monster(OWNER_EEL, m);
  const int second = Monster(OWNER_EEL, m);
  Move_NPCs();
  // The higher record is met first and rests; the other moves on.
  EXPECT_TRUE(Stays_At(second, m));
  EXPECT_EQ(ship[first].status, SHIP_ORDERED);
  EXPECT_EQ(+ship[second].design.date, 1);
  // A lone eel rests.
  ship[first].status = SHIP_FREE;
  Move_NPCs();
  EXPECT_TRUE(Stays_At(second, m));
  EXPECT_EQ(+ship[second].design.date, 2);
}

TEST_F(MonsterTest, ARestingEelBreedsEveryThirtyTurnsWhileFewRoam) {
  const int eel = Monster(OWNER_EEL, m);
  ship[eel].design.date = 29;
  const auto eels = [] {
    int n = 0;
    for (int i = 0; i < NUM_SHIPS; ++i)
      n += ship[i].owner == OWNER_EEL && ship[i].status < SHIP_FREE;
    return n;
  };
  Move_NPCs();
  EXPECT_EQ(eels(), 2);
  EXPECT_EQ(+ship[eel].design.date, 0);
  EXPECT_EQ(Messages(MSG_EEL_SPAWNED), (std::vector<int>{m}));
  // The young eel rests at the star too, its own counter at 0: next turn one
  // of the two moves on.
  int young = -1;
  for (int i = 0; i < NUM_SHIPS; ++i) {
    if (i != eel && ship[i].owner == OWNER_EEL && ship[i].status < SHIP_FREE) young = i;
  }
  ASSERT_GE(young, 0);
  EXPECT_TRUE(Stays_At(young, m));

  // Four eels roaming already: no breeding, the counter still returns to 0.
  for (int k = 0; k < 3; ++k) {
    const int roaming = Monster(OWNER_EEL, a);
    ship[roaming].status = SHIP_IN_TRANSIT;
    ship[roaming].location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + d);
  }
  ship[young].status = SHIP_FREE;
  ship[eel].design.date = 29;
  const int before = eels();
  Move_NPCs();
  EXPECT_EQ(eels(), before);
  EXPECT_EQ(+ship[eel].design.date, 0);
}

}  // namespace
