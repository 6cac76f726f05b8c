// The ground-combat screen on a headless screen with the stand-in data set:
// whatever the clicks, it ends with the invasion's winner; one click plays
// the rest at once and a second leaves; forty units a side at most, the
// rest entering as reinforcements; and the random sequence of the game is
// left as it was.
#include "game/combat/screens/ground_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/combat/ground/ground.h"
#include "game/empire/colonyscreen/board/board.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/support/input_gate.h"

namespace {

using testenv::When;

using testenv::kScreenPass;

class GroundScreenTest : public combat_test::CombatTest {
 protected:
  int colony_index = -1;
  testenv::HeadlessOptions Options() const override { return {}; }
  void SetUp() override {
    CombatTest::SetUp();
    Load_Font_File("fonts.lbx");
    Load_Palette(0, 0, 255);
    Set_Page_Off();
    Load_Q_Strings();
    Load_Z_Strings();
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    const int st = fixture::Add_Star(200, 200, "Vega");
    colony_index = fixture::Add_Colony(1, fixture::Add_Planet(st, 3, 0), 6);
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    CombatTest::TearDown();
  }
  // The two sides of an invasion of the colony by the infantry given.
  void Sides(int infantry, int tanks, s_ground_combat_info* a, s_ground_combat_info* d) {
    colony[colony_index].tanks = static_cast<std::int16_t>(tanks);
    colony[colony_index].infantry = static_cast<std::int16_t>(infantry / 2);
    Get_Invasion_Info(nullptr, 0, colony_index, a, d);
    a->owner = 0;
    a->units[GROUND_INFANTRY] = static_cast<std::int16_t>(infantry);
    Compute_Ground_Combat_Info(a, &a->bonuses, &d->bonuses);
    a->front = GROUND_INFANTRY;
  }
  // Whether the attacker wins the invasion replayed from the seed.
  static bool Attacker_Wins(s_ground_combat_info a, s_ground_combat_info d, std::uint32_t seed) {
    const std::uint32_t saved = Get_Random_Seed();
    Set_Random_Seed(seed);
    Resolve_Ground_Combat(&a, &d);
    Set_Random_Seed(saved);
    return a.front < GROUND_NONE_LEFT;
  }
};

bool Screen_Up() {
  return function == Draw_Colony_Combat_Screen && ground_screen_waiting != 0;
}

TEST_F(GroundScreenTest, TheScreenEndsWithTheInvasionsWinnerWhateverTheClicks) {
  int attacker_wins = 0;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    s_ground_combat_info a{}, d{};
    Sides(6 + static_cast<int>(seed % 3) * 4, static_cast<int>(seed % 2), &a, &d);
    const bool expected = Attacker_Wins(a, d, seed * 7919u);
    attacker_wins += expected ? 1 : 0;
    // The first click comes after a number of frames that varies with the
    // seed; the second leaves.
    const int frames = static_cast<int>(seed * 5 % 23);
    int seen = 0;
    When([&] { return Screen_Up() && ++seen > frames; }).click(320, 400);
    When([] { return Screen_Up() && display_fast == 1; }).click(320, 400);
    const std::uint32_t game_seed = Get_Random_Seed();
    Colony_Combat_Screen(&a, &d, static_cast<std::int32_t>(seed * 7919u), colony_index);
    EXPECT_TRUE(testenv::All_Sent()) << seed;
    EXPECT_FALSE(Ground_Replay_Fighting()) << seed;
    EXPECT_EQ(g_attack_copy.front < GROUND_NONE_LEFT, expected) << seed;
    EXPECT_EQ(Get_Random_Seed(), game_seed) << seed;
    // The records given are the caller's and stay as they were.
    EXPECT_EQ(a.units[GROUND_INFANTRY], 6 + static_cast<int>(seed % 3) * 4) << seed;
  }
  EXPECT_GT(attacker_wins, 0);
  EXPECT_LT(attacker_wins, 8);
}

