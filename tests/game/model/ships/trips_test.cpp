#include "game/model/ships/trips.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/map/geometry.h"
#include "game/model/map/nebula.h"
#include "game/model/ships/route.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

// Stars 60 units (2 parsecs) apart along y = 100, a few off the line, a
// nebula over part of the map and player 1's interdictor at one star.
class TripsTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    for (int i = 0; i < 6; ++i) line_[i] = Add_Star(100 + 60 * i, 100);
    Add_Star(130, 250);
    Add_Star(400, 20);
    player[0].best_drive_speed = 2;
  }
  // The count walked afresh, without the kept ones.
  static int Walk(int p, int from, int to, int speed, bool nebulae_stop) {
    return Count_Turns_To_Star(p, star[from].x, star[from].y, to, speed, nebulae_stop);
  }
  int line_[6];
};

// Every kept count is the number the walk gives, for every pair, speed
// (kept or not), nebula rule and player; asked again it is not walked again.
TEST_F(TripsTest, KeptCountsAreTheWalksOwn) {
  Add_Nebula(200, 60, 150, 120);
  star[line_[4]].interdictor = 2;  // player 1's
  for (int pass = 0; pass < 2; ++pass) {
    const int walked = Star_Trips_Walked();
    for (int p = 0; p < 2; ++p) {
      for (int from = 0; from < NUM_STARS; ++from) {
        for (int to = 0; to < NUM_STARS; ++to) {
          for (int speed = 1; speed <= 40; ++speed) {
            for (bool stop : {false, true}) {
              ASSERT_EQ(Star_Trip_Turns(p, from, to, speed, stop), Walk(p, from, to, speed, stop))
                  << "player " << p << " from " << from << " to " << to << " speed " << speed
                  << " stop " << stop << " pass " << pass;
            }
          }
        }
      }
    }
    if (pass == 1) {
      EXPECT_EQ(Star_Trips_Walked(), walked);
    }
  }
  // From points between the stars (ships in flight), kept as well.
  for (int pass = 0; pass < 2; ++pass) {
    const int walked = Star_Trips_Walked();
    for (int x = 90; x <= 420; x += 37) {
      for (int to = 0; to < NUM_STARS; ++to) {
        for (int speed = 1; speed <= 12; ++speed) {
          ASSERT_EQ(Point_Trip_Turns(0, x, 95, to, speed, true),
                    Count_Turns_To_Star(0, x, 95, to, speed, true))
              << "from x " << x << " to " << to << " speed " << speed;
        }
      }
    }
    if (pass == 1) {
      EXPECT_EQ(Star_Trips_Walked(), walked);
    }
  }
  EXPECT_GT(Star_Trips_Walked(), 0);
  Reset_All_Modules();
  EXPECT_EQ(Star_Trips_Walked(), 0);
}

// What a kept count depends on changes after it was kept: the next answer
// is the new one.
TEST_F(TripsTest, ChangesAfterACountWasKept) {
  struct Case {
    const char* what;
    std::function<void(int* line)> change;
    int turns;  // from line 0 to line 5 for player 0 afterwards
  };
  const Case cases[] = {
      {"a faster drive", [](int*) { player[0].best_drive_speed = 5; }, 2},
      {"a nebula across the way", [](int*) { Add_Nebula(200, 60, 150, 120); }, 7},
      {"another player's interdictor at the target",
       [](int* line) { star[line[5]].interdictor = 2; }, 7},
      {"the player's own interdictor at the target",
       [](int* line) { star[line[5]].interdictor = 1; }, 5},
      {"a black hole on the way",
       [](int*) {
         Add_Black_Hole(250, 110);
         Initialize_Black_Hole_Blocks(BLACK_HOLE_BLOCK_DISTANCE);
       },
       -1},
      {"the stars read over from another game",
       [](int* line) { star[line[5]].x = static_cast<std::int16_t>(star[line[5]].x + 150); }, 8},
      {"a new galaxy after the old one",
       [](int* line) {
         New_Galaxy();
         for (int i = 0; i < 6; ++i) line[i] = Add_Star(100 + 30 * i, 100);
         player[0].best_drive_speed = 2;
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ASSERT_EQ(Player_N_Turns_From_Star_To_Star(0, line_[0], line_[5]), 5);
    c.change(line_);
    EXPECT_EQ(Player_N_Turns_From_Star_To_Star(0, line_[0], line_[5]), c.turns);
    if (c.turns >= 0) {
      EXPECT_EQ(c.turns, Walk(0, line_[0], line_[5], player[0].best_drive_speed, true));
    }
  }
}

// The turn count, which skips the parsec-by-parsec look for stops where no
// nebula may be and no other player guards the target, is the step-by-step
// walk's for points around, inside and beyond a nebula, every speed, both
// nebula rules and a guarded and an unguarded target.
TEST_F(TripsTest, CountsAreTheStepByStepWalks) {
  Add_Nebula(200, 60, 150, 120);
  Add_Nebula(10, 300, 40, 40);
  star[line_[4]].interdictor = 2;  // player 1's: it stops player 0
  const auto step_by_step = [](int p, int x, int y, int to, int speed, bool stop) {
    int turns = 0;
    while ((x != star[to].x || y != star[to].y) && turns < 255) {
      std::int16_t nx, ny;
      std::uint8_t nebula = 0, interdicted = 0;
      Move_Player_1_Turn_To_Star(p, x, y, to, speed, &nx, &ny, stop ? &nebula : nullptr,
                                 &interdicted);
      x = nx;
      y = ny;
      ++turns;
    }
    return turns;
  };
  for (int p = 0; p < 2; ++p) {
    for (int x = -20; x <= 460; x += 23) {
      for (int y = 0; y <= 340; y += 31) {
        for (int to = 0; to < NUM_STARS; ++to) {
          for (int speed : {0, 1, 2, 3, 5, 8, 13, 40}) {
            for (bool stop : {false, true}) {
              ASSERT_EQ(Count_Turns_To_Star(p, x, y, to, speed, stop),
                        step_by_step(p, x, y, to, speed, stop))
                  << "player " << p << " from " << x << "," << y << " to " << to << " speed "
                  << speed << " stop " << stop;
            }
          }
        }
      }
    }
  }
}

// A box may meet a nebula when some point of it is inside one; a box
// beside a nebula's mask does not.
TEST_F(TripsTest, NebulaBoxesMeetWhereTheirPointsAreInside) {
  Add_Nebula(200, 60, 150, 120);
  for (int x = 150; x <= 400; x += 7) {
    for (int y = 20; y <= 220; y += 7) {
      if (Point_Is_In_Some_Nebula(x, y)) {
        ASSERT_TRUE(Box_May_Meet_Some_Nebula(x, y, x, y)) << x << "," << y;
        ASSERT_TRUE(Box_May_Meet_Some_Nebula(x - 40, y + 3, x + 1, y - 90)) << x << "," << y;
      }
    }
  }
  EXPECT_FALSE(Box_May_Meet_Some_Nebula(0, 0, 150, 50));
  EXPECT_FALSE(Box_May_Meet_Some_Nebula(400, 300, 360, 200));
}

}  // namespace
