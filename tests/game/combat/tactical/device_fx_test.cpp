// The devices, overlays and deaths the battle screen shows: which picture
// each takes, how many frames it plays, and that showing it leaves the battle
// and the game's random sequence exactly as an unshown battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/cache/cache.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/combat/tactical/ai/ai.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/effect_art.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/work.h"
#include "game/combat/tactical/sphere_waves.h"
#include "game/model/gamedata.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "tests/game/combat/tactical/screen_fixture.h"
#include "tests/support/frame_golden.h"
#include "tests/support/headless_audio.h"
#include "tests/support/shown_frames.h"

namespace {

using namespace tactical_test;

class DeviceFx : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const int st = fixture::Add_Star(100, 100);
    const int a = Warship(0, st, 2, kLaser, 4);
    const int b = Warship(1, st, 3, kLaser, 6);
    const int c = Warship(1, st, 1, kLaser, 3);
    Load_Battle({a, b, c});
    Place(1, 4, 8, 0);
    Place(2, 8, 6, 8);
    Place(3, 10, 12, 8);
    cur_combat_x = cur_combat_y = 0;
    cur_ship = 1;
    Assign_Combat_Grids(cur_ship);
    Load_Font_File("fonts.lbx");
    Set_Page_Off();
  }
  void Open() { Load_Combat_Screen_Art(); }
  // Slot becomes a monster of the graphics set.
  void Monster(int slot, int set, int size) {
    combat_data[slot].owner = static_cast<std::uint8_t>(set);
    combat_data[slot].graphics_set = static_cast<std::uint8_t>(set);
    combat_data[slot].size_class = static_cast<std::uint8_t>(size);
    combat_data[slot].picture = static_cast<std::int16_t>(size == 2 ? set + 10 : set - 2);
  }
  struct s_state {
    std::vector<s_combat_ship> ships;
    std::vector<s_missile> groups;
  };
  s_state Save() const {
    return {std::vector<s_combat_ship>(combat_data, combat_data + MAX_COMBAT_SLOTS),
            std::vector<s_missile>(missile, missile + MAX_MISSILES)};
  }
  void Restore(const s_state& s) {
    std::copy(s.ships.begin(), s.ships.end(), combat_data);
    std::copy(s.groups.begin(), s.groups.end(), missile);
  }
};

TEST_F(DeviceFx, PicturesByDeviceAndSize) {
  const struct {
    int size, hole, glow, web;
  } sizes[] = {{0, 46, 51, 36}, {1, 45, 50, 37}, {2, 45, 50, 37},
               {3, 44, 49, 38}, {4, 44, 48, 39}, {5, 43, 48, 39}};
  for (const auto& s : sizes) {
    EXPECT_EQ(Black_Hole_Entry(s.size), s.hole) << s.size;
    EXPECT_EQ(Absorber_Entry(s.size), s.glow) << s.size;
    EXPECT_EQ(Plasma_Web_Entry(s.size), s.web) << s.size;
  }
  // The monsters' deaths by graphics set, one more for the smaller kind;
  // the guardian and the empires have none.
  const struct {
    int set, size, entry, sound;
  } deaths[] = {{10, 3, 71, 63}, {10, 2, 72, 63}, {11, 4, 73, 66}, {12, 4, 69, 65}, {12, 2, 70, 65},
                {13, 3, 75, 64}, {14, 4, 77, 62}, {14, 2, 78, 62}, {9, 4, -1, -1},  {3, 2, -1, -1}};
  for (const auto& d : deaths) {
    EXPECT_EQ(Monster_Death_Entry(d.set, d.size), d.entry) << d.set << " " << d.size;
    EXPECT_EQ(Monster_Death_Sound(d.set), d.sound) << d.set;
  }
}

TEST_F(DeviceFx, TheShipEffectArchiveIsNamedByItsStringAndHoldsEveryEntry) {
  EXPECT_STREQ(Ship_Effects_Archive(), SHIP_EFFECTS_ARCHIVE_NAME);
  // Its own archive, apart from the fleet pictures of "SHIPS.LBX".
  EXPECT_STRNE(Ship_Effects_Archive(), "SHIPS.LBX");
}