TEST_F(GroundScreenTest, FortyUnitsASideAtMostAndReinforcementsEnterAsSlotsFree) {
  s_ground_combat_info a{}, d{};
  Sides(60, 3, &a, &d);
  int most[2] = {0, 0};
  bool reinforced = false;
  int frames = 0;
  auto watch = [&] {
    for (int side = 0; side < G_SIDES; ++side)
      most[side] = std::max(most[side], N_Shown_Units(side, -1));
    for (int i = 0; i < G_UNITS; ++i) {
      const s_g_unit& u = g_units[i];
      if (u.state != G_FREE && (u.x < 0 || u.x >= 600)) reinforced = true;
    }
    return Screen_Up() && ++frames > 400;
  };
  When(watch).click(320, 400);
  When([] { return Screen_Up() && display_fast == 1; }).click(320, 400);
  Colony_Combat_Screen(&a, &d, 12345, colony_index);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_LE(most[0], G_UNITS_PER_SIDE);
  EXPECT_LE(most[1], G_UNITS_PER_SIDE);
  EXPECT_EQ(most[0], G_UNITS_PER_SIDE);
  EXPECT_TRUE(reinforced);
}

// The summary boxes count the troops still standing: once the colony has
// fallen, the defenders' box lists none of the troops it began with, and it
// is drawn again as the fight goes, whether it is watched or played out at
// once.
TEST_F(GroundScreenTest, TheBoxesCountTheTroopsStillStanding) {
  s_ground_combat_info a{}, d{};
  Sides(30, 2, &a, &d);
  std::uint32_t seed = 1;
  while (!Attacker_Wins(a, d, seed)) ++seed;
  // The defenders' box below its lines: the troops' pictures and figures.
  const auto totals = [] {
    std::vector<std::uint8_t> band;
    for (int y = 120; y <= 175; ++y)
      for (int x = 378; x < 378 + 261; ++x) band.push_back(testenv::Back_Pixel(x, y));
    return band;
  };
  for (const bool watched : {true, false}) {
    std::vector<std::uint8_t> first, last, empty;
    int frames = 0;
    When([] { return Screen_Up(); }).check([&] { first = totals(); });
    if (watched) {
      When([&] {
        return Screen_Up() && !Ground_Replay_Fighting() && ++frames > 3;
      }).check([&] {
          last = totals();
        }).click(320, 400);
    } else {
      When([] { return Screen_Up(); }).click(320, 400);
      When([&] {
        return Screen_Up() && display_fast == 1 && ++frames > 3;
      }).check([&] {
          last = totals();
        }).click(320, 400);
    }
    Colony_Combat_Screen(&a, &d, static_cast<std::int32_t>(seed), colony_index);
    EXPECT_TRUE(testenv::All_Sent()) << watched;
    ASSERT_EQ(g_defend_copy.front, GROUND_NONE_LEFT) << watched;
    EXPECT_NE(first, last) << watched;
  }
}

TEST_F(GroundScreenTest, WithoutAnyoneToClickTheFightIsPlayedOutAndLeft) {
  plat::set_input_ended(true);
  s_ground_combat_info a{}, d{};
  Sides(8, 1, &a, &d);
  const bool expected = Attacker_Wins(a, d, 99);
  Colony_Combat_Screen(&a, &d, 99, colony_index);
  plat::set_input_ended(false);
  EXPECT_FALSE(Ground_Replay_Fighting());
  EXPECT_EQ(g_attack_copy.front < GROUND_NONE_LEFT, expected);
}

// The screen keeps its own music piece for as long as it runs, and the
// background music plays again once it is left.
TEST_F(GroundScreenTest, ItsOwnMusicPlaysThroughAndTheBackgroundComesBack) {
  settings.music = 1;
  s_ground_combat_info a{}, d{};
  Sides(8, 1, &a, &d);
  int seen = 0;
  When([&] { return Screen_Up() && ++seen > 60; }).click(320, 400);
  When([] { return Screen_Up() && display_fast == 1; }).click(320, 400);
  s_music_event events[MUSIC_LOG_SIZE];
  Take_Music_Events(events);
  Colony_Combat_Screen(&a, &d, 99, colony_index);
  EXPECT_TRUE(testenv::All_Sent());
  const int n = Take_Music_Events(events);
  std::vector<int> started;
  for (int i = 0; i < n; ++i) {
    if (events[i].started != 0) started.push_back(events[i].piece);
  }
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], 10);
  EXPECT_GE(started[1], 1);
  EXPECT_LE(started[1], 3);
  EXPECT_EQ(tok_current_stream, started[1]);
}

