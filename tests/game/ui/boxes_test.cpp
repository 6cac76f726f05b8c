// The modal boxes driven by scripted input: what closes each, the answer of
// the confirmation box, the help chain, and the screen state each leaves as
// it found it.
#include "game/ui/boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/model/screens.h"
#include "game/ui/input_box.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/game/ui/ui_fixture.h"
#include "tests/support/input_gate.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/ui_boxes.h"

namespace {

class BoxTest : public uitest::BoxScreenTest {
 protected:
  void SetUp() override {
    BoxScreenTest::SetUp();
    current_screen = SCREEN_COLONY;
  }
  void Expect_Screen_Restored() {
    BoxScreenTest::Expect_Screen_Restored();
    EXPECT_EQ(field_save_ix, 0);
  }
};

TEST_F(BoxTest, MessageBoxClosesOnClickEscapeOrRightButton) {
  testenv::Script().wait(3).click(600, 20);
  Message_Box("The colony has grown.");
  Expect_Screen_Restored();
  EXPECT_GE(below_draws(), 1);
  testenv::Script().wait(3).key(0x011B);
  Warning_Box("Low on funds.");
  Expect_Screen_Restored();
  testenv::Script().wait(3).click(300, 300, 2);
  Message_Box("Right click closes it too.");
  Expect_Screen_Restored();
}

TEST_F(BoxTest, ConfirmationWaitsForYesOrNo) {
  // Escape, a right click and a click outside do nothing; then "Y".
  testenv::Script()
      .wait(2)
      .key(0x011B)
      .wait(2)
      .click(20, 20, 2)
      .wait(2)
      .click(600, 20)
      .wait(2)
      .text("y");
  EXPECT_TRUE(Confirmation_Box("Scrap the ship?"));
  Expect_Screen_Restored();
  testenv::Script().wait(3).click(360, 310);
  EXPECT_FALSE(Confirmation_Box("Scrap the ship?"));
  Expect_Screen_Restored();
}

// A box leaves field drawing as the screen below had it: a screen that
// drew its fields itself does not find them drawn for it afterwards.
TEST_F(BoxTest, BoxesGiveFieldDrawingBackAsTheyFoundIt) {
  // Each closes on a click at (x, y): anywhere, or the confirmation's no.
  const struct {
    const char* name;
    void (*show)();
    int x, y;
  } boxes[] = {{"message box", [] { Message_Box("The colony has grown."); }, 5, 5},
               {"text box", [] { Text_Box("Report", "A short text."); }, 5, 5},
               {"help box", [] { Draw_Help_Entry(310); }, 5, 5},
               {"warning box", [] { Warning_Box("Low on funds."); }, 5, 5},
               {"confirmation box", [] { Confirmation_Box("Scrap the ship?"); }, 360, 310}};
  for (const auto& box : boxes) {
    for (const std::int16_t drawing : {0, 1}) {
      SCOPED_TRACE(box.name);
      SCOPED_TRACE(drawing);
      draw_fields_flag = drawing;
      testenv::Script().wait(3).click(box.x, box.y);
      box.show();
      EXPECT_EQ(draw_fields_flag, drawing);
      Expect_Screen_Restored();
    }
  }
}

// When no input can come (the headless runner), every box gives its neutral
// answer at once: nothing is shown, a confirmation answers no, an input box
// keeps its text.
TEST_F(BoxTest, WithoutInputToComeEveryBoxAnswersAtOnce) {
  plat::set_input_ended(true);
  const std::uint64_t polls = plat::headless::backend().pumps;
  Message_Box("The colony has grown.");
  Warning_Box("Low on funds.");
  Message_Box_Exploding("A colony is attacked!");
  Text_Box("Title", "A text nobody reads.");
  EXPECT_FALSE(Confirmation_Box("Scrap the ship?"));
  char name[20] = "Sol";
  EXPECT_EQ(Input_Box_Popup(name, sizeof name, 10, 100, "Name", 100, 100, 0), 0);
  EXPECT_STREQ(name, "Sol");
  EXPECT_EQ(plat::headless::backend().pumps, polls);
  Expect_Screen_Restored();
  plat::set_input_ended(false);
}

TEST_F(BoxTest, TextBoxPlacementAndTimeOut) {
  testenv::Script().wait(3).click(5, 5);
  Text_Box("Report", "A short text.");
  Expect_Screen_Restored();
  // Time-out: no input at all closes it.
  Timed_Text_Box(nullptr, "Gone soon.", 10);
  Expect_Screen_Restored();
}

// Where the box stands, read from the shown page while it is open (the
// screen below draws nothing; the pointer's corner is left out): at x 84 over the galaxy map,
// centred in the map's 400 rows from row 21 and never above row 5; at x 130 centred on the whole
// screen elsewhere.
TEST_F(BoxTest, TextBoxStandsByTheScreenBelow) {
  std::string tall;
  for (int i = 0; i < 40; ++i) tall += "A line of the very long report. ";
  // A message box is a text box without a title: it stands where one does.
  struct Case {
    int screen;
    const char* text;
    int x;
    bool map;
    bool message;
  } cases[] = {{SCREEN_COLONY, "A short text.", 130, false, false},
               {SCREEN_MAIN, "A short text.", 84, true, false},
               {SCREEN_MAIN, tall.c_str(), 84, true, false},
               {SCREEN_COLONY, "A short text.", 130, false, true},
               {SCREEN_MAIN, "A short text.", 84, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text == tall.c_str() ? "tall text" : c.text);
    SCOPED_TRACE(c.message ? "message box" : "text box");
    current_screen = c.screen;
    // Nothing of the case before stays below: a box gives its caller's
    // pages back, and this screen below redraws nothing.
    std::fill_n(off_page_buffer, screen_pixel_size, 0);
    std::fill_n(back_page_buffer, screen_pixel_size, 0);
    int left = 640, top = 480, bottom = -1;
    testenv::Install_Input_Gate(3);
    testenv::When([] { return true; })
        .check([&] {
          for (int y = 0; y < 480; ++y)
            for (int x = 40; x < 640; ++x)
              if (testenv::Shown_Pixel(x, y) != 0) {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
              }
        })
        .click(5, 5);
    if (c.message) {
      Message_Box(c.text);
    } else {
      Text_Box("Report", c.text);
    }
    EXPECT_TRUE(testenv::All_Sent());
    testenv::Remove_Input_Gate();
    ASSERT_GE(bottom, 0) << "no box shown";
    EXPECT_EQ(left, c.x);
    const int height = bottom - top;  // the text's height + 85
    const int expected = c.map ? std::max(5, (400 - height) / 2 + 21) : (480 - height) / 2;
    EXPECT_NEAR(top, expected, 1);
    if (c.text == tall.c_str()) {
      EXPECT_EQ(top, 5);
    }
  }
}

// The galaxy map, drawn, gives the colours from 192 on to its star system's
// planets, most of them black for a star of few planets.
void Draw_Map_With_Star_System() {
  for (int c = 192; c < 256; ++c) {
    std::uint8_t* e = current_palette + c * PALETTE_ENTRY_BYTES;
    e[0] = 1;
    e[1] = e[2] = e[3] = c < 200 ? static_cast<std::uint8_t>(c - 170) : 0;
  }
}

// A text box and a help box over the galaxy map, which loads its star system
// as the box draws it below: every pixel shows in the colour it has in the
// palette the boxes are drawn for, and the map has its own colours (its
// star system's too) again once they close.
TEST_F(BoxTest, BoxesShowInTheirOwnColoursAndGiveTheScreenItsColoursBack) {
  current_screen = SCREEN_MAIN;
  // A frame's colours are all in the DAC when a check reads it.
  vsync_speed_flag = 1;
  Assign_Auto_Function(Draw_Map_With_Star_System, 3);
  const std::vector<std::uint8_t> before(current_palette, current_palette + PALETTE_BYTES);
  Draw_Map_With_Star_System();
  const std::vector<std::uint8_t> map(current_palette, current_palette + PALETTE_BYTES);
  const std::array<standin::Rgb, 256> drawn_for = standin::Standard_Palette(0);
  auto shown_as_drawn = [&] {
    const std::uint8_t(*dac)[3] = plat::dac::table();
    int wrong = 0, inked = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const int c = testenv::Shown_Pixel(x, y);
        inked += c != 0;
        if (dac[c][0] != drawn_for[c][0] || dac[c][1] != drawn_for[c][1] ||
            dac[c][2] != drawn_for[c][2])
          ++wrong;
      }
    EXPECT_GT(inked, 380 * 85) << "no box shown";
    EXPECT_EQ(wrong, 0) << "pixels in other colours";
  };
  const struct {
    const char* name;
    void (*show)();
  } boxes[] = {{"text box", [] { Text_Box("Battle at Sol", "The defenders held."); }},
               {"help box", [] { Draw_Help_Entry(310); }}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.name);
    testenv::Install_Input_Gate(3);
    testenv::When([] { return true; }).check(shown_as_drawn).click(5, 5);
    std::copy(before.begin(), before.end(), current_palette);
    box.show();
    EXPECT_TRUE(testenv::All_Sent());
    testenv::Remove_Input_Gate();
    EXPECT_EQ(function, Draw_Map_With_Star_System);
    // The map's colours, flagged for its next frame (an entry's first byte
    // is its changed flag).
    for (int c = 192; c < 256; ++c) {
      const std::uint8_t* e = current_palette + c * PALETTE_ENTRY_BYTES;
      ASSERT_EQ(std::memcmp(e + 1, &map[c * PALETTE_ENTRY_BYTES + 1], 3), 0) << c;
    }
    testenv::Run_Frames(1);
    const std::uint8_t(*dac)[3] = plat::dac::table();
    for (int c = 200; c < 256; ++c) ASSERT_EQ(dac[c][0] + dac[c][1] + dac[c][2], 0) << c;
  }
}

