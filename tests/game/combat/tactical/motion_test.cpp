// A battle in motion on the screen: how groups are drawn, and that a shown
// launch, move and destruction leave the battle exactly as unshown ones.
#include <gtest/gtest.h>

#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/fx/missiles.h"
#include "game/combat/tactical/screen/screen.h"
#include "platform/platform.h"
#include "tests/game/combat/tactical/screen_fixture.h"
#include "tests/support/frame_golden.h"

namespace {

using namespace tactical_test;

constexpr int kBeamFighters = 31;

class Motion : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const int st = fixture::Add_Star(100, 100);
    const int a = Warship(0, st, 2, kLaser, 4);
    const int b = Warship(1, st, 3, kMissile, 6);
    const int c = Warship(1, st, 1, kBeamFighters, 3);
    Load_Battle({a, b, c});
    Place(1, 4, 8, 0);
    Place(2, 20, 6, 8);
    Place(3, 22, 12, 8);
    cur_ship = 1;
    combat_data[1].move_points = combat_data[1].current_speed = 8;
    Assign_Combat_Grids(cur_ship);
    Open_Screen(false);
  }
  struct s_state {
    std::vector<s_combat_ship> ships;
    std::vector<s_missile> groups;
    std::vector<std::int16_t> grid;
  };
  s_state Save() const {
    const std::int16_t* g = &combat_grid[0][0];
    return {std::vector<s_combat_ship>(combat_data, combat_data + MAX_COMBAT_SLOTS),
            std::vector<s_missile>(missile, missile + MAX_MISSILES),
            std::vector<std::int16_t>(g, g + COMBAT_GRID_WIDTH * COMBAT_GRID_HEIGHT)};
  }
  void Restore(const s_state& s) {
    std::copy(s.ships.begin(), s.ships.end(), combat_data);
    std::copy(s.groups.begin(), s.groups.end(), missile);
    std::copy(s.grid.begin(), s.grid.end(), &combat_grid[0][0]);
  }
};

TEST_F(Motion, AGroupIsDrawnAsCopiesAboutItsPoint) {
  missile[0] = {};
  missile[0].weapon = 14;
  missile[0].facing = 0;
  const struct { int count, copies; } counts[] = {{1, 1}, {4, 1}, {5, 2}, {40, 9}, {99, 9}};
  for (const auto& c : counts) {
    missile[0].count = static_cast<std::int16_t>(c.count);
    EXPECT_EQ(Picture_Count(0), c.copies) << c.count;
  }
  missile[0].weapon = ROW_TORPEDO_20;
  missile[0].count = 40;
  EXPECT_EQ(Picture_Count(0), 4);
  int xs[9] = {}, ys[9] = {};
  // Two: halfway out toward the second and sixth places.
  Get_Multiple_Missile_Coords(0, 2, xs, ys);
  EXPECT_EQ(xs[0], 4);
  EXPECT_EQ(ys[0], -3);
  EXPECT_EQ(xs[1], -4);
  EXPECT_EQ(ys[1], 3);
  // Three: the centre and a pair that changes with the star date.
  stardate = 3;
  Get_Multiple_Missile_Coords(0, 3, xs, ys);
  EXPECT_EQ(xs[0], 0);
  EXPECT_EQ(xs[1], 8);
  EXPECT_EQ(ys[1], 6);
  stardate = 4;
  Get_Multiple_Missile_Coords(0, 3, xs, ys);
  EXPECT_EQ(ys[1], -6);
  Get_Multiple_Missile_Coords(0, 9, xs, ys);
  EXPECT_EQ(xs[0], 0);
  EXPECT_EQ(ys[1], -12);
  EXPECT_EQ(xs[3], 15);
  // Turned to face up, the first place lies to the left.
  missile[0].facing = 4;
  Get_Multiple_Missile_Coords(0, 9, xs, ys);
  EXPECT_EQ(xs[1], -12);
  EXPECT_EQ(ys[1], 0);
  missile[0].facing = 0;
  stardate = 3;
  Get_Multiple_Torpedo_Coords(0, 2, xs, ys);
  EXPECT_EQ(xs[0], 12);
  EXPECT_EQ(ys[0], -12);
  EXPECT_EQ(xs[1], -12);
  EXPECT_EQ(ys[1], 12);
}

