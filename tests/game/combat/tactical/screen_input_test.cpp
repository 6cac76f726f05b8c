// The local human's commands on the battle screen: each from its click or
// key, checked against the battle records once performed, and the refusals
// of retreat and boarding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/combat/ground/ground.h"
#include "game/combat/tactical/ai/ai.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/model/count_names.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/ships/special_ids.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "tests/game/combat/tactical/screen_fixture.h"
#include "tests/support/input_gate.h"

namespace {

using namespace tactical_test;

using testenv::kScreenPass;
constexpr int kHotOffset = 12;  // the battlefield pointer's hot spot

class BattleCommands : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const int st = fixture::Add_Star(100, 100);
    const int a = Warship(0, st, 1, kLaser, 2);
    const int b = Warship(0, st, 1, kLaser, 2);
    const int e = Warship(1, st, 1, kLaser, 2);
    Load_Battle({a, b, e});
    Place(1, 10, 8, 0);
    Place(2, 10, 2, 0);
    Place(3, 16, 8, 8);
    Human_At_This_Machine();
    Open_Screen();
    Act(1);
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    ScreenTest::TearDown();
  }
  // Ship 1, then ship 2, act.
  static void Act(int slot) { Act_In_Order({1, 2}, slot); }
  // The pointer placed so that its hot spot lies in the middle of a square.
  static int Square_X(int gx) { return (gx - cur_combat_x) * 20 + 10 - kHotOffset; }
  static int Square_Y(int gy) { return (gy - cur_combat_y) * 20 + 10 - kHotOffset; }
  // A move arrow of a size-1 ship: its hot spot on the middle of the 2 x 2
  // block whose top-left square is (gx, gy).
  static int Arrow_X(int gx) { return (gx - cur_combat_x) * 20 + 25 - kHotOffset; }
  static int Arrow_Y(int gy) { return (gy - cur_combat_y) * 20 + 25 - kHotOffset; }
  s_tactical_action Command() {
    s_tactical_action a{};
    EXPECT_TRUE(Battle_Screen_Command(cur_ship, &a));
    return a;
  }
  void Perform(const s_tactical_action& a) {
    EXPECT_TRUE(Tactical_Command_Is_Valid(a.code, a.arg1, a.arg2, a.arg3)) << a.code;
    Perform_Tactical_Command(a.code, a.arg1, a.arg2, a.arg3);
  }
  // A click on own ship 2 selects it, and it acts.
  void Select_Ship_2() {
    testenv::When([] { return true; }).click(Square_X(10), Square_Y(2));
    const s_tactical_action a = Command();
    EXPECT_EQ(a.code, CMD_SELECT);
    EXPECT_EQ(a.arg1, 2);
    Perform(a);
    EXPECT_EQ(cur_ship, 2);
  }
};

TEST_F(BattleCommands, AClickOnALegalSquareMovesThere) {
  ASSERT_EQ(combat_grid[12][8], GRID_LEGAL);
  testenv::When([] { return true; }).click(Arrow_X(12), Arrow_Y(8));
  const s_tactical_action a = Command();
  EXPECT_EQ(a.code, CMD_MOVE);
  EXPECT_EQ(a.arg1, 12);
  EXPECT_EQ(a.arg2, 8);
  const int before = combat_data[1].move_points;
  Perform(a);
  EXPECT_EQ(int{combat_data[1].grid_x}, 12);
  EXPECT_EQ(int{combat_data[1].grid_y}, 8);
  EXPECT_LT(int{combat_data[1].move_points}, before);
}

// The acting ship's shield arcs are drawn on its square: none are drawn
// while it moves, and they are back once it stops.
TEST_F(BattleCommands, AMovingShipShowsNoShieldArcsUntilItStops) {
  shields_flag = 1;
  static std::vector<int> while_moving;
  while_moving.clear();
  // Read at every frame the move shows; it never sends anything.
  testenv::When([] {
    while_moving.push_back(shields_flag);
    return false;
  });
  ASSERT_EQ(combat_grid[12][9], GRID_LEGAL);
  Move_Ship(1, 12, 9, Move_Cost(1, 12, 9));
  EXPECT_EQ(+combat_data[1].grid_x, 12);
  ASSERT_FALSE(while_moving.empty());
  EXPECT_EQ(std::count(while_moving.begin(), while_moving.end(), 0),
            static_cast<long>(while_moving.size()));
  EXPECT_EQ(shields_flag, 1);
}

TEST_F(BattleCommands, ARightClickTurnsTowardTheSquare) {
  testenv::When([] { return true; }).click(Square_X(10), Square_Y(2), 2);
  const s_tactical_action a = Command();
  EXPECT_EQ(a.code, CMD_TURN);
  EXPECT_EQ(a.arg1, 10);
  EXPECT_EQ(a.arg2, 2);
  Perform(a);
  EXPECT_NE(int{combat_data[1].facing}, 0);  // turned toward decreasing y
}

