// The main screen on the stand-in data set: the program started headless
// (fonts, palette, main-screen pictures and texts loaded) and a fixture
// galaxy of the largest size laid out for the map: stars of every spectral
// class and size, a black hole, a wormhole pair, a nebula, the local human's
// home with a fleet, a foreign fleet, a fleet on its way and a monster.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/headless_env.h"

namespace screentest {

// Pumps of the headless back end that safely span one pass of the screen's
// loop (a pass waits a timer tick and a retrace, polling all the while).
constexpr int kPass = 25;
// Where a click presses the game button.
constexpr int kGameButtonX = 260, kGameButtonY = 10;

// Screen positions at the whole-galaxy scale (30): map (x, y) is drawn at
// (x / 3 + 21, y / 3 + 21).
struct Fixture_Galaxy {
  int home = -1;        // the local human's home star (class 2, size 0)
  int rival_home = -1;  // empire 1's home (met)
  int black_hole = -1;
  int wormhole_a = -1, wormhole_b = -1;
  int target = -1;           // an explored star without colonies
  int home_fleet_ship = -1;  // first ship of the human's fleet at home
  int rival_ship = -1;
  int moving_ship = -1;  // the human's ship on its way to target
  int monster = -1;
};

class MainScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs the main screen until the scripted input leaves it, then returns;
  // the script ends with a click on the game button unless told otherwise.
  void Run_Main_Screen(bool leave_by_game_button = true);
  // Presents the still screen once.
  void Draw_Still();
  // Presents one frame of the screen with its buttons.
  void Draw_Frame();
  Fixture_Galaxy g;
};

// Where the map draws a star at the current view.
void Star_Point(int star_index, int* x, int* y);
// The largest galaxy shown whole.
void Whole_Galaxy();
// The map icon of the stack holding the ship, -1 when none holds it.
int Icon_Of_Ship(int ship_index);

}  // namespace screentest
