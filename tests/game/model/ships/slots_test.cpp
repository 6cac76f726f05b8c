#include "game/model/ships/slots.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/special/random.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/screens.h"
#include "game/services/empire.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class SlotsTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    New_Galaxy(4);
    const int s = Add_Star(100, 100);
    for (int p = 0; p < 4; ++p) colonies_[p] = Add_Colony(p, Add_Planet(s));
  }
  // Queue entries of a player's colony that still need a record.
  void Need(int p, int n) {
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i)
      colony[colonies_[p]].queue[i] = static_cast<std::int16_t>(i < n ? -50 : -100 - i);
  }
  // Records reserved per owner.
  static std::map<int, int> Reserved() {
    std::map<int, int> out;
    for (int j = 0; j < MAX_SHIPS; ++j) {
      if (j >= NUM_SHIPS || ship[j].status == SHIP_FREE) ++out[ship[j].owner];
    }
    return out;
  }
  int colonies_[4];
};

TEST_F(SlotsTest, AttackersFirstThenTheHumanThenEachEmpiresNeeds) {
  for (int p = 0; p < 4; ++p) Need(p, 0);
  Need(0, 7);  // an empty queue counts 7
  Need(2, 3);
  zirodozs.offensive_ships[0] = 4;
  zirodozs.offensive_ships[8] = 1;  // A = 5: quota 7
  // Ships in use keep their records.
  for (int j = 0; j < 10; ++j) {
    ship[j].status = SHIP_AT_STAR;
    ship[j].owner = 3;
  }
  NUM_SHIPS = 10;
  stardate = 35001;  // the dealing starts with player 1
  Allocate_New_Ship_Slots();
  // Records 10..16 to the attackers, 17..23 to the human, then player 2's
  // three in turn (1 has no need), then the rest round the empires.
  for (int j = 10; j < 17; ++j) EXPECT_EQ(ship[j].owner, OWNER_ZIRODOZ) << j;
  for (int j = 17; j < 24; ++j) EXPECT_EQ(ship[j].owner, 0) << j;
  EXPECT_EQ(ship[24].owner, 2);
  EXPECT_EQ(ship[25].owner, 2);
  EXPECT_EQ(ship[26].owner, 2);
  for (int j = 0; j < 10; ++j) EXPECT_EQ(ship[j].owner, 3) << j;
  // Left-over dealing continues from where the needs ended (after player 2,
  // at player 3 each pass), one record each.
  EXPECT_EQ(ship[27].owner, 3);
  EXPECT_EQ(ship[28].owner, 0);
  EXPECT_EQ(ship[29].owner, 1);
  const auto reserved = Reserved();
  EXPECT_EQ(reserved.at(OWNER_ZIRODOZ), 7);
  EXPECT_EQ(reserved.at(0) + reserved.at(1) + reserved.at(2) + reserved.at(3), 490 - 7);
}

TEST_F(SlotsTest, QuotaRuleAndEliminatedEmpires) {
  for (int p = 0; p < 4; ++p) Need(p, 0);
  // 19 or 20 attackers give 21 or 22 records, more than the 20 of 21 or more.
  const struct { int attackers, quota; } cases[] = {{0, 2}, {19, 21}, {20, 22}, {21, 20}, {40, 20}};
  for (const auto& c : cases) {
    zirodozs.offensive_ships[0] = static_cast<std::int16_t>(c.attackers);
    Allocate_New_Ship_Slots();
    EXPECT_EQ(Reserved().at(OWNER_ZIRODOZ), c.quota) << c.attackers;
  }
  // Eliminated empires get no left-overs.
  player[1].eliminated = player[3].eliminated = 1;
  Allocate_New_Ship_Slots();
  const auto reserved = Reserved();
  EXPECT_EQ(reserved.count(1), 0u);
  EXPECT_EQ(reserved.count(3), 0u);
  // No empire left: the records keep what they had, and the loop ends.
  for (int p = 0; p < 4; ++p) player[p].eliminated = 1;
  Allocate_New_Ship_Slots();
  // A network game gives the human no head start.
  for (int p = 0; p < 4; ++p) player[p].eliminated = 0;
  game_type = GAME_NETWORK;
  Need(0, 5);
  zirodozs.offensive_ships[0] = 0;
  stardate = 35002;
  Allocate_New_Ship_Slots();
  // From player 2 on, only player 0 needs records: 2..6; then the rest
  // round the empires from player 1.
  for (int j = 2; j <= 6; ++j) EXPECT_EQ(ship[j].owner, 0) << j;
  EXPECT_EQ(ship[7].owner, 1);
  EXPECT_EQ(ship[8].owner, 2);
  EXPECT_EQ(ship[10].owner, 0);
}

// Any date deals from an empire of the game: one before the first date (a
// damaged save) and the last dates of 32 bits alike.
TEST_F(SlotsTest, TheDealingStartsAtAnEmpireWhateverTheDate) {
  const struct {
    std::int32_t date;
    int first;  // the first empire dealt a record
  } cases[] = {{-3, 1}, {-4, 0}, {INT32_MIN, 0}, {INT32_MAX, 3}, {35001, 1}};
  game_type = GAME_NETWORK;
  for (const auto& c : cases) {
    for (int j = 0; j < MAX_SHIPS; ++j) ship[j].owner = -1;
    for (int p = 0; p < 4; ++p) Need(p, 1);
    zirodozs = {};
    stardate = c.date;
    Allocate_New_Ship_Slots();
    EXPECT_EQ(ship[2].owner, c.first) << c.date;
    EXPECT_EQ(Reserved().count(-1), 0u) << c.date;
  }
}

TEST_F(SlotsTest, EveryOwnerCanCreateAShipAfterTheReservation) {
  for (int p = 0; p < 4; ++p) {
    Need(p, 2);
    std::snprintf(player[p].design[0].name, sizeof player[p].design[0].name, "Design %d", p);
  }
  Allocate_New_Ship_Slots();
  for (int p = 0; p < 4; ++p) {
    const int i = Create_Ship(p, 0, colonies_[p]);
    ASSERT_GE(i, 0) << p;
    EXPECT_EQ(ship[i].owner, p);
    EXPECT_EQ(ship[i].status, SHIP_AT_STAR);
  }
  const int monster = Create_Nonplayer_Ship(OWNER_EEL, nullptr, 100, 100);
  ASSERT_GE(monster, 0);
  EXPECT_EQ(+ship[monster].location, 0);  // the star at that point
  EXPECT_EQ(ship[monster].owner, OWNER_EEL);
  EXPECT_EQ(ship[monster].design.graphics_set, OWNER_EEL);
  EXPECT_EQ(+ship[monster].officer, -1);
  EXPECT_GE(NUM_SHIPS, monster + 1);
  s_ship_design hydra;
  Load_Hydra_Ship_Design(&hydra, 1);
  const int roaming = Create_Nonplayer_Ship(OWNER_HYDRA, &hydra, 7, 9);
  EXPECT_EQ(+ship[roaming].location, -1);  // open space
  EXPECT_EQ(ship[roaming].design.hull, hydra.hull);
  // No record reserved for non-player ships: none is made.
  for (int j = 0; j < MAX_SHIPS; ++j) {
    if (ship[j].owner == OWNER_ZIRODOZ) ship[j].owner = 0;
  }
  EXPECT_EQ(Create_Nonplayer_Ship(OWNER_EEL, nullptr, 100, 100), -1);
}

}  // namespace
