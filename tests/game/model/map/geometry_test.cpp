#include "game/model/map/geometry.h"

#include <gtest/gtest.h>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/map/nebula.h"
#include "game/model/map/orbits.h"
#include "game/model/rules/damage.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class GeometryTest : public GalaxyTest {
 protected:
  struct Step {
    int x, y;
    bool nebula, interdicted;
  };
  Step Move(int p, int x, int y, int target, int speed, bool with_nebula_flag = true) {
    std::int16_t nx = -1, ny = -1;
    std::uint8_t nebula_flag = 0, interdicted = 7;
    Move_Player_1_Turn_To_Star(p, x, y, target, speed, &nx, &ny,
                               with_nebula_flag ? &nebula_flag : nullptr, &interdicted);
    return {nx, ny, nebula_flag != 0, interdicted != 0};
  }
};

TEST_F(GeometryTest, ParsecsRoundUp) {
  const struct {
    int x1, y1, x2, y2, parsecs;
  } cases[] = {
      {0, 0, 0, 0, 0},        {0, 0, 30, 0, 1},
      {0, 0, 31, 0, 2},       {0, 0, 0, -30, 1},
      {0, 0, 60, 0, 2},       {0, 0, 21, 21, 1},
      {0, 0, 22, 21, 2},      {100, 100, 10, 60, 4},
      {0, 0, 1518, 1200, 65}, {-32768, -32768, 32767, 32767, 3090},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parsecs_Between_Points(c.x1, c.y1, c.x2, c.y2), c.parsecs)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
  const int a = Add_Star(10, 10), b = Add_Star(40, 10), c = Add_Star(41, 10);
  EXPECT_EQ(Parsecs_Between_Stars(a, b), 1);
  EXPECT_EQ(Parsecs_Between_Stars(a, c), 2);
}

TEST_F(GeometryTest, OneTurnStepsAlongTheStraightLine) {
  const int east = Add_Star(100, 0);
  const int diagonal = Add_Star(50, 50);
  const int near = Add_Star(60, 0);
  const int west = Add_Star(40, 100);
  const struct {
    int x, y, target, speed, out_x, out_y;
  } cases[] = {
      {0, 0, east, 2, 60, 0},        // two whole parsecs
      {0, 0, east, 0, 30, 0},        // no drive: one step
      {0, 0, east, 9, 100, 0},       // arrives
      {0, 0, near, 2, 60, 0},        // exactly two parsecs away: arrives
      {60, 0, near, 1, 60, 0},       // already there: arrives at once
      {0, 0, diagonal, 1, 22, 22},   // each coordinate raised to the whole unit
      {100, 100, west, 1, 70, 100},  // toward smaller coordinates
      {0, 10, east, 3, 90, 1},       // whole units, measured from the start of the turn
  };
  for (const auto& c : cases) {
    const Step s = Move(0, c.x, c.y, c.target, c.speed);
    EXPECT_EQ(s.x, c.out_x) << c.x << "," << c.y << " to " << c.target;
    EXPECT_EQ(s.y, c.out_y) << c.x << "," << c.y << " to " << c.target;
    EXPECT_FALSE(s.nebula);
    EXPECT_FALSE(s.interdicted);
  }
}

TEST_F(GeometryTest, NebulaeStopShipsThatLookForThem) {
  const int far = Add_Star(300, 0);
  Add_Nebula(45, -30, 60, 60);  // x 45..104
  EXPECT_TRUE(Point_Is_In_Some_Nebula(60, 0));
  EXPECT_FALSE(Point_Is_In_Some_Nebula(120, 0));
  EXPECT_FALSE(Point_Is_In_Some_Nebula(60, 40));
  // The first step that lands in the nebula ends the turn.
  Step s = Move(0, 0, 0, far, 5);
  EXPECT_EQ(s.x, 60);
  EXPECT_TRUE(s.nebula);
  // A ship starting the turn inside moves exactly one parsec.
  s = Move(0, 60, 0, far, 5);
  EXPECT_EQ(s.x, 90);
  EXPECT_TRUE(s.nebula);
  // A ship that does not look for nebulae (a navigator) crosses.
  s = Move(0, 0, 0, far, 5, false);
  EXPECT_EQ(s.x, 150);
  // Stars inside a nebula are marked.
  const int inside = Add_Star(70, 10);
  Initialize_Star_In_Nebula_Info();
  EXPECT_EQ(star[inside].in_nebula, 1);
  EXPECT_EQ(star[far].in_nebula, 0);
}

