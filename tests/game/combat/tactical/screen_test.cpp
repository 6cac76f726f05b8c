// The battle screen's geometry and drawing: bearings and arcs, which
// combatants the view shows, where pictures fall by facing, the darkening
// table, the view window and its star layers, and frames of a battle drawn
// with the stand-in art.
#include "game/combat/tactical/screen/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/combat/battles/battle_records.h"
#include "game/combat/strategic/strategic.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/screens.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "tests/game/combat/tactical/screen_fixture.h"
#include "tests/support/frame_golden.h"

namespace {

using namespace tactical_test;

class BattleScreen : public ScreenTest {
 protected:
  int ships[4] = {};
  void SetUp() override {
    ScreenTest::SetUp();
    const int st = fixture::Add_Star(100, 100);
    ships[0] = Warship(0, st, 1, kLaser, 2);
    ships[1] = Warship(0, st, 3, kLaser, 2);
    ships[2] = Warship(1, st, 0, kLaser, 2);
    ships[3] = Warship(1, st, 4, kLaser, 2);
    // Each its hull's picture, a variant apiece.
    int variant = 0;
    for (int s : ships) {
      ship[s].design.picture =
          static_cast<std::uint8_t>(ship[s].design.hull * COMBAT_SHIP_VARIANTS + variant++);
    }
    Load_Battle({ships[0], ships[1], ships[2], ships[3]});
    Place(1, 10, 10, 0);
    Place(2, 14, 6, 5);
    Place(3, 24, 12, 10);
    Place(4, 20, 4, 14);
    cur_combat_x = cur_combat_y = 0;
  }
  void Act(int slot) {
    for (int s = 0; s < MAX_COMBAT_SLOTS; ++s) ship_turn_order[s] = TURN_ORDER_SKIP;
    ship_turn_order[0] = static_cast<std::int16_t>(slot);
    ship_turn_order[1] = TURN_ORDER_END;
    cur_ptr = 0;
    cur_ship = static_cast<std::int16_t>(slot);
    combat_data[slot].move_points = combat_data[slot].current_speed = 4;
    Assign_Combat_Grids(cur_ship);
  }
};

TEST_F(BattleScreen, BearingsFallIntoTheirArcs) {
  const struct {
    int bearing, arcs;
  } cases[] = {{0, 1 | 2},   {60, 1 | 2 | 4},  {90, 2 | 4},      {120, 2 | 4 | 8},
               {180, 4 | 8}, {240, 2 | 4 | 8}, {300, 1 | 2 | 4}, {330, 1 | 2}};
  for (const auto& c : cases) EXPECT_EQ(Get_Weapon_Arc(c.bearing), c.arcs) << c.bearing;
  // Seen from slot 1 facing increasing x: ahead, behind, above (a
  // combatant of the same size, so that the centres line up).
  combat_data[2].size_class = 1;
  Place(2, 20, 10, 0);
  EXPECT_EQ(Relative_Bearing(1, 2), 0);
  Place(2, 2, 10, 0);
  EXPECT_EQ(Relative_Bearing(1, 2), 180);
  Place(2, 10, 2, 0);
  EXPECT_EQ(Relative_Bearing(1, 2), 90);
  // Turned to face up, the ship above is straight ahead.
  combat_data[1].facing = 4;
  EXPECT_EQ(Relative_Bearing(1, 2), 0);
}

// Each shield arc's letter stands on the side whose shield it names: for a
// ship pointing right the right side's "R" below it and the left's "L"
// above; at every facing the letter lies where a shot from it would strike
// that shield.
TEST_F(BattleScreen, ShieldArcLettersStandOnTheirShieldsSides) {
  const struct {
    int facing, shield, dx, dy;
  } cases[] = {
      {0, 0, 20, 0},  {0, 1, 0, 20}, {0, 2, -20, 0}, {0, 3, 0, -20},
      {4, 0, 0, -20}, {4, 1, 20, 0}, {4, 3, -20, 0}, {8, 1, 0, -20},
  };
  for (const auto& c : cases) {
    int dx = 0, dy = 0;
    Shield_Arc_Letter_Offset(c.facing, c.shield, 20, &dx, &dy);
    EXPECT_EQ(dx, c.dx) << "facing " << c.facing << " shield " << c.shield;
    EXPECT_EQ(dy, c.dy) << "facing " << c.facing << " shield " << c.shield;
  }
  for (int facing = 0; facing < NUM_FACINGS; ++facing) {
    Place(1, 30, 30, facing);
    int cx = 0, cy = 0;
    Combatant_Center(1, &cx, &cy);
    for (int shield = 0; shield < NUM_SHIELD_FACINGS; ++shield) {
      int dx = 0, dy = 0;
      Shield_Arc_Letter_Offset(facing, shield, 40, &dx, &dy);
      EXPECT_EQ(Facing_Shield(Relative_Bearing_XY(1, cx + dx, cy + dy)), shield)
          << "facing " << facing << " shield " << shield;
    }
  }
}

TEST_F(BattleScreen, AShipHalfOutsideIsShownButNotWhollyShown) {
  const struct {
    int slot, x, y;
    bool shown, whole;
  } cases[] = {
      {1, 0, 0, true, true},     // size 1 at the corner
      {1, 31, 17, true, false},  // its far corner out to the right and below
      {1, 32, 5, false, false},  // past the right edge
      {1, 0, 17, true, false},   {3, 31, 17, true, true},  // size 0: one square
      {3, 32, 16, false, false}, {4, 29, 15, true, true},  // size 4: far corner two squares on
      {4, 30, 16, true, false},  {4, 31, 17, true, false},
  };
  for (const auto& c : cases) {
    Place(c.slot, c.x, c.y, 0);
    EXPECT_EQ(Ship_On_Screen(c.slot), c.shown) << c.slot << " at " << c.x << "," << c.y;
    EXPECT_EQ(Ship_Completely_On_Screen(c.slot), c.whole) << c.slot << " at " << c.x << "," << c.y;
  }
  // A ship whose far corner alone shows.
  cur_combat_x = 11;
  Place(1, 10, 10, 0);
  EXPECT_TRUE(Ship_On_Screen(1));
  EXPECT_FALSE(Ship_Completely_On_Screen(1));
}

TEST_F(BattleScreen, PicturesAreOffsetBySizeAndFacing) {
  const struct {
    int slot, facing, dx, dy;
  } cases[] = {
      {3, 0, -18, -19},                   // size 0
      {3, 5, -20, -19},                   // facings 5..8 two to the left
      {3, 9, -20, -20},                   // 9..12 also one up
      {3, 13, -18, -20}, {1, 0, -8, -9},  // sizes 1, 2
      {1, 8, -10, -9},   {2, 12, 0, 0},   // sizes 3, 4
      {4, 1, 2, 1},
  };
  for (const auto& c : cases) {
    combat_data[c.slot].facing = static_cast<std::uint8_t>(c.facing);
    int dx = 0, dy = 0;
    Get_Draw_Ship_Offsets(c.slot, &dx, &dy);
    EXPECT_EQ(dx, c.dx) << c.slot << " facing " << c.facing;
    EXPECT_EQ(dy, c.dy) << c.slot << " facing " << c.facing;
  }
  // The centre of a combatant on screen follows the window.
  cur_combat_x = 5;
  cur_combat_y = 2;
  int x = 0, y = 0;
  Get_Ship_Center_Draw_XY(2, &x, &y);  // size 3 at (14, 6)
  EXPECT_EQ(x, 9 * 20 + 30);
  EXPECT_EQ(y, 4 * 20 + 30);
}

TEST_F(BattleScreen, FacingsUseFiveStoredViewsMirrored) {
  const struct {
    int facing, frame, flip;
  } cases[] = {{0, 0, 0},   {4, 16, 0},  {5, 12, 1}, {8, 0, 1}, {9, 4, 2},
               {12, 16, 2}, {13, 12, 3}, {15, 4, 3}, {16, 0, 0}};
  for (const auto& c : cases) {
    int frame = -1, flip = -1;
    Ship_Facing_Frame(c.facing, 0, &frame, &flip);
    EXPECT_EQ(frame, c.frame) << c.facing;
    EXPECT_EQ(flip, c.flip) << c.facing;
  }
  int frame = 0, flip = 0;
  Ship_Facing_Frame(2, 3, &frame, &flip);
  EXPECT_EQ(frame, 11);
}

TEST_F(BattleScreen, TheDarkenMapDimsWithinEachRamp) {
  Create_Ship_Darken_Map();
  const struct {
    int c, d, v;
  } cases[] = {{20, 3, 14}, {5, 3, 0},      {40, 5, 35}, {40, 9, 0},   {50, 2, 48}, {50, 3, 0},
               {70, 4, 68}, {70, 15, 0},    {75, 5, 73}, {79, 15, 72}, {85, 0, 0},  {100, 4, 96},
               {100, 5, 0}, {127, 15, 112}, {112, 1, 0}, {0, 0, 0},    {31, 15, 1}};
  for (const auto& c : cases) EXPECT_EQ(ship_darken_map[c.c][c.d], c.v) << c.c << "," << c.d;
}

TEST_F(BattleScreen, CentringClampsTheWindowAndMovesTheLayers) {
  const struct {
    int x, y, ox, oy;
  } cases[] = {{40, 30, 24, 21}, {3, 2, 0, 0}, {80, 67, 49, 50}, {16, 9, 0, 0}};
  for (const auto& c : cases) {
    int ox = -1, oy = -1;
    Center_View_Origin(c.x, c.y, &ox, &oy);
    EXPECT_EQ(ox, c.ox) << c.x;
    EXPECT_EQ(oy, c.oy) << c.y;
  }
  Move_View_Window(3, 1);
  EXPECT_EQ(combat_near_x, 480);
  EXPECT_EQ(combat_mid_x, 240);
  EXPECT_EQ(combat_far_x, 60);
  EXPECT_EQ(combat_near_y, 160);
  Move_View_Window(5, 100);  // clamped to row 50
  EXPECT_EQ(cur_combat_y, 50);
  EXPECT_EQ(combat_near_x, (480 + 320) % 640);
  EXPECT_EQ(combat_near_y, (160 + 49 * 160) % 480);
}

TEST_F(BattleScreen, ScrollingSpeedsUpAndStopsAtTheEdge) {
  const int steps[] = {1, 1, 2, 2, 3, 3, 3};
  for (int f = 1; f <= 7; ++f) EXPECT_EQ(Scroll_Step(f), steps[f - 1]) << f;
  cur_combat_x = 0;
  EXPECT_FALSE(Scroll_View_Once(-1, 0, 1));
  EXPECT_EQ(combat_near_x, 0);
  EXPECT_TRUE(Scroll_View_Once(1, 0, 3));
  EXPECT_EQ(cur_combat_x, 2);
  EXPECT_EQ(combat_near_x, 640 - 80);  // the layers slide against the travel
  EXPECT_EQ(combat_far_x, 640 - 10);
  cur_combat_x = 48;
  EXPECT_TRUE(Scroll_View_Once(1, 1, 5));
  EXPECT_EQ(cur_combat_x, 49);
  EXPECT_EQ(cur_combat_y, 3);
}

TEST_F(BattleScreen, TheReducedMapShrinksTheGrid) {
  int px = 0, py = 0;
  Reduced_Map_Point(0, 0, &px, &py);
  EXPECT_EQ(px, 500);
  EXPECT_EQ(py, 364);
  Reduced_Map_Point(80, 67, &px, &py);
  EXPECT_EQ(px, 620);
  EXPECT_EQ(py, 464);
}

// The box on the reduced map frames what the view shows: from the map
// point of the view's first square to the one just past its last.
TEST_F(BattleScreen, TheReducedMapsBoxFramesTheView) {
  Open_Screen(false);
  struct Case {
    int x, y;
  };
  for (const Case& v : {Case{0, 0}, Case{8, 2}, Case{13, 7}, Case{48, 49}}) {
    SCOPED_TRACE(testing::Message() << "view at " << v.x << "," << v.y);
    Cls();
    cur_combat_x = static_cast<std::int16_t>(v.x);
    cur_combat_y = static_cast<std::int16_t>(v.y);
    Draw_Reduced_Map_Box();
    int x1 = 640, y1 = 480, x2 = -1, y2 = -1;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (current_video_page[y * 640 + x] == 0) continue;
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
      }
    }
    int first_x = 0, first_y = 0, past_x = 0, past_y = 0;
    Reduced_Map_Point(v.x, v.y, &first_x, &first_y);
    Reduced_Map_Point(v.x + VIEW_COLUMNS, v.y + VIEW_ROWS, &past_x, &past_y);
    EXPECT_EQ(x1, first_x);
    EXPECT_EQ(y1, first_y);
    EXPECT_EQ(x2, past_x + 1);
    EXPECT_EQ(y2, past_y + 1);
  }
}

