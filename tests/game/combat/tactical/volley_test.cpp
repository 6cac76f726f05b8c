// Beam volleys on the battle screen: when the second beam of a volley
// starts, that a shown volley leaves the battle exactly as an unshown one,
// a shield hit by itself, and a battle frame with a beam in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/cache/cache.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/beams.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/model/ship.h"
#include "game/model/ships/special_ids.h"
#include "tests/game/combat/tactical/screen_fixture.h"
#include "tests/support/frame_golden.h"

namespace {

using namespace tactical_test;

constexpr int kShortBeam = 5;  // 6 pixels long at 20 a frame

struct s_observed {
  int record[2];
  int frame[2];
};
std::vector<s_observed> observed;

void Observe(const int record[2], const int frame[2]) {
  observed.push_back({{record[0], record[1]}, {frame[0], frame[1]}});
}

class Volleys : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const int st = fixture::Add_Star(100, 100);
    const int a = Warship(0, st, 1, kLaser, 12, 6, kShieldRow);
    const int b = Warship(1, st, 3, kLaser, 2, 6, kShieldRow);
    const int c = Warship(1, st, 0, kLaser, 2, 6, kShieldRow);
    Load_Battle({a, b, c});
    Place(1, 4, 6, 0);
    Place(2, 12, 5, 8);
    Place(3, 28, 3, 8);
    cur_ship = 1;
    Open_Screen(false);
    observed.clear();
  }
  void TearDown() override {
    volley_frame_observer = nullptr;
    ScreenTest::TearDown();
  }
  void Play(int target, s_beam_shot_record* list) {
    const s_combat_ship& s = combat_data[1];
    const s_combat_ship& t = combat_data[target];
    Beam_SFX(1, s.grid_x * 20, s.grid_y * 20, target, t.grid_x * 20, t.grid_y * 20, list, 0);
  }
};

TEST_F(Volleys, TheSecondBeamStartsWhenTheFirstIsNineFramesOld) {
  volley_frame_observer = Observe;
  // 24 squares to slot 3: a short, slow beam takes well over nine frames.
  s_beam_shot_record list[MAX_BEAM_SHOTS] = {};
  list[0] = {kShortBeam, 1, 1, 0, 0, 3, 0, 0};
  list[1] = {kShortBeam, 1, 1, 1, 4, 2, 0, 0};
  const std::uint32_t seed = Get_Random_Seed();
  Play(3, list);
  EXPECT_EQ(Get_Random_Seed(), seed);
  std::size_t first = observed.size();
  for (std::size_t i = 0; i < observed.size() && first == observed.size(); ++i) {
    if (observed[i].record[1] == 1) first = i;
  }
  ASSERT_LT(first, observed.size());
  EXPECT_EQ(observed[first].record[0], 0);
  EXPECT_EQ(observed[first].frame[0], 9);
  EXPECT_EQ(observed[first].frame[1], 0);
  // Every hit animation and number has played out.
  EXPECT_EQ(shield_display_status, 0);
  EXPECT_TRUE(Done_Drawing_Damage_Message_Queue());
  EXPECT_EQ(int{list[0].absorbed}, -1);  // shown
  EXPECT_EQ(int{list[1].damage}, -1);

  // Close by, each shot ends before it is nine frames old: the records play
  // one after another on the first channel; a three-shot mount's record is
  // shot three times.
  observed.clear();
  list[0] = {kShortBeam, 1, 0, 0, 0, 0, MOD_TRIPLE_ROLL_BIT, 0};
  list[1] = {kShortBeam, 1, 1, 1, 4, 2, 0, 0};
  Play(2, list);
  int starts = 0;
  for (std::size_t i = 0; i < observed.size(); ++i) {
    EXPECT_LT(observed[i].record[1], 0);
    if (i > 0 && observed[i].record[0] >= 0 && observed[i].frame[0] < observed[i - 1].frame[0])
      ++starts;
  }
  EXPECT_EQ(starts, 3);  // three repeats of record 0, then record 1
}

// A beam the target sends back does not end the volley: the shots listed
// after it are shown too, close by (every shot over before it is nine
// frames old) as far away.
TEST_F(Volleys, ShotsAfterAReflectedBeamAreShownToo) {
  for (int target : {2, 3}) {
    s_beam_shot_record list[MAX_BEAM_SHOTS] = {};
    list[0] = {kShortBeam, 1, 1, 0, 0, 3, 0, 0};
    list[1] = {kShortBeam, 1, 1, 0, 0, 2, 0, 1};  // sent back onto the shooter
    list[2] = {kShortBeam, 1, 1, 1, 4, 2, 0, 0};
    Play(target, list);
    EXPECT_EQ(int{list[0].absorbed}, -1) << target;
    EXPECT_EQ(int{list[1].absorbed}, -1) << target;
    EXPECT_EQ(int{list[2].damage}, -1) << target;
    EXPECT_EQ(int{list[2].absorbed}, -1) << target;
    EXPECT_EQ(g_reflection_state_flag, 0) << target;
    EXPECT_EQ(reflection_field_display_status, 0) << target;
    EXPECT_TRUE(Done_Drawing_Damage_Message_Queue()) << target;
  }
}

// A miss lands about the target within its scatter; a scatter of nothing
// (a shooter on top of its target) lands on the centre without a draw.
TEST_F(Volleys, AMissScattersWithinItsSizeAndASizeOfNothingDrawsNone) {
  Set_Random_Seed(777);
  EXPECT_EQ(Aim_Scatter(0), 0);
  EXPECT_EQ(Get_Random_Seed(), 777u);
  for (int s : {1, 2, 7, 30}) {
    int low = s, high = -s;
    for (int k = 0; k < 400; ++k) {
      const int d = Aim_Scatter(s);
      low = std::min(low, d);
      high = std::max(high, d);
    }
    EXPECT_EQ(low, 1 - s / 2) << s;
    EXPECT_EQ(high, s - s / 2) << s;
  }
  EXPECT_NE(Get_Random_Seed(), 777u);
}