TEST_F(BattleCommands, AClickOnAnEnemyFiresAndAWeaponLineSwitchesTheMount) {
  testenv::When([] { return true; }).click(Square_X(17), Square_Y(9));
  s_tactical_action a = Command();
  EXPECT_EQ(a.code, CMD_FIRE);
  EXPECT_EQ(a.arg1, 3);
  EXPECT_EQ(a.arg2, 0);
  Perform(a);
  EXPECT_LT(int{combat_data[1].mounts[0].shots_left}, 2);
  // The first weapon line steps the mount's switch: on, once off, held.
  testenv::When([] { return true; }).click(150, 382);
  a = Command();
  EXPECT_EQ(a.code, CMD_FIRE_SWITCH);
  EXPECT_EQ(a.arg1, 0);
  Perform(a);
  EXPECT_EQ(int{combat_data[1].mounts[0].fire_switch}, FIRE_SKIP_ONCE);
  testenv::When([] { return true; }).click(150, 382);
  Perform(Command());
  EXPECT_EQ(int{combat_data[1].mounts[0].fire_switch}, FIRE_HOLD);
  // An empty mount's line gives nothing; the done key ends the action.
  testenv::When([] { return true; }).click(150, 382 + 11).text("d");
  a = Command();
  EXPECT_EQ(a.code, CMD_DONE);
  EXPECT_NE(int{combat_data[1].turn_flags} & TURN_DONE, 0);
}

TEST_F(BattleCommands, KeysWaitRetreatAndEndTheTurn) {
  const struct {
    const char* key;
    std::int16_t code;
  } cases[] = {{"w", CMD_WAIT}, {"t", CMD_END_OF_TURN}, {"a", CMD_AUTO}, {"r", CMD_RETREAT}};
  for (const auto& c : cases) {
    testenv::When([] { return true; }).text(c.key);
    EXPECT_EQ(Command().code, c.code) << c.key;
  }
  s_tactical_action a{};
  a.code = CMD_RETREAT;
  Perform(a);
  EXPECT_EQ(int{combat_data[1].retreat_state}, RETREAT_ORDERED);
}

// While the other machine's human commands his ship, this machine shows
// the battle with the waiting line over it, and input given meanwhile
// commands nothing.
TEST_F(BattleCommands, WhileTheOtherMachineCommandsTheBattleStaysShown) {
  constexpr std::uint8_t kWaitingColor = 137;
  auto waiting_line_pixels = [] {
    int n = 0;
    for (int y = 8; y < 24; ++y)
      for (int x = 20; x < 320; ++x) n += testenv::Shown_Pixel(x, y) == kWaitingColor ? 1 : 0;
    return n;
  };
  combat_screen_open = 1;
  Act(3);
  const int enemy_x = Square_X(16) + kHotOffset, enemy_y = Square_Y(8) + kHotOffset;
  Draw_Main_Combat_Screen();
  Toggle_Pages();
  const int enemy = testenv::Shown_Pixel(enemy_x, enemy_y);
  EXPECT_EQ(waiting_line_pixels(), 0);
  testenv::When([] { return true; }).text("d");
  for (int i = 0; i < 2 * kScreenPass; ++i) Wait_For_Peer_Frame();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_GT(waiting_line_pixels(), 0);
  EXPECT_EQ(testenv::Shown_Pixel(enemy_x, enemy_y), enemy);
  EXPECT_EQ(int{combat_data[3].turn_flags} & TURN_DONE, 0);
  EXPECT_EQ(cur_ship, 3);
}

// A command from the other machine shows the battle where its human looked
// when he gave it (the window kept on the grid); a battle not shown keeps
// its view.
TEST_F(BattleCommands, AnotherMachinesCommandIsShownWhereItsHumanLooked) {
  Act_In_Order({3}, 3);
  const struct {
    bool shown;
    int window_x, window_y, x, y;
  } cases[] = {
      {true, 20, 30, 20, 30},
      {true, -5, 200, 0, VIEW_MAX_Y},
      {false, 20, 30, 4, 6},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.window_x << "," << k.window_y << " shown " << k.shown);
    combat_screen_open = k.shown ? 1 : 0;
    Move_View_Window(4, 6);
    s_tactical_action a{};
    a.code = CMD_MISSILE_VIEW;
    a.window_x = static_cast<std::int16_t>(k.window_x);
    a.window_y = static_cast<std::int16_t>(k.window_y);
    a.seed = 99;
    EXPECT_TRUE(Perform_Peer_Command(a));
    EXPECT_EQ(+cur_combat_x, k.x);
    EXPECT_EQ(+cur_combat_y, k.y);
  }
}

