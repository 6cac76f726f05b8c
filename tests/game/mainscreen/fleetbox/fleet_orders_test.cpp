// Scripted input on a fixture game: the fleet box opens on a stack, ships
// are painted selected with the mouse, a click on a star sends them, and
// the ships' records carry the orders.
#include <gtest/gtest.h>

#include <vector>

#include "engine/fields/fields.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/model/ships/route.h"
#include "game/model/ships/stacks.h"
#include "game/services/mainscreen/map_data.h"
#include "tests/game/mainscreen/boxes/main_screen_fixture.h"

namespace {

using namespace fixture;

std::int16_t grid_x, grid_y;

// The redraw the input loop runs each frame: the box, and selection painting
// while the button is held over it.
void Redraw() {
  Draw_Moveable_Box(FLEET_BOX);
  Paint_Fleet_Selection(Scan_Input());
}

class FleetOrdersTest : public boxtest::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    home_ = Add_Star(100, 100);
    target_ = Add_Star(130, 110);
    Add_Colony(0, Add_Planet(home_));
    for (int i = 0; i < 3; ++i) ships_.push_back(Add_Ship(0, home_));
    Rebuild_Icons();
    Do_Fleet_Popup(Icon_Of(ships_[0]), true);
    Assign_Auto_Function(Redraw, 1);
  }
  // One pass of the main screen's loop as far as the box and the map go:
  // input, the boxes' scan, a map click on a star sends the selected ships,
  // and the fields built again for the next pass (a click that comes while
  // the loop waits is read by the next pass).
  void Pass() {
    if (grid_field_ == 0) Add_Fields();
    const int grid = grid_field_;
    const int field = Get_Input();
    int exit_flag = 0;
    Scan_Moveable_Box_Fields(false, field, Scan_Input(), &exit_flag);
    if (field == grid) {
      std::int16_t sx, sy;
      Get_Star_Draw_Coords(target_, &sx, &sy);
      if (std::abs(grid_x + 22 - sx) <= 8 && std::abs(grid_y + 22 - sy) <= 8) {
        Fleet_Box_Order_Move(target_);
      }
    }
    Redraw();
    End_Fleet_Selection_Painting();
    Add_Fields();
    Toggle_Pages();
  }
  void Add_Fields() {
    Clear_Fields();
    Add_Moveable_Box_Fields();
    grid_field_ = Add_Grid_Field(22, 22, 1, 1, 506, 400, &grid_x, &grid_y, 41);
  }
  int grid_field_ = 0;
  void Run_Passes(int n) {
    for (int i = 0; i < n; ++i) Pass();
  }
  // The centre of cell k of the box.
  static void Cell_Centre(int k, int* x, int* y) {
    *x = fleet_movement_icon[first_fleet_movement_icon + k].x + 26;
    *y = fleet_movement_icon[first_fleet_movement_icon + k].y + 26;
  }
  int home_, target_;
  std::vector<int> ships_;
};

TEST_F(FleetOrdersTest, PaintedShipsAreSentAndTheBoxStaysWithTheRest) {
  Run_Passes(2);
  ASSERT_TRUE(Moveable_Box_Selected(FLEET_BOX));
  ASSERT_EQ(fleet_box.ship_count, 3);
  int x0, y0, x1, y1;
  Cell_Centre(0, &x0, &y0);
  Cell_Centre(1, &x1, &y1);
  // Press on the first ship, drag over the second, let go.
  testenv::Script().move(x0, y0).press(1).wait(3).move(x1, y1).wait(3).release(1).wait(2);
  Run_Passes(12);
  EXPECT_EQ(Fleet_Buttons_Chosen(), 2);
  std::int16_t ids[FLEET_SHIP_LIST_SIZE];
  ASSERT_EQ(Fleet_Box_Selected_Ships(ids), 2);
  s_ship_route route{};
  Ships_Try_To_Move_To(ids, target_, &route);
  ASSERT_NE(route.allowed, 0);
  std::int16_t sx, sy;
  Get_Star_Draw_Coords(target_, &sx, &sy);
  testenv::Script().wait(6).move(sx, sy).wait(2).press(1).wait(2).release(1).wait(2);
  Run_Passes(14);
  int ordered = 0;
  for (int s : ships_) {
    if (ship[s].status == SHIP_ORDERED) {
      ++ordered;
      EXPECT_EQ(+ship[s].location, LOCATION_ORDERED + target_);
      EXPECT_EQ(ship[s].turns_to_arrival, route.turns);
    } else {
      EXPECT_EQ(ship[s].status, SHIP_AT_STAR);
      EXPECT_EQ(+ship[s].location, home_);
    }
  }
  EXPECT_EQ(ordered, 2);
  // The box stays on the ship left behind, nothing selected.
  ASSERT_TRUE(Moveable_Box_Selected(FLEET_BOX));
  EXPECT_EQ(ship[ship_node[ship_stack_start[fleet_box_ship_stack]].ship].status, SHIP_AT_STAR);
  EXPECT_EQ(Fleet_Buttons_Chosen(), 0);
  EXPECT_EQ(just_moved_stack, 0);
}

// A quick click on a ship (pressed and let go between two passes of the
// map's loop) changes that ship's selection and no other's, as a press
// held over it does.
TEST_F(FleetOrdersTest, AQuickClickTogglesOneShip) {
  Run_Passes(2);
  ASSERT_TRUE(Moveable_Box_Selected(FLEET_BOX));
  Set_Fleet_Movement_Icon_Selections(1, false);
  ASSERT_EQ(Fleet_Buttons_Chosen(), 3);
  int x, y;
  Cell_Centre(2, &x, &y);
  testenv::Script().move(x, y).wait(2).click(x, y).wait(2);
  Run_Passes(8);
  EXPECT_EQ(Fleet_Buttons_Chosen(), 2);
  EXPECT_EQ(Icon_Selection_Status(fleet_movement_icon[first_fleet_movement_icon + 2].field), 0);
  testenv::Script().click(x, y).wait(2);
  Run_Passes(6);
  EXPECT_EQ(Fleet_Buttons_Chosen(), 3);
}

TEST_F(FleetOrdersTest, TheWholeStackMovesAndTheBoxFollowsIt) {
  Run_Passes(2);
  Set_Fleet_Movement_Icon_Selections(1, false);
  ASSERT_TRUE(Fleet_Box_Order_Move(target_));
  EXPECT_EQ(just_moved_stack, 1);
  ASSERT_TRUE(Moveable_Box_Selected(FLEET_BOX));
  const int first = ship[ship_node[ship_stack_start[fleet_box_ship_stack]].ship].location;
  EXPECT_EQ(first, LOCATION_ORDERED + target_);
  // A black hole is never a destination.
  const int hole = Add_Black_Hole(300, 300);
  Set_Fleet_Movement_Icon_Selections(1, false);
  EXPECT_FALSE(Fleet_Box_Order_Move(hole));
  Fleet_Box_Hover_Star(hole);
  EXPECT_EQ(eta_star_id, -1);
}

}  // namespace
