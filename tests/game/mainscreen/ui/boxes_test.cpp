// The modal boxes driven by scripted input: what closes each, the answer of
// the confirmation box, the help chain, and the screen state each leaves as
// it found it.
#include "game/mainscreen/ui/boxes/boxes.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/fields/fields.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/model/screens.h"
#include "tests/game/mainscreen/ui/ui_fixture.h"
#include "tools/standin/ui_boxes.h"

namespace {

int below_draws = 0;
void Screen_Below() { ++below_draws; }
s_help_list screen_help[1] = {{284, 0, 0, 639, 479}};
const s_mouse_list screen_pointers[2] = {{1, 0, 0, 0, 319, 479}, {2, 0, 320, 0, 639, 479}};

class BoxTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    standin::Write_Ui_Box_Archives(testenv::Game_Dir());
    current_screen = SCREEN_COLONY;
    // A screen below with fields, a redraw function, help and two pointers.
    Clear_Fields();
    screen_field = Add_Hidden_Field(10, 10, 50, 50, "q", 40);
    Assign_Auto_Function(Screen_Below, 3);
    Set_Help_List(screen_help, 1);
    Set_Mouse_List(screen_pointers, 2);
    Set_Refresh_Differential();
    below_draws = 0;
  }
  void Expect_Screen_Restored() {
    EXPECT_EQ(fields_count, 2);
    EXPECT_EQ(fields, sfields);
    EXPECT_EQ(fields[screen_field].xmin, 10);
    EXPECT_EQ(function, Screen_Below);
    EXPECT_EQ(auto_active_flag, 1);
    EXPECT_EQ(help_struct_pointer, screen_help);
    EXPECT_EQ(help_list_active, 1);
    EXPECT_EQ(current_mouse_list_count, 2);
    EXPECT_EQ(current_mouse_list[1].image_num, 2);
    EXPECT_EQ(Get_Refresh_Mode(), 2);
    EXPECT_EQ(field_save_ix, 0);
  }
  int screen_field = 0;
};

TEST_F(BoxTest, MessageBoxClosesOnClickEscapeOrRightButton) {
  testenv::Script().wait(3).click(600, 20);
  Message_Box("The colony has grown.");
  Expect_Screen_Restored();
  EXPECT_GE(below_draws, 1);
  testenv::Script().wait(3).key(0x011B);
  Warning_Box("Low on funds.");
  Expect_Screen_Restored();
  testenv::Script().wait(3).click(300, 300, 2);
  Message_Box("Right click closes it too.");
  Expect_Screen_Restored();
}

TEST_F(BoxTest, ConfirmationWaitsForYesOrNo) {
  // Escape, a right click and a click outside do nothing; then "Y".
  testenv::Script().wait(2).key(0x011B).wait(2).click(20, 20, 2).wait(2).click(600, 20).wait(2).text("y");
  EXPECT_TRUE(Confirmation_Box("Scrap the ship?"));
  Expect_Screen_Restored();
  testenv::Script().wait(3).click(360, 310);
  EXPECT_FALSE(Confirmation_Box("Scrap the ship?"));
  Expect_Screen_Restored();
}

TEST_F(BoxTest, TextBoxPlacementAndTimeOut) {
  testenv::Script().wait(3).click(5, 5);
  Text_Box("Report", "A short text.");
  Expect_Screen_Restored();
  // Time-out: no input at all closes it.
  Timed_Text_Box(nullptr, "Gone soon.", 10);
  Expect_Screen_Restored();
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
  Draw_Help_Entry(299);  // chains to a record with a picture
  Expect_Screen_Restored();
  // A record number outside the archive shows nothing and returns.
  Draw_Help_Entry(5000);
  Expect_Screen_Restored();
}

TEST(HelpEntry, ArchiveNamesMustBePlainFileNames) {
  s_help_entry raw{};
  std::memset(&raw, 'x', sizeof raw);
  const char* const cases[][2] = {{"confirm.lbx", "confirm.lbx"}, {"../etc.lbx", ""},
                                  {"a/b.LBX", ""},                {"PIC_2.LBX", "PIC_2.LBX"},
                                  {"noext", ""},                  {"c:x.lbx", ""}};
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
