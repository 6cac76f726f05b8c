#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "engine/keybdjoy/key_words.h"
#include "tests/engine/fields/field_fixture.h"

namespace {

using field_test::FieldTest;

constexpr std::uint16_t kBackspace = KEY_BACKSPACE, kLeft = KEY_LEFT, kRight = KEY_RIGHT,
                        kDelete = KEY_DELETE, kEnter = KEY_ENTER, kEsc = KEY_ESC,
                        kCtrlBackspace = KEY_CTRL_BACKSPACE;
const Cursor_Colors kCursor = {34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34};

// The editor reads a colour for each row of its cursor: a field takes the
// whole set, and a shorter list of colours (a font's eight) does not
// compile.
template <typename Colors>
concept Input_Field_Takes = requires(Colors colors, char* text) {
  Add_Input_Field(0, 0, 10, text, 5, 0, 0, 0, colors, "", 0);
  Get_Input_String(0, 0, 10, text, 5, 0, 0, 0, colors, 0);
};
static_assert(Input_Field_Takes<const Cursor_Colors*>);
static_assert(Input_Field_Takes<std::nullptr_t>);
static_assert(!Input_Field_Takes<std::uint8_t*>);
static_assert(!Input_Field_Takes<const std::uint8_t (*)[8]>);
static_assert(!Input_Field_Takes<const std::array<std::uint8_t, 8>*>);

class TextInput : public FieldTest {
 protected:
  // Clicks input field n at (x, y), then types the keys into its editor.
  static int Edit(int x, int y, std::initializer_list<std::uint16_t> keys) {
    testenv::Script().click(x, y).wait(1);
    for (std::uint16_t k : keys) testenv::Script().key(k);
    return Step();
  }
};

TEST_F(TextInput, TheInputEditorTakesItsKeys) {
  struct Case {
    const char* before;
    int max;
    std::vector<std::uint16_t> keys;
    const char* after;
  };
  const Case cases[] = {
      {"ALPHA", 20, {kBackspace, kEnter}, ""},        // the first Backspace clears
      {"ALPHA", 20, {0x2D78, 0x1579, kEnter}, "xy"},  // the first character replaces
      {"ALPHA", 20, {kLeft, kBackspace, kEnter}, "ALPA"},
      {"ALPHA", 20, {kBackspace, 0x3062, 0x353F, 0x332C, 0x3920, 0x0B30, kEnter}, "b 0"},
      {"AB", 20, {kLeft, kLeft, kDelete, kEnter}, "B"},
      {"ALPHA", 20, {kBackspace, 0x2D78, 0x1579, kEsc}, "xy"},  // Esc keeps the text
      {"", 3, {0x1E61, 0x3062, 0x2E63, 0x2064, kEnter}, "abc"},
      // Right moves back over the text and stops at its end...
      {"ALPHA", 20, {kLeft, kLeft, kRight, kBackspace, kEnter}, "ALPA"},
      {"ALPHA", 20, {kLeft, kRight, kRight, 0x1E61, kEnter}, "ALPHAa"},
      // ...and steps back again onto the last character of a full text.
      {"AB", 2, {kLeft, kRight, kBackspace, kEnter}, "B"},
  };
  for (const Case& c : cases) {
    Clear_Fields();
    char text[64];
    std::strcpy(text, c.before);
    Add_Hidden_Field(0, 0, 9, 9, "", 0);
    const int f = Add_Input_Field(100, 100, 150, text, c.max, 2, 0, 0, &kCursor, "", 0);
    testenv::Script().click(120, 103).wait(1);
    for (std::uint16_t k : c.keys) testenv::Script().key(k);
    EXPECT_EQ(Step(), f) << c.before;
    EXPECT_STREQ(text, c.after) << c.before;
    testenv::Pump(2);
    Idle();
  }
}

TEST_F(TextInput, TheEditorsBlockCursorFillsFromTheBottom) {
  char text[16] = "AB";
  const int f = Add_Input_Field(100, 100, 60, text, 10, 2, 0, 0, &kCursor, "", 0);
  down_mouse_button = static_cast<std::int16_t>(f);
  const int h = Get_Font_Height() - 1;
  cursor_position = 2;  // at the end: a blank cell
  cursor_count = 3;
  Display_Input_Field(f, text);
  // Three rows of the cell under the cursor, at the bottom, survive the frame.
  const int x = 100 + Get_String_Width("AB") + 1;
  for (int row = h - 2; row <= h; ++row) EXPECT_EQ(Off(x, 100 + row), 34) << row;
  EXPECT_NE(Off(x, 100 + h - 3), 34);
  EXPECT_EQ(Off(159, 100), 2);
}

TEST_F(TextInput, ACursorOutsideTheTextIsDrawnAtTheNearestEnd) {
  char text[16] = " B";  // blank cells at both ends
  const int f = Add_Input_Field(100, 100, 60, text, 10, 2, 0, 0, &kCursor, "", 0);
  down_mouse_button = static_cast<std::int16_t>(f);
  const int h = Get_Font_Height() - 1;
  const struct {
    int position;
    int x;
  } cases[] = {
      {-5, 100},
      {500, 100 + Get_String_Width(" B") + 1},
  };
  for (const auto& c : cases) {
    cursor_position = static_cast<std::int16_t>(c.position);
    cursor_count = 1;
    Display_Input_Field(f, text);
    EXPECT_EQ(Off(c.x, 100 + h), 34) << c.position;
  }
}

// A field keeps the ramp it was made with: a font set afterwards, as a
// screen does for the texts it prints after making its fields, does not
// recolour the field's text.
TEST_F(TextInput, AFieldPrintsInTheColoursItWasMadeWith) {
  const std::uint8_t made_with[8] = {60, 61, 61, 61, 61, 61, 61, 61};
  std::uint8_t later[8] = {70, 71, 71, 71, 71, 71, 71, 71};
  char text[16] = "MMM";
  Set_Font_Style(1, made_with);
  const int f = Add_Input_Field(100, 100, 60, text, 10, 0, 0, 0, &kCursor, "", 0);
  Set_Font_Style(1, later);
  later[1] = 72;  // the caller's own array changes too
  Set_Page_Off();
  Draw_All_Fields();
  int ours = 0, theirs = 0;
  for (int y = 100; y <= fields[f].ymax; ++y)
    for (int x = 100; x <= fields[f].xmax; ++x) {
      const std::uint8_t c = Off(x, y);
      ours += c == 60 || c == 61;
      theirs += c >= 70 && c <= 72;
    }
  EXPECT_GT(ours, 10);
  EXPECT_EQ(theirs, 0);
}

TEST_F(TextInput, AFullFieldRefusesWhatDoesNotFit) {
  char text[64] = "MMMM";
  Add_Hidden_Field(0, 0, 9, 9, "", 0);
  const int w = Get_String_Width("MMMM") + 2;
  Add_Input_Field(100, 100, w, text, 20, 0, 0, 1, &kCursor, "", 0);
  // Left first, so that the keys are added to the text and not put in its
  // place.
  Edit(101, 103, {kLeft, kRight, 0x324D, 0x1769, kEnter});
  EXPECT_STREQ(text, "MMMM");
}

TEST_F(TextInput, TextsLongerThanTheEditorAreCut) {
  char text[128];
  std::memset(text, 'i', 100);
  text[100] = 0;
  Set_Font_Style(0, field_test::kTextColors);
  Add_Hidden_Field(0, 0, 9, 9, "", 0);
  Add_Input_Field(10, 100, 600, text, 100, 0, 0, 0, nullptr, "", 0);
  Edit(20, 102, {kEnter});
  EXPECT_EQ(std::strlen(text), static_cast<std::size_t>(INPUT_EDITOR_MAX));
}

TEST_F(TextInput, GetInputStringEditsWithoutAScreenOfFields) {
  char text[32] = "OLD";
  testenv::Script().wait(2).key(kBackspace).key(0x2267).key(kEnter);
  EXPECT_EQ(Get_Input_String(50, 50, 100, text, 10, 2, 0, 0, nullptr, 0), 0);
  EXPECT_STREQ(text, "g");
  testenv::Script().wait(2).key(0x2267).key(0x2267).key(kEsc);
  EXPECT_EQ(Get_Input_String(50, 50, 100, text, 10, 2, 0, 0, nullptr, 0), -1);
  EXPECT_STREQ(text, "gg");
  EXPECT_EQ(Get_Field_Counter(), 1);
}

// The editor shows a frame after every key it reads, the key that ends it
// included; a click ends it at once.
TEST_F(TextInput, EveryKeyIsFollowedByAFrameTheLastOneToo) {
  static int frames;
  Assign_Auto_Function([] { ++frames; }, 1);
  struct Case {
    std::vector<std::uint16_t> keys;
    int result;
    int frames;  // the first one, then one a key
  } cases[] = {
      {{kEnter}, 0, 2},
      {{kEsc}, -1, 2},
      {{0x2267, kEnter}, 0, 3},
      {{0x2267, kEsc}, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    for (std::uint16_t k : c.keys) testenv::Script().key(k);
    testenv::Pump();
    frames = 0;
    char text[32] = "OLD";
    EXPECT_EQ(Get_Input_String(50, 50, 100, text, 10, 2, 0, 0, nullptr, 0), c.result);
    EXPECT_EQ(frames, c.frames);
  }
}

class ContinuousInput : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    Add_Hidden_Field(0, 0, 9, 9, "", 0);
    std::strcpy(name, "NAME");
    field = Add_Continuous_String_Input_Field(100, 200, 300, 12, name, 30, 2, nullptr, 0, 0);
  }
  char name[64];
  int field = 0;
};