TEST_F(Motion, ShownLaunchesAndMovesLeaveTheBattleAsUnshownOnes) {
  const s_state before = Save();
  Set_Random_Seed(4242);
  int frames = combat_ship_frame;
  Fire_Missile(2, 1, 0, 0);
  Fire_Missile(3, 1, 0, 0);
  EXPECT_GT(combat_ship_frame, frames);  // the launch flights were drawn
  frames = combat_ship_frame;
  Move_Ship(1, 12, 8, 0);
  EXPECT_GT(combat_ship_frame, frames + 20);  // 160 pixels at 2 a frame
  Turn_To_Face(1, 4, 16);
  const std::uint32_t shown = Tactical_Battle_Digest();
  const std::uint32_t shown_seed = Get_Random_Seed();
  Restore(before);
  Set_Random_Seed(4242);
  super_fast_flag = 1;
  frames = combat_ship_frame;
  Fire_Missile(2, 1, 0, 0);
  Fire_Missile(3, 1, 0, 0);
  Move_Ship(1, 12, 8, 0);
  Turn_To_Face(1, 4, 16);
  EXPECT_EQ(combat_ship_frame, frames);
  EXPECT_EQ(Tactical_Battle_Digest(), shown);
  EXPECT_EQ(Get_Random_Seed(), shown_seed);
}

TEST_F(Motion, SalvosAndFightersStrikingCloseByAreShownAndChangeNothing) {
  Place(2, 6, 8, 8);
  Place(3, 4, 10, 4);
  const s_state before = Save();
  Set_Random_Seed(99);
  const int frames = combat_ship_frame;
  Fire_Missile(2, 1, 0, 0);
  Fire_Missile(3, 1, 0, 0);
  EXPECT_GT(combat_ship_frame, frames + 6);  // the flights, the strikes, the numbers
  EXPECT_EQ(n_damage_msgs, 0);
  // The salvo struck and is gone; the fighters in its place have attacked.
  EXPECT_EQ(int{missile[0].weapon}, kBeamFighters);
  EXPECT_EQ(int{missile[0].armed}, 0);
  const std::uint32_t shown = Tactical_Battle_Digest();
  const std::uint32_t shown_seed = Get_Random_Seed();
  Restore(before);
  Set_Random_Seed(99);
  super_fast_flag = 1;
  Fire_Missile(2, 1, 0, 0);
  Fire_Missile(3, 1, 0, 0);
  EXPECT_EQ(Tactical_Battle_Digest(), shown);
  EXPECT_EQ(Get_Random_Seed(), shown_seed);
}

TEST_F(Motion, ASphereWaveSpreadsOnScreenAndChangesNothing) {
  Place(2, 6, 8, 8);
  const s_state before = Save();
  Set_Random_Seed(5);
  const int frames = combat_ship_frame;
  Do_Spherical_SFX(1, 4 * 20, 8 * 20, SPHERE_KIND_0, 3);
  EXPECT_GE(combat_ship_frame - frames, 10 + 9);  // the wave, then the numbers
  EXPECT_TRUE(Done_Drawing_Damage_Message_Queue());
  const std::uint32_t shown = Tactical_Battle_Digest();
  const std::uint32_t shown_seed = Get_Random_Seed();
  EXPECT_NE(shown, [&] {
    const s_state after = Save();
    Restore(before);
    const std::uint32_t d = Tactical_Battle_Digest();
    Restore(after);
    return d;
  }());  // the wave struck
  Restore(before);
  Set_Random_Seed(5);
  super_fast_flag = 1;
  Do_Spherical_SFX(1, 4 * 20, 8 * 20, SPHERE_KIND_0, 3);
  EXPECT_EQ(Tactical_Battle_Digest(), shown);
  EXPECT_EQ(Get_Random_Seed(), shown_seed);
}

TEST_F(Motion, ADestroyedShipExplodesOnScreen) {
  const int frames = combat_ship_frame;
  combat_data[2].structure_damage = combat_data[2].structure;
  Destroy_Ship(2, 20 * 20, 6 * 20, DEATH_STRUCTURE);
  EXPECT_EQ(int{combat_data[2].status}, COMBATANT_GONE);
  EXPECT_GE(combat_ship_frame - frames, 12);  // the explosion's frames
}