TEST_F(GeometryTest, InterdictorsStopOtherPlayersNearTheTarget) {
  const int target = Add_Star(200, 0);
  star[target].interdictor = With_Player_Bit(0, 1, true);
  Step s = Move(0, 0, 0, target, 6);
  EXPECT_EQ(s.x, 120);  // 80 units from the star: within 90
  EXPECT_TRUE(s.interdicted);
  s = Move(1, 0, 0, target, 6);  // its own interdictor
  EXPECT_EQ(s.x, 180);
  EXPECT_FALSE(s.interdicted);
  // Inside the field a ship advances one parsec a turn.
  s = Move(0, 120, 0, target, 6);
  EXPECT_EQ(s.x, 150);
  EXPECT_TRUE(s.interdicted);
}

TEST_F(GeometryTest, PointWithinDistanceOfSegment) {
  const struct {
    int px, py, d, x1, y1, x2, y2;
    bool within;
  } cases[] = {
      {50, 45, 45, 0, 0, 100, 0, true},
      {50, 46, 45, 0, 0, 100, 0, false},
      {50, -45, 45, 0, 0, 100, 0, true},
      {0, 45, 45, 0, 0, 100, 0, true},     // over an end: ends included
      {-1, 44, 45, 0, 0, 100, 0, false},   // beyond an end
      {110, 45, 45, 0, 0, 100, 0, false},  // 45 from the line, beyond the end
      {101, 0, 45, 0, 0, 100, 0, false},   // on the line, beyond the end
      {100, 0, 45, 0, 0, 100, 0, true},
      {5, 50, 45, 0, 0, 0, 100, true},  // vertical segment
      {0, 120, 45, 0, 0, 0, 100, false},
      {60, 40, 10, 0, 0, 100, 100, false},  // 14 units off the diagonal
      {55, 45, 10, 0, 0, 100, 100, true},
      // Lengths beyond 32-bit products: the halving test.
      {15000, 45, 45, 0, 0, 30000, 0, true},
      {15000, 46, 45, 0, 0, 30000, 0, false},
      {-100, 45, 45, 0, 0, 30000, 0, false},
      {20000, 20030, 45, 0, 0, 30000, 30000, true},
      {20000, 20070, 45, 0, 0, 30000, 30000, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Point_Within_D_Of_Seg(c.px, c.py, c.d, c.x1, c.y1, c.x2, c.y2), c.within)
        << c.px << "," << c.py << " d " << c.d << " seg " << c.x1 << "," << c.y1 << " " << c.x2
        << "," << c.y2;
  }
  EXPECT_EQ(Points_On_Same_Side_Of_Line(0, 5, 0, 0, -1, 0, 1, 0), 0);
  EXPECT_GT(Points_On_Same_Side_Of_Line(0, 5, 3, 9, -1, 0, 1, 0), 0);
  EXPECT_LT(Points_On_Same_Side_Of_Line(0, 5, 3, -9, -1, 0, 1, 0), 0);
  EXPECT_LT(Points_On_Same_Side_Of_Line(0, -5, 3, 9, -1, 0, 1, 0), 0);
}

