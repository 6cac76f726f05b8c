/*
 * Checks scroll bars and the pick list. On a bar, the pointer position, plus and minus steps,
 * dragging and drawing each set the bar's variable within its valid range. The pick list built by
 * Get_List_Field runs its own input loop and calls the auto function while it is open. It returns
 * the index of the chosen text or -1. The list tests drive it only through input queued before the
 * call.
 */
#include "tests/engine/fields/field_fixture.h"

namespace {

using field_test::FieldTest;

TEST_F(FieldTest, TheBarFollowsThePointer) {
  std::int16_t h = 0, v = 0;
  const int across = Add_Scroll_Field(100, 300, 0, 50, 0, 50, 100, 8, &h, "", 0);
  const int down = Add_Scroll_Field(300, 100, 10, 110, 10, 110, 8, 100, &v, "", 0);
  const struct {
    int field, x, y, value;
  } cases[] = {
      {across, 150, 304, 25}, {across, 99, 304, 0}, {across, 230, 304, 50},
      {down, 304, 150, 60},   {down, 304, 210, 10}, {down, 304, 90, 110},
  };
  for (const auto& c : cases) {
    Set_Pointer_Position(c.x, c.y);
    // Across: (150 - 100) / 100 * 50 = 25, and the pointer off either end clamps to 0 or 50. Down:
    // the middle gives 60, below the bar gives the minimum 10 and above it gives the maximum 110,
    // so that bar's value grows upward.
    EXPECT_EQ(Find_Bar_Position(c.field), c.value) << c.x << "," << c.y;
    EXPECT_EQ(c.field == across ? h : v, c.value);
  }
  // Values are kept inside the valid range.
  fields[across].max_valid = 40;
  // (190 - 100) / 100 * 50 = 45 is above max_valid and comes back as 40.
  Set_Pointer_Position(190, 304);
  EXPECT_EQ(Find_Bar_Position(across), 40);
}

TEST_F(FieldTest, PlusAndMinusStepByFivePercent) {
  std::int16_t value = 100;
  const int bar = Add_Scroll_Field(100, 100, 0, 200, 0, 200, 200, 8, &value, "", 0);
  // One step is five percent of the 0..200 range, which is 10. So 198 + 10 stops at the maximum,
  // and 3 - 10 stops at min_valid 2.
  Increment_Scroll_Bar(bar);
  EXPECT_EQ(value, 110);
  value = 100;
  Decrement_Scroll_Bar(bar);
  EXPECT_EQ(value, 90);
  value = 198;
  Increment_Scroll_Bar(bar);
  EXPECT_EQ(value, 200);
  value = 3;
  fields[bar].min_valid = 2;
  Decrement_Scroll_Bar(bar);
  EXPECT_EQ(value, 2);
  // With the pointer over the bar the keys step it.
  value = 100;
  // The point (150,104) lies inside the bar's box of 100..300 by 100..108, so the plus and minus
  // keys choose the bar and step it.
  testenv::Script().move(150, 104);
  EXPECT_EQ(Key(0x0D2B), bar);
  EXPECT_EQ(value, 110);
  EXPECT_EQ(Key(0x0C2D), bar);
  EXPECT_EQ(value, 100);
}

TEST_F(FieldTest, BarsWithoutARangeOrLengthKeepTheirMinimum) {
  std::int16_t value = 7;
  // With min and max both 7, no step moves the value and any pointer position gives 7; the second
  // bar has length 0 and also gives its minimum.
  const int flat = Add_Scroll_Field(100, 100, 7, 7, 0, 20, 100, 8, &value, "", 0);
  Increment_Scroll_Bar(flat);
  Decrement_Scroll_Bar(flat);
  EXPECT_EQ(value, 7);
  Set_Pointer_Position(150, 104);
  EXPECT_EQ(Find_Bar_Position(flat), 7);
  const int dot = Add_Scroll_Field(300, 300, 0, 10, 0, 10, 0, 0, &value, "", 0);
  Set_Pointer_Position(300, 300);
  EXPECT_EQ(Find_Bar_Position(dot), 0);
}

TEST_F(FieldTest, DraggingMovesTheBarAndDrawingKeepsItInRange) {
  std::int16_t value = 0;
  Add_Hidden_Field(0, 0, 9, 9, "", 0);
  const int bar = Add_Scroll_Field(100, 100, 0, 100, 0, 100, 200, 8, &value, "", 0);
  testenv::Script().move(110, 104).press(1).wait(2).move(250, 104).wait(2).release(1);
  // The release is at x 250 on a 200-long bar that starts at x 100, with range 0..100: (250 - 100)
  // / 200 * 100 = 75.
  EXPECT_EQ(Step(), bar);
  EXPECT_EQ(value, 75);
  value = 150;
  // Drawing pulls the out-of-range 150 back to the maximum 100.
  Draw_Visible_Fields();
  EXPECT_EQ(value, 100);
}

class PickList : public FieldTest {
 protected:
  // One text row's height is the font height plus its spacing.
  static int line() { return Get_Font_Height() + Get_Font_Vertical_Spacing(); }
  // The y of text k's row.
  static int row(int k) { return 100 + (k + 1) * line() + 2; }
  static int List(std::int16_t* variable, std::int8_t* active) {
    static const char texts[5][10] = {"First", "Second", "Third", "Fourth", ""};
    // The texts go in as rows of 10 characters starting at texts[0]. The list is placed at
    // (50,100) with the title on its first row, so text k sits k + 1 rows down, as row() computes.
    return Get_List_Field(50, 100, 120, "Choose", texts[0], 10, variable, active, 17, 0, 0, 0, 0,
                          -1);
  }
};

std::int16_t* watched = nullptr;
std::int16_t first_seen = -99;
void Watch() {
  // Records the watched value only on the first call; -99 means nothing has been seen yet.
  if (first_seen == -99) first_seen = *watched;
}

TEST_F(PickList, InactiveTextsAndTheTitleCannotBeChosen) {
  std::int16_t variable = -1;
  std::int8_t active[4] = {1, 0, 1, 1};
  watched = &variable;
  first_seen = -99;
  Assign_Auto_Function(Watch, 1);
  // Clicks a few frames apart: a click during the frame that shows the last
  // choice is not reported.
  testenv::Script().wait(2).click(60, row(1)).wait(20).click(60, 102).wait(20).click(60, row(2));
  // Second is inactive and y 102 is on the title row, so neither of those clicks chooses; the
  // click on Third returns 2.
  EXPECT_EQ(List(&variable, active), 2);
  // By the first auto-function call, the list has already changed the variable from -1 to 0.
  EXPECT_EQ(first_seen, 0);
  // On return, the list has removed its fields and cleared list_field_on.
  EXPECT_EQ(Get_Field_Counter(), 1);
  EXPECT_EQ(list_field_on, 0);
}

TEST_F(PickList, CancelRightButtonAndFunctionKeysGiveMinusOne) {
  std::int16_t variable = 1;
  testenv::Script().wait(2).key(0x011B);
  // Esc, a right click on a text and a function key each leave the list with -1.
  EXPECT_EQ(List(&variable, nullptr), -1);
  testenv::Script().wait(2).click(60, row(0), 2);
  EXPECT_EQ(List(&variable, nullptr), -1);
  testenv::Script().wait(2).key(0x3B00);
  EXPECT_EQ(List(&variable, nullptr), -1);
}

void Close_List() {
  Exit_List_Field();
}

TEST_F(PickList, HoveringSelectsAndTheAutoFunctionCanCloseTheList) {
  std::int16_t variable = 0;
  Assign_Auto_Function(Close_List, 1);
  testenv::Script().move(60, row(3));
  // The auto function closes the list on its first call, which gives -1.
  EXPECT_EQ(List(&variable, nullptr), -1);
  Deactivate_Auto_Function();
  watched = &variable;
  testenv::Script().move(60, row(3)).wait(3).key(0x011B);
  EXPECT_EQ(List(&variable, nullptr), -1);
  // Hovering over Fourth set the variable to 3, even though Esc ended the list.
  EXPECT_EQ(variable, 3);
}

}  // namespace
