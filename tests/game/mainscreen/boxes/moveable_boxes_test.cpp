/*
 * Tests the movable boxes on the fixture screen: where a popup opens beside the pointer, the
 * stacking order, a drag held inside the map window, one box closing the other, planet fields
 * leaving with the system box, boxes saved around the zoom box and per hot-seat player, and a
 * random sequence left untouched by the opening animation. Each test starts from the fixture's
 * SetUp, so fields are cleared and the opening animation and automatic selection are off. Mouse
 * input is scripted and pumped through testenv before the box code reads it.
 */
#include "game/mainscreen/boxes/moveable_boxes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/special/random.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/moveable_box.h"
#include "tests/game/mainscreen/boxes/main_screen_fixture.h"

namespace {

using namespace fixture;

class MoveableBoxesTest : public boxtest::MainScreenTest {};

// With a 346 by 266 box, a pointer at 100,100 gives x = 527 - 346 = 181 and y = 421 - 266 = 155. A
// pointer on either middle line (x 253 or y 200) opens the box at 22,22. The fleet box's y is the
// bare edge, 421 or 22, with no height subtracted.
TEST_F(MoveableBoxesTest, BoxesOpenInTheOppositeQuarter) {
  const int w = 346, h = 266;
  struct Case {
    int px, py, x, y, fleet_y;
  } const cases[] = {
      {100, 100, 527 - w, 421 - h, 421},  // upper left: bottom right
      {100, 300, 527 - w, 22, 22},        // lower left: top right
      {300, 100, 22, 421 - h, 421},       // upper right: bottom left
      {300, 300, 22, 22, 22},             // lower right: top left
      {253, 100, 22, 22, 22},             // on the middle line: top left
      {100, 200, 22, 22, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
    std::int16_t x, y;
    Popup_XY(SYSTEM_BOX, c.px, c.py, w, h, &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    Popup_XY(FLEET_BOX, c.px, c.py, w, h, &x, &y);
    EXPECT_EQ(y, c.fleet_y);
  }
}

// The order starts 0,1,2,3,4; the raised kind goes to the front and those ahead of it shift down
// one. Box_Above compares places in that order.
TEST_F(MoveableBoxesTest, TheOrderMovesOneKindToTheTop) {
  Move_Box_To_Top(3);
  EXPECT_EQ(std::vector<int>(moveable_box_order, moveable_box_order + 5),
            (std::vector<int>{3, 0, 1, 2, 4}));
  Move_Box_To_Top(2);
  EXPECT_EQ(std::vector<int>(moveable_box_order, moveable_box_order + 5),
            (std::vector<int>{2, 3, 0, 1, 4}));
  EXPECT_TRUE(Box_Above(2, 0));
  EXPECT_FALSE(Box_Above(4, 1));
}

TEST_F(MoveableBoxesTest, ADragStopsAtTheMapWindow) {
  s_moveable_box& b = moveable_box[SYSTEM_BOX];
  b.shown = 0;  // open on star 0
  Add_Star(100, 100);
  b.x = 400;
  b.y = 100;
  b.width = 100;
  b.height = 80;
  Clear_Fields();
  // The drag field's id is kept in the box's value slot, so a press on the title strip from
  // 400,100 to 500,120 starts a move.
  b.value[BOX_DRAG_FIELD] = static_cast<std::int16_t>(Add_Hidden_Field(400, 100, 500, 120, "", 41));
  // Press on the title and pull far to the right and down.
  testenv::Script().move(410, 105).press(1);
  testenv::Pump(2);
  // The press makes this box the stencil box and sets skip_fields.
  Move_Moveable_Box(SYSTEM_BOX, 1);
  EXPECT_EQ(stencil_box_id, SYSTEM_BOX);
  EXPECT_EQ(skip_fields, 1);
  testenv::Script().move(630, 470);
  testenv::Pump(2);
  Move_Moveable_Box(SYSTEM_BOX, 1);
  // The pull to 630,470 is held inside the window: the offset keeps the right edge at 527 and the
  // bottom at 421, so the box sits at 427,341.
  EXPECT_EQ(b.x + b.value[BOX_DRAG_DX], 527 - 100);
  EXPECT_EQ(b.y + b.value[BOX_DRAG_DY], 421 - 80);
  testenv::Script().release(1);
  testenv::Pump(2);
  // The release commits the offset to x and y, ends the move and raises the box.
  Move_Moveable_Box(SYSTEM_BOX, 1);
  EXPECT_EQ(+b.x, 527 - 100);
  EXPECT_EQ(+b.y, 421 - 80);
  EXPECT_EQ(+b.value[BOX_MOVING], 0);
  EXPECT_EQ(stencil_box_id, STENCIL_DRAG_ENDED);
  EXPECT_EQ(moveable_box_order[0], SYSTEM_BOX);
}

TEST_F(MoveableBoxesTest, OpeningOneBoxClosesTheOther) {
  const int s = Add_Star(100, 100);
  Add_Colony(0, Add_Planet(s));
  const int a = Add_Ship(0, s);
  Rebuild_Icons();
  Do_System_Popup(s);
  EXPECT_TRUE(Moveable_Box_Selected(SYSTEM_BOX));
  Do_Fleet_Popup(Icon_Of(a), false);
  EXPECT_TRUE(Moveable_Box_Selected(FLEET_BOX));
  EXPECT_FALSE(Moveable_Box_Selected(SYSTEM_BOX));
  EXPECT_EQ(moveable_box_order[0], FLEET_BOX);
  // clicked_icon is set as if the click had opened the fleet box.
  mouse_xy.clicked_icon = static_cast<std::int16_t>(Icon_Of(a));  // the click that opened it
  Do_System_Popup(s);
  EXPECT_FALSE(Moveable_Box_Selected(FLEET_BOX));
  EXPECT_EQ(moveable_box_order[0], SYSTEM_BOX);
  EXPECT_EQ(mouse_xy.clicked_icon, -1);  // the closed box's icon is forgotten
  // A click on a lower box's own field brings it up.
  Move_Box_To_Top(FLEET_BOX);
  moveable_box[SYSTEM_BOX].value[BOX_WHOLE_FIELD] = 42;
  int exit_flag = 0;
  // Scanning the system box's whole field brings it above the fleet box.
  Scan_Moveable_Box_Fields(false, 42, 0, &exit_flag);
  EXPECT_EQ(moveable_box_order[0], SYSTEM_BOX);
}

TEST_F(MoveableBoxesTest, AClosedSystemBoxLeavesNoPlanetToClick) {
  // Closing the box, or clearing its fields, takes its planets' fields with
  // it: nothing finds a planet of a box no longer shown.
  const int s = Add_Star(100, 100);
  const int p = Add_Planet(s);
  Add_Colony(0, p);
  // Both ways of losing the box are checked: vanishing it and clearing only its fields.
  for (const bool vanish : {true, false}) {
    Clear_Fields();
    Do_System_Popup(s);
    Add_Moveable_Box_Fields();
    int x = 0, y = 0;
    ASSERT_TRUE(System_Display_Planet_Spot(p, &x, &y));
    if (vanish) {
      Vanish_System_Display_Box();
    } else {
      Clear_Moveable_Box_Fields(SYSTEM_BOX);
    }
    EXPECT_FALSE(System_Display_Planet_Spot(p, &x, &y)) << (vanish ? "vanished" : "cleared");
  }
}

TEST_F(MoveableBoxesTest, TheZoomBoxTakesTheBoxesAwayAndGivesThemBack) {
  const int s = Add_Star(100, 100);
  Do_System_Popup(s);
  Save_And_Remove_Boxes();
  EXPECT_FALSE(Moveable_Box_Selected(SYSTEM_BOX));
  EXPECT_TRUE(Box_Was_Open(SYSTEM_BOX));
  EXPECT_FALSE(Box_Was_Open(FLEET_BOX));
  Restore_Boxes();
  EXPECT_TRUE(Moveable_Box_Selected(SYSTEM_BOX));
  EXPECT_EQ(+moveable_box[SYSTEM_BOX].shown, s);
  EXPECT_EQ(+saved_boxes[SYSTEM_BOX].state, NO_SAVED_BOX);
}

// The fleet box's y and the map scale change after slot 1 is saved; the restore undoes both. An x
// below 22 becomes 22; the fleet box's saved y of 100 becomes 22, while the system box keeps 100.
TEST_F(MoveableBoxesTest, HotSeatBoxesComeBackInsideTheMap) {
  moveable_box[SYSTEM_BOX].x = 10;
  moveable_box[SYSTEM_BOX].y = 100;
  moveable_box[FLEET_BOX].x = 21;
  moveable_box[FLEET_BOX].y = 100;
  cur_map_scale = 15;
  Save_Hotseat_Map_Info(1);
  moveable_box[FLEET_BOX].y = 300;
  cur_map_scale = 10;
  Restore_Hotseat_Map_Info(1);
  EXPECT_EQ(+moveable_box[SYSTEM_BOX].x, 22);
  EXPECT_EQ(+moveable_box[SYSTEM_BOX].y, 100);
  EXPECT_EQ(+moveable_box[FLEET_BOX].x, 22);
  EXPECT_EQ(+moveable_box[FLEET_BOX].y, 22);  // a y of 113 or less becomes 22
  EXPECT_EQ(cur_map_scale, 15);
}

// With the animation on, the seed after the popup must equal the seed before it.
TEST_F(MoveableBoxesTest, TheOpeningAnimationLeavesTheRandomSequence) {
  const int s = Add_Star(100, 100);
  settings.option_main_popups = 1;
  Set_Random_Seed(777);
  const std::uint32_t before = Get_Random_Seed();
  Do_System_Popup(s);
  EXPECT_EQ(Get_Random_Seed(), before);
}

}  // namespace