// Meanwhile, with this machine's side in automatic combat, a click hands it
// back to its human: the other side's combatant acts on, untouched.
TEST_F(BattleCommands, WhileTheOtherMachineCommandsAClickHandsOurSideBack) {
  combat_screen_open = 1;
  Act(3);
  Add_Tactical_Combat_Fields();
  auto_combat_flag[0] = auto_combat_flag[1] = 1;
  testenv::When([] { return true; }).click(320, 200);
  for (int i = 0; i < 2 * kScreenPass; ++i) Wait_For_Peer_Frame();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(int{auto_combat_flag[0]}, 0);
  EXPECT_EQ(int{auto_combat_flag[1]}, 1);
  EXPECT_EQ(int{combat_data[3].turn_flags} & TURN_DONE, 0);
  EXPECT_EQ(cur_ship, 3);
}

// Fast mode and handing the side back are local input, logged for a replay:
// "z" turns fast mode on with automatic combat; then the computer acts
// unless a click (anywhere) hands the side back, which ends both at once.
TEST_F(BattleCommands, FastModeAndTheHandBackAreLoggedCommands) {
  combat_screen_open = 1;
  testenv::When([] { return true; }).text("z");
  const s_tactical_action fast = Command();
  EXPECT_EQ(fast.code, CMD_FAST_MODE);
  Clear_Tactical_Log();
  Perform(fast);
  EXPECT_EQ(+auto_combat_flag[0], 1);
  EXPECT_EQ(+super_fast_flag, 1);
  s_tactical_action a{};
  EXPECT_FALSE(Battle_Screen_Command(cur_ship, &a));  // the computer acts
  Set_Mouse_Buffer(320, 200, 1);
  ASSERT_TRUE(Battle_Screen_Command(cur_ship, &a));
  EXPECT_EQ(a.code, CMD_AUTO_OFF);
  EXPECT_EQ(+auto_combat_flag[0], 0);
  EXPECT_EQ(+super_fast_flag, 0);
  Perform(a);
  ASSERT_EQ(tactical_log.size(), 2u);
  EXPECT_EQ(tactical_log[0].code, CMD_FAST_MODE);
  EXPECT_EQ(tactical_log[1].code, CMD_AUTO_OFF);
  // Replayed without the screen, the two commands do the same.
  auto_combat_flag[0] = 0;
  super_fast_flag = 0;
  Perform_Tactical_Command(CMD_FAST_MODE, 0, 0, 0);
  EXPECT_EQ(+super_fast_flag, 1);
  EXPECT_EQ(+auto_combat_flag[0], 1);
  Perform_Tactical_Command(CMD_AUTO_OFF, 0, 0, 0);
  EXPECT_EQ(+super_fast_flag, 0);
  EXPECT_EQ(+auto_combat_flag[0], 0);
  // A peer may send neither.
  std::uint8_t bytes[TACTICAL_ACTION_SIZE];
  Encode_Tactical_Action(tactical_log[0], bytes);
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, bytes, sizeof bytes), 0);
}

TEST_F(BattleCommands, AnotherOwnShipIsSelectedInAlternatingModeOnly) {
  Select_Ship_2();
  // In initiative mode the click selects nothing: the pass goes on to the
  // done key.
  combat_init = 1;
  testenv::When([] { return true; }).click(Square_X(10), Square_Y(8)).text("d");
  EXPECT_EQ(Command().code, CMD_DONE);
}

// A ship of the side that has already acted this phase (its entry is gone)
// is selected again: it takes the free entry and acts, and once it is done
// the side's other ship acts on. A ship that has no part in the phase (a
// second phase of the ships that act twice) is not selected.
TEST_F(BattleCommands, AShipThatHasActedIsSelectedAgainInThePhaseItActsIn) {
  ship_turn_order[1] = TURN_ORDER_SKIP;  // ship 2 has acted
  Select_Ship_2();
  EXPECT_EQ(cur_ptr, 1);
  EXPECT_EQ(ship_turn_order[1], 2);
  Perform_Tactical_Command(CMD_DONE, 0, 0, 0);
  EXPECT_EQ(tactical_phase_over, 0);
  EXPECT_EQ(cur_ship, 1);
  EXPECT_EQ(ship_turn_order[1], TURN_ORDER_SKIP);

  phase_acting[2] = 0;  // ship 2 has no part in this phase
  EXPECT_FALSE(Tactical_Command_Is_Valid(CMD_SELECT, 2, 0, 0));
  testenv::When([] { return true; }).click(Square_X(10), Square_Y(2)).text("d");
  EXPECT_EQ(Command().code, CMD_DONE);
  EXPECT_TRUE(testenv::All_Sent());
  Perform_Tactical_Command(CMD_SELECT, 2, 0, 0);
  EXPECT_EQ(cur_ship, 1);
  EXPECT_EQ(ship_turn_order[cur_ptr], 1);
}

