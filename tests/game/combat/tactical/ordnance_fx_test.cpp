// Ordnance on the battle screen: anti-missile rockets flying at a group,
// bombs falling on the planet (by transporter beam part of the way), and
// the tractor beams a moving ship pulls along. Each plays only when the
// battle is drawn and leaves the battle and the game's random sequence
// exactly as an unshown battle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/effect_art.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/ship.h"
#include "tests/game/combat/tactical/screen_fixture.h"
#include "tests/support/frame_golden.h"

namespace {

using namespace tactical_test;

constexpr int kSpecialTransporter = 35;

class OrdnanceFx : public ScreenTest {
 protected:
  int col = -1;
  void SetUp() override {
    ScreenTest::SetUp();
    const int st = fixture::Add_Star(100, 100);
    const int world = fixture::Add_Planet(st);
    planet[world].size = 1;
    col = fixture::Add_Colony(1, world, 8);
    const int a = Warship(0, st, 2, kBomb, 4);
    const int b = Warship(1, st, 3, kLaser, 6);
    const int c = Warship(0, st, 1, kLaser, 3);
    Load_Battle({a, b, c}, col);
    Place(0, 12, 4, 0);
    Place(1, 8, 5, 0);
    Place(2, 22, 12, 8);
    Place(3, 4, 12, 0);
    cur_ship = 1;
    Assign_Combat_Grids(cur_ship);
    Open_Screen(false);
  }
  struct s_state {
    std::vector<s_combat_ship> ships;
    std::vector<s_missile> groups;
    s_colony colony_record;
  };
  s_state Save() const {
    return {std::vector<s_combat_ship>(combat_data, combat_data + MAX_COMBAT_SLOTS),
            std::vector<s_missile>(missile, missile + MAX_MISSILES), colony[col]};
  }
  void Restore(const s_state& s) {
    std::copy(s.ships.begin(), s.ships.end(), combat_data);
    std::copy(s.groups.begin(), s.groups.end(), missile);
    colony[col] = s.colony_record;
  }
  // A group of the defender's missiles on its way to slot 1.
  void Incoming(int count) {
    s_missile& m = missile[0];
    m = {};
    m.weapon = kMissile;
    m.owner = 1;
    m.launcher = 2;
    m.target_id = 1;
    m.target_kind = 0;
    m.px = 15 * 20;
    m.py = 9 * 20;
    m.count = static_cast<std::int16_t>(count);
    m.speed = 4;
  }
  // Runs the step shown and again unshown from the same state and seed:
  // the records, the colony and the seed agree; the frames it drew shown.
  template <class Step>
  int Shown_Against_Unshown(Step step) {
    const s_state before = Save();
    Set_Random_Seed(4242);
    super_fast_flag = 0;
    const int frames = combat_ship_frame;
    step();
    const int drawn = combat_ship_frame - frames;
    const std::uint32_t digest = Tactical_Battle_Digest();
    const std::uint32_t seed = Get_Random_Seed();
    const s_colony shown_colony = colony[col];
    const std::vector<s_missile> shown_groups(missile, missile + MAX_MISSILES);
    EXPECT_EQ(dont_draw_ship, -1);
    Restore(before);
    Set_Random_Seed(4242);
    super_fast_flag = 1;
    const int fast_frames = combat_ship_frame;
    step();
    EXPECT_EQ(combat_ship_frame, fast_frames);
    EXPECT_EQ(Tactical_Battle_Digest(), digest);
    EXPECT_EQ(Get_Random_Seed(), seed);
    EXPECT_EQ(std::memcmp(&colony[col], &shown_colony, sizeof shown_colony), 0);
    EXPECT_EQ(std::memcmp(missile, shown_groups.data(), sizeof(s_missile) * MAX_MISSILES), 0);
    super_fast_flag = 0;
    return drawn;
  }
};

TEST_F(OrdnanceFx, FlightsTakeAFrameForEveryStepOfTheirWay) {
  const struct {
    int distance, speedx2, rockets, bombs;
  } cases[] = {{0, 0, 1, 1},   {20, 0, 1, 4}, {21, 0, 2, 4},    {100, 0, 5, 17},
               {100, 1, 4, 9}, {60, 1, 2, 5}, {240, 0, 12, 40}, {-5, 0, 1, 1}};
  for (const auto& c : cases) {
    speedx2_flag = static_cast<std::int16_t>(c.speedx2);
    EXPECT_EQ(Rocket_Flight_Frames(c.distance), c.rockets) << c.distance << " " << c.speedx2;
    EXPECT_EQ(Bomb_Flight_Frames(c.distance), c.bombs) << c.distance << " " << c.speedx2;
  }
  speedx2_flag = 0;
  net_flag = 1;  // a network battle steps as double speed does
  EXPECT_EQ(Rocket_Flight_Frames(100), 4);
  net_flag = 0;
}

TEST_F(OrdnanceFx, ATransporterCarriesTheBombsToWithinReachOfThePlanet) {
  const struct {
    int sx, sy, tx, ty, reach, x, y;
  } cases[] = {
      {0, 0, 300, 0, 110, 190, 0},      // along a row
      {300, 0, 0, 0, 110, 110, 0},      // and back
      {0, 0, 0, 200, 50, 0, 150},       // a column
      {0, 0, 300, 300, 141, 201, 201},  // a diagonal: 141.4 short of it at 200
      {10, 10, 40, 40, 100, 10, 10},    // within reach already: from the ship
      {5, 5, 5, 5, 0, 5, 5},            // on the centre
  };
  for (const auto& c : cases) {
    int x = -1, y = -1;
    Transporter_Drop_Point(c.sx, c.sy, c.tx, c.ty, c.reach, &x, &y);
    EXPECT_EQ(x, c.x) << c.sx << "," << c.sy << " to " << c.tx << "," << c.ty;
    EXPECT_EQ(y, c.y) << c.sx << "," << c.sy << " to " << c.tx << "," << c.ty;
  }
}

TEST_F(OrdnanceFx, RocketsShownDestroyWhatUnshownOnesDo) {
  combat_data[1].mounts[1] = combat_data[1].mounts[0];
  s_combat_mount& r = combat_data[1].mounts[1];
  r.weapon = ROW_ROCKETS;
  r.count = r.shots_left = 6;
  r.ammo = 12;
  Incoming(9);
  int sx = 0, sy = 0;
  Get_Ship_Center_Draw_XY(1, &sx, &sy);
  const int drawn = Shown_Against_Unshown([] { Fire_Special_Weapon(1, 8 * 20, 5 * 20, 0, 1, 1); });
  // The flight, then the sparks while the count destroyed rises.
  const int flight = Rocket_Flight_Frames(static_cast<int>(std::hypot(15 * 20 - sx, 9 * 20 - sy)));
  EXPECT_GE(drawn, flight + DAMAGE_MESSAGE_FRAMES);
  EXPECT_LT(int{missile[0].count}, 9);
  EXPECT_EQ(int{combat_data[1].mounts[1].shots_left}, 0);
  EXPECT_TRUE(Done_Drawing_Damage_Message_Queue());
  // A group already gone draws nothing.
  missile[0] = {};
  const int frames = combat_ship_frame;
  Draw_Anti_Missile_Rockets(1, 0);
  EXPECT_EQ(combat_ship_frame, frames);
}

TEST_F(OrdnanceFx, BombsShownFallAsUnshownOnesDo) {
  Place(1, 9, 6, 0);  // alongside the planet
  combat_data[1].mounts[0].shots_left = combat_data[1].mounts[0].count;
  const int drawn =
      Shown_Against_Unshown([] { Fire_Ship(1, 9 * 20, 6 * 20, 0, 12 * 20, 4 * 20, 0); });
  int sx = 0, sy = 0, tx = 0, ty = 0;
  Get_Ship_Center_Draw_XY(1, &sx, &sy);
  Get_Ship_Center_Draw_XY(0, &tx, &ty);
  EXPECT_GE(drawn, Bomb_Flight_Frames(static_cast<int>(std::hypot(tx - sx, ty - sy))));
  EXPECT_TRUE(Done_Drawing_Damage_Message_Queue());
}

TEST_F(OrdnanceFx, ATransporterBeamsTheBombsFromAfar) {
  Set_Special_Bit(combat_data[1].special_bits, kSpecialTransporter, true);
  Place(1, 4, 4, 0);  // two bands off: only a transporter reaches
  combat_data[1].mounts[0].shots_left = combat_data[1].mounts[0].count;
  const int drawn =
      Shown_Against_Unshown([] { Fire_Ship(1, 4 * 20, 4 * 20, 0, 12 * 20, 4 * 20, 0); });
  EXPECT_GE(drawn, TRANSPORTER_FRAMES + 1);
  // Without the planet on the grid nothing falls.
  const int frames = combat_ship_frame;
  combat_data[0].status = COMBATANT_GONE;
  Draw_Bombs(1, 0, kBomb, 5);
  EXPECT_EQ(combat_ship_frame, frames);
}

TEST_F(OrdnanceFx, AMovingHolderPullsItsTractorBeamAlong) {
  // The same frame of a move with and without the beam.
  auto move = [](int slot, int px, int py, int held) {
    combat_data[1].tractor_target = static_cast<std::uint8_t>(held);
    combat_ship_frame = 6;
    Show_Moving_Ship(slot, px, py);
    return test::Shown_Frame_Digest();
  };
  // The holder on its way to the right.
  const std::uint64_t pulled = move(1, 14 * 20, 5 * 20, 2);
  EXPECT_TRUE(test::Frame_Matches("battle_frame_moving_tractor", 0x492e904916f7064eull));
  EXPECT_NE(move(1, 14 * 20, 5 * 20, NO_SLOT), pulled);
  // The held ship moving: the beam follows it.
  EXPECT_NE(move(2, 18 * 20, 10 * 20, 2), move(2, 18 * 20, 10 * 20, NO_SLOT));
}

TEST_F(OrdnanceFx, ARetreatingShipSlidesOffIntoTheFlash) {
  const struct {
    int width;
    bool attacker;
    int frames;
  } cases[] = {{60, true, 7}, {60, false, 7}, {20, true, 3}, {40, false, 4}, {0, true, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Retreat_Frames(c.width, c.attacker), c.frames) << c.width << " " << c.attacker;
  EXPECT_EQ(Retreat_Step(0, true), 9);  // a third of 28, then a quarter and one
  EXPECT_EQ(Retreat_Step(5, true), 8);
  EXPECT_EQ(Retreat_Step(4, false), 10);
  EXPECT_EQ(Retreat_Step(9, false), 8);
  // The defender's ship turns about and leaves; shown as unshown.
  const int drawn = Shown_Against_Unshown([] { Retreat_Ship(2); });
  EXPECT_EQ(int{combat_data[2].status}, COMBATANT_GONE);
  EXPECT_GE(drawn, Retreat_Frames(60, false));
  // At double speed every third frame shows.
  speedx2_flag = 1;
  combat_data[2].status = COMBATANT_IN_BATTLE;
  combat_data[2].facing = 0;
  const int frames = combat_ship_frame;
  Draw_Retreating_Ship(2);
  EXPECT_EQ(combat_ship_frame - frames, 3);
  speedx2_flag = 0;
}

}  // namespace