TEST_F(BoxTest, HelpChainsRecordsAndShowsTheRegionsHelp) {
  s_help_entry e;
  ASSERT_TRUE(Load_Help_Entry(310, &e));
  EXPECT_STREQ(e.title, "Fleet Route");
  const std::int32_t next = e.next;
  EXPECT_EQ(next, -1);
  EXPECT_FALSE(Load_Help_Entry(100000, &e));  // outside the archive: none
  testenv::Script().wait(3).click(5, 5);
  Draw_Help_Entry(310);
  Expect_Screen_Restored();
  testenv::Script().wait(3).click(5, 5);
  // Chains to a record whose picture (the Info button) lies in an archive
  // this fixture does not hold: its text shows without it.
  Draw_Help_Entry(299);
  Expect_Screen_Restored();
  // A record number outside the archive shows nothing and returns.
  Draw_Help_Entry(5000);
  Expect_Screen_Restored();
}

TEST(HelpEntry, ArchiveNamesMustBePlainFileNames) {
  s_help_entry raw{};
  std::memset(&raw, 'x', sizeof raw);
  const char* const cases[][2] = {
      {"confirm.lbx", "confirm.lbx"}, {"../etc.lbx", ""}, {"a/b.LBX", ""},
      {"PIC_2.LBX", "PIC_2.LBX"},     {"noext", ""},      {"c:x.lbx", ""}};
  for (const auto& c : cases) {
    std::memset(raw.lbx_name, 0, sizeof raw.lbx_name);
    std::strncpy(raw.lbx_name, c[0], sizeof raw.lbx_name - 1);
    s_help_entry out;
    ASSERT_TRUE(Parse_Help_Entry(reinterpret_cast<const std::uint8_t*>(&raw), sizeof raw, &out));
    EXPECT_STREQ(out.lbx_name, c[1]) << c[0];
    EXPECT_EQ(out.title[79], 0);
    EXPECT_EQ(out.body[1299], 0);
  }
  s_help_entry out;
  EXPECT_FALSE(Parse_Help_Entry(reinterpret_cast<const std::uint8_t*>(&raw), sizeof raw - 1, &out));
}

}  // namespace