TEST_F(BattleCommands, AShipInStasisIsReleasedOnceThePlayerAgrees) {
  combat_data[3].stasis_holder = 1;
  Assign_Combat_Grids(cur_ship);
  testenv::When([] { return true; }).click(Square_X(16), Square_Y(8));
  testenv::When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(0x1579);  // 'y'
  const s_tactical_action a = Command();
  EXPECT_EQ(a.code, CMD_RELEASE_STASIS);
  EXPECT_EQ(a.arg1, 3);
  ASSERT_EQ(Service_Calls("Confirmation_Box").size(), 1u);
  Perform(a);
  EXPECT_EQ(int{combat_data[3].stasis_holder}, NO_SLOT);
}

TEST_F(BattleCommands, RetreatRefusals) {
  EXPECT_EQ(Retreat_Refusal(1), 0);
  combat_data[1].current_speed = 0;
  EXPECT_EQ(Retreat_Refusal(1), PT_RETREAT_NOT_MOVING);
  combat_data[1].drive_type = 0;
  EXPECT_EQ(Retreat_Refusal(1), PT_RETREAT_NO_DRIVE);
  Set_Special_Bit(combat_data[3].special_bits, 37, true);  // an enemy dissipator
  EXPECT_EQ(Retreat_Refusal(1), PT_RETREAT_HELD);
  // The button shows the refusal and gives no command.
  testenv::When([] { return true; }).text("r").wait(kScreenPass).text("\x1b").text("d");
  EXPECT_EQ(Command().code, CMD_DONE);
  const auto shown = Service_Calls("Message_Box");
  ASSERT_EQ(shown.size(), 1u);
  char text[120] = {};
  Pel_Get_Text_Message(PT_RETREAT_HELD, text, sizeof text);
  EXPECT_EQ(shown[0].text, text);
  EXPECT_EQ(int{combat_data[1].retreat_state}, RETREAT_NONE);
}

TEST_F(BattleCommands, BoardingRefusals) {
  Place(3, 12, 8, 8);  // alongside
  combat_data[3].current_speed = 0;
  combat_data[1].marines = 4;
  EXPECT_EQ(Boarding_Refusal(1, 3), 0);
  const struct {
    void (*set)();
    int text;
  } cases[] = {
      {[] { combat_data[3].current_speed = 3; }, PT_BOARD_TARGET_MOVING},
      {[] { combat_data[1].marines = 0; }, PT_BOARD_NO_MARINES},
      {[] { combat_data[3].grid_x = 20; }, PT_BOARD_OUT_OF_REACH},
      {[] { combat_data[3].owner = 9; }, PT_BOARD_MONSTER},
  };
  for (const auto& c : cases) {
    const s_combat_ship saved_1 = combat_data[1], saved_3 = combat_data[3];
    c.set();
    EXPECT_EQ(Boarding_Refusal(1, 3), c.text);
    combat_data[1] = saved_1;
    combat_data[3] = saved_3;
  }
  EXPECT_EQ(Boarding_Refusal(1, 2), PT_BOARD_OWN_SIDE);
  combat_data[2].captured = 1;
  EXPECT_EQ(Boarding_Refusal(1, 2), PT_BOARD_BEING_CAPTURED);
  EXPECT_EQ(Boarding_Refusal(1, PLANET_SLOT), PT_BOARD_PLANET);
  // Transporters reach four squares, but not through a raised shield or a
  // blocking system.
  combat_data[3].grid_x = 15;
  Set_Special_Bit(combat_data[1].special_bits, 35, true);
  combat_data[3].shield_facings[Facing_Shield(Relative_Bearing(3, 1))] = 5;
  EXPECT_EQ(Boarding_Refusal(1, 3), PT_BOARD_SHIELD_UP);
  for (int k = 0; k < NUM_SHIELD_FACINGS; ++k) combat_data[3].shield_facings[k] = 0;
  Set_Special_Bit(combat_data[3].special_bits, 13, true);
  EXPECT_EQ(Boarding_Refusal(1, 3), PT_BOARD_SPECIAL_BLOCKS);
}

// The end-of-turn key ends the whole phase in alternating mode; in
// initiative mode only the side's part of it, the other side acting on.
TEST_F(BattleCommands, TheEndOfTurnKeyInBothModes) {
  testenv::When([] { return true; }).text("t");
  s_tactical_action a = Command();
  ASSERT_EQ(a.code, CMD_END_OF_TURN);
  tactical_phase_over = 0;
  Perform(a);
  EXPECT_EQ(+tactical_phase_over, 1);
  EXPECT_EQ(+side_end_of_turn[0], 0);
  combat_init = 1;
  tactical_phase_over = 0;
  tactical_phase_player = 0;
  testenv::When([] { return true; }).text("t");
  a = Command();
  ASSERT_EQ(a.code, CMD_END_OF_TURN);
  Perform(a);
  EXPECT_EQ(+side_end_of_turn[0], 1);
  EXPECT_EQ(+side_end_of_turn[1], 0);
}