// The pages presented, each once, as a poll hook takes them while an effect
// waits out its frame.
std::vector<std::vector<std::uint8_t>> presented;
void Take_Presented_Page() {
  std::vector<std::uint8_t> page(off_page_buffer, off_page_buffer + 640 * 480);
  if (!presented.empty() && presented.back() == page) return;
  presented.push_back(std::move(page));
}

// A teleporting ship dissolves at its old place as it forms at the new one,
// a tenth a frame (two tenths at double speed), and the random state it
// draws its noise from is kept.
TEST_F(Motion, ATeleportingShipDissolvesAtItsOldPlaceAndFormsAtTheNew) {
  // The battlefield without the ship (another combatant acts, so that no
  // cursor or lit square stands about it).
  cur_ship = 3;
  Assign_Combat_Grids(cur_ship);
  dont_draw_ship = 1;
  Set_Page_Off();
  Draw_Main_Combat_Screen();
  const std::vector<std::uint8_t> empty(off_page_buffer, off_page_buffer + 640 * 480);
  dont_draw_ship = -1;
  // The pixels the ship covers about square (x, 8).
  const auto covered = [&empty](const std::vector<std::uint8_t>& page, int x) {
    int n = 0;
    for (int py = 8 * 20 - 30; py < 8 * 20 + 70; ++py) {
      for (int px = x * 20 - 30; px < x * 20 + 70; ++px) {
        n += page[static_cast<std::size_t>(py * 640 + px)] !=
                     empty[static_cast<std::size_t>(py * 640 + px)]
                 ? 1
                 : 0;
      }
    }
    return n;
  };
  for (const int double_speed : {0, 1}) {
    SCOPED_TRACE(double_speed != 0 ? "double speed" : "normal speed");
    speedx2_flag = static_cast<std::int16_t>(double_speed);
    presented.clear();
    const int hook = plat::add_poll_hook(Take_Presented_Page);
    Set_Random_Seed(777);
    Draw_Teleporting_Ship(1, 12, 8);
    plat::remove_poll_hook(hook);
    EXPECT_EQ(Get_Random_Seed(), 777u);
    const std::size_t stages = double_speed != 0 ? 5 : 10;
    ASSERT_EQ(presented.size(), stages);
    // Gone from the old place and whole at the new one at the end.
    const int whole = covered(presented.back(), 12);
    EXPECT_EQ(covered(presented.back(), 4), 0);
    ASSERT_GT(whole, 100);
    // On the way a part of the picture shows at both places, less and less
    // of it at the old one and more and more at the new.
    const std::vector<std::uint8_t>& first = presented.front();
    const std::vector<std::uint8_t>& middle = presented[stages / 2 - 1];
    EXPECT_GT(covered(first, 4), whole * 7 / 10);
    EXPECT_LT(covered(first, 12), whole * 4 / 10);
    for (const int x : {4, 12}) {
      EXPECT_GT(covered(middle, x), whole * 3 / 10) << x;
      EXPECT_LT(covered(middle, x), whole * 7 / 10) << x;
    }
  }
  speedx2_flag = 0;
  presented.clear();
}

TEST_F(Motion, ABattleFrameWithGroupsInFlight) {
  const struct {
    int weapon, count, x, y, facing, owner;
  } groups[] = {{14, 12, 200, 60, 0, 0},
                {17, 3, 260, 60, 3, 0},
                {ROW_TORPEDO_20, 8, 330, 60, 8, 1},
                {ROW_TORPEDO_19, 1, 420, 70, 12, 1},
                {kBeamFighters, 24, 200, 200, 6, 1},
                {29, 8, 300, 200, 10, 0}};
  int m = 0;
  for (const auto& g : groups) {
    missile[m] = {};
    missile[m].weapon = static_cast<std::int16_t>(g.weapon);
    missile[m].count = static_cast<std::int16_t>(g.count);
    missile[m].px = static_cast<std::int16_t>(g.x);
    missile[m].py = static_cast<std::int16_t>(g.y);
    missile[m].facing = static_cast<std::uint8_t>(g.facing);
    missile[m].owner = static_cast<std::int16_t>(g.owner);
    missile[m].target_id = 2;
    ++m;
  }
  stardate = 3;
  combat_ship_frame = 1;  // no fighter jitter
  Draw_Combat_Frame();
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame_groups", 0x8dccc0714147e482ull));
}

}  // namespace
