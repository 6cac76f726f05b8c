// The main of every test program: every module starts from the values its
// reset gives before the first test, as the game's program and astrarch-sim
// start, so that a test that resets nothing sees the same globals as one
// that does.
#include <gtest/gtest.h>

#include "engine/init/reset.h"

// Undefined behaviour in a test's own code stops at a trap (the sanitizer
// build compiles it so, cmake/Astrarch.cmake): the address sanitizer then
// reports it with the stack that led there, as it reports a crash.
extern "C" const char* __asan_default_options() {
  return "handle_sigill=1";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Reset_All_Modules();
  return RUN_ALL_TESTS();
}