// A boarding the rules refuse shows why in a warning and gives no command.
TEST_F(BattleCommands, ARefusedBoardingClickShowsWhy) {
  combat_data[1].marines = 4;
  testenv::When([] { return true; }).text("b");
  testenv::When([] { return board_flag == 1; }).click(Square_X(17), Square_Y(9));
  testenv::When([] { return Service_Calls("Warning_Box").size() == 1; }).text("\x1b");
  testenv::When([] { return true; }).text("d");
  EXPECT_EQ(Command().code, CMD_DONE);
  const auto shown = Service_Calls("Warning_Box");
  ASSERT_EQ(shown.size(), 1u);
  char text[120] = {};
  Pel_Get_Text_Message(PT_BOARD_OUT_OF_REACH, text, sizeof text);
  EXPECT_EQ(shown[0].text, text);
  EXPECT_EQ(int{combat_data[1].turn_flags} & TURN_BOARDED, 0);
}

TEST_F(BattleCommands, BoardingThroughThePopup) {
  Place(3, 12, 8, 8);
  combat_data[3].current_speed = 0;
  combat_data[1].marines = 6;
  combat_data[3].marines = 2;
  // The computer's marines fight with the edge of a hard game.
  settings.difficulty = 4;
  Assign_Combat_Grids(cur_ship);
  // Board mode, a click on the enemy, capture with as many as may go.
  testenv::When([] { return true; }).text("b");
  testenv::When([] { return board_flag == 1; }).click(Square_X(13), Square_Y(9));
  testenv::When([] { return Board_Popup_Open(); }).text("c");
  const s_tactical_action a = Command();
  EXPECT_EQ(a.code, CMD_BOARD);
  EXPECT_EQ(a.arg1, 3);
  EXPECT_EQ(a.arg2, 3);  // at most half the marines
  EXPECT_EQ(a.arg3, 2);
  EXPECT_EQ(board_flag, 0);
  // The capture's report waits for the human's click.
  testenv::When([] { return Service_Calls("Text_Box").size() == 1; }).click(320, 300);
  Perform(a);
  EXPECT_TRUE(testenv::All_Sent());
  const auto shown = Service_Calls("Text_Box");
  ASSERT_EQ(shown.size(), 1u);
  const bool taken = combat_data[3].owner == 0;
  char says[120] = {};
  Pel_Get_Text_Message(taken ? PT_BOARDED_SHIP_CAPTURED : PT_BOARDERS_REPELLED, says, sizeof says);
  EXPECT_NE(shown[0].text.find(says), std::string::npos) << shown[0].text;
  // The strengths are shown as the human knows them: without the computer's
  // edge, which only the fight itself had.
  s_ground_combat_info b{}, d{};
  Get_Boarding_Info(0, 3, Get_Fleet_Commando_Bonus(0), 1, 2,
                    Get_Fleet_Commando_Bonus(1) + Get_Fleet_Security_Bonus(1), &b, &d);
  ASSERT_EQ(+b.bonuses.difficulty, 0);
  ASSERT_EQ(+d.bonuses.difficulty, 2);
  const std::string strengths = "Strength " + std::to_string(b.strength[GROUND_INFANTRY]) +
                                " against " + std::to_string(d.strength[GROUND_INFANTRY] - 2) + ".";
  EXPECT_NE(shown[0].text.find(strengths), std::string::npos)
      << strengths << " in " << shown[0].text;
}