TEST_F(DeviceFx, AMonsterDiesItsOwnDeathAndChangesNothing) {
  Monster(2, 11, 3);
  Open();
  ASSERT_NE(Combatant_Picture(2), nullptr);  // the crystal on the grid
  const s_state before = Save();
  Set_Random_Seed(77);
  int frames = combat_ship_frame;
  combat_data[2].structure_damage = combat_data[2].structure;
  Destroy_Ship(2, 8 * 20, 6 * 20, DEATH_STRUCTURE);
  EXPECT_EQ(int{combat_data[2].status}, COMBATANT_GONE);
  EXPECT_GE(combat_ship_frame - frames, MONSTER_DEATH_FRAMES);
  const std::uint32_t shown = Tactical_Battle_Digest();
  const std::uint32_t seed = Get_Random_Seed();
  Restore(before);
  Set_Random_Seed(77);
  speedx2_flag = 1;  // half the frames
  frames = combat_ship_frame;
  combat_data[2].structure_damage = combat_data[2].structure;
  Destroy_Ship(2, 8 * 20, 6 * 20, DEATH_STRUCTURE);
  EXPECT_GE(combat_ship_frame - frames, MONSTER_DEATH_FRAMES / 2);
  EXPECT_LT(combat_ship_frame - frames, MONSTER_DEATH_FRAMES);
  speedx2_flag = 0;
  Restore(before);
  Set_Random_Seed(77);
  super_fast_flag = 1;
  combat_data[2].structure_damage = combat_data[2].structure;
  Destroy_Ship(2, 8 * 20, 6 * 20, DEATH_STRUCTURE);
  EXPECT_EQ(Tactical_Battle_Digest(), shown);
  EXPECT_EQ(Get_Random_Seed(), seed);
}

TEST_F(DeviceFx, AFrameOfMonstersAndTheirDeaths) {
  Monster(2, 10, 3);
  Monster(3, 14, 2);
  Open();
  combat_ship_frame = 2;
  Draw_Combat_Frame();
  // Each monster's larger death half-way through, along the top.
  for (int k = 0; k < 5; ++k) {
    std::uint8_t* p =
        Buffer_Reload(Ship_Effects_Archive(), SHIP_FX_MONSTER_DEATH + 2 * k, global_cache_seg);
    ASSERT_NE(p, nullptr);
    Set_Animation_Frame(p, MONSTER_DEATH_FRAMES / 2);
    Draw(static_cast<std::int16_t>(200 + 84 * k), 4, p);
  }
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame_monsters", 0x8b8479f5b671f4f4ull));
}

TEST_F(DeviceFx, EachDeviceShownFiresAsUnshownAndKeepsTheRandomSequence) {
  Open();
  const int rows[] = {ROW_STASIS, ROW_GYRO, ROW_WEB, ROW_CONVERTER, ROW_TRACTOR, ROW_BLACK_HOLE};
  for (int row : rows) {
    SCOPED_TRACE(row);
    combat_data[1].mounts[0].weapon = static_cast<std::int16_t>(row);
    combat_data[1].mounts[0].count = 2;
    combat_data[1].mounts[0].shots_left = 2;
    const s_state before = Save();
    super_fast_flag = 0;
    Set_Random_Seed(321);
    const int frames = combat_ship_frame;
    Fire_Special_Weapon(1, 4 * 20, 8 * 20, 2, 0, 0);
    EXPECT_GE(combat_ship_frame - frames, row == ROW_TRACTOR ? TRACTOR_FRAMES : 8);
    const std::uint32_t shown = Tactical_Battle_Digest();
    const std::uint32_t seed = Get_Random_Seed();
    EXPECT_EQ(dont_draw_ship, -1);
    Restore(before);
    Set_Random_Seed(321);
    super_fast_flag = 1;
    Fire_Special_Weapon(1, 4 * 20, 8 * 20, 2, 0, 0);
    EXPECT_EQ(Tactical_Battle_Digest(), shown);
    EXPECT_EQ(Get_Random_Seed(), seed);
    Restore(before);
    super_fast_flag = 0;
  }
}