TEST_F(ContinuousInput, KeysTypedFastAreAllStoredAndEnterEnds) {
  // A click that comes and goes between two steps starts editing as a held
  // one does: the first character replaces the text shown.
  EXPECT_EQ(Click(150, 205), field);
  EXPECT_EQ(input_field_active, 1);
  testenv::Script().text("abc");
  EXPECT_EQ(Step(), 0);
  EXPECT_STREQ(continuous_string, "abc");
  // Keys while editing are typed, not taken as hot keys; '_' is refused.
  Add_Hot_Key("Q");
  testenv::Script().key(0x1071).key(0x0C5F);
  Step();
  Step();
  EXPECT_EQ(Key(kBackspace), 0);
  EXPECT_EQ(Key(kEnter), field);
  EXPECT_STREQ(name, "abc");
  EXPECT_EQ(input_field_active, 0);
  // Editing it again: the first key replaces, the next ones follow it.
  Click(150, 205);
  testenv::Script().text("d");
  Step();
  testenv::Script().text("e");
  Step();
  EXPECT_EQ(Key(kEnter), field);
  EXPECT_STREQ(name, "de");
}

TEST_F(ContinuousInput, AHeldStartClearsOnTheFirstBackspace) {
  testenv::Script().hold(150, 205, 1, 2);
  Step();
  testenv::Pump(3);
  Idle();
  EXPECT_EQ(active_input_field_number, field);
  EXPECT_EQ(Key(kBackspace), 0);
  EXPECT_STREQ(continuous_string, "");
  testenv::Script().text("Zed");
  Step();
  EXPECT_EQ(Key(kEnter), field);
  EXPECT_STREQ(name, "Zed");
}

