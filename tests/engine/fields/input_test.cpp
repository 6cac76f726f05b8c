#include "engine/timer/timer.h"
#include "platform/clock.h"
#include "tests/engine/fields/field_fixture.h"

namespace {

using field_test::FieldTest;
using field_test::help_entries;
using field_test::sounds;

TEST_F(FieldTest, NoFieldsMeansNoInputAndKeysStayWaiting) {
  Clear_Fields();
  EXPECT_EQ(Key(0x1071), 0);
  EXPECT_EQ(Keyboard_Status(), 1);
  EXPECT_EQ(Read_Key() & 0xFFFF, 0x1071);
}

TEST_F(FieldTest, AnInputDelaySwallowsStepsAndTheClickBefore) {
  Add_Hidden_Field(0, 0, 99, 99, "", 0);
  testenv::Script().click(50, 50);
  testenv::Pump();
  Set_Input_Delay(2);
  EXPECT_EQ(Click(50, 50), 0);
  EXPECT_EQ(Get_Input(), 0);
  EXPECT_EQ(input_delay, 0);
  // The click during the delay waited in the buffer; the one before is gone.
  EXPECT_EQ(Get_Input(), 1);
  EXPECT_EQ(Get_Input(), 0);
}

TEST_F(FieldTest, ClicksChooseTheLowestFieldUnderThePointer) {
  Add_Hidden_Field(0, 0, 9, 9, "", 0);
  Add_Hidden_Field(0, 0, 9, 9, "", 0);
  const int three = Add_Hidden_Field(100, 100, 199, 199, "", 4);
  for (int i = 4; i < 7; ++i) Add_Hidden_Field(0, 300, 9, 309, "", 0);
  const int seven = Add_Hidden_Field(150, 150, 250, 250, "", 5);
  EXPECT_EQ(Click(160, 160), three);
  EXPECT_EQ(Click(220, 220), seven);
  EXPECT_EQ(Click(400, 400), 0);
  EXPECT_EQ(sounds, (std::vector<int>{4, 5}));
  EXPECT_EQ(last_button_x, 220);
}

TEST_F(FieldTest, TheRightButtonCancelsOrChoosesNegated) {
  Add_Hidden_Field(0, 0, 9, 9, "", 0);
  const int f = Add_Hidden_Field(100, 100, 199, 199, "", 0);
  EXPECT_EQ(Click(150, 150, 2), FIELD_CANCEL);
  Idle();
  Disable_Cancel();
  EXPECT_EQ(Click(150, 150, 2), -f);
  // Held past a step: the same.
  testenv::Script().hold(150, 150, 2, 2);
  EXPECT_EQ(Step(), -f);
  Enable_Cancel();
  testenv::Script().hold(150, 150, 2, 2);
  EXPECT_EQ(Step(), FIELD_CANCEL);
  EXPECT_EQ(Mouse_Button(), 0);
}

TEST_F(FieldTest, KeysGiveCancelAndFunctionKeyCodes) {
  Add_Hidden_Field(0, 0, 9, 9, "", 3);
  const struct {
    std::uint16_t key;
    int result;
  } cases[] = {
      {0x011B, FIELD_CANCEL}, {0x3B00, -1001}, {0x4400, -1010}, {0x6800, -1101},
      {0x7100, -1110},        {0x01F0, -1500}, {0x1E61, 0},     {0x4800, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Key(c.key), c.result) << std::hex << c.key;
  // Esc plays the sound of field 1; function keys play nothing.
  EXPECT_EQ(sounds, (std::vector<int>{3}));
  Disable_Cancel();
  EXPECT_EQ(Key(0x011B), 0);
}

TEST_F(FieldTest, HotKeysChooseTheirFieldInEitherCase) {
  Add_Hidden_Field(0, 0, 9, 9, "", 0);
  const int q = Add_Hidden_Field(20, 0, 29, 9, "q", 0);
  const int hot = Add_Hot_Key("Z");
  EXPECT_EQ(Key(0x1071), q);  // 'q'
  EXPECT_EQ(Key(0x1051), q);  // 'Q'
  EXPECT_EQ(Key(0x2C7A), hot);
  EXPECT_EQ(Key(0x1E61), 0);
}

TEST_F(FieldTest, EnterChoosesTheFieldUnderThePointer) {
  const int f = Add_Hidden_Field(100, 100, 199, 199, "", 0);
  testenv::Script().move(150, 150);
  EXPECT_EQ(Key(0x1C0D), f);
  EXPECT_EQ(Key(0xE00D), f);
  testenv::Script().move(300, 300);
  EXPECT_EQ(Key(0x1C0D), 0);
}

TEST_F(FieldTest, TogglesLatchesAndGroupsTakeTheirEffects) {
  std::vector<std::uint8_t> pic = field_test::Button_Picture(20, 10);
  std::int16_t toggle = 0, latch = 0, group = 0;
  const int t = Add_Radio_Button_Field(0, 0, nullptr, pic.data(), &toggle, "t", 0);
  const int l = Add_Locked_Button_Field(30, 0, nullptr, pic.data(), &latch, "l", 0);
  const int g1 = Add_Multi_Button_Field(60, 0, nullptr, pic.data(), &group, 1, "", 0);
  const int g2 = Add_Multi_Button_Field(90, 0, nullptr, pic.data(), &group, 2, "", 0);
  EXPECT_EQ(Click(5, 5), t);
  EXPECT_EQ(toggle, 1);
  EXPECT_EQ(Key(0x1474), t);
  EXPECT_EQ(toggle, 0);
  EXPECT_EQ(Click(35, 5), l);
  EXPECT_EQ(Click(35, 5), l);
  EXPECT_EQ(latch, 1);
  EXPECT_EQ(Click(95, 5), g2);
  EXPECT_EQ(group, 2);
  // Drawn released, a group button clears the group's variable.
  Draw_Field(g1, 0);
  EXPECT_EQ(group, -1000);
  // The pressed look shows on the page: frame 1 of the picture.
  Draw_Field(g1, 1);
  EXPECT_EQ(group, 1);
  EXPECT_EQ(Off(61, 1), 21);
}

TEST_F(FieldTest, DraggingChoosesTheFieldUnderThePointerAtTheRelease) {
  std::vector<std::uint8_t> pic = field_test::Button_Picture(20, 10);
  for (int i = 0; i < 3; ++i) Add_Hidden_Field(0, 400 + i * 10, 9, 409 + i * 10, "", 0);
  const int four = Add_Button_Field(100, 100, nullptr, pic.data(), "", 0);
  const int five = Add_Button_Field(200, 100, nullptr, pic.data(), "", 0);
  testenv::Script().move(105, 105).press(1).wait(2).move(205, 105).wait(2).release(1);
  EXPECT_EQ(Step(), five);
  testenv::Script().move(105, 105).press(1).wait(2).move(300, 300).wait(2).release(1);
  EXPECT_EQ(Step(), 0);
  testenv::Pump(3);
  EXPECT_EQ(Get_Input(), 0);
  (void)four;
}

// A player who clicks again while the first click's field is still shown
// pressed (the pointer jumping to the second place in the same moment): the
// second click is buffered and chooses at the next step while the fields
// stay; but a clear of the table, whole or above a field, whether fields
// go or not, drops it with the fields it was made on: a double click on an
// exit does not choose what the next screen puts under the pointer.
TEST_F(FieldTest, AClickWaitingWhenTheFieldsAreClearedGoesWithThem) {
  const auto first = [] { Add_Hidden_Field(0, 0, 99, 99, "", 0); };
  const auto second = [] { return Add_Hidden_Field(200, 0, 299, 99, "", 0); };
  first();
  const int two = second();
  testenv::Script().click(50, 50).wait(1).click(250, 50);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Get_Input(), two);
  // Each clear leaves the same two fields behind it.
  struct Case {
    const char* clear;
    void (*rebuild)();
  } cases[] = {
      {"the table emptied",
       [] {
         Clear_Fields();
         Add_Hidden_Field(0, 0, 99, 99, "", 0);
         Add_Hidden_Field(200, 0, 299, 99, "", 0);
       }},
      {"the fields above the first dropped",
       [] {
         Clear_Fields_Above(1);
         Add_Hidden_Field(200, 0, 299, 99, "", 0);
       }},
      {"no field dropped", [] { Clear_Fields_Above(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clear);
    // The second click comes while the first one's field shows pressed.
    testenv::Script().click(50, 50).wait(1).click(250, 50);
    EXPECT_EQ(Step(), 1);
    c.rebuild();
    EXPECT_EQ(Get_Input(), 0);
    // A click made after the last step, as the screen closes.
    testenv::Script().click(250, 50);
    testenv::Pump();
    c.rebuild();
    EXPECT_EQ(Get_Input(), 0);
    EXPECT_EQ(Get_Field_Counter(), 3);
  }
}

// A click that waited while a key chose (keys are read first) belongs to
// the fields it was made on: clearing them drops it.
TEST_F(FieldTest, AClickThatLostToAKeyGoesWithItsFields) {
  const auto add = [] {
    Add_Hidden_Field(0, 0, 99, 99, "", 0);
    return Add_Hidden_Field(200, 0, 299, 99, "k", 0);
  };
  const int keyed = add();
  testenv::Script().click(50, 50).key(0x256B);  // 'k'
  EXPECT_EQ(Step(), keyed);
  Clear_Fields();
  add();
  EXPECT_EQ(Get_Input(), 0);
}

TEST_F(FieldTest, MultiKeyWordsCompleteOnTheirLastLetter) {
  Add_Hidden_Field(0, 0, 9, 9, "", 0);
  const int word = Add_Multi_Hot_Key_Field("EMAIL");
  // Alt+E, Alt+M, Alt+X (wrong), Alt+A, Alt+I, Alt+L
  const std::uint16_t typed[] = {0x1200, 0x3200, 0x2D00, 0x1E00, 0x1700};
  for (std::uint16_t k : typed) EXPECT_EQ(Key(k), 0);
  EXPECT_EQ(Key(0x2600), word);
  // A function key in between starts the word over.
  for (std::uint16_t k : {0x1200, 0x3200}) Key(k);
  EXPECT_EQ(Key(0x3B00), -1001);
  for (std::uint16_t k : {0x1E00, 0x1700}) Key(k);
  EXPECT_EQ(Key(0x2600), 0);
  EXPECT_EQ(Get_Alt_Alpha_Key(0x7800), '0');
  EXPECT_EQ(Get_Alt_Alpha_Key(0x1E61), 0xFF);
}

TEST_F(FieldTest, RightClicksInHelpRegionsShowTheirEntry) {
  s_help_list help[] = {{-1, 0, 0, 639, 479}, {42, 100, 100, 199, 199}, {43, 0, 0, 639, 479}};
  Add_Hidden_Field(100, 100, 199, 199, "", 0);
  Set_Help_List(help, 2);
  EXPECT_EQ(Click(150, 150, 2), 0);
  Idle();
  EXPECT_EQ(Click(300, 300, 2), FIELD_CANCEL);
  Idle();
  testenv::Script().hold(150, 150, 2, 2);
  EXPECT_EQ(Step(), 0);
  testenv::Pump(3);
  Idle();
  EXPECT_EQ(help_entries, (std::vector<int>{42, 42}));
  Deactivate_Help_List();
  EXPECT_EQ(Click(150, 150, 2), FIELD_CANCEL);
}

TEST_F(FieldTest, CircleFieldsTestTheDistanceFromTheirCentre) {
  Add_Hidden_Field(0, 0, 9, 9, "", 0);
  const int c = Add_Circle_Field(100, 100, 10, "", 0);
  EXPECT_EQ(Click(107, 107), c);
  EXPECT_EQ(Click(108, 108), 0);
}

int frames_drawn = 0;
void Count_Frame() {
  ++frames_drawn;
}

TEST_F(FieldTest, TheAutoFunctionDrawsEveryFrameAtItsPace) {
  frames_drawn = 0;
  Assign_Auto_Function(Count_Frame, 3);
  Mark_Time();
  Call_Auto_Function();
  EXPECT_EQ(frames_drawn, 1);
  EXPECT_GE(Time_Passed(), 3);
  Quick_Call_Auto_Function();
  EXPECT_EQ(frames_drawn, 2);
  Deactivate_Auto_Function();
  Call_Auto_Function();
  Invoke_Auto_Function();
  EXPECT_EQ(frames_drawn, 2);
  Save_Auto_Function();
  Assign_Auto_Function(nullptr, 12);
  EXPECT_EQ(auto_function_delay, 2);
  Restore_Auto_Function();
  Invoke_Auto_Function();
  EXPECT_EQ(frames_drawn, 3);

  // Waits run frames until input comes.
  frames_drawn = 0;
  Timed_Wait_For_Input(5);
  EXPECT_EQ(frames_drawn, 5);
  frames_drawn = 0;
  testenv::Script().wait(4).key(0x1E61);
  EXPECT_EQ(Wait_For_Input(), -1);
  EXPECT_GE(frames_drawn, 1);
  frames_drawn = 0;
  testenv::Script().wait(3).key(0x1E61);
  Timed_Wait_For_Input(0);
  EXPECT_GE(frames_drawn, 1);
  // The key that ended the wait was taken by it: nothing else sees it.
  EXPECT_EQ(Keyboard_Status(), 0);
  EXPECT_EQ(Read_Key(), 0);
  testenv::Script().wait(2).key(0x1F73);
  EXPECT_EQ(Read_Character() & 0xFFFF, 0x1F73);
}

}  // namespace