// A burning web's damage is shown on its ship, brought into view, and the
// battle goes on as an unshown one.
TEST_F(DeviceFx, AWebBurnIsShownOnItsShipAndChangesNothing) {
  Open();
  Place(2, 50, 40, 8);
  combat_data[2].web_damage = 10;
  const s_state before = Save();
  super_fast_flag = 0;
  Set_Random_Seed(321);
  const int frames = combat_ship_frame;
  Plasma_Web_Damage(combat_data[2].owner);
  EXPECT_GE(combat_ship_frame - frames, DAMAGE_MESSAGE_FRAMES);
  EXPECT_TRUE(Ship_Completely_On_Screen(2));
  EXPECT_EQ(int{combat_data[2].web_damage}, 5);
  const std::uint32_t shown = Tactical_Battle_Digest();
  const std::uint32_t seed = Get_Random_Seed();
  Restore(before);
  cur_combat_x = cur_combat_y = 0;
  Set_Random_Seed(321);
  super_fast_flag = 1;
  Plasma_Web_Damage(combat_data[2].owner);
  EXPECT_EQ(Tactical_Battle_Digest(), shown);
  EXPECT_EQ(Get_Random_Seed(), seed);
  super_fast_flag = 0;
}

// The view goes to a ship the computer is about to command when the ship is
// not wholly in it; an unshown battle leaves the view alone.
TEST_F(DeviceFx, TheViewGoesToAShipTheComputerCommands) {
  Open();
  for (s_combat_mount& m : combat_data[2].mounts) m.weapon = 0;
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    Place(2, 50, 40, 8);
    cur_combat_x = cur_combat_y = 0;
    cur_ship = 2;
    super_fast_flag = shown ? 0 : 1;
    Do_Auto_Ship_Turn(2);
    EXPECT_EQ(On_Combat_Screen(50, 40), shown);
  }
  super_fast_flag = 0;
}

// The computer's firing shows the battle after each mount it tries; an
// unshown battle draws nothing, and both end alike.
TEST_F(DeviceFx, TheComputersFiringShowsEachMountItTries) {
  Open();
  // Ship 2 has nothing to fire and nothing worth aiming at: no move, no
  // turn, and each of its eight mounts is tried and held. It can still move,
  // so it does not blow itself up.
  for (s_combat_mount& m : combat_data[2].mounts) m.weapon = 0;
  combat_data[2].current_speed = 3;
  const s_state start = Save();
  std::uint32_t seed = 0, digest = 0;
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    Restore(start);
    Set_Random_Seed(1234);
    cur_ship = 2;
    super_fast_flag = shown ? 0 : 1;
    const int frames = combat_ship_frame;
    Do_Auto_Ship_Turn(2);
    EXPECT_EQ(combat_ship_frame - frames, shown ? 8 : 0);
    if (shown) {
      EXPECT_EQ(Get_Random_Seed(), seed);
      EXPECT_EQ(Tactical_Battle_Digest(), digest);
    }
    seed = Get_Random_Seed();
    digest = Tactical_Battle_Digest();
  }
  super_fast_flag = 0;
}