// Through transporters onto a hardened hull that is not alongside, the
// whole party chosen leaves the ship and the command carries it; only a
// third of it gets across to fight. A party of which nobody would get
// across is not sent.
TEST_F(BattleCommands, TransportersSendTheWholePartyAndAThirdFights) {
  Set_Special_Bit(combat_data[1].special_bits, SHIP_SPECIAL_TRANSPORTER, true);
  Set_Special_Bit(combat_data[3].special_bits, SHIP_SPECIAL_QUARTER_DAMAGE, true);
  Place(3, 15, 8, 8);
  for (int k = 0; k < NUM_SHIELD_FACINGS; ++k) combat_data[3].shield_facings[k] = 0;
  combat_data[3].current_speed = 0;
  combat_data[3].marines = 0;
  ASSERT_GT(Range_To_Ship(1, 3), 1);
  ASSERT_LE(Range_To_Ship(1, 3), 4);
  Assign_Combat_Grids(cur_ship);
  const struct {
    int marines, sent, across;  // sent 0: no command
  } cases[] = {{12, 6, 2}, {5, 3, 1}, {4, 0, 0}};
  const s_combat_ship boarder = combat_data[1], target = combat_data[3];
  std::int16_t order[MAX_COMBAT_SLOTS];
  std::copy(ship_turn_order, ship_turn_order + MAX_COMBAT_SLOTS, order);
  const std::int16_t ptr = cur_ptr;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.marines);
    combat_data[1] = boarder;
    combat_data[3] = target;
    std::copy(order, order + MAX_COMBAT_SLOTS, ship_turn_order);
    cur_ptr = ptr;
    combat_data[1].marines = static_cast<std::uint8_t>(k.marines);
    Start_Service_Log();
    testenv::When([] { return true; }).text("b");
    testenv::When([] { return board_flag == 1; }).click(Square_X(16), Square_Y(9));
    testenv::When([] { return Board_Popup_Open(); }).text("c");
    if (k.sent == 0) {
      testenv::When([] { return !Board_Popup_Open(); }).text("d");
      EXPECT_EQ(Command().code, CMD_DONE);
      EXPECT_TRUE(testenv::All_Sent());
      EXPECT_EQ(int{combat_data[1].marines}, k.marines);
      EXPECT_TRUE(Service_Calls("Text_Box").empty());
      continue;
    }
    const s_tactical_action a = Command();
    ASSERT_EQ(a.code, CMD_BOARD);
    EXPECT_EQ(a.arg2, k.sent);
    testenv::When([] { return Service_Calls("Text_Box").size() == 1; }).click(320, 300);
    Perform(a);
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_EQ(int{combat_data[1].marines}, k.marines - k.sent);
    const auto shown = Service_Calls("Text_Box");
    ASSERT_EQ(shown.size(), 1u);
    const std::string line = "Boarders: " + std::to_string(k.across) + ", lost 0, " +
                             std::to_string(k.across) + " left.";
    EXPECT_NE(shown[0].text.find(line), std::string::npos) << shown[0].text;
  }
}

// A raid's report counts the hits each system took: two hits on a ship whose
// only systems are two mounts of one weapon are told as two hits on one
// mount, or one on each, by the weapon's name for that many.
TEST_F(BattleCommands, ARaidReportCountsTheHitsOfEachMount) {
  constexpr int kGroundCombatTrait = 8;  // race trait of the marines' strength
  player[0].race_specials[kGroundCombatTrait] = 127;
  player[1].race_specials[kGroundCombatTrait] = -128;
  Place(3, 12, 8, 8);
  s_combat_ship& t = combat_data[3];
  t.current_speed = 0;
  t.marines = 0;
  t.drive_type = 0;
  std::memset(t.system_hits, 0, sizeof t.system_hits);
  for (int k = 0; k < 2; ++k) {
    // Units of 60 hits: no hit of the raiders' pool of 50 breaks one.
    t.mounts[k].weapon = kLaser;
    t.mounts[k].count = 2;
    t.system_hits[SYS_MOUNT_UNIT + k] = 60;
    t.system_hits[SYS_MOUNT_TOTAL + k] = 120;
  }
  combat_data[1].marines = 2;
  Assign_Combat_Grids(cur_ship);
  testenv::When([] { return true; }).text("b");
  testenv::When([] { return board_flag == 1; }).click(Square_X(13), Square_Y(9));
  testenv::When([] { return Board_Popup_Open(); }).text("r");
  const s_tactical_action a = Command();
  ASSERT_EQ(a.code, CMD_BOARD);
  ASSERT_EQ(a.arg2, 1);
  testenv::When([] { return Service_Calls("Text_Box").size() == 1; }).click(320, 300);
  Perform(a);
  EXPECT_TRUE(testenv::All_Sent());
  const auto shown = Service_Calls("Text_Box");
  ASSERT_EQ(shown.size(), 1u);
  const std::string& body = shown[0].text;
  ASSERT_STRNE(Weapon_Count_Name(kLaser, 1), Weapon_Count_Name(kLaser, 2));
  const std::string both = std::string("2 ") + Weapon_Count_Name(kLaser, 2) + " destroyed";
  const std::string one = std::string("1 ") + Weapon_Count_Name(kLaser, 1) + " destroyed";
  const std::size_t first = body.find(one);
  const bool split = first != std::string::npos && body.find(one, first + 1) != std::string::npos;
  EXPECT_TRUE(body.find(both) != std::string::npos || split) << body;
  EXPECT_EQ(body.find("No damage"), std::string::npos) << body;
}

