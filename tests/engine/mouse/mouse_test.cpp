/*
 * Checks the mouse layer against a scripted, headless pointer device. Each test queues device
 * events with Script and then calls Pump to deliver them before reading the results. The tests
 * cover the starting position and ranges, how the click buffer behaves under button and movement
 * reporting, and shape selection from a pointer list. They also cover override buttons, removing
 * the handler, and the fatal exit when no driver is present.
 */
#include "engine/mouse/mouse.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/support/fatal.h"
#include "tests/support/headless_env.h"

namespace {

using testenv::Pump;
using testenv::Script;

class Mouse : public testenv::HeadlessTest {};

TEST_F(Mouse, StartsCentredWithTheDriverRangesSet) {
  EXPECT_EQ(Pointer_X(), 320);
  EXPECT_EQ(Pointer_Y(), 240);
  int buttons, x, y;
  // The driver reports x as 640 while Pointer_X reads 320, so the driver's x and the pointer's x
  // are not on the same scale.
  plat::mouse::get_state(&buttons, &x, &y);
  EXPECT_EQ(x, 640);
  EXPECT_EQ(y, 240);
  EXPECT_EQ(mouse_enabled, 1);
  EXPECT_EQ(mouse_interrupt_active, 0);
  EXPECT_EQ(current_mouse_shape, 0);
  // The far corner is reported as given, so the range reaches the last pixel on both axes.
  Script().move(639, 479);
  Pump();
  EXPECT_EQ(Pointer_X(), 639);
  EXPECT_EQ(Pointer_Y(), 479);
}

TEST_F(Mouse, PressAndReleaseBetweenPollsLeaveTheClickBuffered) {
  // The press and release both land within one Pump, so the live button reads 0 afterwards and
  // only the buffer keeps the click.
  Mouse_Button_Handler();
  Script().click(100, 50);
  Pump();
  EXPECT_EQ(Mouse_Button(), 0);
  EXPECT_EQ(Mouse_Buffer_X(), 100);
  EXPECT_EQ(Mouse_Buffer_Y(), 50);
  EXPECT_EQ(Mouse_Buffer_Button(), 1);
  EXPECT_EQ(Mouse_Buffer(), 1);
  EXPECT_EQ(Mouse_Buffer(), 0);
  // Mouse_Buffer2 keeps its own flag: reading Mouse_Buffer first does not consume it.
  EXPECT_EQ(Mouse_Buffer2(), 1);
  EXPECT_EQ(Mouse_Buffer2(), 0);
}

// The first screen fades in before it reads its input: a click made then,
// without a movement, is buffered for it all the same.
TEST_F(Mouse, AClickBeforeTheFirstInputIsHeard) {
  Script().click(100, 50);
  Pump();
  EXPECT_EQ(Mouse_Buffer(), 1);
  EXPECT_EQ(Mouse_Buffer_X(), 100);
  EXPECT_EQ(Mouse_Buffer_Y(), 50);
}

TEST_F(Mouse, MovementsOnlyMissPressesButNotDrags) {
  // Movement reporting only: a click without motion records nothing.
  Mouse_Movement_Handler();
  // The third argument picks button 2.
  Script().click(320, 240, 2);
  Pump();
  EXPECT_EQ(Mouse_Buffer(), 0);
  // A drag with the button held records the last position before release.
  Script().press(2).move(330, 250).move(340, 260).release(2);
  Pump();
  EXPECT_EQ(Mouse_Buffer(), 1);
  EXPECT_EQ(Mouse_Buffer_X(), 340);
  EXPECT_EQ(Mouse_Buffer_Button(), 2);
}

TEST_F(Mouse, PointerPlacedByTheProgramIsWhereTheDeviceClicks) {
  Mouse_Button_Handler();
  // The scripted press has no coordinates, so it happens wherever the program last placed the
  // pointer.
  Set_Pointer_Position(100, 60);
  Script().press().release();
  Pump();
  EXPECT_EQ(Mouse_Buffer(), 1);
  EXPECT_EQ(Mouse_Buffer_X(), 100);
  EXPECT_EQ(Mouse_Buffer_Y(), 60);
  EXPECT_EQ(Pointer_X(), 100);
}

TEST_F(Mouse, HeldButtonIsSeenUntilReleased) {
  // Button 1 is held across two pumps: it is seen after the first and second, and is up after the
  // third.
  Script().hold(10, 10, 1, 2);
  Pump();
  EXPECT_EQ(Mouse_Button(), 1);
  Pump();
  EXPECT_EQ(Mouse_Button(), 1);
  Pump();
  EXPECT_EQ(Mouse_Button(), 0);
  // Mouse_Wait lets time pass until the button is up.
  Script().hold(10, 10, 2, 4);
  Pump();
  Mouse_Wait();
  EXPECT_EQ(Mouse_Button(), 0);
}

TEST_F(Mouse, LastAreaUnderThePointerChoosesTheShape) {
  const s_mouse_list list[] = {
      {1, 0, 0, 0, 639, 479},
      {5, 0, 100, 100, 199, 199},
      {7, 4, 300, 300, 309, 309},
  };
  // Area bounds are inclusive, and later entries win over earlier ones. The test point is the
  // pointer plus the entry's offset: 296+4=300 falls inside the third area, while 306+4=310 is
  // past 309 and falls back to the first.
  Set_Mouse_List(list, 3);
  struct Case {
    int x, y, shape, offset;
  } cases[] = {
      {50, 50, 1, 0},   {150, 150, 5, 0}, {199, 199, 5, 0},
      {200, 199, 1, 0}, {296, 296, 7, 4},  // the hot-spot offset moves the test point
      {306, 306, 1, 0},
  };
  for (const Case& c : cases) {
    Set_Pointer_Position(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
    Check_Mouse_Shape();
    EXPECT_EQ(current_mouse_shape, c.shape) << c.x << "," << c.y;
    EXPECT_EQ(Get_Pointer_Image_Number(), c.shape);
    EXPECT_EQ(Get_Pointer_Offset(), c.offset);
  }
}

TEST_F(Mouse, GapInThePointerListShowsNoPointer) {
  // No entry covers x 100..199. Pump alone updates the shape here, with no explicit
  // Check_Mouse_Shape.
  const s_mouse_list list[] = {{1, 3, 0, 0, 99, 479}, {2, 3, 200, 0, 639, 479}};
  Set_Mouse_List(list, 2);
  Script().move(150, 100);
  Pump();
  EXPECT_EQ(current_mouse_list_ptr, -1);
  EXPECT_EQ(current_mouse_shape, 0);
  EXPECT_EQ(Get_Pointer_Offset(), 0);
}

TEST_F(Mouse, OverrideButtonsReplaceTheDriver) {
  // Left and right together read as 3.
  Set_Mouse_Overide_Input();
  Set_Mouse_Left_Down();
  Set_Mouse_Right_Down();
  EXPECT_EQ(Mouse_Button(), 3);
  Mouse_Button_Handler();
  Script().move(5, 5);
  Pump();
  // The position no longer follows the driver; the click holds the override.
  EXPECT_EQ(Pointer_X(), 320);
  EXPECT_EQ(Mouse_Buffer_Button(), 3);
  Set_Mouse_Left_Up();
  Set_Mouse_Right_Up();
  Clear_Mouse_Overide_Input();
  EXPECT_EQ(Mouse_Button(), 0);
}

TEST_F(Mouse, ResetSystemMouseRemovesTheHandler) {
  Reset_System_Mouse();
  Script().move(10, 10);
  Pump();
  // With the handler gone, device motion no longer moves the pointer from its centred start.
  EXPECT_EQ(Pointer_X(), 320);
  EXPECT_EQ(plat::mouse::handler_mask(), 0);
}

TEST(MouseDeathTest, MissingDriverEndsTheProgram) {
  // The test starts its own headless environment with the driver removed, then expects exit code 1
  // and exactly this message.
  EXPECT_FATAL(
      {
        testenv::Start_Headless({true, false, false});
        plat::mouse::set_present(false);
        Init_Mouse_Driver();
      },
      1, "^Mouse Driver Required\\.\\.\\.\n$");
}

}  // namespace