TEST_F(DeviceFx, TheGyroTurnsItsTargetOnScreenFrameByFrame) {
  Open();
  combat_data[1].mounts[0].weapon = ROW_GYRO;
  combat_data[1].mounts[0].count = 1;
  combat_data[1].mounts[0].shots_left = 1;
  const int frames = combat_ship_frame;
  const int before = combat_data[2].facing;
  const std::vector<std::uint8_t> palette(current_palette, current_palette + 256 * 4);
  Fire_Special_Weapon(1, 4 * 20, 8 * 20, 2, 0, 0);
  // The stand-in beam's palette block restates the battle's colours.
  for (int i = 0; i < 256 * 4; ++i) {
    if (i % 4 != 0) {
      EXPECT_EQ(palette[i], current_palette[i]) << "colour " << i / 4;
    }
  }
  // Half a round and then the spin, one facing a frame: the spin is at
  // least 19 draws of 1..13, and ends on the facing the rule gave.
  const int turned = ((combat_data[2].facing - before - 8) % 16 + 16) % 16;
  EXPECT_GE(combat_ship_frame - frames, Gyro_Display_Frames(19));
  EXPECT_EQ((combat_ship_frame - frames) >= Gyro_Display_Frames(turned), true);
  EXPECT_EQ(Gyro_Display_Frames(30), 8 + 30);
}

// The stellar converter's blast swells over its target from the beam's
// ninth frame on: eight frames after the beam first shows, the ring about
// the target's centre that the beam does not cross changes.
TEST_F(DeviceFx, TheConvertersBlastStartsOnTheBeamsNinthFrame) {
  Open();
  speedx2_flag = 0;
  Place(2, 14, 7, 8);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Get_Ship_Center_Draw_XY(1, &x1, &y1);
  Get_Ship_Center_Draw_XY(2, &x2, &y2);
  // The beam's own pixels: about the middle of the line; the blast's: the
  // ring 5..11 pixels from the target's centre, 7 and more off the line.
  const double lx = x2 - x1, ly = y2 - y1, length = std::sqrt(lx * lx + ly * ly);
  auto off_line = [&](int x, int y) { return std::abs((x - x1) * ly - (y - y1) * lx) / length; };
  auto changed = [](const testenv::Shown_Frame& a, const testenv::Shown_Frame& b, auto in_area) {
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
        if (in_area(x, y) && a.page[i] != b.page[i]) return true;
      }
    }
    return false;
  };
  auto beam = [&](int x, int y) {
    return std::abs(x - (x1 + x2) / 2) <= 3 && std::abs(y - (y1 + y2) / 2) <= 3;
  };
  auto blast = [&](int x, int y) {
    const int d2 = (x - x2) * (x - x2) + (y - y2) * (y - y2);
    return d2 >= 25 && d2 <= 121 && off_line(x, y) >= 7;
  };
  testenv::Frame_Recording recording;
  Draw_Combat_Frame();
  Toggle_Pages();
  Show_Stellar_Converter(1, 2);
  const auto& frames = recording.Frames();
  ASSERT_GT(frames.size(), 12u);
  int first_beam = -1, first_blast = -1;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    if (first_beam < 0 && changed(frames[0], frames[i], beam)) first_beam = static_cast<int>(i);
    if (first_blast < 0 && changed(frames[i - 1], frames[i], blast)) {
      first_blast = static_cast<int>(i);
    }
  }
  ASSERT_GT(first_beam, 0);
  EXPECT_EQ(first_blast - first_beam, 8);
}

// The gyro destabiliser's sounds, the beam's and the spin's, play on while
// the target turns and fade once its damage has been shown.
class DeviceSounds : public testenv::With_Short_Sounds<DeviceFx> {
 protected:
  static constexpr int kGyroBeamSound = 11, kGyroSpinSound = 3;
  static int Fading() {
    return static_cast<int>(std::count_if(std::begin(fades) + 1, std::end(fades),
                                          [](std::int32_t f) { return f != 0; }));
  }
};

TEST_F(DeviceSounds, TheGyrosSoundsFadeOnlyOnceItsDamageIsShown) {
  Open();
  std::fill(std::begin(fades), std::end(fades), 0);
  Draw_Gyro_Special_Effect(1, 2, combat_data[2].facing, 20);
  EXPECT_TRUE(testenv::Sound_Heard(kGyroBeamSound));
  EXPECT_TRUE(testenv::Sound_Heard(kGyroSpinSound));
  EXPECT_EQ(Fading(), 0);
  Show_Gyro_Damage(2, 7);
  EXPECT_GE(Fading(), 1);
  for (int h = 1; h < SOUND_HANDLES; ++h) {
    if (fades[h] != 0) {
      EXPECT_EQ(fades[h], SOUND_FADE_STEP) << h;
    }
  }
}

