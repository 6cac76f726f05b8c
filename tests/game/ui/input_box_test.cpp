// The input box driven by scripted keys and clicks: accepting, cancelling,
// the character limit, its help region, the screen state it gives back; and
// the star renaming built on it.
#include "game/ui/input_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "tests/game/ui/ui_fixture.h"
#include "tools/standin/ui_boxes.h"

namespace {

std::vector<int> helps_shown;
void Record_Box_Help(int n) {
  helps_shown.push_back(n);
}

// Pumps between two keys: a frame of the box takes several, and keys that
// arrive within one frame are taken as one burst.
constexpr int KEY_GAP = 30;

// Backspace (which clears the untouched text), then each character in a
// frame of its own, then Enter.
void Type_Over(const char* text) {
  auto& s = testenv::Script().wait(KEY_GAP).key(KEY_BACKSPACE);
  for (const char* c = text; *c != 0; ++c) s.wait(KEY_GAP).text(std::string(1, *c));
  s.wait(KEY_GAP).key(KEY_ENTER);
}

class InputBoxTest : public uitest::BoxScreenTest {
 protected:
  void SetUp() override {
    BoxScreenTest::SetUp();
    current_screen = SCREEN_MAIN;
    draw_help_entry_hook = Record_Box_Help;
    helps_shown.clear();
    FULL_DRAW_SCREEN_FLAG = 0;
  }
  void Expect_Screen_Restored() {
    BoxScreenTest::Expect_Screen_Restored();
    EXPECT_EQ(input_field_active, 0);
    EXPECT_EQ(FULL_DRAW_SCREEN_FLAG, 1);
  }
};

TEST_F(InputBoxTest, TheFirstKeyReplacesTheNameOrBackspaceClearsItEnterAccepts) {
  // The name shown is replaced by the first character typed; what follows
  // is added to it.
  char name[16] = "Sol";
  testenv::Script().wait(2).text("Ar").wait(1).text("cturus").wait(1).key(KEY_ENTER);
  EXPECT_EQ(Input_Box_Popup(name, sizeof name, 15, 0, "Rename the star", 100, 100, 0), 1);
  EXPECT_STREQ(name, "Arcturus");
  Expect_Screen_Restored();
  testenv::Script().wait(2).key(KEY_BACKSPACE).wait(1).text("Vega").wait(1).key(KEY_ENTER);
  EXPECT_EQ(Input_Box_Popup(name, sizeof name, 15, 0, "Rename the star", 100, 100, 0), 1);
  EXPECT_STREQ(name, "Vega");
  EXPECT_GE(below_draws(), 1);
  Expect_Screen_Restored();
  // The frame and the title were drawn.
  EXPECT_NE(testenv::Off_Pixel(102, 102), 0);
}

TEST_F(InputBoxTest, EscapeCancelsAndKeepsTheTextTrimmed) {
  char name[16] = "  Sol ";
  testenv::Script().wait(2).text("Xy").wait(1).key(KEY_ESC);
  EXPECT_EQ(Input_Box_Popup(name, sizeof name, 15, 0, "Rename", 100, 100, 0), 0);
  EXPECT_STREQ(name, "Sol");
  Expect_Screen_Restored();
}

TEST_F(InputBoxTest, OkButtonAcceptsAndRightClickShowsItsHelp) {
  char name[16] = "Sol";
  // A right click anywhere shows the box's help and does not close it;
  // a backspace after typing, then the OK button.
  testenv::Script()
      .wait(4)
      .click(300, 300, 2)
      .wait(4)
      .key(KEY_BACKSPACE)
      .text("Rigel")
      .wait(1)
      .key(KEY_BACKSPACE)
      .wait(2)
      .click(100 + 96 + 10, 100 + 100 + 8);
  EXPECT_EQ(Remapped_Input_Box_Popup(name, sizeof name, 15, 120, "Rename", 100, 100), 1);
  EXPECT_STREQ(name, "Rige");
  ASSERT_EQ(helps_shown.size(), 1u);
  EXPECT_EQ(helps_shown[0], 675);
  Expect_Screen_Restored();
}

TEST_F(InputBoxTest, NameOfNCharactersInNBytesTakesNMinusOne) {
  const struct {
    int max_characters;
    std::size_t size;
    const char* expected;
  } cases[] = {{5, 5, "ABCD"}, {15, 5, "ABCD"}, {3, 16, "AB"}, {200, 16, "ABCDEFGHIJ"}};
  for (const auto& c : cases) {
    char buffer[16] = "old";
    Type_Over("ABCDEFGHIJ");
    EXPECT_EQ(Input_Box_Popup(buffer, c.size, c.max_characters, 0, "Name", 100, 100, 0), 1);
    EXPECT_STREQ(buffer, c.expected) << c.max_characters << " " << c.size;
    Expect_Screen_Restored();
  }
}

class StarNameTest : public InputBoxTest {
 protected:
  void SetUp() override {
    InputBoxTest::SetUp();
    Allocate_Data_Space();
    NUM_STARS = 3;
    max_map_scale = 10;
    const char* names[3] = {"Sol", "Vega", "Rigel"};
    const std::int16_t xs[3] = {100, 130, 300}, ys[3] = {200, 200, 200};
    for (int i = 0; i < 3; ++i) {
      std::memset(&star[i], 0, sizeof star[i]);
      std::strncpy(star[i].name, names[i], STAR_NAME_LEN - 1);
      star[i].x = xs[i];
      star[i].y = ys[i];
      // Explored and unowned: the map prints their names.
      star[i].owner = -1;
      star[i].explored = static_cast<std::uint8_t>(1u << PLAYER_NUM);
      for (int o = 0; o < NUM_ORBITS; ++o) star[i].planet[o] = -1;
    }
  }
};

TEST_F(StarNameTest, RenamingKeepsTheOldNameWhenLeftEmpty) {
  Type_Over("Nova");
  EXPECT_TRUE(Change_Star_Name_Popup(2, Star_Name_Popup_Screen_Center_X(),
                                     Star_Name_Popup_Screen_Center_Y()));
  EXPECT_STREQ(star[2].name, "Nova");
  // An empty name keeps the old one.
  Type_Over("");
  Change_Home_Star_Name_Popup(Star_Name_Popup_Map_Center_X(), Star_Name_Popup_Map_Center_Y(), 2);
  EXPECT_STREQ(star[2].name, "Nova");
  // At most 14 characters fit the 15-byte name (narrow ones, so that the
  // room for the name is not what stops them).
  Type_Over(".................");
  Change_Star_Name_Popup(2, 177, 125);
  EXPECT_STREQ(star[2].name, "..............");
  // A crowded name may grow only as wide as the gap to its neighbours.
  Set_Font_Style(3, uitest::kRamp);
  Type_Over("Wwwwwwwwwwww");
  Change_Star_Name_Popup(0, 177, 125);
  EXPECT_LT(std::strlen(star[0].name), 8u);
  EXPECT_GE(std::strlen(star[0].name), 3u);
}

TEST_F(StarNameTest, FreeWidthBetweenNeighbours) {
  // Sol and Vega stand 30 pixels apart on one row; Rigel far to the right.
  const int sol = Max_Pixel_Width_Star_Name_Can_Be(0);
  const int vega = Max_Pixel_Width_Star_Name_Can_Be(1);
  const int rigel = Max_Pixel_Width_Star_Name_Can_Be(2);
  // Crowded names get at least their own width plus a little.
  EXPECT_GT(sol, 0);
  EXPECT_GT(vega, 0);
  // Rigel has room on both sides: wider than the crowded ones.
  EXPECT_GT(rigel, vega);
  // A neighbour whose name the map does not print leaves its room free.
  star[1].explored = 0;
  EXPECT_GT(Max_Pixel_Width_Star_Name_Can_Be(0), sol);
  // A star out of range has no width.
  EXPECT_EQ(Max_Pixel_Width_Star_Name_Can_Be(7), 0);
}

TEST_F(StarNameTest, OnlyStarsWithoutColoniesMayBeRenamed) {
  planet_count = 2;
  planet[0] = s_planet{};
  planet[0].colony = -1;
  planet[1] = s_planet{};
  planet[1].colony = 4;
  star[0].planet[2] = 0;
  EXPECT_TRUE(Can_Change_Star_Name(0));
  star[0].planet[3] = 1;
  EXPECT_FALSE(Can_Change_Star_Name(0));
  EXPECT_FALSE(Can_Change_Star_Name(-1));
}

}  // namespace
