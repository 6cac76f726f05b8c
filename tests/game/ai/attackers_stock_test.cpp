// The attackers' fleet counts as their ships are lost or come home.
#include <gtest/gtest.h>

#include "game/model/events.h"
#include "game/services/ai.h"
#include "tests/support/galaxy.h"

namespace {

class AttackersStockTest : public fixture::GalaxyTest {};

TEST_F(AttackersStockTest, LossesAndReturnsNeverGoBelowZero) {
  zirodozs.offensive_ships[2] = 3;
  zirodozs.deployed_ships[2] = 2;
  zirodozs.defensive_ships[2] = 1;
  Kill_Zirodoz_Offensive_Ship(2);
  EXPECT_EQ(+zirodozs.offensive_ships[2], 2);
  EXPECT_EQ(+zirodozs.deployed_ships[2], 1);
  Restock_Zirodoz_Ship(2);
  Restock_Zirodoz_Ship(2);
  EXPECT_EQ(+zirodozs.deployed_ships[2], 0);
  EXPECT_EQ(+zirodozs.offensive_ships[2], 2);  // home again, still theirs
  // A ship of the home fleet lost at home is one less of that fleet, even
  // while raiders wait at home.
  Kill_Zirodoz_Defensive_Ship(2);
  Kill_Zirodoz_Defensive_Ship(2);
  EXPECT_EQ(+zirodozs.defensive_ships[2], 0);
  EXPECT_EQ(+zirodozs.offensive_ships[2], 2);
  for (int size : {-1, 9}) {  // sizes beyond the table change nothing
    Kill_Zirodoz_Offensive_Ship(size);
    Kill_Zirodoz_Defensive_Ship(size);
    Restock_Zirodoz_Ship(size);
  }
  EXPECT_EQ(+zirodozs.offensive_ships[2], 2);
}

}  // namespace