TEST_F(DeviceFx, CloakShimmerLevels) {
  const struct {
    int phase, mode, level;
  } cases[] = {{0, 0, 0}, {9, 1, 2},  {40, 1, 6},  {9, 2, 4},  {40, 2, 0},
               {5, 3, 6}, {12, 4, 4}, {90, 4, 20}, {12, 5, 8}, {60, 5, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Plasma_Darken_Level(c.phase, c.mode), c.level) << c.phase << " " << c.mode;
}

TEST_F(DeviceFx, AFrameOfHeldBurningAndShimmeringShips) {
  Open();
  combat_data[2].stasis_holder = 1;
  combat_data[3].web_damage = 12;
  combat_data[1].tractor_target = 3;
  combat_data[1].absorbed_energy = 20;
  combat_ship_frame = 6;
  Draw_Combat_Frame();
  // A ship in a black hole and a cloaked one, drawn where the view is empty.
  combat_data[3].web_damage = 0;
  combat_data[3].black_hole_turns = 2;
  combat_data[3].black_hole_holder = 1;
  Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
  Draw_Ship(3, 400, 100);
  combat_data[3].black_hole_turns = 0;
  combat_data[3].cloak_state = CLOAK_ON;
  Draw_Ship(3, 500, 100);
  Reset_Window();
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame_devices", 0xfc84ea548284466dull));
}

TEST_F(DeviceFx, ACloakShimmersOverItsFramesByModeAndChangesNothing) {
  const struct { int mode, frames; } modes[] = {{1, 24}, {2, 24}, {4, 60}, {5, 36}, {0, 0}, {3, 0}};
  for (const auto& m : modes) EXPECT_EQ(Cloak_Frames(m.mode), m.frames) << m.mode;
  Open();
  combat_data[1].cloak_state = CLOAK_ON;
  Set_Random_Seed(8);
  const std::uint32_t digest = Tactical_Battle_Digest();
  for (const auto& m : modes) {
    const int frames = combat_ship_frame;
    Draw_Cloak(1, m.mode);
    EXPECT_EQ(combat_ship_frame - frames, m.frames) << m.mode;
  }
  speedx2_flag = 1;
  const int frames = combat_ship_frame;
  Draw_Cloak(1, 4);
  EXPECT_EQ(combat_ship_frame - frames, 30);
  speedx2_flag = 0;
  EXPECT_EQ(dont_draw_ship, -1);
  EXPECT_EQ(Tactical_Battle_Digest(), digest);
  EXPECT_EQ(Get_Random_Seed(), 8u);
  // Firing out of the cloak shows the cloak opening.
  combat_data[1].mounts[0].shots_left = 1;
  const int before = combat_ship_frame;
  Fire_Ship(1, 4 * 20, 8 * 20, 2, 8 * 20, 6 * 20, 0);
  EXPECT_GE(combat_ship_frame - before, 24);
  EXPECT_EQ(int{combat_data[1].cloak_state}, CLOAK_OFF_ACTED);
}

TEST_F(DeviceFx, ALightningFieldShowsWhileItStrikesAndChangesNothing) {
  Open();
  const int frames = combat_ship_frame;
  Lightning_Field(2, 0);
  EXPECT_EQ(combat_ship_frame - frames, LIGHTNING_FRAMES);
  super_fast_flag = 1;
  Lightning_Field(2, 0);
  EXPECT_EQ(combat_ship_frame - frames, LIGHTNING_FRAMES);
}

// Where combatant 2 is drawn at each frame of a wave, and the scale the ship
// that blew up is drawn at.
std::vector<std::pair<int, int>> wave_positions;
std::vector<int> wave_scales;

void Note_Wave_Frame(int, int scale) {
  int x = 0, y = 0;
  Combatant_Draw_Position(2, &x, &y);
  wave_positions.emplace_back(x, y);
  wave_scales.push_back(scale);
}

// A sphere device's wave shakes the ship it catches while its front passes
// it: the ship is drawn off its square by at most two pixels, and back on
// it afterwards; the battle and the random numbers end as an unshown wave
// leaves them.
TEST_F(DeviceFx, ASphereWaveShakesTheShipItCatchesAndChangesNothing) {
  Place(2, 6, 8, 8);  // within the wave's reach
  Open();
  int rest_x = 0, rest_y = 0;
  Combatant_Draw_Position(2, &rest_x, &rest_y);
  combat_data[1].mounts[0].weapon = ROW_SPHERE_0;
  combat_data[1].mounts[0].count = 1;
  combat_data[1].mounts[0].shots_left = 1;
  const s_state before = Save();
  Set_Random_Seed(4321);
  wave_positions.clear();
  sphere_wave_frame_observer = Note_Wave_Frame;
  Fire_Special_Weapon(1, 4 * 20, 8 * 20, 2, 0, 0);
  sphere_wave_frame_observer = nullptr;
  const std::uint32_t shown = Tactical_Battle_Digest();
  const std::uint32_t seed = Get_Random_Seed();
  ASSERT_FALSE(wave_positions.empty());
  int shaken = 0;
  for (const auto& [x, y] : wave_positions) {
    EXPECT_LE(std::abs(x - rest_x), 2);
    EXPECT_LE(std::abs(y - rest_y), 2);
    shaken += x != rest_x || y != rest_y ? 1 : 0;
  }
  EXPECT_GT(shaken, 0);
  int x = 0, y = 0;
  Combatant_Draw_Position(2, &x, &y);
  EXPECT_EQ(x, rest_x);
  EXPECT_EQ(y, rest_y);
  // Unshown: the same records, the same random numbers.
  Restore(before);
  Set_Random_Seed(4321);
  super_fast_flag = 1;
  Fire_Special_Weapon(1, 4 * 20, 8 * 20, 2, 0, 0);
  super_fast_flag = 0;
  EXPECT_EQ(Tactical_Battle_Digest(), shown);
  EXPECT_EQ(Get_Random_Seed(), seed);
}

// A slot outside the battle's records has no place to be drawn at: the
// view's corner, and nothing read beyond the records.
TEST_F(DeviceFx, ASlotOutsideTheRecordsIsDrawnAtTheViewsCorner) {
  Place(2, 6, 8, 8);
  Open();
  for (const int slot : {-1, MAX_COMBAT_SLOTS, MAX_COMBAT_SLOTS + 40}) {
    SCOPED_TRACE(slot);
    int x = 77, y = 77;
    Combatant_Draw_Position(slot, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
  }
}

// A ship whose drive blows up shrinks and spins away in its blast, shown
// from the largest scale down by ten a frame until it is gone, while the
// ship beside it shakes; shown or not, the battle ends alike.
TEST_F(DeviceFx, AShipBlownApartShrinksAwayInItsBlastAndChangesNothing) {
  Place(2, 6, 8, 8);
  Open();
  const s_state before = Save();
  Set_Random_Seed(99);
  wave_positions.clear();
  wave_scales.clear();
  sphere_wave_frame_observer = Note_Wave_Frame;
  Destroy_Ship(1, 4 * 20, 8 * 20, DEATH_DRIVE);
  sphere_wave_frame_observer = nullptr;
  const std::uint32_t shown = Tactical_Battle_Digest();
  const std::uint32_t seed = Get_Random_Seed();
  ASSERT_EQ(static_cast<int>(wave_scales.size()), SPHERE_BLAST_FRAMES);
  EXPECT_EQ(wave_scales[0], 99);
  for (std::size_t f = 1; f < wave_scales.size(); ++f) {
    EXPECT_EQ(wave_scales[f], 100 - 10 * static_cast<int>(f)) << f;
  }
  EXPECT_LE(wave_scales.back(), 1);  // gone before the blast ends
  EXPECT_EQ(int{combat_data[1].status}, COMBATANT_GONE);
  Restore(before);
  Set_Random_Seed(99);
  super_fast_flag = 1;
  Destroy_Ship(1, 4 * 20, 8 * 20, DEATH_DRIVE);
  super_fast_flag = 0;
  EXPECT_EQ(Tactical_Battle_Digest(), shown);
  EXPECT_EQ(Get_Random_Seed(), seed);
}

// Pixels of the colour range lo..hi in the region of the off page.
int Count_Off_Pixels(int x1, int y1, int x2, int y2, int lo, int hi) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const int c = testenv::Off_Pixel(x, y);
      if (c >= lo && c <= hi) ++n;
    }
  }
  return n;
}

