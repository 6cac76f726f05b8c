// The headless runner plays whole games without ever loading the clip
// decoder's libraries (and the many libraries they bring), which would more
// than double its resident size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/clip.h"
#include "tests/tools/sim/session_test.h"
#include "tools/sim/runner.h"

namespace {

class ClipDecoderTest : public simtest::Session_Test<> {};

TEST_F(ClipDecoderTest, AGameOfTheRunnerLeavesTheDecoderUnloaded) {
  // Loaded libraries stay for the rest of the process, so the game is played
  // in a process of its own (started afresh, not forked from this one, which
  // an earlier test may have had play a clip).
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        sim::Options o;
        o.seed = 3;
        o.size = 1;
        o.players = 4;
        o.war = true;
        o.events = true;
        o.attackers = true;
        Open_Game(o);
        for (int t = 0; t < 40; ++t) sim::Play_Turn();
        std::exit(plat::clip::decoder_loaded() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
