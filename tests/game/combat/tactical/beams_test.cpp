// Beams: how many frames a beam takes, how many fire points a mount fires
// from and where they lie, the channel's colour ramp, where a beam stops.
#include "game/combat/tactical/screen/fx/beams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/model/player.h"
#include "game/model/service_log.h"
#include "tests/game/combat/tactical/screen_fixture.h"
#include "tests/support/short_archive.h"
#include "tests/support/standin_data.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace tactical_test;

class Beams : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const int st = fixture::Add_Star(100, 100);
    const int a = Warship(0, st, 1, kLaser, 2);
    const int b = Warship(1, st, 3, kLaser, 2);
    Load_Battle({a, b});
    Open_Screen(false);
  }
};

TEST_F(Beams, AFrameCountGrowsWithTheRangeAndALongBeamGoesTwiceAsFast) {
  const struct {
    int range, length, speed, minimum, frames, drawn_speed;
  } cases[] = {
      {100, 100, 25, 3, 4, 50},  // 200 / 25 = 8 frames are too many: twice as fast
      {30, 4, 20, 3, 3, 20},     // (30 + 30) / 20
      {10, 4, 20, 3, 3, 20},     // the minimum
      {0, 200, 50, 2, 2, 50},    // a fighter's beam at no distance
      {60, 200, 50, 3, 3, 50},   // the path counts at most 60 of the length... of the range
  };
  for (const auto& c : cases) {
    int v = c.speed;
    EXPECT_EQ(Beam_Frame_Count(c.range, c.length, &v, c.minimum), c.frames) << c.range;
    EXPECT_EQ(v, c.drawn_speed) << c.range;
  }
  // Drawn: row 3's record is 200 long at 50 a frame; row 5's 6 long at 20.
  Fire_Weapon(100, 100, 200, 100, 0, 0, 3, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(N_Frames_For_Last_Weapon_Fired(), 4);
  Fire_Weapon(100, 100, 130, 110, 0, 0, 5, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(N_Frames_For_Last_Weapon_Fired(), 3);
  // A row that is no beam draws nothing and leaves the count.
  Fire_Weapon(100, 100, 400, 100, 0, 0, 14, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(N_Frames_For_Last_Weapon_Fired(), 3);
}

TEST_F(Beams, BiggerMountsFireFromMorePoints) {
  const struct {
    int row, count, points;
  } cases[] = {{1, 1, 1},  {1, 10, 1},  {1, 11, 2}, {1, 29, 2}, {1, 30, 3},
               {1, 59, 3}, {1, 60, 4},  {1, 98, 4}, {1, 99, 5}, {1, 225, 5},  // a planet's mount
               {27, 5, 2}, {27, 40, 3}, {13, 99, 5}};
  for (const auto& c : cases) EXPECT_EQ(N_Fire_Points(c.row, c.count), c.points) << c.count;
  g_firing_reflected_beam_flag = 1;
  EXPECT_EQ(N_Fire_Points(1, 60), 1);
  g_firing_reflected_beam_flag = 0;
}

TEST_F(Beams, FirePointsTurnWithTheShipAndFallBackToTheCentre) {
  const int owner = combat_data[1].owner;
  int dx = 0, dy = 0;
  // Two points, the first chosen by the shield facing.
  int p0x = 0, p0y = 0, p1x = 0, p1y = 0;
  Calc_FP_Offsets(&p0x, &p0y, 1, 20, owner, 1, 8, 0, 0, 0);
  Calc_FP_Offsets(&p1x, &p1y, 1, 20, owner, 1, 8, 0, 0, 1);
  EXPECT_NE(p0x * 1000 + p0y, p1x * 1000 + p1y);
  EXPECT_TRUE(p0x != 0 || p0y != 0);
  Calc_FP_Offsets(&dx, &dy, 1, 20, owner, 1, 8, 0, 1, 0);
  EXPECT_EQ(dx, p1x);
  EXPECT_EQ(dy, p1y);
  // Facing the other way the point lies opposite.
  Calc_FP_Offsets(&dx, &dy, 1, 20, owner, 1, 8, 8, 0, 0);
  EXPECT_LE(std::abs(dx + p0x), 1);
  EXPECT_LE(std::abs(dy + p0y), 1);
  // The last of three fires from the centre; so does a picture past the
  // 49 that have fire points, or none.
  const struct {
    int count, picture, index;
  } centre[] = {{1, 8, 0}, {40, 8, 2}, {20, 49, 0}, {20, 300, 1}, {20, -1, 0}};
  for (const auto& c : centre) {
    Calc_FP_Offsets(&dx, &dy, 1, c.count, owner, 1, c.picture, 3, 0, c.index);
    EXPECT_EQ(dx, 0) << c.picture << " " << c.index;
    EXPECT_EQ(dy, 0) << c.picture << " " << c.index;
  }
  Calc_FP_Offsets(&dx, &dy, 1, 40, owner, 1, 8, 3, 0, 1);
  EXPECT_TRUE(dx != 0 || dy != 0);
}

TEST_F(Beams, TheRampBlendsInnerIntoOuterAndStaysInTheSixBitRange) {
  Set_Beam_Colors(FIRST_BEAM_COLOR, 100, 0, 0, 0, 0, 0, 0);
  const auto red = [](int c) { return int{current_palette[(FIRST_BEAM_COLOR + c) * 4 + 1]}; };
  EXPECT_EQ(red(0), 7 / 4);
  EXPECT_EQ(red(7), 100 / 4);
  EXPECT_EQ(red(8), 92 / 4);  // 100 x 80 x 115 / 100 / 100
  EXPECT_EQ(red(12), 0);
  EXPECT_EQ(int{current_palette[FIRST_BEAM_COLOR * 4]}, 1);  // marked changed
  // 300 percent of 255 would pass 63.
  Set_Beam_Colors(FIRST_BEAM_COLOR + 16, 0, 0, 0, 255, 255, 255, 2);
  EXPECT_EQ(int{current_palette[(FIRST_BEAM_COLOR + 16 + 15) * 4 + 2]}, 63);
  EXPECT_EQ(int{current_palette[(FIRST_BEAM_COLOR + 16 + 12) * 4 + 3]}, 63);
  EXPECT_EQ(int{current_palette[(FIRST_BEAM_COLOR + 16 + 7) * 4 + 3]}, 0);
}

TEST_F(Beams, AShotOnTheShieldsStopsAtTheBubbleAndAMissRunsOn) {
  g_pierced_shield_flag = 0;
  // Frame 0 shows the burst only.
  Fire_Weapon(100, 100, 300, 100, 0, 0, 3, 0, 0, 3, 1, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(ship_hit_now_flag[0], 0);
  EXPECT_EQ(g_pierced_shield_flag, 0);
  // The last frame of four (400 / 50 frames are too many: 100 a frame): the
  // head stands 76 / 3 short of the centre, inside the bubble.
  Fire_Weapon(100, 100, 300, 100, 0, 0, 3, 3, 0, 3, 1, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(N_Frames_For_Last_Weapon_Fired(), 4);
  EXPECT_EQ(ship_hit_now_flag[0], 1);
  EXPECT_EQ(shield_hit_now_flag, 1);
  EXPECT_EQ(g_pierced_shield_flag, 0);
  // A miss pierces: from now on no beam of the volley stops.
  Fire_Weapon(100, 100, 300, 100, 0, 0, 3, 3, 1, 3, 0, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(g_pierced_shield_flag, 1);
  EXPECT_EQ(shield_hit_now_flag, 0);
}

// A player's own fire-points archive short of a banner's points is refused
// as the battle opens, with a warning that names it: the battle is shown,
// its beams leave from the ships' centres.
class FirePoints : public ScreenTest {};

TEST_F(FirePoints, AnArchiveShortOfABannerIsRefusedAndBeamsLeaveFromTheCentre) {
  const int st = fixture::Add_Star(100, 100);
  Load_Battle({Warship(0, st, 1, kLaser, 20), Warship(1, st, 3, kLaser, 2)});
  Human_At_This_Machine();
  Load_Font_File("fonts.lbx");
  const test::TempGameDir dir;
  test::Link_Standin_Data(dir.path());
  test::Write_Short_Record_Archive(dir.path(), FIRE_POINTS_ARCHIVE, 0, FIRE_POINT_BANNERS - 1);
  Farload_Close();
  Start_Service_Log();
  ASSERT_TRUE(Open_Combat_Screen());
  const std::vector<s_service_call> warnings = Service_Calls("Warning_Box");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text, "FIREPTS.LBX [entry 0]  exceeds number of defined records");
  int dx = 1, dy = 1;
  Calc_FP_Offsets(&dx, &dy, 1, 20, combat_data[1].owner, 1, 8, 0, 0, 0);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  Close_Combat_Screen();
  Farload_Close();
}

}  // namespace
