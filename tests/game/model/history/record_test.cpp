/*
 * Tests the per-player history: each turn's population, fleet and tech values are written into a
 * ring of byte samples at the shared ring index. Each series has one divisor shared by all
 * players. When a new value does not fit within 250, the divisor rises to the smallest value that
 * fits, earlier samples are rescaled, and the divisor never falls. Get_History_Params gives the
 * oldest slot and the sample count, following the stardate. Broken divisors and ring indices are
 * mended on the next record.
 */
#include "game/model/history/record.h"

#include <gtest/gtest.h>

#include "game/model/gamedata.h"
#include "game/model/history.h"
#include "game/model/settings.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class HistoryTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    // Each test starts from slot 0 with divisors of 1.
    Daro_Init();
  }
};

TEST_F(HistoryTest, ANewGameStartsAtSlotZeroWithUnitDivisors) {
  daro_savegame = {};
  Daro_Init();
  EXPECT_EQ(daro_savegame.marker, 2);
  EXPECT_EQ(daro_savegame.ring_index, 0);
  EXPECT_EQ(daro_savegame.population_divisor, 1);
  EXPECT_EQ(daro_savegame.buildings_divisor, 1);
  EXPECT_EQ(daro_savegame.fleet_divisor, 1);
  EXPECT_EQ(daro_savegame.tech_divisor, 1);
}

TEST_F(HistoryTest, TheEasierLevelsOpenTheHumansInfoButtons) {
  const struct {
    int difficulty;
    int buttons;
  } cases[] = {{0, 4}, {1, 4}, {2, 0}, {4, 0}};
  for (const auto& c : cases) {
    player[PLAYER_NUM].info_buttons = 0;
    settings.difficulty = static_cast<std::uint8_t>(c.difficulty);
    Daro_Default();
    // The info buttons are bits 4 to 6 of info_buttons.
    EXPECT_EQ((player[PLAYER_NUM].info_buttons >> 4) & 7, c.buttons) << c.difficulty;
  }
}

TEST_F(HistoryTest, ALargeValueRaisesTheSharedDivisorAndRescalesEarlierSamples) {
  player[0].total_population = 200;
  player[1].total_population = 100;
  Record_History();
  EXPECT_EQ(player[0].history_population[0], 200);
  EXPECT_EQ(player[1].history_population[0], 100);
  EXPECT_EQ(daro_savegame.ring_index, 1);

  // 300 does not fit with a divisor of 1, so the divisor becomes 2. The earlier 200 and 100 are
  // rescaled to 100 and 50.
  player[0].total_population = 300;  // 300 / 2 = 150 fits
  Record_History();
  EXPECT_EQ(daro_savegame.population_divisor, 2);
  EXPECT_EQ(player[0].history_population[0], 100);
  EXPECT_EQ(player[0].history_population[1], 150);
  EXPECT_EQ(player[1].history_population[0], 50);
  // Player 1 still has 100, which is now stored as 50.
  EXPECT_EQ(player[1].history_population[1], 50);

  // The divisor never shrinks; a series whose divisor stays keeps its samples.
  player[0].total_population = 10;
  player[0].known_tech_cost = 7;
  Record_History();
  EXPECT_EQ(daro_savegame.population_divisor, 2);
  // 10 / 2 = 5; the tech series keeps divisor 1, so 7 is stored as is.
  EXPECT_EQ(player[0].history_population[2], 5);
  EXPECT_EQ(player[0].history_tech[2], 7);
  EXPECT_EQ(player[1].history_population[0], 50);

  // A value far beyond the byte: the smallest divisor that fits it.
  player[1].known_tech_cost = 1000000;
  Record_History();
  // 1000000 / 251 + 1 = 3985, and 1000000 / 3985 gives 250, which fits.
  EXPECT_EQ(daro_savegame.tech_divisor, 1000000 / 251 + 1);
  EXPECT_LE(player[1].history_tech[3], 250);
  EXPECT_EQ(player[0].history_tech[2], 0);  // 7 x 1 / 3985
}

TEST_F(HistoryTest, FleetStrengthCountsShipsAtStarsAndMovingOfPlayersOnly) {
  const int s = Add_Star(10, 10);
  // Strength doubles with each hull size, 20 for hull 0. Player 0 counts 20 + 160 + 40 = 220.
  Add_Ship(0, s, 0);  // 20
  Add_Ship(0, s, 3);  // 160
  const int moving = Add_Moving_Ship(0, 50, 50, s, 2);
  ship[moving].design.hull = 1;  // 40
  const int refit = Add_Ship(0, s, 5);
  ship[refit].status = SHIP_REFIT;  // not counted
  const int monster = Add_Ship(0, s, 5);
  ship[monster].owner = 12;  // no series
  // 640 / 2 = 320 does not fit, while 640 / 3 = 213 does.
  Add_Ship(1, s, 5);         // 640 is above 250: divisor 3
  Record_History();
  EXPECT_EQ(daro_savegame.fleet_divisor, 3);
  EXPECT_EQ(player[0].history_fleet[0], 220 / 3);
  EXPECT_EQ(player[1].history_fleet[0], 640 / 3);
}

TEST_F(HistoryTest, TheRingWrapsAfter350Turns) {
  std::int16_t count = -1;
  EXPECT_EQ(Get_History_Params(&count), 0);
  EXPECT_EQ(count, 0);
  for (int t = 0; t < HISTORY_SAMPLES + 3; ++t) {
    player[0].total_population = static_cast<std::int16_t>(t % 200);
    Record_History();
    ++stardate;
    if (t == 9) {
      EXPECT_EQ(Get_History_Params(&count), 0);
      EXPECT_EQ(count, 10);
    }
  }
  // 353 samples in a ring of 350 leave the index at 3.
  EXPECT_EQ(daro_savegame.ring_index, 3);
  EXPECT_EQ(player[0].history_population[0], 350 % 200);
  EXPECT_EQ(player[0].history_population[2], 352 % 200);
  // Slot 3 still holds turn 3 from the first lap.
  EXPECT_EQ(player[0].history_population[3], 3);
  // Once wrapped, the oldest sample is at the ring index, 3.
  EXPECT_EQ(Get_History_Params(&count), 3);
  EXPECT_EQ(count, HISTORY_SAMPLES);
  // Exactly 350 turns: still from slot 0.
  stardate = FIRST_STARDATE + HISTORY_SAMPLES;
  EXPECT_EQ(Get_History_Params(&count), 0);
  EXPECT_EQ(count, HISTORY_SAMPLES);
}

TEST_F(HistoryTest, BrokenDivisorsAndRingIndexAreMended) {
  daro_savegame.population_divisor = 0;
  daro_savegame.ring_index = 4000;
  player[0].total_population = 40;
  // The zero divisor becomes 1, and the out-of-range index writes at slot 0 and then moves on to
  // 1.
  Record_History();
  EXPECT_EQ(daro_savegame.population_divisor, 1);
  EXPECT_EQ(player[0].history_population[0], 40);
  EXPECT_EQ(daro_savegame.ring_index, 1);
}

}  // namespace