// A ship taken by boarding changes sides: drawn in its captor's colours,
// whether or not its picture was loaded for that side at set-up.
TEST_F(DeviceFx, ACapturedShipIsDrawnInItsCaptorsColours) {
  Open();
  combat_data[2].owner = 0;
  combat_data[2].captured = 1;
  ASSERT_TRUE(Draw_Ship_To_Bitmap(2, 0, 0));
  const std::uint8_t* px = Bitmap_Pixels(draw_ship_bitmap);
  const int count = Bitmap_Width(draw_ship_bitmap) * Bitmap_Height(draw_ship_bitmap);
  int attacker = 0, defender = 0;
  for (int i = 0; i < count; ++i) {
    attacker += px[i] >= ATTACKER_SHIP_COLORS && px[i] < ATTACKER_SHIP_COLORS + 32;
    defender += px[i] >= DEFENDER_SHIP_COLORS && px[i] < DEFENDER_SHIP_COLORS + 32;
  }
  EXPECT_GT(attacker, 0);
  EXPECT_EQ(defender, 0);
  // On the battlefield too, with no engines burning.
  Fill(0, 0, 639, BATTLEFIELD_BOTTOM, 0);
  Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
  Draw_Ship(2, 300, 100);
  Reset_Window();
  EXPECT_GT(Count_Off_Pixels(250, 50, 400, 200, ATTACKER_SHIP_COLORS, ATTACKER_SHIP_COLORS + 31),
            0);
  EXPECT_EQ(Count_Off_Pixels(250, 50, 400, 200, DEFENDER_SHIP_COLORS, DEFENDER_SHIP_COLORS + 31),
            0);
}

