// A headless screen with the stand-in font, the keyboard and the mouse, an
// empty field table, and the sounds and help entries the fields ask for.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "platform/clock.h"
#include "tests/support/headless_env.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace field_test {

inline std::vector<int> sounds;
inline std::vector<int> help_entries;

inline const std::uint8_t kTextColors[8] = {30, 31, 31, 31, 31, 31, 31, 31};

// A full-store button picture w x h: frame 0 in colour 20, frame 1 in 21.
inline std::vector<std::uint8_t> Button_Picture(int w, int h) {
  standin::Picture_Desc desc;
  desc.full_store = true;
  desc.frames = {standin::Grid(w, h, 20), standin::Grid(w, h, 21)};
  return standin::Write_Picture(desc);
}

class FieldTest : public testenv::HeadlessTest {
 protected:
  void SetUp() override {
    testenv::HeadlessTest::SetUp();
    // Every test starts at the same moment of the virtual clock, so that a
    // script's steps fall in the same frames on every run.
    plat::clock::reset();
    standin::Write_Lbx("fonts.lbx", {standin::Build_Font_Entry()});
    Load_Font_File("fonts.lbx");
    Set_Font_Style(1, kTextColors);
    Init_Mouse_Keyboard();
    // As after an earlier input step: presses are reported.
    Mouse_Button_Handler();
    sounds.clear();
    help_entries.clear();
    field_play_sound_hook = [](int s) { sounds.push_back(s); };
    draw_help_entry_hook = [](int e) { help_entries.push_back(e); };
  }

  // The script's steps so far reach the devices, then one input step.
  static int Step() {
    testenv::Pump();
    return Get_Input();
  }
  // A step with nothing to do; it re-arms the mouse after exits that leave
  // presses unreported (a cancel, a help box).
  static void Idle() { EXPECT_EQ(Step(), 0); }
  static int Click(int x, int y, int buttons = 1) {
    testenv::Script().click(x, y, buttons);
    return Step();
  }
  static int Key(std::uint16_t key_word) {
    testenv::Script().key(key_word);
    return Step();
  }
  static std::uint8_t Off(int x, int y) { return testenv::Off_Pixel(x, y); }
};

}  // namespace field_test
