// The main of every test program: every module starts from the values its
// reset gives before the first test, as the game's program and astrarch-sim
// start, so that a test that resets nothing sees the same globals as one
// that does.
#include <gtest/gtest.h>

#include "engine/init/reset.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Reset_All_Modules();
  return RUN_ALL_TESTS();
}
