/*
 * Runs the demo screen under the fixture's headless setup and feeds it either its own input script
 * or a lone Esc. It then checks the returned Result and the pixels left on the shown page.
 */
#include "tests/engine/fields/demo_screen.h"
#include "tests/engine/fields/field_fixture.h"

namespace {

class DemoScreen : public field_test::FieldTest {};

TEST_F(DemoScreen, ClicksAndTypingFillTheScreensFields) {
  demo::Load_Font();
  demo::Feeder input = demo::Script();
  demo::Result r;
  demo::Run(r, input);

  EXPECT_EQ(r.exit_field, r.ok);
  EXPECT_STREQ(r.name, "Vega ");
  EXPECT_EQ(r.volume, 75);
  EXPECT_EQ(r.pick_result, 2);
  // The script must finish in fewer than 200 frames.
  EXPECT_LT(r.frames, 200);

  // The shown screen: the name printed in the filled field, the knob at
  // three quarters of the bar, the button pictures, the title's shadow.
  int text = 0, fill = 0;
  // Over the first 40 pixels of the name field and one font height, count text pixels and fill
  // pixels; both must appear for a field that is filled and printed.
  for (int y = demo::kNameY; y < demo::kNameY + Get_Font_Height(); ++y)
    for (int x = demo::kNameX; x < demo::kNameX + 40; ++x) {
      text += testenv::Shown_Pixel(x, y) == demo::kText[1];
      fill += testenv::Shown_Pixel(x, y) == demo::kFieldFill;
    }
  EXPECT_GT(text, 20);
  EXPECT_GT(fill, 100);
  EXPECT_EQ(testenv::Shown_Pixel(demo::kBarX + 150, demo::kBarY + 1), demo::kKnob);
  EXPECT_EQ(testenv::Shown_Pixel(demo::kOkX + 1, demo::kButtonsY + 1), 20);
  int label = 0, shadow = 0;
  for (int y = demo::kButtonsY; y < demo::kButtonsY + 16; ++y)
    for (int x = demo::kOkX; x < demo::kOkX + 60; ++x)
      label += testenv::Shown_Pixel(x, y) == demo::kText[1];
  for (int y = 10; y < 30; ++y)
    for (int x = 20; x < 200; ++x) shadow += testenv::Shown_Pixel(x, y) == 0;
  EXPECT_GT(label, 10);
  EXPECT_GT(shadow, 0);  // outline colour 0 under the title
}

TEST_F(DemoScreen, EscapeLeavesTheScreenWithItsValues) {
  demo::Load_Font();
  demo::Feeder input;
  input.Wait(2).Keys({0x011B});
  demo::Result r;
  demo::Run(r, input);
  EXPECT_EQ(r.exit_field, FIELD_CANCEL);
  // Cancelling keeps the screen's starting values unchanged.
  EXPECT_STREQ(r.name, "ALPHA");
  EXPECT_EQ(r.volume, 10);
}

}  // namespace
