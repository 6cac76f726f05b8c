/*
 * Checks the field table's constructors: the numbers they hand out from one up to MAX_FIELDS, the
 * fatal stops past the limit or on a bad rectangle, and the bounds each fills from its arguments.
 * It also checks the clipped forms against the window, one level of popup nesting through
 * Mark_Fields and Release_Fields, and the hiding of button types. Each test starts from the
 * fixture's empty table, so numbering begins at one.
 */
#include "tests/engine/fields/field_fixture.h"
#include "tests/support/fatal.h"

namespace {

using field_test::FieldTest;

TEST_F(FieldTest, ConstructorsNumberFromOneUpToTheTableLimit) {
  EXPECT_EQ(Get_Field_Counter(), 1);
  // The counter starts at 1, so this loop hands out numbers 1 to MAX_FIELDS - 1 and leaves the
  // table full.
  for (int n = 1; n < MAX_FIELDS; ++n) ASSERT_EQ(Add_Hidden_Field(0, 0, 5, 5, "", 0), n);
  EXPECT_FATAL(Add_Hidden_Field(0, 0, 5, 5, "", 0), 1, "Too many fields");
  // Each constructor stops with its own message, and the test matches each text as written.
  EXPECT_FATAL(Add_Multi_Hot_Key_Field("ABC"), 1,
               "You exceeded the max number of fields \\(150\\)");
  EXPECT_FATAL(Add_Irregular_Button_Field(0, 0, 5, 5, nullptr, nullptr, 0, 0, "", 0), 1,
               "Maximum number of button fields exceeded \\(250\\)");
  // The common button filling on its own has no slot left to write.
  Add_Button_Info(0, 0, "full", nullptr, "f", 3);
  // Neither the fatal calls nor Add_Button_Info moved the counter past the limit.
  EXPECT_EQ(Get_Field_Counter(), MAX_FIELDS);
  Clear_Fields();
  // After Clear_Fields, numbering restarts at 1.
  EXPECT_EQ(Add_Hot_Key("q"), 1);
}

TEST_F(FieldTest, ABadRectangleIsFatal) {
  // xmax 9 lies left of xmin 10.
  EXPECT_FATAL(Add_Hidden_Field(10, 10, 9, 20, "", 0), 1, "ERROR: Bad Rect in Add_Hidden_Field");
}

TEST_F(FieldTest, ConstructorsFillTheirRecords) {
  const int k1 = Add_Hot_Key("x");
  const int k2 = Add_Hot_Key("X");
  const int k3 = Add_Hot_Key("");
  // A lower-case hot key is stored upper-case, and an empty string stores 0.
  EXPECT_EQ(fields[k1].hotkey, 'X');
  EXPECT_EQ(fields[k2].hotkey, 'X');
  EXPECT_EQ(fields[k3].hotkey, 0);
  EXPECT_EQ(fields[k3].xmin, 5000);

  std::int16_t v = 0;
  const int bar = Add_Scroll_Field(10, 20, 0, 50, 0, 50, 100, 8, &v, "", 0);
  // The bar's box runs from (10,20) by its 100 x 8 size with no minus one: 10 + 100 = 110 and 20 +
  // 8 = 28, unlike the button below.
  EXPECT_EQ(fields[bar].xmax, 110);
  EXPECT_EQ(fields[bar].ymax, 28);
  // The wider-than-tall bar gets direction 0, and the square 8 x 8 bar gets 1.
  EXPECT_EQ(fields[bar].direction, 0);
  EXPECT_EQ(fields[Add_Scroll_Field(0, 0, 0, 9, 0, 9, 8, 8, &v, "", 0)].direction, 1);

  std::vector<std::uint8_t> pic = field_test::Button_Picture(30, 12);
  const int b = Add_Button_Field(100, 50, "OK", pic.data(), "o", 7);
  // A 30 x 12 picture at (100,50) ends at 100 + 30 - 1 = 129 and 50 + 12 - 1 = 61, and full_store
  // is taken from the picture.
  EXPECT_EQ(fields[b].xmax, 129);
  EXPECT_EQ(fields[b].ymax, 61);
  EXPECT_EQ(fields[b].full_store, 1);
  EXPECT_EQ(fields[b].button_sound, 7);
  // Style 1 is the one the fixture set.
  EXPECT_EQ(fields[b].text_style, 1);

  const int g = Add_Grid_Field(10, 10, 8, 6, 4, 3, &v, &v, 0);
  // Four boxes of 8 across and three of 6 down: 10 + 4*8 - 1 = 41 and 10 + 3*6 - 1 = 27.
  EXPECT_EQ(fields[g].xmax, 41);
  EXPECT_EQ(fields[g].ymax, 27);

  const int c = Add_Circle_Field(100, 100, 10, "", 0);
  // The radius is stored squared (10 * 10), and the box starts one radius left of the centre: 100
  // - 10 = 90.
  EXPECT_EQ(fields[c].radius2, 100);
  EXPECT_EQ(fields[c].xmin, 90);

  char text[40] = "NAME";
  const int in = Add_Input_Field(0, 0, 50, text, 200, 0, 0, 0, nullptr, "", 0);
  // Requested lengths above the editors' limits are cut: 200 to INPUT_EDITOR_MAX and 300 to 256.
  EXPECT_EQ(fields[in].max_characters, INPUT_EDITOR_MAX);
  const int cs = Add_Continuous_String_Input_Field(0, 0, 50, 10, text, 300, 0, nullptr, 0, 0);
  EXPECT_EQ(fields[cs].max_characters, 256);
}

TEST_F(FieldTest, ClippedConstructorsKeepToTheWindow) {
  std::vector<std::uint8_t> pic = field_test::Button_Picture(30, 12);
  Set_Window(100, 100, 199, 199);
  // Clipping off: always added, even off screen.
  EXPECT_EQ(Add_Clipped_Button_Field(900, 900, nullptr, pic.data(), "", 0), 1);
  Clip_On();
  // With clipping on, a button starting at x 90, left of the window's edge at 100, is refused with
  // -1000 and uses no slot, so the next one gets 2.
  EXPECT_EQ(Add_Clipped_Button_Field(90, 120, nullptr, pic.data(), "", 0), -1000);
  EXPECT_EQ(Add_Clipped_Button_Field(110, 120, nullptr, pic.data(), "", 0), 2);
  Clip_Off();
  // The clipped hidden and circle forms clip even after Clip_Off: a box wholly left of the window
  // gives -10000.
  EXPECT_EQ(Add_Clipped_Hidden_Field(0, 0, 99, 300, "", 0), -10000);
  const int h = Add_Clipped_Hidden_Field(50, 150, 150, 300, "", 0);
  EXPECT_EQ((std::vector<int>{fields[h].xmin, fields[h].ymin, fields[h].xmax, fields[h].ymax}),
            (std::vector<int>{100, 150, 150, 199}));
  const int c = Add_Clipped_Circle_Field(100, 150, 20, "", 0);
  // The box is cut at the window's edge while the centre x stays 100; the circle at x 50 spans 30
  // to 70, misses the window and is refused.
  EXPECT_EQ(fields[c].xmin, 100);
  EXPECT_EQ(fields[c].x, 100);
  EXPECT_EQ(Add_Clipped_Circle_Field(50, 150, 20, "", 0), -10000);
  Reset_Window();
}

TEST_F(FieldTest, APopupFieldSetNestsOneLevel) {
  for (int i = 0; i < 11; ++i) Add_Hidden_Field(i * 10, 0, i * 10 + 9, 9, "", 0);
  Set_Input_Delay(5);
  // Eleven fields make the counter 12. Marking starts a new set numbered from 1, clears the input
  // delay and lowers max_fields_count by the 12 slots in use.
  Mark_Fields();
  EXPECT_EQ(input_delay, 0);
  EXPECT_EQ(Add_Hidden_Field(0, 100, 9, 109, "", 0), 1);
  EXPECT_EQ(Add_Hidden_Field(10, 100, 19, 109, "", 0), 2);
  EXPECT_EQ(max_fields_count, MAX_FIELDS - 12);
  // Release restores the counter, the delay of 5 and the base fields; field 3 is the third hidden
  // field, with xmin 2 * 10 = 20.
  Release_Fields();
  EXPECT_EQ(Get_Field_Counter(), 12);
  EXPECT_EQ(input_delay, 5);
  EXPECT_EQ(fields[3].xmin, 20);
  EXPECT_EQ(max_fields_count, MAX_FIELDS);
  // A second mark before the release overwrites the first: the release goes
  // back to the base table with the count saved by the second mark.
  Mark_Fields();
  Add_Hidden_Field(0, 100, 9, 109, "", 0);
  Mark_Fields();
  Release_Fields();
  // fields points back at the base array sfields.
  EXPECT_EQ(fields, sfields);
  EXPECT_EQ(Get_Field_Counter(), 2);
}

TEST_F(FieldTest, HidingButtonsChangesOnlyButtonTypes) {
  std::int16_t v = 0;
  const int b = Add_Button_Field(0, 0, nullptr, nullptr, "", 0);
  const int t = Add_Radio_Button_Field(0, 0, nullptr, nullptr, &v, "", 0);
  const int s = Add_Scroll_Field(0, 0, 0, 1, 0, 1, 5, 5, &v, "", 0);
  Disable_Draw_Field(b);
  Disable_Draw_Field(t);
  Disable_Draw_Field(s);
  // Hiding stores -1001 for the button and -1 for the toggle, while the scroll bar keeps
  // FT_SCROLL; enabling maps each type back.
  EXPECT_EQ(fields[b].type, -1001);
  EXPECT_EQ(fields[t].type, -1);
  EXPECT_EQ(fields[s].type, FT_SCROLL);
  Enable_Draw_Field(b);
  Enable_Draw_Field(t);
  Enable_Draw_Field(s);
  EXPECT_EQ(fields[b].type, FT_BUTTON);
  EXPECT_EQ(fields[t].type, FT_TOGGLE);
  EXPECT_EQ(fields[s].type, FT_SCROLL);
}

}  // namespace