TEST_F(ContinuousInput, AFieldOfThirtyHoldsTwentyNine) {
  name[0] = 0;
  Click(150, 205);
  for (int i = 0; i < 7; ++i) {
    testenv::Script().text("abcde");
    Step();
  }
  // Keys refused by the full field are taken one a step.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(std::strlen(continuous_string), 29u);
  Key(kEnter);
  EXPECT_EQ(std::strlen(name), 29u);
}

TEST_F(ContinuousInput, CtrlBackspaceEmptiesTheTextAndEndsTheFirstKeyRule) {
  Click(150, 205);
  testenv::Script().text("xy");
  Step();
  EXPECT_EQ(Key(kCtrlBackspace), 0);
  EXPECT_STREQ(continuous_string, "");
  // After a held start the first Backspace would clear everything; after
  // Ctrl+Backspace it takes one character.
  Key(kEnter);
  testenv::Script().hold(150, 205, 1, 2);
  Step();
  testenv::Pump(3);
  Idle();
  ASSERT_EQ(active_input_field_first, 1);
  EXPECT_EQ(Key(kCtrlBackspace), 0);
  EXPECT_EQ(active_input_field_first, 0);
  testenv::Script().text("ab");
  Step();
  EXPECT_EQ(Key(kBackspace), 0);
  EXPECT_EQ(Key(kEnter), field);
  EXPECT_STREQ(name, "a");
}

TEST_F(ContinuousInput, EscWithCancellingDisabledAbandonsTheEdit) {
  Disable_Cancel();
  Click(150, 205);
  testenv::Script().text("xyz");
  Step();
  EXPECT_EQ(Key(kEsc), -field);
  EXPECT_STREQ(name, "NAME");
  EXPECT_EQ(input_field_active, 0);
}

TEST_F(ContinuousInput, TheCursorBlinksTwoFramesOnTwoOff) {
  Click(150, 205);
  std::vector<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    Draw_Visible_Fields();
    seen.push_back(continuous_string);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"NAME", "NAME", "NAME_", "NAME_", "NAME", "NAME",
                                            "NAME_", "NAME_"}));
}

TEST_F(ContinuousInput, TheCursorNeverGoesPastTheMaximum) {
  std::strcpy(name, "ABCDEFGH");
  Clear_Fields();
  Add_Hidden_Field(0, 0, 9, 9, "", 0);
  field = Add_Continuous_String_Input_Field(100, 200, 300, 12, name, 5, 2, nullptr, 0, 0);
  Click(150, 205);
  for (int i = 0; i < 8; ++i) {
    Draw_Visible_Fields();
    Draw_Visible_Fields_Back();
    ASSERT_LE(std::strlen(continuous_string), 5u);
  }
  Key(kEnter);
  EXPECT_STREQ(name, "ABCD");
}

}  // namespace
