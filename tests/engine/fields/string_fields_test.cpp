// String fields: the table, the selection by a held button, the editor's keys
// and the printing of texts and cursor.
#include <cstring>
#include <string>
#include <vector>

#include "engine/keybdjoy/key_words.h"
#include "tests/engine/fields/field_fixture.h"

namespace {

using field_test::FieldTest;

const std::uint8_t kNormal[8] = {40, 41, 41, 41, 41, 41, 41, 41};
const std::uint8_t kHighlight[8] = {50, 51, 51, 51, 51, 51, 51, 51};

class StringFields : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    Clear_String_Fields();
    std::strcpy(name, "ALPHA");
    field = Add_String_Field(100, 100, 300, 115, name, 12, kNormal, kHighlight, 1, 1);
  }
  // Holds the button on (x, y) while the step runs, then types the keys.
  static int Edit(int x, int y, const std::vector<std::uint16_t>& keys) {
    testenv::Script().hold(x, y, 1, 2).wait(3);
    for (std::uint16_t k : keys) testenv::Script().key(k);
    testenv::Pump();
    return Handle_String_Fields();
  }
  char name[16];
  int field = 0;
};

TEST_F(StringFields, TheTableTakesItsRecordsUpToItsEnd) {
  EXPECT_EQ(field, 0);
  EXPECT_EQ(string_field[0].max_characters, 12);
  EXPECT_EQ(string_field[0].allow_editing, 1);
  // The text is padded with zeros up to its maximum.
  for (int i = 5; i < 12; ++i) EXPECT_EQ(name[i], 0) << i;
  static char texts[MAX_STRING_FIELDS][4];
  for (int n = 1; n < MAX_STRING_FIELDS; ++n)
    EXPECT_EQ(Add_String_Field(0, 20 * n, 50, 20 * n + 10, texts[n], 4, kNormal, kHighlight, 0, 0),
              n);
  EXPECT_EQ(Add_String_Field(0, 0, 5, 5, texts[0], 4, kNormal, kHighlight, 0, 0), -1);
  Disable_All_String_Fields();
  Enable_String_Field(3);
  Enable_String_Field(MAX_STRING_FIELDS);  // no such field: nothing
  EXPECT_EQ(string_field[3].allow_editing, 1);
  EXPECT_EQ(string_field[4].allow_editing, 0);
  Enable_All_String_Fields();
  Disable_String_Field(4);
  EXPECT_EQ(string_field[4].allow_editing, 0);
  EXPECT_EQ(string_field[5].allow_editing, 1);
}

TEST_F(StringFields, ThePointerFindsTheFieldsItIsOver) {
  Add_Hidden_Field(400, 400, 420, 420, "", 0);
  const struct {
    int x, y, string_field, all;
  } cases[] = {
      {100, 100, 0, 1000}, {299, 114, 0, 1000},  // x1 <= x < x2, y1 <= y < y2
      {300, 110, -1, 0},   {150, 115, -1, 0},   {410, 410, -1, 1},
  };
  for (const auto& c : cases) {
    testenv::Script().move(c.x, c.y);
    testenv::Pump();
    EXPECT_EQ(Scan_Only_String_Fields(), c.string_field) << c.x << "," << c.y;
    EXPECT_EQ(Scan_All_Fields(), c.all) << c.x << "," << c.y;
  }
}

TEST_F(StringFields, TheEditorTakesItsKeys) {
  struct Case {
    std::vector<std::uint16_t> keys;
    const char* after;
    int exit;
  };
  const Case cases[] = {
      {{KEY_BACKSPACE, 0x3062, KEY_ENTER}, "b", KEY_ENTER},  // the first Backspace clears
      {{0x3062, KEY_BACKSPACE, KEY_BACKSPACE, KEY_ENTER}, "ALPH", KEY_ENTER},
      {{KEY_LEFT, KEY_LEFT, 0x2D78, KEY_ENTER}, "ALPx", KEY_ENTER},  // Enter cuts at the cursor
      {{KEY_LEFT, KEY_LEFT, KEY_RIGHT, KEY_ESC}, "ALPH", KEY_ESC},
      {{KEY_RIGHT, 0x2D78, KEY_ENTER}, "ALPHAx", KEY_ENTER},  // Right stops at the end
      {{0x2D78, KEY_CTRL_BACKSPACE, 0x1579, KEY_ENTER}, "y", KEY_ENTER},
      {{0x0E7E, 0x0F09, KEY_ENTER}, "ALPHA", KEY_ENTER},  // '~' and Tab are not stored
      {{0x2D78, 0x2D78, 0x2D78, 0x2D78, 0x2D78, 0x2D78, 0x2D78, KEY_ENTER},
       "ALPHAxxxxxx",
       KEY_ENTER},  // up to 11 characters and the terminator
  };
  for (const Case& c : cases) {
    std::strcpy(name, "ALPHA");
    EXPECT_EQ(Edit(150, 105, c.keys), c.exit) << c.after;
    EXPECT_STREQ(name, c.after);
    EXPECT_EQ(string_field_esc, c.exit == KEY_ESC ? 1 : 0);
    EXPECT_EQ(string_field_active_slot, -1);
  }
}

TEST_F(StringFields, AButtonEndsTheEditWithTheFieldUnderThePointer) {
  const int button = Add_Hidden_Field(400, 400, 420, 420, "", 0);
  testenv::Script().hold(150, 105, 1, 2).wait(3).key(0x2D78).wait(2).click(410, 410);
  testenv::Pump();
  EXPECT_EQ(Handle_String_Fields(), -button);
  EXPECT_STREQ(name, "ALPHAx");
  // Nothing under a held button, a field that may not be edited: no edit.
  testenv::Script().hold(50, 50, 1, 2);
  testenv::Pump();
  EXPECT_EQ(Handle_String_Fields(), 0);
  testenv::Pump(4);
  Disable_String_Field(field);
  testenv::Script().hold(150, 105, 1, 2);
  testenv::Pump();
  EXPECT_EQ(Handle_String_Fields(), 0);
  EXPECT_EQ(string_field_chosen, field);
  EXPECT_STREQ(name, "ALPHAx");
}

TEST_F(StringFields, TextsAndTheCursorArePrintedInTheFieldsColours) {
  char other[8] = "B";
  Add_String_Field(100, 200, 300, 215, other, 8, kNormal, kHighlight, 1, 1);
  Set_Page_Off();
  Print_String_Fields();
  // Any pixel of the ramp starting at c (the glyphs use its first entries).
  const auto colour_at = [](int x1, int y1, int x2, int y2, std::uint8_t c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (testenv::Off_Pixel(x, y) == c || testenv::Off_Pixel(x, y) == c + 1) return true;
    return false;
  };
  EXPECT_TRUE(colour_at(103, 100, 140, 114, 40));
  EXPECT_FALSE(colour_at(100, 100, 102, 114, 40));  // three pixels in
  // The edited field in its highlight colours, its cursor under the cursor's
  // character: two rows of six dots.
  string_field_active_slot = 1;
  string_field_current_char = 0;
  string_field_draw_cursor[0] = 1;
  Print_String_Fields();
  EXPECT_TRUE(colour_at(103, 200, 140, 214, 50));
  const int y = 200 + Get_Font_Height();
  for (int row = 0; row < 2; ++row)
    for (int x = 103; x < 103 + STRING_FIELD_CURSOR_WIDTH; ++x)
      EXPECT_EQ(testenv::Off_Pixel(x, y + row), 50) << x;
  EXPECT_NE(testenv::Off_Pixel(103 + STRING_FIELD_CURSOR_WIDTH, y), 50);
}

}  // namespace