TEST_F(BattleScreen, ABattleFrame) {
  Open_Screen(false);
  Act(1);
  Draw_Combat_Frame();
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame", 0x984f294f508c2739ull));
  // With the grid and shield arcs, the window moved on.
  grid_flag = shields_flag = 1;
  Move_View_Window(8, 2);
  Draw_Combat_Frame();
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame_grid_arcs", 0x06234002815738cfull));
  // The option panel in place of the orders.
  order_info_flag = 0;
  Assign_Combat_Grids(cur_ship);
  Draw_Combat_Frame();
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame_options", 0x7f8ec4df36d4ec8eull));
}

// A frame of a scroll: the battlefield at its new place with the panel,
// but no cursor, legal moves or shield arcs until the scroll has ended.
TEST_F(BattleScreen, AScrollFrame) {
  Open_Screen(false);
  Act(1);
  shields_flag = 1;
  Draw_Combat_Frame();
  ASSERT_TRUE(Scroll_View_Once(1, 0, 3));
  Scroll_Draw_Combat_Screen();
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame_scrolling", 0xd99a82dc780e711dull));
}

TEST_F(BattleScreen, APointerPastTheGridsEdgeNamesNoSquare) {
  Open_Screen(false);
  // A ship of size 0 that this machine's human commands: the hover box names
  // the square under the pointer.
  PLAYER_NUM = 1;
  Act(3);
  Move_View_Window(VIEW_MAX_X, VIEW_MAX_Y);
  // Only the hover box reads the legal squares: the frame drawn with every
  // square of the grid legal, and with none, differs by the hover box alone.
  draw_legal_boxes_flag = 0;
  const auto frame = [](int x, int y, std::int16_t every_square) {
    for (auto& column : combat_grid) std::fill(std::begin(column), std::end(column), every_square);
    Set_Pointer_Position(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    // The battle's pointer shapes, whose hot spot a click takes.
    Assign_Mouse_Images();
    Draw_Combat_Frame();
    return std::vector<std::uint8_t>(off_page_buffer, off_page_buffer + 640 * 480);
  };
  // Inside the grid the hover box frames the legal square under the pointer.
  EXPECT_NE(frame(300, 100, GRID_LEGAL), frame(300, 100, GRID_EMPTY));
  // At the right and bottom edges of the view the pointer names at most
  // the grid's last column and row (80, 67), whose squares stand at the
  // view's right and bottom: the box drawn stays inside them.
  for (const auto& p : {std::pair{639, 100}, std::pair{300, 350}, std::pair{639, 350}}) {
    const std::vector<std::uint8_t> lit = frame(p.first, p.second, GRID_LEGAL);
    const std::vector<std::uint8_t> dark = frame(p.first, p.second, GRID_EMPTY);
    for (std::size_t i = 0; i < lit.size(); ++i) {
      if (lit[i] == dark[i]) continue;
      const int x = static_cast<int>(i % 640), y = static_cast<int>(i / 640);
      EXPECT_TRUE((p.first < 639 || x >= 620) && (p.second < 350 || y >= 340))
          << p.first << "," << p.second << ": " << x << "," << y;
      break;
    }
  }
}

TEST_F(BattleScreen, TheResultCountsWhatEachSideLost) {
  Note_Battle_Start();
  // Slot 1 (the attacker's hull 1) destroyed, slot 2 (hull 3) got away,
  // slot 4 (the defender's hull 4) taken by the attacker's boarders.
  combat_data[1].status = COMBATANT_GONE;
  combat_data[2].status = COMBATANT_GONE;
  combat_data[2].retreat_state = RETREAT_DONE;
  combat_data[4].owner = 0;
  const s_battle_tally t = Tactical_Battle_Tally();
  EXPECT_EQ(t.destroyed[0][1], 1);
  EXPECT_EQ(t.fighting[0][1], 0);
  EXPECT_EQ(t.fighting[0][3], 1);
  EXPECT_EQ(t.destroyed[0][3], 0);
  EXPECT_EQ(t.fighting[1][0], 1);
  EXPECT_EQ(t.destroyed[1][4], 1);
  EXPECT_EQ(t.fighting[1][4], 0);
  EXPECT_EQ(t.station, -1);
  EXPECT_EQ(t.defenses_at_start, 0);
  // The text names both sides' losses by hull, and the outcome.
  char title[BATTLE_TITLE_SIZE] = {}, text[BATTLE_TEXT_SIZE] = {};
  Write_Battle_Result_Text(title, text, 0, t, 1);
  char won[TEMPLATE_RECORD_SIZE] = {};
  Pel_Get_Text_Message(PT_ATTACKERS_WON, won, TEMPLATE_RECORD_SIZE);
  ASSERT_STRNE(won, "");
  EXPECT_NE(std::string(text).find(won), std::string::npos) << text;
  // Destroyer and battleship lines of the attacker: 1 fought, 1 lost;
  // the defender's largest hull lost to the boarders.
  EXPECT_NE(std::string(text).find("\x07X80.1"), std::string::npos) << text;
  EXPECT_NE(std::string(text).find("\x07X312.1"), std::string::npos) << text;
}

// The lower right corner where the reduced map or the missile warning
// stands.
std::vector<std::uint8_t> Map_Corner() {
  std::vector<std::uint8_t> out;
  for (int y = 363; y < 466; ++y) {
    for (int x = 500; x < 621; ++x) out.push_back(off_page_buffer[y * 640 + x]);
  }
  return out;
}

TEST_F(BattleScreen, AMoveStoppedShortOfAnImpactShowsTheWarningInsteadOfTheMap) {
  Open_Screen(false);
  Act(1);
  player[0].objective = 100;
  missile_warning = 0;
  Draw_Combat_Frame();
  const std::vector<std::uint8_t> map = Map_Corner();
  missile_warning = 1;
  EXPECT_TRUE(Missile_Warning_Shown());
  Draw_Combat_Frame();
  EXPECT_NE(Map_Corner(), map);
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame_missile_warning", 0x30e13f3607a21341ull));
  // Only a human is warned: the computer moves on regardless.
  player[0].objective = 0;
  EXPECT_FALSE(Missile_Warning_Shown());
  Draw_Combat_Frame();
  EXPECT_EQ(Map_Corner(), map);
}

TEST_F(BattleScreen, FastModeShowsAFrameOnlyWhenAskedTo) {
  Open_Screen(false);
  Act(1);
  apply_damage_to_planet = 1;
  super_fast_flag = 1;
  std::fill(off_page_buffer, off_page_buffer + 640 * 480, std::uint8_t{0});
  Draw_Main_Combat_Screen();
  EXPECT_EQ(std::count(off_page_buffer, off_page_buffer + 640 * 480, 0), 640 * 480);
  Draw_Super_Fast_Screen();
  EXPECT_EQ(super_fast_flag, 1);
  EXPECT_TRUE(test::Frame_Matches("battle_frame", 0x984f294f508c2739ull));
  // Outside fast mode, or with the battle not shown, it draws nothing.
  for (int fast : {0, 1}) {
    super_fast_flag = static_cast<std::int16_t>(fast);
    combat_screen_open = static_cast<std::int16_t>(fast == 0 ? 1 : 0);
    std::fill(off_page_buffer, off_page_buffer + 640 * 480, std::uint8_t{0});
    Draw_Super_Fast_Screen();
    EXPECT_EQ(std::count(off_page_buffer, off_page_buffer + 640 * 480, 0), 640 * 480) << fast;
  }
  super_fast_flag = 0;
}

TEST_F(BattleScreen, TheViewFollowsTheCombatantChosenToAct) {
  Open_Screen(false);
  apply_damage_to_planet = 1;
  Place(3, 60, 50, 0);
  Act(3);
  combat_init = 0;
  // In turns by sides only the first of a phase is brought into view.
  Show_Acting_Combatant(false);
  EXPECT_EQ(cur_combat_x, 0);
  EXPECT_EQ(cur_combat_y, 0);
  Show_Acting_Combatant(true);
  EXPECT_EQ(cur_combat_x, 60 - 16);
  EXPECT_EQ(cur_combat_y, 50 - 9);
  // Wholly in view, it stays.
  Show_Acting_Combatant(true);
  EXPECT_EQ(cur_combat_x, 60 - 16);
  // By initiative the view goes to every combatant chosen.
  Act(1);
  Show_Acting_Combatant(false);
  EXPECT_EQ(cur_combat_x, 44);
  combat_init = 1;
  Show_Acting_Combatant(false);
  EXPECT_EQ(cur_combat_x, 0);
  EXPECT_EQ(cur_combat_y, 1);
  // Unshown, nothing moves.
  combat_screen_open = 0;
  Act(3);
  Show_Acting_Combatant(true);
  EXPECT_EQ(cur_combat_x, 0);
}

}  // namespace