TEST_F(Volleys, AShownVolleyLeavesTheBattleAsAnUnshownOne) {
  std::vector<s_combat_ship> before(combat_data, combat_data + MAX_COMBAT_SLOTS);
  Set_Random_Seed(777);
  const int frames = combat_ship_frame;
  Fire_Ship(1, 80, 120, 2, 240, 100, 0);
  EXPECT_GT(combat_ship_frame, frames + 3);  // the volley was drawn
  const std::uint32_t shown = Tactical_Battle_Digest();
  const std::uint32_t shown_seed = Get_Random_Seed();
  std::copy(before.begin(), before.end(), combat_data);
  Set_Random_Seed(777);
  super_fast_flag = 1;
  const int fast_frames = combat_ship_frame;
  Fire_Ship(1, 80, 120, 2, 240, 100, 0);
  EXPECT_EQ(combat_ship_frame, fast_frames);
  EXPECT_EQ(Tactical_Battle_Digest(), shown);
  EXPECT_EQ(Get_Random_Seed(), shown_seed);
}

// Stored energy goes out as one shot of a beam of its own, drawn like any
// volley, and leaves the battle as an unshown discharge does.
TEST_F(Volleys, ADischargeOfStoredEnergyIsShownAsABeam) {
  Set_Special_Bit(combat_data[1].special_bits, SHIP_SPECIAL_ABSORBER, true);
  combat_data[1].absorbed_energy = 40;
  std::vector<s_combat_ship> before(combat_data, combat_data + MAX_COMBAT_SLOTS);
  volley_frame_observer = Observe;
  Set_Random_Seed(777);
  const int frames = combat_ship_frame;
  Energy_Absorber_Attack(1, 2);
  EXPECT_GT(combat_ship_frame, frames + 3);
  EXPECT_FALSE(observed.empty());
  EXPECT_EQ(int{combat_data[1].absorbed_energy}, 0);
  const std::uint32_t shown = Tactical_Battle_Digest();
  const std::uint32_t shown_seed = Get_Random_Seed();
  std::copy(before.begin(), before.end(), combat_data);
  Set_Random_Seed(777);
  super_fast_flag = 1;
  Energy_Absorber_Attack(1, 2);
  EXPECT_EQ(Tactical_Battle_Digest(), shown);
  EXPECT_EQ(Get_Random_Seed(), shown_seed);
  EXPECT_NE(combat_data[2].structure_damage + combat_data[2].armor_left,
            before[2].structure_damage + before[2].armor_left);
}

TEST_F(Volleys, AShieldHitAloneBuildsLastsAndFades) {
  const int frames = combat_ship_frame;
  Add_Damage_Indicator_For_Ship(240, 100, 2, 1, 0, 5);
  Draw_Shield_Hit_Once_Through(2, 8, 270, 130);
  // Frames 0..3 build up, 4..6 last, then the picture's ten frames run out
  // and a last frame shows it gone.
  EXPECT_EQ(combat_ship_frame - frames, 11);
  EXPECT_EQ(shield_display_status, 0);
  EXPECT_TRUE(Done_Drawing_Damage_Message_Queue());
  // Not drawn: nothing plays.
  super_fast_flag = 1;
  Draw_Shield_Hit_Once_Through(2, 8, 270, 130);
  EXPECT_EQ(combat_ship_frame - frames, 11);
}

// A reflection field lit for a beam it will send back builds up, lasts
// and fades like a shield, and goes dark (with the reflection done) after
// the last frame of its own picture, whose frames differ from a shield's.
TEST_F(Volleys, AReflectionFieldFadesWithItsPicturesLastFrame) {
  const int field_frames =
      Picture_Header(Buffer_Reload(BEAMS_ARCHIVE, BEAM_REFLECTION_HITS, global_cache_seg))
          .total_frames;
  const int shield_frames =
      Picture_Header(Buffer_Reload(BEAMS_ARCHIVE, BEAM_SHIELD_HITS, global_cache_seg)).total_frames;
  ASSERT_NE(field_frames, shield_frames);
  g_reflection_state_flag = 1;
  reflection_field_display_status = 0;
  reflection_field_hit_now_flag = 0;
  std::int16_t frame = 0;
  int steps = 0;
  do {
    Adjust_Reflection_Field_Display_Status(&frame);
    ++steps;
  } while (reflection_field_display_status != 0 && steps < 100);
  // The first step lights it at frame 0; each later one shows the next frame.
  EXPECT_EQ(steps, field_frames + 1);
  EXPECT_EQ(frame, field_frames);
  EXPECT_EQ(g_reflection_state_flag, 0);
}

TEST_F(Volleys, ABattleFrameWithABeam) {
  Draw_Combat_Frame();
  int sx = 0, sy = 0, tx = 0, ty = 0;
  Get_Ship_Center_Draw_XY(1, &sx, &sy);
  Get_Ship_Center_Draw_XY(2, &tx, &ty);
  g_pierced_shield_flag = 0;
  Set_Random_Seed(99);
  // A beam of row 3 on its second frame, stopped at the target's shield;
  // a row 13 bolt on the other channel.
  Fire_Weapon(sx, sy, tx, ty, 0, 8, 3, 2, 0, 3, 1, 0, 0, 0, 0, 1, 0);
  Fire_Weapon(sx, sy + 10, tx, ty + 20, 0, 8, 13, 1, 1, 3, 0, 1, 0, 0, 0, 1, 0);
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame_beam", 0xe0bfa5beb9c7c8aeull));
}

}  // namespace