// The ground behind the troops: the planet's view in the screen's frame and
// the colony's buildings on the cells of its board, back to front.
TEST_F(GroundScreenTest, TheColonysBuildingsStandOnTheirCellsBehindTheTroops) {
  plat::set_input_ended(true);
  std::array<std::uint8_t, 6 * 6> bare{}, built{};
  std::int32_t bare_cells[6][6], built_cells[6][6];
  for (int run = 0; run < 2; ++run) {
    s_colony& c = colony[colony_index];
    std::fill(std::begin(c.building), std::end(c.building), 0);
    if (run == 1)
      for (int b : {2, 4, 5, 6, 7, 10, 11}) c.building[b] = 1;
    s_ground_combat_info a{}, d{};
    Sides(4, 0, &a, &d);
    Colony_Combat_Screen(&a, &d, 7, colony_index);
    // The board the screen laid out, and the ground at each cell's centre.
    Make_Bldg_Array_For_Colony(colony_index, 1);
    auto& cells = run == 0 ? bare_cells : built_cells;
    auto& ground = run == 0 ? bare : built;
    for (int col = 0; col < 6; ++col) {
      for (int row = 0; row < 6; ++row) {
        cells[col][row] = colony_bldgs[col][row];
        ground[static_cast<std::size_t>(col * 6 + row)] =
            testenv::Back_Pixel(Bldg_Coords_To_Centered_Screen_Coord(col, row, 0),
                                std::min(Bldg_Coords_To_Centered_Screen_Coord(col, row, 1), 479));
      }
    }
    // The frame around the planet's view.
    EXPECT_NE(testenv::Back_Pixel(0, 240), testenv::Back_Pixel(6, 240)) << run;
  }
  plat::set_input_ended(false);
  int changed = 0;
  for (int col = 0; col < 6; ++col) {
    for (int row = 0; row < 6; ++row) {
      const std::size_t i = static_cast<std::size_t>(col * 6 + row);
      // A building where the bare colony showed its ground (a cell whose
      // picture stayed may be covered by a taller one in front).
      if (bare_cells[col][row] == 0 && built_cells[col][row] != 0) {
        EXPECT_NE(bare[i], built[i]) << col << "," << row;
        ++changed;
      }
    }
  }
  EXPECT_GE(changed, 5);
}

TEST(GroundScreenRulesTest, ABoltLooksLikeItsRifleAndAnUnknownRifleLikeNone) {
  const struct {
    std::uint8_t application;
    int length_factor, sound;
  } cases[] = {
      {0, 1, 0}, {145, 1, 12}, {101, 100, 1}, {73, 70, 9}, {128, 20, 19}, {138, 70, 13},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Rifle_Look(c.application).length_factor, c.length_factor) << int{c.application};
    EXPECT_EQ(Rifle_Look(c.application).sound, c.sound) << int{c.application};
  }
  for (std::uint8_t unknown : {1, 77, 146, 255}) EXPECT_EQ(&Rifle_Look(unknown), &Rifle_Look(0));
}

TEST(GroundScreenRulesTest, AnIllegalMoveIsCorrectedOrTheUnitStandsStill) {
  const std::uint32_t saved = Get_Random_Seed();
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    Set_Random_Seed(seed);
    // At the bottom stepping down: a correction or standing still.
    s_g_unit u{};
    u.kind = GROUND_INFANTRY;
    u.state = G_ADVANCING;
    u.x = 100;
    u.y = 479 - 34;
    u.step_y = 1;
    EXPECT_FALSE(Move_Is_Legal(u));
    Do_Legal_Move_Check(u);
    EXPECT_TRUE(Move_Is_Legal(u) || (u.state == G_MOVING && u.step_y == 0)) << seed;
    // Standing where no step is legal: the corrections end and the unit
    // stops rather than trying for ever.
    s_g_unit lost{};
    lost.kind = GROUND_TANKS;
    lost.state = G_ADVANCING;
    lost.x = 100;
    lost.y = 10;
    lost.step_y = -1;
    Do_Legal_Move_Check(lost);
    EXPECT_EQ(lost.state, G_MOVING) << seed;
    EXPECT_EQ(lost.step_y, 0) << seed;
  }
  Set_Random_Seed(saved);
}

}  // namespace