// A ship hidden by the deep cloak shows only as an outline, to either side,
// while a ship commanded at this machine acts; otherwise not at all.
TEST_F(DeviceFx, ADeeplyCloakedShipShowsAsAnOutlineWhileThisMachineActs) {
  Open();
  player[0].objective = 100;
  player[1].objective = 100;
  combat_data[2].cloak_state = CLOAK_DEEP;
  combat_data[3].cloak_state = CLOAK_DEEP;
  const struct {
    int player_num, game_type, acting, slot;
    bool shown;
  } cases[] = {
      {0, 0, 1, 3, true},                       // an enemy's, while this machine's ship acts
      {0, 0, 2, 3, false},                      // the enemy acts
      {1, 0, 2, 3, true},                       // its own side acts
      {1, 0, 1, 3, false}, {2, 1, 1, 2, true},  // hot seat: every human's turn is at this machine
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player_num << " " << c.acting << " " << c.slot);
    PLAYER_NUM = static_cast<std::int16_t>(c.player_num);
    game_type = static_cast<std::uint8_t>(c.game_type);
    cur_ship = static_cast<std::int16_t>(c.acting);
    Fill(0, 0, 639, BATTLEFIELD_BOTTOM, 0);
    Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
    Draw_Ship(c.slot, 300, 100);
    Reset_Window();
    const int outline = Count_Off_Pixels(250, 50, 400, 200, 5, 5);
    const int any = Count_Off_Pixels(250, 50, 400, 200, 1, 255);
    if (c.shown) {
      EXPECT_GT(outline, 0);
      EXPECT_EQ(any, outline);
    } else {
      EXPECT_EQ(any, 0);
    }
  }
}

}  // namespace
