// The base of the tests that play whole games headless: the platform and
// every module reset before each test, the game's session closed after it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/init/reset.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/standin_data.h"
#include "tools/sim/runner.h"

namespace simtest {

// Galaxy sizes of the games (settings.galaxy_size).
constexpr int kSmallGalaxy = 0;
constexpr int kMediumGalaxy = 1;

template <class Base = ::testing::Test>
class Session_Test : public Base {
 protected:
  void SetUp() override {
    plat::headless::uninstall();
    plat::reset_all();
    Reset_All_Modules();
  }
  void TearDown() override { session_.Close(); }
  // A new game over the stand-in data set; a game that cannot be set up
  // fails the test.
  void Open_Game(sim::Options o) {
    o.data_dir = test::Standin_Data();
    std::string error;
    ASSERT_TRUE(session_.Open(o, &error)) << error;
  }
  sim::Session session_;
};

}  // namespace simtest