// The crystal seizes a ship without marines at once and says so, with the
// ship's name; the ship acts for its new side.
TEST_F(BattleCommands, TheCrystalSeizingAShipSaysSo) {
  combat_data[3].marines = 0;
  testenv::When([] { return Service_Calls("Message_Box").size() == 1; }).text("\x1b");
  Crystal_Control(3);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(int{combat_data[3].owner}, 0);
  EXPECT_EQ(int{combat_data[3].captured}, 0);
  const auto shown = Service_Calls("Message_Box");
  ASSERT_EQ(shown.size(), 1u);
  char text[120] = {};
  Pel_Get_Text_Message(PT_SHIP_CAPTURED, text, sizeof text);
  const std::string name(combat_data[3].name,
                         strnlen(combat_data[3].name, sizeof combat_data[3].name));
  EXPECT_EQ(shown[0].text, std::string(text) + name);
  ASSERT_FALSE(name.empty());
}

// The option panel slides up over the orders, 7 pixels a frame; a click
// given while it moves waits for it and lands on the panel's switches. The
// panel goes away in one step.
TEST_F(BattleCommands, TheOptionPanelSlidesInAndKeepsAClickGivenMeanwhile) {
  std::vector<int> tops;
  testenv::When([] { return true; }).text("o");
  testenv::When([&tops] {
    if (option_panel_slide_y >= 0 && (tops.empty() || tops.back() != option_panel_slide_y))
      tops.push_back(option_panel_slide_y);
    return option_panel_slide_y >= 0 && option_panel_slide_y <= 403;
  }).click(330, 453);  // the grid's line, where the panel is yet to come
  testenv::When([] {
    return order_info_flag == 0 && grid_flag == 1;
  }).check([] {
      EXPECT_EQ(option_panel_slide_y, -1);
    }).text("\x1b");
  testenv::When([] { return order_info_flag == 1; }).text("d");
  EXPECT_EQ(Command().code, CMD_DONE);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(grid_flag, 1);
  ASSERT_GE(tops.size(), 2u);
  EXPECT_EQ(tops[0], 445);
  for (std::size_t i = 1; i < tops.size(); ++i) EXPECT_EQ(tops[i], tops[i - 1] - 7) << i;
  EXPECT_FALSE(Battle_Screen_Holds_Input());
}

// A popup whose range holds one value: its bar is full, and the left and
// right buttons keep the count where it is.
TEST_F(BattleCommands, ABoardingPopupOfOneValueShowsAFullBar) {
  std::vector<std::uint8_t> bar;
  testenv::When([] { return Board_Popup_Open(); })
      .check([&bar] {
        Draw_Board_Popup();
        for (int x = 186; x <= 402; ++x) bar.push_back(off_page_buffer[241 * 640 + x]);
      })
      .click(170, 258)
      .wait(kScreenPass)
      .click(412, 258)
      .wait(kScreenPass)
      .text("r");
  std::int16_t count = -1;
  EXPECT_EQ(Board_Popup(2, 2, "How many?", &count), 1);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(count, 2);
  ASSERT_EQ(bar.size(), 217u);
  EXPECT_EQ(std::count(bar.begin(), bar.end() - 1, std::uint8_t{193}), 216) << "a full bar";
  EXPECT_EQ(+bar.back(), 1) << "its end line";
}

// Over the battlefield a click acts on the point the pointer's hot spot
// names, and every shape shown there is drawn about that point: the drawn
// pixels of each shape centre on the area's hot spot, in every pointer mode.
// (Over another own ship the arrow of the panel and the boxes, which points
// with its tip, stands as it is.)
TEST_F(BattleCommands, TheBattlefieldPointersAreDrawnAboutTheirHotSpot) {
  ASSERT_NE(mouse_palette, nullptr);
  std::vector<int> images;
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    skan_flag = mode == 1 ? 1 : 0;
    board_flag = mode == 2 ? 1 : 0;
    Assign_Combat_Grids(cur_ship);
    Add_Tactical_Combat_Fields();
    for (int i = COMBAT_MOUSE_BATTLEFIELD; i < COMBAT_MOUSE_SQUARES + VIEW_COLUMNS * VIEW_ROWS;
         ++i) {
      const s_mouse_list& e = combat_mouse_grid[i];
      if (e.image_num < 2 || e.image_num > MOUSE_IMAGE_COUNT) continue;
      const std::uint8_t* image =
          mouse_palette + (e.image_num - 1) * MOUSE_IMAGE_SIZE * MOUSE_IMAGE_SIZE;
      long sx = 0, sy = 0, n = 0;
      for (int y = 0; y < MOUSE_IMAGE_SIZE; ++y) {
        for (int x = 0; x < MOUSE_IMAGE_SIZE; ++x) {
          if (image[y * MOUSE_IMAGE_SIZE + x] == 0) continue;
          sx += x;
          sy += y;
          ++n;
        }
      }
      ASSERT_GT(n, 0) << "image " << e.image_num;
      EXPECT_NEAR(static_cast<double>(sx) / n, e.center_offset, 3.0) << "image " << e.image_num;
      EXPECT_NEAR(static_cast<double>(sy) / n, e.center_offset, 3.0) << "image " << e.image_num;
      if (std::find(images.begin(), images.end(), e.image_num) == images.end())
        images.push_back(e.image_num);
    }
  }
  std::sort(images.begin(), images.end());
  for (int shown : {2, 3, 12, 13, 14}) {
    EXPECT_TRUE(std::binary_search(images.begin(), images.end(), shown)) << shown;
  }
  EXPECT_TRUE(std::any_of(images.begin(), images.end(), [](int i) { return i >= 4 && i <= 11; }));
}