TEST_F(GeometryTest, BlackHolesBlockPathsPassingNearThem) {
  const int a = Add_Star(0, 100), b = Add_Star(200, 100), c = Add_Star(0, 300);
  const int hole = Add_Black_Hole(100, 140);
  const int beyond = Add_Black_Hole(245, 145);  // 45 from the line of a-b, past b
  std::int16_t holes[MAX_STARS];
  ASSERT_EQ(Collect_Black_Holes(holes), 2);
  EXPECT_EQ(holes[0], hole);
  EXPECT_EQ(holes[1], beyond);
  EXPECT_TRUE(Black_Hole_Blocks_Points(0, 100, 200, 100));
  EXPECT_FALSE(Black_Hole_Blocks_Points(0, 100, 0, 300));
  EXPECT_FALSE(Black_Hole_Blocks_Points(100, 140, 100, 140));
  star[hole].x = 100;
  star[hole].y = 146;  // 46 away
  EXPECT_FALSE(Black_Hole_Blocks_Points(0, 100, 200, 100));
  star[hole].y = 140;
  Initialize_Black_Hole_Blocks(BLACK_HOLE_BLOCK_DISTANCE);
  EXPECT_TRUE(Black_Hole_Path_Bit(star[a], b));
  EXPECT_TRUE(Black_Hole_Path_Bit(star[b], a));
  EXPECT_FALSE(Black_Hole_Path_Bit(star[a], c));
  EXPECT_FALSE(Black_Hole_Path_Bit(star[a], hole));
  EXPECT_FALSE(Black_Hole_Path_Bit(star[hole], a));
}

TEST_F(GeometryTest, ConnectivityJoinsNeighboursWithOneDrawPerJoin) {
  Add_Star(0, 0);
  Add_Star(200, 0);
  Add_Star(400, 0);
  Set_Random_Seed(5);
  Random(2);
  Random(2);
  const std::uint32_t after = Get_Random_Seed();
  Set_Random_Seed(5);
  EXPECT_TRUE(Map_Is_Connected());
  EXPECT_EQ(Get_Random_Seed(), after);
  EXPECT_EQ(dads, nullptr);
  // A star more than 8 parsecs from every other.
  Add_Star(700, 0);
  EXPECT_FALSE(Map_Is_Connected());
  // A black hole across the only path splits the map.
  New_Galaxy();
  Add_Star(0, 0);
  Add_Star(200, 0);
  Add_Black_Hole(100, 10);
  Initialize_Black_Hole_Blocks(BLACK_HOLE_BLOCK_DISTANCE);
  EXPECT_FALSE(Map_Is_Connected());
}

TEST_F(GeometryTest, OrbitPositionsRoundTrip) {
  EXPECT_EQ(Get_Orbit_From_X_Y(0, 0), -1);
  for (int s : {0, 3, 17}) {
    for (int date : {35000, 35001, 35999}) {
      stardate = date;
      for (int k = 0; k < 5; ++k) {
        std::int16_t x, y, frame;
        Get_Orbit_Display_X_Y(s, k, &x, &y, &frame);
        EXPECT_GE(frame, 0);
        EXPECT_LT(frame, 32);
        EXPECT_EQ(Get_Orbit_From_X_Y(x, y), k) << s << " " << date << " " << k;
      }
    }
  }
  // Nearest the inner or the outer ellipse.
  EXPECT_EQ(Get_Orbit_From_X_Y(22, 0), -1);
  EXPECT_EQ(Get_Orbit_From_X_Y(0, -87), -1);
  EXPECT_EQ(Get_Orbit_From_X_Y(46, 0), 0);
  // The angle grows with the star date: the planet moves.
  stardate = 35000;
  std::int16_t x1, y1, x2, y2, f;
  Get_Orbit_Display_X_Y(2, 1, &x1, &y1, &f);
  stardate = 35001;
  Get_Orbit_Display_X_Y(2, 1, &x2, &y2, &f);
  EXPECT_TRUE(x1 != x2 || y1 != y2);
}

TEST(ExpectedDamage, HundredShots) {
  const struct {
    int min, max, threshold, bonus, absorption, expected;
  } cases[] = {
      {10, 10, 0, 0, 0, 1000}, {10, 10, 50, 0, 0, 510}, {10, 10, 50, 10, 0, 610},
      {10, 10, 0, 0, 10, 0},   {10, 10, 0, 0, 4, 600},  {0, 9, 90, 0, 0, 60},
      {5, 20, 100, 0, 0, 100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Actual_Expected_Damage(c.min, c.max, c.threshold, c.bonus, c.absorption), c.expected)
        << c.min << " " << c.max << " " << c.threshold << " " << c.bonus << " " << c.absorption;
  }
}

}  // namespace
