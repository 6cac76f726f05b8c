// The front end on the stand-in data set: the program started headless as
// it starts for a player (fonts, palettes, texts, pictures and the screen
// block), without the logos, and ready to run its screens under scripted
// input.
//
// Input is given as steps, each sent once the screen it is meant for is up
// (its redraw function installed) and everything sent before has gone out:
//
//   On_Screen(Draw_Main_Menu_Screen).click(490, 228);
//   On_Screen(Draw_Newgame_Screen).key(KEY_ENTER_WORD);
//   Main_Menu_Screen();
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/fields/fields.h"
#include "platform/headless/headless.h"
#include "tests/support/input_gate.h"

namespace frontend {

// Pumps of the headless back end that safely span one pass of a screen's
// loop (a pass waits up to three timer ticks and a retrace, polling all the
// while).
constexpr int kPass = 30;
// The key words of the keys the screens are driven with.
constexpr std::uint16_t KEY_ENTER_WORD = 0x1C0D;
constexpr std::uint16_t KEY_ESC_WORD = 0x011B;
constexpr std::uint16_t KEY_BACKSPACE_WORD = 0x0E08;

class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Input steps, each sent once its screen is up (tests/support/input_gate.h).
using testenv::All_Sent;
using testenv::On_Screen;
using testenv::Step;
using testenv::When;
// The script of the running test (plain, not gated).
plat::headless::Script& Script();

// Writes a file of the size of a saved game whose game type byte is given
// (enough for the menu's and the load page's checks, not for loading).
void Write_Fake_Save(int slot, std::uint8_t game_type);
// Pixels of the shown page in the rectangle that are not colour c.
int Pixels_Not(int x1, int y1, int x2, int y2, std::uint8_t c);
// Pixels of the shown page in the rectangle of exactly colour c.
int Pixels_Of(int x1, int y1, int x2, int y2, std::uint8_t c);

}  // namespace frontend