// The acting ship's lit squares are exactly the points a click moves it
// from, and the click takes it to a place whose block holds the point: for
// a small and a large ship, facing the enemy and away from it, a point of
// each half square along a row through the lit area (and a column).
class LitMoves : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Human_At_This_Machine();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    ScreenTest::TearDown();
  }
  static s_tactical_action Command() {
    s_tactical_action a{};
    EXPECT_TRUE(Battle_Screen_Command(cur_ship, &a));
    return a;
  }
};

TEST_F(LitMoves, ALitPointMovesTheShipThereAndNoOtherPointDoes) {
  constexpr std::uint8_t kLit = 129;
  constexpr std::uint16_t kWaitKey = 0x1177;  // w
  const struct { int hull, facing, block; } cases[] = {{1, 0, 2}, {4, 0, 3}, {1, 8, 2}};
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE("hull " + std::to_string(c.hull) + " facing " + std::to_string(c.facing));
    const int st = fixture::Add_Star(100, 100);
    const int ship = Warship(0, st, c.hull, kLaser, 2);
    const int enemy = Warship(1, st, 1, kLaser, 2);
    Load_Battle({ship, enemy});
    Place(1, 10, 8, c.facing);
    Place(2, 17, 10, 8);
    if (first) Open_Screen();
    Act_In_Order({1}, 1);
    Add_Tactical_Combat_Fields();
    Set_Page_Off();
    Fill(0, 0, 639, 479, 0);
    Draw_Legal_Boxes();
    const std::vector<std::uint8_t> page(off_page_buffer, off_page_buffer + 640 * 480);
    // The lit area's squares, and one more on each side.
    int x1 = 31, y1 = 17, x2 = 0, y2 = 0;
    for (int y = 0; y < 18; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (page[(20 * y + 10) * 640 + 20 * x + 10] != kLit) continue;
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
      }
    }
    ASSERT_LE(x1, x2);
    // Along the row through the ship and, for the first ship, a column
    // through the lit area's middle.
    std::vector<std::pair<int, int>> points;
    for (int x = 20 * (x1 - 1) + 5; x < 20 * (x2 + 2); x += 10) points.push_back({x, 175});
    const int column = 20 * ((x1 + x2) / 2) + 15;
    for (int y = 20 * (y1 - 1) + 5; first && y < 20 * (y2 + 2); y += 10) {
      points.push_back({column, y});
    }
    int lit_points = 0;
    for (const auto& [px, py] : points) {
      const bool lit = page[static_cast<std::size_t>(py * 640 + px)] == kLit;
      lit_points += lit ? 1 : 0;
      // The pointer's hot spot on the point; a key for when the click
      // gives no command.
      testenv::When([] { return true; })
          .click(px - kHotOffset, py - kHotOffset)
          .wait(10)
          .key(kWaitKey);
      const s_tactical_action a = Command();
      if (a.code != CMD_WAIT) Command();  // the key's
      if (!lit) {
        EXPECT_NE(a.code, CMD_MOVE) << px << "," << py << " is not lit";
        continue;
      }
      ASSERT_EQ(a.code, CMD_MOVE) << px << "," << py << " is lit";
      EXPECT_TRUE(a.arg1 * 20 <= px && px < (a.arg1 + c.block) * 20) << px << " to " << a.arg1;
      EXPECT_TRUE(a.arg2 * 20 <= py && py < (a.arg2 + c.block) * 20) << py << " to " << a.arg2;
    }
    EXPECT_GT(lit_points, 8);
    first = false;
  }
}

}  // namespace

namespace {

// A phase of the battle on the screen draws its frames every second tick,
// with the pointer back in its normal mode.
TEST_F(BattleCommands, APhaseOnTheScreenIsPacedAndStartsInTheNormalMode) {
  Assign_Auto_Function(Draw_Main_Combat_Screen, 1);
  skan_flag = board_flag = 1;
  const Tactical_Commander before = tactical_commander;
  tactical_commander = [](int, s_tactical_action* a) {
    *a = {};
    a->code = CMD_END_OF_TURN;
    return true;
  };
  Do_Combat_Turn(0, 0);
  tactical_commander = before;
  EXPECT_EQ(auto_function_delay, 2);
  EXPECT_EQ(+skan_flag, 0);
  EXPECT_EQ(+board_flag, 0);
}

}  // namespace
